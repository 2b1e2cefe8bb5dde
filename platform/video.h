// Video BIOS, VGA memory and VGA ports of the virtual PC.
//
// Text memory (B800h:0000) and mode-13h memory (A000h:0000) are plain byte
// arrays that the programs write directly; the back end shows them.
#pragma once
#include <cstdint>

constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
constexpr int kTextMemorySize = kTextColumns * kTextRows * 2;  // 4000
constexpr int kGraphicsWidth = 320;
constexpr int kGraphicsHeight = 200;
constexpr int kGraphicsMemorySize = kGraphicsWidth * kGraphicsHeight;  // 64000

// B800h:0000: 80 x 25 cells of (character, attribute).
uint8_t* TextMemory();
// A000h:0000: 320 x 200 bytes, one palette index per pixel.
uint8_t* GraphicsMemory();

// Interrupt 10h, AH = 00h. Mode 3 clears the text screen, loads the standard
// 16 text colours into the colour registers and turns attribute blink on;
// mode 13h clears graphics memory and loads the VGA's default 256 colours.
void BiosSetVideoMode(uint8_t mode);
// The mode last set with BiosSetVideoMode (3 at power-on).
uint8_t BiosVideoMode();
// Interrupt 10h, AH = 02h, page 0: the hardware text cursor. A position off
// the 80 x 25 screen hides it.
void BiosSetCursorPosition(int column, int row);
// Interrupt 10h, AX = 1017h: read `count` colour registers from `first`
// into `out` (3 bytes each, 6-bit values).
void BiosReadDacBlock(int first, int count, uint8_t* out);
// Interrupt 10h, AX = 1130h, BH = 3: the ROM 8x8 font, 8 bytes a glyph, top
// row first, bit 7 leftmost. Codes 0..127 are the ROM table proper; the
// table goes on with codes 128..255 so that any byte can be drawn.
const uint8_t* BiosRomFont8x8();

// Port 3C8h: colour-register write index.
void DacWriteIndex(uint8_t index);
// Port 3C9h: one 6-bit value; after red, green and blue the index advances.
void DacWriteData(uint8_t value);

// Port 3DAh bit 3: waits until the next vertical retrace begins (70 Hz).
// This is a service point.
void WaitVerticalRetrace();
