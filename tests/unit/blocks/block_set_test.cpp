// The block record's layout, the values of a new set, the kind table, and
// reading set files of any size into the record buffer.
#include "blocks/block_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// A raw byte view of one record, used to check layout and file order.
const uint8_t* Bytes(const BlockRecord& r) { return reinterpret_cast<const uint8_t*>(&r); }

struct FieldCase {
    const char* name;
    // Writes exactly one attribute. The test then expects only `bytes` at `offset` to differ from
    // zero.
    void (*set)(BlockAttributes&);
    int offset;
    std::vector<uint8_t> bytes;
};

TEST(BlockRecordTest, EveryAttributeLiesAtItsOffsetLittleEndian) {
    // Attributes follow the 400 pixel bytes, with words stored low byte first. For example, 9999 =
    // 0x270F gives 0F 27, -9999 = 0xD8F1 gives F1 D8, and 300 = 0x012C gives 2C 01.
    const FieldCase cases[] = {
        {"create_monster", [](BlockAttributes& a) { a.create_monster = 0x3F; }, 400, {0x3F}},
        {"create_every", [](BlockAttributes& a) { a.create_every = 9999; }, 401, {0x0F, 0x27}},
        {"edge_mask", [](BlockAttributes& a) { a.edge_mask = 0x0A; }, 405, {0x0A}},
        {"score_change", [](BlockAttributes& a) { a.score_change = -2; }, 407, {0xFE, 0xFF}},
        {"hit_points_change", [](BlockAttributes& a) { a.hit_points_change = -9999; }, 409, {0xF1, 0xD8}},
        {"change_to", [](BlockAttributes& a) { a.change_to = 149; }, 411, {149}},
        {"change_after", [](BlockAttributes& a) { a.change_after = 300; }, 412, {0x2C, 0x01}},
        {"touch_change_to", [](BlockAttributes& a) { a.touch_change_to = 7; }, 414, {7}},
        {"arrow_mask", [](BlockAttributes& a) { a.arrow_mask = 5; }, 415, {5}},
        {"inventory_object", [](BlockAttributes& a) { a.inventory_object = 1; }, 416, {1}},
        {"counter_select", [](BlockAttributes& a) { a.counter_select = 24; }, 417, {24}},
        {"counter_change", [](BlockAttributes& a) { a.counter_change = 256; }, 418, {0x00, 0x01}},
    };
    for (const FieldCase& c : cases) {
        BlockRecord r;
        // Zeroing the whole record first makes any stray write, or a field at a wrong offset, show
        // as a nonzero byte.
        std::memset(&r, 0, sizeof r);
        c.set(r.attributes);
        std::vector<uint8_t> expected(kBlockRecordSize, 0);
        std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + c.offset);
        EXPECT_EQ(std::vector<uint8_t>(Bytes(r), Bytes(r) + kBlockRecordSize), expected) << c.name;
    }
}

TEST(BlockRecordTest, WordsReadBackSignedFromTheFileBytes) {
    BlockRecord r;
    std::memset(&r, 0, sizeof r);
    uint8_t* raw = reinterpret_cast<uint8_t*>(&r);
    raw[407] = 0x0F;  // score_change 0xD80F = -10225, out of range, kept as read
    raw[408] = 0xD8;
    raw[412] = 0xFF;  // change_after 0x7FFF
    raw[413] = 0x7F;
    EXPECT_EQ(r.attributes.score_change, -10225);
    EXPECT_EQ(r.attributes.change_after, 32767);
    // Pixels are stored row-major, 20 to a row, so (x, y) is byte y × 20 + x.
    EXPECT_EQ(r.pixels[3 * 20 + 5], 0);
    raw[3 * 20 + 5] = 9;
    EXPECT_EQ(r.pixels[3 * 20 + 5], 9) << "pixel (5, 3) is byte 65";
}

TEST(BlockRecordTest, NewBlockHasEmptyPixelsAndTheNewSetAttributes) {
    BlockRecord r;
    // 0xAA everywhere exposes any byte NewBlockRecord does not set.
    std::memset(&r, 0xAA, sizeof r);
    NewBlockRecord(r, 0x2A);
    for (int i = 0; i < kBlockPixels; ++i) ASSERT_EQ(Bytes(r)[i], 0) << i;
    // Reading from byte 400: create_monster is 0x40, create_every is 1, edge_mask at 405 is 0x0F,
    // and change_to at 411 and touch_change_to at 414 are both the block number 0x2A. Then come
    // arrow_mask 0x0F at 415 and counter_select 1 at 417, with all other bytes 0.
    const std::vector<uint8_t> expected = {0x40, 0x01, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x00,
                                           0x00, 0x2A, 0x00, 0x00, 0x2A, 0x0F, 0x00, 0x01, 0x00, 0x00};
    EXPECT_EQ(std::vector<uint8_t>(Bytes(r) + 400, Bytes(r) + 420), expected);
}

