// Display modes and the colour registers through the VGA ports.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/common/machine.h"
#include "platform/video.h"
#include "tests/support/fixture.h"
#include "video/modes.h"

namespace {

class ModesTest : public probe::SuiteTest {
protected:
    // Each DAC register is three consecutive bytes, red, green and blue, so register n starts at
    // byte 3n.
    static const uint8_t* Register(int n) { return &TheMachine().dac[3 * n]; }
};

// Switching back from mode 13h must select BIOS mode 3 and reprogram the listed registers to the
// interface colours.
TEST_F(ModesTest, TextModeSetsTheInterfaceColours) {
    SetGraphicsMode();
    EXPECT_EQ(VideoMode, kGraphicsMode);
    EXPECT_EQ(BiosVideoMode(), 0x13);
    SetTextMode();
    EXPECT_EQ(VideoMode, kTextMode);
    EXPECT_EQ(BiosVideoMode(), 3);
    // Each row of this table is a register number followed by its expected red, green and blue
    // values.
    const struct {
        int n;
        uint8_t r, g, b;
    } ui[] = {{5, 10, 10, 10}, {7, 16, 16, 16}, {6, 40, 40, 40}, {1, 0, 0, 30}, {2, 0, 0, 50}, {3, 10, 10, 63}};
    for (const auto& e : ui) {
        EXPECT_EQ(Register(e.n)[0], e.r) << e.n;
        EXPECT_EQ(Register(e.n)[1], e.g) << e.n;
        EXPECT_EQ(Register(e.n)[2], e.b) << e.n;
    }
    // Attribute 1Eh: yellow (14) on dark blue (1); red (4) keeps the BIOS's.
    EXPECT_GT(Register(14)[0], 40);
    EXPECT_GT(Register(14)[1], 40);
    EXPECT_LT(Register(14)[2], 30);
    EXPECT_GT(Register(4)[0], 30);
    EXPECT_EQ(Register(4)[1], 0);
}

TEST_F(ModesTest, PaletteLoadsRegisterByRegister) {
    Palette p;
    // Taking (i * 5) % 64 keeps every byte within the 6-bit DAC range 0..63 and makes neighbouring
    // bytes differ, so a shifted copy would be caught.
    for (int i = 0; i < kPaletteSize; ++i) p[i] = static_cast<uint8_t>((i * 5) % 64);
    WriteDacAll(p);
    EXPECT_EQ(std::memcmp(TheMachine().dac, p, kPaletteSize), 0);
    Palette back;
    ReadDacAll(back);
    EXPECT_EQ(std::memcmp(back, p, kPaletteSize), 0);

    WriteDacEntry(200, 1, 2, 3);
    EXPECT_EQ(Register(200)[0], 1);
    EXPECT_EQ(Register(200)[2], 3);
    // Byte 603 is the red byte of register 201, since 3 * 201 = 603.
    EXPECT_EQ(Register(201)[0], p[603]);  // the neighbours stay
}

TEST_F(ModesTest, FillDacBlacksOutWithoutTouchingVideoMemory) {
    SetGraphicsMode();
    GraphicsMemory()[1234] = 77;
    const uint8_t black[3] = {0, 0, 0};
    // FillDac gives every register the same three-byte colour.
    FillDac(black);
    for (int i = 0; i < kPaletteSize; ++i) ASSERT_EQ(TheMachine().dac[i], 0) << i;
    // Only the DAC changes; the pixel written to video memory beforehand survives.
    EXPECT_EQ(GraphicsMemory()[1234], 77);
}

}  // namespace
