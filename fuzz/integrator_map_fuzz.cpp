// .map with its level's background block set and palette, read as the link
// editor reads them for the two sides of a link: files of any length, a
// To side that is a level, the title screen or the game ending, and slot
// offsets outside the name pool. Reading never goes outside a buffer; a
// missing map or block set (or a slot naming no file) stops the editor; a
// level's palette is the file's bytes over the colour registers; every map
// cell, at any coordinate, shows the block its file names (mod 100 both
// ways), a block of 150 or more or one the file lacks showing all 0, and
// the pixels are the block record's from the file. The files are left as
// they were and nothing else is made.
//
// Input: byte 0 flags (bit 0: To is the title screen, bit 1: the ending,
// bit 2: the From map slot names no file), bytes 1-2 the palette's length,
// bytes 3-5 the block set's, then the palette, the block set and the map.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "integrator/game_class.h"
#include "integrator/link_editor.h"
#include "video/modes.h"
#include "workarea/config.h"

namespace {

struct Piece {
    const uint8_t* data;
    std::size_t size;
};

Piece Take(const uint8_t*& data, std::size_t& size, std::size_t want) {
    const std::size_t n = want < size ? want : size;
    const Piece p{data, n};
    data += n;
    size -= n;
    return p;
}

int16_t AddName(const char* name) { return static_cast<int16_t>(PoolAdd(name, Game.names)); }

// The block drawn for a map cell, from the files' bytes.
void CheckCell(int side, int32_t x, int32_t y, const Piece& blocks, const Piece& map) {
    const int32_t cx = ((x % 100) + 100) % 100;
    const int32_t cy = ((y % 100) + 100) % 100;
    const std::size_t at = static_cast<std::size_t>(100 * cy + cx) * 2;
    const uint8_t block = at < map.size ? map.data[at] : 0;
    uint8_t expected[400] = {};
    if (block < 150) {
        const std::size_t from = 420u * block;
        if (from < blocks.size)
            std::memcpy(expected, blocks.data + from, std::min<std::size_t>(400, blocks.size - from));
    }
    const uint8_t* shown = LinkCellBitmap(side, x, y);
    FUZZ_CHECK(shown != nullptr);
    FUZZ_CHECK(std::memcmp(shown, expected, 400) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 6) return 0;
    const uint8_t flags = data[0];
    const std::size_t paletteLength = static_cast<std::size_t>(data[1] | (data[2] << 8)) % 1100;
    const std::size_t blocksLength = static_cast<std::size_t>(data[3] | (data[4] << 8) | (data[5] << 16)) % 70000;
    data += 6;
    size -= 6;
    const Piece palette = Take(data, size, paletteLength);
    const Piece blocks = Take(data, size, blocksLength);
    const Piece map = Take(data, size, size);
    WriteHostFile("cave.pal", palette.data, palette.size);
    WriteHostFile("cave.bbl", blocks.data, blocks.size);
    WriteHostFile("cave.map", map.data, map.size);
    WorkDir[0] = '\0';

    NewGame(Game);
    ClearPool(Game.names);
    SceneRecord& from = Game.scenes[2];
    ResetSceneRecord(from);
    from.kind = kSceneLevel;
    Game.count = 3;
    from.files[0] = AddName("cave.pal");
    from.files[1] = (flags & 4) ? static_cast<int16_t>(20000 + flags) : AddName("cave.map");
    from.files[2] = AddName("cave.bbl");
    int16_t target = 2;  // a level linked to itself: both sides read the same files
    if (flags & 1) target = 0;
    if (flags & 2) target = 1;

    uint8_t registers[768];
    for (int i = 0; i < 768; ++i) registers[i] = static_cast<uint8_t>((i * 5) & 63);
    WriteDacAll(registers);

    const LinkRead read = ReadLinkSides(2, target);
    FUZZ_CHECK(read == ((flags & 4) ? LinkRead::Missing : LinkRead::Read));
    std::vector<uint8_t> expectedPalette(registers, registers + 768);
    std::memcpy(expectedPalette.data(), palette.data, std::min<std::size_t>(768, palette.size));
    FUZZ_CHECK(std::memcmp(LinkSidePalette(0), expectedPalette.data(), 768) == 0);
    if (read == LinkRead::Read) {
        const int32_t extremes[] = {0, 99, 100, -1, -100, -101, 32767, -32768, 2147483647, -2147483647 - 1};
        for (int32_t x : extremes)
            for (int32_t y : extremes) CheckCell(0, x, y, blocks, map);
        // Cells named by the map itself, and the cells of the last bytes read.
        for (std::size_t i = 0; i < 64 && i < map.size; ++i)
            CheckCell(0, map.data[i], map.data[map.size - 1 - i], blocks, map);
        if (target == 2) {
            FUZZ_CHECK(std::memcmp(LinkSidePalette(1), expectedPalette.data(), 768) == 0);
            CheckCell(1, 3, 97, blocks, map);
        } else {
            // The title screen or the ending: the level's palette, no map.
            FUZZ_CHECK(std::memcmp(LinkSidePalette(1), expectedPalette.data(), 768) == 0);
            const uint8_t empty[400] = {};
            FUZZ_CHECK(std::memcmp(LinkCellBitmap(1, 5, 5), empty, 400) == 0);
        }
    }
    FreeLinkSides();

    std::string after;
    FUZZ_CHECK(ReadHostFile("cave.map", &after) && after.size() == map.size &&
               (map.size == 0 || std::memcmp(after.data(), map.data, map.size) == 0));
    FUZZ_CHECK(CountHostEntries(".") == 3);
    return 0;
}
