// SDL key events turned into what a PC/AT keyboard BIOS reports.
#pragma once
#include <SDL.h>

#include <cstdint>

// The BIOS key word of a key press, typed on a US keyboard; false for keys
// the BIOS gives no word for (lone modifiers, F11, ...).
bool BiosKeyWordForSdlKey(const SDL_Keysym& key, uint16_t* word);
// The BIOS shift flags (interrupt 16h function 2) for SDL's modifier state.
uint8_t BiosShiftFlagsForSdl(SDL_Keymod mod);
