// Blocks on the mode-13h screen at their true size: single blocks, parts of
// blocks, and strips of consecutive blocks that scroll smoothly.
//
// Callers hide the graphic pointer (ShowPointer(0)) while these draw.
#pragma once
#include <cstdint>

#include "blocks/block_set.h"

// Maps a strip entry to the block shown for it. The identity map shows
// blocks first, first + 1, ...; the monster picker maps a monster to the
// block of its current frame. A number outside the set shows as an empty
// block of colour 0.
using BlockIndexMap = int16_t (*)(int16_t entry);
int16_t IdentityBlockIndex(int16_t entry);

// The 400 pixels of block `block` of the set, for DrawBlock; an empty block
// (all colour 0) for a number outside the set.
const uint8_t* BlockBitmap(const BlockSet& set, int block);

// Copies a 400-byte bitmap (20 rows of 20) to the screen at (x, y); pixels
// off the screen are left out.
void DrawBlock(int16_t x, int16_t y, const uint8_t* bitmap);
// Copies the 20 x 20 screen area at (x, y) into a 400-byte buffer (0 for
// pixels off the screen).
void GrabBlock(int16_t x, int16_t y, uint8_t* buffer);
// Draws width x height pixels of a block of the set through PutPixel: the
// pixel at (x + j, y + i) is the block's pixel at column (firstColumn + j)
// mod 20, row (firstRow + i) mod 20.
void DrawBlockPart(const BlockSet& set, int16_t x, int16_t y, int16_t firstColumn, int16_t firstRow, int16_t width,
                   int16_t height, int16_t block);
// Draws the strip's n cells from (x, y): cell i shows block
// map((first + i) mod total). Returns n.
int16_t DrawBlockRow(const BlockSet& set, int16_t x, int16_t y, int16_t n, int16_t total, int16_t& first,
                     BlockIndexMap map);

// Scrolls a strip while the user holds a button on one of its arrows; call
// it when the button goes down there. A positive step moves the contents
// right (earlier entries come in from the left), a negative one left; its
// size, kept within -20..20 and not 0, is rounded up to a divisor of 20 and
// is the pixels moved per frame. A short click (let go within three 50 ms
// reads) moves exactly one cell; a hold scrolls cell after cell until the
// button is let go or the pointer moves. `first` is updated. Between frames
// the strip waits the scrolling delay, which grows by 1 ms after any 11
// cells that took less than 7 ticks.
void ScrollBlockRow(const BlockSet& set, int16_t step, int16_t x, int16_t y, int16_t n, int16_t total, int16_t& first,
                    BlockIndexMap map);

// The step's size rounded up to a divisor of 20 (1, 2, 4, 5, 10, 20), with
// its sign.
int16_t RoundScrollStep(int16_t step);
// The pixel offsets at which one cell's frames are drawn for a rounded
// step: 16, 12, 8, 4, 0 for step 4 and 4, 8, 12, 16, 20 for step -4.
// Returns how many (at most 21) were written to `offsets`.
int ScrollFrameOffsets(int16_t roundedStep, int16_t offsets[21]);
// Draws one frame of a strip scrolled `offset` pixels to the left of entry
// `first` at cell 0.
void DrawScrollFrame(const BlockSet& set, int16_t x, int16_t y, int16_t n, int16_t total, int16_t first, int16_t offset,
                     BlockIndexMap map);
// The scrolling delay in milliseconds: 0 at start, it only grows.
uint16_t BlockScrollDelay();
