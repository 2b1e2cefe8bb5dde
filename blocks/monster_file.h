// The monster file (.mon) as block_designer and character_maker read it: 64
// records of 300 bytes written by the monster tool, each an animation of
// blocks of a monster block set, and the animation that plays them.
#pragma once
#include <cstdint>

constexpr int kMonsterCount = 64;
constexpr int kMonsterRecordSize = 300;
constexpr int kMonsterFileSize = kMonsterCount * kMonsterRecordSize;  // 19200
// A monster block set holds 100 blocks; its buffer has one record more, the
// scratch record, which a monster strip keeps empty.
constexpr int kMonsterSetBlocks = 100;
constexpr int kMonsterBufferRecords = kMonsterSetBlocks + 1;
// The frame list: frame i at offset 10 + 4 i, ending before offset 94.
constexpr int kMonsterFrames = 21;
// Block number that ends the frame list.
constexpr int16_t kMonsterEndOfFrames = 100;
// The create_monster value for "no monster".
constexpr int16_t kNoMonster = 64;
// What MonsterBlock gives for a frame whose block number is not a block of
// the set: the scratch record behind the 100 blocks, drawn as an empty block.
constexpr int16_t kMonsterEmptyBlock = kMonsterSetBlocks;

// One monster, accessed in place. Fields read: offset 0 the defined flag,
// the frame list at 10 + 4 i (block) and 12 + 4 i (signed duration in
// ticks), and two fields used in memory only: the tick of the last frame
// change (32 bits at 94) and the frame shown (16 bits at 296). The other
// bytes belong to the monster tool and are only read past.
struct MonsterRecord {
    uint8_t bytes[kMonsterRecordSize];
};

// The 19200-byte array of a monster file, monster 0 first.
struct MonsterFile {
    MonsterRecord records[kMonsterCount];
};
static_assert(sizeof(MonsterFile) == kMonsterFileSize);

// The monsters that the program's monster strips show.
extern MonsterFile Monsters;

bool MonsterDefined(const MonsterRecord& m);
// Block number of frame i (0..20) as the file holds it.
int16_t MonsterFrameBlock(const MonsterRecord& m, int16_t frame);
// Duration of frame i in ticks, signed.
int16_t MonsterFrameDuration(const MonsterRecord& m, int16_t frame);
uint32_t MonsterLastChange(const MonsterRecord& m);
void SetMonsterLastChange(MonsterRecord& m, uint32_t tick);
// The frame shown, as stored (it starts as the file holds it).
int16_t MonsterFrame(const MonsterRecord& m);
void SetMonsterFrame(MonsterRecord& m, int16_t frame);
// The frame shown, brought back to 0 when the stored number lies outside
// the frame list (a damaged file), so that no read runs off the record.
int16_t MonsterShownFrame(const MonsterRecord& m);

// Advances every defined monster whose frame has lasted its duration (the
// duration sign-extended and compared unsigned, so a negative one never
// ends) and that did not already change at this tick. Returns non-zero when
// at least one monster changed frame. After the last frame, or when the next
// frame would lie beyond the frame list, the animation starts again at 0.
int16_t MonsterAnimationStep(MonsterFile& monsters, uint32_t now);

// The block shown for monster m: the block of its current frame, or
// kMonsterEmptyBlock when that is not a block of a monster set.
int16_t MonsterShownBlock(const MonsterFile& monsters, int16_t m);

// The block index map of a monster strip: advances Monsters to TickCount,
// then gives the block of monster m's current frame (m taken modulo 64).
int16_t MonsterBlock(int16_t m);
