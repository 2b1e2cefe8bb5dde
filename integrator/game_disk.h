// The game file on disk: read whole and loaded, or saved whole through a
// temporary file.
#pragma once

#include "integrator/game_file.h"

enum class GameOpen : uint8_t { NotOpened, Loaded };

// Opens `path` and loads the game from it. NotOpened when the file cannot
// be opened (the game is left as it was); otherwise what LoadGame says goes
// to *load.
GameOpen LoadGameFile(const char* path, GameClass& game, GameLoad* load);
// Writes the whole game file to `path`, replacing an old one only when the
// new one is complete. True when every byte was written.
bool SaveGameFile(const char* path, const GameClass& game);
