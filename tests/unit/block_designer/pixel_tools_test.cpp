// The drawing tools and block transforms as edits of the block pixels: the
// pixels each shape sets and in which order, the rubber band that takes a
// shape back, flood fill, the transforms with the anchor that follows them,
// and NearestSquareRoot.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "block_designer/pixel_tools.h"
#include "shell/skeleton.h"

namespace {

using Pixel = std::pair<int, int>;

// Records the pixels in the order the tools report them, so tests can check drawing order as well
// as the final block.
std::vector<Pixel> g_shown;      // pixels reported to the views, in order
std::vector<int> g_blocksShown;  // whole blocks reported to the views

// These are installed as the tools' view callbacks; the block argument of RecordPixel is ignored.
void RecordPixel(int16_t, int16_t x, int16_t y) { g_shown.emplace_back(x, y); }
void RecordBlock(int16_t block) { g_blocksShown.push_back(block); }

class PixelToolsTest : public ::testing::Test {
protected:
    // 151 records of 420 bytes each: 400 pixels in rows of 20, then 20 further bytes that the
    // pixel tools must not touch. Record 150 is the scratch record.
    std::vector<uint8_t> records = std::vector<uint8_t>(151 * 420, 0);
    BlockSet set;

    // Tools is global state, so it is reset for every test. Block 7 is current, colour slot 0
    // holds 9, and SavedFlag starts at 1 so a test can see a tool clear it to mark the set
    // changed.
    void SetUp() override {
        Tools = PixelToolState{};
        set.block_count = 150;
        set.capacity = 151;
        set.records = reinterpret_cast<BlockRecord*>(records.data());
        Tools.set = &set;
        Tools.currentBlock = 7;
        Tools.colours[0] = 9;
        Tools.showPixel = RecordPixel;
        Tools.showBlock = RecordBlock;
        g_shown.clear();
        g_blocksShown.clear();
        SavedFlag = 1;
    }
    // Row-major within a block: for example, pixel (3, 2) of block 7 is byte 7 * 420 + 40 + 3.
    uint8_t& At(int block, int x, int y) { return records[block * 420 + y * 20 + x]; }
    // A block whose every pixel differs from its neighbours.
    void Pattern(int block) {
        // Values run 100 to 196. A neighbour is 1 or 20 bytes away, and 20 is not a multiple of
        // 97, so no two neighbours are equal and none equals 0 or 9.
        for (int i = 0; i < 400; ++i) records[block * 420 + i] = static_cast<uint8_t>(100 + i % 97);
    }
    std::vector<uint8_t> Pixels(int block) {
        return {records.begin() + block * 420, records.begin() + block * 420 + 400};
    }
    // Pixels of block 7 that have the drawing colour 9 on a block of 0.
    std::set<Pixel> Painted() {
        std::set<Pixel> painted;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                if (At(7, x, y) == 9) painted.emplace(x, y);
            }
        }
        return painted;
    }
    // Sets the anchor with StartShape, then makes one move to the end point, which is what makes a
    // shape tool draw.
    void Shape(uint8_t tool, int ax, int ay, int ex, int ey) {
        Tools.tool = tool;
        StartShape(static_cast<int16_t>(ax), static_cast<int16_t>(ay));
        MoveShape(static_cast<int16_t>(ex), static_cast<int16_t>(ey));
    }
};

// Each root is the one whose square lies nearest. For 12 that is 3, since 9 is 3 away and 16 is 4
// away; for 13 it is 4, since 16 is 3 away. Negative inputs use their magnitude, so -32768 gives
// 181 (181² = 32761).
TEST(NearestSquareRoot, GivesTheRootWhoseSquareLiesNearest) {
    const std::pair<int16_t, int16_t> cases[] = {{0, 0},    {1, 1},    {2, 1},       {3, 2},       {4, 2},  {5, 2},
                                                 {7, 3},    {8, 3},    {9, 3},       {12, 3},      {13, 4}, {-13, 4},
                                                 {400, 20}, {722, 27}, {32767, 181}, {-32768, 181}};
    for (const auto& [value, root] : cases) EXPECT_EQ(NearestSquareRoot(value), root) << value;
}

