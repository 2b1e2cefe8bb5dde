// Windows with save-under, highlight bars, the vertical menu and the
// message box.
#pragma once
#include <cstdint>

constexpr int16_t WindowBackground = 0x10;

// Save buffer size for a window of interior w x h.
constexpr int WindowBufferSize(int w, int h) { return (w + 4) * (h + 3) * 2; }

int16_t OpenWindow(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t* buffer);
void CloseWindow(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* buffer);
void PushHighlight(int16_t x1, int16_t y, int16_t x2, int16_t attribute);
void PopHighlight();
// Chosen item 1..count, or 0 for Esc.
int16_t VerticalMenu(int16_t x, int16_t y, int16_t width, int16_t count, int16_t current);
// Key word, clicked character, or 0 on time-out.
uint16_t MessageBox(const char* line1, const char* line2, uint16_t seconds);
// The wait of a message box that must be answered: 30000 seconds, more than
// eight hours.
constexpr uint16_t kAnswerWait = 30000;
