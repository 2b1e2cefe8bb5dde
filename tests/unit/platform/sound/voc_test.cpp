// Creative Voice File blocks as the voice driver plays them: every block
// type and packing, and files that lie about their lengths.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/common/voc.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The header is the type byte and then the body length as 24 bits, low byte first; a 3-byte body
// gives {type, 3, 0, 0}.
Bytes Block(uint8_t type, const Bytes& body) {
    Bytes b = {type, static_cast<uint8_t>(body.size() & 0xFF), static_cast<uint8_t>((body.size() >> 8) & 0xFF),
               static_cast<uint8_t>(body.size() >> 16)};
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

constexpr uint8_t kTc8000 = 131;  // 1000000 / (256 - 131) = 8000 Hz
// 1000000 / (256 - 156) = 10000 Hz.
constexpr uint8_t kTc10000 = 156;

// Builds a type-1 block whose body is the time constant, the packing byte and then the sample
// bytes; packing 0 is unsigned 8-bit.
Bytes Sound(uint8_t tc, uint8_t packing, const Bytes& data) {
    Bytes body = {tc, packing};
    body.insert(body.end(), data.begin(), data.end());
    return Block(1, body);
}

struct Run {
    uint32_t rate;
    std::vector<int16_t> samples;
};

// Reads the whole recording, in runs of one rate; stops after `limit`.
std::vector<Run> ReadAll(const Bytes& blocks, size_t limit = 100000) {
    // VocRead fills at most 64 samples and reports their rate; 0 means the recording has ended.
    // Because the limit is checked before each read, the total can pass it by up to 63.
    VocReader reader;
    VocOpen(reader, blocks.data(), blocks.size());
    std::vector<Run> runs;
    size_t total = 0;
    int16_t buffer[64];
    uint32_t rate = 0;
    while (total < limit) {
        const size_t n = VocRead(reader, buffer, 64, &rate);
        if (n == 0) break;
        // A new run starts whenever the rate differs from the previous read's, so run boundaries
        // mark rate changes.
        if (runs.empty() || runs.back().rate != rate) runs.push_back({rate, {}});
        runs.back().samples.insert(runs.back().samples.end(), buffer, buffer + n);
        total += n;
    }
    return runs;
}

std::vector<int16_t> Samples(const std::vector<Run>& runs) {
    std::vector<int16_t> all;
    for (const Run& r : runs) all.insert(all.end(), r.samples.begin(), r.samples.end());
    return all;
}

// Unsigned 8-bit samples are centred on 80h and shifted up 8 bits: FFh gives 127*256 = 32512 and
// 00h gives -32768. The type-2 continuation carries bare data at the same rate, so 90h gives 4096
// in the same run.
TEST(VocBlocks, EightBitSoundAndItsContinuation) {
    const auto runs = ReadAll(Cat({Sound(kTc8000, 0, {0x80, 0xFF, 0x00}), Block(2, {0x90}), Block(0, {})}));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].rate, 8000u);
    EXPECT_EQ(runs[0].samples, (std::vector<int16_t>{0, 32512, -32768, 4096}));
}

// Type 3 is silence: length 4 and time constant 156 give 5 zero samples at 10000 Hz, which forms
// its own run. The marker (4) and text (5) blocks add nothing, so the rates go 8000, 10000, 8000.
TEST(VocBlocks, SilenceMarkerAndTextBetweenSounds) {
    const auto runs = ReadAll(Cat({Sound(kTc8000, 0, {0xC0}), Block(3, {4, 0, kTc10000}), Block(4, {7, 0}),
                                   Block(5, {'h', 'i', 0}), Sound(kTc8000, 0, {0x40})}));
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].samples, (std::vector<int16_t>{16384}));
    EXPECT_EQ(runs[1].rate, 10000u);
    EXPECT_EQ(runs[1].samples, std::vector<int16_t>(5, 0));  // length + 1
    EXPECT_EQ(runs[2].samples, (std::vector<int16_t>{-16384}));
}

// Block 6 with count 2 plays the looped sound 3 times before block 7 lets the reader go on.
TEST(VocBlocks, RepeatPlaysCountPlusOneTimes) {
    const auto all =
        Samples(ReadAll(Cat({Block(6, {2, 0}), Sound(kTc8000, 0, {0xC0}), Block(7, {}), Sound(kTc8000, 0, {0x40})})));
    EXPECT_EQ(all, (std::vector<int16_t>{16384, 16384, 16384, -16384}));
}

// Count FFFFh loops until the caller stops reading; here ReadAll's limit of 50000 does.
TEST(VocBlocks, EndlessRepeatGoesOnUntilStopped) {
    const auto all =
        Samples(ReadAll(Cat({Block(6, {0xFF, 0xFF}), Sound(kTc8000, 0, {0xC0, 0xC0}), Block(7, {})}), 50000));
    EXPECT_GE(all.size(), 50000u);
}

// An endless loop whose body yields no samples must be given up rather than spun on, and the
// reader carries on to the sound after block 7.
TEST(VocBlocks, EndlessRepeatOfNothingEnds) {
    const auto all =
        Samples(ReadAll(Cat({Block(6, {0xFF, 0xFF}), Block(4, {1, 0}), Block(7, {}), Sound(kTc8000, 0, {0x40})})));
    EXPECT_EQ(all, (std::vector<int16_t>{-16384}));
}

