// block_designer's document: a new set, and the colours picked for its
// palette with the drawing editor's icon tables.
#include "block_designer/block_designer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "video/palette_tools.h"

namespace {

// Filling the buffer with 0x77 marks every byte StartNewSet leaves alone. All 150 records must
// then equal NewBlockRecord for their index, even though block_count is 50. The scratch record
// 150, the count, the kind and the file name must all keep their values.
TEST(DesignerStateTest, ANewSetClearsAll150BlocksWhateverTheKindButNotTheScratchRecord) {
    std::vector<BlockRecord> buffer(kBlockBufferRecords);
    std::memset(buffer.data(), 0x77, buffer.size() * sizeof(BlockRecord));
    BlockDesigner d;
    d.set.records = buffer.data();
    d.set.capacity = kBlockBufferRecords;
    d.set.block_count = 50;
    d.kind = kCharacterBlocks;
    std::strcpy(d.set.file_name, "HERO.CBL");
    StartNewSet(d);
    for (int b = 0; b < 150; ++b) {
        BlockRecord expected;
        NewBlockRecord(expected, static_cast<int16_t>(b));
        ASSERT_EQ(std::memcmp(&buffer[b], &expected, sizeof expected), 0) << b;
    }
    EXPECT_EQ(buffer[150].pixels[0], 0x77);
    EXPECT_EQ(buffer[150].attributes.change_to, 0x77);
    EXPECT_EQ(d.set.block_count, 50);
    EXPECT_EQ(d.kind, kCharacterBlocks);
    EXPECT_STREQ(d.set.file_name, "HERO.CBL");
}

// The designer's UI colours must equal what PickUiColours picks from the same palette. The two
// four-entry icon tables are built from those colours: rest uses border, red, black and dark red,
// and selected uses border, bright red, green and border.
TEST(DesignerStateTest, TheIconTablesFollowTheColoursPickedForThePalette) {
    BlockDesigner d;
    StandardPalette(d.palette);
    PickDesignerColours(d);
    UiColours expected;
    PickUiColours(d.palette, expected);
    EXPECT_EQ(std::memcmp(d.ui.c, expected.c, sizeof expected.c), 0);
    const uint8_t* c = expected.c;
    const std::vector<uint8_t> rest = {c[kUiDarkBorder], c[kUiRed], c[kUiBlack], c[kUiDarkRed]};
    const std::vector<uint8_t> selected = {c[kUiDarkBorder], c[kUiBrightRed], c[kUiGreen], c[kUiDarkBorder]};
    EXPECT_EQ(std::vector<uint8_t>(d.rest_icons, d.rest_icons + 4), rest);
    EXPECT_EQ(std::vector<uint8_t>(d.selected_icons, d.selected_icons + 4), selected);

    // Another palette: the colours are picked again.
    for (int i = 0; i < 768; i += 3) {
        // Inverting the red component of every entry (components run 0 to 63) gives a different
        // palette. PickDesignerColours is then called again, and it must rebuild both the UI
        // colours and the icon tables from it.
        d.palette[i] = static_cast<uint8_t>(63 - d.palette[i]);
    }
    PickDesignerColours(d);
    PickUiColours(d.palette, expected);
    EXPECT_EQ(std::memcmp(d.ui.c, expected.c, sizeof expected.c), 0);
    EXPECT_EQ(d.rest_icons[1], expected.c[kUiRed]);
}

}  // namespace
