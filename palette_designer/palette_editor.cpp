// The palette editing screen: the main loop on keys and pointer, the rocker
// keys with their repeat, the buttons, and drag and drop on the bar.
#include "palette_designer/palette_editor.h"
#include "input/globals.h"
#include "input/pointer.h"
#include "input/ticks.h"
#include "palette_designer/editor_layout.h"
#include "palette_designer/palette_designer.h"
#include "platform/keyboard.h"
#include "shell/skeleton.h"
#include "textui/prompts.h"
#include "video/draw.h"
#include "video/modes.h"
#include "video/palette_tools.h"
#include "video/widgets.h"

namespace {

constexpr int16_t kFadeFrames = 65;

constexpr ScreenRect kBar = PaletteRect(kAreaBar);
constexpr ScreenRect kDragLine = PaletteRect(kAreaDragLine);

void ScreenPointerLimits() {
    const ScreenRect r = PaletteRect(kAreaPointerRange);
    SetPointerLimits(r.x1, r.y1, r.x2, r.y2);
}

bool OverBar(int16_t px, int16_t py) { return kBar.Contains(px, py); }

const char* ModeLabel() { return Editor.dropMode == DropMode::Copy ? "      Copy Mode    " : "      Move Mode    "; }

void SelectEntry(int16_t entry) {
    Editor.selected = static_cast<int16_t>(entry & 0xFF);
    RefreshSelection();
}

// The drag line joins the source column and the pointer's column below the
// bar, in the source's colour, from row `top` down.
void DrawDragLine(int16_t column, int16_t colour, int16_t top = kDragLine.y1) {
    const int16_t sourceColumn = static_cast<int16_t>(kBar.x1 + Editor.dragSource);
    DrawLine(column, top, column, kDragLine.y2, colour);
    DrawLine(sourceColumn, top, sourceColumn, kDragLine.y2, colour);
    DrawLine(column, kDragLine.y2, sourceColumn, kDragLine.y2, colour);
}

// Takes the previous drag line away: black below the bar, the bar well's
// bottom edge put back at the old pointer column.
void EraseDragLine() {
    const int16_t column = Editor.dragColumn;
    if (column < 0) return;
    DrawDragLine(column, Editor.colours.c[kUiBlack]);
    const int16_t y = kDragLine.y1;
    PutPixel(column, y, Editor.colours.c[kUiFace]);
    PutPixel(column, static_cast<int16_t>(y + 1), Editor.colours.c[kUiFace]);
    PutPixel(column, static_cast<int16_t>(y + 2), Editor.colours.c[kUiLightBorder]);
    PutPixel(column, static_cast<int16_t>(y + 3), Editor.colours.c[kUiDarkBorder]);
}

void ShowDragLine(int16_t px) {
    EraseDragLine();
    Editor.dragColumn = px;
    DrawDragLine(px, Editor.dragSource);
}

void StartDrag(int16_t px, int16_t buttons) {
    Editor.dragSource = static_cast<int16_t>(px - kBar.x1);
    Editor.dragButtons = buttons;
    Editor.dragColumn = -1;
    ShowPointer(0);
    SetPointerLimits(kBar.x1, kBar.y1, kBar.x2, kBar.y2);
}

// The buttons changed: the colour dragged from the source lands on the
// entry under the pointer.
void Drop(int16_t px, int16_t buttons) {
    const int16_t target = static_cast<int16_t>(px - kBar.x1);
    // The line goes below the bar well's lower edge; the well, drawn again
    // next, puts the edge back.
    if (Editor.dragColumn >= 0)
        DrawDragLine(Editor.dragColumn, Editor.colours.c[kUiBlack], static_cast<int16_t>(kDragLine.y1 + 4));
    if (Editor.dropMode == DropMode::Copy) {
        CopyEntry(Editor.dragSource, target);
    } else {
        MoveEntry(Editor.dragSource, target);
    }
    SavedFlag = 0;
    WriteDacAll(ProgramPalette);
    if (buttons >= 2) {
        DrawBarWell();
    } else if (!RefreshUiColours()) {
        DrawBarWell();
        DrawStatusWell();
        RefreshSelection();
        ShowPointer(1);
    }
    ScreenPointerLimits();
    Editor.dragSource = -1;
    Editor.dragColumn = -1;
    Editor.droppedWith = buttons;
}

// While the rocker key stays held the steps come at once, 16 ticks later,
// then one a tick.
bool RockerStepDue() {
    if (Editor.repeatInterval < 0) return true;
    const uint32_t elapsed = TickCount - Editor.lastStep;
    return elapsed > static_cast<uint32_t>(Editor.repeatInterval);
}

void RockerStep(int16_t rocker) {
    const int16_t component = static_cast<int16_t>((rocker - 1) % 3);
    if (Editor.pressedRocker != rocker) {
        DrawRocker(Editor.pressedRocker, false);
        Editor.pressedRocker = rocker;
    }
    DrawRocker(rocker, true);
    StepComponent(component, rocker > 3 ? 1 : -1);
    Editor.lastStep = TickCount;
    Editor.repeatInterval = Editor.repeatInterval < 0 ? 15 : 0;
    DrawValues();
    const uint8_t* rgb = &ProgramPalette[3 * Editor.selected];
    WriteDacEntry(Editor.selected, rgb[0], rgb[1], rgb[2]);
}

void ShowHelp() {
    ShowPointer(0);
    SetTextMode();
    ShowHelpScreen("pal.hlp");
    ShowPointer(1);
    SetGraphicsMode();
    DrawEditorScreen();
    FadeToPalette(ProgramPalette, kFadeFrames);
    WaitPointerRelease();
    RefreshSelection();
}

// The left button alone: buttons, the bar, the rocker keys and the value
// fields. Returns true when the screen is to be left.
bool LeftButton(int16_t px, int16_t py) {
    if (PaletteRect(kAreaMenuHit).Contains(px, py)) return true;
    if (PaletteRect(kAreaHelpHit).Contains(px, py)) {
        ShowHelp();
        return false;
    }
    if (OverBar(px, py)) {
        const int16_t entry = static_cast<int16_t>(px - kBar.x1);
        if (entry != Editor.selected) SelectEntry(entry);
        return false;
    }
    for (int16_t c = 0; c < 3; ++c) {
        if (PaletteRect(kAreaMinusHit, c).Contains(px, py) || PaletteRect(kAreaPlusHit, c).Contains(px, py)) {
            const bool plus = PaletteRect(kAreaPlusHit, c).Contains(px, py);
            if (RockerStepDue()) RockerStep(static_cast<int16_t>(1 + c + (plus ? 3 : 0)));
        } else if (PaletteRect(kAreaValueHit, c).Contains(px, py)) {
            EnterNewValue(c);
        }
    }
    return false;
}

// A key: returns true when the screen is to be left.
bool HandleKey(uint16_t key, int16_t buttons) {
    const uint8_t ch = KeyChar(key);
    const uint8_t scan = KeyScan(key);
    if ((ch == 0 && scan == Key::ScanLeft) || ch == '-') {
        SelectEntry(static_cast<int16_t>(Editor.selected + 255));
    } else if ((ch == 0 && scan == Key::ScanRight) || ch == '+' || ch == '=') {
        SelectEntry(static_cast<int16_t>(Editor.selected + 1));
    } else if (IsAnswer(key, 'C') && !(buttons & 1)) {
        Editor.dropMode = DropMode::Copy;
    } else if (IsAnswer(key, 'M') && !(buttons & 1)) {
        Editor.dropMode = DropMode::Move;
    } else if (ch == Key::CharEscape || IsAnswer(key, 'Q')) {
        return true;
    }
    return false;
}

void EnterScreen() {
    Editor.selected = 1;
    Editor.dropMode = DropMode::Move;
    Editor.dragSource = -1;
    Editor.dragColumn = -1;
    Editor.droppedWith = -1;
    Editor.pressedRocker = kNoRocker;
    Editor.repeatInterval = -1;
    SetGraphicsMode();
    PickUiColours(ProgramPalette, Editor.colours);
    // Everything is drawn while the screen shows only black, then faded in.
    FillDac(&ProgramPalette[3 * Editor.colours.c[kUiBlack]]);
    DrawEditorScreen();
    FadeToPalette(ProgramPalette, kFadeFrames);
    WaitPointerRelease();
    SetPointerPos(180, 170);  // below the colour box
    ScreenPointerLimits();
    ShowPointer(1);
}

}  // namespace

