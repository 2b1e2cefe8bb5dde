// .gam: a game file of either layout, loaded as "Choose a game" loads it.
// Whatever the file holds, loading never reads outside its bytes and gives
// a game every screen can use: a table of count + 30 records at least 30
// long, title screen and ending in use, every record of a known kind with
// its name ending inside the field, every file slot inside the used pool,
// which starts and ends with a NUL and fits its buffer, every link leading
// to a record in use below the count. A file that loads whole is the file
// a save writes back byte for byte (current layout, count of 2 or more);
// the mended game saves and loads again whole and unchanged. Loading leaves
// the file as it was and makes no other file.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "integrator/game_disk.h"

namespace {

void CheckUsable(const GameClass& game) {
    FUZZ_CHECK(game.capacity >= 30);
    FUZZ_CHECK(game.scenes.size() == static_cast<std::size_t>(game.capacity));
    FUZZ_CHECK(game.count >= 2 && game.count <= game.capacity);
    const SceneFiles& pool = game.names;
    FUZZ_CHECK(pool.used >= 1 && pool.used <= pool.capacity);
    FUZZ_CHECK(pool.text.size() == pool.capacity + 1u);
    FUZZ_CHECK(pool.text[0] == 0 && pool.text[pool.used - 1u] == 0 && pool.text[pool.capacity] == 0);
    FUZZ_CHECK(game.scenes[0].kind != kSceneFree && game.scenes[1].kind != kSceneFree);
    for (int i = 0; i < game.capacity; ++i) {
        const SceneRecord& r = game.scenes[static_cast<std::size_t>(i)];
        FUZZ_CHECK(IsKnownSceneKind(r.kind));
        FUZZ_CHECK(i < game.count || r.kind == kSceneFree);
        FUZZ_CHECK(std::memchr(r.name, 0, sizeof r.name) != nullptr);
        for (int16_t slot : r.files) FUZZ_CHECK(slot >= 0 && slot < pool.used);
        for (const SceneLink& l : r.links) {
            if (l.target == -1) continue;
            FUZZ_CHECK(l.target >= 0 && l.target < game.count);
            FUZZ_CHECK(game.scenes[static_cast<std::size_t>(l.target)].kind != kSceneFree);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    WriteHostFile("game.gam", data, size);
    GameClass game;
    NewGame(game);
    GameLoad load = GameLoad::Whole;
    FUZZ_CHECK(LoadGameFile("game.gam", game, &load) == GameOpen::Loaded);
    CheckUsable(game);

    std::string after;
    FUZZ_CHECK(ReadHostFile("game.gam", &after));
    FUZZ_CHECK(after.size() == size && (size == 0 || std::memcmp(after.data(), data, size) == 0));
    FUZZ_CHECK(CountHostEntries(".") == 1);

    const std::vector<uint8_t> saved = SaveGame(game);
    const bool currentLayout = size >= 256 && data[0] == 'V' && data[1] == 'T';
    if (load == GameLoad::Whole && currentLayout) {
        // Only the header's version and its two spare bytes and filler are
        // written afresh; everything after byte 256 is the file's own.
        FUZZ_CHECK(saved.size() <= size);
        FUZZ_CHECK(std::memcmp(saved.data() + 256, data + 256, 2) == 0);
        FUZZ_CHECK(std::memcmp(saved.data() + 262, data + 262, saved.size() - 262) == 0);
    }
    GameClass again;
    FUZZ_CHECK(LoadGame(again, saved.data(), saved.size()) == GameLoad::Whole);
    FUZZ_CHECK(SaveGame(again) == saved);
    return 0;
}
