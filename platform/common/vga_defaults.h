// The colour registers as the VGA BIOS loads them at a mode set.
#pragma once
#include <cstdint>

// Mode 3: the 64 EGA colours in registers 0-63 (text colours reach them
// through the attribute controller: 0-5, 7 directly, brown at 20, the bright
// colours at 56-63); registers 64-255 black.
void LoadTextModeDac(uint8_t dac[768]);
// Mode 13h: the 16 EGA colours, 16 greys, nine rings of 24 hues (three
// intensities at three saturations each), registers 248-255 black.
void LoadMode13Dac(uint8_t dac[768]);
