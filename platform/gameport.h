// Game port 201h of the virtual PC.
//
// Reading gives the four one-shot bits (bit 0 stick A x, bit 1 stick A y,
// bits 2-3 stick B) and the four button bits (4-5 stick A, 0 while held).
// Writing starts the one-shots: each axis bit then stays 1 for as many
// reads as the stick's count on that axis. Without a joystick the port
// reads FFh.
#pragma once
#include <cstdint>

uint8_t GamePortRead();
void GamePortWrite(uint8_t value);
