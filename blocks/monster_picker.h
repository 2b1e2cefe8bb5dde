// The parts of a monster picker that block_designer (the monster a block
// creates) and character_maker (the monster a frame shoots) share: loading
// a monster file with its monster block set, and the animated strip of the
// 64 monsters.
#pragma once
#include <cstdint>
#include <memory>

#include "blocks/block_set.h"
#include "video/widgets.h"

// A monster block set in a buffer of its own: 100 blocks and the scratch
// record, which stays empty and is what MonsterBlock shows for a frame
// whose block lies outside the set.
struct MonsterBlocks {
    std::unique_ptr<BlockRecord[]> buffer;
    BlockSet set;
};

// In text mode: asks for a monster file ("Enter name of monster set to
// load: ") and reads it into Monsters, then for a monster block set read
// into a new, zeroed buffer. Returns true when both were read. Otherwise the
// user has been told why ("Can't Find file!", "NOT ENOUGH MEMORY!", "Could
// not load block set!"), nothing is allocated, and no other set changed.
bool LoadMonsters(MonsterBlocks& blocks);

// The strip of the 64 monsters: 13 cells from (32, 40), each showing the
// block of its monster's current frame.
constexpr int16_t kMonsterStripX = 32;
constexpr int16_t kMonsterStripY = 40;
constexpr int16_t kMonsterStripCells = 13;

// Draws the strip's well, arrows and cells from monster `first`.
void DrawMonsterStrip(const BlockSet& blocks, int16_t& first, const UiColours& colours);
// Draws the cells again (their frames may have changed), hiding the
// pointer while it stands over the strip.
void RedrawMonsterStrip(const BlockSet& blocks, int16_t& first);
// A button is down at (x, y): on a cell, returns the monster shown there;
// on an arrow, scrolls the strip while the button is held and returns -1;
// elsewhere -1.
int16_t MonsterStripPress(const BlockSet& blocks, int16_t x, int16_t y, int16_t& first, const UiColours& colours);

// Draws the block of monster m's current frame at (x, y).
void DrawMonsterPicture(const BlockSet& blocks, int16_t x, int16_t y, int16_t m);

// Hides the pointer when it stands within (x1, y1)-(x2, y2); returns
// whether it did, for RestorePointerAfter.
bool HidePointerWithin(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void RestorePointerAfter(bool hidden);
