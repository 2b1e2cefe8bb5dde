// Text dumps of the text screen.
#include "platform/headless/text_dump.h"

#include <cstdio>

#include "platform/common/cp437.h"
#include "platform/common/machine.h"

namespace {

// Writes one to three bytes, so it handles code points below 0x10000 only; U+2591 becomes E2 96
// 91.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string TextDumpOf(const Machine& m) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Five bytes per cell (up to three UTF-8 bytes plus two hex digits), with the extra room
    // covering the newlines.
    out.reserve(kTextRows * kTextColumns * 5 + 64);
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < kTextColumns; ++column) {
            // m.text holds two bytes per cell, character then attribute, row by row: with 80
            // columns, row 1 column 0 starts at byte 160.
            const uint8_t code = m.text[(row * kTextColumns + column) * 2];
            // Code 0 shows as a blank cell.
            AppendUtf8(out, code == 0 ? U' ' : kCp437Unicode[code]);
        }
        out += '\n';
    }
    out += '\n';
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < kTextColumns; ++column) {
            const uint8_t attribute = m.text[(row * kTextColumns + column) * 2 + 1];
            // High nibble first: attribute 0x1F is written "1F".
            out += kHex[attribute >> 4];
            out += kHex[attribute & 0x0F];
        }
        out += '\n';
    }
    return out;
}

bool WriteTextDump(const Machine& m, const char* hostPath) {
    std::FILE* file = std::fopen(hostPath, "wb");
    if (file == nullptr) return false;
    const std::string dump = TextDumpOf(m);
    const bool written = std::fwrite(dump.data(), 1, dump.size(), file) == dump.size();
    // The file is closed even when the write fell short; both the write and the close must
    // succeed.
    return (std::fclose(file) == 0) && written;
}
