// The link editor: where the character leaves one level's map and arrives
// on the other's, for link `link` of scene `scene`.
#pragma once
#include <cstdint>

#include "integrator/scene_record.h"

// Runs the editor; returns in graphics mode, and the caller draws its
// screen again. 0 when it refused at once (a link from the title screen to
// the game ending, no memory, no such link), otherwise 1.
int16_t LinkEditor(int16_t scene, int16_t link);

// What EditLinkPlaces ends with.
constexpr int16_t kLinkRestart = 0;
constexpr int16_t kLinkDone = 1;
constexpr int16_t kLinkPrevious = 3;
constexpr int16_t kLinkNext = 4;
constexpr int16_t kLinkEscape = 5;

// One link on the two views: the user moves its places until DONE, HELP!,
// PREV, NEXT or Esc. LinkEditor has read the sides.
int16_t EditLinkPlaces(SceneLink& link);

// Reading the two sides of a link from scene to target, as LinkEditor does
// before it shows them: each level's palette (slot 0), background block
// set (slot 2, 150 records) and map (slot 1) from the work area; a title
// screen or ending side has the other scene's palette and no map. Missing
// when a level's block set or map cannot be opened.
enum class LinkRead { Read, Missing, NoMemory };
LinkRead ReadLinkSides(int16_t scene, int16_t target);
void FreeLinkSides();
// What was read: a side's palette, and the 400 pixels drawn for map cell
// (x, y) of a side, taken mod 100 (all 0 for a block number of 150 or more).
const uint8_t* LinkSidePalette(int side);
const uint8_t* LinkCellBitmap(int side, int32_t x, int32_t y);
