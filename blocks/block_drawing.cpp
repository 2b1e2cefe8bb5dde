// Drawing blocks and scrolling block strips on the mode-13h screen.
#include "blocks/block_drawing.h"

#include <cstring>

#include "input/pointer.h"
#include "input/ticks.h"
#include "platform/timer.h"
#include "platform/video.h"
#include "video/draw.h"

namespace {

// Grows during a run so that scrolling settles to the same speed on any
// machine; never reset.
uint16_t ScrollDelay = 0;

// After each 11 scrolled cells, fewer than 7 elapsed ticks adds 1 ms to ScrollDelay.
constexpr int kCellsPerCalibration = 11;
constexpr uint32_t kTicksPerCalibration = 7;

// What a block number outside the set shows: an empty block.
constexpr uint8_t kEmptyBlock[kBlockPixels] = {};

// Entry (first + i) mod total, for any first and a positive total.
int16_t Wrap(int value, int total) {
    // C++ % keeps the sign of value, so a negative remainder is moved up: Wrap(-1, 150) gives r =
    // -1 and returns 149.
    const int r = value % total;
    return static_cast<int16_t>(r < 0 ? r + total : r);
}

// A null map shows each entry as its own block number.
int16_t MapEntry(BlockIndexMap map, int16_t entry) { return map != nullptr ? map(entry) : entry; }

// The part of the columns [x, x + 20) that lies on the screen.
bool ClipRow(int x, int y, int& from, int& to) {
    if (y < 0 || y >= kGraphicsHeight) return false;
    // from and to are block columns: x = -5 gives from 5, so columns 5..19 land on screen columns
    // 0..14; a block past the right edge loses its columns from kGraphicsWidth - x on.
    from = x < 0 ? -x : 0;
    to = x + kBlockSide > kGraphicsWidth ? kGraphicsWidth - x : kBlockSide;
    return from < to;
}

bool ButtonDown(int16_t& px, int16_t& py) {
    int16_t buttons = 0;
    GetPointerState(&px, &py, &buttons);
    // Either of the two lowest button bits counts as pressed.
    return (buttons & 3) != 0;
}

}  // namespace

int16_t IdentityBlockIndex(int16_t entry) { return entry; }

const uint8_t* BlockBitmap(const BlockSet& set, int block) {
    const BlockRecord* record = FindBlock(set, block);
    return record != nullptr ? record->pixels : kEmptyBlock;
}

void DrawBlock(int16_t x, int16_t y, const uint8_t* bitmap) {
    uint8_t* screen = GraphicsMemory();
    for (int row = 0; row < kBlockSide; ++row) {
        int from = 0, to = 0;
        if (!ClipRow(x, y + row, from, to)) continue;
        std::memcpy(screen + (y + row) * kGraphicsWidth + x + from, bitmap + row * kBlockSide + from,
                    static_cast<std::size_t>(to - from));
    }
}

void GrabBlock(int16_t x, int16_t y, uint8_t* buffer) {
    const uint8_t* screen = GraphicsMemory();
    // Cleared first, so rows and columns off the screen come back as 0.
    std::memset(buffer, 0, kBlockPixels);
    for (int row = 0; row < kBlockSide; ++row) {
        int from = 0, to = 0;
        if (!ClipRow(x, y + row, from, to)) continue;
        std::memcpy(buffer + row * kBlockSide + from, screen + (y + row) * kGraphicsWidth + x + from,
                    static_cast<std::size_t>(to - from));
    }
}

void DrawBlockPart(const BlockSet& set, int16_t x, int16_t y, int16_t firstColumn, int16_t firstRow, int16_t width,
                   int16_t height, int16_t block) {
    const uint8_t* pixels = BlockBitmap(set, block);
    for (int i = 0; i < height; ++i) {
        const int row = Wrap(firstRow + i, kBlockSide);
        for (int j = 0; j < width; ++j) {
            // Columns and rows wrap, so a part wider than the block repeats it; DrawScrollFrame
            // passes widths from 0 to 20.
            const int column = Wrap(firstColumn + j, kBlockSide);
            PutPixel(static_cast<int16_t>(x + j), static_cast<int16_t>(y + i), pixels[row * kBlockSide + column]);
        }
    }
}

int16_t DrawBlockRow(const BlockSet& set, int16_t x, int16_t y, int16_t n, int16_t total, int16_t& first,
                     BlockIndexMap map) {
    // An empty set draws nothing yet still reports n cells.
    if (total <= 0) return n;
    for (int i = 0; i < n; ++i) {
        const int16_t block = MapEntry(map, Wrap(first + i, total));
        DrawBlock(static_cast<int16_t>(x + kBlockSide * i), y, BlockBitmap(set, block));
    }
    return n;
}

