// The character set file (.chr): two character records of 3784 bytes. The
// program edits the first record; the second is kept byte for byte. Every
// field is read and written in place at its offset, so that whatever a file
// holds survives a load and a save.
#pragma once
#include <cstdint>

constexpr int kCharacterRecordSize = 3784;
constexpr int kCharacterSetSize = 2 * kCharacterRecordSize;  // 7568
constexpr int kSequenceCount = 20;
constexpr int kSequenceSize = 185;
constexpr int kFrameCount = 10;
constexpr int kFrameSize = 17;
constexpr int kInventoryOffset = 3714;
constexpr int kInventorySlots = 10;
constexpr int kValuesOffset = 3724;
constexpr int kValueCount = 30;

// Sentinels of the file.
constexpr uint8_t kNoObject = 150;
constexpr uint8_t kNoSound = 30;
constexpr uint8_t kNeverSet = 255;
constexpr int16_t kNoLimit = 32767;  // repetition counters
constexpr int16_t kNoMoney = 32767;  // word 3
constexpr int16_t kNoUpperBlock = 50;
constexpr int16_t kNoFrame = 51;      // lower_block: this frame and all after it unused
constexpr int16_t kShootFrame = 100;  // lower_block of a shoot frame

// Sequences with fixed roles.
constexpr int kIdleSequence = 0;
constexpr int kDieSequence = 1;
constexpr int kInjuredSequence = 2;
constexpr int kPickUpSequence = 3;
constexpr int kDropSequence = 4;
constexpr int kFirstUserSequence = 5;

// Offsets of the fields of a sequence record.
namespace SequenceField {
constexpr int frames = 0;
constexpr int key = 170;  // 16 bits
constexpr int sound = 172;
constexpr int available = 173;
constexpr int object = 174;
constexpr int flags = 175;
constexpr int joy_button = 176;
constexpr int joy_direction = 177;
constexpr int once_per_key = 178;
constexpr int momentum = 179;
}  // namespace SequenceField

// Offsets of the fields of a frame record.
namespace FrameField {
constexpr int dx = 0;
constexpr int dy = 2;
constexpr int orientation = 4;
constexpr int upper_block = 6;
constexpr int lower_block = 8;
constexpr int pause = 10;
}  // namespace FrameField

// Bit 1 of a sequence's flags: "Always complete sequence".
constexpr uint8_t kAlwaysComplete = 2;

// Words of the character values.
constexpr int kHitPointsWord = 0;
constexpr int kLivesWord = 1;
constexpr int kMoneyWord = 3;
constexpr int kFirstSpecialCounter = 20;

// The image in memory: both records, as the file holds them.
struct CharacterSet {
    uint8_t bytes[kCharacterSetSize];
};

int16_t ReadInt16(const uint8_t* at);
void WriteInt16(uint8_t* at, int16_t value);

// Sequence s (0..19; taken modulo 20) of the first record.
uint8_t* SequenceBytes(CharacterSet& set, int s);
const uint8_t* SequenceBytes(const CharacterSet& set, int s);
uint16_t SequenceKey(const CharacterSet& set, int s);
void SetSequenceKey(CharacterSet& set, int s, uint16_t key);
// Word `word` (0..29; taken modulo 30) of the first record's values.
int16_t CharacterValue(const CharacterSet& set, int word);
void SetCharacterValue(CharacterSet& set, int word, int16_t value);
// The first record's ten inventory slots.
uint8_t* InventorySlots(CharacterSet& set);
const uint8_t* InventorySlots(const CharacterSet& set);

// A new set: zeros with the new-set values in both records.
void NewCharacterSet(CharacterSet& set);
// What follows every load: the special counters (words 20..29) become 1.
void AfterCharacterSetLoad(CharacterSet& set);
// 1 when `object` is 150 (none) or lies in one of the ten inventory slots.
uint8_t ObjectAvailable(const CharacterSet& set, uint8_t object);
// Recomputes `available` of sequences first..last from their objects.
void RecomputeAvailable(CharacterSet& set, int first, int last);
