// "Define inventory at start": objects picked from a background block set
// go into the ten inventory slots; a click on a slot takes its object out.
#include "character_maker/inventory_screen.h"

#include "blocks/block_drawing.h"
#include "character_maker/background_picks.h"
#include "character_maker/character_maker.h"
#include "character_maker/pointer_press.h"
#include "input/pointer.h"
#include "platform/keyboard.h"
#include "shell/skeleton.h"
#include "video/draw.h"
#include "video/modes.h"
#include "video/widgets.h"

namespace {

// Runs a picture-mode screen that chooses the character's starting objects. InitialInventoryScreen
// loads a background block set and draws a 2 by 5 grid of slots beside a scrolling pick strip. It
// then polls the keyboard and pointer until Esc or the Done button. The slots are the character
// set's inventory bytes, kept packed from the front, so `filled` is both the count and the index
// of the next free slot: adding writes there, and removing shifts the later slots down. kStripStep
// is passed to PickStripArrows as its scroll step.
constexpr int16_t kStripStep = 2;

bool Inside(int16_t v, int16_t low, int16_t high) { return v >= low && v <= high; }

// Cells are 25 pixels apart with five to a row, and each is drawn as a 20-pixel square (x to x +
// 19). Slot 7, for example, sits at x = 75 + 25 * 2 = 125 and y = 79 + 25 * 1 = 104.
int16_t CellX(int slot) { return static_cast<int16_t>(75 + 25 * (slot % 5)); }
int16_t CellY(int slot) { return static_cast<int16_t>(79 + 25 * (slot / 5)); }

// An empty slot is filled with the light border colour; any other value is drawn as that object's
// block from the loaded set.
void DrawSlot(const BackgroundPicks& picks, int slot) {
    const uint8_t object = InventorySlots(Characters)[slot];
    if (object == kNoObject) {
        FillRect(CellX(slot), CellY(slot), CellX(slot) + 19, CellY(slot) + 19, picks.colours.c[kUiLightBorder]);
    } else {
        // A slot value beyond the set shows as an empty block.
        DrawBlock(CellX(slot), CellY(slot), BlockBitmap(picks.set, object));
    }
}

// Redraws the ten cells only, with the pointer hidden while drawing and shown again afterwards.
void DrawGrid(const BackgroundPicks& picks) {
    ShowPointer(0);
    for (int slot = 0; slot < kInventorySlots; ++slot) DrawSlot(picks, slot);
    ShowPointer(1);
}

// Builds the whole screen once. Each cell gets a dark top edge and a shadowed left edge one pixel
// outside it. Then come the pick strip, the Done button panel, the title label and an empty
// message well. Last, the screen fades in and the pointer is confined to the 320 by 200 screen.
void DrawInventoryScreen(BackgroundPicks& picks) {
    const UiColours& c = picks.colours;
    StartPicksScreen(picks);
    DrawRaisedPanel(69, 73, 131, 56, c);
    for (int slot = 0; slot < kInventorySlots; ++slot) {
        const int16_t x = CellX(slot);
        const int16_t y = CellY(slot);
        DrawLine(x - 1, y - 1, x + 19, y - 1, c.c[kUiDarkBorder]);
        DrawLine(x - 1, y - 1, x - 1, y + 19, c.c[kUiShadow]);
        DrawSlot(picks, slot);
    }
    DrawStrip(kPickStripX, kPickStripY, kPickStripCells, c);
    DrawPickStrip(picks);
    DrawRaisedPanel(221, 94, 40, 14, c);
    DrawDoneButton(223, 95, c.c);
    DrawWell(15, 145, 289, 9, 5, 2, c);
    DrawLabel(15, 145, "Select Objects for Initial Inventory", c);
    DrawWell(20, 174, 281, 9, 5, 2, c);
    FillRect(20, 174, 300, 182, c.c[kUiLightBorder]);
    FadeInPicks();
    SetPointerLimits(0, 0, 319, 199);
    ShowPointer(1);
}

// Slots filled from the front up to the first empty one.
int CountFilled() {
    // Stops at the first kNoObject, so an object after a gap would not be counted; RemoveSlot's
    // shift keeps the slots without gaps.
    const uint8_t* slots = InventorySlots(Characters);
    int n = 0;
    while (n < kInventorySlots && slots[n] != kNoObject) ++n;
    return n;
}

// Every later slot moves down one place and the last becomes empty, so removing slot 1 of [a, b,
// c, -] gives [a, c, -, -]. Only a slot that held an object marks the character unsaved.
void RemoveSlot(int slot) {
    uint8_t* slots = InventorySlots(Characters);
    if (slots[slot] != kNoObject) SavedFlag = 0;
    for (int i = slot; i + 1 < kInventorySlots; ++i) slots[i] = slots[i + 1];
    slots[kInventorySlots - 1] = kNoObject;
}

// The slot whose square holds (x, y) strictly inside; -1 for none.
int SlotAt(int16_t x, int16_t y) {
    // The cell's edge pixels are excluded: slot 0 takes x from 76 to 93, since CellX(0) is 75 and
    // 75 + 19 is 94.
    for (int slot = 0; slot < kInventorySlots; ++slot) {
        if (x > CellX(slot) && x < CellX(slot) + 19 && y > CellY(slot) && y < CellY(slot) + 19) return slot;
    }
    return -1;
}

}  // namespace

// Returns at once, drawing nothing, when the block set cannot be loaded.
void InitialInventoryScreen() {
    BackgroundPicks picks;
    if (!LoadBackgroundPicks(picks, kMostBlocks)) return;
    DrawInventoryScreen(picks);
    int filled = CountFilled();
    bool wasDown = true;  // the press that opened the screen is not a pick
    for (;;) {
        // Keys are read only when one is waiting, so the loop keeps polling the pointer; any key
        // other than Esc is consumed and ignored.
        if (BiosKeyWaiting()) {
            if (KeyChar(BiosReadKey()) == Key::CharEscape) break;
        }
        int16_t x = 0, y = 0;
        // A button that stays held returns false, so only a new press reaches the tests below.
        if (!NewPointerPress(wasDown, x, y)) continue;
        // This box covers the Done button drawn at (223, 95).
        if (Inside(x, 224, 258) && Inside(y, 96, 104)) break;
        // Each new press clears the last message.
        ShowPickMessage(picks, nullptr);
        if (Inside(y, 40, 59) && Inside(x, 32, 291)) {
            // The release is consumed here, so wasDown must be set to false by hand; otherwise the
            // next press would look like a held button.
            WaitPointerRelease();
            wasDown = false;
            const int16_t entry = PickStripEntry(picks, x);
            if (!IsInventoryObject(picks, entry)) {
                ShowPickMessage(picks, "Only Object Blocks can be Selected!");
            } else if (filled < kInventorySlots) {
                InventorySlots(Characters)[filled] = static_cast<uint8_t>(entry);
                ++filled;
                SavedFlag = 0;
                DrawGrid(picks);
            }
        } else if (PickStripArrows(picks, x, y, kStripStep)) {
            // The strip has scrolled while the button was held.
        } else if (const int slot = SlotAt(x, y); slot >= 0) {
            RemoveSlot(slot);
            // Counted again from the front, since the shift has moved the objects.
            filled = CountFilled();
            DrawGrid(picks);
        }
    }
    // Runs whichever way the loop ended. The screen then waits for the button to be let go before
    // text mode returns.
    RecomputeAvailable(Characters, kDropSequence, kSequenceCount - 1);
    ShowPointer(0);
    WaitPointerRelease();
    SetTextMode();
}
