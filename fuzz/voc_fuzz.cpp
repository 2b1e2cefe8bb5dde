// Creative Voice File blocks as the voice driver plays them: whatever the
// blocks say (lengths past the end, repeats without end, unknown packings,
// any rate), reading gives samples at rates within the held bounds and never
// reads outside the data; the mixer resamples what comes to 44100 Hz.
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/common/sound_mixer.h"
#include "platform/common/voc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    VocReader reader;
    VocOpen(reader, data, size);
    int16_t buffer[512];
    uint64_t total = 0;
    // An endless repeat goes on; a bounded read stops it.
    while (total < 200000) {
        uint32_t rate = 0;
        const std::size_t n = VocRead(reader, buffer, 512, &rate);
        FUZZ_CHECK(n <= 512);
        if (n == 0) break;
        FUZZ_CHECK(rate >= kVocLowestRate && rate <= kVocHighestRate);
        total += n;
    }
    MixerReset();
    MixerVoiceStart(0, data, size);
    std::vector<int16_t> out(4096);
    MixerRender(out.data(), out.size());
    MixerReset();
    return 0;
}
