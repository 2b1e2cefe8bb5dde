// Creative Voice File blocks to 16-bit mono samples.
#include "platform/common/voc.h"

#include <algorithm>

namespace {

// The type byte that opens each block header; the next three bytes hold the body's length,
// little-endian, so a header takes four bytes.
enum BlockType : uint8_t {
    kEnd = 0,
    kSound = 1,
    kContinue = 2,
    kSilence = 3,
    kMarker = 4,
    kText = 5,
    kRepeatStart = 6,
    kRepeatEnd = 7,
    kExtended = 8,
    kNewSound = 9,
};

// Takes a 64-bit rate so that large values are held rather than wrapped: a rate of 0 (a
// continuation with no sound block before it) becomes 1000, and a time constant of 255 (1000000
// Hz) becomes 48000.
uint32_t HoldRate(uint64_t rate) {
    return static_cast<uint32_t>(std::clamp<uint64_t>(rate, kVocLowestRate, kVocHighestRate));
}

// Codes 0 to 3 are those of sound and extended blocks, which pass 8 bits; in a new-format block
// code 0 with 16 bits gives 16-bit PCM. Any other code is Unknown, and blocks of that packing are
// passed over unplayed.
VocPacking PackingOf(unsigned code, unsigned bits) {
    switch (code) {
        case 0: return bits == 16 ? VocPacking::Pcm16 : VocPacking::Pcm8;
        case 1: return VocPacking::Adpcm4;
        case 2: return VocPacking::Adpcm3;
        case 3: return VocPacking::Adpcm2;
        case 4: return VocPacking::Pcm16;
        case 0x200: return VocPacking::Adpcm4;
        default: return VocPacking::Unknown;
    }
}

// Little-endian fields; Read16 gives at most 65535.
uint32_t Read16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t Read24(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16); }
uint32_t Read32(const uint8_t* p) { return Read24(p) | (static_cast<uint32_t>(p[3]) << 24); }

// One code of Creative's ADPCM: `bits` wide, its top bit the sign; the step
// grows after large codes and shrinks after zero ones.
int16_t ExpandCode(VocReader& r, unsigned code, int bits, int shift) {
    const unsigned sign = code & (1u << (bits - 1));
    const int magnitude = static_cast<int>(code & ((1u << (bits - 1)) - 1));
    // With a 4-bit code 0x5 at step 0: magnitude 5, diff 5 << 7 = 640 added to the predictor.
    const int32_t diff = magnitude << (7 + r.step + shift);
    // The predictor's range keeps the doubled sample within int16.
    r.predictor = std::clamp<int32_t>(r.predictor + (sign != 0 ? -diff : diff), -16384, 16256);
    // The step grows at magnitude 5 or more for 4-bit codes, 3 or more for 3-bit codes, and 1 or
    // more for 2-bit codes, and never passes 3.
    if (magnitude >= 2 * bits - 3 && r.step < 3) {
        ++r.step;
    } else if (magnitude == 0 && r.step > 0) {
        --r.step;
    }
    return static_cast<int16_t>(r.predictor * 2);
}

// Up to four samples are pushed per byte, after DecodeNext has reset the count, so `pending` has
// room to spare.
void Push(VocReader& r, int16_t sample) { r.pending[r.pendingCount++] = sample; }

