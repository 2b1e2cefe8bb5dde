// Nearest colour, fades and the default and standard palettes.
#pragma once
#include <cstdint>

int16_t NearestColour(int16_t red, int16_t green, int16_t blue, const uint8_t* palette);
void FadeToPalette(const uint8_t* target, int16_t frames);
void FadeToColour(const uint8_t* rgb, int16_t frames);
void DefaultPalette(uint8_t* palette);
void StandardPalette(uint8_t* palette);
void SetPaletteEntry(int16_t n, uint8_t red, uint8_t green, uint8_t blue, uint8_t* palette);
