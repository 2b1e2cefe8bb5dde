// Drawing the palette editing screen: the bar of 256 colours, the value
// panel with its rocker keys, the buttons, the colour box and the status
// well, all in the widget colours picked from the palette being edited.
#include <cstdio>

#include "input/pointer.h"
#include "palette_designer/editor_layout.h"
#include "palette_designer/palette_designer.h"
#include "palette_designer/palette_editor.h"
#include "palette_designer/rocker_icons.h"
#include "platform/video.h"
#include "video/draw.h"
#include "video/modes.h"
#include "video/widgets.h"

PaletteEditorState Editor;

namespace {

uint8_t Ui(UiField field) { return Editor.colours.c[field]; }

int16_t S16(int v) { return static_cast<int16_t>(v); }

void Well(PaletteArea area, int16_t mx, int16_t my) {
    const ScreenRect r = PaletteRect(area);
    DrawWell(r.x1, r.y1, r.Width(), r.Height(), mx, my, Editor.colours);
}

// A rocker key's picture, 16 x 11 pixels at the top left of its rectangle;
// a pressed key is drawn one pixel lower in the lit colours.
void DrawRockerKey(PaletteArea key, int16_t c, bool pressed) {
    const ScreenRect r = PaletteRect(key, c);
    const uint8_t* icon = key == kAreaPlusKey ? PlusIcon.data() : MinusIcon.data();
    const int16_t w = S16(r.Width() - 1), h = S16(r.Height() - 1);
    if (pressed) {
        DrawIcon(r.x1, S16(r.y1 + 1), icon, w, h, ButtonAltColours, 0);
    } else {
        DrawIcon(r.x1, r.y1, icon, w, h, Editor.colours.c, 0);
    }
}

// The rocker keys of component c, with the column between them lit.
void DrawRockerKeys(int16_t c) {
    DrawRockerKey(kAreaMinusKey, c, false);
    DrawRockerKey(kAreaPlusKey, c, false);
    const ScreenRect minus = PaletteRect(kAreaMinusKey, c);
    const int16_t column = S16(minus.x2 + 1);
    DrawLine(column, S16(minus.y1 + 1), column, minus.y2, Ui(kUiLightBorder));
    PutPixel(column, minus.y2, Ui(kUiShadow));
}

// The three rows, each with its name, parted by a line of the face colour;
// the face colour also fills the two columns left of the minus keys.
void DrawValuePanel() {
    static const char* const kNames[3] = {"Red     ", "Green   ", "Blue    "};
    Well(kAreaValueWell, 2, 2);
    const ScreenRect well = PaletteRect(kAreaValueWell);
    for (int16_t c = 0; c < 3; ++c) DrawLabel(well.x1, S16(well.y1 + kValueRowPitch * c), kNames[c], Editor.colours);
    for (int16_t c = 0; c < 2; ++c) {
        const int16_t y = S16(well.y1 + kValueRowPitch * c + 9);
        DrawLine(well.x1, y, S16(well.x2 + 1), y, Ui(kUiFace));
    }
    const ScreenRect minus = PaletteRect(kAreaMinusKey);
    FillRect(S16(minus.x1 - 2), S16(minus.y1 + 1), S16(minus.x1 - 1), well.y2, Ui(kUiFace));
    for (int16_t c = 0; c < 3; ++c) DrawRockerKeys(c);
}

void DrawButtonPanel() {
    const ScreenRect panel = PaletteRect(kAreaButtonPanel);
    DrawRaisedPanel(panel.x1, panel.y1, panel.Width(), panel.Height(), Editor.colours);
    DrawHelpButton(PaletteRect(kAreaHelpButton).x1, PaletteRect(kAreaHelpButton).y1, Editor.colours.c);
    DrawMenuButton(PaletteRect(kAreaMenuButton).x1, PaletteRect(kAreaMenuButton).y1, Editor.colours.c);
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
    Well(kAreaStatusWell, 2, 2);
    const ScreenRect r = PaletteRect(kAreaStatusWell);
    FillRect(r.x1, r.y1, r.x2, r.y2, Ui(kUiLightBorder));
}

void DrawStatusLabel(const char* text) {
    const int16_t shown = HidePointerForDrawing();
    DrawLabel(PaletteRect(kAreaStatusWell).x1, PaletteRect(kAreaStatusWell).y1, text, Editor.colours);
    RestorePointer(shown);
}

void DrawBarWell() { Well(kAreaBar, 5, 2); }

void DrawEditorScreen() {
    ShowPointer(0);
    DrawStatusWell();
    DrawBarWell();
    const ScreenRect bar = PaletteRect(kAreaBar);
    for (int16_t i = 0; i < 256; ++i) DrawLine(S16(bar.x1 + i), bar.y1, S16(bar.x1 + i), bar.y2, i);
    DrawValuePanel();
    DrawButtonPanel();
    Well(kAreaColourWell, 2, 2);
    DrawColourBox();
    ShowPointer(1);
    DrawValues();
}

// The selected colour, a face-coloured edge under it, and its number under
// that (entry 255 is "Clear").
void DrawColourBox() {
    const int16_t shown = HidePointerForDrawing();
    const ScreenRect box = PaletteRect(kAreaColourBox);
    FillRect(box.x1, box.y1, box.x2, box.y2, Editor.selected);
    FillRect(S16(box.x1 - 1), S16(box.y2 + 1), box.x2, S16(box.y2 + 2), Ui(kUiFace));
    char label[16];
    if (Editor.selected == 255) {
        std::snprintf(label, sizeof label, "    Clear   ");
    } else {
        std::snprintf(label, sizeof label, " Color #%3d ", Editor.selected);
    }
    DrawLabel(box.x1, S16(box.y2 + 4), label, Editor.colours);
    RestorePointer(shown);
}

void DrawValues() {
    const int16_t shown = HidePointerForDrawing();
    for (int16_t c = 0; c < 3; ++c) {
        const ScreenRect r = PaletteRect(kAreaValueDigits, c);
        FillRect(r.x1, r.y1, r.x2, r.y2, Ui(kUiGreen));
        char text[8];
        std::snprintf(text, sizeof text, "%2d", ProgramPalette[3 * Editor.selected + c]);
        DrawText8(r.x1, r.y1, Ui(kUiBlack), text);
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
    const int16_t c = S16((rocker - 1) % 3);
    const int16_t shown = HidePointerForDrawing();
    DrawRockerKey(rocker > 3 ? kAreaPlusKey : kAreaMinusKey, c, pressed);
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
        FillRect(0, 0, kGraphicsWidth - 1, kGraphicsHeight - 1, Ui(kUiBlack));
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
