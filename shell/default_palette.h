// The start-up palette of the programs that show blocks or palettes.
#pragma once
#include "video/modes.h"

// Reads default.pal from the work area into `palette`; when there is none
// (or it cannot be opened), builds the standard palette instead, without a
// message. A shorter file fills what it holds. True when the file was read.
bool LoadDefaultPalette(Palette palette);
