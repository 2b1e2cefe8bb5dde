// The drawing editor (not yet built: returns at once).
#include "block_designer/block_editor.h"

void EditBlocks(BlockDesigner&) {}

void ResetDrawingEditor() {}
