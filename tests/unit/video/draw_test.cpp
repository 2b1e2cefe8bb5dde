// The mode-13h primitives: line stepping, XOR mode, rectangles, 8x8 text and
// clipping at the screen edges.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "platform/video.h"
#include "tests/support/fixture.h"
#include "video/draw.h"

namespace {

using Point = std::pair<int, int>;

// A cleared mode-13h screen, no XOR drawing, the 8x8 font.
class DrawTest : public probe::SuiteTest {
protected:
    // Collects every nonzero byte of graphics memory, read row by row at y * width + x, as a lit
    // point.
    static std::set<Point> LitPixels() {
        std::set<Point> lit;
        const uint8_t* screen = GraphicsMemory();
        for (int y = 0; y < kGraphicsHeight; ++y) {
            for (int x = 0; x < kGraphicsWidth; ++x) {
                if (screen[y * kGraphicsWidth + x]) lit.insert({x, y});
            }
        }
        return lit;
    }

    // The pixels a glyph sets when drawn at (x, y).
    static std::set<Point> GlyphPixels(uint8_t code, int x, int y) {
        std::set<Point> lit;
        // Each glyph takes 8 bytes, one per row, and bit 7 of a row is its leftmost column.
        const uint8_t* glyph = GetRomFont8x8() + code * 8;
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                if (glyph[r] & (0x80 >> c)) lit.insert({x + c, y + r});
            }
        }
        return lit;
    }
};

struct LineCase {
    int x1, y1, x2, y2;
    std::vector<Point> pixels;
};

TEST_F(DrawTest, LinePixelsDependOnDirection) {
    // The pixel set depends on the start point. From (0, 0) to (4, 1) the step down to y 1 comes
    // only at the last pixel, while the reverse keeps y 1 until its last. From (0, 0) to (5, 2) y
    // goes 0, 0, 0, 1, 1, 2.
    const LineCase cases[] = {
        {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}}},
        {4, 1, 0, 0, {{4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 0}}},
        {0, 0, 1, 4, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 4}}},
        {1, 4, 0, 0, {{1, 4}, {1, 3}, {1, 2}, {1, 1}, {0, 0}}},
        {7, 7, 7, 7, {{7, 7}}},
        {2, 5, 5, 2, {{2, 5}, {3, 4}, {4, 3}, {5, 2}}},
        {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}}},
    };
    for (const LineCase& c : cases) {
        // Cleared before each case because LitPixels compares the whole screen with the expected
        // set.
        std::memset(GraphicsMemory(), 0, kGraphicsMemorySize);
        DrawLine(c.x1, c.y1, c.x2, c.y2, 9);
        const std::set<Point> expected(c.pixels.begin(), c.pixels.end());
        EXPECT_EQ(LitPixels(), expected) << "line (" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
        for (const Point& p : c.pixels) EXPECT_EQ(GetPixel(p.first, p.second), 9);
    }
}

TEST_F(DrawTest, XorLineDrawnTwiceRestoresTheScreen) {
    FillRect(0, 0, 40, 40, 0x35);
    XorDrawMode = 1;
    DrawLine(3, 30, 37, 4, 0x0F);
    // In XOR mode a drawn pixel becomes the old value XOR the colour: 0x35 ^ 0x0F = 0x3A.
    EXPECT_EQ(GetPixel(3, 30), 0x35 ^ 0x0F);
    DrawLine(3, 30, 37, 4, 0x0F);
    for (int y = 0; y <= 40; ++y) {
        for (int x = 0; x <= 40; ++x) ASSERT_EQ(GetPixel(x, y), 0x35) << x << "," << y;
    }
}

TEST_F(DrawTest, XorFrameKeepsItsCornersAndFlipsItsSides) {
    FillRect(0, 0, 30, 30, 0x21);
    XorDrawMode = 1;
    DrawFrame(5, 6, 20, 25, 0x10);
    // Each corner is shared by two sides and so is flipped twice, which gives back 0x21. A
    // mid-side pixel is flipped once, to 0x21 ^ 0x10 = 0x31.
    for (Point corner : {Point{5, 6}, Point{20, 6}, Point{20, 25}, Point{5, 25}}) {
        EXPECT_EQ(GetPixel(corner.first, corner.second), 0x21) << corner.first << "," << corner.second;
    }
    for (Point side : {Point{12, 6}, Point{20, 15}, Point{12, 25}, Point{5, 15}}) {
        EXPECT_EQ(GetPixel(side.first, side.second), 0x21 ^ 0x10);
    }
    EXPECT_EQ(GetPixel(12, 15), 0x21);  // the inside is not touched
}

