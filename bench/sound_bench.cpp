// What sound costs in the SDL back end:
//   - the time from PlaySetSound (a speaker tune) and from PlayVoc (a
//     recording) to the first sample of it leaving SDL (the device callback
//     taking it), over many plays started at random moments;
//   - the CPU share of one core while a recording plays (it repeats without
//     end) and the program waits for a key, as a menu does.
//
//   sound_bench [runs] [seconds]
//
// Runs with whatever audio device SDL finds (SDL_AUDIODRIVER=disk writes to
// a file at the device's pace; see docs/benchmarks.md). It needs the SDL
// back end: a display, or SDL_VIDEODRIVER=dummy.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "character_maker/sound_card.h"
#include "character_maker/sound_set.h"
#include "platform/common/sound_mixer.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/timer.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Watches, beside the program's thread, for the first change queued after
// `queuedBefore` and the moment the device callback has taken its sample.
struct Watch {
    std::atomic<bool> done{false};
    double ms = -1;
    std::thread thread;
    void Start(Clock::time_point start) {
        done = false;
        ms = -1;
        uint64_t countBefore = 0, sampleBefore = 0;
        MixerLastQueued(&countBefore, &sampleBefore);
        thread = std::thread([this, countBefore, start] {
            uint64_t count = countBefore, sample = 0;
            while (count == countBefore && Clock::now() - start < std::chrono::seconds(1)) {
                MixerLastQueued(&count, &sample);
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            while (MixerRendered() <= sample && Clock::now() - start < std::chrono::seconds(2)) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            if (MixerRendered() > sample) ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            done = true;
        });
    }
    double Finish() {
        thread.join();
        return ms;
    }
};

void Report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    double sum = 0;
    for (const double v : ms) sum += v;
    std::printf("%-34s median %5.1f ms, mean %5.1f ms, worst %5.1f ms (%zu plays)\n", what, ms[ms.size() / 2],
                sum / static_cast<double>(ms.size()), ms.back(), ms.size());
}

void WriteFile(const char* path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path, "wb");
    if (f == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A recording of 1 kHz at 8000 Hz, 0.1 s, in a repeat that never ends.
std::vector<uint8_t> EndlessRecording() {
    std::vector<uint8_t> v = {'C', 'r', 'e', 'a', 't', 'i', 'v',  'e', ' ', 'V',  'o',  'i',  'c',
                              'e', ' ', 'F', 'i', 'l', 'e', 0x1A, 26,  0,   0x0A, 0x01, 0x29, 0x11};
    for (const int b : {6, 2, 0, 0, 0xFF, 0xFF}) v.push_back(static_cast<uint8_t>(b));
    const int n = 800;
    for (const int b : {1, (n + 2) & 0xFF, (n + 2) >> 8, 0, 131, 0}) v.push_back(static_cast<uint8_t>(b));
    for (int i = 0; i < n; ++i) v.push_back(static_cast<uint8_t>(128 + std::lround(90 * std::sin(2 * M_PI * i / 8.0))));
    for (const int b : {7, 0, 0, 0, 0}) v.push_back(static_cast<uint8_t>(b));
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pause(20, 120);

    // A tune of 1000 Hz in sound 1 and a recording in sound 2.
    for (int step = 0; step < kTuneSteps; ++step) {
        CurrentSoundSet.bytes[step * 2] = 1000 & 0xFF;
        CurrentSoundSet.bytes[step * 2 + 1] = 1000 >> 8;
    }
    std::memcpy(CurrentSoundSet.bytes + kTunesSize + kSoundNameSize, "benchrec", 8);
    WriteFile("sndbench.drv", {0xE9, 0, 0, 'C', 'T', 0, 0, 0});
    WriteFile("benchrec.voc", EndlessRecording());
    SoundConfig config{};
    config.bytes[22] = 1;
    config.bytes[24] = 7;
    config.bytes[26] = 0x20;
    config.bytes[27] = 0x02;
    std::memcpy(config.bytes + kDriverPathOffset, "sndbench.drv", 13);
    if (LoadVoiceDriver(config) != 1) {
        std::fprintf(stderr, "sound_bench: the voice driver did not load\n");
        return 1;
    }

    std::vector<double> tune, voice;
    for (int i = 0; i < runs; ++i) {
        DelayMilliseconds(static_cast<uint32_t>(pause(random)));
        Watch watch;
        const Clock::time_point start = Clock::now();
        watch.Start(start);
        PlaySetSound(0);  // blocks for the tune's 252 ms
        const double ms = watch.Finish();
        if (ms >= 0) tune.push_back(ms);
    }
    for (int i = 0; i < runs; ++i) {
        DelayMilliseconds(static_cast<uint32_t>(pause(random)));
        StopVoice();
        DelayMilliseconds(30);
        Watch watch;
        const Clock::time_point start = Clock::now();
        watch.Start(start);
        PlaySetSound(1);
        while (!watch.done) BiosKeyWaiting();
        const double ms = watch.Finish();
        if (ms >= 0) voice.push_back(ms);
    }
    Report("PlaySetSound, speaker tune", tune);
    Report("PlaySetSound, recording", voice);

    // CPU while the endless recording plays and the program polls the keyboard.
    const double cpu0 = CpuSeconds();
    const Clock::time_point start = Clock::now();
    while (Clock::now() - start < std::chrono::seconds(seconds)) BiosKeyWaiting();
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("CPU while a recording plays: %.2f %% of a core (%.1f s)\n", 100.0 * (CpuSeconds() - cpu0) / wall,
                wall);
    StopVoice();
    CloseVoiceDriver();
    std::remove("sndbench.drv");
    std::remove("benchrec.voc");
    return 0;
}
