// The older game layout: no header, up to 20 records of 330 bytes with the
// file names in nine 10-byte fields; converted into the current records.
#include <cctype>
#include <cstring>

#include "integrator/game_file.h"
#include "integrator/le_bytes.h"
#include "shell/skeleton.h"

namespace {

constexpr int kLegacyNameBytes = 15;
constexpr int kLegacyFieldBytes = 10;
constexpr int kLegacyFields = 9;
constexpr int16_t kLegacyNoLink = 20;
// Rows a box may stand on in the graph area (exclusive bounds).
constexpr int kGraphTop = 29;
constexpr int kGraphBottom = 189;
constexpr int kGraphMiddle = 111;

struct FieldToSlot {
    int field;
    const char* extension;
    int slot;
};
constexpr FieldToSlot kTitleFields[] = {{0, ".bkd", 2}, {1, ".txt", 4}, {2, ".txt", 6}, {3, ".txt", 7}, {4, ".cmf", 3}};
constexpr FieldToSlot kEndingFields[] = {{0, ".bkd", 0}, {3, ".cmf", 1}};
constexpr FieldToSlot kLevelFields[] = {{0, ".pal", 0}, {1, ".map", 1}, {2, ".bbl", 2}, {3, ".mon", 3}, {4, ".mbl", 4},
                                        {5, ".chr", 5}, {6, ".cbl", 6}, {7, ".snd", 7}, {8, ".cmf", 8}};

// A field's text, lower-cased, with the extension; empty for an empty field.
void FieldName(const uint8_t* field, const char* extension, char* out) {
    int n = 0;
    while (n < kLegacyFieldBytes && field[n] != 0) {
        out[n] = static_cast<char>(std::tolower(field[n]));
        ++n;
    }
    out[n] = 0;
    if (n > 0) std::strcat(out, extension);
}

template <std::size_t N>
void EnterFields(const uint8_t* fields, const FieldToSlot (&table)[N], SceneRecord& r, SceneFiles& pool) {
    for (const FieldToSlot& f : table) {
        char name[kLegacyFieldBytes + 8];
        FieldName(fields + kLegacyFieldBytes * f.field, f.extension, name);
        if (name[0] == 0) {
            r.files[f.slot] = 0;
            continue;
        }
        const int32_t offset = PoolAdd(name, pool);
        r.files[f.slot] = static_cast<int16_t>(offset > 0 ? offset : 0);
    }
}

void ConvertRecord(const uint8_t* in, int index, SceneRecord& r, SceneFiles& pool) {
    const int16_t kind = GetInt16(in + 0);
    r.kind = (kind == kSceneTitle || kind == kSceneEnding || kind == kSceneLevel) ? kind : kSceneFree;
    r.box_x = GetInt16(in + 2);
    r.box_y = GetInt16(in + 4);
    std::memset(r.name, 0, sizeof r.name);
    for (int i = 0; i < kLegacyNameBytes && in[6 + i] != 0; ++i) r.name[i] = static_cast<char>(in[6 + i]);
    r.scroll_up = in[314];
    r.scroll_down = in[315];
    r.scroll_left = in[316];
    r.scroll_right = in[317];
    r.reserved[0] = 0;
    r.link_count = kLinksPerScene;
    for (int l = 0; l < kLinksPerScene; ++l) {
        const uint8_t* old = in + 111 + kSceneLinkBytes * l;
        SceneLink& link = r.links[l];
        link.from_x = GetInt16(old + 0);
        link.from_y = GetInt16(old + 2);
        const int16_t target = GetInt16(old + 4);
        link.target = target == kLegacyNoLink ? -1 : target;
        link.to_x = GetInt16(old + 6);
        link.to_y = GetInt16(old + 8);
    }
    const uint8_t* fields = in + 21;
    if (index == 0) {
        EnterFields(fields, kTitleFields, r, pool);
    } else if (index == 1) {
        EnterFields(fields, kEndingFields, r, pool);
    } else {
        EnterFields(fields, kLevelFields, r, pool);
    }
    // A record of no known kind was a free one: it keeps nothing.
    if (r.kind == kSceneFree) ResetSceneRecord(r);
}

// Moves every box one row towards the middle until all lie between the
// graph area's top and bottom rows. Returns true when any moved.
bool BringBoxesIntoGraph(GameClass& game) {
    bool moved = false;
    for (;;) {
        bool outside = false;
        for (int i = 0; i < game.count; ++i) {
            const SceneRecord& r = game.scenes[static_cast<std::size_t>(i)];
            if (r.kind != kSceneFree && (r.box_y <= kGraphTop || r.box_y >= kGraphBottom)) outside = true;
        }
        if (!outside) return moved;
        for (int i = 0; i < game.count; ++i) {
            SceneRecord& r = game.scenes[static_cast<std::size_t>(i)];
            if (r.kind == kSceneFree) continue;
            r.box_y = static_cast<int16_t>(r.box_y < kGraphMiddle ? r.box_y + 1 : r.box_y - 1);
        }
        moved = true;
    }
}

}  // namespace

GameLoad LoadLegacyGame(GameClass& game, const uint8_t* data, std::size_t size) {
    const int records = static_cast<int>(std::min<std::size_t>(size / kLegacyRecordBytes, kLegacyMaxRecords));
    ClearPool(game.names);
    for (int i = 0; i < records; ++i)
        ConvertRecord(data + kLegacyRecordBytes * i, i, game.scenes[static_cast<std::size_t>(i)], game.names);
    game.count = static_cast<int16_t>(records);
    bool damaged = records == 0;
    damaged = MendLoadedGame(game) || damaged;
    if (BringBoxesIntoGraph(game)) SavedFlag = 0;
    return damaged ? GameLoad::Damaged : GameLoad::Whole;
}
