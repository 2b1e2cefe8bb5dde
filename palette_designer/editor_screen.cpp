// Drawing the palette editing screen: the bar of 256 colours, the value
// panel with its rocker keys, the buttons, the colour box and the status
// well, all in the widget colours picked from the palette being edited.
#include <cstdio>

#include "input/pointer.h"
#include "palette_designer/palette_designer.h"
#include "palette_designer/palette_editor.h"
#include "palette_designer/rocker_icons.h"
#include "video/draw.h"
#include "video/modes.h"
#include "video/widgets.h"

PaletteEditorState Editor;

namespace {

uint8_t Ui(UiField field) {
    return Editor.colours.c[field];
}

// The rocker keys of component c: minus at (97, 104 + 11c), plus at
// (114, 104 + 11c); a pressed key is drawn one pixel lower in the lit colours.
void DrawRockerKeys(int16_t c) {
    const int16_t y = static_cast<int16_t>(104 + 11 * c);
    DrawIcon(97, y, MinusIcon.data(), 15, 10, Editor.colours.c, 0);
    DrawIcon(114, y, PlusIcon.data(), 15, 10, Editor.colours.c, 0);
    DrawLine(113, static_cast<int16_t>(y + 1), 113, static_cast<int16_t>(y + 10), Ui(kUiLightBorder));
    PutPixel(113, static_cast<int16_t>(y + 10), Ui(kUiShadow));
}

void DrawValuePanel() {
    DrawWell(30, 106, 100, 31, 2, 2, Editor.colours);
    DrawLabel(30, 106, "Red     ", Editor.colours);
    DrawLabel(30, 117, "Green   ", Editor.colours);
    DrawLabel(30, 128, "Blue    ", Editor.colours);
    DrawLine(30, 115, 130, 115, Ui(kUiFace));
    DrawLine(30, 126, 130, 126, Ui(kUiFace));
    FillRect(95, 105, 96, 136, Ui(kUiFace));
    for (int16_t c = 0; c < 3; ++c) DrawRockerKeys(c);
}

void DrawButtonPanel() {
    DrawRaisedPanel(27, 58, 40, 26, Editor.colours);
    DrawHelpButton(29, 59, Editor.colours.c);
    DrawMenuButton(29, 71, Editor.colours.c);
}

}  // namespace

int16_t HidePointerForDrawing() {
    const int16_t shown = ShowPointer(2);
    if (shown) ShowPointer(0);
    return shown;
}

void RestorePointer(int16_t wasShown) {
    if (wasShown) ShowPointer(1);
}

void DrawStatusWell() {
    DrawWell(30, 160, 153, 9, 2, 2, Editor.colours);
    FillRect(30, 160, 182, 168, Ui(kUiLightBorder));
}

void DrawStatusLabel(const char* text) {
    const int16_t shown = HidePointerForDrawing();
    DrawLabel(30, 160, text, Editor.colours);
    RestorePointer(shown);
}

void DrawBarWell() {
    DrawWell(33, 26, 256, 11, 5, 2, Editor.colours);
}

void DrawEditorScreen() {
    ShowPointer(0);
    DrawStatusWell();
    DrawBarWell();
    for (int16_t i = 0; i < 256; ++i) DrawLine(static_cast<int16_t>(33 + i), 26, static_cast<int16_t>(33 + i), 36, i);
    DrawValuePanel();
    DrawButtonPanel();
    DrawWell(195, 60, 97, 109, 2, 2, Editor.colours);
    DrawColourBox();
    ShowPointer(1);
    DrawValues();
}

void DrawColourBox() {
    const int16_t shown = HidePointerForDrawing();
    FillRect(195, 60, 291, 156, Editor.selected);
    FillRect(194, 157, 291, 158, Ui(kUiFace));
    char label[16];
    if (Editor.selected == 255) {
        std::snprintf(label, sizeof label, "    Clear   ");
    } else {
        std::snprintf(label, sizeof label, " Color #%3d ", Editor.selected);
    }
    DrawLabel(195, 160, label, Editor.colours);
    RestorePointer(shown);
}

void DrawValues() {
    const int16_t shown = HidePointerForDrawing();
    for (int c = 0; c < 3; ++c) {
        const int16_t y = static_cast<int16_t>(107 + 11 * c);
        FillRect(79, y, 94, static_cast<int16_t>(y + 7), Ui(kUiGreen));
        char text[8];
        std::snprintf(text, sizeof text, "%2d", ProgramPalette[3 * Editor.selected + c]);
        DrawText8(79, y, Ui(kUiBlack), text);
    }
    RestorePointer(shown);
}

void RefreshSelection() {
    DrawColourBox();
    DrawValues();
    const uint8_t* rgb = &ProgramPalette[3 * Editor.selected];
    WriteDacEntry(Editor.selected, rgb[0], rgb[1], rgb[2]);
}

void DrawRocker(int16_t rocker, bool pressed) {
    if (rocker < 1 || rocker > 6) return;
    const int16_t c = static_cast<int16_t>((rocker - 1) % 3);
    const bool plus = rocker > 3;
    const int16_t x = plus ? 114 : 97;
    const int16_t shown = HidePointerForDrawing();
    if (pressed) {
        DrawIcon(x, static_cast<int16_t>(105 + 11 * c), plus ? PlusIcon.data() : MinusIcon.data(), 15, 10,
                 ButtonAltColours, 0);
    } else {
        DrawIcon(x, static_cast<int16_t>(104 + 11 * c), plus ? PlusIcon.data() : MinusIcon.data(), 15, 10,
                 Editor.colours.c, 0);
    }
    RestorePointer(shown);
}

// The widget colours follow the palette. When the desk grey itself has moved
// to another entry, everything drawn in the old grey is wiped first: the
// screen is cleared in the new black and drawn again from scratch. (The
// comparison of the other fields below does not look at the grey.)
int16_t RefreshUiColours() {
    const UiColours old = Editor.colours;
    PickUiColours(ProgramPalette, Editor.colours);
    if (old.c[kUiFace] != Editor.colours.c[kUiFace]) {
        ShowPointer(0);
        FillRect(0, 0, 319, 199, Ui(kUiBlack));
        DrawEditorScreen();
        return 1;
    }
    for (int field = 1; field < 9; ++field) {
        if (old.c[field] != Editor.colours.c[field]) {
            DrawEditorScreen();
            return 1;
        }
    }
    return 0;
}
