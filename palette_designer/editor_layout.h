// The palette editing screen's layout: every rectangle of the screen, both
// corners included. Drawing places each part from this table and the
// pointer is tested against the same table. Where a part answers the
// pointer in another rectangle than the one it is drawn in (the HELP and
// MENU buttons answer one pixel right of and below their pictures, the
// rocker keys three rows lower), both are listed.
#pragma once
#include <cstdint>

#include "video/screen_rect.h"

enum PaletteArea : int16_t {
    kAreaBar,         // the 256 colours: colour i is the column x1 + i
    kAreaDragLine,    // under the bar: the line of a drag, over the
                      // bar well's lower edge (its first four rows)
    kAreaStatusWell,  // mode and prompt line
    kAreaNewValue,    // the two digits typed after "Enter new value:"
    kAreaValueWell,   // the red, green and blue rows
    kAreaButtonPanel,
    kAreaHelpButton,
    kAreaHelpHit,
    kAreaMenuButton,
    kAreaMenuHit,
    kAreaColourWell,
    kAreaColourBox,     // the selected colour
    kAreaPointerRange,  // where the pointer may go
    // The red row of the value panel; the green and blue rows are the same
    // rectangles kValueRowPitch and twice that lower.
    kAreaMinusKey,
    kAreaPlusKey,
    kAreaMinusHit,
    kAreaPlusHit,
    kAreaValueDigits,
    kAreaValueHit,  // a click here types a new value
    kAreaCount
};

inline constexpr ScreenRect kPaletteLayout[kAreaCount] = {
    {33, 26, 288, 36},     // bar
    {33, 37, 288, 46},     // drag line
    {30, 160, 182, 168},   // status well
    {167, 161, 182, 168},  // new value
    {30, 106, 129, 136},   // value well
    {27, 58, 66, 83},      // button panel
    {29, 59, 64, 69},      // HELP
    {30, 60, 64, 69},      // HELP answers
    {29, 71, 64, 81},      // MENU
    {30, 72, 64, 81},      // MENU answers
    {195, 60, 291, 168},   // colour well
    {195, 60, 291, 156},   // colour box
    {23, 16, 299, 177},    // pointer range
    {97, 104, 112, 114},   // minus key of red
    {114, 104, 129, 114},  // plus key of red
    {97, 107, 112, 116},   // minus key answers
    {115, 107, 129, 116},  // plus key answers
    {79, 107, 94, 114},    // red's value
    {31, 107, 93, 116},    // red's value answers
};
constexpr int16_t kValueRowPitch = 11;

// Rectangle `area` of the screen; for the value panel's row areas, in the
// row of component c (0 red, 1 green, 2 blue).
constexpr ScreenRect PaletteRect(PaletteArea area, int16_t c = 0) {
    const ScreenRect r = kPaletteLayout[area];
    return area >= kAreaMinusKey ? r.Lower(static_cast<int16_t>(kValueRowPitch * c)) : r;
}
