// Blocks on the mode-13h screen: whole blocks, parts of blocks, strips, and
// the smooth scrolling of a strip with its click-or-hold rule.
#include "blocks/block_drawing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "input/pointer.h"
#include "platform/video.h"
#include "tests/support/screen_probe.h"
#include "video/modes.h"

namespace {

// A set whose blocks show on screen which block and which column they are:
// column 0 of block b is b + 1, the other columns depend on the column.
struct TestSet {
    // The set only points into this vector's storage, so the vector must outlive it. Capacity
    // covers the whole buffer, while block_count decides which block numbers count as inside the
    // set.
    std::vector<BlockRecord> records = std::vector<BlockRecord>(kBlockBufferRecords);
    BlockSet set;
    explicit TestSet(int16_t count) {
        set.records = records.data();
        set.capacity = kBlockBufferRecords;
        set.block_count = count;
        // Fills every record in the buffer, not just the first `count`. No pixel of any record is
        // ever 0: column 0 holds block + 1, from 1 to 151, and the other columns hold 155 to 249.
        // So a zero on screen can only come from the empty block or from an untouched pixel.
        for (int b = 0; b < kBlockBufferRecords; ++b) {
            NewBlockRecord(records[b], static_cast<int16_t>(b));
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 20; ++x) records[b].pixels[y * 20 + x] = Pixel(b, x, y);
        }
    }
    // Ignores y. Column values never collide with column-0 values, since block + 1 is at most 151
    // and the others start at 155. For example, block 7 at column 3 gives 150 + 15 + 2 = 167.
    static uint8_t Pixel(int block, int x, int) {
        return static_cast<uint8_t>(x == 0 ? block + 1 : 150 + 5 * x + block % 5);
    }
};

// Row-major, kGraphicsWidth bytes per row, with no bounds check, so x and y must lie on the
// screen.
uint8_t Screen(int x, int y) { return GraphicsMemory()[y * kGraphicsWidth + x]; }

// Zeroes every byte of graphics memory, so any pixel a draw leaves alone reads back as 0.
void ClearScreen() { std::memset(GraphicsMemory(), 0, kGraphicsMemorySize); }

// The block that a strip cell at (x, y) shows, read back from its pixels.
int BlockAt(int x, int y) { return Screen(x, y) - 1; }

TEST(DrawBlockTest, CopiesTwentyRowsAndClipsAtTheScreenEdges) {
    ClearScreen();
    TestSet t(150);
    DrawBlock(100, 50, t.records[7].pixels);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(Screen(100 + x, 50 + y), TestSet::Pixel(7, x, y));
    // One pixel to the left, one just right of column 119, and one just below row 69 must stay
    // untouched.
    EXPECT_EQ(Screen(99, 50), 0);
    EXPECT_EQ(Screen(120, 50), 0);
    EXPECT_EQ(Screen(100, 70), 0);

    ClearScreen();
    DrawBlock(310, 190, t.records[7].pixels);  // only the top-left 10 x 10 lies on the screen
    EXPECT_EQ(Screen(319, 199), TestSet::Pixel(7, 9, 9));
    EXPECT_EQ(Screen(0, 0), 0) << "nothing wraps to the next row";
    EXPECT_EQ(Screen(0, 191), 0);
    // A negative origin skips the block's first 5 rows and columns. Screen (0, 0) shows block
    // pixel (5, 5), screen (14, 14) shows (19, 19), and x = 15 lies past the block's right edge.
    DrawBlock(-5, -5, t.records[8].pixels);
    EXPECT_EQ(Screen(0, 0), TestSet::Pixel(8, 5, 5));
    EXPECT_EQ(Screen(14, 14), TestSet::Pixel(8, 19, 19));
    EXPECT_EQ(Screen(15, 0), 0);
}

