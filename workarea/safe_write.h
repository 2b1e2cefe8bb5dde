// Writing a whole file so that a failed or interrupted save never leaves a
// truncated file where the old one was.
#pragma once
#include <cstddef>

// Writes `count` bytes to a temporary file in the folder of `path`, then
// puts it in place of `path` in one step. True only when every step (open,
// write, close, replace) succeeded; otherwise the old file is untouched and
// the temporary file removed.
bool WriteFileWhole(const char* path, const void* data, std::size_t count);
