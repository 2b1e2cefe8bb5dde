// The link editor: where the character leaves one level's map and arrives
// on the other's, for link `link` of scene `scene`.
#pragma once
#include <cstdint>

// Runs the editor; returns in text or graphics mode, and the caller draws
// its screen again. 0 when it refused at once, otherwise 1.
int16_t LinkEditor(int16_t scene, int16_t link);
