// The rules of the frame editor that change or read a sequence's frames,
// with no drawing: the orientation codes, navigation between frames, the
// stage's starting point, closing a gap, the pause steps, dropping a figure
// with a single block, and the preview's next frame.
#pragma once
#include <cstdint>

#include "character_maker/character_set.h"

// The current frame number past the tenth frame (all ten slots in use).
constexpr int kPastLastFrame = kFrameCount;
// Where the figure of the frame before the current one stands on the stage:
// the pointer position of a figure whose top-left corner is (36, 125).
constexpr int kStageOriginX = 46;
constexpr int kStageOriginY = 115;
constexpr uint8_t kLongestPause = 255;

// A frame record (17 bytes) as the editor's figure holds it.
struct FrameRecord {
    uint8_t bytes[kFrameSize];
};

// Frame i (0..9) of a sequence record.
uint8_t* FrameBytes(uint8_t* sequence, int i);
const uint8_t* FrameBytes(const uint8_t* sequence, int i);
int16_t FrameWord(const uint8_t* frame, int field);
void SetFrameWord(uint8_t* frame, int field, int16_t value);
// A free slot (lower_block 51): this frame and all after it are unused.
bool FrameIsFree(const uint8_t* frame);
// A shoot frame (lower_block 100).
bool FrameIsShoot(const uint8_t* frame);
// A free slot's bytes: no move, orientation 0, blocks 50 and 51, pause 1.
void MakeFreeFrame(uint8_t* frame);

// The first free slot, or kPastLastFrame when all ten are in use.
int FirstFreeFrame(const uint8_t* sequence);
// Navigation forward: from a free slot to 0, else the next number, and
// after kPastLastFrame 0 again.
int FrameForward(const uint8_t* sequence, int r);
// Navigation back: the previous number; before 0 the first free slot.
int FrameBack(const uint8_t* sequence, int r);

// A pointer position (the figure's top-left corner is 10 left of it and 10
// below it).
struct FigurePoint {
    int32_t x, y;
};
// The figure's top-left corner for the pointer at p.
FigurePoint FigureCorner(FigurePoint p);
// The stage's starting point for frame r: (46, 115) less the moves of
// frames 0..r-1 that are not shoot frames. Adding the moves back one by one
// brings the frame before r to (46, 115).
FigurePoint StageStart(const uint8_t* sequence, int r);
// The figure for the pointer at p lies wholly on the stage.
bool FigureOnStage(FigurePoint p);
// A press drops the figure: it lies on the stage horizontally and its top
// is not above the stage.
bool FigureOverStage(FigurePoint p);

// Backspace on frame r: frames r + 1..9 move one slot down and slot 9
// becomes free.
void CloseFrameGap(uint8_t* sequence, int r);

// The pause keys: Up (+1, at most 255), Down (-1, at least 1), "+" (+10
// when at most 244), "-" (-10 when at least 11).
int16_t PauseUp(int16_t pause);
int16_t PauseDown(int16_t pause);
int16_t PausePlusTen(int16_t pause);
int16_t PauseMinusTen(int16_t pause);

// Orientation codes: bits 0-1 count clockwise quarter turns, bit 2 mirrors
// left to right after the turn. The low nibble of a frame's orientation
// byte is the upper block's, the high nibble the lower block's.
//
// Where source pixel (x, y) of a block lands for `code` (0..7).
void OrientedPlace(uint8_t code, int x, int y, int& toX, int& toY);
// The block's 400 pixels drawn in orientation `code` into `to`. False (and
// `to` untouched) for codes 8..15, which are not drawn.
bool OrientBlock(const uint8_t* from, uint8_t code, uint8_t* to);
// "R" / "r": the quarter-turn count + 1 (0, 1, 2, 3, 0), the other bits kept.
uint8_t TurnKey(uint8_t orientation, bool lower);
// "S" / "s": the mirror bit toggled.
uint8_t MirrorKey(uint8_t orientation, bool lower);
// The orientation buttons: turn (exclusive-or 1, or 3 when the mirror bit
// is set), mirror left to right (exclusive-or 4), mirror top to bottom
// (exclusive-or 6).
uint8_t TurnButton(uint8_t orientation, bool lower);
uint8_t MirrorLeftRightButton(uint8_t orientation, bool lower);
uint8_t MirrorTopBottomButton(uint8_t orientation, bool lower);
// Which of a block's three buttons show pressed for its nibble.
struct OrientationLook {
    bool turn, leftRight, topBottom;
};
OrientationLook PressedButtons(uint8_t nibble);

// A figure with an upper block and no lower block: the upper block becomes
// the lower block with its orientation. True when it moved.
bool MoveUpperToLower(uint8_t* figure);

// The frame the preview plays after frame p: p + 1, or 0 after the tenth
// frame or at a free slot. p = kPastLastFrame starts at 0.
int NextPreviewFrame(const uint8_t* sequence, int p);
// The ticks the preview holds a frame: its pause, taken as 1 below 1 and
// 255 above 255 (a frame from disk keeps its value).
int PreviewPause(int16_t pause);

// The character block of the strip cell under x (strip from 20, first
// entry `first`).
int16_t StripBlockAt(int16_t x, int16_t first);
