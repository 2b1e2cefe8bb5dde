// One block carried from a second set into the current one.
#include "block_designer/transfer.h"

void TransferBlock(const BlockSet& from, BlockKind fromKind, int16_t source, BlockSet& to, BlockKind toKind,
                   int16_t target) {
    const BlockRecord* s = FindBlock(from, source);
    BlockRecord* t = FindBlock(to, target);
    if (s == nullptr || t == nullptr) return;
    *t = *s;
    // Only monster or character blocks going into a background set lose colour 255; every other
    // copy keeps all its pixels.
    if (fromKind != kBackgroundBlocks && toKind == kBackgroundBlocks) {
        for (uint8_t& pixel : t->pixels) {
            if (pixel == 255) pixel = 0;
        }
    }
    // The copied references would still name the source's numbers; the block's own number means no
    // change.
    t->attributes.touch_change_to = static_cast<uint8_t>(target);
    t->attributes.change_to = static_cast<uint8_t>(target);
}
