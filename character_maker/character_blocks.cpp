// The character block buffer.
#include "character_maker/character_blocks.h"

#include <cstring>
#include <memory>
#include <new>

namespace {
std::unique_ptr<uint8_t[]> records;
}

bool AllocateCharacterBlocks() {
    records.reset(new (std::nothrow) uint8_t[kCharacterBlockBytes]);
    if (!records) return false;
    std::memset(records.get(), 0, kCharacterBlockBytes);
    return true;
}

void FreeCharacterBlocks() { records.reset(); }

void ChooseCharacterBlocks() {}
