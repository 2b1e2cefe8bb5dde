// " Convert Palette": the current set repainted for another palette.
#pragma once
#include <cstdint>

#include "block_designer/block_designer.h"

// 1 when the set was converted, 0 otherwise.
int16_t ConvertPalette(BlockDesigner& designer);
