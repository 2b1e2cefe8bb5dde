// block_designer: draws the 20 x 20 blocks of background, monster and
// character block sets pixel by pixel and gives them their behaviour.
#include "block_designer/block_designer.h"
#include "workarea/config.h"

// The program's one configuration record: reads vt.cfg before main, writes
// it after.
ConfigData TheConfigData;

int main(int argc, char** argv) { return RunBlockDesigner(argc, argv); }
