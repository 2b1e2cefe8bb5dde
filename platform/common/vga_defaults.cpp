// The colour register contents the VGA BIOS loads at a mode set.
#include "platform/common/vga_defaults.h"

#include <cstring>

namespace {

void Set(uint8_t dac[768], int n, int r, int g, int b) {
    dac[n * 3] = static_cast<uint8_t>(r);
    dac[n * 3 + 1] = static_cast<uint8_t>(g);
    dac[n * 3 + 2] = static_cast<uint8_t>(b);
}

// EGA colour number (bits: 0 blue, 1 green, 2 red at two thirds; 3 blue,
// 4 green, 5 red at one third) as 6-bit intensities.
void SetEgaColour(uint8_t dac[768], int n, int ega) {
    const auto level = [ega](int high, int low) { return ((ega >> high) & 1) * 42 + ((ega >> low) & 1) * 21; };
    Set(dac, n, level(2, 5), level(1, 4), level(0, 3));
}

// One ring of 24 hues from blue through magenta, red, yellow, green and cyan
// back towards blue; `levels` runs from the ring's lowest to its highest
// intensity.
void SetHueRing(uint8_t dac[768], int first, const int levels[5]) {
    const int lo = levels[0];
    const int hi = levels[4];
    for (int i = 0; i < 4; ++i) {
        Set(dac, first + i, levels[i], lo, hi);           // blue -> magenta
        Set(dac, first + 4 + i, hi, lo, levels[4 - i]);   // magenta -> red
        Set(dac, first + 8 + i, hi, levels[i], lo);       // red -> yellow
        Set(dac, first + 12 + i, levels[4 - i], hi, lo);  // yellow -> green
        Set(dac, first + 16 + i, lo, hi, levels[i]);      // green -> cyan
        Set(dac, first + 20 + i, lo, levels[4 - i], hi);  // cyan -> blue
    }
}

}  // namespace

void LoadTextModeDac(uint8_t dac[768]) {
    std::memset(dac, 0, 768);
    for (int n = 0; n < 64; ++n) SetEgaColour(dac, n, n);
}

void LoadMode13Dac(uint8_t dac[768]) {
    std::memset(dac, 0, 768);
    // The 16 colours in text-colour order (brown and the bright ones as the
    // attribute controller shows them in mode 3).
    static constexpr int kTextColourEga[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    for (int n = 0; n < 16; ++n) SetEgaColour(dac, n, kTextColourEga[n]);
    static constexpr int kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (int n = 0; n < 16; ++n) Set(dac, 16 + n, kGreys[n], kGreys[n], kGreys[n]);
    static constexpr int kRings[9][5] = {
        {0, 16, 31, 47, 63},  {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63}, {0, 7, 14, 21, 28},   {14, 17, 21, 24, 28},
        {20, 22, 24, 26, 28}, {0, 4, 8, 12, 16},    {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
    };
    for (int ring = 0; ring < 9; ++ring) SetHueRing(dac, 32 + ring * 24, kRings[ring]);
}
