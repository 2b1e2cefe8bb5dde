// The frame editor's rules: the orientation codes on an asymmetric block,
// the buttons and keys that change them, the stage's sums, navigation,
// closing a gap, the pause limits and dropping a single upper block.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "blocks/block_set.h"
#include "character_maker/frame_edits.h"
#include "tests/support/fixture.h"

namespace {

using Block = std::vector<uint8_t>;

// Pixel i holds i mod 251, so no two pixels of a row or column are alike.
Block NumberedBlock() {
    // With the 20-pixel side that the table's 19 - x assumes, equal values lie 251 places apart,
    // which is never within one row or one column.
    Block b(kBlockPixels);
    for (int i = 0; i < kBlockPixels; ++i) b[i] = static_cast<uint8_t>(i % 251);
    return b;
}

// One row of the table: the code under test and, for a source pixel (x, y), the column and row
// where that pixel must land in the oriented block.
struct OrientationCase {
    const char* name;
    uint8_t code;
    int (*toX)(int x, int y);
    int (*toY)(int x, int y);
};

class OrientationCodes : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(OrientationCodes, PutEverySourcePixelWhereTheTableSays) {
    const OrientationCase& c = GetParam();
    const Block from = NumberedBlock();
    Block to(kBlockPixels, 0xEE);
    ASSERT_TRUE(OrientBlock(from.data(), c.code, to.data()));
    for (int y = 0; y < kBlockSide; ++y) {
        for (int x = 0; x < kBlockSide; ++x) {
            // For code 1, source (0, 0) must land at column 19 - 0 = 19, row 0, so the top-left
            // pixel goes to the top-right corner.
            EXPECT_EQ(to[c.toY(x, y) * kBlockSide + c.toX(x, y)], from[y * kBlockSide + x]) << x << "," << y;
        }
    }
}

// Codes 4 to 7 are codes 0 to 3 followed by a left-right mirror; for code 5 the turn sends (x, y)
// to (19 - y, x) and the mirror then sends it to (y, x).
INSTANTIATE_TEST_SUITE_P(
    Table, OrientationCodes,
    ::testing::Values(
        OrientationCase{"AsStored", 0, [](int x, int) { return x; }, [](int, int y) { return y; }},
        OrientationCase{"QuarterClockwise", 1, [](int, int y) { return 19 - y; }, [](int x, int) { return x; }},
        OrientationCase{"HalfTurn", 2, [](int x, int) { return 19 - x; }, [](int, int y) { return 19 - y; }},
        OrientationCase{"QuarterAnticlockwise", 3, [](int, int y) { return y; }, [](int x, int) { return 19 - x; }},
        OrientationCase{"MirroredLeftRight", 4, [](int x, int) { return 19 - x; }, [](int, int y) { return y; }},
        OrientationCase{"ClockwiseThenMirrored", 5, [](int, int y) { return y; }, [](int x, int) { return x; }},
        OrientationCase{"MirroredTopBottom", 6, [](int x, int) { return x; }, [](int, int y) { return 19 - y; }},
        OrientationCase{"AnticlockwiseThenMirrored", 7, [](int, int y) { return 19 - y; },
                        [](int x, int) { return 19 - x; }}),
    probe::CaseName());

// OrientBlock refuses codes 8 to 15 by returning false, and the 0xEE fill shows that the
// destination was not written.
TEST(OrientationCodes, EightToFifteenAreNotDrawn) {
    const Block from = NumberedBlock();
    for (uint8_t code = 8; code < 16; ++code) {
        Block to(kBlockPixels, 0xEE);
        EXPECT_FALSE(OrientBlock(from.data(), code, to.data())) << int(code);
        EXPECT_EQ(to, Block(kBlockPixels, 0xEE));
    }
}

// The half turn (code 2) carries the lone 9 from index 0 to the last index, and the zeros around
// it are written too.
TEST(OrientationCodes, ColourZeroIsDrawnLikeAnyOther) {
    Block from(kBlockPixels, 0);
    from[0] = 9;
    Block to(kBlockPixels, 0xEE);
    ASSERT_TRUE(OrientBlock(from.data(), 2, to.data()));
    Block expected(kBlockPixels, 0);
    expected[kBlockPixels - 1] = 9;
    EXPECT_EQ(to, expected);
}

// Applying the codes one after the other: what pixel (x, y) becomes.
void Place(uint8_t code, int& x, int& y) {
    int tx = 0, ty = 0;
    OrientedPlace(code, x, y, tx, ty);
    x = tx;
    y = ty;
}

TEST(OrientationButtons, ComposeTurnsAndMirrorsAsTheirPicturesSay) {
    // From every code, each button gives the code of "the old drawing, then
    // that button's move": turn a quarter clockwise, mirror left-right,
    // mirror top-bottom.
    for (uint8_t code = 0; code < 8; ++code) {
        for (int x = 0; x < 20; x += 7) {
            for (int y = 0; y < 20; y += 5) {
                int ox = x, oy = y;
                Place(code, ox, oy);
                // mirror left to right after the old drawing
                int lx = x, ly = y;
                // The new code, applied to the untouched point, must give the old code's place
                // flipped across the block: x becomes 19 - x and y stays.
                Place(MirrorLeftRightButton(code, false), lx, ly);
                EXPECT_EQ(lx, 19 - ox);
                EXPECT_EQ(ly, oy);
                int tx = x, ty = y;
                Place(MirrorTopBottomButton(code, false), tx, ty);
                EXPECT_EQ(tx, ox) << int(code);
                EXPECT_EQ(ty, 19 - oy) << int(code);
            }
        }
    }
}

TEST(OrientationButtons, TurnTogglesAQuarterTurnAndKeepsTheMirrorOfThePicture) {
    // With false the low nibble changes: 0 and 1 swap, and 4 pairs with 7 because a left-right
    // mirrored picture turned a quarter clockwise is code 7. With true only the high nibble
    // changes, so 0x42 becomes 0x72.
    EXPECT_EQ(TurnButton(0, false), 1);
    EXPECT_EQ(TurnButton(1, false), 0);
    EXPECT_EQ(TurnButton(4, false), 7);
    EXPECT_EQ(TurnButton(7, false), 4);
    EXPECT_EQ(TurnButton(0x42, true), 0x72);
    EXPECT_EQ(TurnButton(0x12, true), 0x02);
}

TEST(OrientationButtons, PressedLookFollowsTheBits) {
    struct Row {
        uint8_t nibble;
        bool turn, leftRight, topBottom;
    };
    // Bit 0 lights the turn button. Nibble 2, a half turn, shows both mirrors pressed because
    // mirroring both ways gives the same picture.
    const Row rows[] = {{0, false, false, false}, {1, true, false, false}, {2, false, true, true},
                        {4, false, true, false},  {6, false, false, true}, {7, true, false, true}};
    for (const Row& r : rows) {
        const OrientationLook look = PressedButtons(r.nibble);
        EXPECT_EQ(look.turn, r.turn) << int(r.nibble);
        EXPECT_EQ(look.leftRight, r.leftRight) << int(r.nibble);
        EXPECT_EQ(look.topBottom, r.topBottom) << int(r.nibble);
    }
}

TEST(OrientationKeys, RCyclesTheTurnsAndSTogglesTheMirrorOfOneNibble) {
    uint8_t o = 0x04;  // upper block mirrored
    const uint8_t cycle[] = {0x05, 0x06, 0x07, 0x04};
    for (uint8_t expected : cycle) {
        // TurnKey counts the two low bits of the nibble up and wraps 3 to 0 while keeping the
        // mirror bit.
        o = TurnKey(o, false);
        EXPECT_EQ(o, expected);
    }
    // With true the count runs in the high nibble: 0x30 wraps to 0x00, and 0x03 becomes 0x13 with
    // the low nibble untouched. MirrorKey flips bit 2 of the chosen nibble.
    EXPECT_EQ(TurnKey(0x30, true), 0x00);
    EXPECT_EQ(TurnKey(0x03, true), 0x13);
    EXPECT_EQ(MirrorKey(0x00, false), 0x04);
    EXPECT_EQ(MirrorKey(0x04, false), 0x00);
    EXPECT_EQ(MirrorKey(0x01, true), 0x41);
    EXPECT_EQ(TurnKey(0xFF, false), 0xFC);  // a damaged byte: the other bits stay
}

// A sequence with the given (dx, dy, lower block) frames, the rest free.
struct Frames {
    uint8_t seq[kSequenceSize] = {};
    explicit Frames(std::initializer_list<std::array<int, 3>> frames) {
        for (int i = 0; i < kFrameCount; ++i) MakeFreeFrame(FrameBytes(seq, i));
        int i = 0;
        for (const auto& f : frames) {
            uint8_t* frame = FrameBytes(seq, i++);
            SetFrameWord(frame, FrameField::dx, static_cast<int16_t>(f[0]));
            SetFrameWord(frame, FrameField::dy, static_cast<int16_t>(f[1]));
            SetFrameWord(frame, FrameField::lower_block, static_cast<int16_t>(f[2]));
            // i has already been advanced, so slot k gets pause k + 1, which is never 0.
            SetFrameWord(frame, FrameField::pause, static_cast<int16_t>(i));
        }
    }
};

TEST(StageStart, IsTheOriginLessTheMovesBeforeTheFrameWithoutShootFrames) {
    // Frame 1 is a shoot frame, so its (0, 20) move is left out of every sum below.
    const Frames f({{4, -2, 0}, {0, 20, kShootFrame}, {6, 1, 3}, {1, 1, 2}});
    EXPECT_EQ(StageStart(f.seq, 0).x, 46);
    EXPECT_EQ(StageStart(f.seq, 0).y, 115);
    // Before frame 3 the counted moves are (4, -2) and (6, 1): x sums to 10 and y to -1, which
    // gives (36, 116).
    EXPECT_EQ(StageStart(f.seq, 3).x, 46 - 10);
    EXPECT_EQ(StageStart(f.seq, 3).y, 115 - (-2 + 1));
    // Adding the moves of frames 0..r-1 back brings the last one to (46, 115).
    const FigurePoint o = StageStart(f.seq, 4);
    EXPECT_EQ(o.x + 4 + 6 + 1, 46);
    EXPECT_EQ(o.y - 2 + 1 + 1, 115);
    EXPECT_EQ(FigureCorner({46, 115}).x, 36);
    EXPECT_EQ(FigureCorner({46, 115}).y, 125);
}

TEST(StageStart, HugeMovesFromDiskDoNotWrap) {
    // The sum of 60000 is past the 16-bit range of the stored words, so it must be kept wider: x
    // comes to -59954 and y to 60115.
    const Frames f({{30000, -30000, 0}, {30000, -30000, 0}});
    EXPECT_EQ(StageStart(f.seq, 2).x, 46 - 60000);
    EXPECT_EQ(StageStart(f.seq, 2).y, 115 + 60000);
}

TEST(FigureOnStage, HoldsForTheWholeFigureWithinTheStage) {
    // A point passes when it lies within 30 of (46, 115) on both axes, so x runs from 16 to 76 and
    // y from 85 to 145.
    EXPECT_TRUE(FigureOnStage({46, 115}));
    EXPECT_TRUE(FigureOnStage({16, 85}));
    EXPECT_TRUE(FigureOnStage({76, 145}));
    EXPECT_FALSE(FigureOnStage({15, 115}));
    EXPECT_FALSE(FigureOnStage({77, 115}));
    EXPECT_FALSE(FigureOnStage({46, 84}));
    EXPECT_FALSE(FigureOnStage({46, 146}));
    EXPECT_TRUE(FigureOverStage({46, 146}));  // a drop below: stored, not placed
    EXPECT_FALSE(FigureOverStage({46, 84}));
}

TEST(Navigation, ForwardFromTheTenthFrameGivesTenThenZero) {
    const Frames full(
        {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}});
    // With ten frames in use, forward from 9 reaches 10, one past the end, and goes from there to
    // 0; back from 0 reaches that same 10.
    EXPECT_EQ(FrameForward(full.seq, 9), 10);
    EXPECT_EQ(FrameForward(full.seq, 10), 0);
    EXPECT_EQ(FrameForward(full.seq, 3), 4);
    EXPECT_EQ(FrameBack(full.seq, 0), 10);
    EXPECT_EQ(FirstFreeFrame(full.seq), 10);
}

