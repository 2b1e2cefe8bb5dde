// The changes the palette editing screen makes to the palette: moving and
// copying entries, stepping a component with the rocker keys and typing a
// new value. Every change marks the palette as unsaved.
#include <cstring>

#include "input/pointer.h"
#include "palette_designer/editor_layout.h"
#include "palette_designer/palette_designer.h"
#include "palette_designer/palette_editor.h"
#include "shell/skeleton.h"
#include "video/modes.h"
#include "video/widgets.h"

namespace {

constexpr uint8_t kMaxComponent = 63;

bool ValidEntry(int16_t n) { return n >= 0 && n <= 255; }

}  // namespace

// The entries between the two places shift by one towards the source, and
// the source's colour lands at the target.
void MoveEntry(int16_t source, int16_t target) {
    SavedFlag = 0;
    if (!ValidEntry(source) || !ValidEntry(target) || source == target) return;
    uint8_t moved[3];
    std::memcpy(moved, &ProgramPalette[3 * source], 3);
    if (source > target) {
        std::memmove(&ProgramPalette[3 * (target + 1)], &ProgramPalette[3 * target], 3 * (source - target));
    } else {
        std::memmove(&ProgramPalette[3 * source], &ProgramPalette[3 * (source + 1)], 3 * (target - source));
    }
    std::memcpy(&ProgramPalette[3 * target], moved, 3);
}

void CopyEntry(int16_t source, int16_t target) {
    SavedFlag = 0;
    if (!ValidEntry(source) || !ValidEntry(target)) return;
    std::memmove(&ProgramPalette[3 * target], &ProgramPalette[3 * source], 3);
}

// One rocker step: +1 wraps 63 to 0, -1 wraps 0 to 63. A value above 63
// (from a damaged file) steps back into the range.
void StepComponent(int16_t component, int16_t delta) {
    if (component < 0 || component > 2) return;
    uint8_t& value = ProgramPalette[3 * Editor.selected + component];
    if (delta > 0) {
        value = value >= kMaxComponent ? 0 : static_cast<uint8_t>(value + 1);
    } else {
        value = (value == 0 || value > kMaxComponent) ? kMaxComponent : static_cast<uint8_t>(value - 1);
    }
    SavedFlag = 0;
}

bool ReadComponentValue(const char* text, uint8_t* value) {
    if (!text || !*text) return false;
    int number = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        number = number * 10 + (*p - '0');
        if (number > kMaxComponent) return false;
    }
    *value = static_cast<uint8_t>(number);
    return true;
}

// The typed text is taken whether the edit ended with Enter or Esc; only a
// number 0..63 changes the value.
void EnterNewValue(int16_t component) {
    if (component < 0 || component > 2) return;
    ShowPointer(0);
    const ScreenRect status = PaletteRect(kAreaStatusWell);
    DrawLabel(status.x1, status.y1, "Enter new value:   ", Editor.colours);
    char buffer[3] = "";
    const ScreenRect field = PaletteRect(kAreaNewValue);
    EditTextGraphic(field.x1, field.y1, Editor.colours.c[kUiBlack], Editor.colours.c[kUiGreen], buffer, 2);
    uint8_t value = 0;
    if (ReadComponentValue(buffer, &value)) {
        ProgramPalette[3 * Editor.selected + component] = value;
        SavedFlag = 0;
    }
    const uint8_t* rgb = &ProgramPalette[3 * Editor.selected];
    WriteDacEntry(Editor.selected, rgb[0], rgb[1], rgb[2]);
    ShowPointer(1);
    if (!RefreshUiColours()) DrawValues();
    WriteDacAll(ProgramPalette);
}
