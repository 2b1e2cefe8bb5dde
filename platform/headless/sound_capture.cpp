// Keeps the samples of a headless run and writes them as WAV files.
#include "platform/headless/sound_capture.h"

#include <cstdio>
#include <vector>

#include "platform/common/machine.h"
#include "platform/common/sound_clock.h"
#include "platform/common/sound_mixer.h"

namespace {

// Never destroyed: the program's exit handler may still make sound.
std::vector<int16_t>& Kept() {
    static std::vector<int16_t>* samples = new std::vector<int16_t>;
    return *samples;
}

void Put32(std::FILE* f, uint32_t v) {
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                          static_cast<uint8_t>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

void Put16(std::FILE* f, uint16_t v) {
    const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

}  // namespace

void CaptureRender(uint64_t count, bool keep) {
    int16_t buffer[1024];
    std::vector<int16_t>& kept = Kept();
    while (count > 0) {
        const size_t n = count < 1024 ? static_cast<size_t>(count) : 1024;
        MixerRender(buffer, n);
        if (keep) kept.insert(kept.end(), buffer, buffer + n);
        count -= n;
    }
}

void CaptureReset() { Kept().clear(); }

bool WriteSoundDump(const char* path) {
    // What the clock has reached is produced first: a dump right after a
    // tune holds all of it. Before any sound the run was silent.
    const uint64_t target = SampleAtMicros(TheMachine().clockMicros);
    const uint64_t rendered = MixerRendered();
    if (!SoundOnDevice() && target > rendered) CaptureRender(target - rendered, true);
    std::vector<int16_t>& kept = Kept();
    std::FILE* f = std::fopen(path, "wb");
    if (f == nullptr) return false;
    const uint32_t bytes = static_cast<uint32_t>(kept.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    Put32(f, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, kSoundRate);
    Put32(f, kSoundRate * 2);
    Put16(f, 2);
    Put16(f, 16);
    std::fwrite("data", 1, 4, f);
    Put32(f, bytes);
    for (const int16_t s : kept) Put16(f, static_cast<uint16_t>(s));
    const bool ok = std::ferror(f) == 0;
    if (std::fclose(f) != 0 || !ok) return false;
    kept.clear();
    return true;
}
