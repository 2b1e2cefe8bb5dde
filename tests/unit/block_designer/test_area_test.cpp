// The animation of the test area: which block each cell shows on which
// tick, for change_to chains, blocks that never change, and references that
// lie outside the set.
#include <gtest/gtest.h>

#include <vector>

#include "block_designer/test_area.h"

namespace {

class AnimationTest : public ::testing::Test {
protected:
    std::vector<BlockRecord> records = std::vector<BlockRecord>(151);
    BlockSet set;

    void SetUp() override {
        set.records = records.data();
        set.capacity = 151;
        set.block_count = 150;
        for (int i = 0; i < 151; ++i) NewBlockRecord(records[i], static_cast<int16_t>(i));
        TestArea = TestAreaState{};
    }
    void Change(int block, int to, int after) {
        records[block].attributes.change_to = static_cast<uint8_t>(to);
        records[block].attributes.change_after = static_cast<int16_t>(after);
    }
    // What cell 0 shows on each tick from `from` to `to`, starting from its
    // own block: the blocks drawn into it as the steps go.
    std::vector<int> ShownByTick(uint32_t from, uint32_t to) {
        std::vector<int> seen;
        int now = TestArea.cells[0];
        for (uint32_t t = from; t <= to; ++t) {
            int16_t shown[kTestCells];
            AnimationStep(set, t, shown);
            if (shown[0] >= 0) now = shown[0];
            seen.push_back(now);
        }
        return seen;
    }
};

TEST_F(AnimationTest, TwoBlocksThatChangeIntoEachOtherSwapEveryNineTicks) {
    Change(5, 6, 9);
    Change(6, 5, 9);
    TestArea.cells[0] = 5;
    ResetAnimation(set, 100);
    const std::vector<int> seen = ShownByTick(101, 127);
    for (uint32_t t = 101; t <= 127; ++t) {
        const int expected = t < 109 ? 5 : (t < 118 ? 6 : (t < 127 ? 5 : 6));
        EXPECT_EQ(seen[t - 101], expected) << "tick " << t;
    }
}

TEST_F(AnimationTest, ABlockWithoutChangeAfterNeverChanges) {
    Change(3, 4, 0);
    TestArea.cells[0] = 3;
    ResetAnimation(set, 0);
    EXPECT_EQ(ShownByTick(1, 40), std::vector<int>(40, 3));
}

TEST_F(AnimationTest, AChainEndsAtABlockWithoutChangeAfter) {
    Change(1, 2, 3);
    Change(2, 3, 2);
    Change(3, 7, 0);
    TestArea.cells[0] = 1;
    ResetAnimation(set, 10);
    EXPECT_EQ(ShownByTick(11, 20), (std::vector<int>{1, 1, 2, 2, 3, 3, 3, 3, 3, 3}));
}

TEST_F(AnimationTest, ABlockDueAtOnceChangesOnTheNextTick) {
    Change(8, 9, 1);
    TestArea.cells[0] = 8;
    ResetAnimation(set, 50);
    EXPECT_EQ(ShownByTick(51, 51), std::vector<int>{9});
}

TEST_F(AnimationTest, ReferencesOutsideTheSetCountAsNone) {
    // 200 is no block of any set, 120 none of a monster set, 150 is the
    // scratch record.
    set.block_count = 100;
    Change(0, 200, 2);
    Change(1, 120, 2);
    Change(2, 150, 2);
    Change(3, 99, 2);  // the last block of the set, which leads out of it
    Change(99, 250, 1);
    for (int c = 0; c < 4; ++c) TestArea.cells[c] = static_cast<uint8_t>(c);
    ResetAnimation(set, 0);
    for (uint32_t t = 1; t < 20; ++t) {
        int16_t shown[kTestCells];
        AnimationStep(set, t, shown);
        EXPECT_EQ(shown[0], -1);
        EXPECT_EQ(shown[1], -1);
        EXPECT_EQ(shown[2], -1);
        if (shown[3] >= 0) {
            EXPECT_TRUE(shown[3] == 99 || shown[3] == 3) << shown[3];
        }
        for (int i = 0; i < 100; ++i) ASSERT_LT(TestArea.frame[i], 100) << "block " << i << " tick " << t;
    }
    EXPECT_EQ(records[0].attributes.change_to, 200);  // the byte stays as read
}

TEST_F(AnimationTest, CellsHoldingNoBlockOfTheSetShowNothing) {
    set.block_count = 50;
    TestArea.cells[0] = 120;
    Change(49, 0, 1);
    TestArea.cells[1] = 49;
    ResetAnimation(set, 0);
    int16_t shown[kTestCells];
    AnimationStep(set, 5, shown);
    EXPECT_EQ(shown[0], -1);
    EXPECT_EQ(shown[1], 0);
}

}  // namespace
