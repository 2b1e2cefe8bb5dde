// The sound card's side of the clock: called whenever the program clock
// moves, as the card's interrupt would come. Clears the voice status word
// when a recording has ended; on the program clock's output (headless, or
// no audio device) renders the samples up to the clock.
#pragma once
#include <cstdint>

void SoundClockMoved();

// The output chosen at the first sound: an audio device (true), or the
// program clock (false: headless, or no device could be opened).
bool SoundOnDevice();
