// The palette editing screen: the main loop on keys and pointer, the rocker
// keys with their repeat, the buttons, and drag and drop on the bar.
#include "input/globals.h"
#include "input/pointer.h"
#include "input/ticks.h"
#include "palette_designer/palette_designer.h"
#include "palette_designer/palette_editor.h"
#include "platform/keyboard.h"
#include "shell/skeleton.h"
#include "textui/prompts.h"
#include "video/draw.h"
#include "video/modes.h"
#include "video/palette_tools.h"
#include "video/widgets.h"

namespace {

constexpr int16_t kFadeFrames = 65;

// The bar of 256 colours: colour i is the column 33 + i, rows 26..36.
constexpr int16_t kBarLeft = 33;
constexpr int16_t kBarRight = 288;
constexpr int16_t kBarTop = 26;
constexpr int16_t kBarBottom = 36;


void ScreenPointerLimits() {
    SetPointerLimits(23, 16, 299, 177);
}

bool OverBar(int16_t px, int16_t py) {
    return py >= kBarTop && py <= kBarBottom && px >= kBarLeft && px <= kBarRight;
}

bool Inside(int16_t v, int16_t low, int16_t high) {
    return v >= low && v <= high;
}

// The component of a value-panel row, or -1 between the rows.
int16_t ComponentAt(int16_t py) {
    if (Inside(py, 107, 116)) return 0;
    if (Inside(py, 118, 127)) return 1;
    if (Inside(py, 129, 138)) return 2;
    return -1;
}

const char* ModeLabel() {
    return Editor.dropMode == DropMode::Copy ? "      Copy Mode    " : "      Move Mode    ";
}

void SelectEntry(int16_t entry) {
    Editor.selected = static_cast<int16_t>(entry & 0xFF);
    RefreshSelection();
}

// The drag line joins the source column and the pointer's column below the
// bar, in the source's colour.
void DrawDragLine(int16_t column, int16_t colour) {
    const int16_t sourceColumn = static_cast<int16_t>(kBarLeft + Editor.dragSource);
    DrawLine(column, 37, column, 46, colour);
    DrawLine(sourceColumn, 37, sourceColumn, 46, colour);
    DrawLine(column, 46, sourceColumn, 46, colour);
}

// Takes the previous drag line away: black below the bar, the bar well's
// bottom edge put back at the old pointer column.
void EraseDragLine() {
    const int16_t column = Editor.dragColumn;
    if (column < 0) return;
    DrawDragLine(column, Editor.colours.c[kUiBlack]);
    PutPixel(column, 37, Editor.colours.c[kUiFace]);
    PutPixel(column, 38, Editor.colours.c[kUiFace]);
    PutPixel(column, 39, Editor.colours.c[kUiLightBorder]);
    PutPixel(column, 40, Editor.colours.c[kUiDarkBorder]);
}

void ShowDragLine(int16_t px) {
    EraseDragLine();
    Editor.dragColumn = px;
    DrawDragLine(px, Editor.dragSource);
}

void StartDrag(int16_t px, int16_t buttons) {
    Editor.dragSource = static_cast<int16_t>(px - kBarLeft);
    Editor.dragButtons = buttons;
    Editor.dragColumn = -1;
    ShowPointer(0);
    SetPointerLimits(kBarLeft, kBarTop, kBarRight, kBarBottom);
}

// The buttons changed: the colour dragged from the source lands on the
// entry under the pointer.
void Drop(int16_t px, int16_t buttons) {
    const int16_t target = static_cast<int16_t>(px - kBarLeft);
    const uint8_t black = Editor.colours.c[kUiBlack];
    if (Editor.dragColumn >= 0) {
        const int16_t column = Editor.dragColumn;
        const int16_t sourceColumn = static_cast<int16_t>(kBarLeft + Editor.dragSource);
        DrawLine(column, 41, column, 46, black);
        DrawLine(sourceColumn, 41, sourceColumn, 46, black);
        DrawLine(column, 46, sourceColumn, 46, black);
    }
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
    if (Inside(px, 30, 64) && Inside(py, 72, 81)) return true;
    if (Inside(px, 30, 64) && Inside(py, 60, 69)) {
        ShowHelp();
        return false;
    }
    if (OverBar(px, py)) {
        const int16_t entry = static_cast<int16_t>(px - kBarLeft);
        if (entry != Editor.selected) SelectEntry(entry);
        return false;
    }
    const int16_t component = ComponentAt(py);
    if (component < 0) return false;
    if (Inside(px, 97, 112) || Inside(px, 115, 129)) {
        if (RockerStepDue()) RockerStep(static_cast<int16_t>(1 + component + (px >= 115 ? 3 : 0)));
    } else if (Inside(px, 31, 93)) {
        EnterNewValue(component);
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
    SetPointerPos(180, 170);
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
