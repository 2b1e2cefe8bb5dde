// The character set image: the new-set bytes, the load rule for the
// special counters and the availability of sequences tied to objects.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "character_maker/character_set.h"

namespace {

std::vector<uint8_t> Bytes(const uint8_t* at, int count) { return std::vector<uint8_t>(at, at + count); }

TEST(NewCharacterSet, BothRecordsHoldTheNewSetBytes) {
    CharacterSet set;
    // 0xAA everywhere exposes any byte NewCharacterSet does not write.
    std::memset(set.bytes, 0xAA, sizeof set.bytes);
    NewCharacterSet(set);
    for (int r = 0; r < 2; ++r) {
        // The set is two records of kCharacterRecordSize, each holding kSequenceCount sequences of
        // kSequenceSize bytes.
        const uint8_t* record = set.bytes + r * kCharacterRecordSize;
        for (int s = 0; s < kSequenceCount; ++s) {
            const uint8_t* seq = record + s * kSequenceSize;
            // Bytes 172..179 are the same in every sequence up to byte 174. Sequences 1 and 2 have
            // 2 at byte 175, and every sequence but 0 has FF FF at 176..177.
            const std::vector<uint8_t> tail = Bytes(seq + 172, 8);
            if (s == 0) {
                EXPECT_EQ(tail, (std::vector<uint8_t>{0x1E, 0x01, 0x96, 0x00, 0x00, 0x00, 0x00, 0x00})) << r;
            } else if (s == 1 || s == 2) {
                EXPECT_EQ(tail, (std::vector<uint8_t>{0x1E, 0x01, 0x96, 0x02, 0xFF, 0xFF, 0x00, 0x00})) << r << s;
            } else {
                EXPECT_EQ(tail, (std::vector<uint8_t>{0x1E, 0x01, 0x96, 0x00, 0xFF, 0xFF, 0x00, 0x00})) << r << s;
            }
            EXPECT_EQ(Bytes(seq + 170, 2), (std::vector<uint8_t>{0, 0}));
            EXPECT_EQ(Bytes(seq + 180, 5), std::vector<uint8_t>(5, 0));
            // Each frame of every sequence starts out with the same 17 bytes.
            for (int f = 0; f < kFrameCount; ++f) {
                EXPECT_EQ(Bytes(seq + f * kFrameSize, kFrameSize),
                          (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0x32, 0, 0x33, 0, 1, 0, 0, 0, 0, 0, 0}))
                    << r << " " << s << " " << f;
            }
        }
        // After the sequences come 14 zero bytes at 3700 and 10 bytes of 0x96 at 3714.
        EXPECT_EQ(Bytes(record + 3700, 14), std::vector<uint8_t>(14, 0));
        EXPECT_EQ(Bytes(record + 3714, 10), std::vector<uint8_t>(10, 0x96));
        std::vector<uint8_t> values;
        for (int w = 0; w < 30; ++w) {
            // The 30 words from byte 3724: word 0 is 1, word 1 is 0, words 2..19 are 32767, and
            // words 20..29 are 1.
            const int v = w == 0 ? 1 : w == 1 ? 0 : w < 20 ? 32767 : 1;
            values.push_back(static_cast<uint8_t>(v & 0xFF));
            values.push_back(static_cast<uint8_t>(v >> 8));
        }
        EXPECT_EQ(Bytes(record + 3724, 60), values);
    }
}

TEST(CharacterSetLoad, SetsTheSpecialCountersToOneAndNothingElse) {
    CharacterSet set;
    std::memset(set.bytes, 0x7F, sizeof set.bytes);
    // Only words 20..29 become 1. Every other word keeps 0x7F7F, and the second record keeps its
    // 0x7F bytes.
    AfterCharacterSetLoad(set);
    for (int w = 0; w < 30; ++w) EXPECT_EQ(CharacterValue(set, w), w >= 20 ? 1 : 0x7F7F) << w;
    // The second record is not touched.
    for (int i = kCharacterRecordSize; i < kCharacterSetSize; ++i) ASSERT_EQ(set.bytes[i], 0x7F) << i;
}

TEST(CharacterSetFields, SitAtTheirOffsetsLittleEndian) {
    CharacterSet set{};
    SetSequenceKey(set, 7, 0x1E61);
    // The key of sequence 7 lives at 7 × 185 + 170, stored low byte first, so 0x1E61 is written as
    // 61 1E.
    EXPECT_EQ(set.bytes[7 * 185 + 170], 0x61);
    EXPECT_EQ(set.bytes[7 * 185 + 171], 0x1E);
    EXPECT_EQ(SequenceKey(set, 7), 0x1E61);
    SetCharacterValue(set, 3, -2);
    // Word 3 lies at 3724 + 2 × 3, and -2 is stored as FE FF.
    EXPECT_EQ(set.bytes[3724 + 6], 0xFE);
    EXPECT_EQ(set.bytes[3724 + 7], 0xFF);
    EXPECT_EQ(CharacterValue(set, 3), -2);
}

TEST(SequenceAvailability, FollowsTheObjectAndTheInventory) {
    CharacterSet set;
    NewCharacterSet(set);
    uint8_t* slots = InventorySlots(set);
    slots[0] = 12;
    slots[1] = 40;
    SequenceBytes(set, 5)[SequenceField::object] = 40;   // in the inventory
    SequenceBytes(set, 6)[SequenceField::object] = 41;   // not
    SequenceBytes(set, 7)[SequenceField::object] = 220;  // out of range: never matches
    // Recomputes the available flag for sequences 4 to 19 against the inventory slots.
    RecomputeAvailable(set, 4, 19);
    EXPECT_EQ(SequenceBytes(set, 4)[SequenceField::available], 1);  // no object
    EXPECT_EQ(SequenceBytes(set, 5)[SequenceField::available], 1);
    EXPECT_EQ(SequenceBytes(set, 6)[SequenceField::available], 0);
    // 220 appears in no slot, so its sequence is marked unavailable.
    EXPECT_EQ(SequenceBytes(set, 7)[SequenceField::available], 0);
}

}  // namespace
