// The 2-bit icon blitter: stream order, the four orientations, skipped and
// transparent codes, and the shape of the lettered push-buttons.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "platform/video.h"
#include "tests/support/fixture.h"
#include "video/draw.h"
#include "video/icons.h"
#include "video/widgets.h"

namespace {

using Picture = std::array<std::array<uint8_t, 16>, 16>;  // [row][column]

// A cleared mode-13h screen, no XOR drawing.
class IconTest : public probe::SuiteTest {};

// An asymmetric 16 x 16 picture using all four codes.
Picture SamplePicture() {
    // Row 0 is code 1. Column 0 in rows 1..9 is code 2, and that branch runs first, so (3,0) is 2,
    // not 3. Cells with r == c + 3, such as (5,2), are code 3. Every other cell is 0.
    Picture p{};
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 16; ++c) {
            if (r == 0)
                p[r][c] = 1;  // top edge
            else if (c == 0 && r < 10)
                p[r][c] = 2;  // part of the left edge
            else if (r == c + 3)
                p[r][c] = 3;  // a diagonal below the main one
            else
                p[r][c] = 0;
        }
    }
    // This single corner pixel breaks the last symmetry, so each quarter turn gives a picture that
    // differs from the others.
    p[15][15] = 1;
    return p;
}

// Set takes the column before the row, the reverse of Picture's [row][column] indexing.
IconBitmap<16, 16> Encode(const Picture& p) {
    IconBitmap<16, 16> icon{};
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 16; ++c) icon.Set(c, r, p[r][c]);
    }
    return icon;
}

Picture TurnClockwise(const Picture& p) {
    Picture out{};
    for (int y = 0; y < 16; ++y) {
        // Output row y is read from source column y, from the bottom up. For example, out[0][0] =
        // p[15][0], so the bottom-left pixel moves to the top-left, which is a clockwise turn.
        for (int x = 0; x < 16; ++x) out[y][x] = p[15 - x][y];
    }
    return out;
}

constexpr uint8_t kTable[4] = {20, 21, 22, 23};

// Each pixel takes two bits, the first pixel in the high pair of a byte, and rows run on in the
// stream without padding. So 0b01101100 gives codes 1, 2, 3 for row one and then 0 as the first
// pixel of row two. The next byte continues with 1, 0.
TEST_F(IconTest, StreamOrderIsTwoBitsPerPixelFirstPixelHigh) {
    // Three pixels wide: the second row starts in the middle of the byte.
    const uint8_t bitmap[2] = {0b01101100, 0b01000000};  // codes 1 2 3 / 0 1 0
    // The arguments 2 and 1 are the last column and the last row, not the width and height, so
    // this draws a 3 x 2 icon.
    DrawIcon(10, 10, bitmap, 2, 1, kTable, 0);
    EXPECT_EQ(GetPixel(10, 10), 21);
    EXPECT_EQ(GetPixel(11, 10), 22);
    EXPECT_EQ(GetPixel(12, 10), 23);
    EXPECT_EQ(GetPixel(10, 11), 20);
    EXPECT_EQ(GetPixel(11, 11), 21);
    EXPECT_EQ(GetPixel(12, 11), 20);
    // Column 13 stays blank, so the fourth pair of the first byte went to row two rather than
    // extending row one.
    EXPECT_EQ(GetPixel(13, 10), 0);
}

TEST_F(IconTest, ModesTurnTheIconByQuarterTurnsClockwise) {
    const Picture source = SamplePicture();
    const IconBitmap<16, 16> icon = Encode(source);
    Picture expected = source;
    // Mode 0 draws the picture upright. Each later mode is expected to match the previous
    // expectation turned once more clockwise.
    for (int16_t mode = 0; mode < 4; ++mode) {
        // The screen is cleared for each mode, so pixels left by the previous orientation cannot
        // satisfy the checks.
        std::memset(GraphicsMemory(), 0, kGraphicsMemorySize);
        DrawIcon(100, 50, icon.data(), 15, 15, kTable, mode);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                ASSERT_EQ(GetPixel(100 + x, 50 + y), kTable[expected[y][x]])
                    << "mode " << mode << " at " << x << "," << y;
            }
        }
        // (99,50) is just left of the first column and (116,65) is just right of the last pixel,
        // so nothing is drawn outside the 16 x 16 box.
        EXPECT_EQ(GetPixel(99, 50), 0);
        EXPECT_EQ(GetPixel(116, 65), 0);
        expected = TurnClockwise(expected);
    }
}