TEST(DrawBlockTest, GrabBlockGivesBackWhatDrawBlockDrew) {
    ClearScreen();
    TestSet t(150);
    DrawBlock(37, 11, t.records[42].pixels);
    uint8_t grabbed[kBlockPixels];
    GrabBlock(37, 11, grabbed);
    EXPECT_EQ(std::memcmp(grabbed, t.records[42].pixels, kBlockPixels), 0);
    // Pre-fills with 0x55 so that a 0 in an off-screen slot shows GrabBlock wrote zero there,
    // rather than leaving the byte alone. At x = 315, block columns 0..4 map to screen 315..319,
    // so column 5 would be x = 320.
    std::memset(grabbed, 0x55, sizeof grabbed);
    GrabBlock(315, 0, grabbed);
    EXPECT_EQ(grabbed[0], Screen(315, 0));
    EXPECT_EQ(grabbed[5], 0) << "off the screen";
}

TEST(DrawBlockTest, DrawBlockPartWrapsColumnsAndRows) {
    ClearScreen();
    TestSet t(150);
    t.records[3].pixels[19 * 20 + 18] = 77;  // pixel (18, 19)
    // Starts at block 3's pixel (18, 19) and draws 4 wide by 3 high. Both column and row wrap
    // modulo 20. Screen (53, 62) is column 18 + 3 = 21 → 1 and row 19 + 2 = 21 → 1, so it shows
    // pixel (1, 1).
    DrawBlockPart(t.set, 50, 60, 18, 19, 4, 3, 3);
    EXPECT_EQ(Screen(50, 60), 77);
    EXPECT_EQ(Screen(51, 60), TestSet::Pixel(3, 19, 19));
    EXPECT_EQ(Screen(52, 60), TestSet::Pixel(3, 0, 19)) << "column 20 is column 0";
    EXPECT_EQ(Screen(53, 62), TestSet::Pixel(3, 1, 1));
    EXPECT_EQ(Screen(54, 60), 0) << "4 wide";
    EXPECT_EQ(Screen(50, 63), 0) << "3 high";
}

TEST(DrawBlockRowTest, FourteenCellsOverFiftyBlocksWrapAfterTheLast) {
    ClearScreen();
    TestSet t(50);
    int16_t first = 45;
    // Entries are (first + i) % 50 passed through the map, and the return value is the number of
    // cells drawn. Cell 5 is entry 50, which wraps to 0.
    EXPECT_EQ(DrawBlockRow(t.set, 20, 175, 14, 50, first, IdentityBlockIndex), 14);
    const int expected[14] = {45, 46, 47, 48, 49, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < 14; ++i) EXPECT_EQ(BlockAt(20 + 20 * i, 175), expected[i]) << "cell " << i;
    EXPECT_EQ(first, 45);
}

// Sends entry e to block 2e, so entries 2, 3 and 4 show blocks 4, 6 and 8.
int16_t Doubling(int16_t entry) { return static_cast<int16_t>(entry * 2); }
// Entry 1 gives 150, equal to the set's count and so outside it. Entry 2 gives -3. Entry 0 stays
// block 0.
int16_t OutOfSet(int16_t entry) { return entry == 1 ? 150 : (entry == 2 ? -3 : entry); }

TEST(DrawBlockRowTest, TheMapChoosesTheBlockAndNumbersOutsideTheSetShowEmpty) {
    ClearScreen();
    TestSet t(150);
    int16_t first = 2;
    DrawBlockRow(t.set, 0, 0, 3, 10, first, Doubling);
    EXPECT_EQ(BlockAt(0, 0), 4);
    EXPECT_EQ(BlockAt(20, 0), 6);
    EXPECT_EQ(BlockAt(40, 0), 8);
    // Fills the screen with 9, so cells drawn as the empty block (0) stand out from pixels the row
    // never touches.
    std::memset(GraphicsMemory(), 9, kGraphicsMemorySize);
    first = 0;
    DrawBlockRow(t.set, 0, 0, 3, 10, first, OutOfSet);
    EXPECT_EQ(BlockAt(0, 0), 0);
    // Cells 1 and 2 cover x 20..59, and every pixel there must be 0. x = 60 lies past the third
    // cell and keeps the 9.
    for (int x = 20; x < 60; ++x) ASSERT_EQ(Screen(x, 5), 0) << x;
    EXPECT_EQ(Screen(60, 5), 9);
}

