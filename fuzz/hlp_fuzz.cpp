// .hlp help screens: a file of any length and content shown as a help
// screen. Text memory then holds the file's first 4000 bytes, FFh after a
// shorter file; the key that closes it is read; nothing outside the screen
// is touched.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "platform/common/test_support.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "textui/prompts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    WriteHostFile("fuzz.hlp", data, size);
    StartHeadlessSession("key q\n");
    FUZZ_CHECK(ShowHelpScreen("fuzz.hlp") == 1);
    static uint8_t ff[kTextMemorySize];
    if (ff[0] == 0) std::memset(ff, 0xFF, sizeof ff);
    const uint8_t* screen = TextMemory();
    const std::size_t read = size < kTextMemorySize ? size : kTextMemorySize;
    FUZZ_CHECK(std::memcmp(screen, data, read) == 0);
    FUZZ_CHECK(std::memcmp(screen + read, ff, kTextMemorySize - read) == 0);
    FUZZ_CHECK(!BiosKeyWaiting());
    return 0;
}
