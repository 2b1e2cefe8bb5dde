// block_designer's document: the block set being edited with its kind, and
// the palette it is shown in with the widget colours picked for it. The
// drawing editor keeps its own state (test area, current block, strip
// position, drawing colours) beside it.
#pragma once
#include <cstdint>

#include "blocks/block_set.h"
#include "video/modes.h"
#include "video/widgets.h"

struct BlockDesigner {
    // The current set. Its records are the program's buffer of 151 records
    // (every kind uses it; record 150 is the scratch record), allocated at
    // start-up; block_count and kind always agree.
    BlockSet set;
    BlockKind kind = kBackgroundBlocks;
    // The palette the blocks are shown in; not part of the set.
    Palette palette = {};
    // Widget colours picked for the palette, and the drawing editor's two
    // icon colour tables derived from them.
    UiColours ui = {};
    uint8_t rest_icons[4] = {};      // dark border, red, black, dark red
    uint8_t selected_icons[4] = {};  // dark border, bright red, green, dark border
};

// The program's one document.
extern BlockDesigner Designer;

// Gives all 150 blocks of the buffer empty pixels and the new-set
// attributes, whatever the kind; the scratch record, the kind, the block
// count and the name are left alone.
void StartNewSet(BlockDesigner& designer);
// Picks the widget colours for the designer's palette and builds the icon
// colour tables from them.
void PickDesignerColours(BlockDesigner& designer);

// The program: start-up, then the main menu until Quit. Returns the exit
// code.
int RunBlockDesigner(int argc, char** argv);
