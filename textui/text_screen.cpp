// Direct writes to the colour text screen (80 x 25 cells at B800h).
//
// Cells are addressed linearly, (y * 80 + x) * 2, so a run that passes
// column 79 goes on at column 0 of the next row as on the real screen.
// Cells that fall outside the 4000 bytes of page 0 are skipped (reads give
// a blank), so no caller can reach memory past the text page.
#include "textui/text_screen.h"

#include "platform/video.h"

namespace {

// The six frame characters of each style: corners TL, TR, BL, BR, then the
// horizontal and the vertical edge (code page 437).
constexpr uint8_t kBoxStyle[3][6] = {
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20},
    {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3},
    {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA},
};

// Byte offset of the cell, or -1 when it lies outside text page 0.
int CellOffset(int x, int y) {
    const int offset = (y * kTextColumns + x) * 2;
    if (offset < 0 || offset > kTextMemorySize - 2) return -1;
    return offset;
}

void PutCell(int x, int y, int attribute, int character) {
    const int offset = CellOffset(x, y);
    if (offset < 0) return;
    uint8_t* cell = TextMemory() + offset;
    if (character < KeepAttribute) cell[0] = static_cast<uint8_t>(character);
    if (attribute < KeepAttribute) cell[1] = static_cast<uint8_t>(attribute);
}

}  // namespace

void FillTextRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t attribute) {
    const uint8_t attr = static_cast<uint8_t>(attribute);
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) PutCell(x, y, attr, 0x20);
}

void SaveTextRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* buffer) {
    uint8_t* out = buffer;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            const int offset = CellOffset(x, y);
            out[0] = offset < 0 ? 0x20 : TextMemory()[offset];
            out[1] = offset < 0 ? 0x07 : TextMemory()[offset + 1];
            out += 2;
        }
    }
}

void RestoreTextRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const uint8_t* buffer) {
    const uint8_t* in = buffer;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            PutCell(x, y, in[1], in[0]);
            in += 2;
        }
    }
}

void DrawTextBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t attribute, int16_t style, int16_t shadow) {
    if (style < 0 || style > 2) style = 2;
    const uint8_t* c = kBoxStyle[style];
    PutCell(x1, y1, attribute, c[0]);
    PutCell(x2, y1, attribute, c[1]);
    PutCell(x1, y2, attribute, c[2]);
    PutCell(x2, y2, attribute, c[3]);
    for (int x = x1 + 1; x < x2; ++x) {
        PutCell(x, y1, attribute, c[4]);
        PutCell(x, y2, attribute, c[4]);
    }
    for (int y = y1 + 1; y < y2; ++y) {
        PutCell(x1, y, attribute, c[5]);
        PutCell(x2, y, attribute, c[5]);
    }
    if ((shadow & 0xFF) == 0) return;
    const uint8_t shade = static_cast<uint8_t>(shadow);
    for (int y = y1 + 1; y <= y2; ++y) {
        PutCell(x2 + 1, y, shade, KeepAttribute);
        PutCell(x2 + 2, y, shade, KeepAttribute);
    }
    for (int x = x1 + 2; x <= x2 + 2; ++x) PutCell(x, y2 + 1, shade, KeepAttribute);
}

void WriteText(int16_t x, int16_t y, int16_t attribute, const char* text) {
    int offset = (y * kTextColumns + x) * 2;
    for (const char* p = text; *p != '\0'; ++p, offset += 2) {
        if (offset > kTextMemorySize - 2) break;
        if (offset < 0) continue;
        uint8_t* cell = TextMemory() + offset;
        cell[0] = static_cast<uint8_t>(*p);
        if (attribute < KeepAttribute) cell[1] = static_cast<uint8_t>(attribute);
    }
}

void WriteTextCell(int16_t x, int16_t y, int16_t attribute, int16_t character) { PutCell(x, y, attribute, character); }

uint16_t ReadTextCell(int16_t x, int16_t y) {
    const int offset = CellOffset(x, y);
    if (offset < 0) return 0x0720;
    const uint8_t* cell = TextMemory() + offset;
    return static_cast<uint16_t>(cell[1] << 8 | cell[0]);
}