// The line from (0, 0) to (4, 1) stays on row 0 until its last pixel. Drawn from (4, 1) it stays
// on row 1 instead, so each direction keeps the start row and the pixel sets differ.
TEST_F(PixelToolsTest, ALineSetsItsPixelsInTheOrderOfDrawingBothWays) {
    Shape(kToolLine, 0, 0, 4, 1);
    EXPECT_EQ(g_shown, (std::vector<Pixel>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}}));
    EXPECT_EQ(Painted(), (std::set<Pixel>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}}));

    // SetUp is called again to clear the block and the recorded pixels between the two directions.
    SetUp();
    Shape(kToolLine, 4, 1, 0, 0);
    EXPECT_EQ(g_shown, (std::vector<Pixel>{{4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 0}}));
}

// With no move, StartShape only sets the anchor. Ending the shape then leaves SavedFlag at 1, so
// nothing counts as a change.
TEST_F(PixelToolsTest, AShapeToolDrawsNothingUntilThePointerMoves) {
    Tools.tool = kToolLine;
    StartShape(3, 3);
    EXPECT_TRUE(ShapeInProgress());
    EXPECT_TRUE(g_shown.empty());
    EXPECT_TRUE(Painted().empty());
    EndShape();
    EXPECT_FALSE(ShapeInProgress());
    EXPECT_EQ(SavedFlag, 1);
}

// The first line, to (15, 9), is taken back when the pointer moves to (4, 17). Only the second
// line's 16 pixels differ from the pattern, and taking back after a final move to the anchor
// restores the block exactly.
TEST_F(PixelToolsTest, TheRubberBandTakesBackEachShapeBeforeTheNext) {
    Pattern(7);
    const std::vector<uint8_t> before = Pixels(7);
    Shape(kToolLine, 2, 2, 15, 9);
    MoveShape(4, 17);
    // Only the second line is left; the first one's pixels are as they were.
    std::vector<uint8_t> expected = before;
    const std::vector<Pixel> second = {{2, 2},  {2, 3},  {2, 4},  {2, 5},  {2, 6},  {2, 7},  {2, 8},  {2, 9},
                                       {3, 10}, {3, 11}, {3, 12}, {3, 13}, {3, 14}, {3, 15}, {3, 16}, {4, 17}};
    for (const auto& [x, y] : second) expected[y * 20 + x] = 9;
    EXPECT_EQ(Pixels(7), expected);
    MoveShape(2, 2);
    TakeBackShape();
    EXPECT_EQ(Pixels(7), before);
}

// A rectangle one pixel wide from y 3 to y 8 reports (5, 3), then 7 up to 4, and never sets its
// far corner (5, 8).
TEST_F(PixelToolsTest, AThinRectangleOutlineLeavesOutItsFarEnd) {
    Shape(kToolRectangle, 5, 3, 5, 8);
    EXPECT_EQ(g_shown, (std::vector<Pixel>{{5, 3}, {5, 7}, {5, 6}, {5, 5}, {5, 4}}));
    EXPECT_EQ(Painted().count({5, 8}), 0u);
}

// After the corners are put in order, the drawing starts at (1, 1): the top row goes right, the
// right column down, the bottom row left and the left column up. Each corner is reported once,
// giving 10 pixels for a 4 by 3 outline.
TEST_F(PixelToolsTest, ARectangleOutlineGoesTopRightBottomLeft) {
    Shape(kToolRectangle, 4, 3, 1, 1);  // corners given in any order
    EXPECT_EQ(g_shown,
              (std::vector<Pixel>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}, {3, 3}, {2, 3}, {1, 3}, {1, 2}}));
}

// The corners are reordered to x 3 to 6 and y 2 to 4. Before the fill, the block's pixels are
// copied into scratch record 150, and the whole block is reported once through showBlock.
// Take-back restores the block from that copy.
TEST_F(PixelToolsTest, AFilledRectangleCoversItsCornersAndTakesBackFromTheScratchRecord) {
    Pattern(7);
    const std::vector<uint8_t> before = Pixels(7);
    Shape(kToolFilledRectangle, 6, 2, 3, 4);
    std::set<Pixel> expected;
    for (int y = 2; y <= 4; ++y) {
        for (int x = 3; x <= 6; ++x) expected.emplace(x, y);
    }
    EXPECT_EQ(Painted(), expected);
    EXPECT_EQ(Pixels(150), before);
    EXPECT_EQ(g_blocksShown, std::vector<int>{7});
    TakeBackShape();
    EXPECT_EQ(Pixels(7), before);
}

