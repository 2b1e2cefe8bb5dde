// Saves go to a temporary file beside the target and replace it only when
// the whole file has been written and closed.
#include "workarea/safe_write.h"

#include <cstdio>
#include <string>

#include "platform/files.h"

namespace {

// The temporary file's name, in the same folder as the target (a DOS 8.3
// name, so that the platform maps it like any other).
constexpr const char kTemporaryName[] = "vtsave.tmp";

std::string TemporaryPathFor(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\:");
    const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    return folder + kTemporaryName;
}

}  // namespace

bool WriteFileWhole(const char* path, const void* data, std::size_t count) {
    const std::string temporary = TemporaryPathFor(path);
    std::FILE* file = DosOpen(temporary.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(data, 1, count, file) == count;
    ok = std::fclose(file) == 0 && ok;
    ok = ok && DosReplaceFile(temporary.c_str(), path);
    if (!ok) DosDelete(temporary.c_str());
    return ok;
}
