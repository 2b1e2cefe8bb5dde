// A sound set's speaker tune: 36 steps of 7 ms at their frequencies, 252 ms
// of the program's time, heard as one wave.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "character_maker/sound_set.h"
#include "platform/common/machine.h"
#include "platform/common/test_support.h"
#include "platform/headless/sound_capture.h"

namespace {

// Skips the 44-byte header and reads the rest as little-endian 16-bit samples. A missing file or a
// short header gives an empty vector.
std::vector<int16_t> ReadWavSamples(const char* path) {
    std::vector<int16_t> samples;
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return samples;
    uint8_t header[44];
    if (std::fread(header, 1, 44, f) == 44) {
        uint8_t b[2];
        while (std::fread(b, 1, 2, f) == 2) samples.push_back(static_cast<int16_t>(b[0] | (b[1] << 8)));
    }
    std::fclose(f);
    return samples;
}

void SetStep(SoundSet& set, int sound, int step, uint16_t frequency) {
    // Each sound holds 36 two-byte little-endian frequencies, so sound 3, step 5 starts at byte (3
    // * 36 + 5) * 2 = 226.
    set.bytes[(sound * 36 + step) * 2] = static_cast<uint8_t>(frequency & 0xFF);
    set.bytes[(sound * 36 + step) * 2 + 1] = static_cast<uint8_t>(frequency >> 8);
}

TEST(SpeakerTune, ThirtySixStepsOfSevenMilliseconds) {
    StartHeadlessSession("wait 10000\n");
    SoundSet set{};
    // Steps 0-11 play 1000 Hz, steps 12-23 are silent with frequency 0, and steps 24-35 play 2000
    // Hz.
    for (int step = 0; step < 36; ++step) SetStep(set, 3, step, step < 12 ? 1000 : step < 24 ? 0 : 2000);
    const uint64_t before = TheMachine().clockMicros;
    PlaySpeakerTune(set, 3);
    EXPECT_EQ(TheMachine().clockMicros - before, 252000u);
    ASSERT_TRUE(WriteSoundDump("tune.wav"));
    const std::vector<int16_t> s = ReadWavSamples("tune.wav");
    // The clock is in microseconds, so this gives the tune's first sample at 44100 samples a
    // second; 252 ms then spans 11113 samples.
    const size_t start = before * 44100 / 1000000;
    ASSERT_GE(s.size(), start + 11113);
    // 12 steps (84 ms, 3704 samples) of 1000 Hz: 84 periods.
    auto changes = [&](size_t from, size_t to) {
        int n = 0;
        for (size_t i = from + 1; i < to; ++i) n += (s[i] > 0) != (s[i - 1] > 0) ? 1 : 0;
        return n;
    };
    // Each period crosses zero twice, so 84 periods give 168 sign changes and 2000 Hz gives 336.
    // Two samples are skipped at each step boundary.
    EXPECT_NEAR(changes(start, start + 3704), 168, 2);
    for (size_t i = start + 3706; i < start + 7408; ++i) ASSERT_EQ(s[i], 0) << i;  // the silent steps
    EXPECT_NEAR(changes(start + 7410, start + 11112), 336, 2);
    for (size_t i = start + 11114; i < s.size(); ++i) ASSERT_EQ(s[i], 0) << i;  // the speaker is off after
}

TEST(SpeakerTune, NoSoundPlaysNothingAndTakesNoTime) {
    StartHeadlessSession("wait 10000\n");
    const uint64_t before = TheMachine().clockMicros;
    PlaySetSound(30);
    PlaySetSound(200);
    EXPECT_EQ(TheMachine().clockMicros, before);
}

}  // namespace
