// Labels, wells, scroll arrows, strips and the colour record of the widgets.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <utility>

#include "platform/video.h"
#include "tests/support/fixture.h"
#include "video/draw.h"
#include "video/palette_tools.h"
#include "video/widgets.h"

namespace {

// Distinct indices so that every pixel tells which field drew it.
constexpr UiColours kColours{{11, 12, 13, 14, 15, 16, 17, 18, 19}};

// A cleared mode-13h screen, no XOR drawing, the 8x8 font.
class WidgetTest : public probe::SuiteTest {
protected:
    static std::map<std::pair<int, int>, uint8_t> Drawn() {
        std::map<std::pair<int, int>, uint8_t> drawn;
        for (int y = 0; y < kGraphicsHeight; ++y) {
            for (int x = 0; x < kGraphicsWidth; ++x) {
                const uint8_t v = GetPixel(x, y);
                if (v) drawn[{x, y}] = v;
            }
        }
        return drawn;
    }
};

TEST_F(WidgetTest, EmptyLabelIsOneGreenColumnWithItsShadows) {
    DrawLabel(100, 50, "", kColours);
    std::map<std::pair<int, int>, uint8_t> expected;
    expected[{99, 49}] = 17;  // top shadow: (x - 1, y - 1) to (x, y - 1)
    expected[{100, 49}] = 17;
    for (int y = 50; y <= 58; ++y) expected[{99, y}] = 16;   // left shadow in dark border
    for (int y = 50; y <= 58; ++y) expected[{100, y}] = 19;  // green field 1 x 9
    EXPECT_EQ(Drawn(), expected);
}

TEST_F(WidgetTest, LabelTextIsBlackOnGreenFromOnePixelIn) {
    DrawLabel(100, 50, "I", kColours);
    for (int y = 50; y <= 58; ++y) {
        for (int x = 100; x <= 108; ++x) {
            const uint8_t v = GetPixel(x, y);
            EXPECT_TRUE(v == 19 || v == 14) << x << "," << y;
        }
    }
    const uint8_t* glyph = GetRomFont8x8() + 'I' * 8;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) EXPECT_EQ(GetPixel(101 + c, 51 + r), (glyph[r] & (0x80 >> c)) ? 14 : 19);
    }
    EXPECT_EQ(GetPixel(109, 50), 0);
}

TEST_F(WidgetTest, WellLeavesItsInsideAndShadowsTopAndLeft) {
    FillRect(0, 0, 319, 199, 1);
    DrawWell(50, 40, 20, 10, 3, 2, kColours);
    // The inside keeps what it had.
    for (int y = 40; y <= 49; ++y) {
        for (int x = 50; x <= 69; ++x) ASSERT_EQ(GetPixel(x, y), 1) << x << "," << y;
    }
    EXPECT_EQ(GetPixel(44, 35), 16);  // outer frame corner (x - mx - 3, y - my - 3)
    EXPECT_EQ(GetPixel(74, 53), 16);  // (x + w + mx + 1, y + h + my + 1)
    EXPECT_EQ(GetPixel(45, 36), 15);  // inner frame
    EXPECT_EQ(GetPixel(73, 52), 15);
    EXPECT_EQ(GetPixel(46, 45), 11);  // left margin
    EXPECT_EQ(GetPixel(72, 45), 11);  // right margin
    EXPECT_EQ(GetPixel(60, 37), 11);  // top margin
    EXPECT_EQ(GetPixel(60, 51), 11);  // bottom margin
    EXPECT_EQ(GetPixel(49, 39), 17);  // top shadow from (x - 1, y - 1)
    EXPECT_EQ(GetPixel(69, 39), 17);  // to (x + w - 1, y - 1)
    EXPECT_EQ(GetPixel(70, 39), 11);
    EXPECT_EQ(GetPixel(49, 40), 16);  // left shadow
    EXPECT_EQ(GetPixel(49, 49), 16);
    EXPECT_EQ(GetPixel(43, 35), 1);  // nothing outside the frame
}

