// The sound output: recordings resampled cleanly to 44100 Hz, the speaker's
// wave continuous across changes, and the voice status word.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/common/sound_mixer.h"
#include "platform/common/test_support.h"
#include "platform/sound.h"
#include "platform/timer.h"

namespace {

// Power of one frequency in the samples (Goertzel), in dB.
double LevelDb(const std::vector<int16_t>& s, double frequency) {
    const double w = 2 * M_PI * frequency / kSoundRate;
    const double c = 2 * std::cos(w);
    double a = 0, b = 0;
    for (const int16_t x : s) {
        const double y = x + c * a - b;
        b = a;
        a = y;
    }
    const double power = a * a + b * b - c * a * b;
    return 10 * std::log10(power + 1e-9);
}

std::vector<uint8_t> SineRecording(int rate, double frequency, int count) {
    const uint8_t tc = static_cast<uint8_t>(256 - 1000000 / rate);
    std::vector<uint8_t> blocks = {
        1, static_cast<uint8_t>((count + 2) & 0xFF), static_cast<uint8_t>((count + 2) >> 8), 0, tc, 0};
    for (int i = 0; i < count; ++i) {
        blocks.push_back(static_cast<uint8_t>(128 + std::lround(100 * std::sin(2 * M_PI * frequency * i / rate))));
    }
    blocks.push_back(0);
    return blocks;
}

TEST(SoundMixer, ImagesOfTheRecordingsRateAreWellDown) {
    MixerReset();
    const auto blocks = SineRecording(8000, 1000, 8000);  // one second, 1 kHz at 8 kHz
    MixerVoiceStart(0, blocks.data(), blocks.size());
    std::vector<int16_t> out(kSoundRate);
    MixerRender(out.data(), out.size());
    // Skip the filter's start; look at the middle of the second.
    const std::vector<int16_t> middle(out.begin() + 4410, out.begin() + 4410 + 22050);
    const double tone = LevelDb(middle, 1000);
    EXPECT_LT(LevelDb(middle, 7000), tone - 20);
    EXPECT_LT(LevelDb(middle, 9000), tone - 20);
    EXPECT_LT(LevelDb(middle, 15000), tone - 20);
    MixerReset();
}

TEST(SoundMixer, SpeakerWaveGoesOnAcrossAChangeOfFrequency) {
    MixerReset();
    MixerSpeaker(0, 440);
    MixerSpeaker(100000, 1000);  // at sample 4410
    std::vector<int16_t> out(8820);
    MixerRender(out.data(), out.size());
    // Never silent, never a level other than the wave's two.
    for (const int16_t s : out) ASSERT_TRUE(s == kSpeakerLevel || s == -kSpeakerLevel);
    // The half period running at the change is no shorter than the new one's
    // and no longer than the old one's: no jump back to the start of a period.
    size_t from = 4300;
    while (out[from + 1] == out[from]) ++from;  // count whole half periods only
    int run = 0;
    int longest = 0, shortest = 1 << 30;
    for (size_t i = from + 1; i < 4600; ++i) {
        ++run;
        if (out[i + 1] != out[i]) {
            longest = std::max(longest, run);
            shortest = std::min(shortest, run);
            run = 0;
        }
    }
    EXPECT_LE(longest, 51);   // 44100 / 880 = 50.1
    EXPECT_GE(shortest, 21);  // 44100 / 2000 = 22.05
    MixerReset();
}

TEST(VoiceDriver, PortsAndInterruptsOfASoundBlaster) {
    const struct {
        uint16_t port, irq;
        uint8_t result;
    } cases[] = {{0x220, 7, 0}, {0x240, 5, 0}, {0x260, 2, 0}, {0x280, 10, 0}, {0x280, 3, 0},
                 {0x210, 7, 1}, {0x230, 7, 1}, {0x2A0, 7, 1}, {0x220, 4, 1},  {0x220, 9, 1}};
    for (const auto& c : cases) {
        VoiceSetPort(c.port);
        VoiceSetInterrupt(c.irq);
        EXPECT_EQ(VoiceInitialise(), c.result) << std::hex << c.port << " " << std::dec << c.irq;
    }
    VoiceTerminate();
}

TEST(VoiceDriver, StatusWordIsSetExactlyWhileARecordingPlays) {
    StartHeadlessSession("wait 10000\n");
    VoiceSetPort(0x220);
    VoiceSetInterrupt(7);
    ASSERT_EQ(VoiceInitialise(), 0);
    uint16_t status = 0;
    VoiceSetStatusWord(&status);
    const auto blocks = SineRecording(8000, 500, 800);  // 100 ms
    VoiceStartOutput(blocks.data(), blocks.size());
    EXPECT_NE(status, 0);
    DelayMilliseconds(80);
    EXPECT_NE(status, 0);
    DelayMilliseconds(40);
    EXPECT_EQ(status, 0);
    // Stopped at once by function 8.
    VoiceStartOutput(blocks.data(), blocks.size());
    DelayMilliseconds(10);
    VoiceStopOutput();
    EXPECT_EQ(status, 0);
    DelayMilliseconds(10);
    EXPECT_EQ(status, 0);
    VoiceTerminate();
}

}  // namespace
