// The behaviour editor's step rules, field by field, on the worked cases and
// on values out of range as a damaged file may hold them.
#include <gtest/gtest.h>

#include <string>

#include "block_designer/behaviour_fields.h"

namespace {

struct StepCase {
    int value;
    int step;
    int expected;
};

// The valid values are 1, 3 and 5 to 24: steps of one skip 2 and 4 and wrap 24 to 1 and 1 to 24,
// and a step of 100 either way takes an in-range value to 1. The out-of-range cases (0, 2, 99,
// 104, 158, 255) pin down the exact result expected for each one.
TEST(CounterSelectSteps, SkipTwoAndFourAndWrapBetweenOneAndTwentyFour) {
    const StepCase cases[] = {
        {1, 1, 3},      {3, 1, 5},      {5, -1, 3},    {3, -1, 1},    {1, -1, 24},  {24, 1, 1},
        {1, 100, 1},    {17, 100, 1},   {24, 100, 1},  {1, -100, 1},  {24, -100, 1}, {6, -1, 5},
        {19, 1, 20},    {0, 1, 1},      {0, -1, 1},    {2, 1, 3},     {99, 1, 1},    {99, -100, 1},
        {158, 100, 3},  {104, -100, 3}, {255, 1, 24},  {3, -100, 1},
    };
    // Each case is cast to the field's uint8_t value and int16_t step, and the streamed text names
    // the failing case.
    for (const StepCase& c : cases) {
        EXPECT_EQ(StepCounterSelect(static_cast<uint8_t>(c.value), static_cast<int16_t>(c.step)), c.expected)
            << c.value << " step " << c.step;
    }
}

// Checks every byte value against all four step sizes the editor uses, so no damaged value can
// step to 2, 4 or anything above 24.
TEST(CounterSelectSteps, NeverProduceAValueOutsideItsRange) {
    for (int v = 0; v < 256; ++v) {
        for (int s : {1, -1, 100, -100}) {
            const int r = StepCounterSelect(static_cast<uint8_t>(v), static_cast<int16_t>(s));
            EXPECT_TRUE(r == 1 || r == 3 || (r >= 5 && r <= 24)) << v << " step " << s << " gave " << r;
        }
    }
}

// The range is -9999 to 9999. A value that leaves it moves by 19998 only once: 9950 + 100 = 10050
// gives -9948, while 30000 + 1 = 30001 gives 10003, still out of range. For 32767 + 1 the expected
// -12770 equals the int16_t sum -32768 plus 19998.
TEST(TouchChangeSteps, WrapByNineteenThousandNineHundredNinetyEight) {
    const StepCase cases[] = {
        {9950, 100, -9948}, {-9999, -1, 9998}, {9999, 1, -9998}, {0, -100, -100},
        {-9950, -100, 9948}, {9998, 1, 9999},  {30000, 1, 10003}, {32767, 1, -12770},
    };
    for (const StepCase& c : cases) {
        EXPECT_EQ(StepTouchChange(static_cast<int16_t>(c.value), static_cast<int16_t>(c.step)), c.expected)
            << c.value << " step " << c.step;
    }
}

// In these cases anything below 0 becomes 9999 and anything above 9999 becomes 0, rather than
// wrapping by the range width. For example 9950 + 100 gives 0, 50 - 100 gives 9999, and 32767 + 1
// (-32768 in int16_t) gives 9999.
TEST(ChangeAfterSteps, WrapBetweenZeroAndNineThousandNineHundredNinetyNine) {
    const StepCase cases[] = {{0, -1, 9999}, {9999, 1, 0}, {9950, 100, 0}, {50, -100, 9999},
                              {5, 100, 105}, {-300, 1, 9999}, {20000, -1, 0}, {32767, 1, 9999}};
    for (const StepCase& c : cases) {
        EXPECT_EQ(StepChangeAfter(static_cast<int16_t>(c.value), static_cast<int16_t>(c.step)), c.expected)
            << c.value << " step " << c.step;
    }
}

// The same rule with a floor of 1: 0 + 1 = 1 stays, 0 - 1 = -1 becomes 9999, and 9999 + 1 becomes
// 1.
TEST(CreateEverySteps, WrapBetweenOneAndNineThousandNineHundredNinetyNine) {
    const StepCase cases[] = {{1, -1, 9999}, {9999, 1, 1}, {50, -100, 9999}, {1, 100, 101}, {0, 1, 1}, {0, -1, 9999}};
    for (const StepCase& c : cases) {
        EXPECT_EQ(StepCreateEvery(static_cast<int16_t>(c.value), static_cast<int16_t>(c.step)), c.expected)
            << c.value << " step " << c.step;
    }
}

// Values 0 to 63 are monsters and 64 is None. A step of 100 counts as 10, so 64 - 100 gives 54 and
// 54 + 100 gives 64. Going past 64 gives 0 (60 + 10 = 70) and going below 0 gives 64 (3 - 10 =
// -7). Values already above 64, such as 70 or 200, go to 0 on either step.
TEST(CreateMonsterSteps, CountHundredsAsTensAndPassThroughNone) {
    const StepCase cases[] = {
        {64, 1, 0},   {3, -100, 64}, {0, -1, 64},  {64, -1, 63}, {64, -100, 54}, {60, 100, 0},
        {63, 1, 64},  {10, -100, 0}, {54, 100, 64}, {70, 1, 0},  {70, -1, 0},    {200, -100, 0},
    };
    for (const StepCase& c : cases) {
        EXPECT_EQ(StepCreateMonster(static_cast<uint8_t>(c.value), static_cast<int16_t>(c.step)), c.expected)
            << c.value << " step " << c.step;
    }
}

// Out-of-range 70 is still printed as its number plus one, right-aligned in four characters.
TEST(CreateMonsterText, ShowsNoneOrTheNumberPlusOne) {
    char text[16];
    CreateMonsterText(64, text, sizeof text);
    EXPECT_STREQ(text, "None");
    CreateMonsterText(0, text, sizeof text);
    EXPECT_STREQ(text, "   1");
    CreateMonsterText(70, text, sizeof text);
    EXPECT_STREQ(text, "  71");
}

// A nonzero step takes 0 to 1 and 1 to 0, and a damaged 7 to 0. A zero step leaves 1 as it is.
TEST(InventoryObjectSteps, AnyStepTogglesBetweenZeroAndOne) {
    EXPECT_EQ(StepInventoryObject(0, 1), 1);
    EXPECT_EQ(StepInventoryObject(1, -100), 0);
    EXPECT_EQ(StepInventoryObject(7, 1), 0);
    EXPECT_EQ(StepInventoryObject(1, 0), 1);
}

// Value 1 names lives and 3 names money. Values 5 to 19 are repetition counters numbered value -
// 4, and 20 to 24 are special counters numbered value - 19. Other values still get the repetition
// label, so 0 shows -4 and 99 shows 95.
TEST(CounterLabels, NameLivesMoneyRepetitionAndSpecialCounters) {
    const std::pair<int, std::string> cases[] = {
        {1, "Character Lives"},     {3, "Character Money"},     {5, "Repetition Cnt 1"},
        {19, "Repetition Cnt 15"},  {20, "Special Counter 1"},  {24, "Special Counter 5"},
        {0, "Repetition Cnt -4"},   {2, "Repetition Cnt -2"},   {99, "Repetition Cnt 95"},
    };
    char text[32];
    for (const auto& [value, label] : cases) {
        CounterLabel(static_cast<uint8_t>(value), text, sizeof text);
        EXPECT_EQ(text, label) << value;
    }
}

TEST(FieldsOfAKind, CharacterSetsEditOnlyTheChangePanel) {
    // Walks every field id from kFieldChangeAfter to kFieldBin and asks about each of the three
    // set sizes: 50, 100 and 150 blocks.
    for (int16_t field = kFieldChangeAfter; field <= kFieldBin; ++field) {
        const bool inCharacterSet = field == kFieldChangeAfter || field == kFieldBin;
        // This relies on the field ids being ordered so that every id up to kFieldCounterChange
        // belongs to the monster panel.
        const bool inMonsterSet = field <= kFieldCounterChange || field == kFieldBin;
        EXPECT_EQ(FieldInSet(field, 50), inCharacterSet) << field;
        EXPECT_EQ(FieldInSet(field, 100), inMonsterSet) << field;
        EXPECT_TRUE(FieldInSet(field, 150)) << field;
    }
    // kFieldNone lies outside the loop's range and is rejected even for the 150-block set.
    EXPECT_FALSE(FieldInSet(kFieldNone, 150));
}

}  // namespace
