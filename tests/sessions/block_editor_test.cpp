// Scripted sessions of block_designer's drawing editor: drawing with each
// tool in the enlarged block, keys acting on the block under the pointer,
// the colour bar and stepping at the last colour of each kind, dragging
// blocks, the animated test area, HELP! and back. Results are checked in
// the saved set and in mode-13h screenshots.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/sessions/test_palette.h"
#include "tests/support/session.h"

namespace fs = std::filesystem;

namespace {

using Rgb = std::array<uint8_t, 3>;
using Pixel = std::pair<int, int>;

// TestPalette with a brighter red at 253.
std::vector<uint8_t> BlockTestPalette() {
    std::vector<uint8_t> p = TestPalette();
    p[3 * 253] = 53;
    return p;
}
constexpr int kUiGreenEntry = 254;

// What colour register n of the palette looks like in a screenshot.
uint32_t Shown(const std::vector<uint8_t>& palette, int n) {
    auto eight = [](uint8_t v) { return static_cast<uint32_t>((v << 2) | (v >> 4)); };
    return (eight(palette[3 * n]) << 16) | (eight(palette[3 * n + 1]) << 8) | eight(palette[3 * n + 2]);
}

// A background set of new blocks; block b's pixels all `colours[b]`.
std::vector<uint8_t> FixtureSet(int count, const std::vector<std::pair<int, int>>& colours = {}) {
    std::vector<uint8_t> bytes(420 * count, 0);
    for (int b = 0; b < count; ++b) {
        uint8_t* a = &bytes[420 * b + 400];
        a[0] = 0x40, a[1] = 1, a[5] = 0x0F, a[11] = static_cast<uint8_t>(b), a[14] = static_cast<uint8_t>(b);
        a[15] = 0x0F, a[17] = 1;
    }
    for (const auto& [block, colour] : colours) {
        for (int i = 0; i < 400; ++i) bytes[420 * block + i] = static_cast<uint8_t>(colour);
    }
    return bytes;
}

// Screen position of the middle of enlarged-block pixel (x, y).
std::string At(int x, int y) { return std::to_string(7 + 5 * x) + " " + std::to_string(52 + 5 * y); }
std::string Tool(int t) { return "click " + std::to_string(22 + 11 * t) + " 30\n"; }
// A press at one pixel, a move to another, and the release.
std::string Stroke(Pixel from, Pixel to, const char* button = "left") {
    return "move " + At(from.first, from.second) + "\npress " + button + "\nmove " + At(to.first, to.second) +
           "\nrelease\n";
}
std::string StripCell(int cell) { return std::to_string(30 + 20 * cell) + " 185"; }
std::string TestCell(int col, int row) { return std::to_string(206 + 20 * col) + " " + std::to_string(44 + 20 * row); }
std::string Drag(const std::string& from, const std::string& to) {
    return "move " + from + "\npress left\nmove " + to + "\nrelease\n";
}

// From the menu at start-up into the editor, past its fade-in.
const std::string kEnterEditor = "key Down\nkey Down\nkey Down\nkey Enter\nwait 600\n";
// Out of the editor (past its fade-out), Save is highlighted: save as
// `name` (a loaded set: under the name it offers), then Quit, highlighted
// after a save.
std::string LeaveSaveAndQuit(const std::string& name = "") {
    return "key Esc\nwait 1200\nkey Enter\n" + (name.empty() ? "" : "type " + name + "\n") + "key Enter\nkey Enter\n";
}
// Choose a Block Set, background, the file: then Edit Chosen Blocks.
std::string LoadAndEdit(const std::string& file) {
    return "key Enter\nkey Enter\ntype " + file + "\nkey Enter\nkey Down\nkey Enter\nwait 600\n";
}

struct BlockEditorSession : ::testing::Test {
    std::string area = MakeWorkArea();
    std::vector<uint8_t> palette = BlockTestPalette();
    void SetUp() override { WriteBytes(area + "/default.pal", palette); }
    void TearDown() override { fs::remove_all(area); }
    SessionResult Run(const std::string& script) { return RunSession("block_designer", area, script); }
    Picture Shot(const std::string& name) { return ReadPng(area + "/" + name); }
    std::vector<uint8_t> Saved(const std::string& name) { return ReadBytes(area + "/" + name); }
    uint32_t Colour(int n) const { return Shown(palette, n); }
};

std::vector<uint8_t> BlockPixels(const std::vector<uint8_t>& set, int block) {
    return {set.begin() + 420 * block, set.begin() + 420 * block + 400};
}

TEST_F(BlockEditorSession, EachToolDrawsInTheEnlargedBlockAndTheSetIsSaved) {
    const std::string script = kEnterEditor +
                               "click 70 10\n"         // left colour 40
                               "click 150 10 right\n"  // right colour 120
                               + Tool(0) + "click " + At(1, 1) + "\n" + Tool(1) + Stroke({0, 3}, {4, 4}) + Tool(2) +
                               Stroke({9, 3}, {6, 0}) + Tool(3) + Stroke({11, 0}, {13, 2}) + Tool(4) +
                               Stroke({15, 6}, {18, 6}) + Tool(5) + Stroke({4, 14}, {6, 15}) + Tool(6) + "click " +
                               At(7, 1) + " right\n" + "screenshot drawn.png\n" + LeaveSaveAndQuit("tools");
    const SessionResult r = Run(script);
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    std::vector<uint8_t> expected(400, 0);
    auto set = [&](int x, int y, int colour) { expected[20 * y + x] = static_cast<uint8_t>(colour); };
    set(1, 1, 40);
    for (const Pixel& p : std::vector<Pixel>{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 4}}) set(p.first, p.second, 40);
    for (int i = 6; i <= 9; ++i) set(i, 0, 40), set(i, 3, 40);
    for (int i = 1; i <= 2; ++i) set(6, i, 40), set(9, i, 40);
    for (int y = 0; y <= 2; ++y) {
        for (int x = 11; x <= 13; ++x) set(x, y, 40);
    }
    for (const Pixel& p : std::vector<Pixel>{{18, 6},
                                             {12, 6},
                                             {15, 9},
                                             {15, 3},
                                             {18, 7},
                                             {18, 5},
                                             {12, 7},
                                             {12, 5},
                                             {16, 9},
                                             {16, 3},
                                             {14, 9},
                                             {14, 3},
                                             {17, 8},
                                             {17, 4},
                                             {13, 8},
                                             {13, 4}}) {
        set(p.first, p.second, 40);
    }
    for (int x = 2; x <= 6; ++x) set(x, 13, 40), set(x, 14, 40), set(x, 15, 40);
    for (int x = 3; x <= 5; ++x) set(x, 12, 40), set(x, 16, 40);
    for (int y = 1; y <= 2; ++y) set(7, y, 120), set(8, y, 120);  // the fill inside the outline

