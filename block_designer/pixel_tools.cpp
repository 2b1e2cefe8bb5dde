// The drawing tools and whole-block transforms: strokes with their rubber
// band, the shapes, flood fill, scrolling, rotation, mirror, flip, fill and
// copy, all as changes of the block pixels in memory.
#include "block_designer/pixel_tools.h"

#include <cstdint>
#include <cstring>

#include "shell/skeleton.h"
#include "video/line_steps.h"

// The one state shared by every tool and transform. The editor sets its set, tool, colours and
// view hooks; the functions below read and update it.
PixelToolState Tools;

namespace {

bool InBlock(int x, int y) { return x >= 0 && x < kBlockSide && y >= 0 && y < kBlockSide; }

// The % of C++ can be negative, so kBlockSide is added before the second %. Wrap(-1) = (-1 + 20) %
// 20 = 19, and Wrap(20) = 0.
int Wrap(int v) { return (v % kBlockSide + kBlockSide) % kBlockSide; }

void ShowBlock(int16_t block) {
    if (Tools.showBlock) Tools.showBlock(block);
}

// Each pixel of the line from (x1, y1) to (x2, y2) through SetBlockPixel.
void LinePixels(int x1, int y1, int x2, int y2, int16_t mode) {
    // The same walk serves both modes. Because storeCount starts at 0 for each call and the line
    // is walked in the same order, a take-back pops exactly the values that the draw stored.
    ForEachLinePixel(x1, y1, x2, y2, [mode](int x, int y) {
        SetBlockPixel(static_cast<int16_t>(x), static_cast<int16_t>(y), Tools.currentBlock, mode);
    });
}

// The outline is four lines around the ordered corners, each pixel once.
void OutlinePixels(int16_t mode) {
    // Each pixel is visited once, so the store and the take-back stay in step. For corners (0,0)
    // and (1,1), the top edge gives (0,0),(1,0), the right edge (1,1) and the bottom edge (0,1);
    // there are no rows between, so the left edge is skipped.
    const int x1 = Tools.anchorX < Tools.endX ? Tools.anchorX : Tools.endX;
    const int x2 = Tools.anchorX < Tools.endX ? Tools.endX : Tools.anchorX;
    const int y1 = Tools.anchorY < Tools.endY ? Tools.anchorY : Tools.endY;
    const int y2 = Tools.anchorY < Tools.endY ? Tools.endY : Tools.anchorY;
    LinePixels(x1, y1, x2, y1, mode);
    if (y1 != y2 && x1 != x2) {
        LinePixels(x2, y1 + 1, x2, y2, mode);
        LinePixels(x2 - 1, y2, x1, y2, mode);
    }
    if (y1 + 1 < y2) LinePixels(x1, y2 - 1, x1, y1 + 1, mode);
}

// Writes without SetBlockPixel, so nothing is stored and no pixel hook fires. Points outside the
// block are dropped, which lets a shape overhang the edge. The caller shows the whole block
// afterwards.
void PlotDirect(uint8_t* pixels, int x, int y, uint8_t colour) {
    if (InBlock(x, y)) pixels[y * kBlockSide + x] = colour;
}

void FillRow(uint8_t* pixels, int y, int xFrom, int xTo, uint8_t colour) {
    for (int x = xFrom; x <= xTo; ++x) PlotDirect(pixels, x, y, colour);
}

// For an anchor at (5,5) and an end at (8,9), this gives 9 + 16 = 25.
int32_t RadiusSquared() {
    const int32_t dx = Tools.endX - Tools.anchorX;
    const int32_t dy = Tools.endY - Tools.anchorY;
    return dx * dx + dy * dy;
}

// For each i from 0 to n, h is the rounded root of r2 - i*i and up to eight mirrored points are
// plotted. n is the root of 0.8 r2, about 0.89 r, which goes past the diagonal at about 0.71 r, so
// the octants overlap instead of leaving gaps. The sign tests skip repeats on the axes. With r2 =
// 25, n = 4, and i = 0 gives h = 5, i = 3 gives h = 4.
void CirclePixels(uint8_t* pixels, uint8_t colour) {
    const int ax = Tools.anchorX;
    const int ay = Tools.anchorY;
    const int32_t r2 = RadiusSquared();
    const int n = NearestSquareRoot(static_cast<int16_t>(8 * r2 / 10));
    for (int i = 0; i <= n; ++i) {
        const int h = NearestSquareRoot(static_cast<int16_t>(r2 - i * i));
        PlotDirect(pixels, ax + h, ay + i, colour);
        if (i > 0) PlotDirect(pixels, ax + h, ay - i, colour);
        if (h > 0) {
            PlotDirect(pixels, ax - h, ay + i, colour);
            if (i > 0) PlotDirect(pixels, ax - h, ay - i, colour);
        }
        if (i != h) {
            PlotDirect(pixels, ax + i, ay + h, colour);
            if (h > 0) PlotDirect(pixels, ax + i, ay - h, colour);
            if (i > 0) {
                PlotDirect(pixels, ax - i, ay + h, colour);
                if (h > 0) PlotDirect(pixels, ax - i, ay - h, colour);
            }
        }
    }
}

// Fills one row per offset i, from ax - h to ax + h with h the rounded root of r2 - i*i. With r2 =
// 25, the centre row spans ax-5..ax+5 and rows ay±3 span ax-4..ax+4.
void FilledCirclePixels(uint8_t* pixels, uint8_t colour) {
    const int ax = Tools.anchorX;
    const int ay = Tools.anchorY;
    const int32_t r2 = RadiusSquared();
    const int r = NearestSquareRoot(static_cast<int16_t>(r2));
    FillRow(pixels, ay, ax - r, ax + r, colour);
    for (int i = 1; i <= r; ++i) {
        const int h = NearestSquareRoot(static_cast<int16_t>(r2 - i * i));
        FillRow(pixels, ay + i, ax - h, ax + h, colour);
        FillRow(pixels, ay - i, ax - h, ax + h, colour);
    }
}

// Line and outline are undone pixel by pixel through the store. The other shapes save and restore
// the whole block in the scratch record.
bool UsesRubberBand(uint8_t tool) { return tool == kToolLine || tool == kToolRectangle; }

// Draws (mode 1) or takes back (mode 2) the current shape from the anchor
// to the end.
void ShapePixels(int16_t mode) {
    // The count is reset before every draw and take-back, so both start at store entry 0.
    Tools.storeCount = 0;
    if (UsesRubberBand(Tools.tool)) {
        if (Tools.tool == kToolLine) {
            LinePixels(Tools.anchorX, Tools.anchorY, Tools.endX, Tools.endY, mode);
        } else {
            OutlinePixels(mode);
        }
        return;
    }
    // With no set, the scratch number is -1, BlockPixels gives null and nothing happens.
    uint8_t* pixels = BlockPixels(Tools.currentBlock);
    uint8_t* scratch = BlockPixels(Tools.set ? Tools.set->block_count : -1);
    if (!pixels || !scratch) return;
    if (mode == kPixelTakeBack) {
        std::memcpy(pixels, scratch, kBlockPixels);
        ShowBlock(Tools.currentBlock);
        return;
    }
    // The unchanged block is saved before the shape is painted, so the next take-back can put it
    // back whole.
    std::memcpy(scratch, pixels, kBlockPixels);
    const uint8_t colour = DrawingColour();
    switch (Tools.tool) {
        case kToolFilledRectangle: {
            const int x1 = Tools.anchorX < Tools.endX ? Tools.anchorX : Tools.endX;
            const int x2 = Tools.anchorX < Tools.endX ? Tools.endX : Tools.anchorX;
            const int y1 = Tools.anchorY < Tools.endY ? Tools.anchorY : Tools.endY;
            const int y2 = Tools.anchorY < Tools.endY ? Tools.endY : Tools.anchorY;
            for (int y = y1; y <= y2; ++y) FillRow(pixels, y, x1, x2, colour);
            break;
        }
        case kToolCircle: CirclePixels(pixels, colour); break;
        case kToolFilledCircle: FilledCirclePixels(pixels, colour); break;
        default: break;
    }
    ShowBlock(Tools.currentBlock);
}

// The end is -1 from StartShape until the first MoveShape, so a fresh anchor has nothing to take
// back.
bool ShapeDrawn() { return Tools.anchorX >= 0 && Tools.endX >= 0; }

// A recursive four-way fill. Each pixel is painted before its neighbours are tested, so it no
// longer matches the target and is not entered twice; the recursion can reach a depth of up to 400
// pixels.
void FloodFrom(uint8_t* pixels, int x, int y, int16_t block, uint8_t target) {
    SetBlockPixel(static_cast<int16_t>(x), static_cast<int16_t>(y), block, kPixelDraw);
    auto still = [&](int px, int py) { return pixels[py * kBlockSide + px] == target; };
    if (y + 1 <= kBlockSide - 1 && still(x, y + 1)) FloodFrom(pixels, x, y + 1, block, target);
    if (y - 1 >= 0 && still(x, y - 1)) FloodFrom(pixels, x, y - 1, block, target);
    if (x + 1 <= kBlockSide - 1 && still(x + 1, y)) FloodFrom(pixels, x + 1, y, block, target);
    if (x - 1 >= 0 && still(x - 1, y)) FloodFrom(pixels, x - 1, y, block, target);
}

// A shape in progress follows a transform of its block: its anchor moves as
// its pixel. A transform of another block leaves it where it is.
void MoveAnchor(int16_t block, int16_t x, int16_t y) {
    if (Tools.anchorX < 0 || block != Tools.currentBlock) return;
    Tools.anchorX = x;
    Tools.anchorY = y;
}

}  // namespace

