// The file menus of the scenes: the title screen's, the game ending's and
// a level's, opened from the game editing screen.
#pragma once
#include <cstdint>

// Runs the menu of the scene's kind in text mode, then switches back to
// graphics, draws the editing screen again and puts the pointer on the
// scene's box.
void OpenSceneMenu(int16_t scene);