TEST(Navigation, BackFromZeroGivesTheFirstFreeSlotAndForwardFromAFreeSlotGivesZero) {
    const Frames three({{1, 0, 0}, {1, 0, 0}, {1, 0, 0}});
    // Back from 0 lands on the first free slot, and forward leaves that slot for 0. With no frames
    // in use, both directions stay on 0.
    EXPECT_EQ(FrameBack(three.seq, 0), 3);
    EXPECT_EQ(FrameBack(three.seq, 2), 1);
    EXPECT_EQ(FrameForward(three.seq, 2), 3);
    EXPECT_EQ(FrameForward(three.seq, 3), 0);
    const Frames empty({});
    EXPECT_EQ(FrameBack(empty.seq, 0), 0);
    EXPECT_EQ(FrameForward(empty.seq, 0), 0);
}

TEST(CloseFrameGap, BackspaceOnFrameThreeOfFiveLeavesFourWithTheLaterOnesMovedDown) {
    Frames five({{1, 0, 10}, {2, 0, 11}, {3, 0, 12}, {4, 0, 13}, {5, 0, 14}});
    // Removing slot 2 moves slots 3 and 4 down one and frees the old last slot, so slot 2 now
    // carries the old slot 3's dx of 4.
    CloseFrameGap(five.seq, 2);
    EXPECT_EQ(FirstFreeFrame(five.seq), 4);
    const int lowers[] = {10, 11, 13, 14};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(FrameWord(FrameBytes(five.seq, i), FrameField::lower_block), lowers[i]);
    EXPECT_EQ(FrameWord(FrameBytes(five.seq, 2), FrameField::dx), 4);
    const uint8_t freeFrame[kFrameSize] = {0, 0, 0, 0, 0, 0, 50, 0, 51, 0, 1, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(FrameBytes(five.seq, 9), freeFrame, kFrameSize), 0);
    EXPECT_EQ(FrameBack(five.seq, 2), 1);  // then frame 2 is shown
}

