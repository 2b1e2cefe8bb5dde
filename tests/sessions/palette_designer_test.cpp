// Scripted sessions of palette_designer's main menu and its file dialogs.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/session.h"

namespace fs = std::filesystem;

namespace {

struct PaletteDesigner : ProgramSession {
    PaletteDesigner() : ProgramSession("palette_designer") {}
};

// Returns the three bytes of entry n from a palette stored as consecutive triples, so entry n
// starts at byte 3n; for n = 30 that is bytes 90, 91 and 92. at() throws std::out_of_range on a
// short file, which turns a truncated palette into a test failure instead of a bad read.
std::vector<uint8_t> Entry(const std::vector<uint8_t>& palette, int n) {
    return {palette.at(3 * n), palette.at(3 * n + 1), palette.at(3 * n + 2)};
}

TEST_F(PaletteDesigner, TitleScreenAndMenuAreLaidOut) {
    // Only Esc is sent. The ASSERT on the exit code stops the test before Dump reads a file that a
    // failed run may not have written.
    const SessionResult r = Run("textdump menu.txt\nkey Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump d = Dump("menu.txt");
    // Title bar and menu-bar line.
    EXPECT_NE(d.Row(0).find("V O R T A L E  V3.00"), std::string::npos);
    // Both bar rows must carry one attribute over all 80 columns; streaming x names the column
    // that fails.
    for (int x = 0; x < 80; ++x) {
        EXPECT_EQ(d.Attr(x, 0), 0x4F) << x;
        EXPECT_EQ(d.Attr(x, 1), 0x1F) << x;
    }
    EXPECT_EQ(d.Row(1), "  Palette  Block  Monster  Map  Character  Image  Sound  Integrator  Main  Help ");
    // Window: interior columns 1..21, rows 3..13, double frame around it, shadow.
    EXPECT_EQ(d.Text(0, 2, 1), "╔");
    EXPECT_EQ(d.Text(22, 2, 1), "╗");
    EXPECT_EQ(d.Text(0, 14, 1), "╚");
    EXPECT_EQ(d.Text(22, 14, 1), "╝");
    EXPECT_EQ(d.Attr(0, 2), 0x1E);
    // These cells lie one column right of the frame's right edge and one row below its bottom
    // edge, where the shadow shows.
    EXPECT_EQ(d.Attr(23, 3), 0x70);
    EXPECT_EQ(d.Attr(24, 14), 0x70);
    EXPECT_EQ(d.Attr(2, 15), 0x70);
    // Title box.
    EXPECT_EQ(d.Text(1, 3, 21), "  PALETTE DESIGNER   ");
    EXPECT_EQ(d.Text(1, 4, 21), "    Version 3.00     ");
    // The attribute covers rows 3 to 6 although only rows 3 and 4 hold text; row 7 stays blank
    // between the title box and the items.
    for (int y = 3; y <= 6; ++y) EXPECT_EQ(d.Attr(1, y), 0x2F);
    EXPECT_EQ(d.Text(1, 7, 21), std::string(21, ' '));
    // Items, the first highlighted across the whole interior width.
    const char* items[] = {"Choose a Palette", "New Palette",      "Edit Chosen Palette",
                           "Save a Palette",   "Delete a Palette", "Quit"};
    // Items start on row 8, one per row, with text from column 2, so Quit, the sixth item, is on
    // row 13.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(d.Text(2, 8 + i, static_cast<int>(strlen(items[i]))), items[i]);
    // The highlight spans interior columns 1 to 21, not just the item's text.
    for (int x = 1; x <= 21; ++x) EXPECT_EQ(d.Attr(x, 8), 0x2F) << x;
    EXPECT_EQ(d.Attr(2, 9), 0x1E);
    EXPECT_FALSE(FileExists(At("menu.png")));
    EXPECT_TRUE(FileExists(At("vt.cfg")));
}

// Up from the first item wraps to Quit on row 13. From there two Downs wrap through Choose (row 8)
// to New Palette (row 9). Column 5 lies inside every item's text.
TEST_F(PaletteDesigner, ArrowsMoveTheBarAndWrap) {
    const SessionResult r = Run("key Up\ntextdump last.txt\nkey Down\nkey Down\ntextdump second.txt\nkey Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_EQ(Dump("last.txt").Attr(5, 13), 0x2F);
    EXPECT_EQ(Dump("last.txt").Attr(5, 8), 0x1E);
    EXPECT_EQ(Dump("second.txt").Attr(5, 9), 0x2F);
}

TEST_F(PaletteDesigner, NewThenSaveWritesTheStandardPalette) {
    const SessionResult r =
        Run("key Down\nkey Enter\n"  // New Palette
            "textdump notice.txt\n"
            "wait 2500\n"  // the notice closes by itself
            "textdump afternew.txt\n"
            "key Down\nkey Enter\n"  // Save a Palette (New leads to Edit)
            "textdump prompt.txt\n"
            "type mypal\nkey Enter\n"
            "textdump aftersave.txt\n"
            "key Enter\n");  // Quit is highlighted after a save; nothing unsaved
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_NE(Dump("notice.txt").Row(8).find("New palette created!"), std::string::npos);
    EXPECT_NE(Dump("notice.txt").Row(9).find("(C)ontinue"), std::string::npos);
    EXPECT_EQ(Dump("afternew.txt").Attr(5, 10), 0x2F);  // Edit Chosen Palette
    EXPECT_NE(Dump("prompt.txt").Row(7).find("Enter name to save palette as:"), std::string::npos);
    EXPECT_EQ(Dump("aftersave.txt").Attr(5, 13), 0x2F);  // Quit
    // A palette file is 256 entries of three bytes, 768 in all. The spot checks compare entries
    // against fixed values of the palette that New creates.
    const std::vector<uint8_t> pal = ReadBytes(At("mypal.pal"));
    ASSERT_EQ(pal.size(), 768u);
    EXPECT_EQ(Entry(pal, 0), (std::vector<uint8_t>{0, 0, 2}));
    EXPECT_EQ(Entry(pal, 30), (std::vector<uint8_t>{0, 0, 62}));
    EXPECT_EQ(Entry(pal, 95), (std::vector<uint8_t>{0, 63, 63}));
    EXPECT_EQ(Entry(pal, 246), (std::vector<uint8_t>{33, 33, 33}));
    EXPECT_EQ(Entry(pal, 253), (std::vector<uint8_t>{48, 0, 0}));
    EXPECT_EQ(Entry(pal, 254), (std::vector<uint8_t>{8, 48, 24}));
    EXPECT_EQ(Entry(pal, 255), (std::vector<uint8_t>{0, 15, 13}));
}

TEST_F(PaletteDesigner, ChooseListsASubfolderAndLoadsAFile) {
    fs::create_directories(At("games/sub"));
    std::vector<uint8_t> level(768);
    // i % 64 keeps every byte within 0..63, so byte 64 is 0 again. The later equality check then
    // shows that loading and saving the file left its bytes unchanged.
    for (int i = 0; i < 768; ++i) level[i] = static_cast<uint8_t>(i % 64);
    WriteBytes(At("games/level.pal"), level);
    WriteBytes(At("games/notes.txt"), {1, 2, 3});
    const SessionResult r =
        Run("key Enter\n"  // Choose a Palette
            "textdump selector.txt\n"
            "type games\\\n"
            "textdump listing.txt\n"
            "key Down\nkey Down\nkey Down\n"
            "textdump chosen.txt\n"
            "key Enter\n"
            "textdump loaded.txt\n"
            "key Down\nkey Enter\n"  // Save a Palette: offers the loaded name
            "textdump savename.txt\n"
            "key Enter\n"    // same name: no overwrite question
            "key Enter\n");  // Quit
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump sel = Dump("selector.txt");
    EXPECT_EQ(sel.Text(6, 7, 27), "Enter Palette file to load:");
    const TextDump list = Dump("listing.txt");
    // The field starts at column 34. The list below it starts at column 40, six columns further
    // right, which is the length of "games\".
    EXPECT_EQ(list.Text(34, 7, 6), "games\\");
    EXPECT_EQ(list.Attr(34, 7), 0x1F);  // typed text shows in the field colour
    // The list hangs under the field from the first character after the base.
    EXPECT_EQ(list.Text(40, 10, 3), "..\\");
    EXPECT_EQ(list.Text(40, 11, 4), "SUB\\");
    EXPECT_EQ(list.Text(40, 12, 9), "level.pal");
    EXPECT_EQ(list.Attr(40, 10), 0x1B);
    // All 25 rows are searched, so notes.txt must appear nowhere in the listing.
    for (int y = 0; y < 25; ++y) EXPECT_EQ(list.Row(y).find("notes"), std::string::npos);  // not a palette
    const TextDump chosen = Dump("chosen.txt");
    // Three Downs pass "..\" and "SUB\" and land on level.pal on row 12, and the field then holds
    // that file's path.
    EXPECT_EQ(chosen.Text(34, 7, 15), "games\\level.pal");
    EXPECT_EQ(chosen.Attr(40, 12), 0x2F);
    EXPECT_EQ(Dump("loaded.txt").Attr(5, 10), 0x2F);  // Edit Chosen Palette next
    EXPECT_NE(Dump("savename.txt").Row(7).find("games\\level"), std::string::npos);
    EXPECT_EQ(ReadBytes(At("games/level.pal")), level);
    // The work area moved into the subfolder and is remembered.
    const std::vector<uint8_t> cfg = ReadBytes(At("vt.cfg"));
    // vt.cfg is 51 bytes. Building a std::string from data() reads the work-area string up to its
    // first zero byte.
    ASSERT_EQ(cfg.size(), 51u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(cfg.data())), "games\\");
}

TEST_F(PaletteDesigner, AWorkAreaOf45CharactersLoadsAFileInIt) {
    // Five eight-letter folders, each followed by a backslash: 5 × 9 = 45 characters. The
    // zero-filled 51-byte cfg keeps the string terminated.
    const std::string area45 = "AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\";
    std::vector<uint8_t> cfg(51, 0);
    std::copy(area45.begin(), area45.end(), cfg.begin());
    WriteBytes(At("vt.cfg"), cfg);
    fs::create_directories(At("aaaaaaaa/bbbbbbbb/cccccccc/dddddddd/eeeeeeee"));
    const std::vector<uint8_t> deep(768, 9);
    WriteBytes(At("aaaaaaaa/bbbbbbbb/cccccccc/dddddddd/eeeeeeee/x.pal"), deep);
    const SessionResult r =
        Run("key Enter\n"  // Choose a Palette
            "textdump selector.txt\n"
            "type x.pal\nkey Enter\n"
            "textdump loaded.txt\n"
            "key Down\nkey Enter\n"  // Save a Palette: to the file loaded
            "key Enter\n"
            "key Enter\n");  // Quit
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    // The field shows the work area's last 30 characters.
    EXPECT_EQ(Dump("selector.txt").Text(34, 7, 30), area45.substr(15));
    EXPECT_EQ(Dump("loaded.txt").Attr(5, 10), 0x2F);  // loaded: Edit Chosen Palette next
    EXPECT_EQ(ReadBytes(At("aaaaaaaa/bbbbbbbb/cccccccc/dddddddd/eeeeeeee/x.pal")), deep);
    // The work area stays where it was.
    EXPECT_EQ(ReadBytes(At("vt.cfg")), cfg);
}

// Save a Palette is the fourth item, three Downs from Choose. After "d" the bar sits on Edit (row
// 10), so one Down reaches Save again.
TEST_F(PaletteDesigner, SavingOverAnotherFileAsksFirst) {
    std::vector<uint8_t> old(768, 7);
    WriteBytes(At("old.pal"), old);
    const SessionResult r =
        Run("key Down\nkey Down\nkey Down\nkey Enter\n"  // Save a Palette
            "type old\nkey Enter\n"
            "textdump question.txt\n"
            "key d\n"                // do not save
            "key Down\nkey Enter\n"  // Save a Palette again (current is Edit)
            "type old\nkey Enter\n"
            "key c\n"        // continue save
            "key Enter\n");  // Quit
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump q = Dump("question.txt");
    EXPECT_NE(q.Row(8).find("This file already exists! Saving now will destroy the old file!"), std::string::npos);
    EXPECT_NE(q.Row(9).find("(C)ontinue save    (D)o not save"), std::string::npos);
    EXPECT_EQ(q.Attr(40, 8), 0x4C);
    const std::vector<uint8_t> now = ReadBytes(At("old.pal"));
    ASSERT_EQ(now.size(), 768u);
    // Entry 254 now equals the value checked for a new palette, not the 7s written before, so the
    // "c" answer overwrote the file.
    EXPECT_EQ(Entry(now, 254), (std::vector<uint8_t>{8, 48, 24}));
}

// Two Ups from Choose wrap through Quit to Delete on row 12. After "e" the bar stays on Delete, so
// Enter reopens the dialog, and the uppercase D is accepted.
TEST_F(PaletteDesigner, DeleteAsksAndRemovesTheFile) {
    WriteBytes(At("gone.pal"), std::vector<uint8_t>(768, 1));
    WriteBytes(At("kept.pal"), std::vector<uint8_t>(768, 2));
    const SessionResult r =
        Run("key Up\nkey Up\nkey Enter\n"  // Delete a Palette
            "type gone.pal\nkey Enter\n"
            "textdump sure.txt\n"
            "key e\n"      // exit: nothing deleted
            "key Enter\n"  // Delete stays highlighted
            "type gone.pal\nkey Enter\n"
            "key D\n"
            "textdump after.txt\n"
            "key Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump sure = Dump("sure.txt");
    EXPECT_NE(sure.Row(8).find("Are you sure you want to delete gone.pal"), std::string::npos);
    EXPECT_NE(sure.Row(9).find("(D)elete    (E)xit"), std::string::npos);
    EXPECT_EQ(Dump("after.txt").Attr(5, 12), 0x2F);
    EXPECT_FALSE(FileExists(At("gone.pal")));
    EXPECT_TRUE(FileExists(At("kept.pal")));
}

// default.pal in the work area is loaded at start. Three Ups from Choose wrap to Save (row 11),
// and copy.pal must match default.pal byte for byte. The final Enter picks Quit, which is
// highlighted after a save.
TEST_F(PaletteDesigner, DefaultPaletteOfTheWorkAreaIsLoaded) {
    std::vector<uint8_t> def(768, 5);
    WriteBytes(At("default.pal"), def);
    const SessionResult r =
        Run("key Up\nkey Up\nkey Up\nkey Enter\n"  // Save a Palette
            "type copy\nkey Enter\nkey Enter\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_EQ(ReadBytes(At("copy.pal")), def);
}

TEST_F(PaletteDesigner, WithoutAPointingDeviceItSaysSoAndEndsWithZero) {
    // VORTALE_MOUSE=none makes the run take the no-mouse path. This test expects exit code 0 after
    // q, unlike the 11 of the runs above.
    const SessionResult r = Run("textdump nomouse.txt\nkey q\n", {{"VORTALE_MOUSE", "none"}});
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    const TextDump d = Dump("nomouse.txt");
    EXPECT_NE(d.Row(8).find("This application requires a Microsoft"), std::string::npos);
    EXPECT_NE(d.Row(9).find("compatible mouse! (Q)uit"), std::string::npos);
}

TEST_F(PaletteDesigner, AJoystickAloneIsEnoughToStart) {
    // Same mouse setting as above, but a joystick value is given. The program then starts normally
    // and Esc ends it with 11.
    const SessionResult r = Run("key Esc\n", {{"VORTALE_MOUSE", "none"}, {"VORTALE_JOYSTICK", "250,250"}});
    EXPECT_EQ(r.exitCode, 11) << r.stderrText;
}

TEST_F(PaletteDesigner, ScriptEndingEndsTheProgram) {
    // The script ends while the menu still waits for input. The run is expected to end with code 3
    // and a message on stderr.
    const SessionResult r = Run("key Down\n");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.stderrText.find("script ended"), std::string::npos);
}

TEST_F(PaletteDesigner, ClickingAnItemChoosesIt) {
    // Press and release to arm the menu, then click "Quit".
    const SessionResult r = Run("move 5 9\nwait 100\ntextdump hover.txt\nclick 5 13\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    // Moving the pointer over row 9 is enough to highlight New Palette there, before any click.
    EXPECT_EQ(Dump("hover.txt").Attr(5, 9), 0x2F);
}

}  // namespace
