// Loading monsters with their blocks, and the animated monster strip.
#include "blocks/monster_picker.h"

#include <cstring>
#include <new>

#include "blocks/block_drawing.h"
#include "blocks/block_files.h"
#include "blocks/monster_file.h"
#include "input/pointer.h"
#include "textui/file_dialogs.h"
#include "textui/windows.h"
#include "workarea/config.h"

namespace {

// The literal holds "*.mon" followed by two NUL bytes: the explicit one and the literal's own
// terminator.
constexpr char kMonsterPatterns[] = "*.mon\0";

// Maps any int into 0..kMonsterCount-1, with negatives counting back from the end. With 64
// monsters, -1 gives 63 and 65 gives 1, so a strip that starts near the end wraps to the first
// monsters.
int16_t Wrap64(int value) {
    const int r = value % kMonsterCount;
    return static_cast<int16_t>(r < 0 ? r + kMonsterCount : r);
}

}  // namespace

// The monster file goes straight into Monsters. The block set goes into a buffer this function
// owns until the set has loaded. On every failure path that buffer is freed when `buffer` goes out
// of scope, and `blocks` keeps what it held.
bool LoadMonsters(MonsterBlocks& blocks) {
    if (!LoadFileDialog("Enter name of monster set to load: ", kMonsterPatterns, WorkDir, kMonsterFileSize,
                        reinterpret_cast<uint8_t*>(&Monsters), 0)) {
        return false;
    }
    // With nothrow, a failed allocation yields null instead of throwing, so the user gets the
    // memory message.
    std::unique_ptr<BlockRecord[]> buffer(new (std::nothrow) BlockRecord[kMonsterBufferRecords]);
    if (!buffer) {
        MessageBox("NOT ENOUGH MEMORY!", "  (M)enu", kAnswerWait);
        return false;
    }
    // Zeroed, so records the file does not reach, including the scratch record, read as empty
    // blocks.
    std::memset(buffer.get(), 0, sizeof(BlockRecord) * kMonsterBufferRecords);
    BlockSet set;
    set.block_count = kMonsterSetBlocks;
    set.records = buffer.get();
    set.capacity = kMonsterBufferRecords;
    if (!LoadBlockSet(kMonsterBlocks, set)) {
        MessageBox("Could not load block set!", "  (M)enu", kAnswerWait);
        return false;
    }
    // Moving the unique_ptr releases the old buffer of `blocks`. set.records still points into the
    // moved array, because the move transfers the pointer and not the records.
    blocks.buffer = std::move(buffer);
    blocks.set = set;
    return true;
}

// The box is inclusive on all four sides. The result is whatever ShowPointer(0) returns, so
// RestorePointerAfter shows the pointer again only when this call reported hiding it.
bool HidePointerWithin(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    int16_t x = 0, y = 0, buttons = 0;
    GetPointerState(&x, &y, &buttons);
    if (x < x1 || x > x2 || y < y1 || y > y2) return false;
    return ShowPointer(0) != 0;
}

void RestorePointerAfter(bool hidden) {
    if (hidden) ShowPointer(1);
}

void DrawMonsterStrip(const BlockSet& blocks, int16_t& first, const UiColours& colours) {
    // Draws the well and arrows first, then the cells. MonsterBlock turns each monster number into
    // the block of its current frame.
    DrawStrip(kMonsterStripX, kMonsterStripY, kMonsterStripCells, colours);
    DrawBlockRow(blocks, kMonsterStripX, kMonsterStripY, kMonsterStripCells, kMonsterCount, first, MonsterBlock);
}

void RedrawMonsterStrip(const BlockSet& blocks, int16_t& first) {
    // x 22..292 and y 25..60 span the left arrow and all 13 cells, the area the cell drawing
    // writes over.
    const bool hidden = HidePointerWithin(22, 25, 292, 60);
    DrawBlockRow(blocks, kMonsterStripX, kMonsterStripY, kMonsterStripCells, kMonsterCount, first, MonsterBlock);
    RestorePointerAfter(hidden);
}

void DrawMonsterPicture(const BlockSet& blocks, int16_t x, int16_t y, int16_t m) {
    static constexpr uint8_t kEmpty[kBlockPixels] = {};
    const BlockRecord* record = FindBlock(blocks, MonsterBlock(m));
    DrawBlock(x, y, record != nullptr ? record->pixels : kEmpty);
}

int16_t MonsterStripPress(const BlockSet& blocks, int16_t x, int16_t y, int16_t& first, const UiColours& colours) {
    // Only the strip's row counts: y 40..59, the 20-pixel height of a cell.
    if (y < kMonsterStripY || y > kMonsterStripY + 19) return -1;
    const int16_t right = kMonsterStripX + 20 * kMonsterStripCells;  // 292
    int16_t chosen = -1;
    ShowPointer(0);
    // The pointer is hidden from here on every path, and shown again at the end.
    if (x >= kMonsterStripX && x < right) {
        // Example: x 75 with first 60 gives (75-32)/20 = 2, so monster 62. With first 63 the sum
        // 65 wraps to monster 1.
        chosen = Wrap64((x - kMonsterStripX) / 20 + first);
    } else if (x >= 22 && x <= 28) {
        DrawScrollArrows(kMonsterStripX, kMonsterStripY, kMonsterStripCells, 1, colours);
        ScrollBlockRow(blocks, 2, kMonsterStripX, kMonsterStripY, kMonsterStripCells, kMonsterCount, first,
                       MonsterBlock);
        DrawScrollArrows(kMonsterStripX, kMonsterStripY, kMonsterStripCells, 0, colours);
    } else if (x >= 295 && x <= 301) {
        DrawScrollArrows(kMonsterStripX, kMonsterStripY, kMonsterStripCells, 2, colours);
        ScrollBlockRow(blocks, -2, kMonsterStripX, kMonsterStripY, kMonsterStripCells, kMonsterCount, first,
                       MonsterBlock);
        DrawScrollArrows(kMonsterStripX, kMonsterStripY, kMonsterStripCells, 0, colours);
    }
    ShowPointer(1);
    return chosen;
}
