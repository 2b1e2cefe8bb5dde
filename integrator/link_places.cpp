// The link editor's cell arithmetic and the stepping through links.
#include "integrator/link_places.h"

// C++ keeps the sign of the dividend in %, so a negative remainder is moved up by kMapSide: -1
// gives -1, then 99.
int16_t WrapCell(int32_t v) {
    const int32_t r = v % kMapSide;
    return static_cast<int16_t>(r < 0 ? r + kMapSide : r);
}

int16_t ScrollForColumn(int16_t x) { return WrapCell(static_cast<int32_t>(x) - kLinkColumn); }

int16_t ScrollForRow(int16_t y) { return WrapCell(static_cast<int32_t>(y) - kLinkRow); }

// The pixel's distance from the view's origin, in whole cells, is added to the scroll. For
// example, scroll 95, origin 18 and p 63 give 95 + 45 / 20 = 97.
int16_t CellUnder(int16_t scroll, int16_t p, int16_t origin) {
    return WrapCell(static_cast<int32_t>(scroll) + (static_cast<int32_t>(p) - origin) / kViewCell);
}

// For example, cell 2 in a view scrolled to 98 shows at offset 4. Cell 97 gives 99, which is past
// the view, so it is not shown.
int16_t ViewOffset(int16_t scroll, int16_t cell) { return WrapCell(static_cast<int32_t>(cell) - scroll); }

int16_t AdjacentLink(const GameClass& game, int16_t scene, int16_t link, int16_t step) {
    if (!IsSceneIndex(game, scene) || link < 0 || link >= kLinksPerScene) return link;
    const SceneRecord& record = game.scenes[static_cast<std::size_t>(scene)];
    const int16_t target = record.links[link].target;
    int16_t l = link;
    for (int i = 1; i < kLinksPerScene; ++i) {
        // Adding kLinksPerScene before % keeps the sum non-negative when stepping back from 0, so
        // 0 steps to the last entry. The loop tries each other entry once and never `link` itself.
        l = static_cast<int16_t>((l + step + kLinksPerScene) % kLinksPerScene);
        if (record.links[l].target == target) return l;
    }
    return link;
}

void ClearLevelMap(LevelMap& map) {
    // The cells are byte pairs: the low byte is the block number and the high byte is 200.
    for (int i = 0; i < kMapBytes; i += 2) {
        map.bytes[i] = 0;
        map.bytes[i + 1] = 200;
    }
}

uint8_t MapBlock(const LevelMap& map, int32_t x, int32_t y) {
    // The block number is the low byte of cell (x, y), at index 2 × (100 × y + x) after wrapping.
    return map.bytes[(kMapSide * WrapCell(y) + WrapCell(x)) * 2];
}