TEST(BlockKindTest, EachKindHasItsCountPatternAndExtension) {
    struct Row {
        BlockKind kind;
        int count;
        const char* label;
        const char* pattern;
        const char* extension;
    };
    // Labels are padded to 16 characters, as the chooser shows them.
    const Row rows[] = {{1, 150, "Background Block", "*.bbl", ".bbl"},
                        {2, 100, "Monster Block   ", "*.mbl", ".mbl"},
                        {3, 50, "Character Block ", "*.cbl", ".cbl"}};
    for (const Row& row : rows) {
        const BlockKindInfo* info = FindBlockKind(row.kind);
        ASSERT_NE(info, nullptr) << row.kind;
        EXPECT_EQ(info->block_count, row.count);
        EXPECT_STREQ(info->label, row.label);
        EXPECT_STREQ(info->pattern, row.pattern);
        // A second NUL right after the pattern ends the pattern list.
        EXPECT_EQ(info->pattern[std::strlen(info->pattern) + 1], '\0') << "the pattern list ends";
        EXPECT_STREQ(info->extension, row.extension);
    }
    for (BlockKind kind : {0, 4, -1, 255}) EXPECT_EQ(FindBlockKind(static_cast<BlockKind>(kind)), nullptr) << kind;
}

// A record buffer with a guard region behind its capacity that no read may
// touch.
struct Buffer {
    // Three extra records past the capacity, which a read must never write.
    static constexpr int kGuard = 3;
    std::vector<BlockRecord> records;
    BlockSet set;
    explicit Buffer(int capacity, uint8_t fill) : records(capacity + kGuard) {
        std::memset(records.data(), fill, records.size() * sizeof(BlockRecord));
        set.records = records.data();
        set.capacity = static_cast<int16_t>(capacity);
    }
    uint8_t Byte(int offset) const { return reinterpret_cast<const uint8_t*>(records.data())[offset]; }
    // Checks every byte from capacity × record size to the end of the vector against the fill.
    bool GuardIntact(uint8_t fill) const {
        for (std::size_t i = set.capacity * sizeof(BlockRecord); i < records.size() * sizeof(BlockRecord); ++i)
            if (Byte(static_cast<int>(i)) != fill) return false;
        return true;
    }
};

// A temporary file rewound to its start. An empty vector gives an empty file.
std::FILE* FileOf(const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::tmpfile();
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return file;
}

// Values 1..251 repeat every 251 bytes, which does not divide 420. A record read at the wrong
// offset therefore gets different bytes.
std::vector<uint8_t> Pattern(std::size_t size) {
    std::vector<uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(1 + i % 251);
    return bytes;
}

TEST(ReadBlockRecordsTest, ACharacterFileReadAsBackgroundKeepsBlocks50To149) {
    Buffer b(kBlockBufferRecords, 0xEE);
    b.set.block_count = 50;
    const std::vector<uint8_t> file = Pattern(21000);
    std::FILE* f = FileOf(file);
    EXPECT_EQ(ReadBlockRecords(f, kBackgroundBlocks, b.set), 1);
    std::fclose(f);
    EXPECT_EQ(b.set.block_count, 150);
    for (int i = 0; i < 21000; ++i) ASSERT_EQ(b.Byte(i), file[i]) << i;
    // 151 × 420 is the whole buffer. Everything past the file's 21000 bytes must keep 0xEE.
    for (int i = 21000; i < 151 * 420; ++i) ASSERT_EQ(b.Byte(i), 0xEE) << i;
    EXPECT_TRUE(b.GuardIntact(0xEE));
}

