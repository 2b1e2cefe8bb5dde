// The screen as the VGA shows it, turned into RGB pixels, and the PNG writer
// used for screenshots.
#include "platform/common/render.h"

#include <png.h>

#include <cstring>

#include "platform/common/machine.h"
#include "platform/sdl/partial_render.h"

namespace {

constexpr int kCellWidth = 9;
constexpr int kCellHeight = 16;
constexpr int kTextWidth = kTextColumns * kCellWidth;  // 720
constexpr int kTextHeight = kTextRows * kCellHeight;   // 400
constexpr int kCursorFirstLine = 14;                   // the BIOS's underline cursor, lines 14-15

// After mode 3 the attribute controller's palette registers send text
// colours 0-15 to these colour registers (brown is register 20, the bright
// colours 56-63).
constexpr uint8_t kTextColourRegister[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

void RenderRows(const Machine& m, bool blinkOn, int firstRow, int endRow, RgbImage& out) {
    uint8_t colours[16][3];
    for (int c = 0; c < 16; ++c) DacRgb8(kTextColourRegister[c], colours[c]);
    const bool cursorShown =
        blinkOn && m.cursorColumn >= 0 && m.cursorColumn < kTextColumns && m.cursorRow >= 0 && m.cursorRow < kTextRows;
    for (int row = firstRow; row < endRow; ++row) {
        for (int column = 0; column < kTextColumns; ++column) {
            const int cell = (row * kTextColumns + column) * 2;
            const uint8_t code = m.text[cell];
            const uint8_t attribute = m.text[cell + 1];
            const uint8_t* fg = colours[attribute & 0x0F];
            const uint8_t* bg = colours[(attribute >> 4) & 0x07];
            // Bit 7 blinks: the character is drawn only in the shown phase.
            const bool glyphShown = !(attribute & 0x80) || blinkOn;
            // Line-drawing characters C0h-DFh carry their eighth column into
            // the ninth so that horizontal lines join up.
            const bool lineGraphic = code >= 0xC0 && code <= 0xDF;
            const bool cursorHere = cursorShown && column == m.cursorColumn && row == m.cursorRow;
            const uint8_t* glyph = &kFont8x16[code * kCellHeight];
            // The cell's nine pixels in each colour, for the lines that are
            // all one colour (most of them).
            uint8_t bgLine[kCellWidth * 3], fgLine[kCellWidth * 3];
            for (int x = 0; x < kCellWidth; ++x) {
                std::memcpy(&bgLine[x * 3], bg, 3);
                std::memcpy(&fgLine[x * 3], fg, 3);
            }
            for (int line = 0; line < kCellHeight; ++line) {
                uint16_t bits = 0;  // nine columns, bit 8 leftmost
                if (glyphShown) {
                    bits = static_cast<uint16_t>(glyph[line] << 1);
                    if (lineGraphic && (glyph[line] & 1)) bits |= 1;
                }
                if (cursorHere && line >= kCursorFirstLine) bits = 0x1FF;
                uint8_t* p = &out.pixels[((static_cast<size_t>(row) * kCellHeight + line) * kTextWidth +
                                          static_cast<size_t>(column) * kCellWidth) *
                                         3];
                if (bits == 0) {
                    std::memcpy(p, bgLine, sizeof bgLine);
                } else if (bits == 0x1FF) {
                    std::memcpy(p, fgLine, sizeof fgLine);
                } else {
                    for (int x = 0; x < kCellWidth; ++x, p += 3) std::memcpy(p, (bits & (0x100 >> x)) ? fg : bg, 3);
                }
            }
        }
    }
}

void RenderText(const Machine& m, bool blinkOn, RgbImage& out) {
    out.width = kTextWidth;
    out.height = kTextHeight;
    out.pixels.resize(static_cast<size_t>(kTextWidth) * kTextHeight * 3);  // every pixel is written
    RenderRows(m, blinkOn, 0, kTextRows, out);
}

void RenderGraphics(const Machine& m, RgbImage& out) {
    out.width = kGraphicsWidth;
    out.height = kGraphicsHeight;
    out.pixels.resize(static_cast<size_t>(kGraphicsMemorySize) * 3);
    uint8_t colours[256][3];
    for (int c = 0; c < 256; ++c) DacRgb8(c, colours[c]);
    uint8_t* p = out.pixels.data();
    for (int i = 0; i < kGraphicsMemorySize; ++i, p += 3) {
        std::memcpy(p, colours[m.graphics[i]], 3);
    }
}

}  // namespace

void RenderScreen(const Machine& m, bool blinkOn, RgbImage& out) {
    if (m.videoMode == 0x13) {
        RenderGraphics(m, out);
    } else {
        RenderText(m, blinkOn, out);
    }
}

void RenderTextRows(const Machine& m, bool blinkOn, int firstRow, int rowCount, RgbImage& image) {
    if (image.width != kTextWidth || image.height != kTextHeight ||
        image.pixels.size() != static_cast<size_t>(kTextWidth) * kTextHeight * 3) {
        return;
    }
    const int first = firstRow < 0 ? 0 : firstRow;
    const int end = firstRow + rowCount > kTextRows ? kTextRows : firstRow + rowCount;
    if (first < end) RenderRows(m, blinkOn, first, end, image);
}

bool WritePng(const char* hostPath, const RgbImage& image) {
    if (!hostPath || image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 3) {
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    const bool ok = png_image_write_to_file(&png, hostPath, 0, image.pixels.data(), 0, nullptr) != 0;
    png_image_free(&png);
    return ok;
}
