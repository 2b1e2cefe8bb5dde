// The timer tick service: the handler chained into the BIOS user tick
// (interrupt 1Ch) that counts TickCount, and the list of callbacks that the
// main flow runs once for each new tick it sees (GetPointerState).
#pragma once
#include <cstdint>

#include "input/linked_list.h"

// The data of one callback node: a function and its user data.
struct TimerCallback {
    void (*function)(void* user);
    void* user;
};

struct TimerClass {
    LinkedListClass callbacks;  // newest first
    uint8_t flag = 0;           // cleared by Install, otherwise unused
    uint32_t lastTickSeen = 0;  // TickCount when the callbacks last ran

    // Zeroes TickCount, the last tick seen and the flag, saves the current
    // interrupt 1Ch vector and sets the tick handler in its place.
    void Install();
    // Puts the saved interrupt 1Ch vector back, if one was saved.
    void Restore();
    // Adds a callback at the head of the list.
    void AddCallback(void (*function)(void* user), void* user);
    // Calls every callback, newest first; the walk never stops early.
    void RunCallbacks();
};

// The program's timer, constructed first of the input objects. The exit
// handler calls Timer.Restore().
extern TimerClass Timer;
