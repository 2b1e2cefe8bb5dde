// The work area: WorkDir and its record in vt.cfg, kept by the one static
// ConfigData instance of the program.
#include "workarea/config.h"

#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "platform/video.h"
#include "video/modes.h"
#include "workarea/safe_write.h"

char WorkDir[kWorkDirSize];
int16_t StandaloneRun = 0;

namespace {

constexpr const char kConfigName[] = "vt.cfg";

// Copies the record's text into WorkDir. A record without a NUL gives its
// first 50 characters, so WorkDir is always terminated.
void WorkDirFromRecord(const uint8_t* record) {
    std::size_t length = 0;
    while (length < kWorkDirSize - 1 && record[length] != 0) ++length;
    std::memcpy(WorkDir, record, length);
    std::memset(WorkDir + length, 0, kWorkDirSize - length);
}

// Reads vt.cfg into `record` (kWorkDirSize bytes): false when it cannot be
// opened. A shorter file fills what it holds; the rest stays as it was.
bool ReadConfigRecord(uint8_t* record) {
    std::FILE* file = DosOpen(kConfigName, "rb");
    if (file == nullptr) return false;
    const std::size_t got = std::fread(record, 1, kWorkDirSize, file);
    (void)got;
    std::fclose(file);
    return true;
}

}  // namespace

ConfigData::ConfigData() : record{} {
    if (!ReadConfigRecord(record)) {
        std::memset(WorkDir, 0, sizeof WorkDir);
        return;
    }
    WorkDirFromRecord(record);
}

bool ReadWorkDirFromConfig() {
    uint8_t record[kWorkDirSize] = {};
    if (!ReadConfigRecord(record)) return false;
    WorkDirFromRecord(record);
    return true;
}

ConfigData::~ConfigData() {
    const std::size_t length = strnlen(WorkDir, kWorkDirSize - 1);
    std::memcpy(record, WorkDir, length);
    record[length] = 0;
    // Written whole or not at all; a failure is not reported.
    WriteFileWhole(kConfigName, record, sizeof record);
    if (StandaloneRun) {
        BiosSetVideoMode(3);
        VideoMode = kTextMode;
    }
}

int16_t ReadFixedFile(const char* name, const char* ext, const char* dir, uint16_t count, uint8_t* buffer) {
    char path[128];
    if (std::strlen(dir) + std::strlen(name) + std::strlen(ext) >= sizeof path) return 0;
    BuildFileName(path, sizeof path, dir, name, ext);
    std::FILE* file = DosOpen(path, "rb");
    if (file == nullptr) return 0;
    // A shorter file is not detected: the rest of the buffer keeps its bytes.
    if (count > 0) {
        const std::size_t got = std::fread(buffer, 1, count, file);
        (void)got;
    }
    std::fclose(file);
    return 1;
}

int16_t BuildFileName(char* out, int outSize, const char* a, const char* b, const char* c) {
    if (outSize > 0) std::snprintf(out, static_cast<std::size_t>(outSize), "%s%s%s", a, b, c);
    return 1;
}

int16_t SplitPath(const char* path, char* name, char* dir) {
    name[0] = '\0';
    dir[0] = '\0';
    // Everything before the first '.' (or the end) must fit an output with
    // its terminating NUL.
    std::size_t end = 0;
    while (path[end] != '\0' && path[end] != '.') {
        if (end >= kWorkDirSize - 1) return 0;
        ++end;
    }
    std::size_t nameStart = 0;
    for (std::size_t i = 0; i < end; ++i)
        if (path[i] == '\\') nameStart = i + 1;
    std::memcpy(dir, path, nameStart);
    dir[nameStart] = '\0';
    std::memcpy(name, path + nameStart, end - nameStart);
    name[end - nameStart] = '\0';
    return 1;
}

int FindExtension(const char* text) {
    const char* dot = std::strchr(text, '.');
    return dot != nullptr ? static_cast<int>(dot - text) : static_cast<int>(std::strlen(text));
}
