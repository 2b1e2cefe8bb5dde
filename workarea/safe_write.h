// Writing a whole file so that a failed or interrupted save never leaves a
// truncated file where the old one was.
#pragma once
#include <cstddef>

// Writes `count` bytes to a new temporary file of a fresh name in the
// folder of `path`, commits it to the disk, then puts it in place of `path`
// in one step. True only when every step (create, write, commit, close,
// replace) succeeded; otherwise the old file is untouched and the temporary
// file removed.
bool WriteFileWhole(const char* path, const void* data, std::size_t count);