TEST(ReadBlockRecordsTest, FilesOfAnySizeFillOnlyWhatTheyHold) {
    struct Case {
        std::size_t size;
        BlockKind kind;
        int count;
    };
    // 63000 bytes is exactly 150 records, so 63001 as background drops one byte, and as character
    // only 21000 bytes are read. 419 bytes fill part of record 0. An empty file still sets the
    // kind's count.
    const Case cases[] = {{0, 1, 150},    {1, 1, 150},     {419, 2, 100},  {63001, 1, 150},
                          {63001, 3, 50}, {42000, 2, 100}, {42001, 3, 50}, {70000, 2, 100}};
    for (const Case& c : cases) {
        Buffer b(kBlockBufferRecords, 0xEE);
        const std::vector<uint8_t> file = Pattern(c.size);
        std::FILE* f = FileOf(file);
        EXPECT_EQ(ReadBlockRecords(f, c.kind, b.set), 1);
        std::fclose(f);
        EXPECT_EQ(b.set.block_count, c.count);
        // Bytes read = min(file size, count × 420). For 42001 as character, that is min(42001,
        // 21000) = 21000.
        const std::size_t read = std::min<std::size_t>(c.size, static_cast<std::size_t>(c.count) * 420);
        for (std::size_t i = 0; i < read; ++i) ASSERT_EQ(b.Byte(static_cast<int>(i)), file[i]) << c.size << " " << i;
        for (std::size_t i = read; i < 151 * 420; ++i)
            ASSERT_EQ(b.Byte(static_cast<int>(i)), 0xEE) << c.size << " " << i;
        EXPECT_TRUE(b.GuardIntact(0xEE));
    }
}

TEST(ReadBlockRecordsTest, ABufferSmallerThanTheKindIsNeverOverrun) {
    // Only 52 records of capacity against a 150-block kind. The read must stop at the capacity.
    Buffer b(52, 0xEE);
    std::FILE* f = FileOf(Pattern(63000));
    EXPECT_EQ(ReadBlockRecords(f, kBackgroundBlocks, b.set), 1);
    std::fclose(f);
    EXPECT_TRUE(b.GuardIntact(0xEE));
    EXPECT_EQ(FindBlock(b.set, 51), &b.records[51]);
    // 52 is the first number past the capacity, so it has no record even though the kind holds 150
    // blocks.
    EXPECT_EQ(FindBlock(b.set, 52), nullptr);
}

TEST(ReadBlockRecordsTest, AnUnknownKindReadsNothing) {
    Buffer b(kBlockBufferRecords, 0xEE);
    b.set.block_count = 100;
    std::FILE* f = FileOf(Pattern(63000));
    // An unknown kind returns 0 and changes neither the count nor the buffer.
    EXPECT_EQ(ReadBlockRecords(f, 0, b.set), 0);
    EXPECT_EQ(ReadBlockRecords(f, 4, b.set), 0);
    std::fclose(f);
    EXPECT_EQ(b.set.block_count, 100);
    EXPECT_EQ(b.Byte(0), 0xEE);
}

TEST(ChangeReferenceTest, ReferencesOutsideTheSetMeanNoChange) {
    std::vector<BlockRecord> records(kBlockBufferRecords);
    BlockSet set;
    set.records = records.data();
    set.capacity = kBlockBufferRecords;
    set.block_count = 100;  // a monster set
    for (int i = 0; i < 100; ++i) NewBlockRecord(records[i], static_cast<int16_t>(i));
    records[3].attributes.change_to = 4;
    records[4].attributes.change_to = 150;
    records[5].attributes.change_to = 255;
    records[6].attributes.change_to = 120;  // beyond a monster set's 100 blocks
    records[7].attributes.touch_change_to = 99;
    records[8].attributes.touch_change_to = 100;
    // NewBlockRecord makes change_to the block's own number, so block 2 changes to itself.
    EXPECT_EQ(ChangeToBlock(set, 2), 2) << "its own number";
    EXPECT_EQ(ChangeToBlock(set, 3), 4);
    // change_to values of 150, 255 and 120 all lie at or past the count of 100. Each resolves to
    // the block's own number, while the stored byte stays as read.
    EXPECT_EQ(ChangeToBlock(set, 4), 4);
    EXPECT_EQ(ChangeToBlock(set, 5), 5);
    EXPECT_EQ(ChangeToBlock(set, 6), 6);
    EXPECT_EQ(TouchChangeToBlock(set, 7), 99);
    // 99 is the last block inside a 100-block set, and 100 is the first outside it.
    EXPECT_EQ(TouchChangeToBlock(set, 8), 8);
    EXPECT_EQ(records[4].attributes.change_to, 150) << "the byte is kept as read";
    EXPECT_EQ(ChangeToBlock(set, 150), 150) << "a block outside the set follows nothing";
    EXPECT_EQ(FindBlock(set, 100), nullptr);
    EXPECT_EQ(FindBlock(set, -1), nullptr);
}

}  // namespace
