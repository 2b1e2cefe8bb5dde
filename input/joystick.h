// The analogue joystick on game port 201h: the reading, the calibration at
// start-up, a dead zone of 50 counts around the centre, proportional steps
// and the two buttons.
#pragma once
#include <cstdint>

#include "input/linked_list.h"
#include "input/timer.h"

struct CursorClass;

constexpr uint16_t kJoystickDeadZone = 50;
constexpr uint16_t kJoystickGrades = 10;  // speed grades on each side of the centre
constexpr int kJoystickMaxPolls = 768;

// One reading of joystick A: the counts of its two axes and its buttons
// (bit 0 button 1, bit 1 button 2). All three are -1 (FFFFh) when the port
// reads FFh: no game port or no joystick.
void ReadJoystick(uint16_t* x, uint16_t* y, int16_t* buttons);

struct JoyStickClass {
    uint16_t centreX = 0, centreY = 0;
    uint16_t minimumX = 0, minimumY = 0;  // widened by every reading
    uint16_t maximumX = 0, maximumY = 0;
    uint16_t divisorX = 0, divisorY = 0;
    int16_t buttons = 0;        // button bits of the last reading
    LinkedListClass listeners;  // nodes carry a CursorClass address
    uint8_t present = 0;

    // Takes the centre (the stick must be at rest) and registers Tick with
    // `timer`; 1 when a joystick was found, else 0.
    int16_t Calibrate(TimerClass& timer = Timer);
    // Reads the stick, moves the listeners and updates the buttons.
    void Tick();
    static void TickCallback(void* joystick);
    void AddListener(CursorClass* pointer);
};
