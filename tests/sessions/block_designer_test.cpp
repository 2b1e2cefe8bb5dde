// Scripted sessions of block_designer's start-up and main menu: creating,
// choosing, saving and deleting block sets.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/session.h"

namespace fs = std::filesystem;

namespace {

// Fixture shared by every test here: each test gets its own fresh work area, runs block_designer
// in it through Run, and reads back what the session wrote through Dump and At.
struct BlockDesigner : ::testing::Test {
    // gtest builds a new fixture object for each test, so every test starts with its own empty
    // directory.
    std::string area = MakeWorkArea();
    // Removes everything the session wrote, so a set saved by one test can never be loaded by
    // another.
    void TearDown() override { fs::remove_all(area); }
    // Extra environment variables are optional, while the fourth argument is the same for every
    // session of this fixture.
    SessionResult Run(const std::string& script, const std::vector<std::pair<std::string, std::string>>& env = {}) {
        return RunSession("block_designer", area, script, {"wIsP"}, env);
    }
    // Reads the text screen that a script line "textdump name" wrote into the work area.
    TextDump Dump(const std::string& name) { return ReadTextDump(area + "/" + name); }
    std::string At(const std::string& name) { return area + "/" + name; }
};

// The menu window's interior spans columns 7..29; item n is on row 7 + n.
constexpr int kItemRow = 7;
bool Highlighted(const TextDump& d, int item) { return d.Attr(7, kItemRow + item) == 0x2F; }
int HighlightedItem(const TextDump& d) {
    for (int item = 1; item <= 9; ++item)
        if (Highlighted(d, item)) return item;
    return 0;
}

// Matches only within a single row of the 25, so text that wraps onto the next row is not found.
bool ScreenShows(const TextDump& d, const std::string& text) {
    for (int y = 0; y < 25; ++y)
        if (d.Row(y).find(text) != std::string::npos) return true;
    return false;
}

// The 20 attribute bytes of a new set's block `n`.
std::vector<uint8_t> NewAttributes(int n) {
    // The block number lands in bytes 11 and 14; for n = 5 both are 5. The cast to uint8_t wraps
    // above 255, but sets here end at block 149.
    const auto own = static_cast<uint8_t>(n);
    return {0x40, 0x01, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x00,
            0x00, own,  0x00, 0x00, own,  0x0F, 0x00, 0x01, 0x00, 0x00};
}

// Every record of `bytes` from `first` to `last` is a new set's block.
void ExpectNewBlocks(const std::vector<uint8_t>& bytes, int first, int last) {
    // Range is inclusive; each record is 420 bytes, 400 pixels then 20 attributes. For b = 2 the
    // pixels are bytes 840..1239 and the attributes 1240..1259.
    for (int b = first; b <= last; ++b) {
        const auto record = bytes.begin() + 420 * b;
        // ASSERT returns from this helper at the first bad block, so only that block is reported;
        // the calling test itself carries on.
        ASSERT_EQ(std::vector<uint8_t>(record, record + 400), std::vector<uint8_t>(400, 0)) << "block " << b;
        ASSERT_EQ(std::vector<uint8_t>(record + 400, record + 420), NewAttributes(b)) << "block " << b;
    }
}

// Esc at the start-up menu ends the session with exit code 11, the code every quitting session in
// this file expects.
TEST_F(BlockDesigner, TitleScreenAndMenuAreLaidOut) {
    const SessionResult r = Run("textdump menu.txt\nkey Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump d = Dump("menu.txt");
    EXPECT_NE(d.Row(0).find("V O R T A L E  V3.00"), std::string::npos);
    // Compared whole, so the two leading spaces and the trailing space must match too.
    EXPECT_EQ(d.Row(1), "  Palette  Block  Monster  Map  Character  Image  Sound  Integrator  Main  Help ");
    // Window: interior columns 7..29, rows 3..16, double frame, shadow.
    EXPECT_EQ(d.Text(6, 2, 1), "╔");
    // The frame sits one cell outside the interior on each side: columns 6 and 30, rows 2 and 17.
    EXPECT_EQ(d.Text(30, 2, 1), "╗");
    EXPECT_EQ(d.Text(6, 17, 1), "╚");
    EXPECT_EQ(d.Text(30, 17, 1), "╝");
    // Column 31 is just right of the frame, where the shadow is.
    EXPECT_EQ(d.Attr(31, 3), 0x70);
    // Width 23 covers exactly columns 7..29.
    EXPECT_EQ(d.Text(7, 3, 23), "    BLOCK DESIGNER     ");
    EXPECT_EQ(d.Text(7, 4, 23), "     Version 3.00      ");
    for (int y = 3; y <= 6; ++y) EXPECT_EQ(d.Attr(7, y), 0x2F);
    const char* items[] = {" Choose a Block Set ", " New Block Set",      " Choose a Palette",
                           " Edit Chosen Blocks",  " Save a Block Set",   " Transfer Between Sets",
                           " Convert Palette",     " Delete a Block Set", " Quit"};
    // Each item is compared only over its own length, so the padding after it is not checked.
    for (int i = 0; i < 9; ++i) {
        const std::string item = items[i];
        EXPECT_EQ(d.Text(7, 8 + i, static_cast<int>(item.size())), item);
    }
    for (int x = 7; x <= 29; ++x) EXPECT_EQ(d.Attr(x, 8), 0x2F) << x;
    // Item 2 (row 9) shows the plain attribute 0x1E, so only item 1 is highlighted at start-up.
    EXPECT_EQ(d.Attr(7, 9), 0x1E);
}

// Block counts follow from the sizes at 420 bytes per block: 63000 gives 150, 42000 gives 100,
// 21000 gives 50.
TEST_F(BlockDesigner, ANewSetOfEachKindIsSavedWithItsBlockCount) {
    struct Case {
        const char* chooserKeys;
        const char* file;
        std::size_t size;
    };
    const Case cases[] = {{"key Enter\n", "back.bbl", 63000},
                          {"key Down\nkey Enter\n", "mons.mbl", 42000},
                          {"key Down\nkey Down\nkey Enter\n", "hero.cbl", 21000}};
    for (const Case& c : cases) {
        // Only the four-letter stem is typed; the saved file still carries the kind's extension,
        // e.g. typing "mons" gives mons.mbl.
        const std::string stem = std::string(c.file).substr(0, 4);
        // After the notice closes, item 3 is highlighted, so two Downs reach Save (item 5). After
        // a save, Quit (item 9) is highlighted, so the final Enter ends the session.
        const SessionResult r = Run(std::string("key Down\nkey Enter\n") + c.chooserKeys +  // New Block Set
                                    "textdump created.txt\n"
                                    "wait 2500\n"  // the notice closes
                                    "textdump afternew.txt\n"
                                    "key Down\nkey Down\nkey Enter\n"  // Save a Block Set
                                    "textdump savename.txt\n"
                                    "type " +
                                    stem +
                                    "\nkey Enter\n"
                                    "textdump aftersave.txt\n"
                                    "key Enter\n");  // Quit
        ASSERT_EQ(r.exitCode, 11) << c.file << " " << r.stderrText;
        EXPECT_TRUE(ScreenShows(Dump("created.txt"), "New block set created!")) << c.file;
        EXPECT_TRUE(ScreenShows(Dump("created.txt"), "(C)ontinue")) << c.file;
        EXPECT_EQ(HighlightedItem(Dump("afternew.txt")), 3) << c.file;
        EXPECT_TRUE(ScreenShows(Dump("savename.txt"), "Save blocks as:")) << c.file;
        EXPECT_EQ(HighlightedItem(Dump("aftersave.txt")), 9) << c.file;
        const std::vector<uint8_t> bytes = ReadBytes(At(c.file));
        ASSERT_EQ(bytes.size(), c.size) << c.file;
        // c.size / 420 - 1 is the last block, e.g. 42000 / 420 - 1 = 99.
        ExpectNewBlocks(bytes, 0, static_cast<int>(c.size / 420) - 1);
        fs::remove(At(c.file));
    }
}

TEST_F(BlockDesigner, RightAfterStartUpSaveWritesAnEmptyBackgroundSet) {
    // The directory must exist before the run, because the save writes into it.
    fs::create_directories(At("sets"));
    WriteBytes(At("vt.cfg"), std::vector<uint8_t>{'S', 'E', 'T', 'S', '\\', 0});
    // Four Downs go from item 1 to Save (item 5). With no set chosen or created, the save writes a
    // 150-block background file.
    const SessionResult r =
        Run("key Down\nkey Down\nkey Down\nkey Down\nkey Enter\n"  // Save a Block Set
            "textdump offered.txt\n"
            "type first\nkey Enter\n"
            "key Enter\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    // The work area is offered as the name.
    EXPECT_TRUE(ScreenShows(Dump("offered.txt"), "Save blocks as:SETS\\ ")) << Dump("offered.txt").Row(7);
    const std::vector<uint8_t> bytes = ReadBytes(At("sets/first.bbl"));
    ASSERT_EQ(bytes.size(), 63000u);
    ExpectNewBlocks(bytes, 0, 149);
}

TEST_F(BlockDesigner, ACharacterFileChosenAsBackgroundReplacesOnlyBlocks0To49) {
    std::vector<uint8_t> hero(21000);
    for (std::size_t i = 0; i < hero.size(); ++i) hero[i] = static_cast<uint8_t>(i * 7 % 253);
    WriteBytes(At("hero.cbl"), hero);
    // The four Backspaces erase the offered name "hero" before "back" is typed.
    const SessionResult r =
        Run("key Enter\n"  // Choose a Block Set
            "key Enter\n"  // Background Block
            "textdump selector.txt\n"
            "type hero.cbl\nkey Enter\n"
            "textdump loaded.txt\n"
            "key Down\nkey Down\nkey Enter\n"  // Save a Block Set
            "textdump offered.txt\n"
            "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
            "type back\nkey Enter\n"
            "key Enter\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_TRUE(ScreenShows(Dump("selector.txt"), "Enter block file to load:"));
    EXPECT_EQ(HighlightedItem(Dump("loaded.txt")), 3);
    EXPECT_TRUE(ScreenShows(Dump("offered.txt"), "Save blocks as:hero ")) << "the loaded name, cut at its extension";
    const std::vector<uint8_t> bytes = ReadBytes(At("back.bbl"));
    ASSERT_EQ(bytes.size(), 63000u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 21000), hero);
    // A 50-block file read as background fills blocks 0..49, while blocks 50..149 stay as new
    // blocks.
    ExpectNewBlocks(bytes, 50, 149);
    // Loading leaves the source file untouched.
    EXPECT_EQ(ReadBytes(At("hero.cbl")), hero);
}

// Each dialog is left by Esc or by its "Menu" entry, reached with Up from the first entry. Each
// dump then records which item the menu returns to.
TEST_F(BlockDesigner, CancelledChoicesLeadBackToTheirItem) {
    const SessionResult r =
        Run("key Enter\nkey Esc\n"  // chooser cancelled
            "textdump choose.txt\n"
            "key Enter\nkey Enter\nkey Esc\n"  // selector left
            "textdump selector.txt\n"
            "key Down\nkey Enter\nkey Up\nkey Enter\n"  // New: "Menu"
            "textdump new.txt\n"
            "key Down\nkey Down\nkey Down\nkey Enter\n"  // Save a Block Set, then give up
            "key Esc\n"
            "textdump save.txt\n"
            "key Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_EQ(HighlightedItem(Dump("choose.txt")), 1);
    EXPECT_EQ(HighlightedItem(Dump("selector.txt")), 1);
    EXPECT_EQ(HighlightedItem(Dump("new.txt")), 2);
    EXPECT_EQ(HighlightedItem(Dump("save.txt")), 4);
    // Every choice was cancelled, so no set file of any kind may appear in the work area.
    for (const auto& entry : fs::directory_iterator(area)) {
        const std::string ext = entry.path().extension().string();
        EXPECT_TRUE(ext != ".bbl" && ext != ".mbl" && ext != ".cbl") << "nothing was saved: " << entry.path();
    }
}

// Two Ups from item 1 wrap past Quit to Delete (item 8). Down then Enter in the kind chooser picks
// Monster Block.
TEST_F(BlockDesigner, DeleteAsksForTheKindAndRemovesTheFile) {
    WriteBytes(At("old.mbl"), std::vector<uint8_t>(42000, 1));
    WriteBytes(At("keep.bbl"), std::vector<uint8_t>(63000, 1));
    const SessionResult r =
        Run("key Up\nkey Up\nkey Enter\n"  // Delete a Block Set
            "key Down\nkey Enter\n"        // Monster Block
            "textdump selector.txt\n"
            "type old.mbl\nkey Enter\n"
            "key d\n"
            "textdump after.txt\n"
            "key Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_TRUE(ScreenShows(Dump("selector.txt"), "Delete which Block Set:"));
    EXPECT_TRUE(ScreenShows(Dump("selector.txt"), "old.mbl"));
    // The selector lists only files with the chosen kind's extension, so keep.bbl is absent and
    // survives.
    EXPECT_FALSE(ScreenShows(Dump("selector.txt"), "keep.bbl")) << "only the kind's pattern is listed";
    EXPECT_FALSE(FileExists(At("old.mbl")));
    EXPECT_TRUE(FileExists(At("keep.bbl")));
    EXPECT_EQ(HighlightedItem(Dump("after.txt")), 8);
}

// Leaves the set with unsaved changes and " Save a Block Set" highlighted:
// the new set is saved as a.bbl (a name, which the conversion needs), then
// converted to the palette p.pal, which changes the set.
struct Unsaved : BlockDesigner {
    // 768 bytes give 256 three-byte entries; i * 7 % 64 keeps every value below 64.
    void SetUp() override {
        std::vector<uint8_t> palette(768);
        for (int i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>(i * 7 % 64);
        WriteBytes(At("p.pal"), palette);
    }
    // Save as a.bbl leaves Quit (item 9) highlighted, so two Ups reach Convert Palette. The Space
    // after the wait dismisses what the conversion shows, leaving item 5 highlighted.
    static constexpr const char* kPrefix =
        "key Down\nkey Down\nkey Down\nkey Down\nkey Enter\ntype a\nkey Enter\n"    // Save a Block Set
        "key Up\nkey Up\nkey Enter\ntype p.pal\nkey Enter\nwait 6000\nkey Space\n"  // Convert Palette
        "textdump unsaved.txt\n";
};

TEST_F(Unsaved, AnythingButYesToForgetKeepsTheSetAndLeadsToSave) {
    struct Case {
        const char* toItem;  // from " Save a Block Set"
        const char* answer;
    };
    // From item 5, four Ups reach item 1 and three reach item 2. "n", "N" and "x" all count as not
    // forgetting.
    const Case cases[] = {{"key Up\nkey Up\nkey Up\nkey Up\n", "n"},  // Choose a Block Set
                          {"key Up\nkey Up\nkey Up\n", "N"},          // New Block Set
                          {"key Up\nkey Up\nkey Up\n", "x"}};
    for (const Case& c : cases) {
        const SessionResult r =
            Run(std::string(kPrefix) + c.toItem + "key Enter\ntextdump question.txt\nkey " + c.answer +
                "\ntextdump answered.txt\nkey Enter\nkey Enter\ntextdump saved.txt\nkey Enter\n");
        ASSERT_EQ(r.exitCode, 11) << c.answer << " " << r.stderrText;
        EXPECT_EQ(HighlightedItem(Dump("unsaved.txt")), 5);
        EXPECT_TRUE(ScreenShows(Dump("question.txt"), "Forget unsaved changes?")) << c.toItem;
        EXPECT_TRUE(ScreenShows(Dump("question.txt"), "  (Y)es  (N)o"));
        EXPECT_EQ(HighlightedItem(Dump("answered.txt")), 5) << c.toItem << c.answer;
        // Enter saves at once: the converted set under its name, asking nothing.
        EXPECT_EQ(HighlightedItem(Dump("saved.txt")), 9);
        const std::vector<uint8_t> bytes = ReadBytes(At("a.bbl"));
        ASSERT_EQ(bytes.size(), 63000u);
        // Record 0's attributes are bytes 400..419 and must still match a new block 0.
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 400, bytes.begin() + 420), NewAttributes(0))
            << "the attributes survive the conversion";
        fs::remove(At("a.bbl"));
    }
}

// After "y" the set is forgotten. Leaving the file selector with Esc then returns to item 1, and
// the final Esc quits without asking.
TEST_F(Unsaved, YesToForgetThenAKindLeftInTheSelectorCountsAsSaved) {
    const SessionResult r = Run(std::string(kPrefix) +
                                "key Up\nkey Up\nkey Up\nkey Up\nkey Enter\n"  // Choose a Block Set
                                "key y\n"
                                "textdump chooser.txt\n"
                                "key Enter\nkey Esc\n"  // Background, then no file
                                "textdump back.txt\n"
                                "key Esc\n");  // Quit asks nothing
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_TRUE(ScreenShows(Dump("chooser.txt"), "Background Block"));
    EXPECT_EQ(HighlightedItem(Dump("back.txt")), 1);
}

TEST_F(Unsaved, YesToForgetThenNewGivesTheNewSet) {
    // Upper-case "Y" is accepted as well. The new monster set has no name, so the save prompt
    // offers the work area, and typing "m" gives m.mbl with 100 new blocks.
    const SessionResult r = Run(std::string(kPrefix) +
                                "key Up\nkey Up\nkey Up\nkey Enter\n"  // New Block Set
                                "key Y\nkey Down\nkey Enter\n"         // Monster Block
                                "wait 2500\n"
                                "key Down\nkey Down\nkey Enter\n"  // Save a Block Set: WorkDir offered
                                "type m\nkey Enter\n"
                                "key Enter\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const std::vector<uint8_t> bytes = ReadBytes(At("m.mbl"));
    ASSERT_EQ(bytes.size(), 42000u);
    ExpectNewBlocks(bytes, 0, 99);
}

TEST_F(Unsaved, QuitAsksAndOnlyYesEnds) {
    // Five Ups from item 5 wrap around to Quit (item 9). "n" and "q" both decline, returning to
    // item 5; only the final "y" after Esc ends the session.
    const SessionResult r = Run(std::string(kPrefix) +
                                "key Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Enter\n"  // Quit
                                "textdump question.txt\n"
                                "key n\n"
                                "textdump declined.txt\n"
                                "key Esc\n"  // Esc is Quit
                                "key q\n"
                                "textdump declined2.txt\n"
                                "key Esc\nkey y\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_TRUE(ScreenShows(Dump("question.txt"), "Unsaved changes--Really Quit?"));
    EXPECT_EQ(HighlightedItem(Dump("declined.txt")), 5);
    EXPECT_EQ(HighlightedItem(Dump("declined2.txt")), 5);
    // After quitting, no vtsave.tmp remains in the work area.
    EXPECT_FALSE(FileExists(At("vtsave.tmp")));
}

TEST_F(BlockDesigner, WithoutAPointingDeviceItSaysSoAndEnds) {
    // With VORTALE_MOUSE set to none, the message appears instead of the menu, and "q" ends with
    // exit code 0. The stdout text, trailing space included, must match exactly.
    const SessionResult r = Run("textdump nomouse.txt\nkey q\n", {{"VORTALE_MOUSE", "none"}});
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(r.stdoutText, "7a - No mouse \n");
    EXPECT_TRUE(ScreenShows(Dump("nomouse.txt"), "This application requires a Microsoft"));
    EXPECT_TRUE(ScreenShows(Dump("nomouse.txt"), "compatible mouse! (Q)uit"));
}

}  // namespace
