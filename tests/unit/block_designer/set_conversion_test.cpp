// The colour translation of " Convert Palette" and the copy of a block from
// another set by " Transfer Between Sets".
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "block_designer/convert_palette.h"
#include "block_designer/transfer.h"

namespace {

// A palette where entries 10 and 20 are the same colour and every other
// entry is unique.
std::vector<uint8_t> PaletteWithOneTwin() {
    // Red is i & 63 and green is i >> 2, so the two together give back i, and every entry is
    // distinct until entry 20 is made a copy of entry 10.
    std::vector<uint8_t> p(768);
    for (int i = 0; i < 256; ++i) {
        p[3 * i] = static_cast<uint8_t>(i & 63);
        p[3 * i + 1] = static_cast<uint8_t>(i >> 2);
        p[3 * i + 2] = static_cast<uint8_t>((i * 7) & 63);
    }
    for (int c = 0; c < 3; ++c) p[3 * 20 + c] = p[3 * 10 + c];
    return p;
}

// Mapping a palette to itself keeps each index, except that index 20 goes to 10.
TEST(ConversionTable, TheSamePaletteKeepsEveryColourThatOccursOnce) {
    const std::vector<uint8_t> p = PaletteWithOneTwin();
    uint8_t table[256];
    BuildConversionTable(p.data(), p.data(), table);
    for (int i = 0; i < 256; ++i) {
        if (i == 20) continue;
        EXPECT_EQ(table[i], i) << i;
    }
    EXPECT_EQ(table[20], 10);  // the lower of two equal entries wins
}

// The new palette's red ramp i % 64 makes entries 0, 64, 128 and 192 black. Every old black colour
// therefore goes to 0, except 255, which keeps its index even though new entry 255 is not black.
TEST(ConversionTable, ColourTwoHundredFiftyFiveNeverChanges) {
    std::vector<uint8_t> oldPalette(768, 0), newPalette(768, 0);
    for (int i = 0; i < 256; ++i) newPalette[3 * i] = static_cast<uint8_t>(i % 64);
    uint8_t table[256];
    BuildConversionTable(oldPalette.data(), newPalette.data(), table);
    EXPECT_EQ(table[255], 255);
    for (int i = 0; i < 255; ++i) EXPECT_EQ(table[i], 0) << i;  // all black maps to the first black
}

// Old colour 5 is (30, 30, 30). New entry 77, (31, 29, 30), lies one step away on two components,
// while every other new entry is white or black. Old black 0 matches new entry 78 exactly.
TEST(ConversionTable, MapsToTheNearestColourOfTheNewPalette) {
    std::vector<uint8_t> oldPalette(768, 0), newPalette(768, 63);
    oldPalette[3 * 5] = 30, oldPalette[3 * 5 + 1] = 30, oldPalette[3 * 5 + 2] = 30;
    newPalette[3 * 77] = 31, newPalette[3 * 77 + 1] = 29, newPalette[3 * 77 + 2] = 30;
    newPalette[3 * 78] = 0, newPalette[3 * 78 + 1] = 0, newPalette[3 * 78 + 2] = 0;
    uint8_t table[256];
    BuildConversionTable(oldPalette.data(), newPalette.data(), table);
    EXPECT_EQ(table[5], 77);
    EXPECT_EQ(table[0], 78);
}

struct TwoSets : ::testing::Test {
    // Both buffers are value-initialised, so record 150 of each stays all zero while records 0 to
    // 149 get NewBlockRecord. The current set counts 150 blocks and the source set 100.
    std::vector<BlockRecord> currentRecords = std::vector<BlockRecord>(kBlockBufferRecords);
    std::vector<BlockRecord> sourceRecords = std::vector<BlockRecord>(kBlockBufferRecords);
    BlockSet current, source;
    void SetUp() override {
        current = {150, currentRecords.data(), kBlockBufferRecords, {}};
        source = {100, sourceRecords.data(), kBlockBufferRecords, {}};
        for (int16_t i = 0; i < 150; ++i) {
            NewBlockRecord(currentRecords[i], i);
            NewBlockRecord(sourceRecords[i], i);
        }
    }
};

TEST_F(TwoSets, ConvertingTouchesOnlyThePixelsOfTheSetsBlocks) {
    uint8_t table[256];
    // The table reverses the indices, 255 - i. With block_count 50, block 49 converts (3 to 252, 0
    // to 255) but keeps its score change, and block 50 keeps pixel 0.
    for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(255 - i);
    current.block_count = 50;
    currentRecords[49].pixels[399] = 3;
    currentRecords[49].attributes.score_change = 5;
    ConvertBlockPixels(current, table);
    EXPECT_EQ(currentRecords[49].pixels[399], 252);
    EXPECT_EQ(currentRecords[49].pixels[0], 255);
    EXPECT_EQ(currentRecords[49].attributes.score_change, 5);
    EXPECT_EQ(currentRecords[50].pixels[0], 0);
}

TEST_F(TwoSets, AMonsterBlockIntoABackgroundSetLosesItsClearColour) {
    BlockRecord& s = sourceRecords[12];
    for (int i = 0; i < 400; ++i) s.pixels[i] = static_cast<uint8_t>(i % 2 ? 255 : 17);
    s.attributes.change_to = 3;
    s.attributes.change_after = 40;
    s.attributes.touch_change_to = 12;
    s.attributes.score_change = -7;
    // Going from a monster set to a background set turns pixel 255 into 0 and keeps 17. change_to
    // and touch_change_to point at the target block 40, change_after equals the source's 40, and
    // the score change of -7 carries over.
    TransferBlock(source, kMonsterBlocks, 12, current, kBackgroundBlocks, 40);
    const BlockRecord& t = currentRecords[40];
    for (int i = 0; i < 400; ++i) EXPECT_EQ(t.pixels[i], i % 2 ? 0 : 17) << i;
    EXPECT_EQ(t.attributes.change_to, 40);
    EXPECT_EQ(t.attributes.touch_change_to, 40);
    EXPECT_EQ(t.attributes.change_after, 40);
    EXPECT_EQ(t.attributes.score_change, -7);
}

TEST_F(TwoSets, IntoAMonsterOrCharacterSetColourTwoHundredFiftyFiveStays) {
    sourceRecords[1].pixels[5] = 255;
    // The target's block_count is set to the size of each kind before the copy. The final copy,
    // from one background set to another, needs the source to count 150 blocks so that block 1
    // lies inside it.
    for (BlockKind toKind : {kMonsterBlocks, kCharacterBlocks}) {
        current.block_count = toKind == kMonsterBlocks ? 100 : 50;
        TransferBlock(source, kBackgroundBlocks, 1, current, toKind, 2);
        EXPECT_EQ(currentRecords[2].pixels[5], 255);
    }
    source.block_count = 150;
    TransferBlock(source, kBackgroundBlocks, 1, current, kBackgroundBlocks, 2);
    EXPECT_EQ(currentRecords[2].pixels[5], 255);
}

TEST_F(TwoSets, BlocksOutsideEitherSetCopyNothing) {
    sourceRecords[100].pixels[0] = 9;
    // Source block 100 lies past the source's 100 blocks, and target 150 is the scratch record
    // past the current set's 150 blocks. Neither copy may write.
    TransferBlock(source, kMonsterBlocks, 100, current, kBackgroundBlocks, 4);
    EXPECT_EQ(currentRecords[4].pixels[0], 0);
    TransferBlock(source, kMonsterBlocks, 1, current, kBackgroundBlocks, 150);
    EXPECT_EQ(currentRecords[150].attributes.change_to, 0);
}

}  // namespace
