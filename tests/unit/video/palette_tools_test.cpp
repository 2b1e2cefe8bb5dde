// Nearest colour, the generated default palette and the standard palette.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "video/modes.h"
#include "video/palette_tools.h"

namespace {

struct Entry {
    int index;
    uint8_t r, g, b;
};

// Entry n of a Palette occupies bytes 3n, 3n + 1 and 3n + 2.
void ExpectEntries(const Palette palette, std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) {
        EXPECT_EQ(palette[3 * e.index], e.r) << "entry " << e.index;
        EXPECT_EQ(palette[3 * e.index + 1], e.g) << "entry " << e.index;
        EXPECT_EQ(palette[3 * e.index + 2], e.b) << "entry " << e.index;
    }
}

TEST(DefaultPaletteTest, SampleEntries) {
    Palette p;
    // Filling with 0xEE, which is above 63, means any byte DefaultPalette failed to write would
    // fail the range check at the end.
    std::memset(p, 0xEE, sizeof p);
    DefaultPalette(p);
    ExpectEntries(p, {{0, 0, 0, 2},
                      {30, 0, 0, 62},
                      {31, 0, 0, 63},
                      {32, 2, 0, 61},
                      {63, 63, 0, 0},
                      {64, 61, 2, 2},
                      {95, 0, 63, 63},
                      {113, 2, 31, 29},
                      {136, 46, 49, 2},
                      {168, 48, 0, 63},
                      {200, 15, 2, 3},
                      {255, 0, 15, 13}});
    // Every generated byte must fit the 6-bit DAC range.
    for (int i = 0; i < kPaletteSize; ++i) EXPECT_LE(p[i], 63) << "byte " << i;
}

TEST(StandardPaletteTest, UserInterfaceEntriesOverTheDefault) {
    Palette standard, generated;
    StandardPalette(standard);
    DefaultPalette(generated);
    ExpectEntries(standard, {{246, 33, 33, 33},
                             {247, 43, 0, 0},
                             {248, 28, 0, 0},
                             {249, 0, 0, 0},
                             {250, 28, 28, 28},
                             {251, 23, 23, 23},
                             {252, 18, 18, 18},
                             {253, 48, 0, 0},
                             {254, 8, 48, 24}});
    // StandardPalette equals the generated palette for entries 0..245 and replaces only 246..254.
    EXPECT_EQ(std::memcmp(standard, generated, 246 * 3), 0);
    EXPECT_EQ(std::memcmp(standard + 255 * 3, generated + 255 * 3, 3), 0);  // 255 keeps its value
}

TEST(SetPaletteEntryTest, WritesOnlyItsThreeBytes) {
    Palette p = {};
    // SetPaletteEntry writes exactly the three bytes 30..32. Indices 256 and -1 write nothing, so
    // bytes 30..32 stay the only nonzero ones.
    SetPaletteEntry(10, 1, 2, 3, p);
    ExpectEntries(p, {{10, 1, 2, 3}, {9, 0, 0, 0}, {11, 0, 0, 0}});
    SetPaletteEntry(256, 7, 7, 7, p);  // no such entry
    SetPaletteEntry(-1, 7, 7, 7, p);
    for (int i = 0; i < kPaletteSize; ++i)
        if (i < 30 || i > 32) {
            EXPECT_EQ(p[i], 0) << "byte " << i;
        }
}

// A NearestCase holds the name used for the test, the entries that override an all-white palette,
// the colour searched for and the index expected.
struct NearestCase {
    const char* name;
    std::vector<Entry> entries;  // over a palette of (63, 63, 63)
    uint8_t r, g, b;
    int16_t expected;
};

class NearestColourTest : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestColourTest, FindsTheEntry) {
    const NearestCase& c = GetParam();
    Palette p;
    // The value 63 in every byte makes every entry white before the case's overrides are applied.
    std::memset(p, 63, sizeof p);
    for (const Entry& e : c.entries) SetPaletteEntry(static_cast<int16_t>(e.index), e.r, e.g, e.b, p);
    // The expectations show the rules. An exact match wins. On a tie the lower index wins (90
    // beats 200, and 20 beats 40). Entry 255 is never returned, even when it matches exactly. A
    // black target with only 255 black falls back to 0, the lowest of the equally distant whites.
    EXPECT_EQ(NearestColour(c.r, c.g, c.b, p), c.expected);
}

// The last argument names each instance after its case's name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, NearestColourTest,
    ::testing::Values(NearestCase{"ExactMatch", {{77, 10, 20, 30}}, 10, 20, 30, 77},
                      NearestCase{"PresentTwiceGivesTheLowerIndex", {{200, 5, 5, 5}, {90, 5, 5, 5}}, 5, 5, 5, 90},
                      NearestCase{"EquallyNearGivesTheLowerIndex", {{40, 10, 0, 0}, {20, 0, 10, 0}}, 5, 5, 0, 20},
                      NearestCase{"ClosestWins", {{3, 0, 0, 10}, {4, 0, 0, 1}}, 0, 0, 0, 4},
                      NearestCase{
                          "OnlyInEntry255GivesTheNearestOfTheRest", {{255, 0, 0, 0}, {100, 2, 0, 0}}, 0, 0, 0, 100},
                      // Every entry but 255 is white: the farthest colour still finds one.
                      NearestCase{"FarthestColourStillFindsAnEntry", {{255, 0, 0, 0}}, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<NearestCase>& param) { return std::string(param.param.name); });

}  // namespace
