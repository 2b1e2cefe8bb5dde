// " Transfer Between Sets": blocks with their attributes are dragged from a
// second set, loaded for the purpose, into the current set.
#pragma once
#include <cstdint>

#include "block_designer/block_designer.h"
#include "blocks/block_set.h"

// Copies the whole record of block `source` of `from` over block `target`
// of `to`. Colour 255 becomes 0 when a monster or character block goes into
// a background set; both block references of the new block become its own
// number. Numbers outside either set copy nothing.
void TransferBlock(const BlockSet& from, BlockKind fromKind, int16_t source, BlockSet& to, BlockKind toKind,
                   int16_t target);

// The menu command: the current set (the designer's) receives blocks from a
// second set chosen and loaded for the purpose. Starts and ends in text
// mode; resets the drawing editor as starting a new set does.
void TransferBlocks(BlockDesigner& designer);
