// What each back end (SDL window, headless script) provides to the common
// platform code. The back end is chosen once, at first use: headless when
// VORTALE_SCRIPT is set, the SDL window otherwise.
#pragma once
#include <cstdint>

enum class ServiceKind { KeyTest, KeyRead, PointerPoll, Delay, Retrace, TimeRead, Other };

struct Backend {
    // Pump input, let the program clock move, present the screen; may sleep
    // when the program is idle.
    void (*servicePoint)(ServiceKind kind);
    // Block until the keyboard buffer holds a key.
    void (*waitForKey)();
    // Let `ms` milliseconds of the program clock pass.
    void (*delay)(uint32_t ms);
    // Let the clock run to the start of the next vertical retrace and
    // present the frame.
    void (*waitRetrace)();
    // Start a program of the suite with one argument and wait for it.
    int (*exec)(const char* path, const char* argument);
};

const Backend& ActiveBackend();
const Backend& HeadlessBackend();
const Backend& SdlBackend();
