// What the fuzz targets share: a check that stops the run with the input
// saved, and host files of the target's drive C: (its current folder).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Stops the run when a property that must hold for every input does not:
// libFuzzer then saves the input as crash-*.
#define FUZZ_CHECK(condition) ((condition) ? static_cast<void>(0) : FuzzCheckFailed(__FILE__, __LINE__, #condition))

[[noreturn]] void FuzzCheckFailed(const char* file, int line, const char* condition);

// Host files relative to the current folder, which is drive C:.
void WriteHostFile(const std::string& path, const uint8_t* data, std::size_t size);
// The whole file; false when it cannot be read.
bool ReadHostFile(const std::string& path, std::string* bytes);
// Removes a file or folder tree, and makes a folder (with its parents).
void RemoveHostPath(const std::string& path);
void MakeHostFolder(const std::string& path);
// Removes everything in a host folder, keeping the folder.
void ClearHostFolder(const std::string& folder);
// Number of entries in a host folder ("." and ".." not counted).
int CountHostEntries(const std::string& folder);
