// The SDL audio device that plays the virtual PC's sound.
#pragma once
#include <cstdint>

// Opens the default audio device at 44100 Hz, mono, 16-bit, fed by the
// mixer. False when there is none (no device, a server, a failing driver):
// sound then stays silent and the program runs on.
bool SdlAudioOpen();
// How far after what was rendered a new sound starts, in samples: one
// device buffer, so that a change made just after a buffer was filled is
// still placed at its distance from the one before.
uint32_t SdlAudioMarginSamples();
