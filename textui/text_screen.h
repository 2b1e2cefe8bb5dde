// Direct text-screen primitives (80 x 25 cells at B800h).
#pragma once
#include <cstdint>

// An attribute (or character) of 256 or more leaves that byte unchanged.
constexpr int16_t KeepAttribute = 256;

void FillTextRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t attribute);
void SaveTextRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* buffer);
void RestoreTextRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const uint8_t* buffer);
void DrawTextBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t attribute, int16_t style, int16_t shadow);
void WriteText(int16_t x, int16_t y, int16_t attribute, const char* text);
void WriteTextCell(int16_t x, int16_t y, int16_t attribute, int16_t character);
uint16_t ReadTextCell(int16_t x, int16_t y);
