// Monster files (.mon) as the monster strips read them: any bytes, of any
// length, read into the 64 records (a short file leaves zeros behind it,
// bytes beyond 19200 are not read) and animated over a run of ticks. Every
// monster shows a frame of its frame list (0..20) and a block of the
// monster set (0..99) or the empty scratch block (100), never anything
// beyond; undefined monsters (word 0 is 0) never change; the animation
// writes only the two fields kept in memory (offsets 94..97 and 296..297);
// a frame changes at most once a tick.
#include <cstring>
#include <memory>

#include "blocks/monster_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    auto file = std::make_unique<MonsterFile>();
    std::memset(file.get(), 0, sizeof(MonsterFile));
    std::memcpy(file.get(), data, size < sizeof(MonsterFile) ? size : sizeof(MonsterFile));
    auto before = std::make_unique<MonsterFile>(*file);

    // The ticks of a run: from where the file's own last-change field may
    // lie to a wrap of the 32-bit count.
    const uint32_t ticks[] = {0, 1, 2, 9, 10, 18, 19, 1000, 65535, 65536, 0x7FFFFFFF, 0xFFFFFFFE, 0xFFFFFFFF, 3};
    for (uint32_t now : ticks) {
        MonsterAnimationStep(*file, now);
        FUZZ_CHECK(MonsterAnimationStep(*file, now) == 0);
        for (int16_t m = 0; m < kMonsterCount; ++m) {
            const int16_t frame = MonsterShownFrame(file->records[m]);
            FUZZ_CHECK(frame >= 0 && frame < kMonsterFrames);
            const int16_t block = MonsterShownBlock(*file, m);
            FUZZ_CHECK(block >= 0 && block <= kMonsterEmptyBlock);
        }
    }
    for (int16_t m = 0; m < kMonsterCount; ++m) {
        const MonsterRecord& r = file->records[m];
        const MonsterRecord& old = before->records[m];
        if (!MonsterDefined(old)) FUZZ_CHECK(std::memcmp(&r, &old, sizeof r) == 0);
        FUZZ_CHECK(std::memcmp(r.bytes, old.bytes, 94) == 0);
        FUZZ_CHECK(std::memcmp(r.bytes + 98, old.bytes + 98, 296 - 98) == 0);
        FUZZ_CHECK(r.bytes[298] == old.bytes[298] && r.bytes[299] == old.bytes[299]);
    }
    return 0;
}
