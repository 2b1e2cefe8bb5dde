// The game file: the new game's bytes, save and load round trips, the
// capacity after loading, the older layout and its conversion, and files
// that are damaged or cut short.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "integrator/game_file.h"
#include "integrator/le_bytes.h"
#include "shell/skeleton.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Put16 and Get16 wrap PutInt16 and GetInt16 at a byte offset into the vector, so every offset a
// test passes must leave two bytes inside it.
void Put16(Bytes& b, std::size_t at, int16_t v) { PutInt16(b.data() + at, v); }
int16_t Get16(const Bytes& b, std::size_t at) { return GetInt16(b.data() + at); }

// Scene records begin after a 262-byte header, and RecordAt(i) is 262 + kSceneRecordBytes * i. The
// sizes below give 283 bytes a record: a fresh game is 262 + 2 * 283 + 2 + 1 = 831.
constexpr std::size_t kRecords = 262;
std::size_t RecordAt(int i) { return kRecords + kSceneRecordBytes * static_cast<std::size_t>(i); }

// Each test starts from a default GameClass passed through NewGame, which holds the title screen
// and the ending.
GameClass FreshGame() {
    GameClass game;
    NewGame(game);
    return game;
}

// Load hands LoadGame the vector's data and size, and the tests compare its GameLoad result with
// GameLoad::Whole.
GameLoad Load(GameClass& game, const Bytes& bytes) { return LoadGame(game, bytes.data(), bytes.size()); }

TEST(GameFile, ANewGameSavedAtOnceIs831BytesAsLaidDown) {
    const Bytes b = SaveGame(FreshGame());
    ASSERT_EQ(b.size(), 831u);
    EXPECT_EQ(b[0], 'V');
    EXPECT_EQ(b[1], 'T');
    EXPECT_EQ(Get16(b, 2), 300);
    EXPECT_EQ(b[4], 0);
    EXPECT_EQ(b[5], 8);
    // The filler covers bytes 6 to 255, which is 250 bytes: 83 copies of "QTX" make 249, and one
    // "Q" makes 250.
    std::string filler(b.begin() + 6, b.begin() + 256);
    std::string expected;
    for (int i = 0; i < 83; ++i) expected += "QTX";
    expected += "Q";
    EXPECT_EQ(filler, expected);
    // Byte 256 holds 2, which matches the two scene records that follow the header.
    EXPECT_EQ(Get16(b, 256), 2);
    EXPECT_EQ(Get16(b, 258), 20);
    EXPECT_EQ(Get16(b, 260), 20);

    // Each record keeps kind, box x and box y at 0, 2 and 4, then four 0xFF bytes, twelve zero
    // bytes, 20 at byte 22, and a NUL-padded name of 20 bytes at 23. Twenty 16-bit file slots
    // follow at 43, then twenty 10-byte links from 83 to 282, each a target of -1 and four zero
    // fields.
    struct Scene {
        int16_t kind, x, y;
        const char* name;
    } scenes[] = {{1, 157, 36, "Title Screen"}, {2, 157, 184, "Game Won"}};
    for (int i = 0; i < 2; ++i) {
        const std::size_t r = RecordAt(i);
        EXPECT_EQ(Get16(b, r + 0), scenes[i].kind);
        EXPECT_EQ(Get16(b, r + 2), scenes[i].x);
        EXPECT_EQ(Get16(b, r + 4), scenes[i].y);
        for (int k = 6; k < 10; ++k) EXPECT_EQ(b[r + k], 0xFF) << k;
        for (int k = 10; k < 22; ++k) EXPECT_EQ(b[r + k], 0) << k;
        EXPECT_EQ(b[r + 22], 20);
        // The buffer has 21 bytes, so a name that fills all 20 bytes still ends in a NUL for
        // EXPECT_STREQ.
        char name[21] = {};
        std::memcpy(name, &b[r + 23], 20);
        EXPECT_STREQ(name, scenes[i].name);
        for (std::size_t k = std::strlen(scenes[i].name); k < 20; ++k) EXPECT_EQ(b[r + 23 + k], 0) << k;
        for (int k = 0; k < 20; ++k) EXPECT_EQ(Get16(b, r + 43 + 2 * k), 0) << k;
        for (int k = 0; k < 20; ++k) {
            const std::size_t l = r + 83 + 10 * k;
            EXPECT_EQ(Get16(b, l), -1);
            for (int f = 1; f < 5; ++f) EXPECT_EQ(Get16(b, l + 2 * f), 0);
        }
    }
    // After the two records, offset 262 + 566 = 828 holds the pool length 1, and byte 830 is the
    // pool's single NUL.
    EXPECT_EQ(Get16(b, 828), 1);
    EXPECT_EQ(b[830], 0);
}

