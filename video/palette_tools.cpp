#include "video/palette_tools.h"

#include <cstdlib>

#include "platform/video.h"
#include "video/modes.h"

int16_t NearestColour(int16_t red, int16_t green, int16_t blue, const uint8_t* palette) {
    // Distances are 16-bit, as the palette values are 6-bit; entry 255 is
    // never chosen and the lowest of equally near entries wins.
    int16_t best = 0x3000;
    int16_t answer = 0;
    for (int16_t i = 0; i < 255; ++i) {
        const int dr = red - palette[3 * i];
        const int dg = green - palette[3 * i + 1];
        const int db = blue - palette[3 * i + 2];
        const auto d = static_cast<int16_t>(static_cast<uint16_t>(dr * dr + dg * dg + db * db));
        if (d < best) {
            best = d;
            answer = i;
            if (d == 0) break;
        }
    }
    return answer;
}

namespace {

// One palette entry's part of the fade work table, in signed bytes; each
// group holds red, green and blue.
struct FadeRecord {
    int8_t accumulator[3];
    int8_t difference[3];  // target - current
    int8_t step[3];        // |difference|
    int8_t direction[3];   // +1, -1 or 0
};
static_assert(sizeof(FadeRecord) == 12);

// Moves the colour registers towards the target over `frames` frames, one
// whole-DAC write at each vertical retrace. Each channel moves by exactly its
// difference, spread evenly over the frames (Bresenham style), so all
// channels arrive together in the last frame. `target` is a whole palette,
// or one colour for every entry when `oneColour` is set. The caller writes
// the exact target afterwards.
void FadeFrames(const uint8_t* target, bool oneColour, int16_t frames) {
    auto* table = static_cast<FadeRecord*>(std::malloc(256 * sizeof(FadeRecord)));
    auto* current = static_cast<uint8_t*>(std::malloc(kPaletteSize));
    if (table != nullptr && current != nullptr) {
        ReadDacAll(current);
        for (int entry = 0; entry < 256; ++entry) {
            FadeRecord& r = table[entry];
            for (int c = 0; c < 3; ++c) {
                const uint8_t goal = oneColour ? target[c] : target[3 * entry + c];
                const auto difference = static_cast<int8_t>(goal - current[3 * entry + c]);
                r.difference[c] = difference;
                r.direction[c] = static_cast<int8_t>(difference > 0 ? 1 : difference < 0 ? -1 : 0);
                r.step[c] = static_cast<int8_t>(r.direction[c] * difference);
                r.accumulator[c] = 0;
            }
        }
        for (int frame = 0; frame < frames; ++frame) {
            for (int entry = 0; entry < 256; ++entry) {
                FadeRecord& r = table[entry];
                for (int c = 0; c < 3; ++c) {
                    r.accumulator[c] = static_cast<int8_t>(r.accumulator[c] + r.step[c]);
                    while (r.accumulator[c] >= frames) {
                        r.accumulator[c] = static_cast<int8_t>(r.accumulator[c] - frames);
                        current[3 * entry + c] = static_cast<uint8_t>(current[3 * entry + c] + r.direction[c]);
                    }
                }
            }
            WaitVerticalRetrace();
            WriteDacAll(current);
        }
    }
    std::free(table);
    std::free(current);
}

}  // namespace

void FadeToPalette(const uint8_t* target, int16_t frames) {
    FadeFrames(target, false, frames);
    WriteDacAll(target);
}

void FadeToColour(const uint8_t* rgb, int16_t frames) {
    FadeFrames(rgb, true, frames);
    FillDac(rgb);
}

void DefaultPalette(uint8_t* palette) {
    enum Direction : uint8_t { Hold, Rise, Fall };
    int value[3] = {0, 0, 0};  // red, green, blue
    Direction direction[3] = {Hold, Hold, Hold};
    constexpr int R = 0, G = 1, B = 2;
    for (int i = 0; i < 256; ++i) {
        switch (i) {
            case 0: direction[B] = Rise; break;
            case 32: direction[R] = Rise; break;
            case 64: direction[G] = direction[B] = Rise; break;
            case 96: direction[B] = Rise; break;
            case 113: direction[R] = direction[G] = Rise; break;
            case 136:
                direction[R] = Hold;
                direction[B] = Rise;
                break;
            case 168:
                direction[R] = Rise;
                direction[B] = Hold;
                break;
            case 200: direction[B] = direction[G] = Rise; break;
            default: break;
        }
        for (int c = 0; c < 3; ++c) {
            if (direction[c] == Rise) value[c] += 2;
            if (direction[c] == Fall) value[c] -= 2;
            if (value[c] >= 63) {
                value[c] = 63;
                direction[c] = Fall;
            } else if (value[c] < 0) {
                value[c] = 0;
                direction[c] = Hold;
            }
            palette[3 * i + c] = static_cast<uint8_t>(value[c]);
        }
    }
}

// The colours the widgets look for.
struct UiEntry {
    int16_t entry;
    uint8_t red, green, blue;
};
static const UiEntry kStandardUiEntries[] = {
    {246, 33, 33, 33}, {247, 43, 0, 0},   {248, 28, 0, 0}, {249, 0, 0, 0},   {250, 28, 28, 28},
    {251, 23, 23, 23}, {252, 18, 18, 18}, {253, 48, 0, 0}, {254, 8, 48, 24},
};

void StandardPalette(uint8_t* palette) {
    DefaultPalette(palette);
    for (const UiEntry& e : kStandardUiEntries) SetPaletteEntry(e.entry, e.red, e.green, e.blue, palette);
}

void SetPaletteEntry(int16_t n, uint8_t red, uint8_t green, uint8_t blue, uint8_t* palette) {
    if (n < 0 || n > 255) return;  // no such entry: nothing outside the palette is written
    palette[3 * n] = red;
    palette[3 * n + 1] = green;
    palette[3 * n + 2] = blue;
}
