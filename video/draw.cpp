// Drawing on the mode-13h screen: pixels, rectangles, lines and 8x8 text.
//
// Everything writes straight into graphics memory, one byte (a palette
// index) per pixel, row after row of 320 bytes. Pixels that fall outside the
// 320 x 200 screen are dropped, so no coordinate can reach past the 64000
// bytes of the screen.
#include "video/draw.h"

#include <cstring>

#include "platform/video.h"
#include "video/line_steps.h"

int16_t XorDrawMode = 0;
const uint8_t* FontPointer = nullptr;

namespace {

bool OnScreen(int x, int y) { return x >= 0 && x < kGraphicsWidth && y >= 0 && y < kGraphicsHeight; }

}  // namespace

const uint8_t* GetRomFont8x8() { return BiosRomFont8x8(); }

void PutPixel(int16_t x, int16_t y, int16_t colour) {
    if (!OnScreen(x, y)) return;
    uint8_t& pixel = GraphicsMemory()[y * kGraphicsWidth + x];
    const uint8_t value = static_cast<uint8_t>(colour);
    pixel = XorDrawMode ? static_cast<uint8_t>(pixel ^ value) : value;
}

uint8_t GetPixel(int16_t x, int16_t y) {
    if (!OnScreen(x, y)) return 0;
    return GraphicsMemory()[y * kGraphicsWidth + x];
}

void FillRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
    if (x1 > x2 || y1 > y2) return;
    // Only the part of the rectangle that lies on the screen is filled.
    const int left = x1 < 0 ? 0 : x1;
    const int right = x2 >= kGraphicsWidth ? kGraphicsWidth - 1 : x2;
    const int top = y1 < 0 ? 0 : y1;
    const int bottom = y2 >= kGraphicsHeight ? kGraphicsHeight - 1 : y2;
    if (left > right || top > bottom) return;
    uint8_t* screen = GraphicsMemory();
    for (int y = top; y <= bottom; ++y) {
        std::memset(screen + y * kGraphicsWidth + left, static_cast<uint8_t>(colour),
                    static_cast<size_t>(right - left + 1));
    }
}

void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
    ForEachLinePixel(x1, y1, x2, y2,
                     [colour](int x, int y) { PutPixel(static_cast<int16_t>(x), static_cast<int16_t>(y), colour); });
}

// Four lines; each corner is plotted twice, which matters in XOR mode.
void DrawFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
    DrawLine(x1, y1, x2, y1, colour);
    DrawLine(x2, y1, x2, y2, colour);
    DrawLine(x2, y2, x1, y2, colour);
    DrawLine(x1, y2, x1, y1, colour);
}

// The font table holds 256 glyphs, so every code has one; the code is
// unsigned so that codes 128..255 never index before the table.
void DrawChar8(int16_t x, int16_t y, int16_t colour, uint8_t character) {
    const uint8_t* font = FontPointer ? FontPointer : GetRomFont8x8();
    if (!font) return;
    const uint8_t* glyph = font + character * 8;
    for (int r = 0; r < 8; ++r) {
        const uint8_t bits = glyph[r];
        for (int c = 0; c < 8; ++c) {
            if (bits & (0x80 >> c)) {
                PutPixel(static_cast<int16_t>(x + c), static_cast<int16_t>(y + r), colour);
            }
        }
    }
}

void DrawText8(int16_t x, int16_t y, int16_t colour, const char* text) {
    if (!text) return;
    int penX = x;
    int penY = y;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            penX = x;
            penY += 8;
            continue;
        }
        // Pens far off the screen draw nothing; keep them within 16 bits.
        if (penX < 32000 && penY < 32000) {
            DrawChar8(static_cast<int16_t>(penX), static_cast<int16_t>(penY), colour, static_cast<uint8_t>(*p));
        }
        penX += 8;
    }
}
