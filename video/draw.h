// Drawing on the mode-13h screen, with 8x8 text.
#pragma once
#include <cstdint>

// While non-zero, PutPixel combines with the screen by exclusive or.
extern int16_t XorDrawMode;
// The 8x8 font fetched at start-up by GetRomFont8x8.
extern const uint8_t* FontPointer;

const uint8_t* GetRomFont8x8();
void PutPixel(int16_t x, int16_t y, int16_t colour);
uint8_t GetPixel(int16_t x, int16_t y);
void FillRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
void DrawFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
void DrawChar8(int16_t x, int16_t y, int16_t colour, uint8_t character);
void DrawText8(int16_t x, int16_t y, int16_t colour, const char* text);