// slotInUse 0..2 picks the left, right or both-buttons colour. Any other value falls back to the
// left colour.
uint8_t DrawingColour() { return Tools.colours[Tools.slotInUse < 3 ? Tools.slotInUse : 0]; }

// The scratch record is taken straight from the records array when it lies inside capacity. Every
// other number goes through FindBlock, and no record gives null.
uint8_t* BlockPixels(int16_t block) {
    const BlockSet* set = Tools.set;
    if (!set || !set->records) return nullptr;
    if (block == set->block_count && block >= 0 && block < set->capacity) return set->records[block].pixels;
    BlockRecord* record = FindBlock(*set, block);
    return record ? record->pixels : nullptr;
}

// A draw appends the old value at storeCount; a take-back reads the entries from 0 upwards in the
// same order. Beyond 405 entries a draw still paints but stores nothing, and a take-back leaves
// the pixel as it is.
void SetBlockPixel(int16_t x, int16_t y, int16_t block, int16_t mode) {
    uint8_t* pixels = BlockPixels(block);
    if (!pixels || !InBlock(x, y)) return;
    uint8_t& pixel = pixels[y * kBlockSide + x];
    if (mode == kPixelDraw) {
        if (Tools.storeCount < kRubberBandSize) Tools.store[Tools.storeCount++] = pixel;
        pixel = DrawingColour();
    } else if (mode == kPixelTakeBack) {
        if (Tools.storeCount < kRubberBandSize) pixel = Tools.store[Tools.storeCount++];
    }
    if (Tools.showPixel) Tools.showPixel(block, x, y);
}

