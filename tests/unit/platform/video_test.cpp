// Colour registers, their ports and the BIOS mode sets.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/common/machine.h"
#include "platform/common/render.h"
#include "platform/common/test_support.h"
#include "platform/video.h"

namespace {

// Reads back one register through the BIOS block read and labels each failure with its number.
void ExpectRegister(int n, int r, int g, int b) {
    uint8_t rgb[3] = {};
    BiosReadDacBlock(n, 1, rgb);
    EXPECT_EQ(rgb[0], r) << "register " << n;
    EXPECT_EQ(rgb[1], g) << "register " << n;
    EXPECT_EQ(rgb[2], b) << "register " << n;
}

// After DacWriteIndex, each three DacWriteData calls fill red, green and blue, then the index
// moves on. The 12 values fill 254, 255, 0 and 1; FFh, 40h and 3Fh keep only their low six bits,
// giving 3Fh, 0 and 3Fh.
TEST(DacPorts, ThreeWritesPerRegisterWithAutoIncrementAndWrap) {
    StartHeadlessSession("");
    DacWriteIndex(254);
    const uint8_t values[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0xFF, 0x40, 0x3F};
    for (uint8_t v : values) DacWriteData(v);
    ExpectRegister(254, 1, 2, 3);
    ExpectRegister(255, 4, 5, 6);
    ExpectRegister(0, 7, 8, 9);           // the index wraps from 255 to 0
    ExpectRegister(1, 0x3F, 0x00, 0x3F);  // values keep their low six bits
}

// Two pending values leave register 10 unchanged, and setting a new index drops them.
TEST(DacPorts, ARegisterChangesOnlyAfterItsThirdValueAndANewIndexStartsAfresh) {
    StartHeadlessSession("");
    DacWriteIndex(10);
    DacWriteData(20);
    DacWriteData(30);
    uint8_t before[3];
    BiosReadDacBlock(10, 1, before);
    EXPECT_NE(before[0], 20);  // not yet written
    DacWriteIndex(11);         // starts again with red
    DacWriteData(40);
    DacWriteData(41);
    DacWriteData(42);
    ExpectRegister(11, 40, 41, 42);
    // The full palette, as WriteDacAll writes it, lands register by register.
    DacWriteIndex(0);
    // 768 = 256 registers × 3 components.
    for (int i = 0; i < 768; ++i) DacWriteData(static_cast<uint8_t>(i % 64));
    uint8_t all[768];
    BiosReadDacBlock(0, 256, all);
    for (int i = 0; i < 768; ++i) ASSERT_EQ(all[i], i % 64) << i;
}

// Starting at 254 with a count of 4 fills only 6 bytes, so out[6] keeps AAh. Start indexes -1 and
// 256 must not reach out[6] either.
TEST(DacPorts, BlockReadStopsAtTheLastRegister) {
    StartHeadlessSession("");
    uint8_t out[12];
    std::memset(out, 0xAA, sizeof out);
    BiosReadDacBlock(254, 4, out);  // only 254 and 255 exist
    EXPECT_EQ(out[6], 0xAA);
    BiosReadDacBlock(-1, 2, out);
    BiosReadDacBlock(256, 1, out);
    EXPECT_EQ(out[6], 0xAA);
}

// Going to 13h and back to 3 shows that the text mode set fills every cell with a space on
// attribute 07h and puts the cursor at 0,0. The loaded components are 0, 21, 42 or 63, that is
// thirds of the 6-bit maximum.
TEST(ModeSet, TextModeClearsTheScreenAndLoadsTheBiosColours) {
    StartHeadlessSession("");
    TextMemory()[100] = 'X';
    TextMemory()[101] = 0x4F;
    BiosSetCursorPosition(10, 10);
    BiosSetVideoMode(0x13);
    EXPECT_EQ(BiosVideoMode(), 0x13);
    BiosSetVideoMode(3);
    EXPECT_EQ(BiosVideoMode(), 3);
    for (int i = 0; i < kTextMemorySize; i += 2) {
        ASSERT_EQ(TextMemory()[i], ' ');
        ASSERT_EQ(TextMemory()[i + 1], 0x07);
    }
    EXPECT_EQ(TheMachine().cursorColumn, 0);
    EXPECT_EQ(TheMachine().cursorRow, 0);
    // The text colours where the attribute controller finds them.
    ExpectRegister(0, 0, 0, 0);
    ExpectRegister(1, 0, 0, 42);
    ExpectRegister(4, 42, 0, 0);
    ExpectRegister(7, 42, 42, 42);
    ExpectRegister(20, 42, 21, 0);   // brown
    ExpectRegister(56, 21, 21, 21);  // dark grey
    ExpectRegister(62, 63, 63, 21);  // yellow
    ExpectRegister(63, 63, 63, 63);
}

// The mode set zeroes graphics memory; registers 16 to 31 run from black to white and the hue
// rings follow from 32.
TEST(ModeSet, Mode13hClearsGraphicsAndLoadsTheDefault256Colours) {
    StartHeadlessSession("");
    GraphicsMemory()[123] = 9;
    BiosSetVideoMode(0x13);
    EXPECT_EQ(GraphicsMemory()[123], 0);
    ExpectRegister(6, 42, 21, 0);
    ExpectRegister(14, 63, 63, 21);
    ExpectRegister(16, 0, 0, 0);
    ExpectRegister(31, 63, 63, 63);
    ExpectRegister(32, 0, 0, 63);   // first hue ring starts at blue
    ExpectRegister(40, 63, 0, 0);   // red
    ExpectRegister(44, 63, 63, 0);  // yellow
    ExpectRegister(48, 0, 63, 0);   // green
    ExpectRegister(104, 0, 0, 28);  // darker ring
    ExpectRegister(247, 11, 12, 16);
    ExpectRegister(248, 0, 0, 0);
}

// A 6-bit value becomes 8 bits by shifting left 2 and filling the low bits with its top 2: 63
// gives 255, and 42 gives 168|2 = 170.
TEST(Dac, EightBitColoursRepeatTheTopBits) {
    StartHeadlessSession("");
    DacWriteIndex(5);
    DacWriteData(63);
    DacWriteData(0);
    DacWriteData(42);
    uint8_t rgb[3];
    DacRgb8(5, rgb);
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[1], 0);
    EXPECT_EQ(rgb[2], (42 << 2) | (42 >> 4));
}

// The BIOS font must be the same table as kFont8x8: 256 glyphs of 8 row bytes, with at most three
// all blank.
TEST(RomFont, HasAGlyphForEveryCode) {
    const uint8_t* font = BiosRomFont8x8();
    ASSERT_EQ(font, kFont8x8);
    int blankGlyphs = 0;
    for (int code = 0; code < 256; ++code) {
        bool blank = true;
        for (int row = 0; row < 8; ++row) blank = blank && font[code * 8 + row] == 0;
        blankGlyphs += blank;
    }
    EXPECT_LE(blankGlyphs, 3);  // code 0, the space and code FFh
}

}  // namespace
