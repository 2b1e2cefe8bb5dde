// Scripted sessions of integrator's link editor on two levels of our own
// making: the views drawn from the maps with each level's blocks, the
// markers, clicks moving the places, the arrow keys scrolling, the active
// side following the pointer with its colours, PREV and NEXT, HELP!, DONE
// and Esc, and the places saved in the game file.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/sessions/integrator_fixture_game.h"
#include "tests/support/session.h"

namespace fs = std::filesystem;
using fixture::Get16;
using fixture::LinkField;

namespace {

constexpr uint32_t Shown(uint32_t r, uint32_t g, uint32_t b) {
    auto eight = [](uint32_t v) { return (v << 2) | (v >> 4); };
    return (eight(r) << 16) | (eight(g) << 8) | eight(b);
}

// Block colours 1 to 4 of the two levels' palettes.
constexpr uint8_t kCavesColours[4][3] = {{10, 40, 50}, {50, 10, 40}, {40, 50, 10}, {20, 20, 50}};
constexpr uint8_t kLakeColours[4][3] = {{5, 15, 25}, {25, 5, 15}, {15, 25, 5}, {33, 44, 55}};
uint32_t Caves(int block) {
    return Shown(kCavesColours[block - 1][0], kCavesColours[block - 1][1], kCavesColours[block - 1][2]);
}
uint32_t Lake(int block) {
    return Shown(kLakeColours[block - 1][0], kLakeColours[block - 1][1], kLakeColours[block - 1][2]);
}
constexpr uint32_t kYellow = Shown(63, 63, 0);
constexpr uint32_t kBlue = Shown(0, 0, 63);

// The pixel at the top-left corner of view cell (column, row) of a side:
// the block there, clear of the marker.
int CellX(int side, int column) { return (side == 0 ? 18 : 163) + 20 * column; }
int CellY(int row) { return 5 + 20 * row; }

// Records: 0 title, 1 ending, 2 Caves, 3 Lake.
std::vector<uint8_t> TwoLevelGame(const std::vector<fixture::Link>& links) {
    return fixture::GameFile({{1, 157, 36, "Title Screen", {}},
                              {2, 157, 184, "Game Won", {}},
                              {10, 57, 100, "Caves", {"caves.pal", "caves.map", "caves.bbl"}},
                              {10, 257, 100, "Lake", {"lake.pal", "lake.map", "lake.bbl"}}},
                             links);
}

// From the start: the game chosen in LEVELS, the editing screen, Caves
// selected and its link to Lake clicked.
const std::string kOpenLink =
    "key Enter\ntype levels\\levels.gam\nkey Enter\n"  // Choose a game
    "key Enter\nwait 1500\n"                           // Edit the chosen game
    "click 28 20\nclick 59 102\n"                      // SELECT, Caves
    "click 159 102\nwait 1500\n";                      // the link
// DONE, then MENU, Save under its name, Quit.
const std::string kDoneAndSave = "click 48 191\nwait 1500\nclick 25 8\nkey Enter\nkey Enter\nkey Esc\n";

struct LinkEditor : ::testing::Test {
    std::string area = MakeWorkArea();
    void SetUp() override {
        fs::create_directories(area + "/levels");
        WriteBytes(At("caves.pal"), fixture::PaletteFile(kCavesColours));
        WriteBytes(At("lake.pal"), fixture::PaletteFile(kLakeColours));
        WriteBytes(At("caves.bbl"), fixture::BlockSetFile());
        WriteBytes(At("lake.bbl"), fixture::BlockSetFile());
        WriteBytes(At("caves.map"), fixture::MapFile(2, {{0, 0, 1}, {99, 99, 3}, {1, 3, 4}, {10, 20, 3}, {2, 5, 200}}));
        WriteBytes(At("lake.map"), fixture::MapFile(3, {{0, 0, 4}, {2, 2, 1}}));
    }
    void TearDown() override { fs::remove_all(area); }
    std::string At(const std::string& name) { return area + "/levels/" + name; }
    SessionResult Run(const std::vector<fixture::Link>& links, const std::string& script) {
        WriteBytes(At("levels.gam"), TwoLevelGame(links));
        return RunSession("integrator", area, script);
    }
    Picture Shot(const std::string& name) { return ReadPng(area + "/" + name); }
    std::vector<uint8_t> Game() { return ReadBytes(At("levels.gam")); }
};

const fixture::Link kNewLink{2, 0, 3, 0, 0, 0, 0};

TEST_F(LinkEditor, ANewLinkShowsCellZeroAtColumnThreeRowFourOfBothMaps) {
    const SessionResult r = Run({kNewLink}, kOpenLink + "move 48 170\nscreenshot open.png\n" + kDoneAndSave);
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Picture p = Shot("open.png");
    EXPECT_EQ(p.Pixel(CellX(0, 3), CellY(4)), Caves(1));  // cell (0, 0)
    EXPECT_EQ(p.Pixel(CellX(0, 2), CellY(3)), Caves(3));  // cell (99, 99) above and left of it
    EXPECT_EQ(p.Pixel(CellX(0, 4), CellY(7)), Caves(4));  // cell (1, 3)
    EXPECT_EQ(p.Pixel(CellX(0, 0) + 10, CellY(0) + 10), Caves(2));
    EXPECT_EQ(p.Pixel(CellX(0, 3) + 14, CellY(4) + 8), Shown(43, 0, 0));  // the marker's disc, in the From side's red
    // The To side in the From side's colour registers until the pointer
    // crosses: Lake's blocks 4 and 3 in Caves' entries.
    EXPECT_EQ(p.Pixel(CellX(1, 3), CellY(4)), Caves(4));
    EXPECT_EQ(p.Pixel(CellX(1, 5), CellY(6)), Caves(1));  // Lake's cell (2, 2)
    EXPECT_EQ(p.Pixel(CellX(1, 0), CellY(0)), Caves(3));
    EXPECT_EQ(p.Pixel(6 + 2, 17 + 1), kYellow);  // "From" label: active
    EXPECT_EQ(p.Pixel(17, 100), kYellow);        // From frame
    EXPECT_EQ(p.Pixel(303, 100), kBlue);         // To frame
    const std::vector<uint8_t> g = Game();
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(Get16(g, LinkField(2, 0, f)), 0) << f;
}

TEST_F(LinkEditor, TheActiveSideFollowsThePointerWithItsPalette) {
    const SessionResult r = Run(
        {kNewLink}, kOpenLink + "move 230 100\nscreenshot to.png\nmove 100 100\nscreenshot from.png\n" + kDoneAndSave);
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Picture to = Shot("to.png");
    EXPECT_EQ(to.Pixel(CellX(1, 3), CellY(4)), Lake(4));
    EXPECT_EQ(to.Pixel(CellX(1, 0), CellY(0)), Lake(3));
    EXPECT_EQ(to.Pixel(CellX(0, 3), CellY(4)), Lake(1));  // Caves' block 1 in Lake's entry
    EXPECT_EQ(to.Pixel(303, 100), kYellow);
    EXPECT_EQ(to.Pixel(17, 100), kBlue);
    const Picture from = Shot("from.png");
    EXPECT_EQ(from.Pixel(CellX(0, 3), CellY(4)), Caves(1));
    EXPECT_EQ(from.Pixel(17, 100), kYellow);
    EXPECT_EQ(from.Pixel(303, 100), kBlue);
}

TEST_F(LinkEditor, AClickMovesTheFromPlaceAndDoneKeepsIt) {
    // The click at (100, 150) is on view cell (4, 7): map cell (1, 3).
    const SessionResult r = Run({kNewLink}, kOpenLink + "click 100 150\nmove 48 170\nscreenshot moved.png\n" +
                                                "click 230 40\nmove 230 170\n" + kDoneAndSave);
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Picture p = Shot("moved.png");
    EXPECT_EQ(p.Pixel(CellX(0, 3) + 8, CellY(4) + 10), Caves(1));  // the old marker is gone
    EXPECT_EQ(p.Pixel(CellX(0, 4) + 14, CellY(7) + 8), Shown(43, 0, 0));
    const std::vector<uint8_t> g = Game();
    EXPECT_EQ(Get16(g, LinkField(2, 0, 1)), 1);
    EXPECT_EQ(Get16(g, LinkField(2, 0, 2)), 3);
    // (230, 40) on the To view: column 3, row 1 of a view scrolled to
    // (97, 96) is cell (0, 97).
    EXPECT_EQ(Get16(g, LinkField(2, 0, 3)), 0);
    EXPECT_EQ(Get16(g, LinkField(2, 0, 4)), 97);
}

TEST_F(LinkEditor, AMarkerCarriedAcrossTheMiddleAndBackLeavesNothingBehind) {
    // Pressed on the From view at cell (1, 3), carried over the To side
    // (which becomes active and draws the markers again) and back, let go
    // where it was pressed.
    const SessionResult r = Run({kNewLink}, kOpenLink +
                                                "move 100 150\npress left\nmove 230 100\nmove 100 150\n"
                                                "release\nmove 48 170\nscreenshot carried.png\n" +
                                                kDoneAndSave);
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Picture p = Shot("carried.png");
    EXPECT_EQ(p.Pixel(CellX(0, 3) + 14, CellY(4) + 8), Caves(1));         // cell (0, 0): no marker left
    EXPECT_EQ(p.Pixel(CellX(0, 4) + 14, CellY(7) + 8), Shown(43, 0, 0));  // the marker on cell (1, 3)
    const std::vector<uint8_t> g = Game();
    EXPECT_EQ(Get16(g, LinkField(2, 0, 1)), 1);
    EXPECT_EQ(Get16(g, LinkField(2, 0, 2)), 3);
}

TEST_F(LinkEditor, ArrowKeysScrollTheActiveViewRoundTheMap) {
    const SessionResult r = Run({kNewLink}, kOpenLink +
                                                "move 48 170\nkey Left\nkey Up\nscreenshot scrolled.png\n"
                                                "move 230 170\nkey Right\nscreenshot other.png\n" +
                                                kDoneAndSave);
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Picture p = Shot("scrolled.png");
    EXPECT_EQ(p.Pixel(CellX(0, 4), CellY(5)), Caves(1));  // cell (0, 0) one column right, one row down
    EXPECT_EQ(p.Pixel(CellX(0, 3), CellY(4)), Caves(3));  // cell (99, 99)
    EXPECT_EQ(p.Pixel(CellX(1, 3), CellY(4)), Caves(4));  // the To view stays
    const Picture o = Shot("other.png");
    EXPECT_EQ(o.Pixel(CellX(1, 2), CellY(4)), Lake(4));  // To scrolled right: cell (0, 0) one column left
    EXPECT_EQ(o.Pixel(CellX(0, 4), CellY(5)), Lake(1));  // From stays scrolled
}

TEST_F(LinkEditor, PrevAndNextStepThroughTheLinksToTheSameLevel) {
    const fixture::Link second{2, 5, 3, 10, 20, 2, 2};
    const fixture::Link elsewhere{2, 3, 1, 50, 50, 50, 50};  // to the ending: skipped
    const SessionResult r =
        Run({kNewLink, elsewhere, second}, kOpenLink +
                                               "click 172 191\nmove 48 170\nscreenshot next.png\n"
                                               "click 148 191\nmove 48 170\nscreenshot prev.png\n"
                                               "click 148 191\nmove 48 170\nscreenshot wrapped.png\n" +
                                               kDoneAndSave);
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Picture next = Shot("next.png");
    EXPECT_EQ(next.Pixel(CellX(0, 3), CellY(4)), Caves(3));  // Caves' cell (10, 20)
    EXPECT_EQ(next.Pixel(CellX(1, 3), CellY(4)), Caves(1));  // Lake's cell (2, 2), block 1
    EXPECT_EQ(Shot("prev.png").Pixel(CellX(0, 3), CellY(4)), Caves(1));
    EXPECT_EQ(Shot("wrapped.png").Pixel(CellX(0, 3), CellY(4)), Caves(3));
}

TEST_F(LinkEditor, HelpShowsItsPageAndComesBackToTheSameLink) {
    const SessionResult r = Run({kNewLink}, kOpenLink +
                                                "click 268 191\ntextdump help.txt\nkey Esc\nwait 1500\n"
                                                "move 48 170\nscreenshot back.png\n" +
                                                kDoneAndSave);
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump help = ReadTextDump(area + "/help.txt");
    bool found = false;
    for (int y = 0; y < 25; ++y) found = found || help.Row(y).find("link editor") != std::string::npos;
    EXPECT_TRUE(found);
    const Picture p = Shot("back.png");
    EXPECT_EQ(p.Pixel(CellX(0, 3), CellY(4)), Caves(1));
    EXPECT_EQ(p.Pixel(17, 100), kYellow);
}

TEST_F(LinkEditor, EscLeavesWithThePlacesMoved) {
    const SessionResult r = Run({kNewLink}, kOpenLink +
                                                "click 100 150\nkey Esc\nwait 1500\n"
                                                "screenshot editing.png\nclick 25 8\nkey Enter\nkey Enter\nkey Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const std::vector<uint8_t> g = Game();
    EXPECT_EQ(Get16(g, LinkField(2, 0, 1)), 1);
    EXPECT_EQ(Get16(g, LinkField(2, 0, 2)), 3);
}

TEST_F(LinkEditor, PlacesOutsideTheMapAreShownWrappedAndABlockPast149IsEmpty) {
    // From (-1, 205) is cell (99, 5), shown at column 3, row 4 of a view
    // scrolled to (96, 1); column 6 shows cell (2, 5), block 200: colour 0.
    const SessionResult r = Run({{2, 0, 3, -1, 205, 0, 0}}, kOpenLink + "move 48 170\nscreenshot wrapped.png\n" +
                                                                "key Esc\nwait 1500\nclick 25 8\nkey Esc\nkey y\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Picture p = Shot("wrapped.png");
    EXPECT_EQ(p.Pixel(CellX(0, 3), CellY(4)), Caves(2));
    EXPECT_EQ(p.Pixel(CellX(0, 3) + 14, CellY(4) + 8), Shown(43, 0, 0));
    EXPECT_EQ(p.Pixel(CellX(0, 6), CellY(4)), Shown(0, 0, 0));  // cell (2, 5)
}

TEST_F(LinkEditor, ALinkFromTheTitleScreenShowsNoMapThereAndTheLevelInItsPalette) {
    const std::string openTitleLink =
        "key Enter\ntype levels\\levels.gam\nkey Enter\nkey Enter\nwait 1500\n"
        "click 28 20\nclick 159 38\n"  // SELECT, the title screen
        "click 109 70\nwait 1500\n";   // its link to Caves
    const SessionResult r =
        Run({{0, 0, 2, 0, 0, 0, 0}}, openTitleLink + "move 48 170\nscreenshot title.png\n" + kDoneAndSave);
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Picture p = Shot("title.png");
    EXPECT_EQ(p.Pixel(CellX(0, 3), CellY(4)), Shown(0, 0, 0));
    EXPECT_EQ(p.Pixel(CellX(0, 0), CellY(0)), Shown(0, 0, 0));
    EXPECT_EQ(p.Pixel(CellX(1, 3), CellY(4)), Caves(1));  // in Caves' palette on both sides
    EXPECT_EQ(p.Pixel(CellX(1, 0), CellY(0)), Caves(2));
}

TEST_F(LinkEditor, ALinkFromTheTitleScreenToTheEndingIsNotEdited) {
    const SessionResult r = Run({{0, 0, 1, 0, 0, 0, 0}},
                                "key Enter\ntype levels\\levels.gam\nkey Enter\nkey Enter\n"
                                "wait 1500\nclick 28 20\nclick 159 38\nclick 159 110\n"
                                "wait 1500\nmove 300 150\nscreenshot editing.png\n"
                                "click 25 8\nkey Esc\nkey y\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_EQ(Shot("editing.png").Pixel(100, 150), Shown(28, 28, 28));  // the scene field, as it was
}

TEST_F(LinkEditor, AMissingMapClosesTheEditorAtOnce) {
    fs::remove(At("lake.map"));
    const SessionResult r =
        Run({kNewLink}, kOpenLink + "move 300 150\nscreenshot editing.png\nclick 25 8\nkey Esc\nkey y\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_EQ(Shot("editing.png").Pixel(100, 150), Shown(28, 28, 28));  // the scene field again
}

}  // namespace
