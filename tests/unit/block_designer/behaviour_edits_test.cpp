// The behaviour editor's step rules, field by field, on the worked cases and
// on values out of range as a damaged file may hold them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "block_designer/behaviour_edits.h"

namespace {

// One stepping case: the field's value before, the step passed (±1 and ±100 here), and the value
// the step function must return.
struct StepCase {
    int value;
    int step;
    int expected;
};

// 2 and 4 are never produced: 1 + 1 gives 3, 3 + 1 gives 5, and 1 − 1 wraps to 24. Hundred-steps
// land on 1. Values out of range, as a damaged file holds them (0, 2, 99, 158, 255), are also
// covered; 255 + 1 gives 24.
TEST(CounterSelectSteps, SkipTwoAndFourAndWrapBetweenOneAndTwentyFour) {
    const StepCase cases[] = {
        {1, 1, 3},     {3, 1, 5},      {5, -1, 3},   {3, -1, 1},   {1, -1, 24},   {24, 1, 1},
        {1, 100, 1},   {17, 100, 1},   {24, 100, 1}, {1, -100, 1}, {24, -100, 1}, {6, -1, 5},
        {19, 1, 20},   {0, 1, 1},      {0, -1, 1},   {2, 1, 3},    {99, 1, 1},    {99, -100, 1},
        {158, 100, 3}, {104, -100, 3}, {255, 1, 24}, {3, -100, 1},
    };
    for (const StepCase& c : cases) {
        EXPECT_EQ(StepCounterSelect(static_cast<uint8_t>(c.value), static_cast<int16_t>(c.step)), c.expected)
            << c.value << " step " << c.step;
    }
}

// All 256 byte values with all four steps must land in {1, 3, 5 … 24}.
TEST(CounterSelectSteps, NeverProduceAValueOutsideItsRange) {
    for (int v = 0; v < 256; ++v) {
        for (int s : {1, -1, 100, -100}) {
            const int r = StepCounterSelect(static_cast<uint8_t>(v), static_cast<int16_t>(s));
            EXPECT_TRUE(r == 1 || r == 3 || (r >= 5 && r <= 24)) << v << " step " << s << " gave " << r;
        }
    }
}

// 9950 + 100 = 10050, less 19998, gives −9948. 30000 + 1 = 30001 − 19998 gives 10003, still out of
// range. 32767 + 1 wraps to −32768 in 16 bits, plus 19998 gives −12770.
TEST(TouchChangeSteps, WrapByNineteenThousandNineHundredNinetyEight) {
    const StepCase cases[] = {
        {9950, 100, -9948},  {-9999, -1, 9998}, {9999, 1, -9998},  {0, -100, -100},
        {-9950, -100, 9948}, {9998, 1, 9999},   {30000, 1, 10003}, {32767, 1, -12770},
    };
    for (const StepCase& c : cases) {
        EXPECT_EQ(StepTouchChange(static_cast<int16_t>(c.value), static_cast<int16_t>(c.step)), c.expected)
            << c.value << " step " << c.step;
    }
}

// The range is 0 to 9999 and passing an end jumps to the other end instead of carrying the rest:
// 9950 + 100 gives 0, not 50, and 50 − 100 gives 9999. Out-of-range values −300, 20000 and 32767
// land on an end too.
TEST(ChangeAfterSteps, WrapBetweenZeroAndNineThousandNineHundredNinetyNine) {
    const StepCase cases[] = {{0, -1, 9999}, {9999, 1, 0},    {9950, 100, 0}, {50, -100, 9999},
                              {5, 100, 105}, {-300, 1, 9999}, {20000, -1, 0}, {32767, 1, 9999}};
    for (const StepCase& c : cases) {
        EXPECT_EQ(StepChangeAfter(static_cast<int16_t>(c.value), static_cast<int16_t>(c.step)), c.expected)
            << c.value << " step " << c.step;
    }
}

// 0 counts as below the range of 1 to 9999: 0 + 1 gives 1 and 0 − 1 gives 9999.
TEST(CreateEverySteps, WrapBetweenOneAndNineThousandNineHundredNinetyNine) {
    const StepCase cases[] = {{1, -1, 9999}, {9999, 1, 1}, {50, -100, 9999}, {1, 100, 101}, {0, 1, 1}, {0, -1, 9999}};
    for (const StepCase& c : cases) {
        EXPECT_EQ(StepCreateEvery(static_cast<int16_t>(c.value), static_cast<int16_t>(c.step)), c.expected)
            << c.value << " step " << c.step;
    }
}

// 64 is none and sits between 63 and 0: 63 + 1 gives 64, 64 + 1 gives 0. A hundred-step moves by
// ten: 64 − 100 gives 54, 60 + 100 gives 0. Out-of-range 70 and 200 go to 0 either way.
TEST(CreateMonsterSteps, CountHundredsAsTensAndPassThroughNone) {
    const StepCase cases[] = {
        {64, 1, 0},  {3, -100, 64}, {0, -1, 64},   {64, -1, 63}, {64, -100, 54}, {60, 100, 0},
        {63, 1, 64}, {10, -100, 0}, {54, 100, 64}, {70, 1, 0},   {70, -1, 0},    {200, -100, 0},
    };
    for (const StepCase& c : cases) {
        EXPECT_EQ(StepCreateMonster(static_cast<uint8_t>(c.value), static_cast<int16_t>(c.step)), c.expected)
            << c.value << " step " << c.step;
    }
}

// Any value but 64 is shown plus one, right-aligned in four characters: 70 gives "  71".
TEST(CreateMonsterText, ShowsNoneOrTheNumberPlusOne) {
    char text[16];
    CreateMonsterText(64, text, sizeof text);
    EXPECT_STREQ(text, "None");
    CreateMonsterText(0, text, sizeof text);
    EXPECT_STREQ(text, "   1");
    CreateMonsterText(70, text, sizeof text);
    EXPECT_STREQ(text, "  71");
}

// A nonzero step turns 0 into 1 and any nonzero value, such as 7, into 0; a zero step leaves the
// value.
TEST(InventoryObjectSteps, AnyStepTogglesBetweenZeroAndOne) {
    EXPECT_EQ(StepInventoryObject(0, 1), 1);
    EXPECT_EQ(StepInventoryObject(1, -100), 0);
    EXPECT_EQ(StepInventoryObject(7, 1), 0);
    EXPECT_EQ(StepInventoryObject(1, 0), 1);
}

// Repetition counters are numbered value − 4 and special counters value − 19; values 0, 2 and 99
// fall to the repetition label, so 0 reads "Repetition Cnt -4".
TEST(CounterLabels, NameLivesMoneyRepetitionAndSpecialCounters) {
    const std::pair<int, std::string> cases[] = {
        {1, "Character Lives"},    {3, "Character Money"},    {5, "Repetition Cnt 1"},
        {19, "Repetition Cnt 15"}, {20, "Special Counter 1"}, {24, "Special Counter 5"},
        {0, "Repetition Cnt -4"},  {2, "Repetition Cnt -2"},  {99, "Repetition Cnt 95"},
    };
    char text[32];
    for (const auto& [value, label] : cases) {
        CounterLabel(static_cast<uint8_t>(value), text, sizeof text);
        EXPECT_EQ(text, label) << value;
    }
}

// The second argument is the set's block count: 50 a character set, 100 a monster set, 150 a set
// with every field. The loop relies on the field constants running from kFieldChangeAfter to
// kFieldBin with the monster set's fields at or below kFieldCounterChange.
TEST(FieldsOfAKind, CharacterSetsEditOnlyTheChangePanel) {
    for (int16_t field = kFieldChangeAfter; field <= kFieldBin; ++field) {
        const bool inCharacterSet = field == kFieldChangeAfter || field == kFieldBin;
        const bool inMonsterSet = field <= kFieldCounterChange || field == kFieldBin;
        EXPECT_EQ(FieldInSet(field, 50), inCharacterSet) << field;
        EXPECT_EQ(FieldInSet(field, 100), inMonsterSet) << field;
        EXPECT_TRUE(FieldInSet(field, 150)) << field;
    }
    EXPECT_FALSE(FieldInSet(kFieldNone, 150));
}

}  // namespace

