// The help-screen compiler: good sources give the exact screen image, and
// sources that do not fit are refused with the line that is wrong.
#include "help/help_compiler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/fixture.h"

namespace {

// The image holds 80 × 25 cells of two bytes each, row by row, with the character first and its
// attribute second. (y * 80 + x) * 2 is the index of a cell's first byte.
uint8_t Char(const help::HelpImage& image, int x, int y) { return image[(y * 80 + x) * 2]; }
uint8_t Attr(const help::HelpImage& image, int x, int y) { return image[(y * 80 + x) * 2 + 1]; }

TEST(HelpCompiler, DefaultAttributeBoxesAndInlineColours) {
    // Text starts after @screen, so "Title" is row 0. The first box colours all 80 columns of row
    // 0; the second colours cells 2 to 4 of row 3 and is given in lower-case hex.
    const auto result = help::CompileHelpSource(
        "# a comment\n"
        "\n"
        "@attr 1E\n"
        "@box 0 0 79 0 4F\n"
        "@box 2 3 4 3 2f\n"
        "@screen\n"
        "Title\n"
        "a{1F}bc{}d{{e}\n"
        "\n"
        "xxxxxx\n");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(Char(result.image, 0, 0), 'T');
    EXPECT_EQ(Attr(result.image, 0, 0), 0x4F);
    EXPECT_EQ(Attr(result.image, 79, 0), 0x4F);
    // Cells past the end of the text are spaces.
    EXPECT_EQ(Char(result.image, 79, 0), ' ');
    // Row 1: "a" in the default, "bc" in 1F, "d{e}" back in the default.
    const char* row1 = "abcd{e}";
    // {} returns to the default attribute and {{ gives one literal '{'. Column 7, past the text,
    // also has the default.
    for (int x = 0; x < 7; ++x) EXPECT_EQ(Char(result.image, x, 1), row1[x]) << x;
    EXPECT_EQ(Attr(result.image, 0, 1), 0x1E);
    EXPECT_EQ(Attr(result.image, 1, 1), 0x1F);
    EXPECT_EQ(Attr(result.image, 2, 1), 0x1F);
    EXPECT_EQ(Attr(result.image, 3, 1), 0x1E);
    EXPECT_EQ(Attr(result.image, 7, 1), 0x1E);
    // A box colours cells whatever the text on them.
    EXPECT_EQ(Attr(result.image, 1, 3), 0x1E);
    EXPECT_EQ(Attr(result.image, 2, 3), 0x2F);
    EXPECT_EQ(Attr(result.image, 4, 3), 0x2F);
    EXPECT_EQ(Attr(result.image, 5, 3), 0x1E);
    EXPECT_EQ(Char(result.image, 3, 3), 'x');
    // Lines that are missing stay blank in the default attribute.
    EXPECT_EQ(Char(result.image, 40, 24), ' ');
    EXPECT_EQ(Attr(result.image, 40, 24), 0x1E);
}

TEST(HelpCompiler, CodePage437CharactersFromUtf8) {
    // CRLF line ends are accepted, and each UTF-8 character becomes one code page 437 byte.
    const auto result = help::CompileHelpSource("@screen\r\n╔═╗░▓█éß·\r\n");
    ASSERT_TRUE(result.ok) << result.error;
    const uint8_t expected[] = {0xC9, 0xCD, 0xBB, 0xB0, 0xB2, 0xDB, 0x82, 0xE1, 0xFA};
    for (int x = 0; x < 9; ++x) EXPECT_EQ(Char(result.image, x, 0), expected[x]) << x;
    // Without @attr, the default attribute is 07h.
    EXPECT_EQ(Attr(result.image, 0, 0), 0x07);
}

TEST(HelpCompiler, FullScreenOfEightyColumnsAndTwentyFiveLines) {
    std::string source = "@screen\n";
    // Row i is 80 copies of 'A' + i, so row 24 is all 'Y'.
    for (int i = 0; i < 25; ++i) source += std::string(80, static_cast<char>('A' + i)) + "\n";
    const auto result = help::CompileHelpSource(source);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(Char(result.image, 79, 24), 'Y');
    // 4000 = 80 × 25 × 2.
    EXPECT_EQ(result.image.size(), 4000u);
}

struct BadSource {
    const char* name;
    const char* source;
    // This only has to appear somewhere in the error message.
    const char* expectedInError;
};

class HelpCompilerRejects : public ::testing::TestWithParam<BadSource> {};

TEST_P(HelpCompilerRejects, WithAMessageNamingTheProblem) {
    const auto result = help::CompileHelpSource(GetParam().source);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(GetParam().expectedInError), std::string::npos) << result.error;
}

