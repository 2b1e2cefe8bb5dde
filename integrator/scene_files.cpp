// The name pool: lookup by exact first byte and case-blind text, appending.
#include "integrator/scene_files.h"

#include <algorithm>
#include <cctype>
#include <cstring>

// The buffer gets kPoolStartCapacity bytes plus the end byte that stays NUL; used starts at 1 so
// byte 0 is the empty name and no real name can get offset 0.
SceneFiles::SceneFiles() {
    text.assign(kPoolStartCapacity + 1u, 0);
    capacity = kPoolStartCapacity;
    used = 1;
}

void ClearPool(SceneFiles& pool) {
    // Every byte is zeroed, the end NUL included, so the bytes past `used` are zero just as
    // FillPool leaves them.
    std::fill(pool.text.begin(), pool.text.end(), 0);
    pool.used = 1;
}

void FillPool(SceneFiles& pool, uint16_t capacity, const uint8_t* bytes, uint16_t count) {
    if (count > capacity) count = capacity;
    pool.text.assign(capacity + 1u, 0);
    pool.capacity = capacity;
    if (count > 0) std::memcpy(pool.text.data(), bytes, count);
    pool.used = count;
}

namespace {

bool SameTextIgnoringCase(const uint8_t* stored, const char* name) {
    for (;; ++stored, ++name) {
        const int a = std::tolower(*stored);
        const int b = std::tolower(static_cast<unsigned char>(*name));
        if (a != b) return false;
        // Both strings ended at the same place; a stored name that runs on past `name` fails at
        // the compare with name's NUL.
        if (a == 0) return true;
    }
}

}  // namespace

int32_t PoolLookup(const char* name, const SceneFiles& pool) {
    const uint8_t first = static_cast<uint8_t>(name[0]);
    // Every start offset is tried, inside names too: in "\0town.map\0", "own.MAP" is found at 2
    // because 'o' matches exactly and the rest matches case-blind.
    for (uint32_t i = 0; i < pool.used; ++i) {
        if (pool.text[i] == first && SameTextIgnoringCase(&pool.text[i], name)) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t PoolAdd(const char* name, SceneFiles& pool) {
    // The empty name is offset 0, byte 0's NUL, and is never appended.
    if (name[0] == '\0') return 0;
    const int32_t found = PoolLookup(name, pool);
    if (found >= 0) return found;
    const std::size_t length = std::strlen(name);
    // Offsets are 16-bit signed in the scene records.
    if (pool.used + length + 1 > pool.capacity || pool.used > 32767) return -1;
    const int32_t at = pool.used;
    std::memcpy(&pool.text[pool.used], name, length + 1);
    pool.used = static_cast<uint16_t>(pool.used + length + 1);
    return at;
}

const char* PoolName(const SceneFiles& pool, int32_t offset) {
    // Offset 0, negative offsets and offsets at or past `used` all give a literal empty string.
    if (offset <= 0 || offset >= pool.used) return "";
    return reinterpret_cast<const char*>(&pool.text[static_cast<uint32_t>(offset)]);
}
