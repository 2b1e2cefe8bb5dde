// Hit tests and changes of the scene graph.
#include "integrator/scene_graph.h"

#include <cmath>
#include <cstdlib>

#include "shell/skeleton.h"

namespace {

// The index is not checked here; each caller checks its range first.
const SceneRecord& Record(const GameClass& game, int32_t index) { return game.scenes[static_cast<std::size_t>(index)]; }

}  // namespace

int16_t SceneAt(const GameClass& game, int16_t x, int16_t y) {
    // The whole table up to capacity is searched, not just up to count. The bounds give an 8-by-8
    // hit zone: a box at x 100 answers x 99 to 106.
    for (int i = 0; i < game.capacity; ++i) {
        const SceneRecord& r = Record(game, i);
        if (r.kind == kSceneFree) continue;
        if (r.box_x - 2 < x && x < r.box_x + 7 && r.box_y - 2 < y && y < r.box_y + 7) return static_cast<int16_t>(i);
    }
    return -1;
}

// A link is hit within a band around its line that widens with the
// steepness: at the pointer's column the line's row e (from the selected
// scene's centre, in single precision, truncated) must lie less than
// |slope| + 1 (truncated) rows from the pointer's row. A vertical link is
// hit on its column strictly between the two centres.
int16_t LinkAt(const GameClass& game, int16_t selected, int16_t x, int16_t y) {
    if (!IsShownScene(game, selected)) return kNoLink;
    const SceneRecord& s = Record(game, selected);
    const int32_t sx = s.box_x, sy = s.box_y;
    for (int l = 0; l < kLinksPerScene; ++l) {
        const int16_t target = s.links[l].target;
        if (!IsSceneIndex(game, target)) continue;
        const int32_t tx = Record(game, target).box_x, ty = Record(game, target).box_y;
        // Centres are box + 2 on both ends, so corner differences equal centre differences.
        const int32_t dx = sx - tx, dy = sy - ty;
        if (dx != 0) {
            // The pointer's column must lie between the two centres, both ends included.
            const bool between = dx > 0 ? (tx + 2 <= x && x <= sx + 2) : (sx + 2 <= x && x <= tx + 2);
            if (!between) continue;
            const float slope = static_cast<float>(dy) / static_cast<float>(dx);
            // Example: selected box (100, 100), target box (50, 76): dx 50, dy 24, slope 0.48; at
            // x 92, (102 - 92) * 0.48 = 4.8 truncates to 4, tolerance is 1, so only y 98 (row
            // offset 4) hits.
            const float e = std::trunc(static_cast<float>(sx + 2 - x) * slope);
            const float tolerance = std::trunc(std::fabs(slope)) + 1.0f;
            if (std::fabs(e - static_cast<float>(sy + 2 - y)) < tolerance) return static_cast<int16_t>(l);
        } else if (x == sx + 2) {
            const bool between = dy > 0 ? (sy + 2 > y && y > ty + 2) : (sy + 2 < y && y < ty + 2);
            if (between) return static_cast<int16_t>(l);
        }
    }
    return kNoLink;
}

int16_t NewScene(GameClass& game, int16_t x, int16_t y) {
    // The lowest free record is taken, so freed records are reused before the table grows.
    for (int i = 0; i < game.capacity; ++i) {
        SceneRecord& r = game.scenes[static_cast<std::size_t>(i)];
        if (r.kind != kSceneFree) continue;
        r.kind = kSceneLevel;
        r.box_x = static_cast<int16_t>(x - 2);
        r.box_y = static_cast<int16_t>(y - 2);
        SavedFlag = 0;
        // count stays one past the highest record ever placed, which is the range DeleteScene
        // sweeps for links.
        if (i + 1 > game.count) game.count = static_cast<int16_t>(i + 1);
        return static_cast<int16_t>(i);
    }
    return -1;
}

bool DeleteScene(GameClass& game, int16_t scene) {
    if (!IsSceneIndex(game, scene)) return false;
    SceneRecord& r = game.scenes[static_cast<std::size_t>(scene)];
    // Only levels and free records pass; the title screen and the game ending are refused.
    if (r.kind != kSceneLevel && r.kind != kSceneFree) return false;
    for (int i = 0; i < game.count; ++i) {
        for (SceneLink& link : game.scenes[static_cast<std::size_t>(i)].links) {
            // Each link to the freed scene goes back to target -1 with zero points.
            if (link.target == scene) link = SceneLink{};
        }
    }
    ResetSceneRecord(r);
    SavedFlag = 0;
    return true;
}

int16_t AddLink(GameClass& game, int16_t from, int16_t to) {
    if (!IsSceneIndex(game, from) || !IsSceneIndex(game, to)) return kNoLink;
    // The game is marked unsaved before the search, so it is marked even when every link is in
    // use.
    if (Record(game, from).kind == kSceneEnding || Record(game, to).kind == kSceneTitle) return kNoLink;
    SavedFlag = 0;
    SceneRecord& r = game.scenes[static_cast<std::size_t>(from)];
    for (int l = 0; l < kLinksPerScene; ++l) {
        // Only target -1 counts as empty; any other target holds its link.
        if (r.links[l].target == -1) {
            r.links[l].target = to;
            return static_cast<int16_t>(l);
        }
    }
    return kNoLink;
}

void DeleteLink(GameClass& game, int16_t scene, int16_t link) {
    if (!IsSceneIndex(game, scene) || link < 0 || link >= kLinksPerScene) return;
    game.scenes[static_cast<std::size_t>(scene)].links[link] = SceneLink{};
    SavedFlag = 0;
}
