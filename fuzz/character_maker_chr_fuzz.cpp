// .chr character sets: whatever the file holds, loading keeps every byte of
// it except the special counters (words 20..29 of the first record, which
// become 1), a short file leaves the rest of the image as it was, and the
// Character Sequence Menu and every sequence's options menu draw from it
// (keys of any word, sounds of 200, objects of 220, counts of any value)
// without reading outside the image.
#include <cstdio>
#include <cstring>
#include <string>

#include "character_maker/character_maker.h"
#include "fuzz/fuzz_support.h"
#include "platform/common/test_support.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    WriteHostFile("hero.chr", data, size);
    NewCharacterSet(Characters);
    CharacterSet before = Characters;
    std::FILE* file = DosOpen("hero.chr", "rb");
    FUZZ_CHECK(file != nullptr);
    const std::size_t got = std::fread(Characters.bytes, 1, kCharacterSetSize, file);
    std::fclose(file);
    AfterCharacterSetLoad(Characters);
    FUZZ_CHECK(got == (size < kCharacterSetSize ? size : kCharacterSetSize));
    for (int i = 0; i < kCharacterSetSize; ++i) {
        const bool counter = i >= kValuesOffset + 40 && i < kValuesOffset + 60;
        const uint8_t expected =
            counter ? (i % 2 == 0 ? 1 : 0) : (static_cast<std::size_t>(i) < size ? data[i] : before.bytes[i]);
        FUZZ_CHECK(Characters.bytes[i] == expected);
    }
    // The menus, in and out again with Esc: the Character Sequence Menu and
    // the options of one sequence (which one, the input's first byte says).
    StartHeadlessSession("key Esc\nkey Esc\nkey Esc\n");
    CharacterSequenceMenu();
    const int s = size > 0 ? data[0] % kSequenceCount : 0;
    SequenceOptionsMenu(s, SequenceOptionMask(s));
    RecomputeAvailable(Characters, kDropSequence, kSequenceCount - 1);
    for (int t = kDropSequence; t < kSequenceCount; ++t) {
        FUZZ_CHECK(SequenceBytes(Characters, t)[SequenceField::available] <= 1);
    }
    RemoveHostPath("hero.chr");
    return 0;
}
