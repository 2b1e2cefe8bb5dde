// The palette the editing-screen sessions load: every colour can be told
// apart from its neighbours, and the widget colours stand at 246..254 as
// in the standard palette.
#pragma once
#include <cstdint>
#include <vector>

inline std::vector<uint8_t> TestPalette() {
    std::vector<uint8_t> p(768);
    for (int i = 0; i < 256; ++i) {
        p[3 * i] = static_cast<uint8_t>(i & 63);
        p[3 * i + 1] = static_cast<uint8_t>((i >> 2) & 63);
        p[3 * i + 2] = static_cast<uint8_t>(40 + i % 20);
    }
    const uint8_t ui[9][3] = {{33, 33, 33}, {43, 0, 0},   {28, 0, 0}, {0, 0, 0},  {28, 28, 28},
                              {23, 23, 23}, {18, 18, 18}, {48, 0, 0}, {8, 48, 24}};
    for (int k = 0; k < 9; ++k) {
        for (int c = 0; c < 3; ++c) p[3 * (246 + k) + c] = ui[k][c];
    }
    p[3 * 255] = 0, p[3 * 255 + 1] = 15, p[3 * 255 + 2] = 13;
    return p;
}
