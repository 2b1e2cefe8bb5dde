// The sound card settings (config.dat, written by the game player) and the
// voice driver they name.
#pragma once
#include <cstdint>

constexpr int kSoundConfigSize = 500;
constexpr int kDriverPathOffset = 28;
constexpr int kDriverPathSize = kSoundConfigSize - kDriverPathOffset;  // 472

struct SoundConfig {
    uint8_t bytes[kSoundConfigSize];
};
int16_t SoundCardWord(const SoundConfig& config);  // offset 22: 1 = a Sound Blaster
int16_t SoundIrqWord(const SoundConfig& config);   // offset 24
int16_t SoundPortWord(const SoundConfig& config);  // offset 26
// True when the game player has not stored the card's settings yet.
bool SoundNotInitialised(const SoundConfig& config);

// Reads the first 500 bytes of config.dat in the current directory (a
// shorter file leaves zeros). 1 when read; 0 when it cannot be opened and
// the defaults were filled in (no card, interrupt 7, port 220h, "NotInit").
int16_t ReadSoundConfig(SoundConfig& config);

// 1 loaded (or already), 0 the driver file failed to load, -1 the card did
// not initialise. The file must hold "CT" at bytes 3 and 4; its code is
// never run: the virtual PC provides the driver's functions.
int16_t LoadVoiceDriver(const SoundConfig& config);
// The start-up step: reads the settings and loads the driver, with the
// messages that say what went wrong. The program runs on in every case.
void StartSound();
// At exit: waits for a playing recording to end (at most a few seconds),
// then ends the driver's use of the card.
void CloseVoiceDriver();
// True while the driver is loaded.
bool VoiceDriverLoaded();
// The voice status word: non-zero while a recording plays.
extern uint16_t VoiceStatus;
