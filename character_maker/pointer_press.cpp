// A fresh press of a pointer button on the character maker's pick screens.
#include "character_maker/pointer_press.h"

#include "input/pointer.h"

bool NewPointerPress(bool& wasDown, int16_t& x, int16_t& y) {
    int16_t buttons = 0;
    GetPointerState(&x, &y, &buttons);
    const bool down = (buttons & 3) != 0;
    const bool pressed = down && !wasDown;
    wasDown = down;
    return pressed;
}
