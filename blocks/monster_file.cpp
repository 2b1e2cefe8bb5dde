// The monster file as read, and the animation of its monsters.
#include "blocks/monster_file.h"

#include "input/ticks.h"

// Its records also carry the animation state, so every strip and every MonsterBlock call share one
// clock per monster.
MonsterFile Monsters;

namespace {

// These are offsets within a record: the frame list, the last-change tick and the frame shown.
constexpr int kFrameListOffset = 10;
constexpr int kLastChangeOffset = 94;
constexpr int kFrameOffset = 296;

uint16_t Word(const MonsterRecord& m, int offset) {
    return static_cast<uint16_t>(m.bytes[offset] | (m.bytes[offset + 1] << 8));
}

void PutWord(MonsterRecord& m, int offset, uint16_t value) {
    m.bytes[offset] = static_cast<uint8_t>(value & 0xFF);
    m.bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// Frames run 0..20: frame 20 sits at 90..93, just before the last-change tick.
bool InFrameList(int16_t frame) { return frame >= 0 && frame < kMonsterFrames; }

}  // namespace

bool MonsterDefined(const MonsterRecord& m) { return Word(m, 0) != 0; }

int16_t MonsterFrameBlock(const MonsterRecord& m, int16_t frame) {
    // A frame outside the list reads as the end marker, so after frame 20 the animation returns to
    // 0.
    if (!InFrameList(frame)) return kMonsterEndOfFrames;
    return static_cast<int16_t>(Word(m, kFrameListOffset + 4 * frame));
}

int16_t MonsterFrameDuration(const MonsterRecord& m, int16_t frame) {
    if (!InFrameList(frame)) return 0;
    return static_cast<int16_t>(Word(m, kFrameListOffset + 4 * frame + 2));
}

uint32_t MonsterLastChange(const MonsterRecord& m) {
    return static_cast<uint32_t>(Word(m, kLastChangeOffset)) |
           (static_cast<uint32_t>(Word(m, kLastChangeOffset + 2)) << 16);
}

void SetMonsterLastChange(MonsterRecord& m, uint32_t tick) {
    PutWord(m, kLastChangeOffset, static_cast<uint16_t>(tick & 0xFFFF));
    PutWord(m, kLastChangeOffset + 2, static_cast<uint16_t>(tick >> 16));
}

int16_t MonsterFrame(const MonsterRecord& m) { return static_cast<int16_t>(Word(m, kFrameOffset)); }

void SetMonsterFrame(MonsterRecord& m, int16_t frame) { PutWord(m, kFrameOffset, static_cast<uint16_t>(frame)); }

int16_t MonsterShownFrame(const MonsterRecord& m) {
    const int16_t frame = MonsterFrame(m);
    return InFrameList(frame) ? frame : 0;
}

int16_t MonsterAnimationStep(MonsterFile& monsters, uint32_t now) {
    int16_t changed = 0;
    for (MonsterRecord& m : monsters.records) {
        if (!MonsterDefined(m)) continue;
        const int16_t frame = MonsterShownFrame(m);
        // Sign-extended, then compared unsigned: a negative duration never ends.
        const uint32_t duration = static_cast<uint32_t>(static_cast<int32_t>(MonsterFrameDuration(m, frame)));
        const uint32_t last = MonsterLastChange(m);
        // The last == now test limits every monster, even one with duration 0, to one frame change
        // per tick.
        if (now - last < duration || last == now) continue;
        int16_t next = static_cast<int16_t>(frame + 1);
        if (MonsterFrameBlock(m, next) == kMonsterEndOfFrames) next = 0;
        SetMonsterFrame(m, next);
        SetMonsterLastChange(m, now);
        changed = 1;
    }
    return changed;
}

int16_t MonsterShownBlock(const MonsterFile& monsters, int16_t m) {
    // m is converted to unsigned before the modulo so a negative m stays in 0..63: -1 becomes
    // 65535 and picks monster 63.
    const MonsterRecord& record = monsters.records[static_cast<uint16_t>(m) % kMonsterCount];
    const int16_t block = MonsterFrameBlock(record, MonsterShownFrame(record));
    // The end marker 100 and negative numbers also land here.
    if (block < 0 || block >= kMonsterSetBlocks) return kMonsterEmptyBlock;
    return block;
}

int16_t MonsterBlock(int16_t m) {
    // A monster that changed at this tick does not change again, so all cells of one strip draw
    // within a tick show the same frames.
    MonsterAnimationStep(Monsters, TickCount);
    return MonsterShownBlock(Monsters, m);
}
