// The palette editing screen's state and its parts, shared by the files of
// the screen: drawing, the edits of the palette, and the main loop.
#pragma once
#include <cstdint>

#include "video/widgets.h"

enum class DropMode : uint8_t { Move, Copy };

// Which rocker key is shown pressed: 0 none, 1..3 the minus key of red,
// green, blue, 4..6 the plus key of red, green, blue.
constexpr int16_t kNoRocker = 0;

struct PaletteEditorState {
    int16_t selected = 1;  // the selected entry, 0..255
    DropMode dropMode = DropMode::Move;
    UiColours colours{};      // picked from the palette being edited
    int16_t dragSource = -1;  // entry where the drag started; -1 when none
    int16_t dragButtons = 0;  // the buttons that started it
    // The buttons held when the last drag was dropped, while they stay so
    // (-1 otherwise): a drop with a button of 2 or more still down starts no
    // new drag until the buttons change.
    int16_t droppedWith = -1;
    int16_t dragColumn = -1;  // column of the drag line on the screen; -1 when none
    int16_t pressedRocker = kNoRocker;
    int16_t repeatInterval = -1;  // -1 when no rocker key is held, then 15, then 0
    uint32_t lastStep = 0;        // TickCount of the last rocker step
};
extern PaletteEditorState Editor;

// Drawing (editor_screen.cpp). The parts hide the pointer while they draw
// where it may stand and show it again afterwards if it was shown.
int16_t HidePointerForDrawing();
void RestorePointer(int16_t wasShown);
void DrawEditorScreen();
void DrawBarWell();
void DrawStatusWell();
void DrawColourBox();
void DrawValues();
void RefreshSelection();
void DrawRocker(int16_t rocker, bool pressed);
void DrawStatusLabel(const char* text);
int16_t RefreshUiColours();

// Changes of the palette (palette_edits.cpp).
void MoveEntry(int16_t source, int16_t target);
void CopyEntry(int16_t source, int16_t target);
void StepComponent(int16_t component, int16_t delta);
void EnterNewValue(int16_t component);
// True when `text` is a decimal number 0..63; its value goes to *value.
bool ReadComponentValue(const char* text, uint8_t* value);
