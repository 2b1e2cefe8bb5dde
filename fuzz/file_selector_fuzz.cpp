// The file selector: any keys typed from any start path (empty, a folder,
// a work area longer than the field, a missing folder, text without
// backslashes) into buffers of several sizes, at several places on the
// screen, in a drive with many files, deep folders and links out of it.
// The path never outgrows its buffer and is always terminated; a chosen
// file exists in the drive; the bare directory gives 1; WorkDir stays
// terminated and follows the choice; and the screen is left exactly as it
// was.
#include <unistd.h>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "input/pointer.h"
#include "platform/common/dos_paths.h"
#include "platform/common/test_support.h"
#include "platform/files.h"
#include "platform/video.h"
#include "textui/file_dialogs.h"
#include "workarea/config.h"

namespace {

const char kPatterns[] = "*.pal\0*.txt\0";
const char* const kStartPaths[] = {"",
                                   "GAMES\\",
                                   "AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\",
                                   "NOWHERE\\",
                                   "GAMES\\OUT\\",
                                   "C:\\GAMES\\SUB\\",
                                   "DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD",
                                   "..\\"};
const int kPathSizes[] = {82, 52, 12, 1};
const int kPlaces[][2] = {{5, 7}, {8, 10}, {1, 1}, {40, 20}, {70, 3}, {5, 21}, {0, 7}, {5, 0}};
const char* const kKeys[] = {"a",  "e", "l", "p",     "x",   "s",         "u",  "b",    "g",    "m",     "1",  ".",
                             "\\", "*", "?", "Enter", "Esc", "Backspace", "Up", "Down", "Left", "Right", "F1", "Space"};
constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];

std::string root;

bool Inside(const std::string& path) {
    return path == root ||
           (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    root = RealPath(".");
    const std::string outside = RealPath("..") + "/outside";
    MakeHostFolder(outside);
    const uint8_t bytes[] = {'p', 'a', 'l'};
    WriteHostFile(outside + "/secret.pal", bytes, 3);
    MakeHostFolder("games/sub");
    MakeHostFolder("aaaaaaaa/bbbbbbbb/cccccccc/dddddddd/eeeeeeee");
    WriteHostFile("aaaaaaaa/bbbbbbbb/cccccccc/dddddddd/eeeeeeee/x.pal", bytes, 3);
    WriteHostFile("games/sub/deep.pal", bytes, 3);
    WriteHostFile("games/notes.txt", bytes, 3);
    for (int i = 0; i < 14; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "games/f%02d.pal", i);
        WriteHostFile(name, bytes, 3);
    }
    FUZZ_CHECK(symlink(outside.c_str(), "games/out") == 0);
    FUZZ_CHECK(symlink((outside + "/secret.pal").c_str(), "games/leak.pal") == 0);
    setenv("VORTALE_DATA", (outside + "/none").c_str(), 1);
    DosSetDrive(root, root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const char* start = kStartPaths[data[0] & 7];
    const int pathSize = kPathSizes[(data[0] >> 3) & 3];
    const int x = kPlaces[(data[0] >> 5) & 7][0];
    const int y = kPlaces[(data[0] >> 5) & 7][1];
    const bool startInWorkDir = (data[1] & 1) != 0;

    std::string script;
    for (std::size_t i = 2; i < size && i < 2 + 32; ++i)
        script += std::string("key ") + kKeys[data[i] % kKeyCount] + "\n";
    // Whatever the keys did, these end the selector and any message box.
    script += "key Esc\nkey e\nkey Esc\nkey e\nkey Esc\n";
    StartHeadlessSession(script.c_str());
    MousePresent = 0;

    std::memset(WorkDir, 0, sizeof WorkDir);
    char buffer[kPathSize + 16];
    std::memset(buffer, '#', sizeof buffer);
    if (startInWorkDir) {
        std::snprintf(WorkDir, sizeof WorkDir, "%s", start);
        buffer[0] = '\0';
    } else {
        std::snprintf(buffer, static_cast<std::size_t>(pathSize), "%s", start);
    }
    // A screen of a different character and attribute in every cell.
    uint8_t* screen = TextMemory();
    for (int i = 0; i < kTextMemorySize; ++i) screen[i] = static_cast<uint8_t>(i * 7 + i / 160);
    uint8_t before[kTextMemorySize];
    std::memcpy(before, screen, sizeof before);
    char workBefore[kWorkDirSize];
    std::memcpy(workBefore, WorkDir, sizeof workBefore);

    const int16_t result =
        FileSelector(static_cast<int16_t>(x), static_cast<int16_t>(y), "Load:", kPatterns, buffer, pathSize);

    FUZZ_CHECK(std::memcmp(screen, before, sizeof before) == 0);
    for (std::size_t i = static_cast<std::size_t>(pathSize); i < sizeof buffer; ++i) FUZZ_CHECK(buffer[i] == '#');
    const std::size_t length = strnlen(buffer, static_cast<std::size_t>(pathSize));
    FUZZ_CHECK(length < static_cast<std::size_t>(pathSize));
    FUZZ_CHECK(strnlen(WorkDir, kWorkDirSize) < static_cast<std::size_t>(kWorkDirSize));
    if (result > 1) {
        FUZZ_CHECK(static_cast<std::size_t>(result) == length);
        DosResolvedPath resolved;
        FUZZ_CHECK(ResolveDosPath(buffer, false, &resolved) && resolved.exists && Inside(RealPath(resolved.host)));
    }
    if (result == 0) FUZZ_CHECK(std::memcmp(WorkDir, workBefore, sizeof workBefore) == 0);
    if (result != 0) {
        char name[kWorkDirSize];
        char dir[kWorkDirSize];
        if (SplitPath(buffer, name, dir)) {
            FUZZ_CHECK(std::strcmp(WorkDir, dir) == 0);
        } else {
            FUZZ_CHECK(std::memcmp(WorkDir, workBefore, sizeof workBefore) == 0);
        }
    }
    return 0;
}
