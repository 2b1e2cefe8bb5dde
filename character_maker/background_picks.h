// What the inventory and tie-to-object screens share: a background block
// set loaded for the screen alone, and its strip of 150 blocks.
#pragma once
#include <cstdint>
#include <memory>

#include "blocks/block_set.h"
#include "video/widgets.h"

constexpr int16_t kPickStripX = 32;
constexpr int16_t kPickStripY = 40;
constexpr int16_t kPickStripCells = 13;

struct BackgroundPicks {
    std::unique_ptr<BlockRecord[]> buffer;
    BlockSet set;
    int16_t first = 0;
    UiColours colours{};
};

// Allocates `records` records and loads a background set into them, with
// the messages for no memory and no set. False when there is nothing to
// pick from.
bool LoadBackgroundPicks(BackgroundPicks& picks, int records);
// True when block `entry` of the set is an inventory object.
bool IsInventoryObject(const BackgroundPicks& picks, int entry);
// Mode 13h with the program's palette's widget colours, the screen black
// and invisible until FadeInPicks.
void StartPicksScreen(BackgroundPicks& picks);
void FadeInPicks();
void DrawPickStrip(BackgroundPicks& picks);
// The strip's entry under x (within the cells).
int16_t PickStripEntry(const BackgroundPicks& picks, int16_t x);
// A press on the strip's arrows scrolls it by `step` pixels a frame (the
// left arrow forward, the right one back). True when an arrow was hit.
bool PickStripArrows(BackgroundPicks& picks, int16_t x, int16_t y, int16_t step);
// The message well's text, or the well cleared for null.
void ShowPickMessage(const BackgroundPicks& picks, const char* text);
