// The frame editor's layout: every rectangle of its screen, both corners
// included. Drawing places each part from this table and the pointer is
// tested against the same table; where a part answers the pointer in
// another rectangle than the one it is drawn in, both are listed.
#pragma once
#include <cstdint>

#include "video/screen_rect.h"

enum FrameArea : int16_t {
    kFrameLabelPanel,  // "Frame:" at (x1 + 3, y1 + 3), the pause line 12 rows lower
    kFrameButtonPanel,
    kFrameMenuButton,
    kFrameMenuHit,
    kFrameHelpButton,
    kFrameHelpHit,
    kFrameShootButton,
    kFrameShootHit,
    kFrameStrip,  // 14 cells of the character blocks from (x1, y1)
    kFrameStripHit,
    kFrameLeftArrowHit,  // scrolls the strip right (earlier blocks come in)
    kFrameRightArrowHit,
    kFrameLeftPanel,  // the raised panel around the buttons and the stage
    kFrameOrientationArea,
    kFrameUpperTurn,  // the upper block's keys; the lower block's are kOrientationPitch lower
    kFrameUpperLeftRight,
    kFrameUpperTopBottom,
    kFrameUpperTurnHit,
    kFrameUpperLeftRightHit,
    kFrameUpperTopBottomHit,
    kFrameStage,    // 4 x 5 cells of 20 x 20
    kFramePreview,  // the well the sequence plays in
    kFramePointerRange,
    kFrameAreaCount
};

inline constexpr ScreenRect kFrameLayout[kFrameAreaCount] = {
    {2, 2, 143, 27},      // label panel
    {176, 7, 299, 24},    // button panel
    {180, 10, 215, 20},   // MENU
    {181, 11, 215, 19},   // MENU answers
    {220, 10, 255, 20},   // HELP!
    {221, 11, 255, 19},   // HELP! answers
    {260, 10, 295, 20},   // SHOOT
    {261, 11, 295, 19},   // SHOOT answers
    {20, 36, 299, 55},    // block strip
    {21, 37, 298, 55},    // block strip answers
    {10, 37, 16, 55},     // left strip arrow answers
    {302, 37, 308, 55},   // right strip arrow answers
    {3, 63, 87, 196},     // left panel
    {5, 65, 85, 86},      // orientation buttons
    {30, 65, 39, 74},     // upper turn key
    {41, 65, 50, 74},     // upper left-right key
    {52, 65, 61, 74},     // upper top-bottom key
    {31, 66, 39, 74},     // upper turn answers
    {41, 66, 49, 74},     // upper left-right answers
    {51, 66, 59, 74},     // upper top-bottom answers
    {6, 95, 85, 194},     // stage
    {101, 66, 314, 194},  // preview well
    {10, 0, 310, 150},    // pointer range
};
constexpr int16_t kOrientationPitch = 10;
constexpr int16_t kFrameStripCells = 14;
// Where the pointer is put on entry, after HELP!, and when no figure is shown.
constexpr int16_t kEntryPointerX = 198, kEntryPointerY = 15;
constexpr int16_t kHelpPointerX = 238, kHelpPointerY = 15;
constexpr int16_t kParkedPointerX = 25, kParkedPointerY = 5;
// The preview's starting position and the place of the first frame's outline.
constexpr int16_t kPreviewStartX = 203, kPreviewStartY = 108;
