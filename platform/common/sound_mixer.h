// The sound output of the virtual PC: one mono stream of 16-bit samples at
// 44100 Hz mixing the speaker's square wave and the voice recording, with
// every change placed at its sample. Safe to call from the audio thread and
// the program's thread.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint32_t kSoundRate = 44100;
// Amplitude of the speaker's square wave.
constexpr int16_t kSpeakerLevel = 8192;

// Sample number at which a moment of the program clock falls.
inline uint64_t SampleAtMicros(uint64_t micros) { return micros * kSoundRate / 1000000; }

// How changes are placed. Exact: at the sample of their clock moment (the
// output follows the program clock). Anchored: the first change after a
// quiet spell is placed `margin` samples after what has been rendered, the
// rest of the burst at their clock distance from it (the output runs on a
// device's own clock).
void MixerSetAnchored(bool anchored, uint32_t marginSamples);
void MixerSpeaker(uint64_t micros, double frequency);  // 0: silent
void MixerVoiceStart(uint64_t micros, const uint8_t* blocks, size_t bytes);
void MixerVoiceStop(uint64_t micros);
// True from a voice start until its last sample has been rendered (or it
// was stopped).
bool MixerVoiceBusy();
// Samples rendered since the reset.
uint64_t MixerRendered();
// How many changes were queued since the reset, and the sample at which
// the last one takes effect (for measuring the output's latency).
void MixerLastQueued(uint64_t* count, uint64_t* sample);
// Renders the next `count` samples.
void MixerRender(int16_t* out, size_t count);
// Back to silence at sample 0.
void MixerReset();
