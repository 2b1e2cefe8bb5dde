// Game files from disk may be damaged, cut short or hostile: whatever they
// hold, loading keeps what can be read, never reads outside the bytes
// given, and leaves a game every screen can use.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "integrator/game_file.h"
#include "integrator/le_bytes.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Records start at byte 262, one every kSceneRecordBytes; the 16-bit count that the damages below
// change sits at byte 256.
std::size_t RecordAt(int i) { return 262 + kSceneRecordBytes * static_cast<std::size_t>(i); }

// A good file: title, ending and one level linked to both, a small pool.
Bytes GoodFile() {
    // NewGame gives the title in record 0 and the ending in record 1, so the level goes into
    // record 2.
    GameClass game;
    NewGame(game);
    SceneRecord& level = game.scenes[2];
    level.kind = kSceneLevel;
    level.box_x = 100;
    level.box_y = 100;
    // The pool begins with a NUL, so cave.map lands at offset 1 and the used pool is 10 bytes:
    // NUL, eight letters, NUL.
    level.files[1] = static_cast<int16_t>(PoolAdd("cave.map", game.names));
    level.links[0].target = 1;
    game.scenes[0].links[0].target = 2;
    game.count = 3;
    return SaveGame(game);
}

// The pool's 16-bit length follows the last record, so its place is RecordAt(count) for the count
// in the file.
std::size_t PoolLengthAt(const Bytes& b) { return RecordAt(GetInt16(b.data() + 256)); }

// Every record below count is in use or fresh; slots lie inside the used
// pool, which starts and ends with a NUL; links lead to records in use;
// names end inside their field; title and ending are there.
void ExpectUsable(const GameClass& game) {
    // The invariants every loaded game keeps, whether it was mended or read whole.
    ASSERT_GE(game.capacity, 30);
    ASSERT_EQ(game.scenes.size(), static_cast<std::size_t>(game.capacity));
    ASSERT_GE(game.count, 2);
    ASSERT_LE(game.count, game.capacity);
    ASSERT_GE(game.names.used, 1);
    ASSERT_LE(game.names.used, game.names.capacity);
    EXPECT_EQ(game.names.text[0], 0);
    EXPECT_EQ(game.names.text[game.names.used - 1u], 0);
    EXPECT_NE(game.scenes[0].kind, kSceneFree);
    EXPECT_NE(game.scenes[1].kind, kSceneFree);
    for (int i = 0; i < game.capacity; ++i) {
        const SceneRecord& r = game.scenes[static_cast<std::size_t>(i)];
        EXPECT_TRUE(IsKnownSceneKind(r.kind)) << i;
        EXPECT_NE(std::memchr(r.name, 0, sizeof r.name), nullptr) << i;
        for (int16_t slot : r.files) {
            EXPECT_GE(slot, 0) << i;
            EXPECT_LT(slot, game.names.used) << i;
        }
        for (const SceneLink& l : r.links) {
            if (l.target == -1) continue;
            ASSERT_GE(l.target, 0) << i;
            ASSERT_LT(l.target, game.count) << i;
            EXPECT_NE(game.scenes[static_cast<std::size_t>(l.target)].kind, kSceneFree) << i;
        }
    }
}

struct Damage {
    const char* what;
    // Changes the good file's bytes in place; expected is the outcome LoadGame must report.
    std::function<void(Bytes&)> apply;
    GameLoad expected;
};

// Offsets in a record as the damages use them: kind at +0, the box at +2 and +4, a 20-byte name at
// +23, file slots from +43 (files[1] at +45) and the first link's target at +83. The pool's used
// length is 10, so a slot of 10 points one past its end; a count of 3 makes 3 a target past the
// table.
const Damage kDamages[] = {
    {"a negative count", [](Bytes& b) { PutInt16(b.data() + 256, -5); }, GameLoad::Damaged},
    {"a count of 0", [](Bytes& b) { PutInt16(b.data() + 256, 0); }, GameLoad::Damaged},
    {"a count larger than the file holds", [](Bytes& b) { PutInt16(b.data() + 256, 32767); }, GameLoad::CutShort},
    {"a header and nothing else", [](Bytes& b) { b.resize(256); }, GameLoad::CutShort},
    {"records cut in the middle", [](Bytes& b) { b.resize(RecordAt(2) + 100); }, GameLoad::CutShort},
    {"no pool length", [](Bytes& b) { b.resize(RecordAt(3)); }, GameLoad::CutShort},
    {"a pool shorter than its length", [](Bytes& b) { b.resize(b.size() - 4); }, GameLoad::CutShort},
    {"a pool length of 65535",
     [](Bytes& b) {
         const std::size_t at = PoolLengthAt(b);
         PutInt16(b.data() + at, -1);
         b.resize(at + 2 + 65535, 'x');
     },
     GameLoad::Damaged},
    {"a pool length of 0",
     [](Bytes& b) {
         const std::size_t at = PoolLengthAt(b);
         PutInt16(b.data() + at, 0);
         b.resize(at + 2);
     },
     GameLoad::Damaged},
    {"a pool without its last NUL", [](Bytes& b) { b.back() = 'p'; }, GameLoad::Damaged},
    {"a pool whose first byte is not NUL", [](Bytes& b) { b[PoolLengthAt(b) + 2] = 'z'; }, GameLoad::Damaged},
    {"a slot offset past the pool", [](Bytes& b) { PutInt16(b.data() + RecordAt(2) + 43 + 2, 500); },
     GameLoad::Damaged},
    {"a slot offset at the pool's end", [](Bytes& b) { PutInt16(b.data() + RecordAt(2) + 43, 10); }, GameLoad::Damaged},
    {"a negative slot offset", [](Bytes& b) { PutInt16(b.data() + RecordAt(2) + 43, -2); }, GameLoad::Damaged},
    {"a link target of -7", [](Bytes& b) { PutInt16(b.data() + RecordAt(2) + 83, -7); }, GameLoad::Damaged},
    {"a link target past the table", [](Bytes& b) { PutInt16(b.data() + RecordAt(2) + 83, 3); }, GameLoad::Damaged},
    {"a link to a free record",
     [](Bytes& b) {
         // The title's first link is moved to record 1, and record 1's kind is set to −1.
         PutInt16(b.data() + RecordAt(0) + 83, 1);
         PutInt16(b.data() + RecordAt(1), -1);
     },
     GameLoad::Damaged},
    {"an unknown kind", [](Bytes& b) { PutInt16(b.data() + RecordAt(2), 7); }, GameLoad::Damaged},
    {"a title screen of unknown kind", [](Bytes& b) { PutInt16(b.data() + RecordAt(0), 300); }, GameLoad::Damaged},
    {"a name without its NUL", [](Bytes& b) { std::memset(b.data() + RecordAt(2) + 23, 'N', 20); }, GameLoad::Damaged},
    {"boxes at the ends of the 16-bit range",
     [](Bytes& b) {
         PutInt16(b.data() + RecordAt(2) + 2, -32768);
         PutInt16(b.data() + RecordAt(2) + 4, 32767);
     },
     GameLoad::Whole},
};

