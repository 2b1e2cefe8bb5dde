// Saving and loading the game file in its current layout.
#include "integrator/game_file.h"

#include <algorithm>
#include <cstring>

#include "integrator/le_bytes.h"

namespace {

constexpr int16_t kGameVersion = 300;
constexpr int kCountsBytes = 6;

void BuildHeader(uint8_t* header) {
    std::memset(header, 0, kGameHeaderBytes);
    header[0] = 'V';
    header[1] = 'T';
    PutInt16(header + 2, kGameVersion);
    header[4] = 0;
    header[5] = 8;
    // "QTX" from byte 6 on, 83 times, then one more "Q".
    for (int i = 6; i < kGameHeaderBytes; ++i) header[i] = "QTX"[(i - 6) % 3];
}

bool IsFreshRecord(const SceneRecord& r) {
    SceneRecord fresh;
    ResetSceneRecord(fresh);
    uint8_t a[kSceneRecordBytes], b[kSceneRecordBytes];
    EncodeSceneRecord(r, a);
    EncodeSceneRecord(fresh, b);
    return std::memcmp(a, b, sizeof a) == 0;
}

// The fresh title screen and ending, for a file that lacks them.
bool RestoreFixedScenes(GameClass& game) {
    bool mended = false;
    if (game.scenes[0].kind == kSceneFree || game.scenes[1].kind == kSceneFree) {
        GameClass fresh;
        NewGame(fresh);
        for (int i = 0; i < 2; ++i) {
            if (game.scenes[i].kind == kSceneFree) {
                game.scenes[i] = fresh.scenes[i];
                mended = true;
            }
        }
        if (game.count < 2) game.count = 2;
    }
    return mended;
}

}  // namespace

std::vector<uint8_t> SaveGame(const GameClass& game) {
    const int16_t count = std::clamp<int16_t>(game.count, 0, game.capacity);
    std::vector<uint8_t> bytes(kGameHeaderBytes + kCountsBytes + kSceneRecordBytes * static_cast<std::size_t>(count) +
                               2 + game.names.used);
    uint8_t* p = bytes.data();
    BuildHeader(p);
    p += kGameHeaderBytes;
    PutInt16(p, count);
    PutInt16(p + 2, kLinksPerScene);
    PutInt16(p + 4, kFileSlotsPerScene);
    p += kCountsBytes;
    for (int i = 0; i < count; ++i, p += kSceneRecordBytes)
        EncodeSceneRecord(game.scenes[static_cast<std::size_t>(i)], p);
    PutInt16(p, static_cast<int16_t>(game.names.used));
    p += 2;
    std::memcpy(p, game.names.text.data(), game.names.used);
    return bytes;
}

bool MendLoadedGame(GameClass& game) {
    bool mended = false;
    SceneFiles& pool = game.names;
    // Offset 0 must read as the empty name, and the last name must end.
    if (pool.used == 0) {
        pool.used = 1;
        mended = true;
    }
    if (pool.text[0] != 0) {
        pool.text[0] = 0;
        mended = true;
    }
    if (pool.text[pool.used - 1u] != 0) {
        if (pool.used < pool.capacity) {
            ++pool.used;
        } else {
            pool.text[pool.used - 1u] = 0;
        }
        mended = true;
    }
    const int16_t count = game.count;
    for (int i = 0; i < count; ++i) {
        SceneRecord& r = game.scenes[static_cast<std::size_t>(i)];
        // A free record holds nothing: one of an unknown kind, or a free
        // one with something left in it, is made fresh.
        if (r.kind == kSceneFree || !IsKnownSceneKind(r.kind)) {
            if (!IsFreshRecord(r)) mended = true;
            ResetSceneRecord(r);
            continue;
        }
        if (std::memchr(r.name, 0, sizeof r.name) == nullptr) {
            r.name[sizeof r.name - 1] = 0;
            mended = true;
        }
        for (int16_t& slot : r.files) {
            if (slot < 0 || slot >= pool.used) {
                slot = 0;
                mended = true;
            }
        }
    }
    for (int i = game.count; i < game.capacity; ++i) ResetSceneRecord(game.scenes[static_cast<std::size_t>(i)]);
    mended = RestoreFixedScenes(game) || mended;
    // Links lead to records in use: a target outside the table or on a free
    // record would have nothing to draw to.
    for (int i = 0; i < game.count; ++i) {
        SceneRecord& r = game.scenes[static_cast<std::size_t>(i)];
        if (r.kind == kSceneFree) continue;
        for (SceneLink& link : r.links) {
            if (link.target == -1) continue;
            if (link.target < 0 || link.target >= game.count ||
                game.scenes[static_cast<std::size_t>(link.target)].kind == kSceneFree) {
                link = SceneLink{};
                mended = true;
            }
        }
    }
    return mended;
}

GameLoad LoadGame(GameClass& game, const uint8_t* data, std::size_t size) {
    if (size < kGameHeaderBytes || data[0] != 'V' || data[1] != 'T') return LoadLegacyGame(game, data, size);
    if (size < kGameHeaderBytes + kCountsBytes) return GameLoad::CutShort;

    bool damaged = false;
    const int16_t stored = GetInt16(data + kGameHeaderBytes);
    int16_t wanted = stored;
    if (wanted < 2) damaged = true;
    wanted = std::clamp<int16_t>(wanted, 0, kMaxStoredRecords);
    if (stored > kMaxStoredRecords) damaged = true;

    const uint8_t* p = data + kGameHeaderBytes + kCountsBytes;
    const std::size_t left = size - (kGameHeaderBytes + kCountsBytes);
    const int16_t present = static_cast<int16_t>(std::min<std::size_t>(wanted, left / kSceneRecordBytes));
    const bool cutShort = present < wanted;

    ReplaceSceneTable(game, static_cast<int16_t>(present + kSpareRecords));
    for (int i = 0; i < present; ++i, p += kSceneRecordBytes)
        DecodeSceneRecord(p, game.scenes[static_cast<std::size_t>(i)]);
    game.count = present;

    // The pool: its length, then its bytes; a pool cut short keeps the
    // bytes that are there.
    bool poolShort = true;
    uint16_t length = 0;
    if (!cutShort && static_cast<std::size_t>(data + size - p) >= 2) {
        length = GetUint16(p);
        p += 2;
        const std::size_t there = static_cast<std::size_t>(data + size - p);
        poolShort = there < length;
        if (poolShort) length = static_cast<uint16_t>(there);
    }
    const uint32_t roomy = std::min<uint32_t>(length + 10000u, kPoolMaxCapacity);
    // Room for every byte read and for the NUL a pool without one gets.
    const uint32_t needed = std::min<uint32_t>(length + 1u, 65535u);
    const uint16_t capacity = static_cast<uint16_t>(std::max<uint32_t>({game.names.capacity, roomy, needed}));
    FillPool(game.names, capacity, p, length);

    damaged = MendLoadedGame(game) || damaged;
    if (cutShort || poolShort) return GameLoad::CutShort;
    return damaged ? GameLoad::Damaged : GameLoad::Whole;
}
