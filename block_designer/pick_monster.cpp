// The monster picker: a strip of the 64 monsters of a monster file, each
// animated through its frames, a box with the chosen one, NONE and DONE.
#include "block_designer/pick_monster.h"

#include "blocks/block_drawing.h"
#include "blocks/monster_file.h"
#include "blocks/monster_picker.h"
#include "input/pointer.h"
#include "input/ticks.h"
#include "shell/skeleton.h"
#include "video/draw.h"
#include "video/modes.h"
#include "video/palette_tools.h"

namespace {

// Top left of the 20 x 20 box that shows the chosen monster; the well around it is drawn from the
// same point, and the area hidden from the pointer while it is redrawn (113..143, 75..110)
// encloses it.
constexpr int16_t kBoxX = 123;
constexpr int16_t kBoxY = 90;

bool Inside(int16_t v, int16_t low, int16_t high) { return v >= low && v <= high; }

// NONE has no picture, so the box is filled with the light border colour; any other choice is
// drawn as that monster's picture.
void DrawChoiceBox(const BlockSet& blocks, int16_t choice, const UiColours& colours) {
    if (choice == kNoMonster) {
        FillRect(kBoxX, kBoxY, kBoxX + 19, kBoxY + 19, colours.c[kUiLightBorder]);
    } else {
        DrawMonsterPicture(blocks, kBoxX, kBoxY, choice);
    }
}

// The DAC is first filled from the palette entry of the UI black colour, so the screen is built up
// unseen. FadeToPalette then brings in the real palette before the pointer is shown again.
void DrawPickerScreen(const BlockSet& blocks, int16_t choice, int16_t& first, const uint8_t* palette,
                      const UiColours& colours) {
    SetGraphicsMode();
    ShowPointer(0);
    FillDac(&palette[3 * colours.c[kUiBlack]]);
    FillRect(0, 0, 319, 199, colours.c[kUiBlack]);
    DrawStrip(kMonsterStripX, kMonsterStripY, kMonsterStripCells, colours);
    DrawWell(kBoxX, kBoxY, 20, 20, 2, 2, colours);
    DrawRaisedPanel(161, 86, 40, 27, colours);
    DrawNoneButton(163, 87, colours.c);
    DrawDoneButton(163, 100, colours.c);
    SetPointerLimits(0, 0, 319, 199);
    DrawMonsterStrip(blocks, first, colours);
    DrawChoiceBox(blocks, choice, colours);
    DrawWell(75, 145, 169, 9, 5, 2, colours);
    DrawLabel(75, 145, "Pick Monster to Birth", colours);
    FadeToPalette(palette, 65);
    ShowPointer(1);
}

}  // namespace

// Text mode comes first because loading the monster file goes through a dialog. When no file is
// read, graphics mode is restored and the old choice is kept unchanged.
int16_t PickMonster(int16_t current, const uint8_t* palette, const UiColours& colours) {
    SetTextMode();
    MonsterBlocks blocks;
    if (!LoadMonsters(blocks)) {
        SetGraphicsMode();
        return current;
    }
    int16_t choice = current;
    // A value beyond 64 from a damaged set shows the monster it wraps to.
    int16_t first = choice == kNoMonster ? 0 : static_cast<int16_t>(static_cast<uint16_t>(choice) % kMonsterCount);
    DrawPickerScreen(blocks.set, choice, first, palette, colours);

    for (;;) {
        int16_t x = 0, y = 0, buttons = 0;
        GetPointerState(&x, &y, &buttons);
        // The strip is redrawn only when the animation moves on a frame. The box follows it so
        // that the chosen monster animates too, with the pointer hidden over the box while it is
        // drawn.
        if (MonsterAnimationStep(Monsters, TickCount)) {
            RedrawMonsterStrip(blocks.set, first);
            if (choice != kNoMonster) {
                const bool hidden = HidePointerWithin(113, 75, 143, 110);
                DrawMonsterPicture(blocks.set, kBoxX, kBoxY, choice);
                RestorePointerAfter(hidden);
            }
        }
        // Only the left and right buttons (bits 0 and 1) count. With neither down, the loop keeps
        // polling, so the animation runs on between clicks.
        if ((buttons & 3) == 0) continue;
        // DONE ends the picker with whatever is chosen, including NONE.
        if (Inside(x, 164, 198) && Inside(y, 100, 108)) break;
        // NONE: the choice becomes kNoMonster, and the set is marked unsaved just as after a pick
        // from the strip.
        if (Inside(x, 164, 198) && Inside(y, 88, 96)) {
            choice = kNoMonster;
            ShowPointer(0);
            DrawChoiceBox(blocks.set, choice, colours);
            ShowPointer(1);
            SavedFlag = 0;
            continue;
        }
        // A negative result means the press chose no monster, and the current choice stays.
        const int16_t picked = MonsterStripPress(blocks.set, x, y, first, colours);
        if (picked >= 0) {
            choice = picked;
            ShowPointer(0);
            DrawChoiceBox(blocks.set, choice, colours);
            ShowPointer(1);
            SavedFlag = 0;
        }
    }
    // Waiting for the release keeps the DONE click from reaching the screen the caller draws next.
    WaitPointerRelease();
    return choice;
}
