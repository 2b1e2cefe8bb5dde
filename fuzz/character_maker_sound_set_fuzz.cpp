// .snd sound sets: the first 2160 bytes are the tunes (a short file leaves
// the rest as it was), the next 270 the names (missing names empty); every
// recording name read from the set is NUL-terminated within 9 characters.
#include <cstring>
#include <string>

#include "character_maker/sound_set.h"
#include "fuzz/fuzz_support.h"
#include "platform/common/test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    WriteHostFile("set.snd", data, size);
    StartHeadlessSession("type set.snd\nkey Enter\nkey Esc\nkey Esc\n");
    SoundSet set;
    std::memset(set.bytes, 0xA5, sizeof set.bytes);
    FUZZ_CHECK(LoadSoundSet("Enter name of sound set to load: ", "*.snd\0", set) == 1);
    for (int i = 0; i < kSoundSetSize; ++i) {
        uint8_t expected = 0;
        if (static_cast<std::size_t>(i) < size && (i < kTunesSize || size >= static_cast<std::size_t>(kTunesSize))) {
            expected = data[i];
        } else if (i < kTunesSize) {
            expected = 0xA5;
        }
        FUZZ_CHECK(set.bytes[i] == expected);
    }
    for (int n = 0; n < kSoundCount; ++n) {
        char name[kSoundNameSize + 1];
        RecordingName(set, n, name);
        FUZZ_CHECK(std::strlen(name) <= kSoundNameSize);
    }
    RemoveHostPath("set.snd");
    return 0;
}