// ResetSceneRecord overwrites the fields set just before it. The kind becomes -1 at byte 0, the
// name becomes "UnTitled", file slot 2 (byte 43 + 4) becomes 0, and link 3's target (byte 83 + 3 *
// 10) becomes -1.
TEST(GameFile, AFreshRecordIsUnTitledAndFree) {
    SceneRecord r;
    r.kind = 10;
    r.links[3].target = 5;
    r.files[2] = 9;
    ResetSceneRecord(r);
    uint8_t bytes[kSceneRecordBytes];
    EncodeSceneRecord(r, bytes);
    EXPECT_EQ(GetInt16(bytes), -1);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 23), "UnTitled");
    EXPECT_EQ(GetInt16(bytes + 43 + 4), 0);
    EXPECT_EQ(GetInt16(bytes + 83 + 30), -1);
}

// A game with two levels, links with their places, names and a pool.
GameClass RichGame() {
    GameClass game = FreshGame();
    SceneRecord& a = game.scenes[2];
    a.kind = kSceneLevel;
    a.box_x = 40;
    a.box_y = 90;
    a.scroll_left = 0;
    SetSceneName(a, "Caves");
    a.files[0] = static_cast<int16_t>(PoolAdd("caves.pal", game.names));
    a.files[1] = static_cast<int16_t>(PoolAdd("caves.map", game.names));
    a.links[0] = SceneLink{3, 10, 20, 30, 40};
    a.links[4] = SceneLink{1, 99, 0, 0, 99};
    SceneRecord& b = game.scenes[3];
    b.kind = kSceneLevel;
    b.box_x = 250;
    b.box_y = 120;
    SetSceneName(b, "Lava");
    b.files[1] = static_cast<int16_t>(PoolAdd("lava.map", game.names));
    // Because PoolAdd finds "a.map" as the tail of "lava.map", it returns an offset inside that
    // name and the pool gains no bytes.
    b.files[8] = static_cast<int16_t>(PoolAdd("a.map", game.names));  // the tail of lava.map
    b.links[0] = SceneLink{2, 1, 2, 3, 4};
    game.scenes[0].links[0].target = 2;
    game.scenes[0].files[0] = static_cast<int16_t>(PoolAdd("title.gif", game.names));
    // Record 4 stays free inside the count, which checks that a free record in the middle survives
    // saving and loading.
    game.count = 5;  // record 4 was used once and freed
    return game;
}

TEST(GameFile, SaveAndLoadGiveTheSameGameAndTheSameBytes) {
    const GameClass original = RichGame();
    const Bytes saved = SaveGame(original);
    // The expected size is the header, plus five records of 283 bytes including the free one, plus
    // the 2-byte pool length, plus the pool bytes.
    EXPECT_EQ(saved.size(), 262u + 5u * 283u + 2u + original.names.used);

    GameClass loaded = FreshGame();
    ASSERT_EQ(Load(loaded, saved), GameLoad::Whole);
    EXPECT_EQ(loaded.count, 5);
    // Capacity is 35 because the count of 5 gets 30 spare records.
    EXPECT_EQ(loaded.capacity, 35);
    EXPECT_EQ(loaded.names.used, original.names.used);
    EXPECT_STREQ(loaded.scenes[2].name, "Caves");
    EXPECT_EQ(loaded.scenes[2].scroll_left, 0);
    EXPECT_STREQ(PoolName(loaded.names, loaded.scenes[2].files[1]), "caves.map");
    EXPECT_STREQ(PoolName(loaded.names, loaded.scenes[3].files[8]), "a.map");
    EXPECT_EQ(loaded.scenes[2].links[0].to_y, 40);
    EXPECT_EQ(loaded.scenes[4].kind, kSceneFree);
    // Saving the loaded game must give back the same bytes, which covers every field, including
    // those not checked one by one above.
    EXPECT_EQ(SaveGame(loaded), saved);
}

// Loading sets both capacity and the size of the scenes vector to 5 + 30. NewGame afterwards keeps
// that capacity but resets the count to 2 and frees record 2.
TEST(GameFile, CapacityIsTheCountPlusThirtyAndNewGameKeepsIt) {
    GameClass game = FreshGame();
    ASSERT_EQ(Load(game, SaveGame(RichGame())), GameLoad::Whole);
    EXPECT_EQ(game.capacity, 35);
    EXPECT_EQ(game.scenes.size(), 35u);
    NewGame(game);
    EXPECT_EQ(game.capacity, 35);
    EXPECT_EQ(game.count, 2);
    EXPECT_EQ(game.scenes[2].kind, kSceneFree);
}

