// One mouse and one joystick together.
#pragma once

#include "input/joystick.h"
#include "input/mouse.h"

struct InputClass {
    MouseClass mouse;
    JoyStickClass joystick;

    // Resets the mouse, then calibrates the joystick.
    void Init();
};
