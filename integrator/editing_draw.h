// The drawing parts of the game editing screen that its event handling
// uses (editing_screen.cpp).
#pragma once
#include <cstdint>

// Hides the pointer while drawing where it may stand; returns whether it
// was shown, for ShowAfterDrawing.
int16_t HideForDrawing();
void ShowAfterDrawing(int16_t wasShown);
// The colour a scene's box has: selected, fixed scene, level, or the field.
uint8_t SceneColour(int16_t scene);
void DrawSceneBox(int16_t scene, uint8_t colour);
// A link's line between the two box centres, from the lower index.
void DrawLinkLine(int16_t a, int16_t b, uint8_t colour);
// Every link of `scene`; with `withTargets` each target's box after it.
void DrawSceneLinks(int16_t scene, uint8_t colour, bool withTargets);
void DrawSelectButton();
void DrawDeleteButton(bool lit);
// The Selected field: the selected scene's name, or cleared.
void ShowSelectedName();
// The Last Touched field: the last touched scene's name, or cleared.
void ShowLastTouchedName();
// The Last Touched field shows `scene`'s name.
void ShowLastTouched(int16_t scene);