void PaletteEditor() {
    EnterScreen();
    for (;;) {
        int16_t px = 0, py = 0, buttons = 0;
        GetPointerState(&px, &py, &buttons);
        // During a drag the line follows the pointer until a button changes
        // or a key comes.
        if (Editor.dragSource >= 0) {
            for (;;) {
                ShowDragLine(px);
                if ((buttons & 1) || buttons != Editor.dragButtons || BiosKeyWaiting()) break;
                GetPointerState(&px, &py, &buttons);
            }
        }
        if (BiosKeyWaiting()) {
            if (HandleKey(BiosReadKey(), buttons)) break;
        } else if (Editor.dragSource >= 0) {
            Drop(px, buttons);
        }
        // Both buttons held would otherwise start a drag and drop it again
        // on every poll, drawing the bar each time.
        if (buttons != Editor.droppedWith) Editor.droppedWith = -1;
        if (OverBar(px, py) && buttons >= 2 && Editor.droppedWith < 0) {
            if (Editor.dragSource < 0) StartDrag(px, buttons);
            if (!(buttons & 1)) DrawStatusLabel(ModeLabel());
        }
        if (buttons == 1) {
            if (LeftButton(px, py)) break;
        } else {
            if (Editor.repeatInterval != -1) {
                Editor.repeatInterval = -1;
                RefreshUiColours();
                WriteDacAll(ProgramPalette);
            }
            if (buttons == 0 && Editor.pressedRocker != kNoRocker) {
                DrawRocker(Editor.pressedRocker, false);
                Editor.pressedRocker = kNoRocker;
            }
        }
    }
    Pointer.Hide();
    SetTextMode();
}
