// The arithmetic of the link editor: map cells of 100 x 100 maps that wrap
// at their edges, the 7 x 9 views on them, clicks on the views, and the
// links between the same two scenes.
#pragma once
#include <cstdint>

#include "integrator/game_class.h"

constexpr int16_t kMapSide = 100;
constexpr int16_t kViewColumns = 7;
constexpr int16_t kViewRows = 9;
constexpr int16_t kViewCell = 20;
// The link's own cell is shown at this column and row of its view.
constexpr int16_t kLinkColumn = 3;
constexpr int16_t kLinkRow = 4;

// v mod 100 in 0..99, for any v (a coordinate from a file may be negative
// or far beyond the map).
int16_t WrapCell(int32_t v);
// The scroll position that shows the link's place at column 3, row 4.
int16_t ScrollForColumn(int16_t x);
int16_t ScrollForRow(int16_t y);
// The map cell under pixel `p` of a view whose first pixel is `origin`
// and which shows cell `scroll` first.
int16_t CellUnder(int16_t scroll, int16_t p, int16_t origin);
// Where `cell` shows in a view scrolled to `scroll`: 0.. from the view's
// first column (or row); `count` or more when it is not shown.
int16_t ViewOffset(int16_t scroll, int16_t cell);

// The link of `scene` before (`step` -1) or after (+1) `link` that goes to
// the same scene, going round the 20 entries; `link` itself when there is
// no other.
int16_t AdjacentLink(const GameClass& game, int16_t scene, int16_t link, int16_t step);

// The map file as the link editor reads it: 100 x 100 cells of two bytes,
// the low byte a background block number.
constexpr int kMapBytes = 20000;
struct LevelMap {
    uint8_t bytes[kMapBytes];
};
// Every cell block 0, high byte 200: what a map shorter than 20000 bytes
// has in the cells it lacks.
void ClearLevelMap(LevelMap& map);
// The block number of cell (x, y), taken mod 100 both ways.
uint8_t MapBlock(const LevelMap& map, int32_t x, int32_t y);
