// SHOOT: frame r becomes a shoot frame. The monster is picked from the
// animated strip of a monster file, then the height it is shot from; a
// cancel in either step gives the frame back the bytes it had.
#include <cstring>

#include "blocks/block_drawing.h"
#include "blocks/monster_file.h"
#include "blocks/monster_picker.h"
#include "character_maker/character_maker.h"
#include "character_maker/frame_editor_screen.h"
#include "input/pointer.h"
#include "input/ticks.h"
#include "platform/keyboard.h"
#include "shell/skeleton.h"
#include "video/draw.h"
#include "video/modes.h"
#include "video/palette_tools.h"

namespace {

// The well where the picked monster's picture is shown.
constexpr int16_t kPickWellX = 123, kPickWellY = 91;
// The 20 x 40 height well: its top half stands for height 0, its bottom half for 20.
constexpr int16_t kHeightWellX = 123, kHeightWellY = 81;
constexpr int16_t kFadeFrames = 10;

// Both bounds are included.
bool Inside(int16_t v, int16_t low, int16_t high) { return v >= low && v <= high; }

bool OnDone(int16_t x, int16_t y) { return Inside(x, 164, 198) && Inside(y, 96, 104); }

uint8_t Ui(UiField field) { return FrameEdit.colours.c[field]; }

// The screen is built with the pointer hidden, and FillDac is given the black entry's RGB triple;
// ShowShootScreen then fades to the full palette once everything is drawn.
void StartShootScreen() {
    SetGraphicsMode();
    ShowPointer(0);
    PickUiColours(ProgramPalette, FrameEdit.colours);
    FillDac(&ProgramPalette[3 * Ui(kUiBlack)]);
    FillRect(0, 0, 319, 199, Ui(kUiBlack));
    DrawRaisedPanel(161, 94, 40, 14, FrameEdit.colours);
    DrawDoneButton(163, 95, FrameEdit.colours.c);
    // Here the pointer may move over the whole screen, not just the editor's range.
    SetPointerLimits(1, 1, 319, 199);
}

void ShowShootScreen() {
    FadeToPalette(ProgramPalette, kFadeFrames);
    ShowPointer(1);
}

// The monster's current block drawn in the frame's orientation (the upper
// block's code; codes 8 to 15 draw nothing).
void DrawShotMonster(const BlockSet& blocks, int16_t x, int16_t y, int16_t monster, uint8_t orientation) {
    uint8_t turned[kBlockPixels];
    // Only the low nibble, the upper block's code, is used; codes 8 to 15 make OrientBlock fail,
    // and nothing is drawn.
    if (OrientBlock(BlockBitmap(blocks, MonsterBlock(monster)), orientation & 0x0F, turned)) DrawBlock(x, y, turned);
}

// The monster picker; false when it was cancelled.
bool PickShotMonster(const BlockSet& blocks, uint8_t* frame) {
    StartShootScreen();
    int16_t first = 0;
    DrawMonsterStrip(blocks, first, FrameEdit.colours);
    DrawWell(kPickWellX, kPickWellY, 20, 20, 2, 2, FrameEdit.colours);
    FillRect(kPickWellX, kPickWellY, kPickWellX + 19, kPickWellY + 19, Ui(kUiBlack));
    DrawWell(75, 145, 169, 9, 5, 2, FrameEdit.colours);
    DrawLabel(75, 145, "Pick Monster to Shoot", FrameEdit.colours);
    ShowShootScreen();
    while (BiosKeyWaiting()) BiosReadKey();
    // It stays -1 until a strip press picks a monster.
    int16_t chosen = -1;
    bool cancelled = false;
    for (;;) {
        int16_t x = 0, y = 0, buttons = 0;
        GetPointerState(&x, &y, &buttons);
        // On each animation step the strip is redrawn, and so is the picked monster, with the
        // pointer hidden only around the pick well.
        if (MonsterAnimationStep(Monsters, TickCount)) {
            RedrawMonsterStrip(blocks, first);
            if (chosen >= 0) {
                const bool hidden = HidePointerWithin(113, 75, 143, 121);
                DrawMonsterPicture(blocks, kPickWellX, kPickWellY, chosen);
                RestorePointerAfter(hidden);
            }
        }
        if (BiosKeyWaiting()) {
            // Any key ends the picker; only Escape counts as a cancel, and other keys accept the
            // monster picked so far.
            cancelled = KeyChar(BiosReadKey()) == Key::CharEscape;
            break;
        }
        // Only presses of buttons 1 or 2 act.
        if ((buttons & 3) == 0) continue;
        if (OnDone(x, y)) break;
        const int16_t picked = MonsterStripPress(blocks, x, y, first, FrameEdit.colours);
        if (picked >= 0) {
            chosen = picked;
            // The monster number goes into the frame at once; ShootMonster puts the old bytes back
            // if either step fails.
            SetFrameWord(frame, FrameField::upper_block, chosen);
            ShowPointer(0);
            DrawMonsterPicture(blocks, kPickWellX, kPickWellY, chosen);
            ShowPointer(1);
        }
        // One press makes one pick.
        WaitPointerRelease();
    }
    WaitPointerRelease();
    // Done or a key with no monster picked counts as failure, like Escape.
    return !cancelled && chosen >= 0;
}

void DrawHeight(const BlockSet& blocks, const uint8_t* frame) {
    const int16_t dy = FrameWord(frame, FrameField::dy);
    const bool hidden = HidePointerWithin(103, 61, 153, 131);
    // A height of 20 draws the monster in the well's lower half.
    DrawShotMonster(blocks, kHeightWellX, static_cast<int16_t>(kHeightWellY + (dy == 20 ? 20 : 0)),
                    FrameWord(frame, FrameField::upper_block), frame[FrameField::orientation]);
    RestorePointerAfter(hidden);
}

void SetHeight(const BlockSet& blocks, uint8_t* frame, int16_t dy) {
    // Choosing the height already set draws nothing, so repeated presses do not flicker.
    if (FrameWord(frame, FrameField::dy) == dy) return;
    const bool hidden = HidePointerWithin(103, 61, 153, 131);
    // The whole 40-row well is cleared so the monster at the old height goes before it is drawn at
    // the new one.
    FillRect(kHeightWellX, kHeightWellY, kHeightWellX + 19, kHeightWellY + 39, Ui(kUiLightBorder));
    RestorePointerAfter(hidden);
    SetFrameWord(frame, FrameField::dy, dy);
    DrawHeight(blocks, frame);
}

// The height screen; false when it was cancelled.
bool PickShotHeight(const BlockSet& blocks, uint8_t* frame) {
    StartShootScreen();
    DrawWell(kHeightWellX, kHeightWellY, 20, 40, 2, 2, FrameEdit.colours);
    FillRect(kHeightWellX, kHeightWellY, kHeightWellX + 19, kHeightWellY + 39, Ui(kUiLightBorder));
    DrawRaisedPanel(34, 15, 260, 20, FrameEdit.colours);
    DrawText8(36, 17, Ui(kUiRed), " Choose the position from which");
    DrawText8(36, 25, Ui(kUiRed), "      the monster is shot.     ");
    // A shoot frame keeps dx 0; dy ends up as either 0 or 20.
    SetFrameWord(frame, FrameField::dx, 0);
    SetFrameWord(frame, FrameField::dy, 0);
    DrawHeight(blocks, frame);
    ShowShootScreen();
    while (BiosKeyWaiting()) BiosReadKey();
    for (;;) {
        int16_t x = 0, y = 0, buttons = 0;
        GetPointerState(&x, &y, &buttons);
        if (MonsterAnimationStep(Monsters, TickCount)) DrawHeight(blocks, frame);
        if (BiosKeyWaiting()) {
            const uint16_t key = BiosReadKey();
            const uint8_t ch = KeyChar(key);
            if (ch == Key::CharEnter) return true;
            if (ch == Key::CharEscape) return false;
            // Space, or Up or Down (extended keys with character 0), toggles the height between 0
            // and 20.
            if (ch == ' ' || (ch == 0 && (KeyScan(key) == Key::ScanUp || KeyScan(key) == Key::ScanDown))) {
                SetHeight(blocks, frame, FrameWord(frame, FrameField::dy) == 0 ? int16_t{20} : int16_t{0});
            }
            continue;
        }
        if ((buttons & 3) == 0) continue;
        if (OnDone(x, y)) {
            WaitPointerRelease();
            return true;
        }
        // A press in the top half of the well picks 0, one in the bottom half picks 20; presses
        // elsewhere do nothing.
        if (Inside(x, 123, 142) && Inside(y, 81, 100)) SetHeight(blocks, frame, 0);
        if (Inside(x, 123, 142) && Inside(y, 101, 120)) SetHeight(blocks, frame, 20);
        WaitPointerRelease();
    }
}

}  // namespace

bool ShootMonster() {
    uint8_t* frame = CurrentFrame();
    // Past the tenth frame there is no frame to shoot from.
    if (frame == nullptr) return false;
    SetTextMode();
    MonsterBlocks blocks;
    if (!LoadMonsters(blocks)) return false;
    uint8_t before[kFrameSize];
    // The whole record is saved before any change, so a cancel restores it byte for byte.
    std::memcpy(before, frame, kFrameSize);
    SetFrameWord(frame, FrameField::lower_block, kShootFrame);
    // upper_block holds 100 until the picker writes the monster number.
    SetFrameWord(frame, FrameField::upper_block, 100);
    SetFrameWord(frame, FrameField::pause, 1);
    // && makes the height screen appear only after a monster is picked.
    const bool made = PickShotMonster(blocks.set, frame) && PickShotHeight(blocks.set, frame);
    ShowPointer(0);
    if (!made) {
        std::memcpy(frame, before, kFrameSize);
        return false;
    }
    // Only a completed shoot clears SavedFlag.
    SavedFlag = 0;
    return true;
}
