/*
 * Host-side helpers for the fuzz targets: a failed check reports and aborts, and the file and
 * folder helpers swallow filesystem errors through error_code overloads instead of throwing,
 * except that a failed write is itself a failed check.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

void FuzzCheckFailed(const char* file, int line, const char* condition) {
    std::fprintf(stderr, "%s:%d: does not hold: %s\n", file, line, condition);
    // Flushing before abort keeps the message from being lost with the process.
    std::fflush(stderr);
    std::abort();
}

void WriteHostFile(const std::string& path, const uint8_t* data, std::size_t size) {
    // Truncation means a size of 0 still leaves an empty file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (size > 0) out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    FUZZ_CHECK(out.good());
}

bool ReadHostFile(const std::string& path, std::string* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // Stream-buffer iterators copy raw bytes, NULs and whitespace included.
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void RemoveHostPath(const std::string& path) {
    std::error_code error;
    fs::remove_all(path, error);
}

void MakeHostFolder(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
}

void ClearHostFolder(const std::string& folder) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        // remove_all deletes a link itself, not its target, so links leading out of the drive
        // leave outside files alone; a failed entry does not stop the rest.
        fs::remove_all(it->path(), ignored);
    }
}

int CountHostEntries(const std::string& folder) {
    std::error_code error;
    int count = 0;
    // A missing folder gives 0.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) ++count;
    return count;
}
