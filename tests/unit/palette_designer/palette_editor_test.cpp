// The palette editing screen while both buttons are held on the bar: the
// drag they start ends at once, and nothing is drawn again while they stay
// down.
#include <gtest/gtest.h>

#include <string>

#include "palette_designer/palette_designer.h"
#include "platform/common/machine.h"
#include "tests/support/fixture.h"
#include "video/palette_tools.h"

namespace {

class PaletteEditorBar : public probe::SuiteTest {
protected:
    // Runs the editing screen with `script`; the mode sets and
    // colour-register writes it made.
    static uint32_t VideoChangesOf(const std::string& script) {
        probe::ResetSuiteGlobals();
        EXPECT_TRUE(probe::MouseSession(script));
        StandardPalette(ProgramPalette);
        const uint32_t before = TheMachine().videoChanges;
        PaletteEditor();
        return TheMachine().videoChanges - before;
    }
};

TEST_F(PaletteEditorBar, BothButtonsHeldOnTheBarRedrawNothingWhileTheyStayDown) {
    const std::string onBar = "wait 1200\nmove 43 30\npress both\n";
    const uint32_t shortHold = VideoChangesOf(onBar + "wait 100\nrelease\nwait 100\nkey Esc\n");
    const uint32_t longHold = VideoChangesOf(onBar + "wait 3000\nrelease\nwait 100\nkey Esc\n");
    // Holding them 30 times as long costs no more than a few writes (each
    // redraw of the bar writes all 256 colour registers).
    EXPECT_LT(longHold - shortHold, 64u) << shortHold << " " << longHold;
}

TEST_F(PaletteEditorBar, RightThenBothStillDropsTheDraggedColour) {
    ASSERT_TRUE(
        probe::MouseSession("wait 1200\nmove 43 30\npress right\nmove 53 30\nwait 100\npress both\n"
                            "wait 500\nrelease\nwait 100\nkey Esc\n"));
    for (int i = 0; i < 768; ++i) ProgramPalette[i] = static_cast<uint8_t>(i / 3 % 64);
    PaletteEditor();
    // Move mode: entry 10 went to 20, 11..20 moved down one.
    EXPECT_EQ(ProgramPalette[3 * 20], 10);
    EXPECT_EQ(ProgramPalette[3 * 10], 11);
    EXPECT_EQ(ProgramPalette[3 * 21], 21);
}

}  // namespace
