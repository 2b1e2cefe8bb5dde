// Sound sets (.snd): 30 speaker tunes and the names of 30 recordings, and
// playing a set's sound.
#pragma once
#include <cstdint>

constexpr int kSoundCount = 30;
constexpr int kTuneSteps = 36;
constexpr int kTuneStepMs = 7;
constexpr int kTunesSize = kSoundCount * kTuneSteps * 2;  // 2160
constexpr int kSoundNameSize = 9;
constexpr int kSoundNamesSize = kSoundCount * kSoundNameSize;  // 270
constexpr int kSoundSetSize = kTunesSize + kSoundNamesSize;    // 2430
// Recordings of this size or more are refused.
constexpr long kLargestRecording = 65536;

struct SoundSet {
    uint8_t bytes[kSoundSetSize];
};
// The sound set in use (silent tunes and no recordings until one is loaded).
extern SoundSet CurrentSoundSet;

uint16_t TuneStep(const SoundSet& set, int sound, int step);
// Recording name of a sound, NUL-terminated, at most 9 characters.
void RecordingName(const SoundSet& set, int sound, char out[kSoundNameSize + 1]);

// The file selector with `prompt` and `patterns` in the work area, then the
// tunes and names of the chosen file. 1 when read.
int16_t LoadSoundSet(const char* prompt, const char* patterns, SoundSet& set);
// Plays sound n (0..29; 30 and anything beyond: nothing): its recording
// when it has one, else its speaker tune (252 ms, blocking).
void PlaySetSound(int n);
// Plays a speaker tune: 36 steps of 7 ms.
void PlaySpeakerTune(const SoundSet& set, int sound);
// Plays WorkDir + name + ".voc" in the background. 1 when it started.
int16_t PlayVoc(const char* name);
void StopVoice();
// The recording buffer, kept between plays.
void FreeRecordingBuffer();