// A kIconSkip entry in the table leaves pixels of that code untouched. Passing kIconTransparent as
// the mode leaves code 0 untouched instead, whatever table[0] holds.
TEST_F(IconTest, SkippedAndTransparentCodesKeepTheScreen) {
    const IconBitmap<16, 16> icon = Encode(SamplePicture());
    FillRect(0, 0, 40, 40, 77);
    const uint8_t skipTwo[4] = {20, 21, kIconSkip, 23};
    DrawIcon(0, 0, icon.data(), 15, 15, skipTwo, 0);
    // (0,5) is in column 0 with row 5 < 10, so it holds code 2, whose table entry is kIconSkip.
    EXPECT_EQ(GetPixel(0, 5), 77);  // code 2 skipped
    EXPECT_EQ(GetPixel(5, 0), 21);
    EXPECT_EQ(GetPixel(5, 5), 20);  // code 0 drawn in mode 0

    FillRect(0, 0, 40, 40, 77);
    // The transparent mode still draws upright: (5,8) is code 3 because 8 = 5 + 3, and (0,5) is
    // the left-edge code 2.
    DrawIcon(0, 0, icon.data(), 15, 15, kTable, kIconTransparent);
    EXPECT_EQ(GetPixel(5, 5), 77);  // code 0 left alone although table[0] is a colour
    EXPECT_EQ(GetPixel(0, 5), 22);
    EXPECT_EQ(GetPixel(5, 8), 23);
}

// The shared button shape, one string per row: '.' face (code 0), 'r' red
// (1), 'd' dark red rim (2); lettering may only cover 'r' cells of rows 2..8.
constexpr const char* kButtonRows[11] = {
    "....................................", "...rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr...",
    ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.", ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr", "drrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrd",
    ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.", ".ddrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrdd.",
    "...dddddddddddddddddddddddddddddd...",
};

// Each button must reproduce kButtonRows exactly, with codes 0..2 mapped through the table. Only
// code 3, the lettering, may differ, and it must sit on 'r' cells of rows 2..8 and begin at column
// 8.
TEST_F(IconTest, ButtonsShareTheFrameAndLetterFromColumnEight) {
    // All four button functions share the signature (x, y, colour table), so one loop can check
    // them all.
    void (*const buttons[])(int16_t, int16_t, const uint8_t*) = {DrawHelpButton, DrawMenuButton, DrawNoneButton,
                                                                 DrawDoneButton};
    for (auto draw : buttons) {
        std::memset(GraphicsMemory(), 0, kGraphicsMemorySize);
        draw(40, 60, kTable);
        int lettering = 0;
        int leftmost = 99;
        for (int r = 0; r < 11; ++r) {
            for (int c = 0; c < 36; ++c) {
                const uint8_t pixel = GetPixel(40 + c, 60 + r);
                const char frame = kButtonRows[r][c];
                if (pixel == kTable[3]) {
                    ++lettering;
                    leftmost = c < leftmost ? c : leftmost;
                    EXPECT_EQ(frame, 'r') << "lettering on the rim at " << c << "," << r;
                    EXPECT_GE(r, 2);
                    EXPECT_LE(r, 8);
                } else {
                    const uint8_t want = frame == '.' ? kTable[0] : frame == 'r' ? kTable[1] : kTable[2];
                    EXPECT_EQ(pixel, want) << "at " << c << "," << r;
                }
            }
        }
        // More than 20 lettering pixels shows that a word was actually drawn, not just the frame.
        EXPECT_GT(lettering, 20);
        EXPECT_EQ(leftmost, 8);
        // These three points lie just left of, just right of and just below the 36 x 11 button, so
        // nothing spills out of it.
        EXPECT_EQ(GetPixel(39, 60), 0);
        EXPECT_EQ(GetPixel(76, 70), 0);
        EXPECT_EQ(GetPixel(40, 71), 0);
    }
}

// The lit table maps both code 0 and code 2 to the face colour, so the rim disappears into the
// face. Every pixel must then be the face (1), or one of the two colours (8, 9) that kUiBrightRed
// and kUiGreen select here.
TEST_F(IconTest, LitButtonsHaveNoRimAndGreenLettering) {
    UiColours c{{1, 2, 3, 4, 5, 6, 7, 8, 9}};
    ButtonAltColours[0] = c.c[kUiFace];
    ButtonAltColours[1] = c.c[kUiBrightRed];
    ButtonAltColours[2] = c.c[kUiFace];
    ButtonAltColours[3] = c.c[kUiGreen];
    DrawMenuButton(0, 0, ButtonAltColours);
    for (int r = 0; r < 11; ++r) {
        for (int x = 0; x < 36; ++x) {
            const uint8_t pixel = GetPixel(x, r);
            EXPECT_TRUE(pixel == 1 || pixel == 8 || pixel == 9) << x << "," << r;
            if (kButtonRows[r][x] != 'r') {
                EXPECT_EQ(pixel, 1);
            }
        }
    }
}

// Lettering starts at column 8, and the 'r' area ends at column 34, so a word's width plus 8 must
// not pass 34. The longer words get the same limit starting from column 3.
TEST_F(IconTest, ButtonWordsFitTheirButtons) {
    EXPECT_LE(8 + ButtonWordWidth("HELP!"), 34);
    EXPECT_LE(8 + ButtonWordWidth("MENU"), 34);
    EXPECT_LE(8 + ButtonWordWidth("NONE"), 34);
    EXPECT_LE(8 + ButtonWordWidth("DONE"), 34);
    // Longer words of the other programs fit with an earlier first column.
    EXPECT_LE(ButtonWordWidth("ANIMATE"), 34 - 3);
    EXPECT_LE(ButtonWordWidth("SELECT"), 34 - 3);
    EXPECT_LE(ButtonWordWidth("DELETE"), 34 - 3);
}

}  // namespace
