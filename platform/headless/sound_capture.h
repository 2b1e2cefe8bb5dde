// What the sound card and the speaker produced in a headless run, on the
// program clock, for the script's `sounddump`.
#pragma once
#include <cstdint>

// Renders the next `count` samples; keeps them when `keep` is set.
void CaptureRender(uint64_t count, bool keep);
// Forgets what was kept.
void CaptureReset();
// Writes the samples kept since the start or the previous dump as a WAV
// file (mono, 16-bit, 44100 Hz) and forgets them. False when the file
// cannot be written.
bool WriteSoundDump(const char* path);
