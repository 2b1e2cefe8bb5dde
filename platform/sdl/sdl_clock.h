// Real time for the SDL back end: the program clock runs with the host's
// monotonic clock from the moment the back end starts.
#pragma once
#include <cstdint>

// Microseconds since the back end started.
uint64_t NowMicros();
// Sleeps until NowMicros() reaches `micros` (no input is read meanwhile).
void SleepUntilMicros(uint64_t micros);
// The first 70 Hz frame boundary after `micros`.
uint64_t NextFrameBoundary(uint64_t micros);
