// Line editing, prompt boxes, help screens and waiting for a key or click.
#pragma once
#include <cstdint>

int16_t EditLine(int16_t x, int16_t y, int16_t max, char* buffer);
int16_t PromptBox(int16_t x, int16_t y, int16_t max, const char* prompt, char* buffer);
// 1 when shown, 0 when the file cannot be opened.
int16_t ShowHelpScreen(const char* name);
// Key word, 1 for a pointer button, 0 on time-out.
uint16_t WaitKeyOrClick(uint16_t seconds);
