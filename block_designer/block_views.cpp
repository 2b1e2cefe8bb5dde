// The places of the editing screen where a block is shown: the enlarged
// view of the current block, the test-area cells that hold it and the strip
// cell that shows it. The pixel tools report every change here.
#include "block_designer/drawing_editor.h"
#include "block_designer/pixel_tools.h"
#include "block_designer/test_area.h"
#include "blocks/block_drawing.h"
#include "video/draw.h"

namespace {

int16_t S16(int v) { return static_cast<int16_t>(v); }

// The visible strip cell that shows the block, counting from the strip
// position and wrapping past the last block; -1 when none does.
int16_t StripCellOf(int16_t block) {
    const int count = EditedSet().block_count;
    if (count <= 0) return -1;
    const int cell = ((block - Drawing.stripPosition) % count + count) % count;
    return cell < kStripCells ? S16(cell) : -1;
}

}  // namespace

void ShowBlockPixel(int16_t block, int16_t x, int16_t y) {
    const BlockRecord* record = FindBlock(EditedSet(), block);
    if (!record || x < 0 || x >= kBlockSide || y < 0 || y >= kBlockSide) return;
    const uint8_t colour = record->pixels[y * kBlockSide + x];
    if (block == Tools.currentBlock) {
        const int16_t left = S16(kEnlargedX + kEnlargedPitch * x);
        const int16_t top = S16(kEnlargedY + kEnlargedPitch * y);
        FillRect(left, top, S16(left + 3), S16(top + 3), colour);
    }
    for (int c = 0; c < kTestCells; ++c) {
        if (TestArea.cells[c] != block) continue;
        PutPixel(S16(kTestAreaX + 20 * (c % kTestColumns) + x), S16(kTestAreaY + 20 * (c / kTestColumns) + y), colour);
    }
    const int16_t cell = StripCellOf(block);
    if (cell >= 0) PutPixel(S16(kStripX + 20 * cell + x), S16(kStripY + y), colour);
}

void ShowWholeBlock(int16_t block) {
    const BlockRecord* record = FindBlock(EditedSet(), block);
    if (!record) return;
    if (block == Tools.currentBlock) {
        DrawEnlargedBlock();
        DrawBlockLabel();
    }
    for (int c = 0; c < kTestCells; ++c) {
        if (TestArea.cells[c] == block) DrawTestCell(EditedSet(), c, block);
    }
    const int16_t cell = StripCellOf(block);
    if (cell >= 0) DrawBlock(S16(kStripX + 20 * cell), kStripY, record->pixels);
}
