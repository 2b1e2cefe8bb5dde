// A scene of a game: the title screen, the game ending or a level, with its
// box on the scene graph, its name, the pool offsets of its files and its
// links to other scenes. 283 bytes in the game file.
#pragma once
#include <cstdint>

// What a record holds (its `kind`).
constexpr int16_t kSceneTitle = 1;
constexpr int16_t kSceneEnding = 2;
constexpr int16_t kSceneLevel = 10;
constexpr int16_t kSceneFree = -1;

constexpr int kLinksPerScene = 20;
constexpr int kFileSlotsPerScene = 20;
constexpr int kSceneNameSize = 20;
constexpr int kSceneRecordBytes = 283;
constexpr int kSceneLinkBytes = 10;

// Where the character leaves this scene's map and arrives on the target's;
// target -1 for an empty entry.
struct SceneLink {
    int16_t target = -1;
    int16_t from_x = 0, from_y = 0;
    int16_t to_x = 0, to_y = 0;
};

struct SceneRecord {
    int16_t kind = kSceneFree;
    int16_t box_x = 0, box_y = 0;  // top-left of the 5x5 box on the editing screen
    uint8_t scroll_up = 0xFF;      // FFh: the level scrolls that way; 0: it does not
    uint8_t scroll_down = 0xFF;
    uint8_t scroll_left = 0xFF;
    uint8_t scroll_right = 0xFF;
    uint8_t reserved[12] = {};  // bytes 10..21 of the record
    uint8_t link_count = kLinksPerScene;
    char name[kSceneNameSize] = {};          // NUL-terminated
    int16_t files[kFileSlotsPerScene] = {};  // pool offsets; 0 for no file
    SceneLink links[kLinksPerScene];
};

// A fresh free record: kind -1, box (0, 0), scrolling allowed every way,
// reserved bytes 0, 20 links, the name "UnTitled", no files, no links.
void ResetSceneRecord(SceneRecord& record);
// True for the kinds a record may hold: 1, 2, 10 and -1.
bool IsKnownSceneKind(int16_t kind);
// Gives the record a name (cut to fit the field, the rest of it zeros).
void SetSceneName(SceneRecord& record, const char* name);

// The record's 283 bytes as in the game file, little-endian.
void EncodeSceneRecord(const SceneRecord& record, uint8_t* out);
void DecodeSceneRecord(const uint8_t* in, SceneRecord& record);
