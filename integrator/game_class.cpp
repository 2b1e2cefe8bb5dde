// The game in memory and the new-game state.
#include "integrator/game_class.h"

// Built with kSpareRecords fresh records, count 0, before any game is loaded.
GameClass Game;

GameClass::GameClass() { ReplaceSceneTable(*this, kSpareRecords); }

void ReplaceSceneTable(GameClass& game, int16_t capacity) {
    // A negative capacity becomes an empty table. Count drops to 0, and the name pool is left
    // untouched.
    if (capacity < 0) capacity = 0;
    game.scenes.assign(static_cast<std::size_t>(capacity), SceneRecord{});
    for (SceneRecord& r : game.scenes) ResetSceneRecord(r);
    game.capacity = capacity;
    game.count = 0;
}

// Writes records 0 and 1 without a check, so the table must hold at least two records; the
// constructor's 30 does.
void NewGame(GameClass& game) {
    for (SceneRecord& r : game.scenes) ResetSceneRecord(r);
    SceneRecord& title = game.scenes[0];
    title.kind = kSceneTitle;
    title.box_x = 157;
    title.box_y = 36;
    SetSceneName(title, "Title Screen");
    SceneRecord& ending = game.scenes[1];
    ending.kind = kSceneEnding;
    ending.box_x = 157;
    ending.box_y = 184;
    SetSceneName(ending, "Game Won");
    game.count = 2;
}

bool IsSceneIndex(const GameClass& game, int32_t index) { return index >= 0 && index < game.capacity; }

bool IsShownScene(const GameClass& game, int32_t index) {
    return IsSceneIndex(game, index) && game.scenes[static_cast<std::size_t>(index)].kind != kSceneFree;
}
