// integrator's program state shared by its menu and its screens.
#pragma once
#include "workarea/config.h"

// The path of the game file: the default of "Save game as:", filled by the
// load and new-area commands, emptied by "New game".
extern char GameFileName[kWorkDirSize];
// The game area while a game is edited: WorkDir as it was when "Edit the
// chosen game" was chosen.
extern char GameAreaDir[kWorkDirSize];
