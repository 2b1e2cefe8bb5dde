// The character block set: a buffer of 52 block records (blocks 0..49 and
// two records in which the frame editor keeps the screen under the figure
// that follows the pointer).
#pragma once
#include <cstdint>

#include "blocks/block_set.h"

constexpr int kCharacterBlockRecords = 52;  // 21840 bytes

// The character blocks the frame editor draws with.
extern BlockSet CharacterBlocks;

// Allocates and zeroes the buffer at start-up. False when there is no
// memory for it.
bool AllocateCharacterBlocks();
void FreeCharacterBlocks();
// " Choose a Block Set": a character block set (.cbl) into the buffer.
void ChooseCharacterBlocks();