TEST(ScrollStepTest, StepsRoundUpToADivisorOfTwenty) {
    const int16_t cases[][2] = {{1, 1},   {2, 2},    {3, 4},   {4, 4},     {5, 5},    {6, 10},
                                {9, 10},  {10, 10},  {11, 20}, {19, 20},   {20, 20},  {-3, -4},
                                {-4, -4}, {-7, -10}, {-2, -2}, {-11, -20}, {-20, -20}};
    // The magnitude rounds up to the next of 1, 2, 4, 5, 10, 20 and keeps its sign. So 3 → 4, 6 →
    // 10, 11 → 20 and -7 → -10.
    for (const auto& c : cases) EXPECT_EQ(RoundScrollStep(c[0]), c[1]) << c[0];
}

TEST(ScrollStepTest, EachCellIsDrawnAtTheFrameOffsetsOfItsStep) {
    struct Case {
        int16_t step;
        std::vector<int16_t> offsets;
    };
    const Case cases[] = {
        {4, {16, 12, 8, 4, 0}},
        {-4, {4, 8, 12, 16, 20}},
        {RoundScrollStep(3), {16, 12, 8, 4, 0}},
        {RoundScrollStep(-7), {10, 20}},
        {2, {18, 16, 14, 12, 10, 8, 6, 4, 2, 0}},
        {-2, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20}},
        {20, {0}},
        {-20, {0, 20}},
    };
    for (const Case& c : cases) {
        // 21 slots leave room for the longest list shown, the 20 offsets of step ±1.
        int16_t offsets[21];
        // A positive step counts down from 20 - step to 0. A negative one counts up from |step| to
        // 20, except -20, which yields {0, 20}.
        const int n = ScrollFrameOffsets(c.step, offsets);
        EXPECT_EQ(std::vector<int16_t>(offsets, offsets + n), c.offsets) << c.step;
    }
    int16_t offsets[21];
    EXPECT_EQ(ScrollFrameOffsets(1, offsets), 20);
    EXPECT_EQ(ScrollFrameOffsets(-1, offsets), 20);
}

TEST(ScrollStepTest, AFrameShowsTheStripMovedByItsOffset) {
    ClearScreen();
    TestSet t(50);
    // Step 4 has just taken `first` from 10 to 9: at offset 16 the incoming
    // block 9 shows its last four columns on the left.
    DrawScrollFrame(t.set, 20, 175, 14, 50, 9, 16, IdentityBlockIndex);
    // At offset 16, block 9's columns 16..19 land on x 20..23. Block 9 + i starts at 4 + 20i, so
    // block 10 starts at 24 and block 22 at 264.
    for (int j = 0; j < 4; ++j) EXPECT_EQ(Screen(20 + j, 180), TestSet::Pixel(9, 16 + j, 5)) << j;
    EXPECT_EQ(Screen(24, 180), TestSet::Pixel(10, 0, 5));
    EXPECT_EQ(Screen(24 + 20 * 12, 180), TestSet::Pixel(22, 0, 5));
    // The right cell: block 23's first 16 columns, up to the strip's end.
    EXPECT_EQ(Screen(20 + 20 * 14 - 16, 180), TestSet::Pixel(23, 0, 5));
    EXPECT_EQ(Screen(20 + 20 * 14 - 1, 180), TestSet::Pixel(23, 15, 5));
    EXPECT_EQ(Screen(20 + 20 * 14, 180), 0) << "nothing past the strip";
    EXPECT_EQ(Screen(19, 180), 0);
}

// The strip of the drawing editor: 14 cells at (20, 175).
void ExpectWholeCells(int first, int total) {
    // Reads each cell at row 180, 5 rows into the strip, and expects entry (first + i) modulo
    // total.
    for (int i = 0; i < 14; ++i) ASSERT_EQ(BlockAt(20 + 20 * i, 180), (first + i) % total) << "cell " << i;
}