// Decodes the next byte (or frame of bytes) of the sound block into
// `pending`. False when the block is used up.
bool DecodeNext(VocReader& r) {
    r.pendingCount = 0;
    r.pendingNext = 0;
    // One frame: a 16-bit stereo frame is 4 bytes, and an ADPCM frame is one byte.
    const size_t frameBytes = (r.packing == VocPacking::Pcm16 ? 2u : 1u) * static_cast<size_t>(r.channels);
    // The first byte of an ADPCM block sets the predictor and is given as a sample: 0x90 gives
    // predictor 2048 and sample 4096. A continuation block leaves needReference false, so the
    // predictor carries on.
    if (r.needReference && r.packing != VocPacking::Pcm8 && r.packing != VocPacking::Pcm16) {
        if (r.blockLeft < 1) return false;
        const uint8_t reference = r.data[r.pos];
        ++r.pos;
        --r.blockLeft;
        r.needReference = false;
        r.predictor = (reference - 128) * 128;
        r.step = 0;
        Push(r, static_cast<int16_t>((reference - 128) * 256));
        return true;
    }
    // A partial frame at the block's end is dropped; the reader still moves past its bytes.
    if (r.blockLeft < frameBytes) {
        r.pos += r.blockLeft;
        r.blockLeft = 0;
        return false;
    }
    const uint8_t* p = &r.data[r.pos];
    r.pos += frameBytes;
    r.blockLeft -= frameBytes;
    switch (r.packing) {
        case VocPacking::Pcm8: {
            int32_t sum = 0;
            // The channels are averaged into one mono sample.
            for (int c = 0; c < r.channels; ++c) sum += (p[c] - 128) * 256;
            Push(r, static_cast<int16_t>(sum / r.channels));
            break;
        }
        case VocPacking::Pcm16: {
            int32_t sum = 0;
            for (int c = 0; c < r.channels; ++c) sum += static_cast<int16_t>(Read16(p + 2 * c));
            Push(r, static_cast<int16_t>(sum / r.channels));
            break;
        }
        case VocPacking::Adpcm4:
            Push(r, ExpandCode(r, p[0] >> 4, 4, 0));
            Push(r, ExpandCode(r, p[0] & 0x0F, 4, 0));
            break;
        case VocPacking::Adpcm3:
            Push(r, ExpandCode(r, p[0] >> 5, 3, 0));
            Push(r, ExpandCode(r, (p[0] >> 2) & 0x07, 3, 0));
            // The third code has only two bits, so a byte holds three codes (3 + 3 + 2).
            Push(r, ExpandCode(r, p[0] & 0x03, 2, 0));
            break;
        case VocPacking::Adpcm2:
            // Two-bit codes use an extra shift of 2, which widens each step.
            Push(r, ExpandCode(r, p[0] >> 6, 2, 2));
            Push(r, ExpandCode(r, (p[0] >> 4) & 0x03, 2, 2));
            Push(r, ExpandCode(r, (p[0] >> 2) & 0x03, 2, 2));
            Push(r, ExpandCode(r, p[0] & 0x03, 2, 2));
            break;
        case VocPacking::Unknown: break;
    }
    return true;
}

void StartSoundBlock(VocReader& r, size_t length, uint32_t rate, VocPacking packing, int channels) {
    r.blockLeft = length;
    r.rate = rate;
    r.packing = packing;
    // The ADPCM packings are mono only.
    const bool adpcm = packing == VocPacking::Adpcm4 || packing == VocPacking::Adpcm3 || packing == VocPacking::Adpcm2;
    r.channels = adpcm ? 1 : channels;
    // The PCM packings ignore this flag in DecodeNext.
    r.needReference = true;
    if (packing == VocPacking::Unknown) {
        // Not a packing the card plays: the block is passed over.
        r.pos += length;
        r.blockLeft = 0;
    }
}

