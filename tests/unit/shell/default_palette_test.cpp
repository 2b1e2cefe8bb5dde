// The start-up palette: default.pal of the work area, or the standard
// palette when the work area has none.
#include "shell/default_palette.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/screen_probe.h"
#include "video/palette_tools.h"
#include "workarea/config.h"

namespace {

// The work area is a fresh folder.
class DefaultPalette : public probe::SuiteTest {
protected:
    // Points the global WorkDir at the fresh folder's DOS path, with snprintf cutting it to the
    // buffer, and keeps the standard palette for comparison.
    void SetUp() override {
        SuiteTest::SetUp();
        std::snprintf(WorkDir, sizeof WorkDir, "%s", area_.Dos().c_str());
        StandardPalette(standard_);
    }

    probe::TempFolder area_{"palarea"};
    Palette standard_{};
};

// A full-size file holding 0..63 repeated must be loaded byte for byte, and the call returns true.
TEST_F(DefaultPalette, IsReadFromTheWorkArea) {
    std::string bytes(kPaletteSize, '\0');
    for (int i = 0; i < kPaletteSize; ++i) bytes[i] = static_cast<char>(i % 64);
    area_.File("DEFAULT.PAL", bytes);
    Palette palette{};
    EXPECT_TRUE(LoadDefaultPalette(palette));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(palette), kPaletteSize), bytes);
}

// Pre-filling with 55h shows that the standard palette overwrote every byte; false means no file
// was read.
TEST_F(DefaultPalette, WithoutTheFileIsTheStandardPalette) {
    Palette palette;
    std::memset(palette, 0x55, sizeof palette);
    EXPECT_FALSE(LoadDefaultPalette(palette));
    EXPECT_EQ(std::memcmp(palette, standard_, kPaletteSize), 0);
}

// A 3-byte file replaces only bytes 0 to 2, the rest keep 07h, and the call still returns true.
TEST_F(DefaultPalette, AShortFileFillsWhatItHolds) {
    area_.File("DEFAULT.PAL", std::string(3, '\x21'));
    Palette palette;
    std::memset(palette, 0x07, sizeof palette);
    EXPECT_TRUE(LoadDefaultPalette(palette));
    EXPECT_EQ(palette[0], 0x21);
    EXPECT_EQ(palette[2], 0x21);
    EXPECT_EQ(palette[3], 0x07);
    EXPECT_EQ(palette[kPaletteSize - 1], 0x07);
}

}  // namespace
