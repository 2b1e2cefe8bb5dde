// The start-up palette: default.pal of the work area, or the standard one.
#include "shell/default_palette.h"

#include "video/palette_tools.h"
#include "workarea/config.h"

bool LoadDefaultPalette(Palette palette) {
    if (ReadFixedFile("default", ".pal", WorkDir, kPaletteSize, palette)) return true;
    StandardPalette(palette);
    return false;
}
