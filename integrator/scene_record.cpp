// Scene records: the fresh record and the 283-byte file layout.
#include "integrator/scene_record.h"

#include <cstring>

#include "integrator/le_bytes.h"

void ResetSceneRecord(SceneRecord& record) {
    // Value-initialising gives every member its default (kind -1, scroll bytes FFh, empty links)
    // before the name is set.
    record = SceneRecord{};
    SetSceneName(record, "UnTitled");
}

bool IsKnownSceneKind(int16_t kind) {
    return kind == kSceneTitle || kind == kSceneEnding || kind == kSceneLevel || kind == kSceneFree;
}

void SetSceneName(SceneRecord& record, const char* name) {
    std::memset(record.name, 0, sizeof record.name);
    // After the memset, copying at most 19 bytes keeps the last byte NUL.
    std::strncpy(record.name, name, sizeof record.name - 1);
}

// Layout: kind 0, box 2 and 4, scroll bytes 6 to 9, reserved 10 to 21, link count 22, name 23 to
// 42, files 43 to 82, links 83 to 282 (20 of 10 bytes), 283 in all. `out` must hold 283 bytes.
void EncodeSceneRecord(const SceneRecord& r, uint8_t* out) {
    PutInt16(out + 0, r.kind);
    PutInt16(out + 2, r.box_x);
    PutInt16(out + 4, r.box_y);
    out[6] = r.scroll_up;
    out[7] = r.scroll_down;
    out[8] = r.scroll_left;
    out[9] = r.scroll_right;
    std::memcpy(out + 10, r.reserved, sizeof r.reserved);
    out[22] = r.link_count;
    // All 20 name bytes are copied, whatever follows the NUL.
    std::memcpy(out + 23, r.name, kSceneNameSize);
    for (int i = 0; i < kFileSlotsPerScene; ++i) PutInt16(out + 43 + 2 * i, r.files[i]);
    for (int i = 0; i < kLinksPerScene; ++i) {
        uint8_t* l = out + 83 + kSceneLinkBytes * i;
        PutInt16(l + 0, r.links[i].target);
        PutInt16(l + 2, r.links[i].from_x);
        PutInt16(l + 4, r.links[i].from_y);
        PutInt16(l + 6, r.links[i].to_x);
        PutInt16(l + 8, r.links[i].to_y);
    }
}

void DecodeSceneRecord(const uint8_t* in, SceneRecord& r) {
    // The kind is taken as read; IsKnownSceneKind is there for callers to check it. `in` must hold
    // 283 bytes.
    r.kind = GetInt16(in + 0);
    r.box_x = GetInt16(in + 2);
    r.box_y = GetInt16(in + 4);
    r.scroll_up = in[6];
    r.scroll_down = in[7];
    r.scroll_left = in[8];
    r.scroll_right = in[9];
    std::memcpy(r.reserved, in + 10, sizeof r.reserved);
    r.link_count = in[22];
    // The name is copied raw, so a name read from a file may lack its NUL within the 20 bytes.
    std::memcpy(r.name, in + 23, kSceneNameSize);
    for (int i = 0; i < kFileSlotsPerScene; ++i) r.files[i] = GetInt16(in + 43 + 2 * i);
    for (int i = 0; i < kLinksPerScene; ++i) {
        const uint8_t* l = in + 83 + kSceneLinkBytes * i;
        r.links[i].target = GetInt16(l + 0);
        r.links[i].from_x = GetInt16(l + 2);
        r.links[i].from_y = GetInt16(l + 4);
        r.links[i].to_x = GetInt16(l + 6);
        r.links[i].to_y = GetInt16(l + 8);
    }
}
