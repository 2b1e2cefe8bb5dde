#include "video/modes.h"

#include "platform/video.h"

uint16_t VideoMode = kTextMode;

void SetTextMode() {
    BiosSetVideoMode(3);
    VideoMode = kTextMode;
    SetUiTextColours();
}

// The text interface's own colours; the other registers keep the BIOS's
// values (so red stays red for the title bar and message boxes).
void SetUiTextColours() {
    WriteDacEntry(5, 10, 10, 10);  // near-black grey
    WriteDacEntry(7, 16, 16, 16);  // dark grey: the shadow attribute 70h
    WriteDacEntry(6, 40, 40, 40);
    WriteDacEntry(1, 0, 0, 30);    // dark blue: windows, menu-bar line
    WriteDacEntry(2, 0, 0, 50);    // medium blue: title box, highlight bars
    WriteDacEntry(3, 10, 10, 63);  // light blue
}

void SetGraphicsMode() {
    VideoMode = kGraphicsMode;
    BiosSetVideoMode(0x13);
}

void WriteDacAll(const uint8_t* palette) {
    DacWriteIndex(0);
    for (int i = 0; i < kPaletteSize; ++i) DacWriteData(palette[i]);
}

void WriteDacEntry(int16_t n, uint8_t red, uint8_t green, uint8_t blue) {
    DacWriteIndex(static_cast<uint8_t>(n));
    DacWriteData(red);
    DacWriteData(green);
    DacWriteData(blue);
}

void FillDac(const uint8_t* rgb) {
    DacWriteIndex(0);
    for (int i = 0; i < 256; ++i) {
        DacWriteData(rgb[0]);
        DacWriteData(rgb[1]);
        DacWriteData(rgb[2]);
    }
}

void ReadDacAll(uint8_t* buffer) { BiosReadDacBlock(0, 256, buffer); }
