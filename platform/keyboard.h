// Keyboard BIOS (interrupt 16h) of the virtual PC. Key words are the
// PC/AT BIOS's: scan code in the high byte, character in the low byte.
#pragma once
#include <cstdint>

// Function 01h: true when a key is waiting; its word goes to *key when
// given. The key stays in the buffer. Service point.
bool BiosKeyWaiting(uint16_t* key = nullptr);
// Function 00h: waits for a key and removes it from the buffer. Service point.
uint16_t BiosReadKey();
// Function 02h: shift flags (bit 0 right Shift, 1 left Shift, 2 Ctrl, 3 Alt).
uint8_t BiosShiftFlags();

// Key words the programs compare with.
namespace Key {
constexpr uint16_t Enter = 0x1C0D;
constexpr uint16_t Escape = 0x011B;
constexpr uint16_t Backspace = 0x0E08;
constexpr uint16_t Tab = 0x0F09;
constexpr uint16_t Up = 0x4800;
constexpr uint16_t Down = 0x5000;
constexpr uint16_t Left = 0x4B00;
constexpr uint16_t Right = 0x4D00;
constexpr uint8_t ScanUp = 0x48;
constexpr uint8_t ScanDown = 0x50;
constexpr uint8_t ScanLeft = 0x4B;
constexpr uint8_t ScanRight = 0x4D;
}  // namespace Key
