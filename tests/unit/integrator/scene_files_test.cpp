// The name pool of a game: lookup by tail and case, appending, reading
// names at any offset.
#include <gtest/gtest.h>

#include <cstring>

#include "integrator/scene_files.h"

namespace {

// FillPool copies the given length at kPoolStartCapacity, and the length counts the leading NUL.
// For example, "\0data.gif" is 1 + 8 + 1 = 10 bytes.
SceneFiles PoolOf(const char* names, uint16_t length) {
    SceneFiles pool;
    FillPool(pool, kPoolStartCapacity, reinterpret_cast<const uint8_t*>(names), length);
    return pool;
}

TEST(NamePool, StartsWithOneNulAndTenThousandBytes) {
    const SceneFiles pool;
    EXPECT_EQ(pool.capacity, 10000);
    EXPECT_EQ(pool.used, 1);
    EXPECT_EQ(pool.text[0], 0);
    EXPECT_STREQ(PoolName(pool, 0), "");
}

TEST(NamePool, AddAppendsANewNameAndFindsItAgain) {
    SceneFiles pool;
    // "cave.map" takes its 8 characters and a NUL at offset 1, so used grows from 1 to 10.
    // "level.pal" then grows it to 20, and adding "cave.map" again returns 1 without growth.
    EXPECT_EQ(PoolAdd("cave.map", pool), 1);
    EXPECT_EQ(pool.used, 10);
    EXPECT_EQ(PoolAdd("level.pal", pool), 10);
    EXPECT_EQ(PoolAdd("cave.map", pool), 1);
    EXPECT_EQ(pool.used, 20);
    EXPECT_STREQ(PoolName(pool, 10), "level.pal");
}

TEST(NamePool, AnEmptyNameIsOffsetZeroAndAddsNothing) {
    SceneFiles pool;
    EXPECT_EQ(PoolAdd("", pool), 0);
    EXPECT_EQ(pool.used, 1);
}

TEST(NamePool, ANameIsFoundAsTheTailOfALongerOne) {
    SceneFiles pool = PoolOf("\0data.gif", 10);
    // "a.gif" is found at offset 4, three bytes into "data.gif", which starts at 1.
    EXPECT_EQ(PoolLookup("a.gif", pool), 4);
    EXPECT_EQ(PoolAdd("a.gif", pool), 4);
    EXPECT_EQ(pool.used, 10);
    EXPECT_STREQ(PoolName(pool, 4), "a.gif");
}

// The first byte must match exactly while the rest match in any case. That is why "ave.MAP" is
// found at 2 but "cave.map" is not found at all.
TEST(NamePool, CaseIsIgnoredExceptInTheFirstByte) {
    const SceneFiles pool = PoolOf("\0Cave.MAP", 10);
    struct Case {
        const char* name;
        int32_t found;
    } cases[] = {
        {"Cave.map", 1}, {"CAVE.MAP", 1}, {"cave.map", -1}, {"Ave.map", -1},
        {"ave.MAP", 2},  {"e.map", 4},    {"E.map", -1},    {"Cave", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(PoolLookup(c.name, pool), c.found) << c.name;
}

TEST(NamePool, ANameThatDoesNotFitIsRefused) {
    SceneFiles pool;
    // With capacity 12 and 9 bytes used, "x.pal" needs 6 more bytes (15 > 12) and is refused. "xy"
    // needs 3 (exactly 12), so it fits at offset 9.
    FillPool(pool, 12, reinterpret_cast<const uint8_t*>("\0abc.pal"), 9);
    EXPECT_EQ(PoolAdd("x.pal", pool), -1);
    EXPECT_EQ(pool.used, 9);
    EXPECT_EQ(PoolAdd("xy", pool), 9);
}

TEST(NamePool, OffsetsOutsideTheUsedBytesReadAsTheEmptyName) {
    const SceneFiles pool = PoolOf("\0abc.pal", 9);
    // Offsets at or beyond used, and negative ones, read as "". An offset inside a name, such as
    // 2, reads that name's tail.
    EXPECT_STREQ(PoolName(pool, 9), "");
    EXPECT_STREQ(PoolName(pool, 5000), "");
    EXPECT_STREQ(PoolName(pool, -3), "");
    EXPECT_STREQ(PoolName(pool, 2), "bc.pal");
}

}  // namespace
