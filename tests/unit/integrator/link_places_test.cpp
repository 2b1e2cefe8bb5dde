// The link editor's arithmetic: views that show a link's place at column
// 3, row 4, clicks on the views, scrolling round the 100 x 100 maps, cells
// read from any coordinate, and PREV and NEXT over the links between the
// same two scenes.
#include "integrator/link_places.h"

#include <gtest/gtest.h>

namespace {

TEST(LinkPlaces, ANewLinkOpensScrolledTo97And96) {
    EXPECT_EQ(ScrollForColumn(0), 97);
    EXPECT_EQ(ScrollForRow(0), 96);
    EXPECT_EQ(ViewOffset(97, 0), kLinkColumn);
    EXPECT_EQ(ViewOffset(96, 0), kLinkRow);
    EXPECT_EQ(ScrollForColumn(50), 47);
    EXPECT_EQ(ScrollForRow(99), 95);
}

TEST(LinkPlaces, AClickAt100And150OnTheFromViewScrolledTo97And96IsCell1And3) {
    EXPECT_EQ(CellUnder(97, 100, 18), 1);
    EXPECT_EQ(CellUnder(96, 150, 5), 3);
    // The first and last pixel of a view cell.
    EXPECT_EQ(CellUnder(0, 18, 18), 0);
    EXPECT_EQ(CellUnder(0, 37, 18), 0);
    EXPECT_EQ(CellUnder(0, 38, 18), 1);
    EXPECT_EQ(CellUnder(95, 163 + 6 * 20, 163), 1);  // the To view's last column
}

TEST(LinkPlaces, ScrollingWrapsBetween0And99) {
    EXPECT_EQ(WrapCell(0 - 1), 99);  // Left from scroll x 0
    EXPECT_EQ(WrapCell(99 + 1), 0);
    EXPECT_EQ(WrapCell(57), 57);
}

TEST(LinkPlaces, CoordinatesFromAFileOfAnySizeLandOnTheMap) {
    struct Case {
        int32_t v;
        int16_t cell;
    };
    for (const Case c :
         {Case{-1, 99}, Case{-100, 0}, Case{-101, 99}, Case{100, 0}, Case{205, 5}, Case{-32768, 32}, Case{32767, 67}}) {
        EXPECT_EQ(WrapCell(c.v), c.cell) << c.v;
    }
    EXPECT_EQ(ScrollForColumn(-32768), WrapCell(-32768 - 3));
    EXPECT_EQ(ScrollForRow(32767), WrapCell(32767 - 4));
}

TEST(LinkPlaces, AMapShorterThanTheFileIsBlockZeroWithHighByte200) {
    LevelMap map;
    ClearLevelMap(map);
    EXPECT_EQ(map.bytes[0], 0);
    EXPECT_EQ(map.bytes[1], 200);
    EXPECT_EQ(map.bytes[kMapBytes - 1], 200);
    map.bytes[(100 * 3 + 1) * 2] = 7;    // cell (1, 3)
    map.bytes[(100 * 99 + 99) * 2] = 9;  // cell (99, 99)
    EXPECT_EQ(MapBlock(map, 1, 3), 7);
    EXPECT_EQ(MapBlock(map, 101, -97), 7);
    EXPECT_EQ(MapBlock(map, -1, -1), 9);
    EXPECT_EQ(MapBlock(map, 32767, -32768), MapBlock(map, 67, 32));
}

struct AdjacentLinks : ::testing::Test {
    GameClass game;
    void SetUp() override {
        NewGame(game);
        for (int16_t s : {int16_t{2}, int16_t{3}, int16_t{4}})
            game.scenes[static_cast<std::size_t>(s)].kind = kSceneLevel;
        game.count = 5;
        SceneRecord& from = game.scenes[2];
        for (int l : {2, 7, 15}) from.links[l].target = 3;
        from.links[4].target = 4;  // another level: skipped
        from.links[9].target = 1;
    }
};

TEST_F(AdjacentLinks, NextAndPrevGoRoundTheLinksToTheSameScene) {
    EXPECT_EQ(AdjacentLink(game, 2, 2, 1), 7);
    EXPECT_EQ(AdjacentLink(game, 2, 7, 1), 15);
    EXPECT_EQ(AdjacentLink(game, 2, 15, 1), 2);
    EXPECT_EQ(AdjacentLink(game, 2, 2, -1), 15);
    EXPECT_EQ(AdjacentLink(game, 2, 15, -1), 7);
}

TEST_F(AdjacentLinks, ALinkWithoutAnotherToItsSceneStaysWhereItIs) {
    EXPECT_EQ(AdjacentLink(game, 2, 4, 1), 4);
    EXPECT_EQ(AdjacentLink(game, 2, 9, -1), 9);
}
}  // namespace
