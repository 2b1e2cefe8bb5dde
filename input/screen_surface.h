// A drawing target: an address, a size, a row stride and five drawing
// functions through which every drawing goes, so a surface can stand for
// another pixel store with other functions. One pixel is one byte.
#pragma once
#include <cstdint>

struct ScreenSurface {
    uint8_t* pixels = nullptr;  // row 0, column 0
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t stride = 0;  // bytes from one row to the next (>= width)
    void (*putPixel)(int16_t x, int16_t y, int16_t colour, const ScreenSurface* surface) = nullptr;
    // The pixel (0..255), or -1 outside the surface.
    int16_t (*getPixel)(int16_t x, int16_t y, const ScreenSurface* surface) = nullptr;
    void (*fillRow)(int16_t x, int16_t y, int16_t count, int16_t colour, const ScreenSurface* surface) = nullptr;
    // Copies `count` source bytes to (x, y) onward.
    void (*writeRow)(int16_t x, int16_t y, int16_t count, const uint8_t* source,
                     const ScreenSurface* surface) = nullptr;
    // Copies `count` bytes from (x, y) onward to the destination; bytes of
    // the destination that fall off the surface stay as they were.
    void (*readRow)(int16_t x, int16_t y, int16_t count, uint8_t* destination, const ScreenSurface* surface) = nullptr;
};

// The mode-13h-style functions for a plain byte store of `stride` x
// `height` bytes. Rows are clipped at all four edges.
void LinearPutPixel(int16_t x, int16_t y, int16_t colour, const ScreenSurface* surface);
int16_t LinearGetPixel(int16_t x, int16_t y, const ScreenSurface* surface);
void LinearFillRow(int16_t x, int16_t y, int16_t count, int16_t colour, const ScreenSurface* surface);
void LinearWriteRow(int16_t x, int16_t y, int16_t count, const uint8_t* source, const ScreenSurface* surface);
void LinearReadRow(int16_t x, int16_t y, int16_t count, uint8_t* destination, const ScreenSurface* surface);

// A surface over `pixels` with the linear functions above.
void InitLinearSurface(ScreenSurface& surface, uint8_t* pixels, uint16_t width, uint16_t height, uint16_t stride);
// Points the surface at the 320 x 200 mode-13h screen memory.
void InitMode13Surface(ScreenSurface& surface);
