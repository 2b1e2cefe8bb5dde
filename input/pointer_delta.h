// The step handed by the mouse or the joystick to every listening pointer.
#pragma once
#include <cstdint>

struct PointerStep {
    int16_t dx = 0;
    int16_t dy = 0;
};

// The last step computed by the mouse or the joystick.
extern PointerStep PointerDelta;
