// vortale: the suite's shell menu. Starts each program of the suite that is
// installed, with the launcher token, waits for it and comes back.
#include "launcher/launcher.h"
#include "workarea/config.h"

// The program's one configuration record: reads vt.cfg before main, writes
// it after.
ConfigData TheConfigData;

int main(int argc, char** argv) { return RunLauncher(argc, argv); }
