// DOS files and directories of the virtual PC.
//
// Paths are as DOS sees them: backslash separators, optional drive letter
// (only C:), components of at most 8 + 3 characters (longer ones are cut as
// DOS cuts them), letter case ignored. Drive C: is the root of a host folder
// (VORTALE_DRIVE_C, or the starting directory); no path reaches outside it.
// Files created get lower-case host names; existing files are found
// whatever their case. Files are reached only inside drive C:: a host link
// that leads out of the folder is a file or directory that does not exist.
// A write past the process's file-size limit fails like any other write.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

// Opens a file like fopen. A bare name (no drive, no backslash) opened for
// reading that is not in the current directory is also looked for in the
// suite's data folder (help screens). Returns null on failure.
std::FILE* DosOpen(const char* path, const char* mode);
// Function 5Bh: creates `path` and opens it for reading and writing, only
// when no entry of that name exists (a link of that name is never
// followed). Null on failure, errno EEXIST when the name is taken.
std::FILE* DosCreateNewFile(const char* path);
// Function 5Ah: creates a new file of a unique name (eight hex digits) in
// `directory` ("" for the current one, else ending in a backslash), as
// DosCreateNewFile does, and puts its path in `path`. Null on failure.
std::FILE* DosCreateTempFile(const char* directory, char* path, std::size_t pathSize);
// Function 68h: writes the stream's buffer and the file's data to the
// disk. False when either fails.
bool DosCommitFile(std::FILE* file);
// Function 41h. Returns true when the file was deleted.
bool DosDelete(const char* path);
// Function 39h. Returns true when the directory was made.
bool DosMakeDirectory(const char* path);
// Replaces `to` with `from` in one step (both in the same directory), and
// commits the directory; used to save without ever leaving a half-written
// file behind. Refuses a read-only `to`, and a `to` that is a link out of
// the drive.
bool DosReplaceFile(const char* from, const char* to);

// True when both paths name one existing file of the drive, however they
// are spelt (case, drive letter, a dot folder, or two links to one file).
bool DosSameFile(const char* first, const char* second);

// Copies what is left of `from` to `to` inside the host's kernel, without
// passing the bytes through the program (both files just opened, nothing
// read or written through the streams yet). 1 when every byte was copied;
// 0 when the host cannot copy between these files and nothing was copied
// (copy through a buffer then); -1 when a write failed (a full disk, the
// file-size limit); -2 when a read failed. `between`, when given, is
// called after every 2 MB.
int DosCopyFileData(std::FILE* from, std::FILE* to, void (*between)() = nullptr);

constexpr uint8_t kDosAttrReadOnly = 0x01;
constexpr uint8_t kDosAttrHidden = 0x02;
constexpr uint8_t kDosAttrSystem = 0x04;
constexpr uint8_t kDosAttrDirectory = 0x10;
constexpr uint8_t kDosAttrArchive = 0x20;

// The disk transfer area of a directory search (functions 4Eh / 4Fh).
struct DosFindData {
    char name[13];   // 8.3 name as DOS returns it: upper case, NUL-terminated
    uint8_t attrib;  // attributes of the entry found
    uint32_t size;   // file size in bytes
    int handle;      // the search in progress (platform's own)
};
// Find first: `pattern` is a path whose last component may hold * and ?.
// Normal files are always found; directories only when `attrib` has 10h;
// read-only, hidden and system files only when `attrib` has those bits.
// Returns true when an entry was found.
bool DosFindFirst(const char* pattern, uint8_t attrib, DosFindData* find);
bool DosFindNext(DosFindData* find);
// Ends a search early (the platform keeps search state per handle).
void DosFindClose(DosFindData* find);
