// The rocker step of the palette editor on a component: wrapping at both
// ends, and a damaged value above 63 brought back into the range.
#include <gtest/gtest.h>

#include <cstdint>

#include "palette_designer/palette_designer.h"
#include "palette_designer/palette_editor.h"
#include "shell/skeleton.h"
#include "tests/support/fixture.h"

namespace {

struct StepCase {
    const char* name;
    uint8_t value;
    int16_t delta;
    uint8_t expected;
};

class RockerStep : public probe::SuiteTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(RockerStep, ChangesTheSelectedEntrysComponentOnly) {
    const StepCase& c = GetParam();
    Editor.selected = 7;
    for (int i = 0; i < kPaletteSize; ++i) ProgramPalette[i] = 33;
    ProgramPalette[3 * 7 + 1] = c.value;
    SavedFlag = 1;
    StepComponent(1, c.delta);
    EXPECT_EQ(ProgramPalette[3 * 7 + 1], c.expected);
    EXPECT_EQ(ProgramPalette[3 * 7], 33);
    EXPECT_EQ(ProgramPalette[3 * 7 + 2], 33);
    EXPECT_EQ(SavedFlag, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RockerStep,
    ::testing::Values(StepCase{"PlusAddsOne", 0, 1, 1}, StepCase{"PlusReaches63", 62, 1, 63},
                      StepCase{"PlusWraps63ToZero", 63, 1, 0}, StepCase{"MinusWrapsZeroTo63", 0, -1, 63},
                      StepCase{"MinusTakesOne", 1, -1, 0},
                      // Values a damaged file may hold: stepped back into 0..63.
                      StepCase{"PlusOn64GivesZero", 64, 1, 0}, StepCase{"PlusOn255GivesZero", 255, 1, 0},
                      StepCase{"MinusOn64Gives63", 64, -1, 63}, StepCase{"MinusOn200Gives63", 200, -1, 63}),
    probe::CaseName());

}  // namespace
