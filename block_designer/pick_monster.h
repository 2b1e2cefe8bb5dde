// The monster picker of the behaviour editor: the monster a block creates,
// chosen from a monster file with its monsters animated in view.
#pragma once
#include <cstdint>

#include "video/widgets.h"

// Asks for a monster file and its monster block set, then shows the 64
// monsters animated in a strip. Returns the monster chosen when DONE is
// clicked (0..63, or 64 after NONE); the current choice when a file was not
// read. Called in mode 13h; returns in mode 13h with the screen to be drawn
// again. `palette` is the palette the blocks are shown in.
int16_t PickMonster(int16_t current, const uint8_t* palette, const UiColours& colours);
