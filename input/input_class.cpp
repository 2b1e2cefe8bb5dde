/*
 * Initialises both devices, resetting the mouse before calibrating the joystick.
 */
#include "input/input_class.h"

void InputClass::Init() {
    mouse.Reset();
    joystick.Calibrate();
}
