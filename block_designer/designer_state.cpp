// block_designer's document: a new set and the colours picked for the
// palette.
#include "block_designer/block_designer.h"

#include <cstring>

BlockDesigner Designer;

// Records are set up only up to the smaller of kMostBlocks and the set's capacity, each given its
// own index; block_count is left as it is.
void StartNewSet(BlockDesigner& designer) {
    for (int b = 0; b < kMostBlocks && b < designer.set.capacity; ++b)
        NewBlockRecord(designer.set.records[b], static_cast<int16_t>(b));
}

// The UI colours have to be picked first, because both icon colour maps are copied out of ui.c.
void PickDesignerColours(BlockDesigner& designer) {
    PickUiColours(designer.palette, designer.ui);
    const uint8_t* c = designer.ui.c;
    const uint8_t rest[4] = {c[kUiDarkBorder], c[kUiRed], c[kUiBlack], c[kUiDarkRed]};
    const uint8_t selected[4] = {c[kUiDarkBorder], c[kUiBrightRed], c[kUiGreen], c[kUiDarkBorder]};
    std::memcpy(designer.rest_icons, rest, sizeof rest);
    std::memcpy(designer.selected_icons, selected, sizeof selected);
}
