// DOS file services on the host: open, delete, make directory, replace.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/common/dos_paths.h"
#include "platform/common/host_paths.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

bool IsRegularFile(const std::string& hostPath) {
    struct stat info {};
    return stat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// DOS's read-only attribute: the owner may not write the file.
bool IsReadOnly(const std::string& hostPath) {
    struct stat info {};
    return stat(hostPath.c_str(), &info) == 0 && !(info.st_mode & S_IWUSR);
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
        if (!IsRegularFile(resolved.host)) return nullptr;
        if (writes && IsReadOnly(resolved.host)) return nullptr;
    } else if (!writes || hostMode[0] == 'r') {
        return dataFallback ? OpenFromDataFolder(path) : nullptr;
    }
    return std::fopen(resolved.host.c_str(), hostMode.c_str());
}

bool DosDelete(const char* path) {
    DosResolvedPath resolved;
    if (!ResolveDosPath(path, false, &resolved) || resolved.name.empty() || !resolved.exists) return false;
    if (!IsRegularFile(resolved.host) || IsReadOnly(resolved.host)) return false;
    return std::remove(resolved.host.c_str()) == 0;
}

bool DosMakeDirectory(const char* path) {
    DosResolvedPath resolved;
    if (!ResolveDosPath(path, false, &resolved) || resolved.name.empty() || resolved.exists) return false;
    std::error_code error;
    return fs::create_directory(resolved.host, error) && !error;
}

bool DosReplaceFile(const char* from, const char* to) {
    DosResolvedPath source;
    DosResolvedPath target;
    if (!ResolveDosPath(from, false, &source) || source.name.empty() || !source.exists) return false;
    if (!ResolveDosPath(to, false, &target) || target.name.empty()) return false;
    if (!IsRegularFile(source.host)) return false;
    if (target.exists && (!IsRegularFile(target.host) || IsReadOnly(target.host))) return false;
    return std::rename(source.host.c_str(), target.host.c_str()) == 0;
}
