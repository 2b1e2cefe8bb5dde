// "Tie to Block": the inventory object that activates a sequence, picked
// from the strip of a background block set.
#include "character_maker/tie_screen.h"

#include "blocks/block_drawing.h"
#include "character_maker/background_picks.h"
#include "character_maker/character_maker.h"
#include "character_maker/pointer_press.h"
#include "input/pointer.h"
#include "shell/skeleton.h"
#include "video/draw.h"
#include "video/modes.h"
#include "video/widgets.h"

namespace {

constexpr int16_t kStripStep = 4;
constexpr int16_t kWellX = 123;
constexpr int16_t kWellY = 91;

// Both bounds are inclusive, so a press on the edge pixel of a box counts as inside it.
bool Inside(int16_t v, int16_t low, int16_t high) { return v >= low && v <= high; }

// The pointer is hidden while the well is drawn and shown again after. With no object, the 20 by
// 20 square from kWellX..kWellX+19 and kWellY..kWellY+19 is filled with the light border colour
// instead of a block.
void DrawObjectWell(const BackgroundPicks& picks, uint8_t object) {
    ShowPointer(0);
    if (object == kNoObject) {
        FillRect(kWellX, kWellY, kWellX + 19, kWellY + 19, picks.colours.c[kUiLightBorder]);
    } else {
        DrawBlock(kWellX, kWellY, BlockBitmap(picks.set, object));
    }
    ShowPointer(1);
}

void DrawTieScreen(BackgroundPicks& picks, uint8_t object) {
    const UiColours& c = picks.colours;
    StartPicksScreen(picks);
    DrawStrip(kPickStripX, kPickStripY, kPickStripCells, c);
    DrawPickStrip(picks);
    DrawWell(kWellX, kWellY, 20, 20, 2, 2, c);
    DrawRaisedPanel(161, 87, 40, 27, c);
    DrawNoneButton(163, 88, c.c);
    DrawDoneButton(163, 101, c.c);
    DrawWell(23, 145, 273, 9, 5, 2, c);
    DrawLabel(23, 145, "Select Object to Activate Sequence", c);
    DrawWell(20, 174, 281, 9, 5, 2, c);
    SetPointerLimits(1, 1, 319, 199);
    DrawObjectWell(picks, object);
    ShowPointer(0);
    FadeInPicks();
    ShowPointer(1);
}

}  // namespace

// Returns with the sequence unchanged when the block set cannot be loaded. The strip opens at the
// tied object's block, taken modulo kMostBlocks, or at 0 when there is none.
void TieToObject(int s) {
    uint8_t* seq = SequenceBytes(Characters, s);
    BackgroundPicks picks;
    if (!LoadBackgroundPicks(picks, kMostBlocks + 1)) return;
    const uint8_t start = seq[SequenceField::object];
    picks.first = start == kNoObject ? 0 : static_cast<int16_t>(start % kMostBlocks);
    DrawTieScreen(picks, start);
    // Carried between calls so NewPointerPress can tell a fresh press from a held one; starting
    // true treats the pointer as held at entry.
    bool wasDown = true;
    for (;;) {
        int16_t x = 0, y = 0;
        if (!NewPointerPress(wasDown, x, y)) continue;
        // Done, the only way out of the loop: the sequence's available flag is recomputed from
        // whatever object is now tied.
        if (Inside(x, 164, 198) && Inside(y, 101, 109)) {
            seq[SequenceField::available] = ObjectAvailable(Characters, seq[SequenceField::object]);
            break;
        }
        // None clears the tie, marks the set unsaved, empties the well and clears the message.
        if (Inside(x, 164, 198) && Inside(y, 89, 97)) {
            seq[SequenceField::object] = kNoObject;
            SavedFlag = 0;
            DrawObjectWell(picks, kNoObject);
            ShowPickMessage(picks, nullptr);
        } else if (Inside(y, 40, 59) && Inside(x, 32, 291)) {
            const int16_t entry = PickStripEntry(picks, x);
            if (IsInventoryObject(picks, entry)) {
                seq[SequenceField::object] = static_cast<uint8_t>(entry);
                SavedFlag = 0;
                DrawObjectWell(picks, static_cast<uint8_t>(entry));
            } else {
                ShowPickMessage(picks, "Only Object Blocks can be Selected!");
            }
        } else {
            // Every other press is handed to the strip's arrows.
            PickStripArrows(picks, x, y, kStripStep);
        }
    }
    // Waiting for release keeps the closing press from reaching the text-mode screen that follows.
    ShowPointer(0);
    WaitPointerRelease();
    SetTextMode();
}
