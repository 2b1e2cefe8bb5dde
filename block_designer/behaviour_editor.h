// The behaviour editor, opened from the drawing editor by INFO (the current
// block) and the I key (the block under the pointer).
#pragma once
#include <cstdint>

#include "block_designer/block_designer.h"

// Edits the attributes of block `block` of the designer's set in mode 13h;
// `stripPosition` is the drawing editor's strip position, which the
// editor's strip shares. Returns with the screen faded to black and the
// pointer where it was; the caller resets the test-area animation and draws
// its screen again.
void EditBlockBehaviour(BlockDesigner& designer, int16_t block, int16_t& stripPosition);