// The radius is 3, from (10, 10) to (13, 10). The 16 pixels are the four axis points, the eight
// points at offsets (±3, ±1) and (±1, ±3), and the four diagonals at (±2, ±2).
TEST_F(PixelToolsTest, ACircleOfRadiusThreeSetsSixteenPixels) {
    Shape(kToolCircle, 10, 10, 13, 10);
    EXPECT_EQ(Painted(), (std::set<Pixel>{{13, 10},
                                          {7, 10},
                                          {10, 13},
                                          {10, 7},
                                          {13, 11},
                                          {13, 9},
                                          {7, 11},
                                          {7, 9},
                                          {11, 13},
                                          {11, 7},
                                          {9, 13},
                                          {9, 7},
                                          {12, 12},
                                          {12, 8},
                                          {8, 12},
                                          {8, 8}}));
}

// The end point is 2 across and 1 down, so the radius squared is 4 + 1 = 5. Rows 9 to 11 span x 8
// to 12, and rows 8 and 12, where dy² is 4, span only x 9 to 11.
TEST_F(PixelToolsTest, AFilledCircleOfRadiusSquaredFive) {
    Shape(kToolFilledCircle, 10, 10, 12, 11);
    std::set<Pixel> expected;
    for (int x = 8; x <= 12; ++x) expected.insert({{x, 9}, {x, 10}, {x, 11}});
    for (int x = 9; x <= 11; ++x) expected.insert({{x, 8}, {x, 12}});
    EXPECT_EQ(Painted(), expected);
}

TEST_F(PixelToolsTest, CirclesAreCutAtTheBlockEdges) {
    // 19² + 19² = 722, whose nearest root is 27, so the disc covers the whole block. Block 8,
    // which follows block 7 in the buffer, must stay zero.
    Shape(kToolFilledCircle, 0, 19, 19, 0);  // radius 27 from a corner
    EXPECT_EQ(Painted().size(), 400u);
    EXPECT_EQ(Pixels(8), std::vector<uint8_t>(400, 0));  // the next block untouched
    SetUp();
    Shape(kToolCircle, 0, 0, 19, 19);
    for (const auto& [x, y] : Painted()) EXPECT_TRUE(x >= 0 && x < 20 && y >= 0 && y < 20);
    EXPECT_EQ(Pixels(8), std::vector<uint8_t>(400, 0));
}

TEST_F(PixelToolsTest, ThePencilSetsOnePixelAndMarksTheSetChanged) {
    // With the tool at its reset value, StartShape alone sets one pixel, leaves no shape in
    // progress and clears SavedFlag.
    StartShape(19, 0);
    EXPECT_EQ(Painted(), (std::set<Pixel>{{19, 0}}));
    EXPECT_FALSE(ShapeInProgress());
    EXPECT_EQ(SavedFlag, 0);
}

// The drawing colour is colours[slotInUse], not always slot 0.
TEST_F(PixelToolsTest, TheSlotInUsePicksTheDrawingColour) {
    Tools.colours[1] = 33;
    Tools.colours[2] = 44;
    Tools.slotInUse = 2;
    StartShape(1, 1);
    EXPECT_EQ(At(7, 1, 1), 44);
    Tools.slotInUse = 1;
    StartShape(2, 1);
    EXPECT_EQ(At(7, 2, 1), 33);
}

TEST_F(PixelToolsTest, PixelsOutsideTheBlockAreIgnored) {
    // x 20 and y -1 lie outside the 20 by 20 block, and block 151 lies at the set's capacity. None
    // of them may report, store or write anything.
    SetBlockPixel(20, 0, 7, kPixelDraw);
    SetBlockPixel(0, -1, 7, kPixelDraw);
    SetBlockPixel(3, 3, 151, kPixelDraw);  // beyond the scratch record
    EXPECT_TRUE(g_shown.empty());
    EXPECT_EQ(Tools.storeCount, 0);
    EXPECT_EQ(records, std::vector<uint8_t>(151 * 420, 0));
}

