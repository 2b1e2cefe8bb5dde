// The block drawing editor's state and its parts, shared by the files of
// the screen: the layout, drawing the screen, the views of a block, and the
// event loop (block_editor.cpp).
#pragma once
#include <cstdint>

#include "block_designer/block_designer.h"
#include "blocks/block_set.h"

// The areas of the screen, in the order the pointer is tested against them.
enum EditorArea : int16_t {
    kAreaNone = 0,
    kAreaToolRow,
    kAreaCommandRow,
    kAreaEnlarged,
    kAreaColourBar,
    kAreaTestArea,
    kAreaStrip,
    kAreaRightArrow,
    kAreaLeftArrow,
    kAreaLeftBox,
    kAreaRightBox,
    kAreaMenu,
    kAreaInfo,
    kAreaAnimate,
    kAreaHelp,
    kAreaCount
};

// An area's rectangle, both corners inclusive. Drawing places each part
// from its rectangle and the pointer is tested against the same table.
struct AreaRect {
    int16_t x1, y1, x2, y2;
    bool Contains(int16_t x, int16_t y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
inline constexpr AreaRect kEditorLayout[kAreaCount] = {
    {0, 0, -1, -1},        // none
    {17, 26, 93, 36},      // tool row: tool t at (17 + 11 t, 26)
    {6, 36, 104, 46},      // command row: command c at (6 + 11 c, 36)
    {5, 50, 104, 149},     // enlarged block: pixel (x, y) at (6 + 5 x, 51 + 5 y), 4 x 4
    {30, 5, 285, 15},      // colour bar: colour c is column 30 + c (clicks end at the kind's last colour)
    {196, 34, 315, 153},   // test area: cell (c, r) at (196 + 20 c, 34 + 20 r)
    {20, 175, 299, 194},   // block strip: 14 cells from (20, 175)
    {302, 175, 311, 195},  // right strip arrow
    {8, 175, 17, 195},     // left strip arrow
    {120, 33, 149, 63},    // left colour box
    {152, 33, 181, 63},    // right colour box
    {130, 122, 165, 132},  // MENU
    {130, 134, 165, 144},  // INFO
    {130, 146, 165, 156},  // ANIMATE
    {130, 110, 165, 120},  // HELP!
};
constexpr int16_t kToolPitch = 11;
constexpr int16_t kStripCells = 14;
constexpr int16_t kStripX = 20;
constexpr int16_t kStripY = 175;
constexpr int16_t kEnlargedX = 6;  // first pixel square
constexpr int16_t kEnlargedY = 51;
constexpr int16_t kEnlargedPitch = 5;

struct DrawingEditorState {
    BlockDesigner* designer = nullptr;  // the set, its kind, palette and colours
    int16_t stripPosition = 0;          // first block of the strip
    // The last handled pointer event.
    int16_t lastArea = kAreaNone;
    int16_t lastX = 0, lastY = 0;          // position on the screen
    int16_t lastCellX = 0, lastCellY = 0;  // enlarged-block pixel, strip or test-area cell
    int16_t lastButtons = 0;
    int16_t dragged = -1;          // block following the pointer; -1 when none
    int16_t dragX = 0, dragY = 0;  // where its picture was drawn (top left)
    bool dragShown = false;        // the picture is on the screen
};
extern DrawingEditorState Drawing;

// 254 for a background set, 255 for the other kinds.
uint8_t MaxColour();
// The block shown by strip cell `cell`.
int16_t StripBlock(int16_t cell);

// The designer's set.
BlockSet& EditedSet();

// Drawing (editor_screen.cpp); the callers hide the pointer.
void DrawEditorScreen();
void DrawEnlargedBlock();
void DrawBlockLabel();
void DrawToolIcon(int16_t tool, bool selected);
void DrawCommandIcon(int16_t command, bool selected);
void DrawColourDisplay();
void DrawAnimateButton();
void DrawBlockStrip();

// The views of a block (block_views.cpp), the pixel tools' hooks.
void ShowBlockPixel(int16_t block, int16_t x, int16_t y);
void ShowWholeBlock(int16_t block);
