// Lets unit tests of any layer run code that reads keys, polls the pointer
// or waits, with input given as a headless script.
#pragma once

// Puts the virtual PC back to its power-on state (text mode 3, cleared video
// memory and default colour registers, empty keyboard buffer, clock at 0,
// the do-nothing tick vector, mouse driver without handler and with zero
// counts, game port as VORTALE_JOYSTICK says) and makes the headless back
// end, driven by `scriptText`, the one in use for the rest of the process.
// `scriptText` has the format of a VORTALE_SCRIPT file; an error in it ends
// the process with exit code 2, and code still waiting for input when the
// script has run out ends it with exit code 3 ("script ended"). The first
// step is taken at the first service point (a program started with
// VORTALE_SCRIPT gets a tick to come up first).
void StartHeadlessSession(const char* scriptText);
