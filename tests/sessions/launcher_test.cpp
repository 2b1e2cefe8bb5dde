// Scripted sessions of vortale, the suite's shell menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/session.h"

namespace {

TEST(Launcher, StartsAProgramWithTheTokenAndComesBack) {
    const std::string area = MakeWorkArea();
    std::filesystem::create_directories(area + "/sub");
    const SessionResult r = RunSession("vortale", area,
                                       "textdump menu.txt\n"
                                       "key Enter\n"  // Palette Designer
                                       "textdump program.txt\n"
                                       "key Enter\n"  // Choose a Palette
                                       "type sub\\\n"
                                       "key Enter\n"  // accept the folder itself: moves the work area
                                       "key c\n"      // "Can't Find file!": a folder is no palette
                                       "key Esc\n"    // Quit palette_designer
                                       "textdump back.txt\n"
                                       "key Esc\n",
                                       {});
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    const TextDump menu = ReadTextDump(area + "/menu.txt");
    EXPECT_NE(menu.Row(0).find("V O R T A L E  V3.00"), std::string::npos);
    EXPECT_EQ(menu.Text(28, 8, 17), " Palette Designer");
    EXPECT_EQ(menu.Attr(30, 8), 0x2F);
    EXPECT_EQ(menu.Text(28, 9, 15), " Block Designer");
    // Programs that are not built yet are not offered.
    if (!FileExists(std::string(VORTALE_BIN_DIR) + "/character_maker")) {
        EXPECT_EQ(menu.Row(10).find("Character"), std::string::npos);
    }
    const TextDump program = ReadTextDump(area + "/program.txt");
    EXPECT_EQ(program.Text(1, 3, 21), "  PALETTE DESIGNER   ");
    const TextDump back = ReadTextDump(area + "/back.txt");
    EXPECT_EQ(back.Text(28, 8, 17), " Palette Designer");
    // The work area the program chose survives the launcher's own exit.
    const std::vector<uint8_t> cfg = ReadBytes(area + "/vt.cfg");
    ASSERT_EQ(cfg.size(), 51u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(cfg.data())), "sub\\");
    std::filesystem::remove_all(area);
}

}  // namespace
