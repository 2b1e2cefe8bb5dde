// Key texts and the rules for typed starting values, sound numbers and
// repetition counts.
#include <gtest/gtest.h>

#include <string>

#include "character_maker/character_set.h"
#include "character_maker/value_rules.h"

namespace {

std::string TextOf(uint16_t key) {
    char text[kKeyTextSize];
    KeyText(key, text);
    return text;
}

// A low byte of 13 or 9 gives a named key, 1 to 26 give Control letters, and any other nonzero low
// byte gives the raw character in quotes. With a low byte of 0, the high byte names an arrow;
// otherwise the whole word is printed in decimal, five wide, so 0x3B00 gives 15104.
TEST(KeyText, EveryKindOfKeyWord) {
    const struct {
        uint16_t key;
        const char* text;
    } cases[] = {
        {0x0000, "Undefined  "},    {0x1C0D, "'Enter'    "},    {0x0F09, "'Tab'      "}, {0x1E01, "Control-A  "},
        {0x2C1A, "Control-Z  "},    {0x011B, "'\x1b'        "}, {0x1E41, "'A'        "}, {0x3920, "' '        "},
        {0xFFFF, "'\xff'        "}, {0x4700, "Up-Left    "},    {0x4800, "Up Arrow   "}, {0x4900, "Up-Right   "},
        {0x4B00, "Left Arrow "},    {0x4D00, "Right Arrow"},    {0x4F00, "Down-Left  "}, {0x5000, "Down Arrow "},
        {0x5100, "Down-Right "},    {0x3B00, "15104      "},    {0x0F00, " 3840      "}, {0x8500, "34048      "},
        {0x0100, "  256      "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextOf(c.key), c.text) << std::hex << c.key;
        EXPECT_EQ(TextOf(c.key).size(), 11u) << std::hex << c.key;
    }
}

// Leading spaces are skipped, and reading stops at the first non-digit. A digit run too long comes
// out as 1000000000, and text without a digit fails.
TEST(ReadDecimal, ReadsLikePercentD) {
    int32_t n = 0;
    EXPECT_TRUE(ReadDecimal(" 42x", &n));
    EXPECT_EQ(n, 42);
    EXPECT_TRUE(ReadDecimal("-3", &n));
    EXPECT_EQ(n, -3);
    EXPECT_TRUE(ReadDecimal("99999999999999", &n));
    EXPECT_EQ(n, 1000000000);
    EXPECT_FALSE(ReadDecimal("", &n));
    EXPECT_FALSE(ReadDecimal(" ", &n));
    EXPECT_FALSE(ReadDecimal("-", &n));
    EXPECT_FALSE(ReadDecimal("x1", &n));
}

// Only 1 to 255 are stored, as typed; a refused text leaves the word at -7.
TEST(StartingValues, HitPointsTakeOneTo255) {
    const struct {
        const char* text;
        bool stored;
        int16_t word;
    } cases[] = {{"0", false, 0}, {"256", false, 0},  {"", false, 0},
                 {"1", true, 1},  {"255", true, 255}, {"-1", false, 0}};
    for (const auto& c : cases) {
        int16_t word = -7;
        EXPECT_EQ(HitPointsFromText(c.text, &word), c.stored) << c.text;
        EXPECT_EQ(word, c.stored ? c.word : -7) << c.text;
    }
}

// The count is stored less one, so 256 is stored as 255 and 1 as 0.
TEST(StartingValues, LivesTakeOneTo256StoredLessOne) {
    int16_t word = -7;
    EXPECT_TRUE(LivesFromText("256", &word));
    EXPECT_EQ(word, 255);
    EXPECT_TRUE(LivesFromText("1", &word));
    EXPECT_EQ(word, 0);
    word = -7;
    EXPECT_FALSE(LivesFromText("0", &word));
    EXPECT_FALSE(LivesFromText("257", &word));
    EXPECT_FALSE(LivesFromText("", &word));
    EXPECT_EQ(word, -7);
}

// A typed amount is stored one higher, so 0 becomes 1 and 32766 becomes 32767. A blank with result
// 1, and anything with result 2, store 32767.
TEST(StartingValues, MoneyBlankZeroAndTheTopOfTheRange) {
    const struct {
        int16_t result;
        const char* text;
        bool stored;
        int16_t word;
    } cases[] = {
        {1, " ", true, 32767},  // the blank: a game without money
        {1, "0", true, 1},      // 0 money
        {5, "32765", true, 32766}, {5, "32766", true, 32767},
        {2, "-1", true, 32767},    {0, "", false, 0},  // Esc or an empty text
    };
    for (const auto& c : cases) {
        int16_t word = -7;
        EXPECT_EQ(MoneyFromPrompt(c.result, c.text, &word), c.stored) << c.text;
        EXPECT_EQ(word, c.stored ? c.word : -7) << c.text;
    }
}

// Sound numbers 1 to 31 are stored less one, and a blank stores 30. SoundFieldText adds the one
// back, so 200 shows as 201.
TEST(SoundPrompt, NumbersOneTo31AndBlank) {
    const struct {
        const char* text;
        bool stored;
        uint8_t sound;
    } cases[] = {{"5", true, 4}, {"31", true, 30}, {"", true, 30}, {"1", true, 0}, {"40", false, 0}, {"0", false, 0}};
    for (const auto& c : cases) {
        uint8_t sound = 99;
        EXPECT_EQ(SoundFromText(c.text, &sound), c.stored) << c.text;
        EXPECT_EQ(sound, c.stored ? c.sound : 99) << c.text;
    }
    char field[8];
    SoundFieldText(4, field, sizeof field);
    EXPECT_STREQ(field, "5");
    SoundFieldText(kNoSound, field, sizeof field);
    EXPECT_STREQ(field, "");
    SoundFieldText(200, field, sizeof field);
    EXPECT_STREQ(field, "201");
}

// Result 5 stores the typed number, and result 2 stores 32767 whatever was typed. Result 1 stores
// 0 for "0" and 32767 for a blank, and result 0 stores nothing.
TEST(RepetitionPrompt, ZeroNegativeTopAndBlank) {
    const struct {
        int16_t result;
        const char* text;
        bool stored;
        int16_t word;
    } cases[] = {{1, "0", true, 0},         {2, "-3", true, 32767}, {5, "32767", true, 32767},
                 {5, "32766", true, 32766}, {1, " ", true, 32767},  {0, "12", false, 0}};
    for (const auto& c : cases) {
        int16_t word = -7;
        EXPECT_EQ(RepetitionFromPrompt(c.result, c.text, &word), c.stored) << c.text;
        EXPECT_EQ(word, c.stored ? c.word : -7) << c.text;
    }
}

}  // namespace
