// The kinds of block set, new-set values and reading a set's records.
#include "blocks/block_set.h"

#include <cstring>

namespace {

// Indexed by BlockKind; row 0 stands for "no kind" and is never handed out.
constexpr BlockKindInfo kKinds[] = {
    {0, "", "\0", ""},
    {150, "Background Block", "*.bbl\0", ".bbl"},
    {100, "Monster Block   ", "*.mbl\0", ".mbl"},
    {50, "Character Block ", "*.cbl\0", ".cbl"},
};

}  // namespace

const BlockKindInfo* FindBlockKind(BlockKind kind) {
    if (kind < kBackgroundBlocks || kind > kCharacterBlocks) return nullptr;
    return &kKinds[kind];
}

void NewBlockRecord(BlockRecord& record, int16_t number) {
    std::memset(record.pixels, 0, sizeof record.pixels);
    BlockAttributes& a = record.attributes;
    std::memset(&a, 0, sizeof a);
    a.create_monster = 64;
    a.create_every = 1;
    a.edge_mask = 15;
    a.change_to = static_cast<uint8_t>(number);
    a.touch_change_to = static_cast<uint8_t>(number);
    a.arrow_mask = 15;
    a.counter_select = 1;
}

BlockRecord* FindBlock(const BlockSet& set, int block) {
    if (set.records == nullptr || block < 0 || block >= set.block_count || block >= set.capacity) return nullptr;
    return &set.records[block];
}

namespace {

int16_t FollowReference(const BlockSet& set, int block, uint8_t reference) {
    if (FindBlock(set, reference) == nullptr) return static_cast<int16_t>(block);
    return reference;
}

}  // namespace

int16_t ChangeToBlock(const BlockSet& set, int block) {
    const BlockRecord* record = FindBlock(set, block);
    if (record == nullptr) return static_cast<int16_t>(block);
    return FollowReference(set, block, record->attributes.change_to);
}

int16_t TouchChangeToBlock(const BlockSet& set, int block) {
    const BlockRecord* record = FindBlock(set, block);
    if (record == nullptr) return static_cast<int16_t>(block);
    return FollowReference(set, block, record->attributes.touch_change_to);
}

int16_t ReadBlockRecords(std::FILE* file, BlockKind kind, BlockSet& set) {
    const BlockKindInfo* info = FindBlockKind(kind);
    if (info == nullptr || file == nullptr) return 0;
    set.block_count = info->block_count;
    // One read of the kind's records; a short file fills only what it
    // holds. The buffer bounds the read whatever the kind.
    int records = info->block_count;
    if (records > set.capacity) records = set.capacity;
    if (set.records != nullptr && records > 0) {
        const std::size_t got = std::fread(set.records, 1, static_cast<std::size_t>(records) * kBlockRecordSize, file);
        (void)got;
    }
    return 1;
}
