// Display modes, colour registers and the palette file.
#pragma once
#include <cstdint>

constexpr int kPaletteSize = 768;
// 256 entries of red, green, blue, each 0..63, in colour-register order.
using Palette = uint8_t[kPaletteSize];

constexpr uint16_t kTextMode = 3;
constexpr uint16_t kGraphicsMode = 19;
// 3 in text mode, 19 in mode 13h.
extern uint16_t VideoMode;

void SetTextMode();
void SetUiTextColours();
void SetGraphicsMode();
void WriteDacAll(const uint8_t* palette);
void WriteDacEntry(int16_t n, uint8_t red, uint8_t green, uint8_t blue);
void FillDac(const uint8_t* rgb);
void ReadDacAll(uint8_t* buffer);
