// Copying a file chosen outside the game area into it, with the " Copying..."
// box and its messages.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

// How a copy ended.
enum class CopyOutcome {
    Copied,         // the destination now holds the source's bytes
    SameFile,       // source and destination are one file: nothing to copy
    SourceMissing,  // the source cannot be opened
    NoDestination,  // no file can be made in the destination's folder, or it cannot be replaced
    NoBuffer,       // no copy buffer of more than 1024 bytes
    DiskFull,       // fewer bytes written than read, or the data not on the disk
    ReadFailed,     // the source could not be read to its end
};

// The copy buffer: from 64512 bytes, 512 less at every try, the first try
// 64000; 0 when nothing above 1024 bytes can be had. `allocate` returns
// false when that many bytes cannot be had.
std::size_t CopyBufferSize(bool (*allocate)(std::size_t bytes));

// Copies `source` to `destination` through a new temporary file in the
// destination's folder that takes the destination's place only when every
// byte is written and on the disk; on any failure the destination is as it
// was and the temporary file gone. No message, no drawing; `between`, when
// given, is called after every 2 MB or so.
CopyOutcome CopyFileSafely(const char* source, const char* destination, std::size_t bufferBytes,
                           void (*between)() = nullptr);

// The copy where the host cannot copy inside its kernel: every byte of
// `in` to `out` through `buffer` of `size` bytes, `between` called after
// every 2 MB or so. Copied, DiskFull (a short write) or ReadFailed.
CopyOutcome CopyThroughBuffer(std::FILE* in, std::FILE* out, uint8_t* buffer, std::size_t size, void (*between)());

// Shows " Copying..." with the source path, copies, and on a failure says
// why in a message box; on success the box stays up for a second. 1 when
// the destination holds the file afterwards (also when it was the source
// itself), else 0.
int16_t CopyIntoArea(const char* source, const char* destination);
