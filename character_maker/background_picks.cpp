// The background set and block strip of the inventory and tie screens.
#include "character_maker/background_picks.h"

#include <new>

#include "blocks/block_drawing.h"
#include "blocks/block_files.h"
#include "character_maker/character_maker.h"
#include "input/pointer.h"
#include "textui/windows.h"
#include "video/draw.h"
#include "video/modes.h"
#include "video/palette_tools.h"

namespace {

// Length of the fade in, in the frames FadeToPalette counts.
constexpr int16_t kFadeFrames = 65;
constexpr int16_t kMessageX = 20;
constexpr int16_t kMessageY = 174;
constexpr int16_t kMessageW = 281;

// Inclusive at both ends.
bool Inside(int16_t v, int16_t low, int16_t high) { return v >= low && v <= high; }

}  // namespace

// The () value-initialises, and so zeroes, the records. On a failed load the buffer is reset, so a
// false return leaves nothing allocated.
bool LoadBackgroundPicks(BackgroundPicks& picks, int records) {
    // Zeroed: records a short file does not reach show as empty blocks.
    picks.buffer.reset(new (std::nothrow) BlockRecord[records]());
    if (!picks.buffer) {
        MessageBox("NOT ENOUGH MEMORY!", "  (M)enu", kAnswerWait);
        return false;
    }
    picks.set.records = picks.buffer.get();
    picks.set.capacity = static_cast<int16_t>(records);
    picks.set.file_name[0] = '\0';
    if (!LoadBlockSet(kBackgroundBlocks, picks.set)) {
        MessageBox("Could not load block set!", "  (M)enu", kAnswerWait);
        picks.buffer.reset();
        return false;
    }
    return true;
}

bool IsInventoryObject(const BackgroundPicks& picks, int entry) {
    // Entries FindBlock does not find count as not an inventory object.
    const BlockRecord* block = FindBlock(picks.set, entry);
    return block != nullptr && block->attributes.inventory_object == 1;
}

void StartPicksScreen(BackgroundPicks& picks) {
    SetGraphicsMode();
    ShowPointer(0);
    PickUiColours(ProgramPalette, picks.colours);
    // Every DAC entry is set to the colour chosen as black. Everything drawn until FadeInPicks
    // therefore stays invisible.
    FillDac(&ProgramPalette[3 * picks.colours.c[kUiBlack]]);
    FillRect(0, 0, 319, 199, picks.colours.c[kUiBlack]);
}

void FadeInPicks() { FadeToPalette(ProgramPalette, kFadeFrames); }

void DrawPickStrip(BackgroundPicks& picks) {
    DrawBlockRow(picks.set, kPickStripX, kPickStripY, kPickStripCells, kMostBlocks, picks.first, IdentityBlockIndex);
}

int16_t PickStripEntry(const BackgroundPicks& picks, int16_t x) {
    // Example: x 75 gives (75-32)/20 = 2, which is added to first and wrapped by kMostBlocks, so
    // first at the last entry gives entry 1. x must lie within the cells.
    return static_cast<int16_t>(((x - kPickStripX) / 20 + picks.first) % kMostBlocks);
}

bool PickStripArrows(BackgroundPicks& picks, int16_t x, int16_t y, int16_t step) {
    // Only the strip's row, y 40..59, can hold an arrow.
    if (!Inside(y, 40, 59)) return false;
    int16_t style = 0;
    if (Inside(x, 22, 28)) {
        style = 1;
    } else if (Inside(x, 295, 301)) {
        style = 2;
        step = static_cast<int16_t>(-step);
    } else {
        return false;
    }
    // The pointer stays hidden while the arrow is drawn pressed, the row scrolls, and the arrows
    // are drawn at rest again.
    ShowPointer(0);
    DrawScrollArrows(kPickStripX, kPickStripY, kPickStripCells, style, picks.colours);
    ScrollBlockRow(picks.set, step, kPickStripX, kPickStripY, kPickStripCells, kMostBlocks, picks.first,
                   IdentityBlockIndex);
    DrawScrollArrows(kPickStripX, kPickStripY, kPickStripCells, 0, picks.colours);
    ShowPointer(1);
    return true;
}

void ShowPickMessage(const BackgroundPicks& picks, const char* text) {
    ShowPointer(0);
    if (text == nullptr) {
        // Null clears the 281-by-9 well by filling it with the light border colour.
        FillRect(kMessageX, kMessageY, kMessageX + kMessageW - 1, kMessageY + 8, picks.colours.c[kUiLightBorder]);
    } else {
        DrawLabel(kMessageX, kMessageY, text, picks.colours);
    }
    ShowPointer(1);
}