// Block 8 gives a 16-bit time constant, packing 0 and mode 1 (stereo), overriding the next sound
// block's own constant 131. Here tc = 65536 - 11609 = 53927, and back again 256000000 / 11609 / 2
// = 11026, hence the tolerance. Stereo pairs are averaged: C0h with 40h gives 0.
TEST(VocBlocks, ExtendedBlockGivesRateAndStereoForTheNextSound) {
    // Stereo at 11025 Hz: time constant 65536 - 256000000 / (2 * 11025).
    const uint16_t tc = static_cast<uint16_t>(65536 - 256000000 / (2 * 11025));
    const auto runs = ReadAll(Cat({Block(8, {static_cast<uint8_t>(tc & 0xFF), static_cast<uint8_t>(tc >> 8), 0, 1}),
                                   Sound(kTc8000, 0, {0xC0, 0x40, 0xFF, 0xFF})}));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(static_cast<double>(runs[0].rate), 11025.0, 2.0);
    EXPECT_EQ(runs[0].samples, (std::vector<int16_t>{0, 32512}));
}

// The block-9 header is 12 bytes: a 32-bit rate, then the bit count, the channel count, a 16-bit
// codec and 4 reserved bytes. 0x44AC is 44100; 16-bit data is signed little-endian, so 00 80 gives
// -32768. Stereo 8-bit C0h,C0h averages to 16384.
TEST(VocBlocks, NewFormatSixteenAndEightBit) {
    const Bytes header16 = {0x44, 0xAC, 0, 0, 16, 1, 4, 0, 0, 0, 0, 0};  // 44100 Hz, 16-bit mono, codec 4
    Bytes body16 = header16;
    body16.insert(body16.end(), {0x34, 0x12, 0x00, 0x80});
    const Bytes header8s = {0x22, 0x56, 0, 0, 8, 2, 0, 0, 0, 0, 0, 0};  // 22050 Hz, 8-bit stereo
    Bytes body8s = header8s;
    body8s.insert(body8s.end(), {0xC0, 0xC0});
    const auto runs = ReadAll(Cat({Block(9, body16), Block(9, body8s)}));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].rate, 44100u);
    EXPECT_EQ(runs[0].samples, (std::vector<int16_t>{0x1234, -32768}));
    EXPECT_EQ(runs[1].rate, 22050u);
    EXPECT_EQ(runs[1].samples, (std::vector<int16_t>{16384}));
}

// Packings 1, 2 and 3 give 2, 3 and 4 samples per data byte after the reference byte. In the
// continuation case, 70h gives 1792 then 1792 (the zero nibble holds), and the continuing 70h goes
// on from 1792 to 3584 twice.
TEST(VocBlocks, CreativeAdpcmPackings) {
    // Each block starts with its reference sample (80h: silence level).
    EXPECT_EQ(Samples(ReadAll(Sound(kTc8000, 1, {0x80, 0x7F}))), (std::vector<int16_t>{0, 1792, -1792}));
    EXPECT_EQ(Samples(ReadAll(Sound(kTc8000, 2, {0x80, 0x6D}))), (std::vector<int16_t>{0, 768, 2304, 3328}));
    EXPECT_EQ(Samples(ReadAll(Sound(kTc8000, 3, {0x80, 0x5C}))), (std::vector<int16_t>{0, 1024, 3072, -1024, -1024}));
    // A continuation goes on from the state reached, without a reference.
    EXPECT_EQ(Samples(ReadAll(Cat({Sound(kTc8000, 1, {0x80, 0x70}), Block(2, {0x70})}))),
              (std::vector<int16_t>{0, 1792, 1792, 3584, 3584}));
}

// A length claiming more than the buffer holds plays only the bytes present. A header cut short,
// an empty buffer and a type-9 body shorter than its 12-byte header yield nothing.
TEST(VocBlocks, LengthsPastTheEndAndTruncatedHeadersStopCleanly) {
    Bytes longBlock = Sound(kTc8000, 0, {0xC0, 0xC0});
    // The three length bytes set to FFh make the length FFFFFFh.
    longBlock[1] = 0xFF;
    longBlock[2] = 0xFF;
    longBlock[3] = 0xFF;  // claims 16 MB
    EXPECT_EQ(Samples(ReadAll(longBlock)), (std::vector<int16_t>{16384, 16384}));
    EXPECT_TRUE(ReadAll(Bytes{1, 5}).empty());
    EXPECT_TRUE(ReadAll(Bytes{}).empty());
    EXPECT_TRUE(ReadAll(Block(9, {1, 2, 3})).empty());
    // An unknown packing is passed over.
    EXPECT_EQ(Samples(ReadAll(Cat({Sound(kTc8000, 9, {1, 2, 3}), Sound(kTc8000, 0, {0x40})}))),
              (std::vector<int16_t>{-16384}));
}

TEST(VocBlocks, RatesAreHeldWithinBounds) {
    // Constant 255 would mean 1000000 / 1 Hz, so the rate is clamped to the upper bound.
    EXPECT_EQ(ReadAll(Sound(255, 0, {0x80}))[0].rate, kVocHighestRate);
    // A block-9 header with rate 0, 8 bits, 1 channel and codec 0, followed by one sample; the
    // rate is clamped to the lower bound.
    const Bytes zeroRate = {0, 0, 0, 0, 8, 1, 0, 0, 0, 0, 0, 0, 0x80};
    EXPECT_EQ(ReadAll(Block(9, zeroRate))[0].rate, kVocLowestRate);
}

}  // namespace