std::string TooManyLines() {
    std::string source = "@screen\n";
    for (int i = 0; i < 26; ++i) source += "x\n";
    return source;
}
const std::string kTooMany = TooManyLines();
const std::string kTooWide = "@screen\n" + std::string(81, 'x') + "\n";
// Colour markup takes no columns, but the 80 x's and the y still make 81.
const std::string kWideWithMarkup = "@screen\n{1F}" + std::string(80, 'x') + "{}y\n";

// An overlong two-byte form is refused as bad UTF-8, and a tab is refused as a character outside
// code page 437.
INSTANTIATE_TEST_SUITE_P(
    Sources, HelpCompilerRejects,
    ::testing::Values(BadSource{"TooManyLines", kTooMany.c_str(), "line 27: more than 25"},
                      BadSource{"TooWide", kTooWide.c_str(), "line 2: more than 80"},
                      BadSource{"TooWideWithMarkup", kWideWithMarkup.c_str(), "line 2: more than 80"},
                      BadSource{"EuroSignNotInCodePage437", "@screen\nhello \xE2\x82\xAC\n",
                                "U+20AC is not in code page 437"},
                      BadSource{"TabNotInCodePage437", "@screen\na\tb\n", "U+0009 is not in code page 437"},
                      BadSource{"CutUtf8", "@screen\n\xC3\n", "line 2: bad UTF-8"},
                      BadSource{"OverlongUtf8", "@screen\n\xC0\xAF\n", "bad UTF-8"},
                      BadSource{"BadColour", "@screen\n{1G}x\n", "line 2: '{1G}' is not a colour"},
                      BadSource{"BraceWithoutClose", "@screen\n{1F x\n", "'{' without '}'"},
                      BadSource{"AttrOfThreeDigits", "@attr 123\n@screen\n", "line 1: use @attr XX"},
                      BadSource{"BoxCornersSwapped", "@box 5 0 4 0 1F\n@screen\n", "use @box"},
                      BadSource{"BoxWiderThanTheScreen", "@box 0 0 80 0 1F\n@screen\n", "use @box"},
                      BadSource{"UnknownDirective", "@colour 1F\n@screen\n", "unknown directive '@colour'"},
                      BadSource{"TextBeforeAnyDirective", "just text\n", "unknown directive 'just'"},
                      BadSource{"NoScreen", "@attr 1E\n", "no @screen"}),
    probe::CaseName());

TEST(HelpCompiler, AnErrorQuotesAtMost40CharactersOfTheSource) {
    const auto directive = help::CompileHelpSource("@" + std::string(100000, 'x') + "\n@screen\n");
    // The quote is the '@' and 39 x's, 40 characters in all, followed by "...".
    EXPECT_EQ(directive.error, "line 1: unknown directive '@" + std::string(39, 'x') +
                                   "...' (expected @attr, @box, @screen or a # comment)");
    const auto colour = help::CompileHelpSource("@screen\n{" + std::string(200, 'z') + "}\n");
    // Inside braces, the 40 characters quoted are the ones after the '{'.
    EXPECT_EQ(colour.error,
              "line 2: '{" + std::string(40, 'z') + "...}' is not a colour; use {XX} with two hex digits or {}");
}

TEST(HelpCompiler, ThePaletteHelpSourceCompiles) {
    const auto source = std::filesystem::path(VORTALE_SOURCE_DIR) / "help/pal.txt";
    // The real help source is read whole and in binary, so its line ends and UTF-8 reach the
    // compiler unchanged.
    std::ifstream in(source, std::ios::binary);
    ASSERT_TRUE(in) << source;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto result = help::CompileHelpSource(text);
    ASSERT_TRUE(result.ok) << result.error;
    // In the suite's colours: a title bar and a blue window with its frame.
    EXPECT_EQ(Attr(result.image, 0, 0), 0x4F);
    EXPECT_EQ(Attr(result.image, 0, 24), 0x4F);
    // 0xC9 is the code page 437 byte for ╔, as in the UTF-8 test above.
    EXPECT_EQ(Char(result.image, 0, 1), 0xC9);
    EXPECT_EQ(Attr(result.image, 40, 12), 0x1E);
}

}  // namespace
