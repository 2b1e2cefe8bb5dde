// The game being edited: its table of scene records and its name pool.
// Record 0 is the title screen, record 1 the game ending, levels use the
// records from 2 on.
#pragma once
#include <cstdint>
#include <vector>

#include "integrator/scene_files.h"
#include "integrator/scene_record.h"

constexpr int16_t kSpareRecords = 30;  // records added to the stored count on loading
constexpr int kGamePathSize = 81;

class GameClass {
public:
    GameClass();
    char path[kGamePathSize] = {};    // scratch for the paths the link editor builds
    std::vector<SceneRecord> scenes;  // `capacity` records
    SceneFiles names;
    int16_t capacity = 0;
    // Records saved: one more than the highest index ever used, not lowered
    // when scenes are freed.
    int16_t count = 0;
};

// The game of the program.
extern GameClass Game;

// Every record free, then the title screen at 0 and the game ending at 1;
// count 2. The table keeps its capacity; the pool keeps its names.
void NewGame(GameClass& game);
// A table of `capacity` fresh records in place of the old one.
void ReplaceSceneTable(GameClass& game, int16_t capacity);
// True when `index` is a record of the table.
bool IsSceneIndex(const GameClass& game, int32_t index);
// True when record `index` exists and is not free.
bool IsShownScene(const GameClass& game, int32_t index);
