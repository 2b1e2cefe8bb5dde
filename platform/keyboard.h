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
// Characters (the low byte) of the keys that screens test by character, so
// that Enter, Esc and Backspace typed with any shift state count.
constexpr uint8_t CharBackspace = 0x08;
constexpr uint8_t CharTab = 0x09;
constexpr uint8_t CharEnter = 0x0D;
constexpr uint8_t CharEscape = 0x1B;
}  // namespace Key

// The character of a key word: its low byte, 0 for keys without one
// (arrows, function keys).
constexpr uint8_t KeyChar(uint16_t key) { return static_cast<uint8_t>(key & 0xFF); }
// The scan code of a key word: its high byte.
constexpr uint8_t KeyScan(uint16_t key) { return static_cast<uint8_t>(key >> 8); }
// True when the key's character is `letter` in either case: the answer
// letters of message boxes ('Y' for "(Y)es").
constexpr bool IsAnswer(uint16_t key, char letter) {
    const uint8_t c = KeyChar(key);
    const uint8_t upper = (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 'a' + 'A') : c;
    const uint8_t wanted =
        (letter >= 'a' && letter <= 'z') ? static_cast<uint8_t>(letter - 'a' + 'A') : static_cast<uint8_t>(letter);
    return upper == wanted;
}
