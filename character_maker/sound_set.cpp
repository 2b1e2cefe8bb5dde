// Sound sets and playing their sounds: speaker tunes and recordings.
#include "character_maker/sound_set.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "character_maker/sound_card.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "textui/file_dialogs.h"
#include "textui/windows.h"
#include "workarea/config.h"

SoundSet CurrentSoundSet{};

namespace {

// The recording buffer: allocated at the first play, kept while files fit.
std::vector<uint8_t> recording;
bool haveRecording = false;

}  // namespace

uint16_t TuneStep(const SoundSet& set, int sound, int step) {
    const uint8_t* at = set.bytes + (sound * kTuneSteps + step) * 2;
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}

void RecordingName(const SoundSet& set, int sound, char out[kSoundNameSize + 1]) {
    std::memcpy(out, set.bytes + kTunesSize + sound * kSoundNameSize, kSoundNameSize);
    out[kSoundNameSize] = '\0';
}

int16_t LoadSoundSet(const char* prompt, const char* patterns, SoundSet& set) {
    char path[kPathSize] = "";
    if (FileSelector(5, 7, prompt, patterns, path, sizeof path) == 0) return 0;
    std::FILE* file = DosOpen(path, "rb");
    if (file == nullptr) {
        MessageBox("Can't Find file!", "(C)ontinue", kAnswerWait);
        return 0;
    }
    // A short file leaves the rest of the tunes as they were and the
    // missing names empty.
    size_t got = std::fread(set.bytes, 1, kTunesSize, file);
    std::memset(set.bytes + kTunesSize, 0, kSoundNamesSize);
    if (got == kTunesSize) got = std::fread(set.bytes + kTunesSize, 1, kSoundNamesSize, file);
    std::fclose(file);
    return 1;
}

void PlaySpeakerTune(const SoundSet& set, int sound) {
    for (int step = 0; step < kTuneSteps; ++step) {
        const uint16_t frequency = TuneStep(set, sound, step);
        if (frequency == 0) {
            SpeakerGate(false);
        } else {
            const uint32_t divisor = kTimerClockHz / frequency;
            SpeakerSetDivisor(static_cast<uint16_t>(divisor > 0xFFFF ? 0xFFFF : divisor));
            SpeakerGate(true);
        }
        DelayMilliseconds(kTuneStepMs);
    }
    SpeakerGate(false);
}

void PlaySetSound(int n) {
    if (n < 0 || n >= kSoundCount) return;
    char name[kSoundNameSize + 1];
    RecordingName(CurrentSoundSet, n, name);
    if (name[0] != '\0' && name[0] != ' ') {
        // When the recording cannot be played nothing is heard.
        PlayVoc(name);
        return;
    }
    PlaySpeakerTune(CurrentSoundSet, n);
}

void FreeRecordingBuffer() {
    recording.clear();
    recording.shrink_to_fit();
    haveRecording = false;
}

int16_t PlayVoc(const char* name) {
    if (!VoiceDriverLoaded()) return 0;
    if (VoiceStatus != 0) StopVoice();
    char path[kPathSize];
    BuildFileName(path, sizeof path, WorkDir, name, ".voc");
    std::FILE* file = DosOpen(path, "rb");
    if (file == nullptr) return 0;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    // Recordings must be shorter than 64 KB.
    if (size < 0 || size >= kLargestRecording || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return 0;
    }
    const size_t length = static_cast<size_t>(size);
    if (haveRecording && length > recording.size()) FreeRecordingBuffer();
    if (!haveRecording) {
        recording.assign(length, 0);
        haveRecording = true;
    }
    const size_t got = length > 0 ? std::fread(recording.data(), 1, length, file) : 0;
    std::fclose(file);
    if (got != length) {
        FreeRecordingBuffer();
        return 0;
    }
    if (length < 2 || recording[0] != 'C' || recording[1] != 'r') {
        FreeRecordingBuffer();
        return 0;
    }
    // The first data block lies at the header's offset (26 in standard
    // files); one that lies past the file leaves nothing to play.
    const size_t first = length >= 22 ? static_cast<size_t>(recording[20] | (recording[21] << 8)) : length;
    if (first >= length) return 0;
    VoiceStartOutput(recording.data() + first, length - first);
    return 1;
}

void StopVoice() {
    if (VoiceDriverLoaded()) VoiceStopOutput();
}
