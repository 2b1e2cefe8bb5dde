// The test area and the animation of change_to chains in it.
#include "block_designer/test_area.h"

#include <cstring>

#include "blocks/block_drawing.h"

TestAreaState TestArea;

namespace {

// A missing record counts as a block that never changes.
int16_t ChangeAfter(const BlockSet& set, int block) {
    const BlockRecord* record = FindBlock(set, block);
    return record ? record->attributes.change_after.get() : 0;
}

// The count is capped at kMostBlocks, the size of the frame and due arrays.
int BlockCount(const BlockSet& set) { return set.block_count < kMostBlocks ? set.block_count : kMostBlocks; }

}  // namespace

void ClearTestArea() { std::memset(TestArea.cells, 0, sizeof TestArea.cells); }

// With now = 1000 and change_after 5, the block shows its change_to at tick 1005.
void ResetAnimation(const BlockSet& set, uint32_t now) {
    for (int i = 0; i < BlockCount(set); ++i) {
        const int16_t after = ChangeAfter(set, i);
        TestArea.frame[i] = static_cast<uint8_t>(ChangeToBlock(set, i));
        TestArea.due[i] = after < 1 ? 1u : now + static_cast<uint32_t>(after);
    }
}

// The first pass decides what each cell shows from the state before any chain moves. A cell whose
// block lies beyond the count, never changes or changes to itself gets -1.
void AnimationStep(const BlockSet& set, uint32_t now, int16_t shown[kTestCells]) {
    const int count = BlockCount(set);
    for (int c = 0; c < kTestCells; ++c) {
        const int b = TestArea.cells[c];
        shown[c] = -1;
        if (b >= count) continue;
        if (now >= TestArea.due[b] && ChangeAfter(set, b) != 0 && ChangeToBlock(set, b) != b) {
            shown[c] = TestArea.frame[b];
        }
    }
    for (int i = 0; i < count; ++i) {
        if (now >= TestArea.due[i] && ChangeAfter(set, i) != 0) {
            // A frame beyond the count falls back to the block itself. The next due time uses the
            // change_after of the block now shown: with 2 → 5 after 3 ticks and 5 → 2 after 4,
            // block 2 shows 5, is due 4 ticks later, then shows 2 again.
            const int f = TestArea.frame[i] < count ? TestArea.frame[i] : i;
            const int16_t after = ChangeAfter(set, f);
            // A negative change_after wraps to a due time before now, so that chain is due again
            // on the next step.
            TestArea.due[i] = now + static_cast<uint32_t>(static_cast<int32_t>(after));
            // A block that never changes ends the chain: it stays, whatever
            // its change_to names.
            if (after != 0) TestArea.frame[i] = static_cast<uint8_t>(ChangeToBlock(set, f));
        }
    }
}

// Cell c sits at column c % 6 and row c / 6; cell 14 is drawn at (236, 74).
void DrawTestCell(const BlockSet& set, int cell, int16_t block) {
    const BlockRecord* record = FindBlock(set, block);
    if (!record || cell < 0 || cell >= kTestCells) return;
    DrawBlock(static_cast<int16_t>(kTestAreaX + 20 * (cell % kTestColumns)),
              static_cast<int16_t>(kTestAreaY + 20 * (cell / kTestColumns)), record->pixels);
}

void DrawTestArea(const BlockSet& set) {
    for (int c = 0; c < kTestCells; ++c) DrawTestCell(set, c, TestArea.cells[c]);
}