TEST(ScrollBlockRowTest, AClickMovesExactlyOneCellEitherWay) {
    // Two separate clicks, each released before the scroll could repeat.
    ASSERT_TRUE(probe::MouseSession("press left\nrelease\nwait 100\npress left\nrelease\nwait 1000\n"));
    SetGraphicsMode();
    TestSet t(50);
    int16_t first = 0;
    int16_t x = 0, y = 0, b = 0;
    while (b == 0) GetPointerState(&x, &y, &b);
    // Taken before any scroll, so the test can show that two single-cell scrolls leave the delay
    // as it was.
    const uint16_t delayBefore = BlockScrollDelay();
    // A negative step moves `first` forward by one entry; the positive step at 187 moves it back.
    ScrollBlockRow(t.set, -4, 20, 175, 14, 50, first, IdentityBlockIndex);
    EXPECT_EQ(first, 1);
    ExpectWholeCells(1, 50);
    do GetPointerState(&x, &y, &b);
    while (b == 0);
    ScrollBlockRow(t.set, 4, 20, 175, 14, 50, first, IdentityBlockIndex);
    EXPECT_EQ(first, 0);
    ExpectWholeCells(0, 50);
    EXPECT_EQ(BlockScrollDelay(), delayBefore) << "two cells do not calibrate";
}

// Maps the 1000 entries onto the 50 blocks by remainder.
int16_t FiftyBlocks(int16_t entry) { return static_cast<int16_t>(entry % 50); }

TEST(ScrollBlockRowTest, AHoldScrollsUntilLetGoAndSettlesAtElevenCellsInSevenTicks) {
    ASSERT_TRUE(probe::MouseSession("press left\nwait 3000\nrelease\nwait 1000\n"));
    SetGraphicsMode();
    TestSet t(50);
    // 1000 entries, so that the cells scrolled can be counted from `first`.
    int16_t first = 0;
    int16_t x = 0, y = 0, b = 0;
    while (b == 0) GetPointerState(&x, &y, &b);
    const uint16_t delayBefore = BlockScrollDelay();
    // A positive step decrements `first`, so from 0 it wraps to 999 and keeps going down. The
    // number of cells scrolled is then 1000 - first.
    ScrollBlockRow(t.set, 4, 20, 175, 14, 1000, first, FiftyBlocks);
    GetPointerState(&x, &y, &b);
    EXPECT_EQ(b, 0) << "scrolled until the button was let go";
    const int cells = 1000 - first;
    EXPECT_GT(cells, 77);
    // Because 50 divides 1000, (first + i) % 1000 % 50 equals (first % 50 + i) % 50, so the cells
    // can be checked against 50 blocks.
    ExpectWholeCells(first % 50, 50);
    // The headless machine is fast: the delay grows by 1 ms after every 11
    // cells that took less than 7 ticks, and no faster, until 11 cells of
    // five frames take 7 ticks: 7 ms a frame.
    EXPECT_LE(BlockScrollDelay() - delayBefore, cells / 11);
    EXPECT_EQ(BlockScrollDelay(), 7);
}

TEST(ScrollBlockRowTest, MovingThePointerEndsAHold) {
    // The pointer moves after 600 ms while the button stays down for 3 more seconds.
    ASSERT_TRUE(probe::MouseSession("press left\nwait 600\nmove 40 40\nwait 3000\nrelease\nwait 500\n"));
    SetGraphicsMode();
    TestSet t(50);
    int16_t first = 0;
    int16_t x = 0, y = 0, b = 0;
    while (b == 0) GetPointerState(&x, &y, &b);
    ScrollBlockRow(t.set, -4, 20, 175, 14, 50, first, IdentityBlockIndex);
    GetPointerState(&x, &y, &b);
    EXPECT_NE(b, 0) << "ended while the button is still down";
    // More than one cell scrolled in the 600 ms before the move, so this was a hold and not a
    // click.
    EXPECT_GT(first, 1);
    ExpectWholeCells(first, 50);
}

}  // namespace
