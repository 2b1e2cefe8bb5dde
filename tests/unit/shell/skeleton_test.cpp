// The title screen with its main menu and the questions asked before
// changes are thrown away, driven by scripted keys.
#include "shell/skeleton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "input/pointer.h"
#include "tests/support/screen_probe.h"

namespace {

const char* const kItems[] = {"Choose a Palette", "New Palette",      "Edit Chosen Palette",
                              "Save a Palette",   "Delete a Palette", "Quit"};
const TitleScreen kScreen = {
    1, 21, 11, {"  PALETTE DESIGNER   ", "    Version 3.00     ", " credit one", " credit two"}, 2, kItems, 6};

// Items are numbered from 1: starting on item 2, two Downs reach item 4 ("Save a Palette") and
// Enter returns it. The textdump captures the screen while the menu waits.
TEST(TitleMenu, DrawsTheTitleScreenAndRunsTheMenu) {
    const std::string dump = (std::filesystem::current_path() / "title_menu.txt").string();
    // Removes any earlier dump so a stale file cannot satisfy the checks.
    std::filesystem::remove(dump);
    probe::Session("textdump " + dump + "\nkey Down\nkey Down\nkey Enter\n");
    const auto before = probe::Snapshot();
    EXPECT_EQ(RunTitleMenu(kScreen, 2), 4);

    // Rows 0 and 1 stay drawn; what the window covered is back.
    EXPECT_EQ(probe::Row(0, 30, 20), "V O R T A L E  V3.00");
    EXPECT_EQ(probe::Row(0, 0, 30), std::string(30, ' '));
    EXPECT_EQ(probe::Row(1), "  Palette  Block  Monster  Map  Character  Image  Sound  Integrator  Main  Help ");
    for (int x = 0; x < 80; ++x) {
        EXPECT_EQ(probe::AttrAt(x, 0), 0x4F);
        EXPECT_EQ(probe::AttrAt(x, 1), 0x1F);
    }
    const auto after = probe::Snapshot();
    // Each text row is 80 cells × 2 bytes, so from byte 320 onward, rows 2 to the end, must match
    // the screen before the menu.
    for (int i = 160 * 2; i < kTextMemorySize; ++i) ASSERT_EQ(after[i], before[i]) << i;

    // While the menu ran: the window, its title box and items, and the bar
    // on the item it started from.
    const probe::TextDump shown = probe::ReadTextDump(dump);
    ASSERT_TRUE(shown.ok);
    EXPECT_EQ(shown.text[3].find("║  PALETTE DESIGNER   ║"), 0u);
    EXPECT_NE(shown.text[5].find(" credit one          ║"), std::string::npos);
    EXPECT_NE(shown.text[8].find("║ Choose a Palette"), std::string::npos);
    // Rows 3 and 9 carry 2Fh, the title box and the bar on the starting item; the other item rows
    // carry 1Eh.
    for (int x = 1; x <= 21; ++x) {
        EXPECT_EQ(shown.Attr(x, 3), 0x2F) << x;
        EXPECT_EQ(shown.Attr(x, 7), 0x1E) << x;
        EXPECT_EQ(shown.Attr(x, 8), 0x1E) << x;
        EXPECT_EQ(shown.Attr(x, 9), 0x2F) << x;   // the bar on item 2
        EXPECT_EQ(shown.Attr(x, 13), 0x1E) << x;  // "Quit"
    }
    // The frame sits at column 0 and the shadow reaches column 23, row 14 with attribute 70h.
    EXPECT_EQ(shown.Attr(0, 2), 0x1E);    // the frame
    EXPECT_EQ(shown.Attr(23, 14), 0x70);  // the shadow
    std::filesystem::remove(dump);
}

struct Answer {
    const char* name;
    const char* script;
    bool yes;
};

class YesNo : public ::testing::TestWithParam<Answer> {};

// Each parameter pairs one scripted key with the expected answer: only y or Y give true, and every
// other key tried gives false.
TEST_P(YesNo, OnlyYMeansYes) {
    probe::Session(GetParam().script);
    EXPECT_EQ(AskYesNo("Forget it?"), GetParam().yes);
}

INSTANTIATE_TEST_SUITE_P(Keys, YesNo,
                         ::testing::Values(Answer{"LowerCaseY", "key y\n", true}, Answer{"UpperCaseY", "key Y\n", true},
                                           Answer{"N", "key n\n", false}, Answer{"Enter", "key Enter\n", false},
                                           Answer{"Esc", "key Esc\n", false},
                                           Answer{"ShiftF1", "key Shift+F1\n", false}),
                         probe::CaseName());

// With SavedFlag 1 no question is asked and the empty script is never read. With 0 the box is
// shown and n or y decides. SavedFlag is a global, so it is set back to 1 at the end.
TEST(ConfirmQuit, AsksOnlyWhenSomethingIsUnsaved) {
    probe::Session("");
    SavedFlag = 1;
    EXPECT_TRUE(ConfirmQuit());

    probe::Session("textdump quit_box.txt\nkey n\n");
    SavedFlag = 0;
    EXPECT_FALSE(ConfirmQuit());
    const probe::TextDump shown = probe::ReadTextDump("quit_box.txt");
    ASSERT_TRUE(shown.ok);
    EXPECT_NE(shown.text[8].find("Unsaved changes--Really Quit?"), std::string::npos);
    EXPECT_NE(shown.text[9].find("  (Y)es  (N)o"), std::string::npos);

    probe::Session("key y\n");
    EXPECT_TRUE(ConfirmQuit());
    SavedFlag = 1;
    std::filesystem::remove("quit_box.txt");
}

// Only argc 2 with argv[1] exactly equal to kLauncherToken, matched case-sensitively, counts;
// longer, shorter, empty or missing arguments do not.
TEST(LauncherToken, OnlyTheExactArgument) {
    struct Case {
        const char* arg;
        bool launcher;
    };
    const Case cases[] = {{"wIsP", true}, {"wisp", false}, {"wIsPx", false}, {"wIs", false}, {"", false}};
    for (const Case& c : cases) {
        // A writable array, because argv holds char* rather than const char*.
        char program[] = "palette_designer";
        char* argv[] = {program, const_cast<char*>(c.arg), nullptr};
        EXPECT_EQ(StartedByLauncher(2, argv), c.launcher) << c.arg;
    }
    char program[] = "palette_designer";
    char* argv[] = {program, nullptr};
    EXPECT_FALSE(StartedByLauncher(1, argv));
    EXPECT_STREQ(kLauncherToken, "wIsP");
}

}  // namespace