void RefreshBlockViews(int16_t block) { ShowBlock(block); }

// Pencil and flood fill act at once and mark the set unsaved. Every other tool only sets the
// anchor and clears the end, so nothing is drawn until the first MoveShape.
void StartShape(int16_t x, int16_t y) {
    switch (Tools.tool) {
        case kToolPencil:
            SetBlockPixel(x, y, Tools.currentBlock, kPixelDraw);
            SavedFlag = 0;
            break;
        case kToolFloodFill:
            FloodFillBlock(x, y, Tools.currentBlock);
            SavedFlag = 0;
            break;
        default:
            Tools.anchorX = x;
            Tools.anchorY = y;
            Tools.endX = -1;
            Tools.endY = -1;
            Tools.storeCount = 0;
            break;
    }
}

// The rubber band: the shape at the old end is taken back before it is drawn to the new end.
// Dragging a line from (2,2) to (5,5) and then to (6,5) restores the pixels stored for the first
// line, then stores and paints the second.
void MoveShape(int16_t x, int16_t y) {
    if (!ShapeInProgress()) return;
    if (ShapeDrawn()) ShapePixels(kPixelTakeBack);
    Tools.endX = x;
    Tools.endY = y;
    ShapePixels(kPixelDraw);
}

void TakeBackShape() {
    if (ShapeDrawn()) ShapePixels(kPixelTakeBack);
}

void RedrawShape() {
    if (!ShapeDrawn()) return;
    ShapePixels(kPixelDraw);
    SavedFlag = 0;
}

// Clearing the anchor and end leaves the pixels as drawn; later MoveShape and TakeBackShape calls
// do nothing.
void EndShape() {
    Tools.anchorX = Tools.anchorY = -1;
    Tools.endX = Tools.endY = -1;
}

bool ShapeInProgress() { return Tools.anchorX >= 0; }

void FloodFillBlock(int16_t x, int16_t y, int16_t block) {
    uint8_t* pixels = BlockPixels(block);
    if (!pixels || !InBlock(x, y)) return;
    const uint8_t target = pixels[y * kBlockSide + x];
    // Without this check the filled pixels would still equal the target, and FloodFrom would never
    // stop.
    if (target == DrawingColour()) return;
    FloodFrom(pixels, x, y, block, target);
}

