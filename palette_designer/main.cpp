// palette_designer: edits one 256-colour palette at a time and keeps it in
// .pal files in the work area.
#include "palette_designer/palette_designer.h"
#include "workarea/config.h"

// The program's one configuration record: reads vt.cfg before main, writes
// it after.
ConfigData TheConfigData;

int main(int argc, char** argv) { return RunPaletteDesigner(argc, argv); }