// NewGame keeps the name pool, so a new game saved after RichGame still carries all of its names:
// 262 + 2 * 283 + 2 + used bytes.
TEST(GameFile, NewGameKeepsThePoolItsNamesAreSavedWith) {
    GameClass game = RichGame();
    const uint16_t used = game.names.used;
    NewGame(game);
    EXPECT_EQ(game.names.used, used);
    EXPECT_EQ(SaveGame(game).size(), 262u + 2u * 283u + 2u + used);
}

TEST(GameFile, TheLoadedPoolHasRoomForTenThousandMoreBytes) {
    GameClass game;
    GameClass big = FreshGame();
    // The pool is filled with 58000 zero bytes at capacity 60000. After loading, 58000 + 10000 =
    // 68000 would be too large, so the expected capacity is 65520.
    FillPool(big.names, 60000, std::vector<uint8_t>(60000, 0).data(), 58000);
    ASSERT_EQ(Load(game, SaveGame(big)), GameLoad::Whole);
    EXPECT_EQ(game.names.used, 58000);
    EXPECT_EQ(game.names.capacity, 65520);
    GameClass small;
    ASSERT_EQ(Load(small, SaveGame(RichGame())), GameLoad::Whole);
    EXPECT_EQ(small.names.capacity, small.names.used + 10000);
}

// ---- The older layout ----

struct LegacyRecord {
    // An older record is 330 bytes with no file header. The name sits at 6, nine 10-byte fields at
    // 21 to 110, twenty 10-byte links at 111 to 310, and the scroll bytes at 314 to 317.
    int16_t kind, x, y;
    const char* name;
    const char* fields[9];
    int16_t targets[20];  // 20 for none
};

// In the older layout each link is stored as from x, from y, target, to x, to y, so the target
// sits in the middle rather than first. Link l gets places l+1 to l+4, which is why converted link
// 0 reads 1, 2, 3, 4.
Bytes LegacyFile(const std::vector<LegacyRecord>& records) {
    Bytes b(330 * records.size(), 0);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::size_t r = 330 * i;
        const LegacyRecord& rec = records[i];
        Put16(b, r, rec.kind);
        Put16(b, r + 2, rec.x);
        Put16(b, r + 4, rec.y);
        // The name is copied without its NUL, and the zero-filled buffer supplies the ending.
        std::memcpy(&b[r + 6], rec.name, std::strlen(rec.name));
        for (int f = 0; f < 9; ++f) {
            if (rec.fields[f]) std::memcpy(&b[r + 21 + 10 * f], rec.fields[f], std::strlen(rec.fields[f]));
        }
        for (int l = 0; l < 20; ++l) {
            const std::size_t at = r + 111 + 10 * l;
            Put16(b, at, static_cast<int16_t>(l + 1));      // from x
            Put16(b, at + 2, static_cast<int16_t>(l + 2));  // from y
            Put16(b, at + 4, rec.targets[l]);
            Put16(b, at + 6, static_cast<int16_t>(l + 3));  // to x
            Put16(b, at + 8, static_cast<int16_t>(l + 4));  // to y
        }
        // Bytes 314 and 316 are 0xFF and bytes 315 and 317 are 0, which the conversion turns into
        // scroll_up 0xFF and scroll_down 0.
        b[r + 314] = 0xFF;
        b[r + 315] = 0;
        b[r + 316] = 0xFF;
        b[r + 317] = 0;
    }
    return b;
}

std::vector<LegacyRecord> ThreeOldScenes() {
    // Kinds 1, 2 and 10 stand for the title, the ending and a level, and each old field slot
    // becomes a lowercased file name. For the title, slot 0 "Back" becomes files[2] "back.bkd" and
    // slot 4 "Tune" becomes files[3] "tune.cmf"; the ending's slot 3 "Fanfare" becomes files[1].
    LegacyRecord title{1, 150, 10, "Start", {"Back", "Story", "Help", "Credit", "Tune"}, {}};
    LegacyRecord ending{2, 150, 150, "The End", {"Won", nullptr, nullptr, "Fanfare"}, {}};
    LegacyRecord level{
        10, 60, 100, "Deep Cave", {"CAVE", "Cave", "Rocks", "Bats", "BatBl", "Hero", "HeroBl", "Noise", "Drip"}, {}};
    for (int l = 0; l < 20; ++l) title.targets[l] = ending.targets[l] = level.targets[l] = 20;
    title.targets[0] = 2;
    level.targets[0] = 1;
    level.targets[19] = 2;
    return {title, ending, level};
}

