// A fresh press of a pointer button on the character maker's pick screens,
// told apart from a button that is still held.
#pragma once
#include <cstdint>

// Reads the pointer into x and y; true when a button is down now and was
// not at the last call (`wasDown` keeps the state between calls).
bool NewPointerPress(bool& wasDown, int16_t& x, int16_t& y);
