// The copy of a file into the game area: a temporary file beside the
// destination replaces it in one step once complete, so a failed copy never
// leaves a cut file or destroys one, and a file copied onto itself is left
// alone.
#include "integrator/copy_into_area.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "textui/prompts.h"
#include "textui/text_screen.h"
#include "textui/windows.h"

namespace {

constexpr std::size_t kFirstBufferTry = 64512;
constexpr std::size_t kBufferStep = 512;
constexpr std::size_t kSmallestBuffer = 1024;
constexpr std::size_t kCallEvery = std::size_t{2} << 20;

bool TryAllocate(std::size_t bytes) {
    std::unique_ptr<uint8_t[]> p(new (std::nothrow) uint8_t[bytes]);
    return p != nullptr;
}

// The folder part of a DOS path, with its backslash or colon ("" for a bare name).
std::string FolderOf(const char* path) {
    const std::string text(path);
    const std::size_t cut = text.find_last_of("\\:");
    return cut == std::string::npos ? std::string() : text.substr(0, cut + 1);
}

}  // namespace

CopyOutcome CopyThroughBuffer(std::FILE* in, std::FILE* out, uint8_t* buffer, std::size_t size, void (*between)()) {
    std::size_t sinceCall = 0;
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, size, in);
        if (got > 0 && std::fwrite(buffer, 1, got, out) != got) return CopyOutcome::DiskFull;
        sinceCall += got;
        if (between != nullptr && sinceCall >= kCallEvery) {
            between();
            sinceCall = 0;
        }
        if (got < size) return std::ferror(in) ? CopyOutcome::ReadFailed : CopyOutcome::Copied;
    }
}

std::size_t CopyBufferSize(bool (*allocate)(std::size_t bytes)) {
    for (std::size_t size = kFirstBufferTry - kBufferStep; size > kSmallestBuffer; size -= kBufferStep)
        if (allocate(size)) return size;
    return 0;
}

CopyOutcome CopyFileSafely(const char* source, const char* destination, std::size_t bufferBytes, void (*between)()) {
    std::FILE* in = DosOpen(source, "rb");
    if (in == nullptr) return CopyOutcome::SourceMissing;
    if (DosSameFile(source, destination)) {
        std::fclose(in);
        return CopyOutcome::SameFile;
    }
    const std::string folder = FolderOf(destination);
    std::string temporary(folder.size() + 16, '\0');
    std::FILE* out = DosCreateTempFile(folder.c_str(), temporary.data(), temporary.size());
    if (out == nullptr) {
        std::fclose(in);
        return CopyOutcome::NoDestination;
    }
    temporary.resize(temporary.find('\0'));
    std::unique_ptr<uint8_t[]> buffer(bufferBytes > 0 ? new (std::nothrow) uint8_t[bufferBytes] : nullptr);
    CopyOutcome outcome = CopyOutcome::NoBuffer;
    if (buffer) {
        // The host copies inside its kernel where it can (as cp does);
        // otherwise the bytes go through the buffer.
        switch (DosCopyFileData(in, out, between)) {
            case 1: outcome = CopyOutcome::Copied; break;
            case -1: outcome = CopyOutcome::DiskFull; break;
            case -2: outcome = CopyOutcome::ReadFailed; break;
            default: outcome = CopyThroughBuffer(in, out, buffer.get(), bufferBytes, between); break;
        }
    }
    std::fclose(in);
    // The data on the disk before the name: a full disk shows here at the
    // latest, and a crash leaves the old destination or the whole copy.
    const bool committed = DosCommitFile(out);
    const bool closed = std::fclose(out) == 0;
    if (outcome == CopyOutcome::Copied && !(committed && closed)) outcome = CopyOutcome::DiskFull;
    if (outcome == CopyOutcome::Copied && !DosReplaceFile(temporary.c_str(), destination))
        outcome = CopyOutcome::NoDestination;
    if (outcome != CopyOutcome::Copied) DosDelete(temporary.c_str());
    return outcome;
}

int16_t CopyIntoArea(const char* source, const char* destination) {
    // The box is as wide as the path and four more, within the screen; a
    // path too long for it shows its end.
    const std::size_t length = std::strlen(source);
    const int16_t w = static_cast<int16_t>(std::min<std::size_t>(length + 4, 76));
    const int16_t x = static_cast<int16_t>((80 - w) / 2);
    std::vector<uint8_t> under(static_cast<std::size_t>(WindowBufferSize(w, 3)));
    OpenWindow(x, 10, w, 3, under.data());
    WriteText(x, 10, WindowBackground + 4, " Copying...");
    WriteText(static_cast<int16_t>(x + 1), 12, WindowBackground + 14,
              source + (length > static_cast<std::size_t>(w - 4) ? length - static_cast<std::size_t>(w - 4) : 0));
    // On the screen before the copy starts, and the window kept answering
    // while a big file is copied: a look at the keyboard every 2 MB or so
    // (keys typed meanwhile stay in the buffer), far enough apart that the
    // platform never takes the copy for a program idling in a poll loop.
    WaitVerticalRetrace();
    const CopyOutcome outcome =
        CopyFileSafely(source, destination, CopyBufferSize(TryAllocate), [] { BiosKeyWaiting(); });
    switch (outcome) {
        case CopyOutcome::Copied:
        case CopyOutcome::SameFile: WaitKeyOrClick(1); break;
        case CopyOutcome::SourceMissing: {
            char text[120];
            std::snprintf(text, sizeof text, "File (%s) is missing!", source);
            MessageBox(text, "(C)ontinue", kAnswerWait);
            break;
        }
        case CopyOutcome::NoDestination:
            MessageBox("I cannot open the destination file!", "(C)ontinue", kAnswerWait);
            break;
        case CopyOutcome::NoBuffer:
        case CopyOutcome::ReadFailed: MessageBox("Trouble copying file", "(C)ontinue", kAnswerWait); break;
        case CopyOutcome::DiskFull: MessageBox("Out of Disk space!", "(C)ontinue", kAnswerWait); break;
    }
    CloseWindow(x, 10, w, 3, under.data());
    return outcome == CopyOutcome::Copied || outcome == CopyOutcome::SameFile ? 1 : 0;
}