// The fill order is column 0 top to bottom, column 1 bottom to top, column 2 top to bottom again,
// and so on across all 400 pixels.
TEST_F(PixelToolsTest, FloodFillOfAPlainBlockSnakesDownAndUpTheColumns) {
    Tools.tool = kToolFloodFill;
    StartShape(0, 0);
    ASSERT_EQ(g_shown.size(), 400u);
    EXPECT_EQ(Painted().size(), 400u);
    EXPECT_EQ(g_shown[0], (Pixel{0, 0}));
    EXPECT_EQ(g_shown[19], (Pixel{0, 19}));
    EXPECT_EQ(g_shown[20], (Pixel{1, 19}));
    EXPECT_EQ(g_shown[39], (Pixel{1, 0}));
    EXPECT_EQ(g_shown[40], (Pixel{2, 0}));
    EXPECT_EQ(SavedFlag, 0);
}

TEST_F(PixelToolsTest, FloodFillStopsAtOtherColoursAndChangesNothingInItsOwnColour) {
    // Column 10 is set to colour 5 as a wall, so a fill from (3, 3) may reach only columns 0 to 9.
    for (int y = 0; y < 20; ++y) At(7, 10, y) = 5;  // a wall down column 10
    FloodFillBlock(3, 3, 7);
    std::set<Pixel> left;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 10; ++x) left.emplace(x, y);
    }
    EXPECT_EQ(Painted(), left);
    g_shown.clear();
    // A second fill starts on pixels already in colour 9 and reports none. Started through
    // StartShape, the same fill still clears SavedFlag.
    FloodFillBlock(3, 3, 7);  // already the drawing colour
    EXPECT_TRUE(g_shown.empty());
    SavedFlag = 1;
    Tools.tool = kToolFloodFill;
    StartShape(3, 3);
    EXPECT_TRUE(g_shown.empty());
    EXPECT_EQ(SavedFlag, 0) << "a fill that changes nothing still counts as a change";
}

TEST_F(PixelToolsTest, TransformsMoveThePixels) {
    // Trace of a quarter turn taking (x, y) to (y, 19 - x): (19, 0) goes to (0, 0) and (0, 5) to
    // (5, 19). Mirroring then takes x to 19 - x and flipping takes y to 19 - y. Scrolls move by
    // one pixel and wrap, and the final down and left scrolls undo the up and right ones.
    At(7, 19, 0) = 1;  // top right
    At(7, 0, 5) = 2;   // left edge, row 5
    RotateBlock(7);    // a quarter turn anticlockwise
    EXPECT_EQ(At(7, 0, 0), 1);
    EXPECT_EQ(At(7, 5, 19), 2);
    MirrorBlock(7);
    EXPECT_EQ(At(7, 19, 0), 1);
    EXPECT_EQ(At(7, 14, 19), 2);
    FlipBlock(7);
    EXPECT_EQ(At(7, 19, 19), 1);
    EXPECT_EQ(At(7, 14, 0), 2);
    ScrollBlockPixels(kScrollUp, 7);  // row 0 comes round as row 19
    EXPECT_EQ(At(7, 19, 18), 1);
    EXPECT_EQ(At(7, 14, 19), 2);
    ScrollBlockPixels(kScrollRight, 7);  // column 19 comes round as column 0
    EXPECT_EQ(At(7, 0, 18), 1);
    EXPECT_EQ(At(7, 15, 19), 2);
    ScrollBlockPixels(kScrollDown, 7);
    ScrollBlockPixels(kScrollLeft, 7);
    EXPECT_EQ(At(7, 19, 19), 1);
    EXPECT_EQ(At(7, 14, 0), 2);
}

TEST_F(PixelToolsTest, RepeatedTransformsGiveTheBlockBack) {
    Pattern(7);
    At(7, 3, 1) = 0;
    const std::vector<uint8_t> before = Pixels(7);
    // Four quarter turns, two mirrors or two flips must restore the block, and each earlier step
    // must differ from it. Twenty scrolls in any direction must also restore it.
    const std::pair<void (*)(int16_t), int> cycles[] = {{RotateBlock, 4}, {MirrorBlock, 2}, {FlipBlock, 2}};
    for (const auto& [transform, times] : cycles) {
        for (int i = 0; i < times; ++i) {
            transform(7);
            if (i + 1 < times) {
                EXPECT_NE(Pixels(7), before);
            }
        }
        EXPECT_EQ(Pixels(7), before);
    }
    for (int16_t direction = kScrollUp; direction <= kScrollLeft; ++direction) {
        for (int i = 0; i < 20; ++i) ScrollBlockPixels(direction, 7);
        EXPECT_EQ(Pixels(7), before);
    }
}

