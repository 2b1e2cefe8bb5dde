// Palette conversion (not yet built: says so).
#include "block_designer/convert_palette.h"

#include "textui/windows.h"

int16_t ConvertPalette(BlockDesigner&) {
    MessageBox("Convert Palette is not", "available yet.  (C)ontinue", kAnswerWait);
    return 0;
}