    const std::vector<uint8_t> saved = Saved("tools.bbl");
    ASSERT_EQ(saved.size(), 63000u);
    EXPECT_EQ(BlockPixels(saved, 0), expected);
    EXPECT_EQ(BlockPixels(saved, 1), std::vector<uint8_t>(400, 0));
    // The enlarged view and the strip's first cell show the block.
    const Picture shot = Shot("drawn.png");
    EXPECT_EQ(shot.Pixel(6 + 5 * 7, 51 + 5 * 1), Colour(120));
    EXPECT_EQ(shot.Pixel(6 + 5 * 1, 51 + 5 * 1), Colour(40));
    EXPECT_EQ(shot.Pixel(20 + 15, 175 + 3), Colour(40));
    EXPECT_EQ(shot.Pixel(20 + 15, 175 + 2), Colour(0));
}

TEST_F(BlockEditorSession, AShortClickWithTheLineToolDrawsNothingButCountsAsAChange) {
    const SessionResult r =
        Run(kEnterEditor + "click 70 10\n" + Tool(1) + "click " + At(5, 5) + "\n" +
            "key Esc\nwait 1200\nkey Esc\ntextdump quit.txt\nkey N\n" + "key Enter\ntype line\nkey Enter\nkey Enter\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump d = ReadTextDump(area + "/quit.txt");
    bool asked = false;
    for (int y = 0; y < 25; ++y) asked = asked || d.Row(y).find("Unsaved changes--Really Quit?") != std::string::npos;
    EXPECT_TRUE(asked);
    EXPECT_EQ(BlockPixels(Saved("line.bbl"), 0), std::vector<uint8_t>(400, 0));
}

TEST_F(BlockEditorSession, BothButtonsDrawInAThirdColourTheBoxesNeverShow) {
    const SessionResult r = Run(kEnterEditor + "click 70 10\nclick 90 10 right\nclick 107 10 both\n" +
                                "screenshot boxes.png\n"
                                "click " +
                                At(2, 2) +
                                " both\n"
                                "click " +
                                At(3, 2) +
                                " left\n"
                                "click " +
                                At(4, 2) + " right\n" + LeaveSaveAndQuit("both"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const std::vector<uint8_t> saved = Saved("both.bbl");
    ASSERT_EQ(saved.size(), 63000u);
    EXPECT_EQ(saved[20 * 2 + 2], 77);
    EXPECT_EQ(saved[20 * 2 + 3], 40);
    EXPECT_EQ(saved[20 * 2 + 4], 60);
    const Picture boxes = Shot("boxes.png");
    EXPECT_EQ(boxes.Pixel(125, 40), Colour(40));
    EXPECT_EQ(boxes.Pixel(170, 40), Colour(60));
}

TEST_F(BlockEditorSession, KeysActOnTheBlockUnderThePointer) {
    // Blocks 0..4 each with one marked pixel at (3, 1) on a plain picture.
    std::vector<uint8_t> fixture = FixtureSet(150, {{0, 10}, {1, 11}, {2, 12}, {3, 13}, {4, 14}});
    for (int b = 0; b <= 4; ++b) fixture[420 * b + 20 * 1 + 3] = 200;
    WriteBytes(area + "/keys.bbl", fixture);
    const SessionResult r = Run(LoadAndEdit("keys.bbl") + "move " + StripCell(3) +
                                "\nkey F\n"             // flips block 3
                                "move 100 10\nkey F\n"  // over the colour bar: block 0
                                "move " +
                                StripCell(4) +
                                "\nkey Shift+Pad6\n"  // block 4 one pixel right
                                "move " +
                                StripCell(2) +
                                "\nkey 6\n"         // no Shift: nothing
                                "key Shift+Down\n"  // block 2 one pixel down
                                "move " +
                                At(10, 10) + "\nkey R\n"  // the current block, 0 again
                                + LeaveSaveAndQuit());
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const std::vector<uint8_t> saved = Saved("keys.bbl");
    ASSERT_EQ(saved.size(), 63000u);
    auto marked = [&](int block) {
        std::vector<Pixel> at;
        for (int i = 0; i < 400; ++i) {
            if (saved[420 * block + i] == 200) at.emplace_back(i % 20, i / 20);
        }
        return at;
    };
    EXPECT_EQ(marked(3), (std::vector<Pixel>{{3, 18}}));
    // Block 0: flipped to (3, 18), then turned a quarter anticlockwise.
    EXPECT_EQ(marked(0), (std::vector<Pixel>{{18, 16}}));
    EXPECT_EQ(marked(4), (std::vector<Pixel>{{4, 1}}));
    EXPECT_EQ(marked(2), (std::vector<Pixel>{{3, 2}}));
    EXPECT_EQ(marked(1), (std::vector<Pixel>{{3, 1}}));
    // Attributes stay as they were.
    for (int b = 0; b <= 4; ++b) {
        EXPECT_EQ(std::vector<uint8_t>(saved.begin() + 420 * b + 400, saved.begin() + 420 * b + 420),
                  std::vector<uint8_t>(fixture.begin() + 420 * b + 400, fixture.begin() + 420 * b + 420));
    }
}

TEST_F(BlockEditorSession, TheColourBarAndStepsEndAt254ForBackgroundBlocks) {
    const SessionResult r = Run(kEnterEditor +
                                "click 284 10\n"  // colour 254
                                "screenshot at254.png\n"
                                "click 100 10\n"  // colour 70
                                "click 285 10\n"  // 255: not on the bar of a background set
                                "screenshot not255.png\n"
                                "click 284 10\nkey +\n"  // after 254 comes 0
                                "screenshot wrapped.png\n"
                                "key -\n"  // and back to 254
                                "screenshot back.png\n"
                                "key Esc\nwait 1200\nkey Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_EQ(Shot("at254.png").Pixel(130, 40), Colour(254));
    EXPECT_EQ(Shot("not255.png").Pixel(130, 40), Colour(70));
    EXPECT_EQ(Shot("wrapped.png").Pixel(130, 40), Colour(0));
    EXPECT_EQ(Shot("wrapped.png").Pixel(160, 40), Colour(1));  // both boxes step
    EXPECT_EQ(Shot("back.png").Pixel(130, 40), Colour(254));
}

TEST_F(BlockEditorSession, AColourBoxStepsUntilAColourOnTheScreenIsClicked) {
    const SessionResult r = Run(kEnterEditor +
                                "click 70 10\n"   // left colour 40
                                "click 135 45\n"  // the left box starts stepping
                                "move 100 100\nwait 2000\n"
                                "screenshot stepping.png\n"
                                "click 130 10\n"  // a colour of the bar: 100
                                "screenshot picked.png\n"
                                "click 165 45\n"  // the right box, then the left box
                                "click 135 45\n"
                                "screenshot copied.png\n"
                                "key Esc\nwait 1200\nkey Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    // About 15 colours a second: two seconds and the clicks' ticks later
    // the box shows one of the colours 40 + 28 .. 40 + 36.
    const uint32_t shown = Shot("stepping.png").Pixel(125, 40);
    int steps = -1;
    for (int n = 0; n <= 60; ++n) {
        if (shown == Colour(40 + n)) steps = n;
    }
    EXPECT_GE(steps, 28);
    EXPECT_LE(steps, 36);
    EXPECT_EQ(Shot("picked.png").Pixel(125, 40), Colour(100));
    EXPECT_EQ(Shot("copied.png").Pixel(170, 40), Colour(100));
}

TEST_F(BlockEditorSession, MonsterBlocksReach255ShownAsClear) {
    const SessionResult r =
        Run("key Down\nkey Enter\nkey Down\nkey Enter\nwait 2500\n"  // New Block Set: monsters
            "key Down\nkey Enter\nwait 600\n"                        // Edit Chosen Blocks
            "click 285 10\n"
            "screenshot clear.png\n"
            "key +\n"
            "screenshot zero.png\n"
            "key -\n"
            "key -\n"
            "screenshot minus.png\n"
            "key Esc\nwait 1200\nkey Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Picture clear = Shot("clear.png");
    EXPECT_EQ(clear.Pixel(130, 40), Colour(255));
    // The CLEAR tag in the place of the number: its green face, shadowed letters.
    EXPECT_EQ(clear.Pixel(123, 57), Colour(kUiGreenEntry));
    int lettering = 0;
    for (int x = 125; x <= 142; ++x) lettering += clear.Pixel(x, 60) == Colour(252) ? 1 : 0;  // shadow entry
    EXPECT_GT(lettering, 5);
    EXPECT_EQ(Shot("zero.png").Pixel(130, 40), Colour(0));
    EXPECT_EQ(Shot("minus.png").Pixel(130, 40), Colour(254));
}

TEST_F(BlockEditorSession, BlocksAreDraggedFromTheStripToTheTestAreaAndTheEnlargedView) {
    WriteBytes(area + "/drag.bbl", FixtureSet(150, {{2, 30}, {3, 33}}));
    const SessionResult r = Run(
        LoadAndEdit("drag.bbl") + Drag(StripCell(2), TestCell(4, 5)) + Drag(StripCell(3), "55 100") +
        "screenshot dragged.png\n"
        "click 70 10\n" +
        Tool(0) + "click " + At(0, 0) + "\n" + Drag(TestCell(4, 5), StripCell(5)) +  // block 2's picture onto block 5
        Drag(StripCell(1), "150 115") +                                              // dropped on the buttons: nothing
        "screenshot after.png\n" + LeaveSaveAndQuit());
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Picture shot = Shot("dragged.png");
    // (The pointer stands in the middle of the cell.)
    EXPECT_EQ(shot.Pixel(196 + 20 * 4 + 3, 34 + 20 * 5 + 3), Colour(30));
    EXPECT_EQ(shot.Pixel(196 + 20 * 3 + 3, 34 + 20 * 5 + 3), Colour(0));
    EXPECT_EQ(shot.Pixel(52, 102), Colour(33));  // block 3 enlarged
    const std::vector<uint8_t> saved = Saved("drag.bbl");
    std::vector<uint8_t> three(400, 33);
    three[0] = 40;
    EXPECT_EQ(BlockPixels(saved, 3), three);
    EXPECT_EQ(BlockPixels(saved, 5), std::vector<uint8_t>(400, 30));
    EXPECT_EQ(saved[420 * 5 + 411], 5) << "the attributes stay";
    EXPECT_EQ(BlockPixels(saved, 1), std::vector<uint8_t>(400, 0));
    EXPECT_EQ(Shot("after.png").Pixel(135, 115), Shot("dragged.png").Pixel(135, 115)) << "buttons as they were";
}

TEST_F(BlockEditorSession, AClickOnAStripArrowMovesTheStripByOneBlock) {
    std::vector<uint8_t> fixture = FixtureSet(150, {{0, 10}, {1, 11}, {2, 12}, {149, 19}});
    fixture[420 * 1 + 20 * 1 + 3] = 200;
    WriteBytes(area + "/strip.bbl", fixture);
    const SessionResult r = Run(LoadAndEdit("strip.bbl") +
                                "click 306 185\n"  // right arrow: block 1 comes first
                                "move 100 100\nwait 300\n"
                                "screenshot right.png\n"
                                "move " +
                                StripCell(0) +
                                "\nkey F\n"                     // the block shown there: 1
                                "click 12 185\nclick 12 185\n"  // left arrow twice: 149 first
                                "move 100 100\nwait 300\n"
                                "screenshot left.png\n" +
                                LeaveSaveAndQuit());
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Picture right = Shot("right.png");
    EXPECT_EQ(right.Pixel(20 + 10, 175 + 10), Colour(11));
    EXPECT_EQ(right.Pixel(40 + 10, 175 + 10), Colour(12));
    const Picture left = Shot("left.png");
    EXPECT_EQ(left.Pixel(20 + 10, 175 + 10), Colour(19));
    EXPECT_EQ(left.Pixel(40 + 10, 175 + 10), Colour(10));
    EXPECT_EQ(Saved("strip.bbl")[420 * 1 + 20 * 18 + 3], 200) << "block 1 flipped";
}

TEST_F(BlockEditorSession, TwoBlocksThatChangeIntoEachOtherSwapEveryNineTicks) {
    std::vector<uint8_t> fixture = FixtureSet(150, {{5, 60}, {6, 90}});
    fixture[420 * 5 + 411] = 6, fixture[420 * 5 + 412] = 9;
    fixture[420 * 6 + 411] = 5, fixture[420 * 6 + 412] = 9;
    WriteBytes(area + "/anim.bbl", fixture);
    std::string script = LoadAndEdit("anim.bbl") + Drag(StripCell(5), TestCell(2, 2)) + "click 140 150\n";
    constexpr int kShots = 40;
    for (int i = 0; i < kShots; ++i) script += "wait 55\nscreenshot t" + std::to_string(i) + ".png\n";
    script += "click 140 150\nscreenshot off.png\nkey Esc\nwait 1200\nkey Esc\n";
    const SessionResult r = Run(script);
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    // One shot a tick: the cell shows 5 and 6 in turns of nine ticks.
    std::vector<uint32_t> seen;
    for (int i = 0; i < kShots; ++i) seen.push_back(Shot("t" + std::to_string(i) + ".png").Pixel(246, 84));
    std::vector<int> changes;
    for (int i = 1; i < kShots; ++i) {
        ASSERT_TRUE(seen[i] == Colour(60) || seen[i] == Colour(90)) << i;
        if (seen[i] != seen[i - 1]) changes.push_back(i);
    }
    ASSERT_GE(changes.size(), 3u);
    for (std::size_t k = 1; k < changes.size(); ++k) EXPECT_EQ(changes[k] - changes[k - 1], 9);
    // The other cells keep block 0; switched off, the cell shows its own block.
    EXPECT_EQ(Shot("t20.png").Pixel(206, 44), Colour(0));
    EXPECT_EQ(Shot("off.png").Pixel(246, 84), Colour(60));
}

TEST_F(BlockEditorSession, ReferencesOutsideTheSetAreNeverFollowed) {
    // A character set (50 blocks) whose block 0 names block 200, block 1
    // block 120 and block 2 block 49 changes into block 150 (the scratch
    // record's number), each every tick.
    std::vector<uint8_t> fixture = FixtureSet(50, {{0, 10}, {1, 11}, {2, 12}, {49, 19}});
    const uint8_t to[3] = {200, 120, 49};
    for (int b = 0; b < 3; ++b) fixture[420 * b + 411] = to[b], fixture[420 * b + 412] = 1;
    fixture[420 * 49 + 411] = 150, fixture[420 * 49 + 412] = 1;
    WriteBytes(area + "/odd.cbl", fixture);
    const SessionResult r =
        Run("key Enter\nkey Down\nkey Down\nkey Enter\ntype odd.cbl\nkey Enter\n"
            "key Down\nkey Enter\nwait 600\n" +
            Drag(StripCell(1), TestCell(1, 0)) + Drag(StripCell(2), TestCell(2, 0)) +
            "click 140 150\nwait 1000\nscreenshot playing.png\n" + LeaveSaveAndQuit());
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Picture shot = Shot("playing.png");
    EXPECT_EQ(shot.Pixel(196 + 5, 34 + 5), Colour(10));
    EXPECT_EQ(shot.Pixel(216 + 5, 34 + 5), Colour(11));
    const uint32_t chain = shot.Pixel(236 + 5, 34 + 5);  // 2 -> 49, which goes nowhere
    EXPECT_TRUE(chain == Colour(12) || chain == Colour(19));
    const std::vector<uint8_t> saved = Saved("odd.cbl");
    ASSERT_EQ(saved.size(), 21000u);
    EXPECT_EQ(saved, fixture) << "nothing changed, the references kept as read";
}

TEST_F(BlockEditorSession, HelpShowsTheHelpScreenAndComesBack) {
    const SessionResult r = Run(kEnterEditor +
                                "click 140 115\ntextdump help.txt\nkey Space\nwait 600\n"
                                "screenshot back.png\nkey Esc\nwait 1200\nkey Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump help = ReadTextDump(area + "/help.txt");
    EXPECT_NE(help.Row(0).find("BLOCK DESIGNER"), std::string::npos) << help.Row(0);
    EXPECT_NE(help.Row(2).find("ENLARGED BLOCK"), std::string::npos) << help.Row(2);
    const Picture back = Shot("back.png");
    EXPECT_EQ(back.width, 320);
    EXPECT_EQ(back.Pixel(160, 125), Colour(247)) << "the MENU button's red face";
}

}  // namespace
