// The monster file as read: the animation of a monster through its frame
// list, and damaged records that must never lead a read off the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "blocks/monster_file.h"

namespace {

void PutWord(MonsterRecord& m, int offset, int16_t value) {
    m.bytes[offset] = static_cast<uint8_t>(value & 0xFF);
    m.bytes[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// A defined monster with frames (block, duration) and the end marker.
void MakeMonster(MonsterRecord& m, std::initializer_list<std::pair<int16_t, int16_t>> frames, bool marker = true) {
    std::memset(m.bytes, 0, sizeof m.bytes);
    PutWord(m, 0, 1);
    int i = 0;
    for (auto [block, duration] : frames) {
        PutWord(m, 10 + 4 * i, block);
        PutWord(m, 12 + 4 * i, duration);
        ++i;
    }
    if (marker) PutWord(m, 10 + 4 * i, kMonsterEndOfFrames);
}

struct MonsterAnimation : ::testing::Test {
    std::unique_ptr<MonsterFile> file = std::make_unique<MonsterFile>();
    MonsterRecord& first = file->records[0];
    void SetUp() override { std::memset(file.get(), 0, sizeof(MonsterFile)); }
    // The blocks monster 0 shows at ticks 1..last, one step a tick.
    std::vector<int16_t> Run(uint32_t last) {
        std::vector<int16_t> shown;
        for (uint32_t t = 1; t <= last; ++t) {
            MonsterAnimationStep(*file, t);
            shown.push_back(MonsterShownBlock(*file, 0));
        }
        return shown;
    }
};

TEST_F(MonsterAnimation, TwoFramesOfNineTicksAlternate) {
    MakeMonster(first, {{5, 9}, {6, 9}});
    const std::vector<int16_t> shown = Run(40);
    // The file's last change is 0, so frame 0 ends at tick 9; then every 9 ticks.
    for (uint32_t t = 1; t <= 40; ++t) {
        const int16_t expected = ((t / 9) % 2 == 0) ? 5 : 6;
        EXPECT_EQ(shown[t - 1], expected) << "tick " << t;
    }
}

TEST_F(MonsterAnimation, ReportsAChangeOnlyWhenAFrameChanged) {
    MakeMonster(first, {{5, 9}, {6, 9}});
    EXPECT_EQ(MonsterAnimationStep(*file, 8), 0);
    EXPECT_NE(MonsterAnimationStep(*file, 9), 0);
    EXPECT_EQ(MonsterAnimationStep(*file, 9), 0);
    EXPECT_EQ(MonsterLastChange(first), 9u);
}

TEST_F(MonsterAnimation, ARecordWhoseFirstWordIsZeroNeverChanges) {
    MakeMonster(first, {{5, 1}, {6, 1}});
    PutWord(first, 0, 0);
    SetMonsterFrame(first, 1);
    EXPECT_EQ(MonsterAnimationStep(*file, 50), 0);
    EXPECT_EQ(Run(20), std::vector<int16_t>(20, 6));
}

TEST_F(MonsterAnimation, AZeroDurationChangesOncePerTick) {
    MakeMonster(first, {{5, 0}, {6, 0}});
    EXPECT_NE(MonsterAnimationStep(*file, 3), 0);
    EXPECT_EQ(MonsterAnimationStep(*file, 3), 0);
    EXPECT_EQ(MonsterShownBlock(*file, 0), 6);
}

TEST_F(MonsterAnimation, ANegativeDurationNeverEnds) {
    MakeMonster(first, {{5, -1}, {6, 9}});
    EXPECT_EQ(Run(1000), std::vector<int16_t>(1000, 5));
}

TEST_F(MonsterAnimation, TheFrameNumberStartsAsTheFileHoldsIt) {
    MakeMonster(first, {{5, 9}, {6, 9}, {7, 9}});
    SetMonsterFrame(first, 2);
    EXPECT_EQ(MonsterShownBlock(*file, 0), 7);
    MonsterAnimationStep(*file, 9);
    EXPECT_EQ(MonsterShownBlock(*file, 0), 5);
}

// Damaged records: every case ends in a frame inside the list and a block
// inside the set.
TEST_F(MonsterAnimation, AFrameNumberBeyondTheListStartsAtFrameZero) {
    for (int16_t frame : {int16_t{21}, int16_t{1000}, int16_t{-1}, int16_t{-32768}}) {
        MakeMonster(first, {{5, 9}, {6, 9}});
        SetMonsterFrame(first, frame);
        EXPECT_EQ(MonsterShownBlock(*file, 0), 5) << frame;
        MonsterAnimationStep(*file, 100);
        EXPECT_EQ(MonsterFrame(first), 1) << frame;
        EXPECT_EQ(MonsterShownBlock(*file, 0), 6) << frame;
    }
}

TEST_F(MonsterAnimation, AFrameListWithoutEndMarkerWrapsAfterItsLastFrame) {
    std::memset(first.bytes, 0, sizeof first.bytes);
    PutWord(first, 0, 1);
    for (int i = 0; i < kMonsterFrames; ++i) {
        PutWord(first, 10 + 4 * i, static_cast<int16_t>(i));
        PutWord(first, 12 + 4 * i, 1);
    }
    // Bytes 94..97 (the last-change field) are not frame 21.
    PutWord(first, 94, 7);
    const std::vector<int16_t> shown = Run(50);
    for (int16_t block : shown) {
        EXPECT_GE(block, 0);
        EXPECT_LT(block, kMonsterFrames);
    }
    // Frame 20 is followed by frame 0.
    const auto at20 = std::find(shown.begin(), shown.end(), 20);
    ASSERT_NE(at20, shown.end());
    ASSERT_NE(at20 + 1, shown.end());
    EXPECT_EQ(*(at20 + 1), 0);
}

TEST_F(MonsterAnimation, BlockNumbersOutsideTheSetShowTheEmptyBlock) {
    for (int16_t block : {int16_t{100}, int16_t{101}, int16_t{150}, int16_t{32767}, int16_t{-1}}) {
        MakeMonster(first, {{block, 9}, {3, 9}});
        EXPECT_EQ(MonsterShownBlock(*file, 0), kMonsterEmptyBlock) << block;
    }
}

TEST_F(MonsterAnimation, AnEmptyFrameListStillStaysOnTheRecord) {
    // Frame 0 is the end marker itself: the monster steps to frame 1 (as
    // read) and shows whatever block numbers follow, never beyond the list.
    MakeMonster(first, {});
    const std::vector<int16_t> shown = Run(30);
    for (int16_t block : shown) EXPECT_TRUE(block == kMonsterEmptyBlock || (block >= 0 && block < 100));
    EXPECT_TRUE(MonsterShownFrame(first) >= 0 && MonsterShownFrame(first) < kMonsterFrames);
}

TEST_F(MonsterAnimation, MonsterNumbersWrapAroundTheSixtyFour) {
    MakeMonster(file->records[63], {{42, 9}});
    MakeMonster(file->records[1], {{17, 9}});
    EXPECT_EQ(MonsterShownBlock(*file, -1), 42);
    EXPECT_EQ(MonsterShownBlock(*file, 65), 17);
}

}  // namespace
