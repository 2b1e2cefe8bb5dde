// The game file (.gam): a 256-byte header, the record count, the records
// and the name pool; files without the header are read in the older
// layout of up to 20 records of 330 bytes and converted.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "integrator/game_class.h"

constexpr int kGameHeaderBytes = 256;
constexpr int kLegacyRecordBytes = 330;
constexpr int kLegacyMaxRecords = 20;
// The most records a table can hold beside its 30 spare ones.
constexpr int16_t kMaxStoredRecords = 32767 - kSpareRecords;
// No game file can be longer than this: the header, the counts, the most
// records and the longest pool.
constexpr std::size_t kMaxGameFileBytes =
    262 + kSceneRecordBytes * static_cast<std::size_t>(kMaxStoredRecords) + 2 + 65535;

enum class GameLoad : uint8_t {
    Whole,     // everything read as it was
    Damaged,   // values that could not stand were mended (see LoadGame)
    CutShort,  // the file ended before its count of records or its pool
};

// The game file's bytes: header with its filler, count, 20, 20, the first
// `count` records, the pool length and the pool's used bytes.
std::vector<uint8_t> SaveGame(const GameClass& game);
// Reads a game from the bytes of a file. The current layout replaces the
// table (capacity: the records read + 30); the older layout overwrites it
// in place, moves the boxes into the graph area (clearing SavedFlag when
// any moved) and builds the pool from the old file fields.
// Whatever the bytes hold, what can be read is kept and made safe: a count
// below 2, records missing, a pool cut short, slot offsets outside the pool,
// link targets that are not records in use, unknown kinds and names without
// their NUL are mended and reported as Damaged or CutShort.
GameLoad LoadGame(GameClass& game, const uint8_t* data, std::size_t size);
// The older layout alone (LoadGame chooses it for files without "VT").
GameLoad LoadLegacyGame(GameClass& game, const uint8_t* data, std::size_t size);
// The mending both layouts share, for the records below count.
bool MendLoadedGame(GameClass& game);
