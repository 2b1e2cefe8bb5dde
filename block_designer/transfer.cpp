// " Transfer Between Sets": a second set is loaded beside the current one,
// and blocks are dragged from its strip onto the current set's strip.
#include "block_designer/transfer.h"

#include <cstring>
#include <memory>
#include <new>

#include "block_designer/block_editor.h"
#include "blocks/block_drawing.h"
#include "blocks/block_files.h"
#include "input/pointer.h"
#include "shell/skeleton.h"
#include "textui/text_screen.h"
#include "textui/windows.h"
#include "video/modes.h"
#include "video/widgets.h"

namespace {

// Twelve cells of 20 pixels reach from x 40 to 279. The source row is drawn at y 50 and the
// current set's row at y 75.
constexpr int16_t kStripX = 40;
constexpr int16_t kSourceY = 50;
constexpr int16_t kDestinationY = 75;
constexpr int16_t kCells = 12;

bool Inside(int16_t v, int16_t low, int16_t high) { return v >= low && v <= high; }

// One of the two strips: its set, its first entry and its row.
struct TransferStrip {
    BlockSet* set;
    int16_t first;
    int16_t y;
};

void DrawStripCells(TransferStrip& s) {
    DrawBlockRow(*s.set, kStripX, s.y, kCells, s.set->block_count, s.first, IdentityBlockIndex);
}

// The arrows are drawn in the given style while the row scrolls, then back in style 0.
void ScrollStrip(TransferStrip& s, int16_t style, int16_t step, const UiColours& c) {
    DrawScrollArrows(kStripX, s.y, kCells, style, c);
    ScrollBlockRow(*s.set, step, kStripX, s.y, kCells, s.set->block_count, s.first, IdentityBlockIndex);
    DrawScrollArrows(kStripX, s.y, kCells, 0, c);
}

// With first 10 and x 85, the cell is (45 / 20) + 10 = 12. The result wraps at the set's block
// count.
int16_t CellBlock(const TransferStrip& s, int16_t x) {
    return static_cast<int16_t>(((x - kStripX) / 20 + s.first) % s.set->block_count);
}

// The kind chooser until a source set is loaded; 0 when the user left it.
BlockKind ChooseSourceSet(BlockSet& source) {
    // Holds the text under the window, which CloseWindow puts back.
    uint8_t under[WindowBufferSize(27, 2)];
    OpenWindow(9, 3, 27, 2, under);
    WriteText(9, 3, WindowBackground + 14, "Choose Block Set from which");
    WriteText(9, 4, WindowBackground + 14, "   blocks are transfered:");
    BlockKind kind = kNoBlockKind;
    // Tries again until a set is read or the user leaves the kind chooser.
    for (;;) {
        source.file_name[0] = '\0';
        kind = ChooseBlockKind();
        if (kind == kNoBlockKind) break;
        if (LoadBlockSet(kind, source)) break;
    }
    CloseWindow(9, 3, 27, 2, under);
    return kind;
}

void RunTransferScreen(BlockDesigner& d, BlockSet& source, BlockKind sourceKind) {
    const UiColours& c = d.ui;
    SetGraphicsMode();
    WriteDacAll(d.palette);
    ShowPointer(0);
    DrawRaisedPanel(134, 125, 52, 22, c);
    DrawMenuButton(142, 130, c.c);
    TransferStrip strips[2] = {{&source, 0, kSourceY}, {&d.set, 0, kDestinationY}};
    for (TransferStrip& s : strips) {
        DrawStrip(kStripX, s.y, kCells, c);
        DrawStripCells(s);
    }
    ShowPointer(1);

    // dragged holds the source block during a drag, and -1 otherwise. under keeps the screen
    // pixels beneath the dragged picture, which is centred on the pointer 10 pixels each way.
    int16_t dragged = -1;
    uint8_t under[kBlockPixels];
    int16_t pictureX = 0, pictureY = 0;
    for (;;) {
        int16_t x = 0, y = 0, buttons = 0;
        GetPointerState(&x, &y, &buttons);
        if (buttons & 3) {
            // Moving the drag: the old background is put back, the new one is grabbed, then the
            // block is drawn over it.
            if (dragged >= 0 && (x != pictureX || y != pictureY)) {
                DrawBlock(static_cast<int16_t>(pictureX - 10), static_cast<int16_t>(pictureY - 10), under);
                pictureX = x, pictureY = y;
                GrabBlock(static_cast<int16_t>(x - 10), static_cast<int16_t>(y - 10), under);
                DrawBlock(static_cast<int16_t>(x - 10), static_cast<int16_t>(y - 10),
                          FindBlock(source, dragged)->pixels);
            }
            // A press on the source row starts a drag, with the pointer hidden until the release.
            if (dragged < 0 && Inside(y, 50, 69) && Inside(x, 40, 279)) {
                dragged = CellBlock(strips[0], x);
                ShowPointer(0);
                pictureX = x, pictureY = y;
                GrabBlock(static_cast<int16_t>(x - 10), static_cast<int16_t>(y - 10), under);
                DrawBlock(static_cast<int16_t>(x - 10), static_cast<int16_t>(y - 10),
                          FindBlock(source, dragged)->pixels);
            }
            // (y - 50) / 22 picks the row: y 50..69 gives 0, the source, and y 76..93 gives 1, the
            // current set (y 80: 30 / 22 = 1). The zones beside the strip scroll it by 2 either
            // way.
            if (dragged < 0 && (Inside(y, 50, 69) || Inside(y, 76, 93))) {
                TransferStrip& s = strips[(y - 50) / 22];
                ShowPointer(0);
                if (Inside(x, 30, 36)) {
                    ScrollStrip(s, 1, 2, c);
                } else if (Inside(x, 283, 289)) {
                    ScrollStrip(s, 2, -2, c);
                }
                ShowPointer(1);
            }
            // The MENU button ends the screen.
            if (Inside(x, 143, 177) && Inside(y, 131, 140)) break;
        } else if (dragged >= 0) {
            DrawBlock(static_cast<int16_t>(pictureX - 10), static_cast<int16_t>(pictureY - 10), under);
            if (Inside(y, 75, 94) && Inside(x, 41, 279)) {
                const int16_t target = CellBlock(strips[1], x);
                TransferBlock(source, sourceKind, dragged, d.set, d.kind, target);
                SavedFlag = 0;
                DrawStripCells(strips[1]);
            }
            dragged = -1;
            ShowPointer(1);
        }
    }
    ShowPointer(0);
    SetTextMode();
}

}  // namespace

void TransferBlocks(BlockDesigner& designer) {
    // The second set gets its own buffer of the same size. unique_ptr frees it on every return.
    // Running out of memory here goes back to the menu instead of quitting.
    std::unique_ptr<BlockRecord[]> buffer(new (std::nothrow) BlockRecord[kBlockBufferRecords]);
    if (!buffer) {
        MessageBox("NOT ENOUGH MEMORY!", "  (Q)uit", kAnswerWait);
        return;
    }
    BlockSet source;
    source.records = buffer.get();
    source.capacity = kBlockBufferRecords;
    // A new set in the second buffer; like every new set, it takes the
    // drawing editor back to its start.
    for (int16_t b = 0; b < kMostBlocks; ++b) NewBlockRecord(buffer[b], b);
    // The scratch record after the last block is zeroed.
    std::memset(&buffer[kMostBlocks], 0, sizeof(BlockRecord));
    ResetDrawingEditor();

    const BlockKind sourceKind = ChooseSourceSet(source);
    // Leaving the chooser ends the transfer with the current set unchanged.
    if (sourceKind == kNoBlockKind) return;
    RunTransferScreen(designer, source, sourceKind);
}
