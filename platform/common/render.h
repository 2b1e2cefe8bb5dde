// Turns the virtual PC's screen into RGB pixels: text mode as the VGA shows
// it (720 x 400, 9 x 16 cells, 8x16 font, blink, cursor), mode 13h as
// 320 x 200. Used for the window and for screenshots.
#pragma once
#include <cstdint>
#include <vector>

struct Machine;

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 3, rows top first
};

// blinkOn: the phase of the attribute blink and the cursor (true = shown).
void RenderScreen(const Machine& m, bool blinkOn, RgbImage& out);
// Writes the image as an 8-bit RGB PNG. Returns false on failure.
bool WritePng(const char* hostPath, const RgbImage& image);
// The 8x16 text font (256 glyphs, code page 437) and the 8x8 font.
extern const uint8_t kFont8x16[256 * 16];
extern const uint8_t kFont8x8[256 * 8];
