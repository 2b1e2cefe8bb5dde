// palette_designer's document, its main menu and its editing screen.
#pragma once
#include "video/modes.h"

// The palette being designed: the program's only document.
extern Palette ProgramPalette;

// The palette editing screen: runs in mode 13h until the user leaves it,
// then returns in text mode.
void PaletteEditor();

// The whole program from its start-up to its exit code: the main menu loop.
int RunPaletteDesigner(int argc, char** argv);
