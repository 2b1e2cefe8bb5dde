// The scrolling rules of a level: for each direction, whether the screen
// scrolls when the character reaches that edge.
#pragma once
#include <cstdint>

// The line shown for a direction: `label` followed by what the scroll byte
// says, 50 characters in all. FFh scrolls, 0 does not; any other value
// (older game files) is shown as it is, and kept until changed.
void ScrollingLine(char* out, const char* label, uint8_t value);

// Edits the four scroll bytes of the scene in a text window.
void ScrollingMenu(int16_t scene);
