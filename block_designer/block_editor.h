// The drawing editor behind " Edit Chosen Blocks".
#pragma once
#include "block_designer/block_designer.h"

// Runs the mode-13h drawing editor on the designer's current set until the
// user leaves it; marks the set changed (SavedFlag = 0) when it changes a
// block. The caller sets text mode afterwards.
void EditBlocks(BlockDesigner& designer);
// What the editor keeps between visits goes back to its start for a set
// loaded or created: the test area cleared to block 0, the current block,
// the strip position and the three drawing colours 0.
void ResetDrawingEditor();
