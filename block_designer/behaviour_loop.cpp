// The behaviour editor's event loop: arrow-key steps on the field under the
// pointer, Backspace resets, the toggles, the monster picker, and dragging
// blocks between the picture, the two boxes and the strip.
#include "block_designer/behaviour_editor.h"
#include "block_designer/behaviour_screen.h"

#include "block_designer/behaviour_edits.h"
#include "block_designer/pick_monster.h"
#include "blocks/block_drawing.h"
#include "input/pointer.h"
#include "platform/keyboard.h"
#include "shell/skeleton.h"
#include "video/draw.h"
#include "video/palette_tools.h"

namespace {

// The length passed to every fade into and out of the behaviour editor.
constexpr int16_t kFadeFrames = 10;

bool Inside(int16_t v, int16_t low, int16_t high) { return v >= low && v <= high; }

// The three palette bytes of the widget black, the colour every fade out goes to; the palette
// holds three bytes per colour, so colour n starts at 3 * n.
const uint8_t* BlackOf(const BehaviourVisit& v) { return &v.setup.palette[3 * v.colours().c[kUiBlack]]; }

// Clears the screen above the strip and draws it for the visit's block.
void FadeInScreen(const BehaviourVisit& v) {
    FillRect(0, 0, 319, 170, v.colours().c[kUiBlack]);
    DrawBehaviourScreen(v);
    ShowPointer(1);
    FadeToPalette(v.setup.palette, kFadeFrames);
}

void MarkChanged() { SavedFlag = 0; }

// An arrow key's step applied to the selected field.
void StepField(BehaviourVisit& v) {
    // The bin and no field have no value, and a field the set's kind doesn't show is not stepped
    // either, e.g. create_every in a set of 100 blocks.
    if (v.field == kFieldNone || v.field == kFieldBin || !FieldInSet(v.field, v.count())) return;
    BlockAttributes& a = v.attributes();
    switch (v.field) {
        case kFieldChangeAfter: a.change_after = StepChangeAfter(a.change_after, v.step); break;
        case kFieldScoreChange: a.score_change = StepTouchChange(a.score_change, v.step); break;
        case kFieldHitPointsChange: a.hit_points_change = StepTouchChange(a.hit_points_change, v.step); break;
        case kFieldCounterSelect: a.counter_select = StepCounterSelect(a.counter_select, v.step); break;
        case kFieldCounterChange: a.counter_change = StepTouchChange(a.counter_change, v.step); break;
        case kFieldCreateMonster: a.create_monster = StepCreateMonster(a.create_monster, v.step); break;
        case kFieldCreateEvery: a.create_every = StepCreateEvery(a.create_every, v.step); break;
        case kFieldInventoryObject: a.inventory_object = StepInventoryObject(a.inventory_object, v.step); break;
        default: break;
    }
    MarkChanged();
    DrawFieldValue(v, v.field, true);
    // The change-to box shows a block only while change_after is not 0.
    if (v.field == kFieldChangeAfter) DrawChangeToBox(v);
}

// Backspace: the field under the pointer goes back to its default, 0 or 1 for create_every.
// Counter_select, create_monster and inventory_object have no default. The pointer over the
// change-to box also points change_to at the block itself with change_after 0, which shows as no
// change. Over the block-to box of a background set, touch_change_to is pointed at the block
// itself the same way.
void ResetField(BehaviourVisit& v, int16_t x, int16_t y) {
    BlockAttributes& a = v.attributes();
    bool reset = true;
    switch (v.field) {
        case kFieldChangeAfter: a.change_after = 0; break;
        case kFieldScoreChange: a.score_change = 0; break;
        case kFieldHitPointsChange: a.hit_points_change = 0; break;
        case kFieldCounterChange: a.counter_change = 0; break;
        case kFieldCreateEvery: a.create_every = 1; break;
        default: reset = false; break;
    }
    if (reset && FieldInSet(v.field, v.count())) {
        DrawFieldValue(v, v.field, true);
        if (v.field == kFieldChangeAfter) DrawChangeToBox(v);
        MarkChanged();
    }
    if (OverChangeToBox(x, y)) {
        a.change_to = static_cast<uint8_t>(v.block);
        a.change_after = 0;
        DrawChangeToBox(v);
        // change_after was set to 0 above, so its value is redrawn, highlighted only while it is
        // under the pointer.
        DrawFieldValue(v, kFieldChangeAfter, v.field == kFieldChangeAfter);
        MarkChanged();
    }
    if (v.background() && OverBlockToBox(x, y)) {
        a.touch_change_to = static_cast<uint8_t>(v.block);
        DrawBlockToBox(v);
        MarkChanged();
    }
    v.step = 0;
}

void HandleKey(BehaviourVisit& v, uint16_t key, int16_t x, int16_t y) {
    const uint8_t ch = KeyChar(key);
    const uint8_t scan = KeyScan(key);
    if (key == Key::Escape) {
        v.done = true;
        v.step = 0;
        return;
    }
    if (key == Key::Backspace) {
        ResetField(v, x, y);
        return;
    }
    // Arrow keys arrive with character code 0 or 0xE0; any other typed character is ignored here.
    if (ch != 0 && ch != 0xE0) return;
    switch (scan) {
        // Up and Down step by 100, Right and Left by 1; any other scan code leaves the value
        // alone.
        case Key::ScanUp: v.step = 100; break;
        case Key::ScanDown: v.step = -100; break;
        case Key::ScanRight: v.step = 1; break;
        case Key::ScanLeft: v.step = -1; break;
        default: return;
    }
    StepField(v);
}

void ToggleEdge(BehaviourVisit& v, uint8_t bit) {
    // The XOR flips only this side's bit, so a second click clears it again.
    v.attributes().edge_mask ^= bit;
    DrawEdgeBars(v);
    MarkChanged();
}

void ToggleArrow(BehaviourVisit& v, uint8_t bit) {
    v.attributes().arrow_mask ^= bit;
    DrawDirectionArrows(v);
    MarkChanged();
}

// The picker draws over the editor, so after it returns the screen fades to black and is drawn and
// faded in again with the picked value.
void PickCreatedMonster(BehaviourVisit& v) {
    v.attributes().create_monster =
        static_cast<uint8_t>(PickMonster(v.attributes().create_monster, v.setup.palette, v.colours()));
    ShowPointer(0);
    FadeToColour(BlackOf(v), kFadeFrames);
    FadeInScreen(v);
    ShowPointer(0);
}

// Step 4: presses on DONE, the toggles and the create-monster value.
void HandlePress(BehaviourVisit& v, int16_t x, int16_t y) {
    const bool inBin = v.field == kFieldBin;
    // While the bin is under the pointer its lifted lid covers part of the DONE panel, so a press
    // there is not taken as DONE.
    if (Inside(x, 258, 293) && Inside(y, 106, 116) && !inBin) {
        v.done = true;
        return;
    }
    // These two fields act on a press: inventory_object flips between 0 and 1, create_monster
    // opens the picker.
    if (v.field == kFieldInventoryObject) {
        v.attributes().inventory_object = v.attributes().inventory_object ? 0 : 1;
        DrawFieldValue(v, kFieldInventoryObject, true);
        MarkChanged();
        return;
    }
    if (v.field == kFieldCreateMonster) {
        PickCreatedMonster(v);
        return;
    }
    // Edge bars for sets of 150 and 100 blocks: bit 1 top, 4 bottom, 8 left, 2 right, the same
    // areas DrawEdgeBars fills.
    if (v.touchPanel()) {
        if (Inside(x, 49, 69) && Inside(y, 58, 61)) return ToggleEdge(v, 1);
        if (Inside(x, 49, 69) && Inside(y, 99, 102)) return ToggleEdge(v, 4);
        if (Inside(x, 37, 40) && Inside(y, 70, 90)) return ToggleEdge(v, 8);
        if (Inside(x, 78, 81) && Inside(y, 70, 90)) return ToggleEdge(v, 2);
    }
    if (v.background()) {
        if (Inside(x, 52, 68) && Inside(y, 34, 50)) return ToggleArrow(v, 1);
        if (Inside(x, 52, 68) && Inside(y, 111, 129)) return ToggleArrow(v, 4);
        if (Inside(x, 13, 29) && Inside(y, 73, 89)) return ToggleArrow(v, 8);
        if (Inside(x, 90, 106) && Inside(y, 73, 89)) return ToggleArrow(v, 2);
    }
}

int16_t StripBlockAt(const BehaviourVisit& v, int16_t x) {
    // Cells are 20 pixels wide from x 20, counted on from the shared strip position and wrapped at
    // the block count: x 65, position 148 and 150 blocks give (2 + 148) % 150 = block 0.
    const int entry = (x - 20) / 20 + *v.setup.stripPosition;
    return static_cast<int16_t>(entry % v.count());
}

bool OverStrip(int16_t x, int16_t y) { return Inside(x, 20, 299) && Inside(y, 175, 194); }

void StartDrag(BehaviourVisit& v, int16_t block) {
    v.dragged = block;
    // The pointer keeps 10 pixels from every screen edge, so the 20 by 20 picture centred on it
    // stays on the 320 by 200 screen.
    SetPointerLimits(10, 10, 309, 189);
}

// A press on the picture or a strip cell drags that block. A press on a box drags the block it
// shows and empties the box by pointing it back at the edited block. A box showing none has
// nothing to drag.
void PressToDrag(BehaviourVisit& v, int16_t x, int16_t y) {
    BlockAttributes& a = v.attributes();
    if (OverBlockPicture(x, y)) {
        StartDrag(v, v.block);
    } else if (v.background() && OverBlockToBox(x, y)) {
        const int16_t to = TouchChangeToBlock(v.set(), v.block);
        if (to == v.block) return;
        StartDrag(v, to);
        a.touch_change_to = static_cast<uint8_t>(v.block);
        DrawBlockToBox(v);
        MarkChanged();
    } else if (OverChangeToBox(x, y)) {
        const int16_t to = ChangeToBlock(v.set(), v.block);
        if (to == v.block || a.change_after == 0) return;
        StartDrag(v, to);
        a.change_to = static_cast<uint8_t>(v.block);
        DrawChangeToBox(v);
        MarkChanged();
    } else if (OverStrip(x, y)) {
        StartDrag(v, StripBlockAt(v, x));
    }
}

// With a block dragged and the buttons up: on the picture the dropped block becomes the edited
// one, on a box its target, on the strip the receiver of its attributes; elsewhere it is just let
// go.
void Drop(BehaviourVisit& v, int16_t x, int16_t y) {
    const int16_t dropped = v.dragged;
    v.dragged = -1;
    SetPointerLimits(0, 0, 319, 199);
    BlockAttributes& a = v.attributes();
    if (OverBlockPicture(x, y)) {
        v.block = dropped;
        FillRect(0, 0, 319, 170, v.colours().c[kUiBlack]);
        DrawBehaviourScreen(v);
        MarkChanged();
    } else if (v.background() && OverBlockToBox(x, y)) {
        a.touch_change_to = static_cast<uint8_t>(dropped);
        DrawBlockToBox(v);
        MarkChanged();
    } else if (OverChangeToBox(x, y)) {
        a.change_to = static_cast<uint8_t>(dropped);
        // The change-to box shows its target only while change_after is not 0, so 0 becomes 1.
        if (a.change_after == 0) {
            a.change_after = 1;
            DrawFieldValue(v, kFieldChangeAfter, v.field == kFieldChangeAfter);
        }
        DrawChangeToBox(v);
        MarkChanged();
    } else if (OverStrip(x, y)) {
        const int16_t target = StripBlockAt(v, x);
        CopyBlockAttributes(v.set(), dropped, target);
        DrawBehaviourStrip(v);
        MarkChanged();
        // The values on the screen are those of the block edited.
        if (target == v.block) DrawBehaviourScreen(v);
    }
}

void ScrollStrip(BehaviourVisit& v, int16_t style, int16_t step) {
    // The pressed arrow is drawn in style 2 (right) or 1 (left) while the row moves by step, then
    // both are drawn released; the move changes the shared strip position.
    DrawScrollArrows(20, 175, 14, style, v.colours());
    ScrollBlockRow(v.set(), step, 20, 175, 14, v.count(), *v.setup.stripPosition, IdentityBlockIndex);
    DrawScrollArrows(20, 175, 14, 0, v.colours());
}

void RestoreUnderPicture(BehaviourVisit& v) {
    if (!v.pictureShown) return;
    DrawBlock(static_cast<int16_t>(v.pictureX - 10), static_cast<int16_t>(v.pictureY - 10), v.under);
    v.pictureShown = false;
}

void ShowPicture(BehaviourVisit& v, int16_t x, int16_t y) {
    if (v.pictureShown) return;
    v.pictureX = x;
    v.pictureY = y;
    GrabBlock(static_cast<int16_t>(x - 10), static_cast<int16_t>(y - 10), v.under);
    DrawBlock(static_cast<int16_t>(x - 10), static_cast<int16_t>(y - 10), BlockPixels(v.set(), v.dragged));
    v.pictureShown = true;
}

void RunLoop(BehaviourVisit& v) {
    int16_t lastX = -1, lastY = -1, lastButtons = 0;
    GetPointerState(&lastX, &lastY, &lastButtons);
    while (!v.done) {
        int16_t x = 0, y = 0, buttons = 0;
        uint16_t key = 0;
        bool keyWaiting = false;
        for (;;) {
            keyWaiting = BiosKeyWaiting(&key);
            GetPointerState(&x, &y, &buttons);
            // The wait ends on a key, a move, a button change, or while a button stays held, so
            // holding a scroll arrow keeps scrolling every pass.
            if (keyWaiting || x != lastX || y != lastY || buttons != lastButtons || (buttons & 3) != 0) break;
        }
        ShowPointer(0);
        const bool moved = x != lastX || y != lastY;
        const bool buttonsChanged = buttons != lastButtons;
        // The picture comes off before anything is drawn and goes back at the new position at the
        // end of the pass.
        if (v.dragged >= 0 && (moved || buttonsChanged)) RestoreUnderPicture(v);

        if (keyWaiting) HandleKey(v, BiosReadKey(), x, y);

        const int16_t field = FieldAt(v, x, y);
        // The highlight moves: the old field is drawn normal, the new one highlighted. lidUp
        // changes before the bin is drawn, since it also decides the bin's area in FieldAt.
        if (field != v.field) {
            const int16_t previous = v.field;
            v.field = field;
            if (previous == kFieldBin) v.lidUp = false;
            DrawFieldValue(v, previous, false);
            if (field == kFieldBin) v.lidUp = true;
            DrawFieldValue(v, field, true);
        }

        // A press is the left or right button going down since the last pass.
        const bool press = (buttons & ~lastButtons & 3) != 0;
        if (press && !v.done) {
            HandlePress(v, x, y);
            if (v.field == kFieldCreateMonster) {
                // The picker waited for the button to go up.
                GetPointerState(&x, &y, &buttons);
            }
        }
        if (!v.done) {
            // A drag starts on a press and ends when both buttons are up.
            if (v.dragged < 0 && press) {
                PressToDrag(v, x, y);
            } else if (v.dragged >= 0 && (buttons & 3) == 0) {
                Drop(v, x, y);
            }
            if ((buttons & 3) != 0 && Inside(y, 175, 195)) {
                // A held button on either strip arrow scrolls once per pass; the picture is taken
                // off first since the strip is redrawn beneath it.
                if (Inside(x, 302, 311)) {
                    RestoreUnderPicture(v);
                    ScrollStrip(v, 2, -4);
                } else if (Inside(x, 8, 17)) {
                    RestoreUnderPicture(v);
                    ScrollStrip(v, 1, 4);
                }
            }
        }
        if (v.dragged >= 0) ShowPicture(v, x, y);
        ShowPointer(1);
        lastX = x, lastY = y, lastButtons = buttons;
    }
}

}  // namespace

void EditBlockBehaviour(BlockDesigner& designer, int16_t block, int16_t& stripPosition) {
    if (FindBlock(designer.set, block) == nullptr) return;
    BehaviourVisit v;
    v.setup = {&designer.set, designer.palette, &designer.ui, &stripPosition};
    v.block = block;
    int16_t startX = 0, startY = 0, buttons = 0;
    GetPointerState(&startX, &startY, &buttons);

    ShowPointer(0);
    FadeToColour(BlackOf(v), kFadeFrames);
    FadeInScreen(v);
    RunLoop(v);

    ShowPointer(0);
    // Escape during a drag leaves the picture on screen and the pointer limits narrowed; both are
    // undone here.
    if (v.dragged >= 0) RestoreUnderPicture(v);
    SetPointerLimits(0, 0, 319, 199);
    FadeToColour(BlackOf(v), kFadeFrames);
    SetPointerPos(startX, startY);
}
