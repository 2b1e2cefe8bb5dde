// The character block buffer.
#include "character_maker/character_blocks.h"

#include <cstring>
#include <memory>
#include <new>

#include "blocks/block_files.h"

BlockSet CharacterBlocks;

namespace {
// Owns the records CharacterBlocks points at. FreeCharacterBlocks clears that pointer before it
// releases them.
std::unique_ptr<BlockRecord[]> records;
}

bool AllocateCharacterBlocks() {
    records.reset(new (std::nothrow) BlockRecord[kCharacterBlockRecords]);
    if (!records) return false;
    // Zeroed, so the two save-under records and any block a file does not reach start empty.
    std::memset(static_cast<void*>(records.get()), 0, sizeof(BlockRecord) * kCharacterBlockRecords);
    CharacterBlocks.records = records.get();
    CharacterBlocks.capacity = kCharacterBlockRecords;
    // Only records 0..49 count as blocks. Records 50 and 51 lie beyond the set.
    CharacterBlocks.block_count = 50;
    return true;
}

void FreeCharacterBlocks() {
    CharacterBlocks.records = nullptr;
    CharacterBlocks.capacity = 0;
    records.reset();
}

void ChooseCharacterBlocks() {
    // The name is cleared before the load. The result of LoadBlockSet is not checked.
    CharacterBlocks.file_name[0] = '\0';
    LoadBlockSet(kCharacterBlocks, CharacterBlocks);
}
