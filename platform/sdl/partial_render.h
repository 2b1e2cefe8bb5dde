// Part of a text screen rendered again, for the window: when only the blink
// phase has changed, only the rows with the cursor or blinking characters
// differ from the frame shown.
#pragma once

#include "platform/common/render.h"

// Renders text rows [firstRow, firstRow + rowCount) of the machine's text
// screen into `image`, which must hold a 720 x 400 text frame (from
// RenderScreen); the other rows are left as they are.
void RenderTextRows(const Machine& m, bool blinkOn, int firstRow, int rowCount, RgbImage& image);