TEST(CloseFrameGap, OnTheLastSlotFreesIt) {
    Frames full(
        {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 7}});
    CloseFrameGap(full.seq, 9);
    EXPECT_EQ(FirstFreeFrame(full.seq), 9);
}

TEST(PauseKeys, KeepTheirLimits) {
    // The ten-step keys refuse a step that would leave the range 1 to 255 rather than clamp, so
    // 250 and 5 stay put. The one-step keys clamp instead.
    EXPECT_EQ(PausePlusTen(250), 250);
    EXPECT_EQ(PausePlusTen(244), 254);
    EXPECT_EQ(PauseMinusTen(5), 5);
    EXPECT_EQ(PauseMinusTen(11), 1);
    EXPECT_EQ(PauseUp(255), 255);
    EXPECT_EQ(PauseUp(254), 255);
    EXPECT_EQ(PauseDown(1), 1);
    EXPECT_EQ(PauseDown(2), 1);
    EXPECT_EQ(PauseDown(0), 1);  // a pause of 0 from disk comes into range
    EXPECT_EQ(PauseUp(300), 255);
}

TEST(PreviewPause, HoldsAFrameFromOneTickToTwoHundredAndFiftyFive) {
    EXPECT_EQ(PreviewPause(0), 1);
    EXPECT_EQ(PreviewPause(-7), 1);
    EXPECT_EQ(PreviewPause(18), 18);
    EXPECT_EQ(PreviewPause(30000), 255);
}

