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
