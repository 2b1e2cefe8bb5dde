// Block sets of each kind (.bbl, .mbl, .cbl) and of any size up to 65535
// bytes, described by a short input: byte 0 chooses the kind (1 + byte 0
// mod 3), bytes 1-2 give the file's length (little-endian), and the rest is
// repeated to fill the file (zeros when there is no rest). Whatever the file
// holds, it is chosen in the load dialog and read as that kind into a
// 151-record buffer: the block count becomes the kind's, the file's first
// bytes (up to the kind's size) replace the buffer's and nothing behind them
// changes; every change_to and touch_change_to, followed, names a block of
// the set; a strip whose entries map to those raw bytes draws only blocks of
// the set or empty ones; and the set saved back is exactly the kind's
// records, with no temporary file left.
#include <cstring>
#include <string>
#include <vector>

#include "blocks/block_drawing.h"
#include "blocks/block_files.h"
#include "fuzz/fuzz_support.h"
#include "platform/common/test_support.h"
#include "platform/video.h"
#include "workarea/config.h"

namespace {

constexpr uint8_t kFill = 0xA5;
// Records behind the 151 of the buffer that no read may touch.
constexpr int kGuardRecords = 2;

const BlockSet* MappedSet = nullptr;
// Maps a strip entry to the raw change_to byte of that block: any number
// 0..255, most of them outside a smaller set.
int16_t RawChangeTo(int16_t entry) { return MappedSet->records[entry].attributes.change_to; }

void CheckKind(BlockKind kind, const uint8_t* data, std::size_t size) {
    const BlockKindInfo* info = FindBlockKind(kind);
    const std::string name = std::string("set") + info->extension;
    WriteHostFile(name, data, size);

    std::vector<BlockRecord> buffer(kBlockBufferRecords + kGuardRecords);
    std::memset(buffer.data(), kFill, buffer.size() * sizeof(BlockRecord));
    BlockSet set;
    set.records = buffer.data();
    set.capacity = kBlockBufferRecords;
    set.block_count = 50;
    WorkDir[0] = '\0';

    // One session for the load and the save that follows: the name typed
    // and taken, then Enter for the save's offered name; the answers after
    // them end any dialog that should not be there.
    StartHeadlessSession(("type " + name + "\nkey Enter\nkey Enter\nkey Esc\nkey Esc\nkey a\nkey e\n").c_str());
    FUZZ_CHECK(LoadBlockSet(kind, set) == 1);
    FUZZ_CHECK(set.block_count == info->block_count);
    FUZZ_CHECK(name == set.file_name);
    const auto* bytes = reinterpret_cast<const uint8_t*>(buffer.data());
    const std::size_t kindSize = static_cast<std::size_t>(info->block_count) * kBlockRecordSize;
    const std::size_t read = size < kindSize ? size : kindSize;
    FUZZ_CHECK(read == 0 || std::memcmp(bytes, data, read) == 0);
    const std::vector<uint8_t> fill(buffer.size() * sizeof(BlockRecord) - read, kFill);
    FUZZ_CHECK(std::memcmp(bytes + read, fill.data(), fill.size()) == 0);

    for (int b = 0; b < set.block_count; ++b) {
        const int16_t to = ChangeToBlock(set, b);
        const int16_t touch = TouchChangeToBlock(set, b);
        FUZZ_CHECK(to >= 0 && to < set.block_count);
        FUZZ_CHECK(touch >= 0 && touch < set.block_count);
        const uint8_t raw = buffer[b].attributes.change_to;
        FUZZ_CHECK(to == (raw < set.block_count ? raw : b));
    }

    MappedSet = &set;
    int16_t first = 0;
    DrawBlockRow(set, 20, 175, 14, set.block_count, first, RawChangeTo);
    for (int cell = 0; cell < 14; ++cell) {
        const int block = buffer[cell].attributes.change_to;
        const uint8_t* expected = BlockBitmap(set, block);
        FUZZ_CHECK(block < set.block_count || expected[0] == 0);
        for (int row = 0; row < kBlockSide; ++row)
            FUZZ_CHECK(std::memcmp(GraphicsMemory() + (175 + row) * kGraphicsWidth + 20 + 20 * cell,
                                   expected + row * kBlockSide, kBlockSide) == 0);
    }

    // Saved back under its own name: no overwrite question, the kind's
    // records exactly.
    FUZZ_CHECK(SaveBlockSet(kind, set) == 1);
    std::string written;
    FUZZ_CHECK(ReadHostFile(name, &written));
    FUZZ_CHECK(written.size() == kindSize);
    FUZZ_CHECK(std::memcmp(written.data(), bytes, kindSize) == 0);
    FUZZ_CHECK(CountHostEntries(".") == 1);
    RemoveHostPath(name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto kind = static_cast<BlockKind>(kBackgroundBlocks + (size > 0 ? data[0] % 3 : 0));
    const std::size_t length = size >= 3 ? static_cast<std::size_t>(data[1] | (data[2] << 8)) : 0;
    std::vector<uint8_t> file(length, 0);
    if (size > 3)
        for (std::size_t i = 0; i < length; ++i) file[i] = data[3 + i % (size - 3)];
    CheckKind(kind, file.data(), file.size());
    return 0;
}
