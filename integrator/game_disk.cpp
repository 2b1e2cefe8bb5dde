// Reading and writing game files through the DOS file layer.
#include "integrator/game_disk.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/files.h"
#include "workarea/safe_write.h"

GameOpen LoadGameFile(const char* path, GameClass& game, GameLoad* load) {
    std::FILE* file = DosOpen(path, "rb");
    if (file == nullptr) return GameOpen::NotOpened;
    // Read in pieces up to the longest file a game can have; anything after
    // that is not part of the game.
    std::vector<uint8_t> bytes;
    uint8_t piece[16384];
    while (bytes.size() < kMaxGameFileBytes) {
        const std::size_t want = std::min<std::size_t>(sizeof piece, kMaxGameFileBytes - bytes.size());
        const std::size_t got = std::fread(piece, 1, want, file);
        bytes.insert(bytes.end(), piece, piece + got);
        if (got < want) break;
    }
    std::fclose(file);
    const GameLoad result = LoadGame(game, bytes.data(), bytes.size());
    if (load != nullptr) *load = result;
    return GameOpen::Loaded;
}

bool SaveGameFile(const char* path, const GameClass& game) {
    const std::vector<uint8_t> bytes = SaveGame(game);
    return WriteFileWhole(path, bytes.data(), bytes.size());
}
