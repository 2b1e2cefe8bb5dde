#include "input/screen_surface.h"

#include <cstring>

#include "platform/video.h"

void LinearPutPixel(int16_t x, int16_t y, int16_t colour, const ScreenSurface* s) {
    // Unsigned comparisons: negative coordinates are outside too.
    if (static_cast<uint16_t>(x) < s->width && static_cast<uint16_t>(y) < s->height)
        s->pixels[y * s->stride + x] = static_cast<uint8_t>(colour);
}

int16_t LinearGetPixel(int16_t x, int16_t y, const ScreenSurface* s) {
    if (static_cast<uint16_t>(x) < s->width && static_cast<uint16_t>(y) < s->height)
        return s->pixels[y * s->stride + x];
    return -1;
}

// The part of a run of `count` pixels from (x, y) that lies on the surface:
// its first column, its length and how many leading pixels were cut off.
// Runs are cut at the left and top edges as well as at the right and bottom
// ones, so a pointer partly off the screen never reaches outside it.
struct RowSpan {
    int column;
    int length;
    int skipped;
};

static bool ClipRow(int16_t x, int16_t y, int16_t count, const ScreenSurface* s, RowSpan& span) {
    if (y < 0 || y >= s->height || x >= s->width || count <= 0) return false;
    int first = x;
    int length = count;
    span.skipped = 0;
    if (first < 0) {
        span.skipped = -first;
        length -= span.skipped;
        first = 0;
    }
    if (length > s->width - first) length = s->width - first;
    if (length <= 0) return false;
    span.column = first;
    span.length = length;
    return true;
}

void LinearFillRow(int16_t x, int16_t y, int16_t count, int16_t colour, const ScreenSurface* s) {
    RowSpan span;
    if (!ClipRow(x, y, count, s, span)) return;
    std::memset(s->pixels + y * s->stride + span.column, static_cast<uint8_t>(colour), span.length);
}

void LinearWriteRow(int16_t x, int16_t y, int16_t count, const uint8_t* source, const ScreenSurface* s) {
    RowSpan span;
    if (!ClipRow(x, y, count, s, span)) return;
    std::memcpy(s->pixels + y * s->stride + span.column, source + span.skipped, span.length);
}

void LinearReadRow(int16_t x, int16_t y, int16_t count, uint8_t* destination, const ScreenSurface* s) {
    RowSpan span;
    if (!ClipRow(x, y, count, s, span)) return;
    std::memcpy(destination + span.skipped, s->pixels + y * s->stride + span.column, span.length);
}

void InitLinearSurface(ScreenSurface& surface, uint8_t* pixels, uint16_t width, uint16_t height, uint16_t stride) {
    surface.pixels = pixels;
    surface.width = width;
    surface.height = height;
    surface.stride = stride;
    surface.putPixel = LinearPutPixel;
    surface.getPixel = LinearGetPixel;
    surface.fillRow = LinearFillRow;
    surface.writeRow = LinearWriteRow;
    surface.readRow = LinearReadRow;
}

void InitMode13Surface(ScreenSurface& surface) {
    InitLinearSurface(surface, GraphicsMemory(), kGraphicsWidth, kGraphicsHeight, kGraphicsWidth);
}
