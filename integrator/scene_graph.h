// The scene graph as the editing screen changes it: finding the scene or
// link under the pointer, placing and freeing levels, adding and emptying
// links. Drawing is the screen's business (editing_screen.h).
#pragma once
#include <cstdint>

#include "integrator/game_class.h"

constexpr int16_t kNoLink = 255;

// The first shown scene whose box lies around (x, y): box x - 2 < x <
// box x + 7 and box y - 2 < y < box y + 7. -1 when none.
int16_t SceneAt(const GameClass& game, int16_t x, int16_t y);
// The first link of scene `selected` whose line passes (x, y) within the
// tolerance its steepness gives; kNoLink when none (or nothing selected).
int16_t LinkAt(const GameClass& game, int16_t selected, int16_t x, int16_t y);
// Makes the first free record a level with its box centred on (x, y).
// Returns its index, or -1 when the table is full.
int16_t NewScene(GameClass& game, int16_t x, int16_t y);
// Frees a level and empties every link to it. Returns false (and changes
// nothing) for the title screen and the game ending.
bool DeleteScene(GameClass& game, int16_t scene);
// Gives the first empty link of `from` the target `to`. Returns its index,
// or kNoLink when refused (out of the game ending, into the title screen)
// or when all links are in use.
int16_t AddLink(GameClass& game, int16_t from, int16_t to);
// Empties link `link` of `scene`.
void DeleteLink(GameClass& game, int16_t scene, int16_t link);