TEST(GameFile, TheOlderLayoutIsConverted) {
    GameClass game = FreshGame();
    // SavedFlag is set to 1 first, so its expected 0 shows that moving the boxes marked the game
    // as changed.
    SavedFlag = 1;
    ASSERT_EQ(Load(game, LegacyFile(ThreeOldScenes())), GameLoad::Whole);
    EXPECT_EQ(game.count, 3);
    // The converted three-record game expects a capacity of 30, not 3 + 30.
    EXPECT_EQ(game.capacity, 30);
    const SceneRecord& title = game.scenes[0];
    const SceneRecord& ending = game.scenes[1];
    const SceneRecord& level = game.scenes[2];
    EXPECT_EQ(title.kind, kSceneTitle);
    EXPECT_EQ(ending.kind, kSceneEnding);
    EXPECT_EQ(level.kind, kSceneLevel);
    EXPECT_STREQ(level.name, "Deep Cave");
    EXPECT_EQ(level.box_x, 60);
    EXPECT_EQ(level.scroll_up, 0xFF);
    EXPECT_EQ(level.scroll_down, 0);
    EXPECT_EQ(level.link_count, 20);

    // Links: target 20 means none; the places come from the old fields.
    EXPECT_EQ(title.links[0].target, 2);
    EXPECT_EQ(title.links[1].target, -1);
    EXPECT_EQ(level.links[0].target, 1);
    EXPECT_EQ(level.links[0].from_x, 1);
    EXPECT_EQ(level.links[0].from_y, 2);
    EXPECT_EQ(level.links[0].to_x, 3);
    EXPECT_EQ(level.links[0].to_y, 4);
    EXPECT_EQ(level.links[19].target, 2);
    EXPECT_EQ(level.links[5].target, -1);

    auto file = [&](const SceneRecord& r, int slot) { return std::string(PoolName(game.names, r.files[slot])); };
    const char* levelFiles[] = {"cave.pal", "cave.map",   "rocks.bbl", "bats.mon", "batbl.mbl",
                                "hero.chr", "herobl.cbl", "noise.snd", "drip.cmf"};
    for (int s = 0; s < 9; ++s) EXPECT_EQ(file(level, s), levelFiles[s]) << s;
    EXPECT_EQ(level.files[9], 0);
    EXPECT_EQ(file(title, 2), "back.bkd");
    EXPECT_EQ(file(title, 4), "story.txt");
    EXPECT_EQ(file(title, 6), "help.txt");
    EXPECT_EQ(file(title, 7), "credit.txt");
    EXPECT_EQ(file(title, 3), "tune.cmf");
    EXPECT_EQ(title.files[0], 0);
    EXPECT_EQ(file(ending, 0), "won.bkd");
    EXPECT_EQ(file(ending, 1), "fanfare.cmf");
    EXPECT_EQ(ending.files[2], 0);

    // Rows 10 and 150 move one row a pass, until the first reaches 30.
    EXPECT_EQ(title.box_y, 30);
    // The same twenty passes that move the title from row 10 to 30 move the ending from row 150 to
    // 130.
    EXPECT_EQ(ending.box_y, 130);
    EXPECT_EQ(level.box_y, 110);  // row 100 reached 111 and swings around it
    EXPECT_EQ(SavedFlag, 0);
}

TEST(GameFile, AnOlderRecordOfNoKnownKindIsAFreeRecordAndNoDamage) {
    std::vector<LegacyRecord> scenes = ThreeOldScenes();
    scenes.push_back(scenes[2]);
    // The copy in record 3 would otherwise keep link 19 pointing at record 2, which becomes free.
    scenes[3].targets[19] = 20;
    scenes[2].kind = 0;  // a level that was taken out
    scenes[0].targets[0] = 3;
    GameClass game = FreshGame();
    ASSERT_EQ(Load(game, LegacyFile(scenes)), GameLoad::Whole);
    // The record of kind 0 becomes a free "UnTitled" record with empty files but still counts, so
    // the count is 4. The title's link to record 3 is kept.
    EXPECT_EQ(game.count, 4);
    EXPECT_EQ(game.scenes[2].kind, kSceneFree);
    EXPECT_STREQ(game.scenes[2].name, "UnTitled");
    EXPECT_EQ(game.scenes[2].files[1], 0);
    EXPECT_EQ(game.scenes[3].kind, kSceneLevel);
    EXPECT_EQ(game.scenes[0].links[0].target, 3);
}

TEST(GameFile, OlderLayoutBoxesInsideTheGraphStayAndNothingIsMarkedChanged) {
    std::vector<LegacyRecord> scenes = ThreeOldScenes();
    // With the title already on row 30 and the ending on row 188, nothing moves and SavedFlag
    // keeps its 1.
    scenes[0].y = 30;
    scenes[1].y = 188;
    GameClass game = FreshGame();
    SavedFlag = 1;
    ASSERT_EQ(Load(game, LegacyFile(scenes)), GameLoad::Whole);
    EXPECT_EQ(game.scenes[0].box_y, 30);
    EXPECT_EQ(game.scenes[1].box_y, 188);
    EXPECT_EQ(SavedFlag, 1);
}

}  // namespace
