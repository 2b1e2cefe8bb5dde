// DOS file services on the host: open, create new, create temporary,
// commit, delete, make directory, replace. Every file is reached beneath
// drive C:'s folder (host_beneath.h): a link that leads out of it is a file
// that does not exist.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/common/dos_paths.h"
#include "platform/common/host_beneath.h"
#include "platform/common/host_paths.h"
#include "platform/files.h"

namespace {

bool IsRegularFile(const std::string& hostPath) {
    struct stat info {};
    return stat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A write past the process's file-size limit fails (EFBIG) and is reported
// like any failed write, instead of the signal ending the program.
void IgnoreFileSizeSignal() {
    static const bool ignored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

// The C library's mode for a DOS open mode ("rb", "wb", "r+b", ...); text
// and binary are the same on the host. False for anything else.
bool HostMode(const char* mode, std::string* hostMode, bool* writes) {
    if (mode == nullptr || (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a')) return false;
    *hostMode = mode[0];
    *writes = mode[0] != 'r';
    for (const char* p = mode + 1; *p != '\0'; ++p) {
        if (*p == '+') {
            *writes = true;
            *hostMode += '+';
        } else if (*p != 'b' && *p != 't') {
            return false;
        }
    }
    return true;
}

// open(2) flags of a C library mode.
int OpenFlags(const std::string& hostMode) {
    const bool update = hostMode.size() > 1;
    switch (hostMode[0]) {
        case 'r': return update ? O_RDWR : O_RDONLY;
        case 'w': return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
        default: return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
    }
}

// Opens a file of the drive as a stream: regular files only (never blocks
// on a FIFO or device).
std::FILE* OpenStream(const std::string& relative, int flags, const std::string& hostMode) {
    const int fd = OpenBeneath(DosDriveRoot(), relative, flags | O_NONBLOCK, 0666);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    std::FILE* file = fdopen(fd, hostMode.c_str());
    if (file == nullptr) close(fd);
    return file;
}

// What DOS sees of an entry of the drive.
struct EntryState {
    bool regular = false;
    bool readOnly = false;  // DOS's read-only attribute: the owner may not write it
};

EntryState StateOf(const DosResolvedPath& resolved) {
    EntryState state;
    struct stat info {};
    if (resolved.exists && StatBeneath(DosDriveRoot(), resolved.relative, &info)) {
        state.regular = S_ISREG(info.st_mode);
        state.readOnly = !(info.st_mode & S_IWUSR);
    }
    return state;
}

// The host name of the last component.
std::string EntryName(const DosResolvedPath& resolved) {
    const size_t slash = resolved.relative.find_last_of('/');
    return slash == std::string::npos ? resolved.relative : resolved.relative.substr(slash + 1);
}

// The folder holding the last component, for the *at calls; -1 on failure.
int OpenFolderOf(const DosResolvedPath& resolved, int flags) {
    return OpenBeneath(DosDriveRoot(), resolved.relativeDirectory, flags | O_DIRECTORY);
}

// True when the folder has an entry of that name that DOS does not see as
// a file or directory (a link out of the drive).
bool NameTaken(const DosResolvedPath& resolved) {
    if (resolved.exists) return true;
    const int folder = OpenFolderOf(resolved, O_PATH);
    if (folder < 0) return true;
    struct stat info {};
    const bool taken = fstatat(folder, EntryName(resolved).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    close(folder);
    return taken;
}

// A bare name opened for reading that is not in the current directory is
// looked for in the suite's data folder (help screens).
std::FILE* OpenFromDataFolder(const char* name) {
    std::string dosName;
    if (!DosNameOfComponent(name, false, &dosName)) return nullptr;
    const std::string folder = DataDirectory();
    std::string hostName;
    if (!FindHostEntry(folder, dosName, &hostName)) return nullptr;
    const std::string hostPath = folder + "/" + hostName;
    if (!IsRegularFile(hostPath)) return nullptr;
    return std::fopen(hostPath.c_str(), "rb");
}

// Names of temporary files: eight hex digits, different in every process
// and every call.
uint32_t NextTemporaryNumber() {
    static uint64_t state = 0;
    if (state == 0) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        state = (static_cast<uint64_t>(getpid()) << 32) ^ static_cast<uint64_t>(now) ^ 0x9E3779B97F4A7C15u;
    }
    // splitmix64
    state += 0x9E3779B97F4A7C15u;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return static_cast<uint32_t>(z ^ (z >> 31));
}

}  // namespace

std::FILE* DosOpen(const char* path, const char* mode) {
    std::string hostMode;
    bool writes = false;
    if (!HostMode(mode, &hostMode, &writes)) return nullptr;
    const bool dataFallback = !writes && IsBareDosName(path);
    DosResolvedPath resolved;
    if (!ResolveDosPath(path, false, &resolved) || resolved.name.empty()) {
        return dataFallback && path != nullptr && *path != '\0' ? OpenFromDataFolder(path) : nullptr;
    }
    if (resolved.exists) {
        // DOS opens files only: not directories, nor read-only files for
        // writing.
        const EntryState state = StateOf(resolved);
        if (!state.regular) return nullptr;
        if (writes && state.readOnly) return nullptr;
    } else if (!writes || hostMode[0] == 'r') {
        return dataFallback ? OpenFromDataFolder(path) : nullptr;
    }
    if (writes) IgnoreFileSizeSignal();
    return OpenStream(resolved.relative, OpenFlags(hostMode), hostMode);
}

std::FILE* DosCreateNewFile(const char* path) {
    DosResolvedPath resolved;
    if (!ResolveDosPath(path, false, &resolved) || resolved.name.empty()) {
        errno = ENOENT;
        return nullptr;
    }
    if (resolved.exists) {
        errno = EEXIST;
        return nullptr;
    }
    IgnoreFileSizeSignal();
    // O_EXCL: a name already taken, even by a link, fails with EEXIST.
    return OpenStream(resolved.relative, O_RDWR | O_CREAT | O_EXCL, "w+");
}

std::FILE* DosCreateTempFile(const char* directory, char* path, std::size_t pathSize) {
    if (directory == nullptr || path == nullptr) return nullptr;
    const std::string folder(directory);
    if (!folder.empty() && folder.back() != '\\' && folder.back() != ':') return nullptr;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[9];
        std::snprintf(name, sizeof name, "%08X", static_cast<unsigned>(NextTemporaryNumber()));
        const std::string candidate = folder + name;
        if (candidate.size() + 1 > pathSize) return nullptr;
        if (std::FILE* file = DosCreateNewFile(candidate.c_str())) {
            std::memcpy(path, candidate.c_str(), candidate.size() + 1);
            return file;
        }
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

bool DosCommitFile(std::FILE* file) { return file != nullptr && std::fflush(file) == 0 && fsync(fileno(file)) == 0; }

bool DosDelete(const char* path) {
    DosResolvedPath resolved;
    if (!ResolveDosPath(path, false, &resolved) || resolved.name.empty() || !resolved.exists) return false;
    const EntryState state = StateOf(resolved);
    if (!state.regular || state.readOnly) return false;
    const int folder = OpenFolderOf(resolved, O_PATH);
    if (folder < 0) return false;
    const bool deleted = unlinkat(folder, EntryName(resolved).c_str(), 0) == 0;
    close(folder);
    return deleted;
}

bool DosMakeDirectory(const char* path) {
    DosResolvedPath resolved;
    if (!ResolveDosPath(path, false, &resolved) || resolved.name.empty() || resolved.exists) return false;
    const int folder = OpenFolderOf(resolved, O_PATH);
    if (folder < 0) return false;
    const bool made = mkdirat(folder, EntryName(resolved).c_str(), 0777) == 0;
    close(folder);
    return made;
}

bool DosSameFile(const char* first, const char* second) {
    DosResolvedPath a;
    DosResolvedPath b;
    if (!ResolveDosPath(first, false, &a) || a.name.empty() || !a.exists) return false;
    if (!ResolveDosPath(second, false, &b) || b.name.empty() || !b.exists) return false;
    struct stat infoA {};
    struct stat infoB {};
    return StatBeneath(DosDriveRoot(), a.relative, &infoA) && StatBeneath(DosDriveRoot(), b.relative, &infoB) &&
           infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
}

int DosCopyFileData(std::FILE* from, std::FILE* to, void (*between)()) {
    const int in = fileno(from);
    const int out = fileno(to);
    if (in < 0 || out < 0 || std::fflush(to) != 0) return 0;
    constexpr std::size_t kStep = std::size_t{2} << 20;
    bool copiedAny = false;
    for (;;) {
        const ssize_t n = copy_file_range(in, nullptr, out, nullptr, kStep, 0);
        if (n > 0) {
            copiedAny = true;
            if (between != nullptr) between();
            continue;
        }
        if (n == 0) return 1;
        if (errno == EINTR) continue;
        if (!copiedAny && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
                           errno == EBADF || errno == EPERM))
            return 0;
        return errno == ENOSPC || errno == EFBIG || errno == EDQUOT ? -1 : -2;
    }
}

bool DosReplaceFile(const char* from, const char* to) {
    DosResolvedPath source;
    DosResolvedPath target;
    if (!ResolveDosPath(from, false, &source) || source.name.empty() || !source.exists) return false;
    if (!ResolveDosPath(to, false, &target) || target.name.empty()) return false;
    if (!StateOf(source).regular) return false;
    if (target.exists) {
        const EntryState state = StateOf(target);
        if (!state.regular || state.readOnly) return false;
    } else if (NameTaken(target)) {
        return false;  // a link out of the drive: left alone
    }
    const int sourceFolder = OpenFolderOf(source, O_PATH);
    const int targetFolder = OpenFolderOf(target, O_RDONLY);
    const bool replaced =
        sourceFolder >= 0 && targetFolder >= 0 &&
        renameat(sourceFolder, EntryName(source).c_str(), targetFolder, EntryName(target).c_str()) == 0;
    // The new name on the disk too, so that a power cut after a save
    // finds the new file.
    if (replaced) fsync(targetFolder);
    if (sourceFolder >= 0) close(sourceFolder);
    if (targetFolder >= 0) close(targetFolder);
    return replaced;
}
