// .pal files: a palette of any length and content read as the programs'
// start-up palette (default.pal of the work area) and put to use. The
// palette holds the file's first 768 bytes, the rest as it was before a
// short file; the colour registers, written directly and at the end of a
// fade, hold each byte's low six bits (a damaged file's values above 63 as
// the DAC takes them); the widget colours picked from it are entries 0 to
// 254.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "platform/common/machine.h"
#include "platform/common/test_support.h"
#include "shell/default_palette.h"
#include "video/modes.h"
#include "video/palette_tools.h"
#include "video/widgets.h"
#include "workarea/config.h"

namespace {

// The registers hold `expected` (the six-bit values).
bool DacHolds(const uint8_t* expected) { return std::memcmp(TheMachine().dac, expected, kPaletteSize) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    WriteHostFile("default.pal", data, size);
    std::memset(WorkDir, 0, sizeof WorkDir);
    StartHeadlessSession("");

    uint8_t palette[kPaletteSize];
    std::memset(palette, 0xA5, sizeof palette);
    FUZZ_CHECK(LoadDefaultPalette(palette));
    uint8_t expected[kPaletteSize];
    std::memset(expected, 0xA5, sizeof expected);
    std::memcpy(expected, data, size < kPaletteSize ? size : kPaletteSize);
    FUZZ_CHECK(std::memcmp(palette, expected, kPaletteSize) == 0);
    uint8_t sixBits[kPaletteSize];
    for (int i = 0; i < kPaletteSize; ++i) sixBits[i] = palette[i] & 0x3F;

    WriteDacAll(palette);
    FUZZ_CHECK(DacHolds(sixBits));
    UiColours colours{};
    PickUiColours(palette, colours);
    for (const uint8_t c : colours.c) FUZZ_CHECK(c <= 254);
    // A fade is slow (a step per unit of difference): one input in four
    // fades from black to the palette, one from the palette to its first
    // colour.
    const int fade = size > 0 ? data[size - 1] % 4 : 0;
    if (fade == 0) {
        const uint8_t black[3] = {0, 0, 0};
        FillDac(black);
        FadeToPalette(palette, 3);
        FUZZ_CHECK(DacHolds(sixBits));
    } else if (fade == 1) {
        FadeToColour(palette, 2);
        for (int i = 3; i < kPaletteSize; ++i) sixBits[i] = sixBits[i % 3];
        FUZZ_CHECK(DacHolds(sixBits));
    }
    return 0;
}
