// The game editing screen: the scenes of the game as boxes on a field,
// their links as lines. Pointer only; keys are read and thrown away.
#pragma once
#include <cstdint>

#include "video/modes.h"
#include "video/widgets.h"

enum SceneTool : int16_t { kToolNone = 0, kToolSelect = 1, kToolDelete = 2 };

struct EditingScreenState {
    // Kept from one visit to the next (and across loading another game).
    int16_t selected = -1;
    // Reset each time the screen is entered.
    int16_t tool = kToolNone;
    int16_t linkSource = -1;  // scene a new link is being drawn from
    int16_t lastX = 0, lastY = 0, lastButtons = 0;
    int16_t lastHit = -1;      // scene under the pointer at the last event
    int16_t hovered = 255;     // link of the selected scene shown lit
    int16_t lastTouched = -1;  // scene shown in the "Last Touched" field
    // The editing palette and the colours taken from it.
    Palette palette{};
    UiColours colours{};
    uint8_t selectedColour = 0, levelColour = 0, fixedColour = 0, background = 0;
};
extern EditingScreenState Screen;

// Runs the screen until MENU is released; returns in graphics mode.
void GameEditingScreen();
// The whole screen, faded in from black.
void DrawEditingScreen();
// The field with every link and box, the Selected field and SELECT.
void DrawSceneGraph();