TEST_F(DrawTest, FillRectIgnoresXorAndFillsInclusiveCorners) {
    XorDrawMode = 1;
    FillRect(50, 60, 50, 60, 7);
    // Had the second fill XORed, the pixel would be 0 again; it stays 7.
    FillRect(50, 60, 50, 60, 7);
    EXPECT_EQ(LitPixels(), (std::set<Point>{{50, 60}}));
    EXPECT_EQ(GetPixel(50, 60), 7);
    XorDrawMode = 0;
    FillRect(10, 10, 12, 11, 3);
    // 10..12 by 10..11 inclusive is 3 x 2 = 6 pixels, plus the earlier one at (50, 60).
    EXPECT_EQ(LitPixels().size(), 1u + 6u);
}

TEST_F(DrawTest, PutPixelKeepsTheLowByteOfTheColour) {
    PutPixel(3, 4, 0x1FE);
    EXPECT_EQ(GetPixel(3, 4), 0xFE);
}

// A and B sit 8 pixels apart on y 20; the newline returns to x 10 and moves down 8 to y 28.
TEST_F(DrawTest, TextMovesEightPixelsAndLineFeedReturnsToTheLeftEdge) {
    DrawText8(10, 20, 5, "AB\nC");
    std::set<Point> expected = GlyphPixels('A', 10, 20);
    for (const Point& p : GlyphPixels('B', 18, 20)) expected.insert(p);
    for (const Point& p : GlyphPixels('C', 10, 28)) expected.insert(p);
    EXPECT_EQ(LitPixels(), expected);
    // Guards against two empty sets comparing equal.
    EXPECT_FALSE(expected.empty());
}

TEST_F(DrawTest, TextHasNoBackground) {
    FillRect(0, 0, 15, 7, 44);
    DrawChar8(0, 0, 5, 'I');
    const std::set<Point> ink = GlyphPixels('I', 0, 0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) EXPECT_EQ(GetPixel(x, y), ink.count({x, y}) ? 5 : 44);
    }
}

TEST_F(DrawTest, HighCharacterCodesUseTheirOwnGlyphs) {
    // Codes 128..255 draw from the second half of the 256-glyph table.
    DrawChar8(100, 100, 1, 0xDB);  // the full block of code page 437
    // The full block sets all 8 x 8 = 64 pixels of its cell.
    EXPECT_EQ(LitPixels(), GlyphPixels(0xDB, 100, 100));
    EXPECT_EQ(LitPixels().size(), 64u);
    std::memset(GraphicsMemory(), 0, kGraphicsMemorySize);
    // A byte above 127 in a string takes the same glyph as that code passed to DrawChar8.
    DrawText8(100, 100, 1, "\xB0");
    EXPECT_EQ(LitPixels(), GlyphPixels(0xB0, 100, 100));
}

TEST_F(DrawTest, NothingIsDrawnOffTheScreen) {
    PutPixel(320, 0, 9);
    PutPixel(-1, 0, 9);
    PutPixel(0, 200, 9);
    PutPixel(0, -1, 9);
    PutPixel(-32768, 32767, 9);
    EXPECT_TRUE(LitPixels().empty());
    // Reads off the screen give 0.
    EXPECT_EQ(GetPixel(-1, 0), 0);
    EXPECT_EQ(GetPixel(320, 199), 0);

    FillRect(-100, -100, 400, 300, 2);
    // Clipped to the whole screen, every pixel is lit, so the count equals kGraphicsMemorySize.
    EXPECT_EQ(LitPixels().size(), static_cast<size_t>(kGraphicsMemorySize));
    std::memset(GraphicsMemory(), 0, kGraphicsMemorySize);
    FillRect(315, 195, 32767, 32767, 2);
    // Only columns 315 to 319 and rows 195 to 199 remain, 5 x 5 = 25 pixels, even with corners at
    // 32767.
    EXPECT_EQ(LitPixels().size(), 25u);
    std::memset(GraphicsMemory(), 0, kGraphicsMemorySize);
    FillRect(330, 0, 400, 10, 2);  // wholly off the screen
    // Corners given the wrong way round are not swapped, so nothing is filled.
    FillRect(10, 10, 5, 5, 2);     // corners the wrong way round
    EXPECT_TRUE(LitPixels().empty());

    // This line from extreme corners still passes (0, 0) and (199, 199) on the screen.
    DrawLine(-32768, -32768, 32767, 32767, 4);
    EXPECT_EQ(GetPixel(0, 0), 4);
    EXPECT_EQ(GetPixel(199, 199), 4);
    DrawText8(316, 196, 4, "WW\nWW");
    DrawChar8(-4, -4, 4, 0xDB);
    // Drawn at (-4, -4), the full block's row 7 and column 7 land on (3, 3), and column 4 is past
    // its right edge.
    EXPECT_EQ(GetPixel(3, 3), 4);
    EXPECT_EQ(GetPixel(4, 0), 0);
}

}  // namespace