// Reads block headers until there is something to play (sound data or
// silence) or the recording ends.
void NextBlock(VocReader& r) {
    const size_t size = r.data.size();
    // Headers are read only while there is nothing left to play, so a block is consumed lazily as
    // VocRead asks for it.
    while (!r.ended && r.blockLeft == 0 && r.silenceLeft == 0) {
        if (r.pos >= size || r.data[r.pos] == kEnd) {
            r.ended = true;
            return;
        }
        // Fewer than four bytes cannot hold a header.
        if (size - r.pos < 4) {
            r.ended = true;
            return;
        }
        const uint8_t type = r.data[r.pos];
        size_t length = Read24(&r.data[r.pos + 1]);
        r.pos += 4;
        // A block that claims more than the file holds gets what is there.
        length = std::min(length, size - r.pos);
        const uint8_t* p = &r.data[r.pos];
        switch (type) {
            case kSound:
                // The body of a sound block starts with its time constant and packing bytes, which
                // are not sound data.
                if (length < 2) {
                    r.pos += length;
                    break;
                }
                r.pos += 2;
                // The extended block's settings apply to this one sound block only and then lapse.
                if (r.extended) {
                    StartSoundBlock(r, length - 2, r.extendedRate, r.extendedPacking, r.extendedChannels);
                    r.extended = false;
                } else {
                    StartSoundBlock(r, length - 2, HoldRate(VocRateFromTimeConstant(p[0])), PackingOf(p[1], 8), 1);
                }
                break;
            case kContinue:
                // More data in the packing of the block before, without a new
                // reference sample.
                r.blockLeft = length;
                if (r.rate == 0) {
                    r.rate = HoldRate(0);
                    r.packing = VocPacking::Pcm8;
                }
                if (r.packing == VocPacking::Unknown) {
                    r.pos += length;
                    r.blockLeft = 0;
                }
                break;
            case kSilence:
                if (length >= 3) {
                    // The length field counts one fewer than the samples it gives: 0x0063 gives
                    // 100 samples of silence.
                    r.silenceLeft = Read16(p) + 1;
                    r.rate = HoldRate(VocRateFromTimeConstant(p[2]));
                }
                r.pos += length;
                break;
            case kExtended:
                if (length >= 4) {
                    const uint32_t tc = Read16(p);
                    const int channels = p[3] == 1 ? 2 : 1;
                    // Since tc is at most 65535, the divisor is at least 1. With tc 65280 the
                    // divisor is 256, giving 1000000 Hz mono, which is held at 48000; stereo
                    // halves the rate.
                    const uint32_t divisor = 65536 - tc;
                    r.extended = true;
                    r.extendedChannels = channels;
                    r.extendedRate = HoldRate(256000000ull / divisor / static_cast<unsigned>(channels));
                    r.extendedPacking = PackingOf(p[2], 8);
                }
                r.pos += length;
                break;
            case kNewSound:
                if (length < 12) {
                    r.pos += length;
                    break;
                }
                {
                    // The new-format header is 12 bytes: a 32-bit rate, bits, channels, a 16-bit
                    // codec, and four bytes that are skipped.
                    const uint32_t rate = Read32(p);
                    const unsigned bits = p[4];
                    const int channels = p[5] == 2 ? 2 : 1;
                    const unsigned codec = Read16(p + 6);
                    r.pos += 12;
                    StartSoundBlock(r, length - 12, HoldRate(rate), PackingOf(codec, bits), channels);
                }
                break;
            case kRepeatStart:
                if (length >= 2) {
                    const uint32_t count = Read16(p);
                    r.repeating = true;
                    r.endless = count == 0xFFFF;
                    r.repeatsLeft = count;  // plays count + 1 times in all
                    r.pos += length;
                    r.repeatStart = r.pos;
                    // The repeat's start is saved so that its end can tell whether the pass gave
                    // any samples.
                    r.samplesAtRepeatStart = r.samplesGiven;
                } else {
                    r.pos += length;
                }
                break;
            case kRepeatEnd:
                r.pos += length;
                if (r.repeating) {
                    // A pass that gave no sound would loop without end.
                    const bool silentPass = r.samplesGiven == r.samplesAtRepeatStart;
                    // With a count of 1, the first end jumps back and leaves repeatsLeft at 0; the
                    // second end stops the repeat, so the section plays twice.
                    if (!silentPass && (r.endless || r.repeatsLeft > 0)) {
                        if (!r.endless) --r.repeatsLeft;
                        r.pos = r.repeatStart;
                        r.samplesAtRepeatStart = r.samplesGiven;
                    } else {
                        r.repeating = false;
                    }
                }
                break;
            case kMarker:
            case kText:
            // Markers, text and unknown types are skipped by their length.
            default: r.pos += length; break;
        }
    }
}

}  // namespace

// tc 156 gives 10000 Hz; since tc is at most 255, the divisor is never 0.
uint32_t VocRateFromTimeConstant(uint8_t tc) { return 1000000u / (256u - tc); }

void VocOpen(VocReader& reader, const uint8_t* blocks, size_t size) {
    // Clears all state from an earlier recording; the blocks are copied, so the caller's buffer is
    // not needed afterwards.
    reader = VocReader{};
    if (blocks != nullptr && size > 0) reader.data.assign(blocks, blocks + size);
    // With no data the reader starts ended, and VocRead gives 0.
    reader.ended = reader.data.empty();
}

// Serves pending samples first, then silence, then the next decoded frame, then the next header.
// *rate is written only when a sample is given, so a read that returns 0 leaves it unchanged.
size_t VocRead(VocReader& r, int16_t* out, size_t max, uint32_t* rate) {
    size_t n = 0;
    while (n < max) {
        if (r.pendingNext < r.pendingCount) {
            *rate = r.rate;
            out[n++] = r.pending[r.pendingNext++];
            ++r.samplesGiven;
            continue;
        }
        if (r.silenceLeft > 0) {
            *rate = r.rate;
            const size_t take = std::min<size_t>(max - n, r.silenceLeft);
            std::fill(out + n, out + n + take, int16_t{0});
            n += take;
            r.silenceLeft -= static_cast<uint32_t>(take);
            r.samplesGiven += take;
            continue;
        }
        if (r.blockLeft > 0) {
            // Samples already given keep their rate; the new rate starts the next read.
            if (n > 0 && *rate != r.rate) break;
            // A failed decode leaves blockLeft at 0, so the loop goes on to the next header.
            if (!DecodeNext(r)) continue;
            continue;
        }
        const uint32_t before = r.rate;
        NextBlock(r);
        if (r.ended) break;
        // A header that changes the rate ends the read before its samples are given.
        if (n > 0 && r.rate != before) break;
    }
    return n;
}
