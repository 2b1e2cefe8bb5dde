// Block sets: the three kinds, the 420-byte block record with its behaviour
// attributes, the values of a new set, and the set a program holds.
//
// A set file is exactly `block_count` records of 420 bytes, block 0 first,
// with no header; the kind is known only from the extension. The record's
// attribute bytes are read and written in place through the named fields of
// BlockAttributes; 16-bit fields are little-endian two's complement.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

// The kind of a set, as the kind chooser returns it; 0 when none was chosen.
using BlockKind = int16_t;
constexpr BlockKind kNoBlockKind = 0;
constexpr BlockKind kBackgroundBlocks = 1;
constexpr BlockKind kMonsterBlocks = 2;
constexpr BlockKind kCharacterBlocks = 3;

// What goes with each kind.
struct BlockKindInfo {
    int16_t block_count;    // 150, 100, 50
    const char* label;      // the kind chooser's item, padded to 16 characters
    const char* pattern;    // file selector pattern list: "*.bbl\0" (NUL-separated, empty string last)
    const char* extension;  // ".bbl"
};
// The kind's row of the table, or null for a value other than 1, 2 or 3.
const BlockKindInfo* FindBlockKind(BlockKind kind);

constexpr int kBlockSide = 20;
constexpr int kBlockPixels = kBlockSide * kBlockSide;  // 400
constexpr int kBlockRecordSize = 420;
constexpr int kMostBlocks = 150;
// Block designer's buffer: every block of the largest kind and one scratch
// record behind them.
constexpr int kBlockBufferRecords = kMostBlocks + 1;

// A 16-bit little-endian word stored in place, on any byte boundary.
struct LeWord {
    uint8_t bytes[2];
    int16_t get() const { return static_cast<int16_t>(bytes[0] | (bytes[1] << 8)); }
    operator int16_t() const { return get(); }
    LeWord& operator=(int16_t value) {
        bytes[0] = static_cast<uint8_t>(value & 0xFF);
        bytes[1] = static_cast<uint8_t>((static_cast<uint16_t>(value) >> 8) & 0xFF);
        return *this;
    }
};

// The 20 attribute bytes behind a block's pixels (record offsets 400..419).
// Values are kept exactly as read; nothing brings them into range here.
struct BlockAttributes {
    uint8_t create_monster;  // 400: monster 0..63 created by the block, 64 none
    LeWord create_every;     // 401: ticks between two creations
    uint8_t reserved_403;    // 403..404: never shown, kept as read
    uint8_t reserved_404;
    uint8_t edge_mask;         // 405: 1 top, 2 right, 4 bottom, 8 left
    uint8_t reserved_406;      // 406: kept as read
    LeWord score_change;       // 407
    LeWord hit_points_change;  // 409
    uint8_t change_to;         // 411: block it turns into; its own number means none
    LeWord change_after;       // 412: ticks before that change; 0 never
    uint8_t touch_change_to;   // 414: block it turns into when touched; own number none
    uint8_t arrow_mask;        // 415: 1 up, 2 right, 4 down, 8 left
    uint8_t inventory_object;  // 416: non-zero for an inventory object
    uint8_t counter_select;    // 417: word of the character's values changed on touch
    LeWord counter_change;     // 418: by how much
};

// One block: 20 rows of 20 palette indices, top row first (pixel (x, y) at
// y * 20 + x), then its attributes.
struct BlockRecord {
    uint8_t pixels[kBlockPixels];
    BlockAttributes attributes;
};

static_assert(sizeof(BlockAttributes) == 20 && sizeof(BlockRecord) == kBlockRecordSize);
static_assert(offsetof(BlockRecord, attributes) == 400);
static_assert(offsetof(BlockAttributes, create_every) == 401 - 400);
static_assert(offsetof(BlockAttributes, edge_mask) == 405 - 400);
static_assert(offsetof(BlockAttributes, score_change) == 407 - 400);
static_assert(offsetof(BlockAttributes, hit_points_change) == 409 - 400);
static_assert(offsetof(BlockAttributes, change_to) == 411 - 400);
static_assert(offsetof(BlockAttributes, change_after) == 412 - 400);
static_assert(offsetof(BlockAttributes, touch_change_to) == 414 - 400);
static_assert(offsetof(BlockAttributes, arrow_mask) == 415 - 400);
static_assert(offsetof(BlockAttributes, inventory_object) == 416 - 400);
static_assert(offsetof(BlockAttributes, counter_select) == 417 - 400);
static_assert(offsetof(BlockAttributes, counter_change) == 418 - 400);

// Gives the record the values of a block of a new set: all pixels 0, no
// monster (64), every tick, all edges and arrows, no changes, lives as the
// counter, and `number` (the block's own number) as both block references.
void NewBlockRecord(BlockRecord& record, int16_t number);

constexpr int kBlockFileNameSize = 51;

// The set a program holds: its block count, the buffer of its records and
// the name it was last loaded or saved under. A program may hold several
// (a source set beside the current one); each is passed where it is used.
struct BlockSet {
    int16_t block_count = kMostBlocks;  // 150, 100 or 50
    BlockRecord* records = nullptr;     // the set's blocks, then scratch records
    int16_t capacity = 0;               // records the buffer holds (block_count + 1 at least)
    char file_name[kBlockFileNameSize] = {};
};

// The record of block `block`, or null when the number lies outside the set
// (or its buffer). Every drawing and every followed reference goes through
// here, so a number from a file can never reach outside the buffer.
BlockRecord* FindBlock(const BlockSet& set, int block);

// The block that `block` turns into after its change_after ticks, or when
// the character touches it: the reference as stored when it names a block
// of the set, otherwise (itself, or 150 and more, or beyond the kind's
// count) the block itself, that is "no change".
int16_t ChangeToBlock(const BlockSet& set, int block);
int16_t TouchChangeToBlock(const BlockSet& set, int block);

// Reads a set of `kind` from an open file into the buffer: the kind's
// records from the start of the file, as many as the file holds (records
// behind a short file keep what they held; bytes beyond are ignored). Sets
// the block count. Returns 0 for a kind other than 1..3, else 1.
int16_t ReadBlockRecords(std::FILE* file, BlockKind kind, BlockSet& set);
