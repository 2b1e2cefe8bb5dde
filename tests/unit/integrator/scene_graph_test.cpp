// The scene graph: which scene and which link lie under the pointer, new
// levels, deleting scenes, adding and emptying links.
#include <gtest/gtest.h>

#include "integrator/scene_graph.h"
#include "shell/skeleton.h"

namespace {

// Title screen, ending, and levels at the given boxes from record 2 on.
GameClass GameWithLevels(std::initializer_list<std::pair<int16_t, int16_t>> boxes) {
    // Record i gets the level kind and its box, and the count is set to i + 1 each time, so the
    // count ends at 2 plus the number of boxes.
    GameClass game;
    NewGame(game);
    int16_t i = 2;
    for (const auto& [x, y] : boxes) {
        game.scenes[static_cast<std::size_t>(i)].kind = kSceneLevel;
        game.scenes[static_cast<std::size_t>(i)].box_x = x;
        game.scenes[static_cast<std::size_t>(i)].box_y = y;
        game.count = ++i;
    }
    return game;
}

TEST(SceneGraph, SceneAtFindsTheBoxAndTwoPixelsAroundIt) {
    const GameClass game = GameWithLevels({{100, 100}});
    // A box at 100 answers from 99 to 106 in each direction, while 98 and 107 miss. The title's
    // box is the one at (157, 36) from the fresh game's bytes.
    EXPECT_EQ(SceneAt(game, 102, 102), 2);
    EXPECT_EQ(SceneAt(game, 99, 99), 2);
    EXPECT_EQ(SceneAt(game, 106, 106), 2);
    EXPECT_EQ(SceneAt(game, 98, 102), -1);
    EXPECT_EQ(SceneAt(game, 107, 102), -1);
    EXPECT_EQ(SceneAt(game, 102, 107), -1);
    EXPECT_EQ(SceneAt(game, 159, 38), 0);  // the title screen at (157, 36)
}

TEST(SceneGraph, AClickPlacesALevelCentredOnThePointer) {
    GameClass game = GameWithLevels({});
    SavedFlag = 1;
    // The box is placed 2 pixels up and left of the pointer: (100, 100) gives (98, 98). NewScene
    // returns the record index and clears SavedFlag.
    EXPECT_EQ(NewScene(game, 100, 100), 2);
    EXPECT_EQ(game.scenes[2].kind, kSceneLevel);
    EXPECT_EQ(game.scenes[2].box_x, 98);
    EXPECT_EQ(game.scenes[2].box_y, 98);
    EXPECT_STREQ(game.scenes[2].name, "UnTitled");
    EXPECT_EQ(game.count, 3);
    EXPECT_EQ(SavedFlag, 0);
}

TEST(SceneGraph, ANewLevelTakesTheFirstFreeRecordAndAFullTableRefuses) {
    GameClass game = GameWithLevels({{50, 50}, {60, 60}, {70, 70}});
    ASSERT_TRUE(DeleteScene(game, 3));
    // The freed record 3 is reused first, so the count stays at 5. Filling then stops at a count
    // of 30, and one more NewScene returns -1.
    EXPECT_EQ(NewScene(game, 10, 40), 3);
    EXPECT_EQ(game.count, 5);
    while (NewScene(game, 200, 100) != -1) {
    }
    EXPECT_EQ(game.count, 30);
    EXPECT_EQ(NewScene(game, 200, 100), -1);
}

TEST(SceneGraph, DeletingALevelEmptiesTheLinksToItButKeepsTheCount) {
    GameClass game = GameWithLevels({{50, 50}, {150, 50}});
    game.scenes[0].links[0].target = 2;
    game.scenes[3].links[5].target = 2;
    game.scenes[3].links[6].target = 1;
    // Deleting frees the record and sets each link aimed at it in any scene to -1, while links to
    // other scenes stay. Free records still count, so the count stays 4.
    ASSERT_TRUE(DeleteScene(game, 2));
    EXPECT_EQ(game.scenes[2].kind, kSceneFree);
    EXPECT_EQ(game.scenes[0].links[0].target, -1);
    EXPECT_EQ(game.scenes[3].links[5].target, -1);
    EXPECT_EQ(game.scenes[3].links[6].target, 1);
    EXPECT_EQ(game.count, 4);
}

TEST(SceneGraph, TheTitleScreenAndTheEndingCannotBeDeleted) {
    GameClass game = GameWithLevels({});
    SavedFlag = 1;
    // Records 0 and 1 refuse deletion and change nothing, not even SavedFlag.
    EXPECT_FALSE(DeleteScene(game, 0));
    EXPECT_FALSE(DeleteScene(game, 1));
    EXPECT_EQ(game.scenes[0].kind, kSceneTitle);
    EXPECT_EQ(SavedFlag, 1);
}

TEST(SceneGraph, LinksAreRefusedOutOfTheEndingAndIntoTheTitle) {
    GameClass game = GameWithLevels({{50, 50}});
    EXPECT_EQ(AddLink(game, 1, 2), kNoLink);
    EXPECT_EQ(AddLink(game, 2, 0), kNoLink);
    // AddLink returns the first empty link slot of the source. The same pair may be linked again
    // until all 20 slots are used, and a slot emptied by DeleteLink is reused.
    EXPECT_EQ(AddLink(game, 0, 2), 0);
    EXPECT_EQ(AddLink(game, 2, 1), 0);
    EXPECT_EQ(AddLink(game, 2, 1), 1);  // the same pair again
    for (int l = 2; l < 20; ++l) EXPECT_EQ(AddLink(game, 2, 1), l);
    EXPECT_EQ(AddLink(game, 2, 1), kNoLink);
    DeleteLink(game, 2, 7);
    EXPECT_EQ(game.scenes[2].links[7].target, -1);
    EXPECT_EQ(AddLink(game, 2, 1), 7);
}

// Link tolerance: the band around a link widens with its steepness.
struct LinkCase {
    // Each case gives the boxes of records 2 and 3 and a pointer position, and says whether link 4
    // of record 2 lies under the pointer.
    const char* what;
    std::pair<int16_t, int16_t> from, to;  // boxes of the selected scene and the target
    int16_t x, y;
    bool hit;
};

// Box centres are the box plus 2. A slope of 3 accepts 3 rows either way, a horizontal link only
// its own row, and a vertical one only its own column. A pointer beyond either centre misses.
const LinkCase kLinkCases[] = {
    // Slope 3: from (100, 100) to (110, 130); centres (102, 102), (112, 132).
    // At column 105 the line is at row 111 (e = -9 from the source centre).
    {"slope 3 on the line", {100, 100}, {110, 130}, 105, 111, true},
    {"slope 3, 3 rows below", {100, 100}, {110, 130}, 105, 114, true},
    {"slope 3, 3 rows above", {100, 100}, {110, 130}, 105, 108, true},
    {"slope 3, 4 rows below", {100, 100}, {110, 130}, 105, 115, false},
    {"slope 3, 4 rows above", {100, 100}, {110, 130}, 105, 107, false},
    {"slope 3, left of both centres", {100, 100}, {110, 130}, 101, 99, false},
    {"slope 3, right of both centres", {100, 100}, {110, 130}, 113, 135, false},
    {"horizontal, on its row", {100, 100}, {200, 100}, 150, 102, true},
    {"horizontal, one row above", {100, 100}, {200, 100}, 150, 101, false},
    {"horizontal, one row below", {100, 100}, {200, 100}, 150, 103, false},
    {"horizontal to the left, on its row", {200, 100}, {100, 100}, 150, 102, true},
    {"vertical, on its column", {100, 50}, {100, 150}, 102, 100, true},
    {"vertical, one column off", {100, 50}, {100, 150}, 103, 100, false},
    {"vertical, on the target centre", {100, 50}, {100, 150}, 102, 152, false},
    {"vertical upwards, between", {100, 150}, {100, 50}, 102, 100, true},
    {"vertical upwards, on the source centre", {100, 150}, {100, 50}, 102, 152, false},
};

TEST(SceneGraph, LinkAtHitsWithinTheToleranceOfTheSlope) {
    for (const LinkCase& c : kLinkCases) {
        // Each case builds a fresh game, so link 4 is the only link that can be hit.
        GameClass game = GameWithLevels({c.from, c.to});
        game.scenes[2].links[4].target = 3;
        EXPECT_EQ(LinkAt(game, 2, c.x, c.y), c.hit ? 4 : kNoLink) << c.what;
    }
}

TEST(SceneGraph, LinkAtNeedsASelectedScene) {
    GameClass game = GameWithLevels({{100, 100}, {200, 100}});
    game.scenes[2].links[0].target = 3;
    // -1 means no scene is selected, and only links of the selected scene are tested.
    EXPECT_EQ(LinkAt(game, -1, 150, 102), kNoLink);
    EXPECT_EQ(LinkAt(game, 3, 150, 102), kNoLink);  // the link belongs to scene 2
}

TEST(SceneGraph, LinkAtSurvivesBoxesAtTheEndsOfThe16BitRange) {
    // The upper box's centre, 32767 + 2, lies outside the 16-bit range. The diagonal from record 2
    // passes through (0, 0), and no box covers that point.
    GameClass game = GameWithLevels({{-32768, -32768}, {32767, 32767}});
    game.scenes[2].links[0].target = 3;
    game.scenes[3].links[0].target = 2;
    EXPECT_EQ(LinkAt(game, 2, 0, 0), 0);
    EXPECT_EQ(LinkAt(game, 3, 0, 5), kNoLink);
    EXPECT_EQ(SceneAt(game, 0, 0), -1);
}

}  // namespace
