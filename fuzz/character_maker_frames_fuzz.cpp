// The frame editor on a character set read from disk: whatever the frames
// of the edited sequence hold (block numbers outside the set, shoot frames
// of any monster, moves of +-30000, pauses of 0 or less, orientation bytes
// of any value), the editor draws the stage with its trail, the figure of
// every frame and the preview while it plays, never reading or writing
// outside a buffer and never hanging. Stepping through the frames changes
// no byte of the set and no block of the character set (the screen under
// the figure goes to records 50 and 51 only); then a few edits are made.
#include <cstring>
#include <memory>
#include <string>

#include "character_maker/character_blocks.h"
#include "character_maker/character_maker.h"
#include "character_maker/frame_editor.h"
#include "fuzz/fuzz_support.h"
#include "input/timer.h"
#include "platform/common/test_support.h"
#include "video/palette_tools.h"

namespace {

// Step back through all eleven places, leave. With `play`, the preview
// first plays for 1.2 s (every frame of ten at the shortest pause); that
// takes long, so only an eighth of the inputs do it.
std::string NavigationScript(bool play) {
    std::string s = play ? "wait 1200\n" : "wait 20\n";
    for (int i = 0; i < 11; ++i) s += "key Left\nwait 5\n";
    return s + "key Esc\nkey Esc\nkey Esc\n";
}

// Keys that change the frames: pauses, orientations, a drop, Backspace.
const char kEditScript[] =
    "wait 20\nkey Left\nkey Up\nkey +\nkey R\nkey s\nkey Enter\nwait 5\nkey Right\nkey Down\nkey -\n"
    "key S\nkey r\nkey Backspace\nwait 5\nkey Left\nkey Enter\nwait 5\nkey Esc\nkey Esc\nkey Esc\n";

std::unique_ptr<BlockRecord[]> Blocks;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FUZZ_CHECK(AllocateCharacterBlocks());
    for (int b = 0; b < 50; ++b) {
        for (int i = 0; i < kBlockPixels; ++i) CharacterBlocks.records[b].pixels[i] = static_cast<uint8_t>(b + i);
    }
    Blocks.reset(new BlockRecord[50]);
    std::memcpy(static_cast<void*>(Blocks.get()), CharacterBlocks.records, sizeof(BlockRecord) * 50);
    StandardPalette(ProgramPalette);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte picks the sequence; the rest is the set.
    const int s = data[0] % kSequenceCount;
    NewCharacterSet(Characters);
    const std::size_t bytes = size - 1 < kCharacterSetSize ? size - 1 : kCharacterSetSize;
    std::memcpy(Characters.bytes, data + 1, bytes);
    const CharacterSet read = Characters;
    FrameStripFirst = static_cast<int16_t>(s % 50);

    const std::string navigation = NavigationScript((data[0] & 0xE0) == 0xE0);
    StartHeadlessSession(navigation.c_str());
    Timer.Install();
    EditFrames(s);
    FUZZ_CHECK(std::memcmp(read.bytes, Characters.bytes, kCharacterSetSize) == 0);
    FUZZ_CHECK(std::memcmp(Blocks.get(), CharacterBlocks.records, sizeof(BlockRecord) * 50) == 0);

    // Edits on a quarter of the inputs (they take as long as the stepping).
    if (size % 4 != 0) return 0;
    StartHeadlessSession(kEditScript);
    Timer.Install();
    EditFrames(s);
    // Only the edited sequence changed.
    const std::size_t at = static_cast<std::size_t>(s) * kSequenceSize;
    FUZZ_CHECK(std::memcmp(read.bytes, Characters.bytes, at) == 0);
    FUZZ_CHECK(std::memcmp(read.bytes + at + kSequenceSize, Characters.bytes + at + kSequenceSize,
                           kCharacterSetSize - at - kSequenceSize) == 0);
    FUZZ_CHECK(std::memcmp(Blocks.get(), CharacterBlocks.records, sizeof(BlockRecord) * 50) == 0);
    return 0;
}
