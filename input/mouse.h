// The mouse: the driver's reset, the event handler installed in the driver
// and the conversion of the driver's running mickey counts into pointer
// units for the listening pointers.
#pragma once
#include <cstdint>

#include "input/linked_list.h"

struct CursorClass;

constexpr uint8_t kMouseAbsent = 0;
constexpr uint8_t kMouseInstalled = 1;
constexpr uint8_t kMouseResetting = 2;      // stays when the driver answers neither 0 nor FFFFh
constexpr uint16_t kMouseEventMask = 0x7F;  // movement and all button presses and releases

// The driver's last report, written by the event handler.
struct MouseReport {
    int16_t buttons = 0;
    int16_t mickeysX = 0;
    int16_t mickeysY = 0;
};
extern MouseReport MouseLastReport;

struct MouseClass {
    int16_t stepX = 0;  // mickeys per pointer unit (2 after Reset)
    int16_t stepY = 0;
    int16_t consumedX = 0;  // part of the driver's count already turned into units
    int16_t consumedY = 0;
    LinkedListClass listeners;     // nodes carry a CursorClass address
    uint8_t state = kMouseAbsent;  // any non-zero state counts as present

    MouseClass() = default;
    // Resets the driver (removing the event handler) when a mouse was found.
    ~MouseClass();
    MouseClass(const MouseClass&) = delete;
    MouseClass& operator=(const MouseClass&) = delete;

    // Resets the driver and installs EventHandler; returns the state.
    uint8_t Reset();
    // Turns the driver's running counts into a PointerDelta and moves the
    // listeners.
    void Motion(int16_t mickeysX, int16_t mickeysY);
    void AddListener(CursorClass* pointer);

    // The driver's user event handler (interrupt 33h function 0Ch): records
    // the report, moves the program's mouse on movement and latches the
    // buttons on a press or release.
    static void EventHandler(uint16_t mask, uint16_t buttons, int16_t mickeysX, int16_t mickeysY);
};
