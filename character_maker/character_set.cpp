// The character set image and its new-set values.
#include "character_maker/character_set.h"

#include <cstring>

namespace {

// No wrapping here: s must already be 0..19.
uint8_t* RecordSequence(uint8_t* record, int s) { return record + s * kSequenceSize; }

void NewRecord(uint8_t* record) {
    for (int s = 0; s < kSequenceCount; ++s) {
        uint8_t* seq = RecordSequence(record, s);
        // Every frame starts with no upper block and a pause of 1. kNoFrame as its lower block
        // marks the frame, and all those after it, unused.
        for (int f = 0; f < kFrameCount; ++f) {
            uint8_t* frame = seq + SequenceField::frames + f * kFrameSize;
            WriteInt16(frame + FrameField::upper_block, kNoUpperBlock);
            WriteInt16(frame + FrameField::lower_block, kNoFrame);
            WriteInt16(frame + FrameField::pause, 1);
        }
        seq[SequenceField::sound] = kNoSound;
        seq[SequenceField::available] = 1;
        seq[SequenceField::object] = kNoObject;
        // Only the die and injured sequences start as "Always complete sequence".
        seq[SequenceField::flags] = (s == kDieSequence || s == kInjuredSequence) ? kAlwaysComplete : 0;
        // The idle sequence gets 0 for its joystick button and direction. Every other sequence
        // gets kNeverSet.
        seq[SequenceField::joy_button] = s == kIdleSequence ? 0 : kNeverSet;
        seq[SequenceField::joy_direction] = s == kIdleSequence ? 0 : kNeverSet;
    }
    // All ten inventory slots hold 150, the "no object" value.
    std::memset(record + kInventoryOffset, kNoObject, kInventorySlots);
    uint8_t* values = record + kValuesOffset;
    // Hit points 1 and lives 0. Words 2..19 get 32767 (no limit; word 3 is money, whose "none" has
    // the same value). Words 20..29, the special counters, get 1.
    WriteInt16(values + 2 * kHitPointsWord, 1);
    WriteInt16(values + 2 * kLivesWord, 0);
    for (int w = 2; w < kFirstSpecialCounter; ++w) WriteInt16(values + 2 * w, kNoLimit);
    for (int w = kFirstSpecialCounter; w < kValueCount; ++w) WriteInt16(values + 2 * w, 1);
}

}  // namespace

// Little-endian: the bytes 0x34 0x12 read as 0x1234, and 0xFF 0xFF reads as -1.
int16_t ReadInt16(const uint8_t* at) { return static_cast<int16_t>(at[0] | (at[1] << 8)); }

void WriteInt16(uint8_t* at, int16_t value) {
    const uint16_t v = static_cast<uint16_t>(value);
    at[0] = static_cast<uint8_t>(v & 0xFF);
    at[1] = static_cast<uint8_t>(v >> 8);
}

uint8_t* SequenceBytes(CharacterSet& set, int s) {
    // The double modulo wraps negatives as well: s -1 gives sequence 19, and s 21 gives sequence
    // 1.
    return RecordSequence(set.bytes, ((s % kSequenceCount) + kSequenceCount) % kSequenceCount);
}

const uint8_t* SequenceBytes(const CharacterSet& set, int s) {
    return set.bytes + (((s % kSequenceCount) + kSequenceCount) % kSequenceCount) * kSequenceSize;
}

uint16_t SequenceKey(const CharacterSet& set, int s) {
    // The key is stored as a signed word but returned unsigned, so the bytes FF FF read as 65535.
    return static_cast<uint16_t>(ReadInt16(SequenceBytes(set, s) + SequenceField::key));
}

void SetSequenceKey(CharacterSet& set, int s, uint16_t key) {
    WriteInt16(SequenceBytes(set, s) + SequenceField::key, static_cast<int16_t>(key));
}

namespace {
int ValueIndex(int word) { return ((word % kValueCount) + kValueCount) % kValueCount; }
}  // namespace

int16_t CharacterValue(const CharacterSet& set, int word) {
    return ReadInt16(set.bytes + kValuesOffset + 2 * ValueIndex(word));
}

void SetCharacterValue(CharacterSet& set, int word, int16_t value) {
    WriteInt16(set.bytes + kValuesOffset + 2 * ValueIndex(word), value);
}

uint8_t* InventorySlots(CharacterSet& set) { return set.bytes + kInventoryOffset; }
const uint8_t* InventorySlots(const CharacterSet& set) { return set.bytes + kInventoryOffset; }

void NewCharacterSet(CharacterSet& set) {
    // Zeroed first, so every byte NewRecord does not write is 0. That includes dx, dy,
    // orientation, the key and the bytes past the values.
    std::memset(set.bytes, 0, sizeof set.bytes);
    NewRecord(set.bytes);
    // Both records get the new-set values, although only the first is edited.
    NewRecord(set.bytes + kCharacterRecordSize);
}

void AfterCharacterSetLoad(CharacterSet& set) {
    // The counters become 1 whatever the file held.
    for (int w = kFirstSpecialCounter; w < kValueCount; ++w) SetCharacterValue(set, w, 1);
}

uint8_t ObjectAvailable(const CharacterSet& set, uint8_t object) {
    // A sequence with no object is always available.
    if (object == kNoObject) return 1;
    const uint8_t* slots = InventorySlots(set);
    for (int i = 0; i < kInventorySlots; ++i) {
        if (slots[i] == object) return 1;
    }
    return 0;
}

void RecomputeAvailable(CharacterSet& set, int first, int last) {
    // first..last is inclusive, and SequenceBytes wraps each index.
    for (int s = first; s <= last; ++s) {
        uint8_t* seq = SequenceBytes(set, s);
        seq[SequenceField::available] = ObjectAvailable(set, seq[SequenceField::object]);
    }
}
