// The drawing tools and whole-block transforms of the drawing editor, as
// edits of the block pixels in memory. Nothing here draws: every changed
// pixel and every changed block is reported through the two view hooks,
// which the editor points at its screen views (block_views.h) and tests at
// recorders.
//
// Block pixel (x, y), 0..19 each, is byte y * 20 + x of the block's record.
// The record after the set's last block is the scratch record: the filled
// shapes keep the unchanged block there while they are previewed, and the
// rotation builds the turned picture there.
#pragma once
#include <cstdint>

#include "blocks/block_set.h"

constexpr int16_t kRubberBandSize = 405;

enum DrawingTool : uint8_t {
    kToolPencil = 0,
    kToolLine,
    kToolRectangle,
    kToolFilledRectangle,
    kToolCircle,
    kToolFilledCircle,
    kToolFloodFill,
    kToolCount
};

enum ScrollDirection : int16_t { kScrollUp = 0, kScrollDown, kScrollRight, kScrollLeft };

// SetBlockPixel modes.
constexpr int16_t kPixelDraw = 1;      // remember the old value, set the drawing colour
constexpr int16_t kPixelTakeBack = 2;  // set the next remembered value

struct PixelToolState {
    BlockSet* set = nullptr;   // the set drawn on; its scratch record is record block_count
    int16_t currentBlock = 0;  // the block the strokes draw on
    uint8_t tool = kToolPencil;
    uint8_t colours[3] = {0, 0, 0};      // left button, right button, both buttons
    uint8_t slotInUse = 0;               // buttons - 1 of the latest press
    int16_t anchorX = -1, anchorY = -1;  // anchorX -1: no shape in progress
    int16_t endX = -1, endY = -1;        // endX -1: no shape drawn
    uint8_t store[kRubberBandSize]{};    // old values under a line or outline
    int16_t storeCount = 0;
    // Views: a pixel of a block changed; a whole block changed.
    void (*showPixel)(int16_t block, int16_t x, int16_t y) = nullptr;
    void (*showBlock)(int16_t block) = nullptr;
};
extern PixelToolState Tools;

uint8_t DrawingColour();
// The 400 pixels of a block of the set, or of its scratch record for
// block == block_count; null for any other number.
uint8_t* BlockPixels(int16_t block);

void SetBlockPixel(int16_t x, int16_t y, int16_t block, int16_t mode);
void RefreshBlockViews(int16_t block);

// Strokes of the current tool on the current block.
void StartShape(int16_t x, int16_t y);
void MoveShape(int16_t x, int16_t y);
void TakeBackShape();
void RedrawShape();
// No button is down any more: the shape stays as drawn.
void EndShape();
bool ShapeInProgress();

void FloodFillBlock(int16_t x, int16_t y, int16_t block);
void ScrollBlockPixels(int16_t direction, int16_t block);
void RotateBlock(int16_t block);
void MirrorBlock(int16_t block);
void FlipBlock(int16_t block);
void FillBlock(int16_t block, uint8_t colour);
void CopyBlockPixels(int16_t from, int16_t to);

// The integer whose square lies nearest to |v|.
int16_t NearestSquareRoot(int16_t v);
