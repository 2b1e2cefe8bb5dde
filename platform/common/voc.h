// The blocks of a Creative Voice File as the Sound Blaster voice driver
// plays them, decoded to 16-bit mono samples. The reader walks the blocks
// lazily, so that a repeat that never ends plays until it is stopped.
//
// Blocks: 0 end, 1 sound data (time constant, packing), 2 continuation,
// 3 silence, 4 marker, 5 text, 6 repeat start, 7 repeat end, 8 extended
// (time constant and packing for the next sound block, mono or stereo),
// 9 sound data of the new format (rate, bits, channels, codec).
// Packings: 8-bit unsigned, 4-bit, 2.6-bit and 2-bit Creative ADPCM,
// 16-bit signed. Stereo is mixed to mono.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Rates are held within these bounds, whatever a time constant says.
constexpr uint32_t kVocLowestRate = 1000;
constexpr uint32_t kVocHighestRate = 48000;

enum class VocPacking : uint8_t { Pcm8, Adpcm4, Adpcm3, Adpcm2, Pcm16, Unknown };

struct VocReader {
    std::vector<uint8_t> data;  // the blocks, from the first one
    size_t pos = 0;             // next block header
    bool ended = false;
    // The sound data block being played.
    size_t blockLeft = 0;  // bytes of it not yet decoded
    VocPacking packing = VocPacking::Pcm8;
    uint32_t rate = 0;
    int channels = 1;
    bool needReference = false;  // ADPCM: the next byte is the reference sample
    int32_t predictor = 0;
    int step = 0;
    // Silence still to give.
    uint32_t silenceLeft = 0;
    // Rate and packing set by an extended block for the next sound block.
    bool extended = false;
    uint32_t extendedRate = 0;
    VocPacking extendedPacking = VocPacking::Pcm8;
    int extendedChannels = 1;
    // The repeat in progress.
    bool repeating = false;
    bool endless = false;
    uint32_t repeatsLeft = 0;
    size_t repeatStart = 0;
    uint64_t samplesAtRepeatStart = 0;
    uint64_t samplesGiven = 0;
    // Samples decoded from a byte and not given yet (up to four from one
    // ADPCM byte), all at `rate`.
    int16_t pending[8] = {};
    int pendingCount = 0;
    int pendingNext = 0;
};

// Starts reading `size` bytes of blocks (copied).
void VocOpen(VocReader& reader, const uint8_t* blocks, size_t size);
// Gives up to `max` samples, all at one rate (*rate); a change of rate ends
// a read. 0 when the recording has ended.
size_t VocRead(VocReader& reader, int16_t* out, size_t max, uint32_t* rate);

// Sample rate of a sound block's time constant: 1000000 / (256 - tc).
uint32_t VocRateFromTimeConstant(uint8_t tc);