int16_t RoundScrollStep(int16_t step) {
    const bool negative = step < 0;
    int size = negative ? -step : step;
    // Sizes are rounded up to a divisor: step 3 becomes 4, -7 becomes -10, 0 becomes 1 and 25
    // becomes 20.
    if (size < 1) size = 1;
    if (size > kBlockSide) size = kBlockSide;
    while (kBlockSide % size != 0) ++size;
    return static_cast<int16_t>(negative ? -size : size);
}

int ScrollFrameOffsets(int16_t roundedStep, int16_t offsets[21]) {
    int count = 0;
    // For step 20 only offset 0 is written; for -20, offsets 0 and 20; step 1 gives 19 down to 0,
    // twenty frames.
    if (roundedStep == 0) return 0;
    // The truncating remainder: 16 for step 4, 4 for step -4.
    for (int offset = (kBlockSide - roundedStep) % kBlockSide; offset >= 0 && offset <= kBlockSide && count < 21;
         offset -= roundedStep)
        offsets[count++] = static_cast<int16_t>(offset);
    return count;
}

void DrawScrollFrame(const BlockSet& set, int16_t x, int16_t y, int16_t n, int16_t total, int16_t first, int16_t offset,
                     BlockIndexMap map) {
    if (total <= 0) return;
    // Cell 0 shows columns offset..19 of entry first and the last cell shows columns 0..offset-1
    // of entry first + n, so the strip always covers n cells; at offset 20 it shows entries first
    // + 1 to first + n.
    DrawBlockPart(set, x, y, offset, 0, static_cast<int16_t>(kBlockSide - offset), kBlockSide,
                  MapEntry(map, Wrap(first, total)));
    for (int i = 1; i < n; ++i)
        DrawBlock(static_cast<int16_t>(x + kBlockSide * i - offset), y,
                  BlockBitmap(set, MapEntry(map, Wrap(first + i, total))));
    DrawBlockPart(set, static_cast<int16_t>(x + kBlockSide * n - offset), y, 0, 0, offset, kBlockSide,
                  MapEntry(map, Wrap(first + n, total)));
}

void ScrollBlockRow(const BlockSet& set, int16_t step, int16_t x, int16_t y, int16_t n, int16_t total, int16_t& first,
                    BlockIndexMap map) {
    if (total <= 0 || n <= 0) return;
    // Click or hold: a button let go within the first three reads is a
    // click, which moves exactly one cell.
    int16_t px = 0, py = 0;
    int reads = 0;
    bool held = true;
    while (reads < 5 && held) {
        DelayMilliseconds(50);
        held = ButtonDown(px, py);
        ++reads;
    }
    // The scroll loop below runs at least once, so a release at the fourth or fifth read still
    // moves one cell.
    const bool click = !held && reads <= 3;

    step = RoundScrollStep(step);
    int16_t offsets[21];
    const int frames = ScrollFrameOffsets(step, offsets);

    ButtonDown(px, py);
    // Moving the pointer away from this remembered position stops the scroll.
    const int16_t rememberedX = click ? 0 : px;
    const int16_t rememberedY = py;
    uint32_t calibrationTicks = TickCount;
    int cells = 0;

    for (;;) {
        // A right scroll first steps back one entry and slides it in from the left (offsets 16 to
        // 0 for step 4); a left scroll slides to offset 20, which already shows first + 1 at cell
        // 0, and only then steps forward.
        if (step > 0) first = Wrap(first - 1, total);
        for (int f = 0; f < frames; ++f) {
            DrawScrollFrame(set, x, y, n, total, first, offsets[f], map);
            // ScrollDelay starts at 0, so early frames run unpaced until calibration raises it.
            DelayMilliseconds(ScrollDelay);
        }
        if (step < 0) first = Wrap(first + 1, total);

        if (++cells == kCellsPerCalibration) {
            // The unsigned subtraction stays correct across a wrap of TickCount.
            if (TickCount - calibrationTicks < kTicksPerCalibration) ++ScrollDelay;
            cells = 0;
            calibrationTicks = TickCount;
        }

        const bool down = ButtonDown(px, py);
        // A release or any pointer movement ends the scroll after the current cell.
        if (!down || px != rememberedX || py != rememberedY) break;
    }
}

uint16_t BlockScrollDelay() { return ScrollDelay; }