TEST_F(WidgetTest, RaisedPanelHasTwoBordersAroundAFace) {
    DrawRaisedPanel(27, 58, 40, 26, kColours);
    EXPECT_EQ(GetPixel(25, 56), 16);
    EXPECT_EQ(GetPixel(68, 85), 16);
    EXPECT_EQ(GetPixel(26, 57), 15);
    EXPECT_EQ(GetPixel(67, 84), 15);
    EXPECT_EQ(GetPixel(27, 58), 11);
    EXPECT_EQ(GetPixel(66, 83), 11);
    EXPECT_EQ(Drawn().size(), 44u * 30u);
}

TEST_F(WidgetTest, StripArrowTipsSitInTheSideMargins) {
    const int x = 100, y = 60;
    DrawStrip(x, y, 4, kColours);
    // Right tip at x + 20n + 10, left tip at x - 11, both on row y + 10.
    EXPECT_EQ(GetPixel(x + 90, y + 10), 12);
    EXPECT_EQ(GetPixel(x + 91, y + 10), 11);
    EXPECT_EQ(GetPixel(x + 90, y + 9), 11);
    EXPECT_EQ(GetPixel(x - 11, y + 10), 12);
    EXPECT_EQ(GetPixel(x - 12, y + 10), 11);
    EXPECT_EQ(GetPixel(x - 11, y + 11), 11);
    // Bases: 13 rows of dark red, and a wide red column next to them.
    for (int r = 4; r <= 16; ++r) {
        EXPECT_EQ(GetPixel(x - 4, y + r), 13) << r;
        EXPECT_EQ(GetPixel(x + 83, y + r), 13) << r;
    }
    EXPECT_EQ(GetPixel(x - 5, y + 4), 12);
    EXPECT_EQ(GetPixel(x + 84, y + 16), 12);
    // The last cell's right edge is a dark border line.
    EXPECT_EQ(GetPixel(x + 80, y), 16);
    EXPECT_EQ(GetPixel(x + 80, y + 19), 16);
}

TEST_F(WidgetTest, LitArrowHasBrightBodyAndFaceEdges) {
    const int x = 100, y = 60;
    DrawScrollArrows(x, y, 4, 1, kColours);
    EXPECT_EQ(GetPixel(x - 8, y + 10), 18);   // body
    EXPECT_EQ(GetPixel(x - 8, y + 7), 11);    // edge pixel of column d = 3
    EXPECT_EQ(GetPixel(x - 4, y + 10), 18);   // base
    EXPECT_EQ(GetPixel(x + 87, y + 10), 12);  // the right arrow stays plain
    EXPECT_EQ(GetPixel(x + 87, y + 7), 12);
    EXPECT_EQ(GetPixel(x + 83, y + 10), 13);
    std::memset(GraphicsMemory(), 0, kGraphicsMemorySize);
    DrawScrollArrows(x, y, 4, 2, kColours);
    EXPECT_EQ(GetPixel(x + 87, y + 10), 18);
    EXPECT_EQ(GetPixel(x + 87, y + 7), 11);
    EXPECT_EQ(GetPixel(x + 83, y + 10), 18);
    EXPECT_EQ(GetPixel(x - 8, y + 7), 12);
}

TEST_F(WidgetTest, ColoursArePickedFromTheStandardPalette) {
    uint8_t palette[768];
    StandardPalette(palette);
    UiColours c{};
    PickUiColours(palette, c);
    const uint8_t targets[9][3] = {{33, 33, 33}, {43, 0, 0},   {28, 0, 0}, {0, 0, 0},  {28, 28, 28},
                                   {23, 23, 23}, {18, 18, 18}, {53, 0, 0}, {8, 48, 24}};
    for (int f = 0; f < 9; ++f) {
        if (f == kUiBrightRed) continue;  // not in the palette exactly
        EXPECT_EQ(0, std::memcmp(&palette[3 * c.c[f]], targets[f], 3)) << "field " << f;
    }
    EXPECT_EQ(c.c[kUiFace], 246);
    EXPECT_EQ(c.c[kUiGreen], 254);
    EXPECT_EQ(ButtonAltColours[0], c.c[kUiFace]);
    EXPECT_EQ(ButtonAltColours[1], c.c[kUiBrightRed]);
    EXPECT_EQ(ButtonAltColours[2], c.c[kUiFace]);
    EXPECT_EQ(ButtonAltColours[3], c.c[kUiGreen]);
}

}  // namespace
