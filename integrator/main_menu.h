// integrator's main menu: its window stays on the screen across the
// commands that run over it.
#pragma once
#include <cstdint>

// The program: start-up (without a pointing device it ends at once with
// exit code 0 and no message), a new game with nothing unsaved, then the
// menu until the user quits. Returns the exit code.
int RunIntegrator(int argc, char** argv);