// Every pixel is rewritten from a shifted position, so the old block is copied aside first.
void ScrollBlockPixels(int16_t direction, int16_t block) {
    uint8_t* pixels = BlockPixels(block);
    if (!pixels) return;
    uint8_t old[kBlockPixels];
    std::memcpy(old, pixels, kBlockPixels);
    int sx = 0, sy = 0;  // new pixel (x, y) is old pixel (x + sx, y + sy)
    switch (direction) {
        // Scrolling up: new row 0 is old row 1, and new row 19 is old row 0 through Wrap. An
        // anchor on row 0 moves to row 19.
        case kScrollUp: sy = 1; break;
        case kScrollDown: sy = -1; break;
        case kScrollRight: sx = -1; break;
        case kScrollLeft: sx = 1; break;
        default: return;
    }
    for (int y = 0; y < kBlockSide; ++y) {
        for (int x = 0; x < kBlockSide; ++x) pixels[y * kBlockSide + x] = old[Wrap(y + sy) * kBlockSide + Wrap(x + sx)];
    }
    MoveAnchor(block, static_cast<int16_t>(Wrap(Tools.anchorX - sx)), static_cast<int16_t>(Wrap(Tools.anchorY - sy)));
}

// New pixel (x, y) is old pixel (19 - y, x), a quarter turn that takes the old top left to the
// bottom left. It is built in the scratch record because each output reads another pixel; the
// scratch record itself cannot be turned.
void RotateBlock(int16_t block) {
    uint8_t* pixels = BlockPixels(block);
    uint8_t* scratch = BlockPixels(Tools.set ? Tools.set->block_count : -1);
    if (!pixels || !scratch || pixels == scratch) return;
    for (int y = 0; y < kBlockSide; ++y) {
        for (int x = 0; x < kBlockSide; ++x) {
            scratch[y * kBlockSide + x] = pixels[x * kBlockSide + (kBlockSide - 1 - y)];
        }
    }
    std::memcpy(pixels, scratch, kBlockPixels);
    MoveAnchor(block, Tools.anchorY, static_cast<int16_t>(kBlockSide - 1 - Tools.anchorX));
}

// Columns x and 19 - x are swapped in each row. Only the first 10 columns are walked, so each pair
// is swapped once.
void MirrorBlock(int16_t block) {
    uint8_t* pixels = BlockPixels(block);
    if (!pixels) return;
    for (int y = 0; y < kBlockSide; ++y) {
        for (int x = 0; x < kBlockSide / 2; ++x) {
            uint8_t& a = pixels[y * kBlockSide + x];
            uint8_t& b = pixels[y * kBlockSide + kBlockSide - 1 - x];
            const uint8_t t = a;
            a = b;
            b = t;
        }
    }
    MoveAnchor(block, static_cast<int16_t>(kBlockSide - 1 - Tools.anchorX), Tools.anchorY);
}

// Rows 0..9 are swapped with rows 19..10 through a one-row buffer.
void FlipBlock(int16_t block) {
    uint8_t* pixels = BlockPixels(block);
    if (!pixels) return;
    for (int y = 0; y < kBlockSide / 2; ++y) {
        uint8_t row[kBlockSide];
        uint8_t* a = pixels + y * kBlockSide;
        uint8_t* b = pixels + (kBlockSide - 1 - y) * kBlockSide;
        std::memcpy(row, a, kBlockSide);
        std::memcpy(a, b, kBlockSide);
        std::memcpy(b, row, kBlockSide);
    }
    MoveAnchor(block, Tools.anchorX, static_cast<int16_t>(kBlockSide - 1 - Tools.anchorY));
}

// FillBlock and CopyBlockPixels call no view hook; the caller refreshes the views.
void FillBlock(int16_t block, uint8_t colour) {
    uint8_t* pixels = BlockPixels(block);
    if (pixels) std::memset(pixels, colour, kBlockPixels);
}

void CopyBlockPixels(int16_t from, int16_t to) {
    const uint8_t* source = BlockPixels(from);
    uint8_t* target = BlockPixels(to);
    if (source && target && source != target) std::memcpy(target, source, kBlockPixels);
}

// Finds the smallest k with k*k >= |v|, then keeps k - 1 or k, whichever square is nearer. For v =
// 20, k = 5, 20 - 16 = 4 < 25 - 20 = 5, so the result is 4; for v = 30, it is 5.
int16_t NearestSquareRoot(int16_t v) {
    const int32_t m = v < 0 ? -static_cast<int32_t>(v) : v;
    if (m <= 1) return static_cast<int16_t>(m);
    int32_t k = 1;
    while (k * k < m) ++k;
    const int32_t below = m - (k - 1) * (k - 1);
    const int32_t above = k * k - m;
    return static_cast<int16_t>(below < above ? k - 1 : k);
}
