// config.dat and the voice driver.
#include "character_maker/sound_card.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "character_maker/sound_set.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "textui/windows.h"

// Reads the sound settings from config.dat and, when they select a sound card, loads and starts
// the voice driver they name. StartSound runs at start-up: with no file it builds defaults
// carrying a NotInit marker, with the marker still there it only shows a message, and it loads the
// driver only when the card word is 1. The driver's state lives in one file-level record, so a
// second LoadVoiceDriver does nothing and CloseVoiceDriver does nothing unless a load succeeded.
// VoiceStatus is handed to the driver, and the exit waits on it.
uint16_t VoiceStatus = 0;

namespace {

constexpr char kNotInit[] = "NotInit";
// No real driver comes near this; a bigger file would not have fitted in
// DOS memory either.
constexpr long kLargestDriver = 640L * 1024;
// How long the exit waits for a recording that is still playing.
constexpr int kLongestExitWaitMs = 5000;

struct Driver {
    bool loaded = false;
    std::vector<uint8_t> image;
};
Driver driver;

// Reads a little-endian 16-bit word: the bytes 0x20 then 0x02 at offset 26 give 0x0220.
int16_t Word(const SoundConfig& c, int offset) {
    return static_cast<int16_t>(c.bytes[offset] | (c.bytes[offset + 1] << 8));
}

}  // namespace

int16_t SoundCardWord(const SoundConfig& config) { return Word(config, 22); }
int16_t SoundIrqWord(const SoundConfig& config) { return Word(config, 24); }
int16_t SoundPortWord(const SoundConfig& config) { return Word(config, 26); }

// Compares the seven letters only, without a terminating NUL.
bool SoundNotInitialised(const SoundConfig& config) {
    return std::memcmp(config.bytes + kDriverPathOffset, kNotInit, 7) == 0;
}

int16_t ReadSoundConfig(SoundConfig& config) {
    // Zeroed first, so a short file leaves the remaining bytes 0. The function returns 0 when
    // defaults were built and 1 when the file was read, whatever its length.
    std::memset(config.bytes, 0, sizeof config.bytes);
    std::FILE* file = DosOpen("config.dat", "rb");
    if (file == nullptr) {
        // The card word at offset 22 stays 0 in the defaults.
        config.bytes[20] = 13;
        config.bytes[24] = 7;
        config.bytes[26] = 0x20;
        config.bytes[27] = 0x02;
        std::memcpy(config.bytes + kDriverPathOffset, kNotInit, sizeof kNotInit);
        return 0;
    }
    const size_t got = std::fread(config.bytes, 1, sizeof config.bytes, file);
    (void)got;
    std::fclose(file);
    return 1;
}

int16_t LoadVoiceDriver(const SoundConfig& config) {
    // Returns 1 when loaded now or earlier. It returns 0 when the file cannot be opened or fully
    // read, is larger than kLargestDriver, or lacks 'C' and 'T' at bytes 3 and 4. It returns -1
    // when the driver's initialisation fails.
    if (driver.loaded) return 1;
    // The path is NUL-terminated within its 472 bytes, or ends there.
    char path[kDriverPathSize + 1];
    std::memcpy(path, config.bytes + kDriverPathOffset, kDriverPathSize);
    path[kDriverPathSize] = '\0';
    std::FILE* file = DosOpen(path, "rb");
    if (file == nullptr) return 0;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    // The size is checked before any memory is allocated, and the file is rewound for the read.
    if (size < 0 || size > kLargestDriver || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return 0;
    }
    std::vector<uint8_t> image(static_cast<size_t>(size));
    const size_t got = size > 0 ? std::fread(image.data(), 1, image.size(), file) : 0;
    std::fclose(file);
    if (got != image.size()) return 0;
    if (image.size() < 5 || image[3] != 'C' || image[4] != 'T') return 0;
    // Port and interrupt are set from the config before initialisation.
    VoiceSetPort(static_cast<uint16_t>(SoundPortWord(config)));
    VoiceSetInterrupt(static_cast<uint16_t>(SoundIrqWord(config)));
    if (VoiceInitialise() != 0) return -1;
    VoiceSetStatusWord(&VoiceStatus);
    // The image and the loaded state are kept only after every check and the initialisation have
    // passed.
    driver.image = std::move(image);
    driver.loaded = true;
    return 1;
}

bool VoiceDriverLoaded() { return driver.loaded; }

void StartSound() {
    // Static, so the record outlives StartSound.
    static SoundConfig config;
    ReadSoundConfig(config);
    if (SoundNotInitialised(config)) {
        MessageBox("Run RUNVORT to initialize", "sound card information.", 5);
        return;
    }
    // Any card word other than 1 leaves sound without a driver and shows no message.
    if (SoundCardWord(config) != 1) return;
    const int16_t result = LoadVoiceDriver(config);
    if (result == 0) {
        MessageBox("Sound card voice driver cannot be loaded!", ".VOC file sounds cannot be played.", 5);
    } else if (result == -1) {
        MessageBox("Sound Blaster interrupt or port is set up incorrectly", ".VOC file sounds cannot be played.", 5);
    }
}

void CloseVoiceDriver() {
    if (!driver.loaded) return;
    // A recording that repeats without end would hold the exit forever: the
    // wait is cut short and the recording stopped.
    for (int waited = 0; VoiceStatus != 0 && waited < kLongestExitWaitMs; waited += 50) DelayMilliseconds(50);
    // The recording is stopped before its buffer is freed and the driver terminated.
    if (VoiceStatus != 0) StopVoice();
    FreeRecordingBuffer();
    VoiceTerminate();
    driver.image.clear();
    driver.loaded = false;
}
