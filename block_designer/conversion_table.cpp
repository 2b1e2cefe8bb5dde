// The colour translation of " Convert Palette".
#include "block_designer/convert_palette.h"
#include "video/palette_tools.h"

// Each old colour index is matched by its RGB triple, three bytes per entry, against the new
// palette through NearestColour.
void BuildConversionTable(const uint8_t* oldPalette, const uint8_t* newPalette, uint8_t table[256]) {
    for (int i = 0; i < 256; ++i) {
        const uint8_t* rgb = &oldPalette[3 * i];
        table[i] = static_cast<uint8_t>(NearestColour(rgb[0], rgb[1], rgb[2], newPalette));
    }
    // Set after the loop, so it overrides whatever match old colour 255 got and clear pixels pass
    // through unchanged.
    table[255] = 255;
}

void ConvertBlockPixels(BlockSet& set, const uint8_t table[256]) {
    for (int16_t b = 0; b < set.block_count; ++b) {
        BlockRecord* record = FindBlock(set, b);
        // A missing record ends the pass, and any later blocks keep their old pixels.
        if (record == nullptr) break;
        for (uint8_t& pixel : record->pixels) pixel = table[pixel];
    }
}
