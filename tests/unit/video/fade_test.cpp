// Fades through the colour registers: every channel moves by exactly its
// difference in whole units spread evenly over the frames (after frame k of
// n a channel has moved floor(k * |difference| / n) units), one retrace and
// one whole-DAC write per frame, then the exact target.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "platform/common/machine.h"
#include "platform/timer.h"
#include "tests/support/fixture.h"
#include "video/modes.h"
#include "video/palette_tools.h"

namespace {

using Registers = std::array<uint8_t, kPaletteSize>;

// The timer tick samples the colour registers while the fade waits for the
// retraces (about one frame in four).
std::vector<Registers> samples;
void SampleRegisters() {
    Registers r;
    std::memcpy(r.data(), TheMachine().dac, r.size());
    samples.push_back(r);
}

// The registers after frame k of a fade from `from` to `to` over n frames.
Registers AfterFrame(const Registers& from, const Registers& to, int k, int n) {
    Registers r;
    for (int i = 0; i < kPaletteSize; ++i) {
        const int difference = to[i] - from[i];
        const int moved = k * (difference < 0 ? -difference : difference) / n;
        r[i] = static_cast<uint8_t>(from[i] + (difference < 0 ? -moved : moved));
    }
    return r;
}

Registers Pattern(uint32_t seed) {
    Registers r;
    for (auto& v : r) {
        seed = seed * 1103515245u + 12345u;
        v = static_cast<uint8_t>((seed >> 16) % 64);
    }
    return r;
}

class FadeTest : public probe::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        samples.clear();
    }

    struct Run {
        uint64_t retraces;
        uint32_t registerWrites;
    };
    // Loads `from`, fades with `fade` and measures the frames it took.
    template <typename Fade>
    Run Measure(const Registers& from, Fade fade) {
        WriteDacAll(from.data());
        Machine& m = TheMachine();
        const uint64_t start = m.clockMicros;
        const uint32_t writes = m.videoChanges;
        DosSetTickVector(SampleRegisters);
        fade();
        DosSetTickVector(nullptr);
        return {(m.clockMicros - start + kRetraceMicros / 2) / kRetraceMicros, m.videoChanges - writes};
    }
    static Registers Dac() {
        Registers r;
        std::memcpy(r.data(), TheMachine().dac, r.size());
        return r;
    }
    // Every sample must be the state after some frame, frames never going back.
    static void ExpectSamplesOnTheWay(const Registers& from, const Registers& to, int n) {
        ASSERT_GE(samples.size(), static_cast<size_t>(n / 5));
        int frame = 0;
        for (size_t s = 0; s < samples.size(); ++s) {
            while (frame <= n && AfterFrame(from, to, frame, n) != samples[s]) ++frame;
            ASSERT_LE(frame, n) << "sample " << s << " is no frame of the fade";
        }
    }
};

struct FadeCase {
    const char* name;
    uint32_t fromSeed, toSeed;
    int16_t frames;
};
class FadeToPaletteTest : public FadeTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeToPaletteTest, EveryChannelLandsOnItsTarget) {
    const FadeCase& c = GetParam();
    const Registers from = Pattern(c.fromSeed);
    const Registers to = Pattern(c.toSeed);
    const Run run = Measure(from, [&] { FadeToPalette(to.data(), c.frames); });
    EXPECT_EQ(Dac(), to);
    EXPECT_EQ(run.retraces, static_cast<uint64_t>(c.frames));
    EXPECT_EQ(run.registerWrites, 256u * (c.frames + 1));  // n frames, then the target once more
    ExpectSamplesOnTheWay(from, to, c.frames);
}

INSTANTIATE_TEST_SUITE_P(Cases, FadeToPaletteTest,
                         ::testing::Values(FadeCase{"Full", 1, 2, 65}, FadeCase{"Short", 3, 4, 10},
                                           FadeCase{"SixtyThree", 5, 6, 63}, FadeCase{"OneFrame", 7, 8, 1}),
                         [](const ::testing::TestParamInfo<FadeCase>& param) { return std::string(param.param.name); });

TEST_F(FadeTest, SixtyFiveFramesFromBlackToFullMoveInUnitSteps) {
    Registers black{}, white;
    white.fill(63);
    Measure(black, [&] { FadeToPalette(white.data(), 65); });
    EXPECT_EQ(Dac(), white);
    ExpectSamplesOnTheWay(black, white, 65);
}

TEST_F(FadeTest, FadeToTheSamePaletteWritesItEveryFrameAndOnceMore) {
    const Registers same = Pattern(9);
    const Run run = Measure(same, [&] { FadeToPalette(same.data(), 10); });
    EXPECT_EQ(run.registerWrites, 256u * 11);
    EXPECT_EQ(run.retraces, 10u);
    for (const Registers& s : samples) EXPECT_EQ(s, same);
    EXPECT_EQ(Dac(), same);
}

TEST_F(FadeTest, FadeToColourEndsWithEveryRegisterOnTheColour) {
    const Registers from = Pattern(11);
    const uint8_t colour[3] = {0, 40, 63};
    Registers to;
    for (int i = 0; i < kPaletteSize; ++i) to[i] = colour[i % 3];
    const Run run = Measure(from, [&] { FadeToColour(colour, 30); });
    EXPECT_EQ(Dac(), to);
    EXPECT_EQ(run.retraces, 30u);
    EXPECT_EQ(run.registerWrites, 256u * 31);
    ExpectSamplesOnTheWay(from, to, 30);
}

}  // namespace