TEST_F(PixelToolsTest, TheAnchorOfAShapeInProgressFollowsATransform) {
    struct Case {
        void (*transform)(int16_t);
        Pixel anchor;
    };
    // The anchor (2, 1) must move as its pixel does. Scrolls shift it by one. Rotation gives (1,
    // 19 - 2) = (1, 17), mirroring gives (19 - 2, 1) and flipping gives (2, 19 - 1).
    const Case cases[] = {
        {[](int16_t b) { ScrollBlockPixels(kScrollUp, b); }, {2, 0}},
        {[](int16_t b) { ScrollBlockPixels(kScrollDown, b); }, {2, 2}},
        {[](int16_t b) { ScrollBlockPixels(kScrollRight, b); }, {3, 1}},
        {[](int16_t b) { ScrollBlockPixels(kScrollLeft, b); }, {1, 1}},
        {RotateBlock, {1, 17}},
        {MirrorBlock, {17, 1}},
        {FlipBlock, {2, 18}},
    };
    for (const Case& c : cases) {
        Tools.tool = kToolLine;
        StartShape(2, 1);
        c.transform(7);
        EXPECT_EQ((Pixel{Tools.anchorX, Tools.anchorY}), c.anchor);
        EndShape();
    }
    // With no shape in progress the anchor keeps its unset value of -1. A scroll up from (0, 0)
    // wraps the anchor to row 19.
    ScrollBlockPixels(kScrollUp, 7);  // no shape: nothing to follow
    EXPECT_EQ(Tools.anchorX, -1);
    Tools.tool = kToolLine;
    StartShape(0, 0);
    ScrollBlockPixels(kScrollUp, 7);
    EXPECT_EQ((Pixel{Tools.anchorX, Tools.anchorY}), (Pixel{0, 19}));
}

TEST_F(PixelToolsTest, TheAnchorStaysWhenAnotherBlockIsTransformed) {
    Tools.tool = kToolLine;
    StartShape(2, 1);
    // Only transforms of the current block 7 may move the anchor.
    RotateBlock(3);
    FlipBlock(8);
    ScrollBlockPixels(kScrollUp, 9);
    EXPECT_EQ((Pixel{Tools.anchorX, Tools.anchorY}), (Pixel{2, 1}));
}

TEST_F(PixelToolsTest, AKeyTakesTheShapeBackAndRedrawsItFromTheMovedAnchor) {
    Shape(kToolLine, 0, 0, 3, 0);
    SavedFlag = 1;
    // Take-back empties the block. The flip then moves the anchor from (0, 0) to (0, 19), and the
    // redraw runs from there to the kept end (3, 0). That line crosses all 20 rows, one pixel per
    // row, and clears SavedFlag.
    TakeBackShape();
    EXPECT_TRUE(Painted().empty());
    FlipBlock(7);
    RedrawShape();
    // The anchor moved to (0, 19); the end stays where it was drawn.
    const std::set<Pixel> painted = Painted();
    EXPECT_EQ(painted.size(), 20u);
    EXPECT_EQ(painted.count({0, 19}), 1u);
    EXPECT_EQ(painted.count({3, 0}), 1u);
    EXPECT_EQ(SavedFlag, 0);
}

TEST_F(PixelToolsTest, FillAndCopyChangePixelsOnlyNeverAttributes) {
    // The 20 bytes after block 3's pixels get distinct values so that any write to them by the
    // fill or the copy shows.
    for (int i = 400; i < 420; ++i) records[3 * 420 + i] = static_cast<uint8_t>(i);
    Pattern(4);
    FillBlock(3, 77);
    EXPECT_EQ(Pixels(3), std::vector<uint8_t>(400, 77));
    CopyBlockPixels(4, 3);
    EXPECT_EQ(Pixels(3), Pixels(4));
    for (int i = 400; i < 420; ++i) EXPECT_EQ(records[3 * 420 + i], static_cast<uint8_t>(i));
}

}  // namespace
