// What unit tests look at on the virtual PC's screens: cells of the text
// screen, pixels of the mode-13h screen, and `textdump` files. Includes the
// common fixture (tests/support/fixture.h) and the temporary folders
// (tests/support/temp_folder.h), so one include gives a test all of the
// support.
#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/video.h"
#include "tests/support/fixture.h"
#include "tests/support/temp_folder.h"

namespace probe {

inline uint8_t CharAt(int x, int y) { return TextMemory()[(y * 80 + x) * 2]; }
inline uint8_t AttrAt(int x, int y) { return TextMemory()[(y * 80 + x) * 2 + 1]; }

// The characters of row y from column x, `count` of them.
inline std::string Row(int y, int x = 0, int count = 80) {
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>(CharAt(x + i, y));
    return out;
}

inline std::vector<uint8_t> Snapshot() { return std::vector<uint8_t>(TextMemory(), TextMemory() + kTextMemorySize); }

// Fills the screen with a pattern that differs from cell to cell, so a
// restore that misses or shifts a cell shows.
inline void Scribble() {
    for (int i = 0; i < kTextMemorySize; ++i) TextMemory()[i] = static_cast<uint8_t>(i * 7 + i / 160);
}

// The colour index of a pixel of the mode-13h screen.
inline uint8_t PixelAt(int x, int y) { return GraphicsMemory()[y * kGraphicsWidth + x]; }

// How many pixels of the rectangle x1..x2, y1..y2 (edges included) have
// `colour`.
inline int CountPixels(int x1, int y1, int x2, int y2, uint8_t colour) {
    int count = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) count += PixelAt(x, y) == colour;
    return count;
}

// A screen written by the script command `textdump FILE`: 25 lines of
// text (UTF-8), an empty line, 25 lines of attributes in hex.
struct TextDump {
    std::vector<std::string> text;
    std::vector<std::string> attributes;
    bool ok = false;
    uint8_t Attr(int x, int y) const {
        return static_cast<uint8_t>(std::stoi(attributes[y].substr(x * 2, 2), nullptr, 16));
    }
};

inline TextDump ReadTextDump(const std::string& path) {
    TextDump dump;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    if (lines.size() < 51) return dump;
    dump.text.assign(lines.begin(), lines.begin() + 25);
    dump.attributes.assign(lines.begin() + 26, lines.begin() + 51);
    for (const std::string& a : dump.attributes)
        if (a.size() != 160) return dump;
    dump.ok = true;
    return dump;
}

}  // namespace probe
