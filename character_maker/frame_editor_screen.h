// The frame editor's state and its parts, shared by the files of the
// screen: drawing (frame_editor_screen.cpp), the figure, stage and
// preview (frame_stage.cpp), SHOOT (frame_shoot.cpp) and the loop
// (frame_editor.cpp).
#pragma once
#include <cstdint>

#include "character_maker/frame_edits.h"
#include "character_maker/frame_layout.h"
#include "video/widgets.h"

struct FrameEditorState {
    uint8_t* sequence = nullptr;  // the sequence record, edited in place
    int r = 0;                    // the current frame, 0..10
    FrameRecord figure{};         // the working copy that follows the pointer
    int16_t px = 0, py = 0;       // the pointer where the figure is drawn
    bool figureShown = false;     // drawn, with the screen under it saved
    UiColours colours{};
    // The preview.
    int previewFrame = kPastLastFrame;
    uint32_t previewChange = 0;
    int32_t previewLeft = kPreviewStartX;
    int32_t previewTop = kPreviewStartY;
    bool previewDrawn = false;
    bool previewWasShoot = false;  // the frame drawn was a shoot frame
    int16_t previewShootDy = 0;    // and the height it added to the top
};
extern FrameEditorState FrameEdit;

// Hides the graphic pointer for as long as it lives, then shows it again
// if it was shown.
struct PointerHidden {
    int16_t was;
    PointerHidden();
    ~PointerHidden();
    PointerHidden(const PointerHidden&) = delete;
    PointerHidden& operator=(const PointerHidden&) = delete;
};

// Frame r, or nullptr when r is past the tenth frame.
uint8_t* CurrentFrame();
// A figure follows the pointer: r < 10 and frame r is not a shoot frame.
bool FigureFollowsPointer();
// The save-under's two records (50 and 51 of the character blocks).
uint8_t* SaveUnder(int half);

// Drawing (frame_editor_screen.cpp).
void DrawFrameEditorScreen();
// A 20 x 40 figure with its top-left corner at (x, y); drawn only when it
// lies on the screen.
void DrawFigure(int32_t x, int32_t y, const uint8_t* frame, uint8_t outline);
void DrawFrameLabels();
void DrawOrientationButtons();
void DrawFrameStrip();
// A strip arrow pressed: scrolls while the button is held.
void ScrollFrameStrip(int16_t step);

// The figure, the stage and the preview (frame_stage.cpp).
void HideFigure();
// Saves the screen under the figure at the pointer and draws it there.
void ShowFigure();
// Puts the pointer at (x, y) within its range.
void PutPointer(int32_t x, int32_t y);
void DrawStage();
// Navigation forward or back with the stage, labels, buttons and pointer.
void Navigate(bool forward);
// After navigation: the figure becomes a copy of frame r (when there is
// one) and is shown.
void TakeCurrentFrame();
// One pass of the preview: advances and draws its frame when due.
void StepPreview(int16_t px, int16_t py);
void ResetPreview();

// SHOOT (frame_shoot.cpp): true when frame r became a shoot frame.
bool ShootMonster();
