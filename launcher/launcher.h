// vortale: the suite's shell menu.
#pragma once

// The whole program: lists the installed programs of the suite, starts the
// chosen one with the launcher token and comes back, until Esc or Quit.
int RunLauncher(int argc, char** argv);
