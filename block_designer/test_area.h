// The drawing editor's 6 x 6 test area and its animation preview: blocks
// laid out side by side, and with ANIMATE on, each block's change_to chain
// played at change_after ticks a step.
//
// The test area and the switch last for the whole run; the animation state
// is rebuilt by every reset. Block references are followed through
// ChangeToBlock, so a change_to of 150 or more, or beyond the set's count,
// counts as "none" (the byte stays as read).
#pragma once
#include <cstdint>

#include "blocks/block_set.h"

constexpr int kTestColumns = 6;
constexpr int kTestCells = kTestColumns * kTestColumns;
// Top left of the test area on the screen; cell (col, row) at + 20 col, + 20 row.
constexpr int16_t kTestAreaX = 196;
constexpr int16_t kTestAreaY = 34;

struct TestAreaState {
    uint8_t cells[kTestCells] = {};   // block of cell col + 6 row
    uint8_t animating = 0;            // the ANIMATE switch
    uint8_t frame[kMostBlocks] = {};  // f[i]: the block block i shows next
    uint32_t due[kMostBlocks] = {};   // d[i]: TickCount when it is due
};
extern TestAreaState TestArea;

// The cells' blocks to 0 (a set loaded or created).
void ClearTestArea();
// Every block back to its first change: f[i] = change_to of i, due after
// change_after of i ticks (at once, 1, when that is below 1).
void ResetAnimation(const BlockSet& set, uint32_t now);
// One step at tick `now`: shown[c] becomes the block cell c is to show now,
// or -1 when it keeps what it shows; then the chains move on.
void AnimationStep(const BlockSet& set, uint32_t now, int16_t shown[kTestCells]);

// Drawing (the caller hides the pointer): one cell with a block, or every
// cell with its own block.
void DrawTestCell(const BlockSet& set, int cell, int16_t block);
void DrawTestArea(const BlockSet& set);
