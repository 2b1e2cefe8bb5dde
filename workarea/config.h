// The work area: WorkDir, its record in vt.cfg, and the file-name helpers.
#pragma once
#include <cstdint>

constexpr int kWorkDirSize = 51;

// Work-area directory prefix: empty (the current directory) or ending in a
// backslash. Every data file is WorkDir + name + extension.
extern char WorkDir[kWorkDirSize];

// 1 when the program was not started with the launcher token (set by
// StartSkeleton); the ConfigData destructor then leaves the display in text
// mode.
extern int16_t StandaloneRun;

// The vt.cfg record. One static instance per program, defined in the
// program's main.cpp so that only the programs read and write vt.cfg: its
// constructor reads vt.cfg and sets WorkDir, its destructor writes vt.cfg
// back.
class ConfigData {
public:
    ConfigData();
    ~ConfigData();
    ConfigData(const ConfigData&) = delete;
    ConfigData& operator=(const ConfigData&) = delete;
    uint8_t record[kWorkDirSize];
};

// Reads vt.cfg again and sets WorkDir from it, as the ConfigData
// constructor does: for a program that has run another one, which may have
// moved the work area. False, WorkDir unchanged, when vt.cfg cannot be
// opened.
bool ReadWorkDirFromConfig();

// Reads `count` bytes of dir + name + ext into buffer. 1 if the file could
// be opened, 0 if not (no message). A shorter file leaves the rest as it was.
int16_t ReadFixedFile(const char* name, const char* ext, const char* dir, uint16_t count, uint8_t* buffer);
// out = a + b + c; returns 1. `outSize` bounds the result (always terminated).
int16_t BuildFileName(char* out, int outSize, const char* a, const char* b, const char* c);
// Splits path into the directory (up to and including the last backslash
// before the first '.') and the name after it, extension dropped. Both
// outputs must hold kWorkDirSize bytes. Returns 0 when the path is too long.
int16_t SplitPath(const char* path, char* name, char* dir);
// Position of the first '.' of the text, or of its terminating NUL.
int FindExtension(const char* text);
