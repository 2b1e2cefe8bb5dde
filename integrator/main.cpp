// integrator: assembles a game out of the files the other tools make, and
// writes the game file (.gam) into the game area.
#include "integrator/main_menu.h"
#include "workarea/config.h"

// The program's one configuration record: reads vt.cfg before main, writes
// it after.
ConfigData TheConfigData;

int main(int argc, char** argv) { return RunIntegrator(argc, argv); }