TEST(NextPreviewFrame, PlaysTheFramesInUseAndStartsAgain) {
    const Frames three({{1, 0, 0}, {1, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(NextPreviewFrame(three.seq, kPastLastFrame), 0);
    EXPECT_EQ(NextPreviewFrame(three.seq, 0), 1);
    EXPECT_EQ(NextPreviewFrame(three.seq, 2), 0);
    const Frames full(
        {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(NextPreviewFrame(full.seq, 9), 0);
}

TEST(MoveUpperToLower, ASingleUpperBlockBecomesTheLowerBlockWithItsOrientation) {
    FrameRecord figure;
    MakeFreeFrame(figure.bytes);
    SetFrameWord(figure.bytes, FrameField::upper_block, 7);
    figure.bytes[FrameField::orientation] = 0x05;
    // The upper block 7 moves down, and the upper slot reads 50 afterwards. The two orientation
    // nibbles swap, so 0x05 becomes 0x50.
    ASSERT_TRUE(MoveUpperToLower(figure.bytes));
    EXPECT_EQ(FrameWord(figure.bytes, FrameField::upper_block), 50);
    EXPECT_EQ(FrameWord(figure.bytes, FrameField::lower_block), 7);
    EXPECT_EQ(figure.bytes[FrameField::orientation], 0x50);
    EXPECT_FALSE(MoveUpperToLower(figure.bytes));  // it has a lower block now
    FrameRecord none;
    MakeFreeFrame(none.bytes);
    EXPECT_FALSE(MoveUpperToLower(none.bytes));
}

TEST(StripBlockAt, CountsCellsFromTheStripsFirstEntryAroundFifty) {
    // The cell count is added to the first entry and wraps past 49. Position 298 lies 13 cells in,
    // so with first entry 40 the sum is 53, which gives 3.
    EXPECT_EQ(StripBlockAt(21, 0), 0);
    EXPECT_EQ(StripBlockAt(298, 0), 13);
    EXPECT_EQ(StripBlockAt(45, 49), 0);
    EXPECT_EQ(StripBlockAt(298, 40), 3);
}

}  // namespace