TEST(DamagedGameFile, EachDamageIsMendedAndReported) {
    for (const Damage& d : kDamages) {
        Bytes file = GoodFile();
        d.apply(file);
        // Exactly the file's bytes: a read past them shows under the sanitizers.
        std::vector<uint8_t> exact(file);
        GameClass game;
        NewGame(game);
        // The outcomes are compared as ints so a mismatch prints numbers.
        EXPECT_EQ(static_cast<int>(LoadGame(game, exact.data(), exact.size())), static_cast<int>(d.expected)) << d.what;
        ExpectUsable(game);
        // An ASSERT in ExpectUsable returns only from that helper, so the loop is stopped here and
        // names the damage that caused it.
        if (::testing::Test::HasFatalFailure()) {
            ADD_FAILURE() << d.what;
            return;
        }
        // The mended game saves and loads again unchanged.
        const Bytes again = SaveGame(game);
        GameClass second;
        EXPECT_EQ(LoadGame(second, again.data(), again.size()), GameLoad::Whole) << d.what;
        EXPECT_EQ(SaveGame(second), again) << d.what;
    }
}

TEST(DamagedGameFile, WhatWasReadBeforeTheCutIsKept) {
    Bytes file = GoodFile();
    // One byte remains of the two-byte pool length, so every record is read but no pool is.
    file.resize(RecordAt(3) + 1);  // all records, half the pool length
    GameClass game;
    NewGame(game);
    ASSERT_EQ(LoadGame(game, file.data(), file.size()), GameLoad::CutShort);
    EXPECT_EQ(game.count, 3);
    EXPECT_EQ(game.scenes[2].kind, kSceneLevel);
    EXPECT_EQ(game.scenes[2].links[0].target, 1);
    EXPECT_EQ(game.scenes[2].files[1], 0);  // its pool is gone
}

TEST(DamagedGameFile, ALongPoolKeepsAllItsBytes) {
    Bytes file = GoodFile();
    const std::size_t at = PoolLengthAt(file);
    // 65530 does not fit in int16_t and is stored as a negative value; the loader reads the field
    // as an unsigned length.
    PutInt16(file.data() + at, static_cast<int16_t>(65530));
    // The good pool's 10 bytes are followed by 'q' bytes, so the pool no longer ends in a NUL and
    // the loader appends one.
    file.resize(at + 2 + 65530, 'q');
    GameClass game;
    LoadGame(game, file.data(), file.size());
    EXPECT_GE(game.names.capacity, 65530);
    EXPECT_EQ(game.names.used, 65531);  // a NUL added after the last name
    EXPECT_STREQ(PoolName(game.names, 1), "cave.map");
}

TEST(DamagedGameFile, AnEmptyOrTinyFileGivesTheTitleAndEndingOnly) {
    for (std::size_t size : {0u, 1u, 255u, 329u}) {
        // Files too short, or filled with 'V', to hold any record; the loader keeps the two
        // records NewGame made.
        Bytes file(size, 'V');
        GameClass game;
        NewGame(game);
        EXPECT_EQ(LoadGame(game, file.data(), file.size()), GameLoad::Damaged) << size;
        ExpectUsable(game);
        EXPECT_EQ(game.count, 2) << size;
    }
}

TEST(DamagedGameFile, OlderLayoutWithWildValuesIsMended) {
    // Three records of 330 bytes, all 0xC3, with only the kinds set to 1, 2 and 10.
    Bytes file(330 * 3, 0xC3);  // kinds, boxes, names, fields and targets all garbage
    PutInt16(file.data(), 1);
    PutInt16(file.data() + 330, 2);
    // The third record's box row is set to −32768; it must load as a row between 30 and 188.
    PutInt16(file.data() + 660 + 4, -32768);  // the level's box row
    PutInt16(file.data() + 660, 10);
    GameClass game;
    NewGame(game);
    // The outcome is not checked here, only what the loaded game holds.
    LoadGame(game, file.data(), file.size());
    ExpectUsable(game);
    EXPECT_EQ(game.scenes[2].kind, kSceneLevel);
    EXPECT_GT(game.scenes[2].box_y, 29);
    EXPECT_LT(game.scenes[2].box_y, 189);
}

}  // namespace
