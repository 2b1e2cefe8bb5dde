// Scripted sessions of integrator's scene file menus: the three menus laid
// out, files chosen in the game area and outside it (the copy question),
// the bare folder emptying a slot, Esc and the remembered item, and the
// scrolling menu of a level. Checked on the text screen and in the game
// file saved afterwards.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/sessions/integrator_fixture_game.h"
#include "tests/support/session.h"

namespace fs = std::filesystem;
using fixture::Get16;
using fixture::Record;
using fixture::Slot;

namespace {

// Records: 0 title, 1 ending, 2 Caves, 3 Lake.
std::vector<uint8_t> AreaGame() {
    return fixture::GameFile({{1, 157, 36, "Title Screen", {}},
                              {2, 157, 184, "Game Won", {}},
                              {10, 57, 100, "Caves", {"caves.pal", "caves.map"}},
                              {10, 257, 100, "Lake", {}}},
                             {});
}

// From the start: the game chosen in LEVELS (the game area), the editing
// screen.
const std::string kEnterArea = "key Enter\ntype levels\\levels.gam\nkey Enter\nkey Enter\nwait 1500\n";
// Each click lands two pixels right of and below the point AreaGame gives the scene. For example,
// the title at (157, 36) is clicked at (159, 38) and Caves at (57, 100) is clicked at (59, 102).
const std::string kTitle = "click 159 38\n";
const std::string kEnding = "click 159 186\n";
const std::string kCaves = "click 59 102\n";
// Esc leaves a scene menu, and the wait lets the graphics editing screen return before the next
// click.
const std::string kBack = "key Esc\nwait 1500\n";
// MENU, Save under its name, Quit.
const std::string kSave = "click 25 8\nkey Enter\nkey Enter\nkey Esc\n";
// Builds n Down key lines; Downs(11) moves a level menu from Palette, item 0, to Change Scrolling
// Info, item 11.
std::string Downs(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "key Down\n";
    return s;
}

// Each test gets its own work area: levels is the game area with levels.gam and new.pal, and pics
// lies outside it with the intro.gif that the copy tests bring in.
struct SceneMenus : ::testing::Test {
    std::string area = MakeWorkArea();
    void SetUp() override {
        fs::create_directories(area + "/levels");
        fs::create_directories(area + "/pics");
        WriteBytes(At("levels.gam"), AreaGame());
        WriteBytes(At("new.pal"), std::vector<uint8_t>(768, 7));
        // Its 100000 bytes are twice the 50000 that the full-disk test hands to RunSession, and
        // the copy test compares every one of them after copying.
        WriteBytes(area + "/pics/intro.gif", std::vector<uint8_t>(100000, 9));
    }
    void TearDown() override {
        // A failed test keeps its work area, so its text dumps and saved game can still be looked
        // at.
        if (!HasFailure()) fs::remove_all(area);
    }
    std::string At(const std::string& name) { return area + "/levels/" + name; }
    // Every script begins with kEnterArea, so it starts on the editing screen with
    // levels\levels.gam loaded.
    SessionResult Run(const std::string& script) { return RunSession("integrator", area, kEnterArea + script); }
    TextDump Dump(const std::string& name) { return ReadTextDump(area + "/" + name); }
    std::vector<uint8_t> Game() { return ReadBytes(At("levels.gam")); }
    // Reads the saved game again and follows the 16-bit pool offset in the given slot of a scene
    // record to its name.
    std::string SlotName(int scene, int slot) {
        const std::vector<uint8_t> g = Game();
        return fixture::PoolName(g, Get16(g, Slot(scene, slot)));
    }
    // The row of the highlighted item of a scene menu, or -1.
    int Highlighted(const std::string& dump) {
        const TextDump d = Dump(dump);
        // Rows 7 to 19 hold at most 13 items, and the highlighted one has attribute 0x2F at column
        // 2.
        for (int y = 7; y <= 19; ++y)
            if (d.Attr(2, y) == 0x2F) return y;
        return -1;
    }
};

// One scene menu for the parameterised layout test: how to open it, its title, its frame size, its
// item labels and the first item's file prompt.
struct MenuCase {
    const char* name;
    const char* open;
    const char* title;
    int width;  // interior width; the frame's right side is at column 2 + width
    // The bottom frame corner is at row 5 + height, for example 20 for the title menu and 12 for
    // the ending.
    int height;
    // Unused trailing entries stay null, and the label loop stops at the first one, so the Ending
    // case checks five rows.
    const char* labels[13];
    const char* prompt;  // the file selector of the first item
    // Where the prompt starts in the dump taken after Enter on the first item.
    int promptX, promptY;
};

// Each open string is the same click as kTitle, kEnding or kCaves.
const MenuCase kMenus[] = {
    {"Title",
     "click 159 38\n",
     "Title Screen",
     40,
     15,
     {"Title Graphic", "Title Song", "Menu Graphic", "Menu Song", "Storyline Graphic", "Storyline Song",
      "Game Instructions", "Beginning Credits", "High Score Backdrop", "Load Game Background", "Save Game Background",
      "Demo Recording", "Back To Edit Screen"},
     "Enter Title Graphic:",
     4,
     11},
    {"Ending",
     "click 159 186\n",
     "Game Won",
     35,
     7,
     {"Game Won Graphic", "Game Won Song", "Game Lost Graphic", "Game Lost Song", "Back To Edit Screen  "},
     "Enter Game Won Graphic:",
     11,
     10},
    {"Level",
     "click 59 102\n",
     "Caves",
     45,
     15,
     {"Palette", "Map", "Background Block Set", "Monster", "Monster Block Set", "Character", "Character Block Set",
      "Sound Set", "Sound Blaster Music", "Level Intro Graphic", "Level Exit  Graphic", "Change Scrolling Info",
      "Back To Edit Screen"},
     "Enter Palette:",
     11,
     10},
};

// Mixes the fixture into a value-parameterised test, so each MenuCase runs in a fresh work area.
struct SceneMenuLayout : SceneMenus, ::testing::WithParamInterface<MenuCase> {};

TEST_P(SceneMenuLayout, ShowsTheSceneItsItemsAndItsFilesInTheirPlaces) {
    const MenuCase& m = GetParam();
    // Opens the menu, dumps it, opens the first item's file selector and leaves it with Esc. The
    // closing MENU, Esc and y quit without saving.
    const SessionResult r = Run(std::string(m.open) + "textdump menu.txt\nkey Enter\ntextdump selector.txt\nkey Esc\n" +
                                kBack + "click 25 8\nkey Esc\nkey y\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump d = Dump("menu.txt");
    // The title sits on row 5 from column 2 in 0x1C, and the items follow one per row from row 7.
    EXPECT_EQ(d.Text(2, 5, static_cast<int>(std::string(m.title).size())), m.title);
    EXPECT_EQ(d.Attr(2, 5), 0x1C);
    int items = 0;
    for (const char* label : m.labels) {
        if (label == nullptr) break;
        EXPECT_EQ(d.Text(2, 7 + items, static_cast<int>(std::string(label).size())), label);
        ++items;
    }
    // Item 1 shows plainly in 0x1F while item 0 on row 7 is highlighted.
    EXPECT_EQ(d.Attr(2, 8), 0x1F);
    EXPECT_EQ(Highlighted("menu.txt"), 7);
    // The frame's top-left corner is at (1, 4). For the title menu, width 40 and height 15 put ╗
    // at (42, 4) and ╝ at (42, 20).
    EXPECT_EQ(d.Text(1, 4, 1), "╔");
    EXPECT_EQ(d.Text(2 + m.width, 4, 1), "╗");
    EXPECT_EQ(d.Text(2 + m.width, 5 + m.height, 1), "╝");
    // Only the level menu shows its files, from column 30, padded with spaces to 13 columns.
    if (std::string(m.name) == "Level") {
        EXPECT_EQ(d.Text(30, 7, 13), "caves.pal    ");  // file names at column 30
        EXPECT_EQ(d.Text(30, 8, 9), "caves.map");
        EXPECT_EQ(d.Attr(30, 8), 0x1F);
    }
    const TextDump s = Dump("selector.txt");
    EXPECT_EQ(s.Text(m.promptX, m.promptY, static_cast<int>(std::string(m.prompt).size())), m.prompt);
}

// Names each instance after its case, for example
// EachKind/SceneMenuLayout.ShowsTheSceneItsItemsAndItsFilesInTheirPlaces/Level.
INSTANTIATE_TEST_SUITE_P(EachKind, SceneMenuLayout, ::testing::ValuesIn(kMenus),
                         [](const ::testing::TestParamInfo<MenuCase>& c) { return std::string(c.param.name); });

TEST_F(SceneMenus, AFileInTheGameAreaFillsItsSlotAndANameChosenTwiceIsStoredOnce) {
    const SessionResult r = Run(kCaves + "key Enter\ntype new.pal\nkey Enter\ntextdump filled.txt\n" + kBack + kEnding +
                                "key Enter\ntype new.pal\nkey Enter\n" + kBack + kSave);
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_EQ(Dump("filled.txt").Text(30, 7, 13), "new.pal      ");
    EXPECT_EQ(Highlighted("filled.txt"), 8);  // the next item
    const std::vector<uint8_t> g = Game();
    EXPECT_EQ(SlotName(2, 0), "new.pal");
    // Caves' palette slot and the ending's first slot hold the same pool offset, so the name is
    // pooled once.
    EXPECT_EQ(Get16(g, Slot(1, 0)), Get16(g, Slot(2, 0)));
    EXPECT_EQ(SlotName(2, 1), "caves.map");
}

// The key c answers the copy question, and the dumps show the question, the copy under way and the
// slot filled.
TEST_F(SceneMenus, AFileOutsideTheAreaIsCopiedIntoItOnC) {
    const SessionResult r = Run(kTitle +
                                "key Enter\ntype ..\\pics\\intro.gif\nkey Enter\ntextdump question.txt\n"
                                "key c\ntextdump copying.txt\nwait 1500\ntextdump copied.txt\n"
                                "key Enter\ntextdump next.txt\nkey Esc\n" +
                                kBack + kSave);
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump q = Dump("question.txt");
    bool asked = false;
    for (int y = 0; y < 25; ++y)
        asked = asked || (q.Row(y).find("All of a game's files must be in its game area.") != std::string::npos &&
                          q.Row(y + 1).find("[A]bort, or (C)opy this file into the game area?") != std::string::npos);
    EXPECT_TRUE(asked);
    const TextDump c = Dump("copying.txt");
    EXPECT_NE(c.Row(10).find(" Copying..."), std::string::npos);
    EXPECT_NE(c.Row(12).find(" pics\\intro.gif "), std::string::npos);  // typed after the selector left the area
    // The title menu shows its files from column 28, not from column 30 as the level menu does.
    EXPECT_EQ(Dump("copied.txt").Text(28, 7, 9), "intro.gif");
    EXPECT_NE(Dump("next.txt").Row(11).find("Enter Title Song: levels\\"),
              std::string::npos);  // the selector is back in the area
    // The whole copy arrived in the game area byte for byte.
    EXPECT_EQ(ReadBytes(At("intro.gif")), std::vector<uint8_t>(100000, 9));
    EXPECT_EQ(SlotName(0, 0), "intro.gif");
}

// Runs like Run, but with {"wIsP"} and 50000 as further arguments to RunSession. The message, the
// slot and the leftover files are what is checked.
TEST_F(SceneMenus, AFullDiskSaysSoLeavesNoPartOfTheCopyAndStillFillsTheSlot) {
    const SessionResult r = RunSession("integrator", area,
                                       kEnterArea + kTitle +
                                           "key Enter\ntype ..\\pics\\intro.gif\nkey Enter\nkey c\n"
                                           "textdump full.txt\nkey c\ntextdump after.txt\n" +
                                           kBack + kSave,
                                       {"wIsP"}, {}, 50000);
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump f = Dump("full.txt");
    bool said = false;
    for (int y = 0; y < 25; ++y) said = said || f.Row(y).find("Out of Disk space!") != std::string::npos;
    EXPECT_TRUE(said);
    // After another c, the menu shows intro.gif in the slot even though no copy was made.
    EXPECT_EQ(Dump("after.txt").Text(28, 7, 9), "intro.gif");
    EXPECT_FALSE(FileExists(At("intro.gif")));
    EXPECT_EQ(SlotName(0, 0), "intro.gif");
    std::size_t entries = 0;
    // Counts the regular files left in the game area.
    for (const auto& e : fs::directory_iterator(area + "/levels")) entries += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, 2u);  // levels.gam and new.pal: no temporary file left
}

// The key a is given here, so the slot keeps caves.pal and nothing is copied.
TEST_F(SceneMenus, AnyOtherAnswerLeavesTheSlotAndCopiesNothing) {
    const SessionResult r =
        Run(kCaves + "key Enter\ntype ..\\pics\\intro.gif\nkey Enter\nkey a\ntextdump left.txt\n" + kBack + kSave);
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_EQ(Dump("left.txt").Text(30, 7, 13), "caves.pal    ");
    EXPECT_FALSE(FileExists(At("intro.gif")));
    EXPECT_EQ(SlotName(2, 0), "caves.pal");
}

TEST_F(SceneMenus, AcceptingTheBareFolderEmptiesTheSlot) {
    // Enter with nothing typed accepts the folder alone: slot 0 becomes pool offset 0 and slot 1
    // is untouched.
    const SessionResult r = Run(kCaves + "key Enter\nkey Enter\ntextdump emptied.txt\n" + kBack + kSave);
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_EQ(Dump("emptied.txt").Text(30, 7, 13), "             ");
    EXPECT_EQ(Get16(Game(), Slot(2, 0)), 0);
    EXPECT_EQ(SlotName(2, 1), "caves.map");
}

// Each later visit highlights the last item, Back To Edit Screen. Row 19 is the title menu's
// thirteenth item and row 11 is the ending's fifth.
TEST_F(SceneMenus, EscGoesBackAndTheNextVisitHighlightsBackToEditScreen) {
    const SessionResult r =
        Run(kTitle + kBack + "move 300 150\nscreenshot editing.png\n" + kTitle + "textdump again.txt\n" + kBack +
            kEnding + kBack + kEnding + "textdump ending.txt\n" + kBack + "click 25 8\nkey Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Picture p = ReadPng(area + "/editing.png");
    // A 320-pixel-wide screenshot shows the graphics screen is back after Esc.
    EXPECT_EQ(p.width, 320);  // back on the graphics screen
    EXPECT_EQ(Highlighted("again.txt"), 19);
    EXPECT_EQ(Highlighted("ending.txt"), 11);
}

// The first click at (100, 150) adds a level as record 4 and the second opens its menu. Each
// direction opens with Enter, Down picks the not-allowed choice, Enter confirms, and the cursor
// moves on.
TEST_F(SceneMenus, ANewLevelScrollsEveryWayAndEachDirectionCanBeDisabled) {
    const SessionResult r =
        Run("click 100 150\n"
            "click 100 150\n" +
            Downs(11) +
            "key Enter\ntextdump scrolling.txt\n"
            "key Enter\ntextdump choice.txt\nkey Down\nkey Enter\n"  // UP: not allowed
            "textdump up.txt\n"
            "key Enter\nkey Down\nkey Enter\n"  // DOWN (the next item)
            "key Enter\nkey Down\nkey Enter\n"  // LEFT
            "key Enter\nkey Down\nkey Enter\n"  // RIGHT
            "textdump all.txt\n"
            "key Up\nkey Up\nkey Up\nkey Enter\nkey Enter\n"  // DOWN allowed again
            "key Esc\ntextdump menu.txt\n" +
            kBack + kSave);
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump s = Dump("scrolling.txt");
    EXPECT_EQ(s.Text(11, 8, 9), "Scrolling");
    EXPECT_EQ(s.Attr(11, 8), 0x1E);
    const char* labels[4] = {"   UP    :", "   DOWN  :", "   LEFT  :", "   RIGHT :"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s.Text(10, 9 + i, 44), std::string(labels[i]) + "when the character is at the edge.") << i;
    EXPECT_EQ(s.Text(11, 13, 4), "Done");
    const TextDump c = Dump("choice.txt");
    EXPECT_EQ(c.Text(15, 17, 28), "Character at edge of screen.");
    EXPECT_EQ(c.Text(15, 18, 40), "Scrolling in this direction not allowed.");
    EXPECT_EQ(Dump("up.txt").Text(10, 9, 20), "   UP    :disabled! ");
    const TextDump all = Dump("all.txt");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(all.Text(10, 9 + i, 19), std::string(labels[i]) + "disabled!") << i;
    EXPECT_EQ(Dump("menu.txt").Text(2, 18, 21), "Change Scrolling Info");
    const std::vector<uint8_t> g = Game();
    // Record 4 must be complete, and kind 10 marks a level. Bytes 6 to 9 follow UP, DOWN, LEFT,
    // RIGHT, and only DOWN, re-allowed at the end, is 0xFF.
    ASSERT_GE(g.size(), Record(5));
    EXPECT_EQ(Get16(g, Record(4)), 10);
    EXPECT_EQ(g[Record(4) + 6], 0);
    EXPECT_EQ(g[Record(4) + 7], 0xFF);
    EXPECT_EQ(g[Record(4) + 8], 0);
    EXPECT_EQ(g[Record(4) + 9], 0);
}

}  // namespace
