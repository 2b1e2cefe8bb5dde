// The DOS path layer: any path, opened, searched, written, made, deleted
// and saved to, in a drive C: that holds links leading out of it (a folder,
// a file, a missing file; absolute and relative) and links that stay
// inside, through openat2 and through the fallback. Nothing outside the
// drive is ever read, listed, written, made or deleted; a resolved path is
// the drive's root followed by its host names, and what exists lies in the
// drive; a file opened is a regular file of the drive.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/common/dos_paths.h"
#include "platform/common/host_beneath.h"
#include "platform/files.h"
#include "workarea/safe_write.h"

namespace {

std::string root;     // the drive: the run's current folder
std::string outside;  // a folder beside it
ino_t secretInode = 0;

std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

bool Inside(const std::string& path) {
    return path == root ||
           (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

void Link(const std::string& target, const std::string& name) {
    FUZZ_CHECK(symlink(target.c_str(), name.c_str()) == 0);
}

void BuildDrive() {
    ClearHostFolder(root);
    MakeHostFolder("games/sub");
    MakeHostFolder("Work");
    const uint8_t bytes[] = {'a', 'b', 'c'};
    WriteHostFile("games/sub/deep.pal", bytes, 3);
    WriteHostFile("games/Level1.PAL", bytes, 3);
    WriteHostFile("top.pal", bytes, 1);
    Link(outside, "games/out");
    Link("../../outside", "games/up");
    Link(outside + "/secret.pal", "games/leak.pal");
    Link(outside + "/missing.pal", "games/dangle.pal");
    Link("sub", "games/inner");
    Link("sub/deep.pal", "games/alias.pal");
}

// Outside holds its one file, unchanged.
void CheckOutside() {
    FUZZ_CHECK(CountHostEntries(outside) == 1);
    std::string secret;
    FUZZ_CHECK(ReadHostFile(outside + "/secret.pal", &secret) && secret == "secret");
}

void CheckResolved(const char* path, bool pattern) {
    DosResolvedPath r;
    if (!ResolveDosPath(path, pattern, &r)) return;
    FUZZ_CHECK(r.host == (r.relative.empty() ? root : root + "/" + r.relative));
    FUZZ_CHECK(r.directory == (r.relativeDirectory.empty() ? root : root + "/" + r.relativeDirectory));
    FUZZ_CHECK(("/" + r.relative + "/").find("/../") == std::string::npos);
    FUZZ_CHECK(("/" + r.relative + "/").find("//") == std::string::npos || r.relative.empty());
    if (r.exists) FUZZ_CHECK(Inside(RealPath(r.host)));
}

void CheckOpened(std::FILE* file) {
    if (file == nullptr) return;
    struct stat info {};
    FUZZ_CHECK(fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) && info.st_ino != secretInode);
    std::fclose(file);
}

void CheckSearch(const char* pattern, uint8_t attrib) {
    DosFindData find{};
    int entries = 0;
    for (bool found = DosFindFirst(pattern, attrib, &find); found && entries < 64; found = DosFindNext(&find)) {
        ++entries;
        const std::string name(find.name);
        FUZZ_CHECK(name != "OUT" && name != "UP" && name != "LEAK.PAL" && name != "DANGLE.PAL");
        std::string dosName;
        FUZZ_CHECK(name == "." || name == ".." || (DosNameOfHostEntry(name, &dosName) && dosName == name));
    }
    DosFindClose(&find);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    root = RealPath(".");
    outside = RealPath("..") + "/outside";
    MakeHostFolder(outside);
    const uint8_t secret[] = {'s', 'e', 'c', 'r', 'e', 't'};
    WriteHostFile(outside + "/secret.pal", secret, sizeof secret);
    struct stat info {};
    FUZZ_CHECK(stat((outside + "/secret.pal").c_str(), &info) == 0);
    secretInode = info.st_ino;
    // No data folder: a bare name is looked for in the drive only.
    setenv("VORTALE_DATA", (outside + "/none").c_str(), 1);
    BuildDrive();
    DosSetDrive(root, root + "/games");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const uint8_t flags = data[0];
    const std::string path(reinterpret_cast<const char*>(data + 1), size - 1);
    const char* dosPath = path.c_str();  // up to the first NUL, as DOS takes it
    UseBeneathFallback((flags & 1) != 0);

    switch ((flags >> 1) & 3) {
        case 0:
            CheckResolved(dosPath, false);
            CheckOpened(DosOpen(dosPath, "rb"));
            break;
        case 1:
            CheckResolved(dosPath, true);
            CheckSearch(dosPath, static_cast<uint8_t>(flags & 0xF0) | kDosAttrDirectory);
            break;
        case 2: {
            std::FILE* file = DosOpen(dosPath, (flags & 8) ? "ab" : "wb");
            if (file != nullptr) std::fputs("x", file);
            CheckOpened(file);
            DosMakeDirectory(dosPath);
            CheckOpened(DosCreateNewFile(dosPath));
            if (flags & 16) DosReplaceFile("\\TOP.PAL", dosPath);
            if (flags & 32) DosDelete(dosPath);
            CheckOutside();
            BuildDrive();
            break;
        }
        default: {
            const uint8_t bytes[] = {'s', 'a', 'v', 'e', 'd'};
            if (WriteFileWhole(dosPath, bytes, sizeof bytes)) {
                DosResolvedPath r;
                FUZZ_CHECK(ResolveDosPath(dosPath, false, &r) && r.exists && Inside(RealPath(r.host)));
                std::string saved;
                FUZZ_CHECK(ReadHostFile(r.host, &saved) && saved == "saved");
            }
            CheckOutside();
            BuildDrive();
            break;
        }
    }
    UseBeneathFallback(false);
    return 0;
}
