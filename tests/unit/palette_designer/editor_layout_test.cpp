// The palette editing screen's layout table: the parts the pointer answers
// in lie where the pointer can go and never overlap, and the screen is
// drawn where the table says.
#include "palette_designer/editor_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "palette_designer/palette_designer.h"
#include "palette_designer/palette_editor.h"
#include "platform/video.h"
#include "tests/support/screen_probe.h"
#include "video/modes.h"
#include "video/palette_tools.h"

namespace {

struct Hit {
    // The name labels failure messages for the rectangle it is paired with.
    std::string what;
    ScreenRect rect;
};

// Every rectangle the pointer is tested against.
std::vector<Hit> HitAreas() {
    // The hit areas are the bar, HELP, MENU, and for each of the three value rows c a minus, a
    // plus and a value area.
    std::vector<Hit> hits = {
        {"bar", PaletteRect(kAreaBar)}, {"HELP", PaletteRect(kAreaHelpHit)}, {"MENU", PaletteRect(kAreaMenuHit)}};
    for (int16_t c = 0; c < 3; ++c) {
        const std::string row = std::to_string(c);
        hits.push_back({"minus " + row, PaletteRect(kAreaMinusHit, c)});
        hits.push_back({"plus " + row, PaletteRect(kAreaPlusHit, c)});
        hits.push_back({"value " + row, PaletteRect(kAreaValueHit, c)});
    }
    return hits;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    // Bounds are inclusive, so two rectangles that share an edge pixel count as overlapping.
    return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

TEST(PaletteLayout, ThePointerCanReachEveryPartAndNoTwoOverlap) {
    const ScreenRect range = PaletteRect(kAreaPointerRange);
    const std::vector<Hit> hits = HitAreas();
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const ScreenRect& r = hits[i].rect;
        // Both corners must lie within the pointer's range, and each rectangle's corners must be
        // in order.
        EXPECT_TRUE(range.Contains(r.x1, r.y1) && range.Contains(r.x2, r.y2)) << hits[i].what;
        EXPECT_LE(r.x1, r.x2) << hits[i].what;
        EXPECT_LE(r.y1, r.y2) << hits[i].what;
        for (std::size_t j = i + 1; j < hits.size(); ++j)
            EXPECT_FALSE(Overlap(r, hits[j].rect)) << hits[i].what << " and " << hits[j].what;
    }
    EXPECT_EQ(PaletteRect(kAreaBar).Width(), 256);  // one column a colour
}

TEST(PaletteLayout, EveryPartLiesOnTheScreen) {
    // Every area is asked for rows 0 to 2, including areas with no rows, so each answer must still
    // lie on the screen.
    for (int area = 0; area < kAreaCount; ++area) {
        for (int16_t c = 0; c < 3; ++c) {
            const ScreenRect r = PaletteRect(static_cast<PaletteArea>(area), c);
            EXPECT_GE(r.x1, 0) << area;
            EXPECT_GE(r.y1, 0) << area;
            EXPECT_LT(r.x2, kGraphicsWidth) << area;
            EXPECT_LT(r.y2, kGraphicsHeight) << area;
        }
    }
}

class PaletteScreen : public probe::SuiteTest {};

TEST_F(PaletteScreen, IsDrawnWhereTheTableSays) {
    SetGraphicsMode();
    StandardPalette(ProgramPalette);
    PickUiColours(ProgramPalette, Editor.colours);
    // With colour 77 selected, the colour box must be filled entirely with 77, and the bar must
    // show colour i at column i on its top and bottom rows.
    Editor.selected = 77;
    DrawEditorScreen();
    const ScreenRect bar = PaletteRect(kAreaBar);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(probe::PixelAt(bar.x1 + i, bar.y1), i) << i;
        EXPECT_EQ(probe::PixelAt(bar.x1 + i, bar.y2), i) << i;
    }
    const ScreenRect box = PaletteRect(kAreaColourBox);
    EXPECT_EQ(probe::CountPixels(box.x1, box.y1, box.x2, box.y2, 77), box.Width() * box.Height());
    // The digits of each value stand on their green field.
    for (int16_t c = 0; c < 3; ++c) {
        const ScreenRect digits = PaletteRect(kAreaValueDigits, c);
        const int area = digits.Width() * digits.Height();
        const int green = probe::CountPixels(digits.x1, digits.y1, digits.x2, digits.y2, Editor.colours.c[kUiGreen]);
        // The green field must cover more than half of the digits' rectangle, but not all of it,
        // because the digits are drawn in another colour.
        EXPECT_GT(green, area / 2) << c;
        EXPECT_LT(green, area) << c;
    }
}

}  // namespace
