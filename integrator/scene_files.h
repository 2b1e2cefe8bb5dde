// The name pool of a game: the bare file names its scenes use, one after
// the other, each ending in a NUL. Byte 0 is always NUL, so offset 0 reads
// as the empty name; a slot refers to a name by the offset of its first
// byte, which may lie inside a longer name with the same tail. Names are
// never removed.
#pragma once
#include <cstdint>
#include <vector>

constexpr uint16_t kPoolStartCapacity = 10000;
constexpr uint16_t kPoolMaxCapacity = 65520;

class SceneFiles {
public:
    SceneFiles();
    // The buffer: capacity bytes and one more that always holds a NUL, so a
    // name read at any offset below `used` ends inside the buffer.
    std::vector<uint8_t> text;
    uint16_t capacity = 0;
    uint16_t used = 0;
};

// Empties the pool (byte 0 NUL, used 1); the capacity stays.
void ClearPool(SceneFiles& pool);
// Gives the pool a buffer of `capacity` bytes holding `bytes` (count of
// them, at most capacity); what follows is zero.
void FillPool(SceneFiles& pool, uint16_t capacity, const uint8_t* bytes, uint16_t count);
// The offset of the first place where `name` is stored: the byte there is
// the name's first character exactly, and the text from there equals the
// name when letters are compared without regard to case. -1 when none.
int32_t PoolLookup(const char* name, const SceneFiles& pool);
// The offset of `name`, appended when it is not yet in the pool; 0 for an
// empty name; -1 when it is not there and does not fit.
int32_t PoolAdd(const char* name, SceneFiles& pool);
// The name at `offset`: the empty name for 0 and for offsets outside the
// used bytes.
const char* PoolName(const SceneFiles& pool, int32_t offset);
