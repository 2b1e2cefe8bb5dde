// Saves go to a fresh temporary file beside the target and replace it only
// when the whole file has been written and committed to the disk.
#include "workarea/safe_write.h"

#include <cstdio>
#include <string>

#include "platform/files.h"

namespace {

// The folder part of a DOS path, with its backslash ("" for a bare name).
std::string FolderOf(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\:");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace

bool WriteFileWhole(const char* path, const void* data, std::size_t count) {
    const std::string folder = FolderOf(path);
    // A name of its own for every save, created new: never a file of the
    // user's, a link, or another program's temporary file.
    std::string temporary(folder.size() + 16, '\0');
    std::FILE* file = DosCreateTempFile(folder.c_str(), temporary.data(), temporary.size());
    if (file == nullptr) return false;
    temporary.resize(temporary.find('\0'));
    bool ok = std::fwrite(data, 1, count, file) == count;
    // On the disk before it takes the old file's place: a crash leaves the
    // old file or the new one.
    ok = DosCommitFile(file) && ok;
    ok = std::fclose(file) == 0 && ok;
    ok = ok && DosReplaceFile(temporary.c_str(), path);
    if (!ok) DosDelete(temporary.c_str());
    return ok;
}
