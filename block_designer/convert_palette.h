// " Convert Palette": repaints every block of the current set for another
// palette, each colour replaced by the nearest colour of the new palette.
#pragma once
#include <cstdint>

#include "block_designer/block_designer.h"
#include "blocks/block_set.h"

// Old colour -> new colour: for every colour of the old palette the nearest
// colour of the new one (0..254); 255, the clear colour of monster and
// character blocks, stays 255.
void BuildConversionTable(const uint8_t* oldPalette, const uint8_t* newPalette, uint8_t table[256]);
// Every pixel of blocks 0..block count - 1 through the table; attributes
// and scratch records are not touched.
void ConvertBlockPixels(BlockSet& set, const uint8_t table[256]);

// The menu command on the designer's set. Returns 1 when the set was
// converted (it is then unsaved), 0 when nothing changed. Starts and ends in
// text mode; the key that ended it is left in the keyboard buffer.
int16_t ConvertPalette(BlockDesigner& designer);