namespace {

// 150 fresh records, each made by NewBlockRecord with its own index, in a buffer of
// kBlockBufferRecords.
struct AttributeCopy : ::testing::Test {
    std::vector<BlockRecord> records = std::vector<BlockRecord>(kBlockBufferRecords);
    BlockSet set;
    void SetUp() override {
        set.records = records.data();
        set.capacity = kBlockBufferRecords;
        set.block_count = 150;
        for (int16_t i = 0; i < 150; ++i) NewBlockRecord(records[i], i);
    }
};

// The first 20 attribute bytes are compared, reserved ones included; record 9's first pixel keeps
// the 0 it started with.
TEST_F(AttributeCopy, CopiesAllTwentyBytesButNoPixels) {
    BlockAttributes& a = records[7].attributes;
    a.create_monster = 5;
    a.create_every = 300;
    a.reserved_403 = 0xAB;
    a.reserved_406 = 0xCD;
    a.score_change = -42;
    a.change_to = 12;
    a.change_after = 9;
    a.touch_change_to = 13;
    a.counter_select = 20;
    records[7].pixels[0] = 99;
    CopyBlockAttributes(set, 7, 9);
    EXPECT_EQ(std::memcmp(&records[9].attributes, &records[7].attributes, 20), 0);
    EXPECT_EQ(records[9].pixels[0], 0);
}

// Block 7's references to its own number come out as 9, the target's own number, while
// change_after copies as it is.
TEST_F(AttributeCopy, ASelfReferenceBecomesTheTargetsOwnNumber) {
    records[7].attributes.change_after = 18;
    CopyBlockAttributes(set, 7, 9);
    EXPECT_EQ(records[9].attributes.change_to, 9);
    EXPECT_EQ(records[9].attributes.touch_change_to, 9);
    EXPECT_EQ(records[9].attributes.change_after, 18);
}

// A source reference to the target (9) stays 9, which for block 9 is its own number; a reference
// to a third block, 30, is copied unchanged.
TEST_F(AttributeCopy, AReferenceToAnotherBlockIsKept) {
    records[7].attributes.change_to = 9;
    records[7].attributes.touch_change_to = 7;
    CopyBlockAttributes(set, 7, 9);
    EXPECT_EQ(records[9].attributes.change_to, 9);  // names 9 itself now: none
    EXPECT_EQ(records[9].attributes.touch_change_to, 9);
    records[7].attributes.change_to = 30;
    CopyBlockAttributes(set, 7, 11);
    EXPECT_EQ(records[11].attributes.change_to, 30);
}

// Source numbers 150 and −1 lie outside the set of 150 and leave record 9 equal byte for byte.
// With block_count lowered to 50, record 60's change_to must still read 60 after the copy.
TEST_F(AttributeCopy, NumbersOutsideTheSetCopyNothing) {
    const BlockRecord before = records[9];
    CopyBlockAttributes(set, 150, 9);
    CopyBlockAttributes(set, -1, 9);
    EXPECT_EQ(std::memcmp(&records[9], &before, sizeof before), 0);
    set.block_count = 50;
    CopyBlockAttributes(set, 7, 60);
    EXPECT_EQ(records[60].attributes.change_to, 60);
}

}  // namespace
