// config.dat and the voice driver file it names: the settings record is the
// file's first 500 bytes (zeros after a short file); the driver loads only
// when its file holds "CT" at bytes 3 and 4 and the port and interrupt are
// a Sound Blaster's, and a driver path that fills its 472 bytes without a
// NUL is read within them. The input is both the settings and, under the
// name "d", a driver file.
#include <cstring>
#include <string>

#include "character_maker/sound_card.h"
#include "fuzz/fuzz_support.h"

namespace {

bool Allowed(int port, int irq) {
    const bool portOk = port >= 0x220 && port <= 0x280 && (port - 0x220) % 0x20 == 0;
    return portOk && (irq == 2 || irq == 3 || irq == 5 || irq == 7 || irq == 10);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    WriteHostFile("config.dat", data, size);
    WriteHostFile("d", data, size);
    SoundConfig config;
    FUZZ_CHECK(ReadSoundConfig(config) == 1);
    for (int i = 0; i < kSoundConfigSize; ++i) {
        FUZZ_CHECK(config.bytes[i] == (static_cast<std::size_t>(i) < size ? data[i] : 0));
    }
    const int16_t result = LoadVoiceDriver(config);
    FUZZ_CHECK(result == 0 || result == 1 || result == -1);
    const bool named = size > 29 && data[28] == 'd' && data[29] == 0;
    if (named) {
        const bool signature = size >= 5 && data[3] == 'C' && data[4] == 'T';
        const int expected =
            !signature                                                                                           ? 0
            : Allowed(static_cast<uint16_t>(SoundPortWord(config)), static_cast<uint16_t>(SoundIrqWord(config))) ? 1
                                                                                                                 : -1;
        FUZZ_CHECK(result == expected);
    }
    FUZZ_CHECK(VoiceDriverLoaded() == (result == 1));
    CloseVoiceDriver();
    FUZZ_CHECK(!VoiceDriverLoaded());
    RemoveHostPath("config.dat");
    RemoveHostPath("d");
    return 0;
}
