// The block drawing editor's event loop: keys, which act on the block under
// the pointer; the pointer areas of the screen, tested in layout order;
// drawing on the enlarged block; dragging blocks between strip, test area
// and enlarged view; colour picking; the buttons.
#include "block_designer/block_editor.h"

#include <cstring>

#include "block_designer/behaviour_editor.h"
#include "block_designer/drawing_editor.h"
#include "block_designer/pixel_tools.h"
#include "block_designer/test_area.h"
#include "blocks/block_drawing.h"
#include "input/pointer.h"
#include "input/ticks.h"
#include "platform/keyboard.h"
#include "shell/skeleton.h"
#include "textui/prompts.h"
#include "video/draw.h"
#include "video/modes.h"
#include "video/palette_tools.h"
#include "video/widgets.h"

namespace {

constexpr int16_t kExitFadeFrames = 65;
// The colour boxes step about 15 colours a second while they wait for a
// pick: 150 steps every 182 ticks.
constexpr uint32_t kPickStepsPer182Ticks = 150;

enum BlockCommand : int16_t {
    kCommandUp = 0,
    kCommandDown,
    kCommandRight,
    kCommandLeft,
    kCommandRotate,
    kCommandMirror,
    kCommandFlip,
    kCommandNextColour,
    kCommandPreviousColour,
    kCommandCount
};

// The screen under the dragged block's picture.
uint8_t DragUnder[kBlockPixels];

const AreaRect& Area(int16_t area) { return kEditorLayout[area]; }

int16_t S16(int v) { return static_cast<int16_t>(v); }

bool OnColourBar(int16_t x, int16_t y) {
    const AreaRect& bar = Area(kAreaColourBar);
    return y >= bar.y1 && y <= bar.y2 && x >= bar.x1 && x <= bar.x1 + MaxColour();
}

// The area whose rectangle holds the point, first in layout order.
int16_t AreaAt(int16_t x, int16_t y) {
    for (int16_t a = kAreaToolRow; a < kAreaCount; ++a) {
        if (a == kAreaColourBar ? OnColourBar(x, y) : Area(a).Contains(x, y)) return a;
    }
    return kAreaNone;
}

int16_t TestCellAt(int16_t x, int16_t y) { return S16((x - kTestAreaX) / 20 + kTestColumns * ((y - kTestAreaY) / 20)); }

int16_t StripCellAt(int16_t x) { return S16((x - kStripX) / 20); }

// The block a key acts on: the block under the pointer at the last pointer
// event, block 0 where no block is shown.
int16_t TargetBlock() {
    const int16_t x = Drawing.lastX;
    const int16_t y = Drawing.lastY;
    if (Area(kAreaEnlarged).Contains(x, y)) return Tools.currentBlock;
    if (Area(kAreaStrip).Contains(x, y)) return StripBlock(StripCellAt(x));
    if (Area(kAreaTestArea).Contains(x, y)) return TestArea.cells[TestCellAt(x, y)];
    return 0;
}

void StepColours(int delta) {
    const int max = MaxColour();
    for (int slot = 0; slot < 2; ++slot) {
        int c = Tools.colours[slot] + delta;
        if (c > max) c = 0;
        if (c < 0) c = max;
        Tools.colours[slot] = static_cast<uint8_t>(c);
    }
    DrawColourDisplay();
}

// Runs a block command on the block; true when it changed the block.
bool RunCommand(int16_t command, int16_t block) {
    switch (command) {
        case kCommandUp: ScrollBlockPixels(kScrollUp, block); break;
        case kCommandDown: ScrollBlockPixels(kScrollDown, block); break;
        case kCommandRight: ScrollBlockPixels(kScrollRight, block); break;
        case kCommandLeft: ScrollBlockPixels(kScrollLeft, block); break;
        case kCommandRotate: RotateBlock(block); break;
        case kCommandMirror: MirrorBlock(block); break;
        case kCommandFlip: FlipBlock(block); break;
        case kCommandNextColour: StepColours(1); return false;
        case kCommandPreviousColour: StepColours(-1); return false;
        default: return false;
    }
    return true;
}

void BlockChanged(int16_t block) {
    RefreshBlockViews(block);
    SavedFlag = 0;
}

// Back from the behaviour editor the chains start again from the blocks'
// own values, which it may have changed.
void OpenBehaviourEditor(int16_t block) {
    ShowPointer(0);
    EditBlockBehaviour(*Drawing.designer, block, Drawing.stripPosition);
    ResetAnimation(EditedSet(), TickCount);
    DrawEditorScreen();
    WaitPointerRelease();
}

void ShowHelp() {
    ShowPointer(0);
    SetTextMode();
    ShowHelpScreen("bloc.hlp");
    DrawEditorScreen();
    WaitPointerRelease();
}

// The key's scroll direction with Shift held: the grey arrows and, since
// Shift turns the keypad arrows into digits, 8, 2, 6 and 4.
int16_t ShiftedScroll(uint8_t ch, uint8_t scan) {
    if (ch == 0) {
        if (scan == Key::ScanUp) return kCommandUp;
        if (scan == Key::ScanDown) return kCommandDown;
        if (scan == Key::ScanRight) return kCommandRight;
        if (scan == Key::ScanLeft) return kCommandLeft;
        return -1;
    }
    switch (ch) {
        case '8': return kCommandUp;
        case '2': return kCommandDown;
        case '6': return kCommandRight;
        case '4': return kCommandLeft;
        default: return -1;
    }
}

// A key; returns true when the editor is to be left. A shape in progress
// is taken back while the key acts and drawn again afterwards.
bool HandleKey(uint16_t key) {
    const uint8_t ch = KeyChar(key);
    const uint8_t scan = KeyScan(key);
    if (ch == Key::CharEscape || IsAnswer(key, 'Q')) return true;
    const bool shift = (BiosShiftFlags() & 3) != 0;
    const int16_t target = TargetBlock();
    TakeBackShape();
    bool changed = false;
    const int16_t scroll = shift ? ShiftedScroll(ch, scan) : -1;
    if (scroll >= 0) {
        changed = RunCommand(scroll, target);
    } else if (ch == '+' || ch == '=' || (ch == 0 && scan == Key::ScanRight)) {
        RunCommand(kCommandNextColour, target);
    } else if (ch == '-' || (ch == 0 && scan == Key::ScanLeft)) {
        RunCommand(kCommandPreviousColour, target);
    } else if (IsAnswer(key, 'C')) {
        Tools.colours[Tools.slotInUse] = GetPixel(Drawing.lastX, Drawing.lastY);
        DrawColourDisplay();
    } else if (IsAnswer(key, 'E')) {
        FillBlock(target, DrawingColour());
        changed = true;
    } else if (IsAnswer(key, 'F')) {
        changed = RunCommand(kCommandFlip, target);
    } else if (IsAnswer(key, 'S')) {
        changed = RunCommand(kCommandMirror, target);
    } else if (IsAnswer(key, 'R')) {
        changed = RunCommand(kCommandRotate, target);
    } else if (IsAnswer(key, 'I')) {
        OpenBehaviourEditor(target);
        ShowPointer(0);
    }
    if (changed) BlockChanged(target);
    RedrawShape();
    return false;
}

// Colour picking for a colour box: the box's colour steps on until a button
// is pressed; then it takes the colour of the screen pixel under the
// pointer.
void PickColour(int slot) {
    ShowPointer(1);
    WaitPointerRelease();
    const uint32_t start = TickCount;
    uint32_t stepped = 0;
    int16_t x = 0, y = 0, buttons = 0;
    for (;;) {
        GetPointerState(&x, &y, &buttons);
        if (buttons != 0) break;
        const uint32_t due = (TickCount - start) * kPickStepsPer182Ticks / 182;
        if (due == stepped) continue;
        while (stepped < due) {
            ++stepped;
            Tools.colours[slot] = Tools.colours[slot] >= 254 ? 0 : static_cast<uint8_t>(Tools.colours[slot] + 1);
        }
        const bool over = x >= 110 && x <= 180 && y >= 23 && y <= 62;
        if (over) ShowPointer(0);
        DrawColourDisplay();
        if (over) ShowPointer(1);
    }
    ShowPointer(0);
    Tools.colours[slot] = GetPixel(x, y);
    DrawColourDisplay();
    ShowPointer(1);
    WaitPointerRelease();
    ShowPointer(0);
}

void StartDrag(int16_t block) {
    Drawing.dragged = block;
    Drawing.dragShown = false;
    SetPointerLimits(10, 10, 309, 189);
}

// Puts back the screen under the dragged block's picture.
void HideDragged() {
    if (Drawing.dragShown) DrawBlock(Drawing.dragX, Drawing.dragY, DragUnder);
    Drawing.dragShown = false;
}

// The dragged block's picture follows the pointer, centred on it.
void ShowDragged(int16_t x, int16_t y) {
    const BlockRecord* record = FindBlock(EditedSet(), Drawing.dragged);
    if (!record) return;
    Drawing.dragX = S16(x - 10);
    Drawing.dragY = S16(y - 10);
    GrabBlock(Drawing.dragX, Drawing.dragY, DragUnder);
    DrawBlock(Drawing.dragX, Drawing.dragY, record->pixels);
    Drawing.dragShown = true;
}

void EndDrag() {
    Drawing.dragged = -1;
    SetPointerLimits(0, 0, 319, 199);
}

void ToggleAnimation() {
    TestArea.animating = TestArea.animating ? 0 : 1;
    if (!TestArea.animating) {
        ResetAnimation(EditedSet(), TickCount);
        DrawTestArea(EditedSet());
    }
    DrawAnimateButton();
}

// One step of the animation with the pointer at (x, y), as last polled:
// polling again here would let the host sleep to the next tick first.
void StepAnimation(int16_t x, int16_t y) {
    const AreaRect& test = Area(kAreaTestArea);
    const int16_t shown = ShowPointer(2);
    const bool hide = shown && x >= test.x1 && x <= test.x2 + 1 && y >= test.y1 && y <= test.y2 + 1;
    if (hide) ShowPointer(0);
    int16_t blocks[kTestCells];
    AnimationStep(EditedSet(), TickCount, blocks);
    for (int c = 0; c < kTestCells; ++c) {
        if (blocks[c] >= 0) DrawTestCell(EditedSet(), c, blocks[c]);
    }
    if (hide) ShowPointer(1);
}

// Drawing on the enlarged block with the button(s) held.
void DrawOnEnlarged(int16_t x, int16_t y, bool press) {
    const int16_t px = S16((x - Area(kAreaEnlarged).x1) / kEnlargedPitch);
    const int16_t py = S16((y - Area(kAreaEnlarged).y1) / kEnlargedPitch);
    const bool otherPixel = Drawing.lastArea != kAreaEnlarged || px != Drawing.lastCellX || py != Drawing.lastCellY;
    if (press || Drawing.lastArea != kAreaEnlarged || (!ShapeInProgress() && otherPixel)) {
        StartShape(px, py);
    } else if (otherPixel && ShapeInProgress()) {
        MoveShape(px, py);
    }
    Drawing.lastCellX = px;
    Drawing.lastCellY = py;
}

// The pointer areas; returns true when MENU was clicked.
bool HandlePointer(int16_t x, int16_t y, int16_t buttons) {
    const bool down = buttons != 0;
    const bool press = (buttons & ~Drawing.lastButtons) != 0;
    const bool release = !down && Drawing.lastButtons != 0;
    const bool dragging = Drawing.dragged >= 0;
    const int16_t area = AreaAt(x, y);

    if (Area(kAreaToolRow).Contains(x, y) && down) {
        const int16_t tool = S16((x - Area(kAreaToolRow).x1) / kToolPitch);
        if (tool != Tools.tool) {
            DrawToolIcon(Tools.tool, false);
            Tools.tool = static_cast<uint8_t>(tool);
            DrawToolIcon(tool, true);
        }
    }
    if (Area(kAreaCommandRow).Contains(x, y) && press) {
        const int16_t command = S16((x - Area(kAreaCommandRow).x1) / kToolPitch);
        DrawCommandIcon(command, true);
        if (RunCommand(command, Tools.currentBlock)) BlockChanged(Tools.currentBlock);
        DrawCommandIcon(command, false);
    }

    switch (area) {
        case kAreaEnlarged:
            if (dragging) {
                if (release) {
                    Tools.currentBlock = Drawing.dragged;
                    EndShape();
                    DrawEnlargedBlock();
                    DrawBlockLabel();
                    EndDrag();
                }
            } else if (down) {
                DrawOnEnlarged(x, y, press);
            } else if (release) {
                SavedFlag = 0;
            }
            break;
        case kAreaColourBar:
            if (down && (buttons & 3)) {
                const bool same =
                    Drawing.lastArea == kAreaColourBar && x == Drawing.lastX && buttons == Drawing.lastButtons;
                if (!same) {
                    Tools.colours[(buttons & 3) - 1] = static_cast<uint8_t>(x - Area(kAreaColourBar).x1);
                    DrawColourDisplay();
                }
            }
            break;
        case kAreaTestArea: {
            const int16_t cell = TestCellAt(x, y);
            if (press && !dragging) {
                StartDrag(TestArea.cells[cell]);
            } else if (release && dragging) {
                TestArea.cells[cell] = static_cast<uint8_t>(Drawing.dragged);
                DrawTestCell(EditedSet(), cell, Drawing.dragged);
                EndDrag();
            }
            break;
        }
        case kAreaStrip: {
            const int16_t block = StripBlock(StripCellAt(x));
            if (press && !dragging) {
                StartDrag(block);
            } else if (release && dragging) {
                CopyBlockPixels(Drawing.dragged, block);
                BlockChanged(block);
                EndDrag();
            }
            break;
        }
        case kAreaRightArrow:
        case kAreaLeftArrow:
            if (down) {
                const bool right = area == kAreaRightArrow;
                DrawScrollArrows(kStripX, kStripY, kStripCells, right ? 2 : 1, Drawing.designer->ui);
                ScrollBlockRow(EditedSet(), right ? -4 : 4, kStripX, kStripY, kStripCells, EditedSet().block_count,
                               Drawing.stripPosition, IdentityBlockIndex);
                DrawScrollArrows(kStripX, kStripY, kStripCells, 0, Drawing.designer->ui);
            }
            break;
        case kAreaLeftBox:
        case kAreaRightBox:
            if (down && !dragging) PickColour(area == kAreaLeftBox ? 0 : 1);
            break;
        case kAreaMenu:
            if (down && !dragging) return true;
            break;
        case kAreaInfo:
            if (down && !dragging) OpenBehaviourEditor(Tools.currentBlock);
            break;
        case kAreaAnimate:
            if (press && !dragging) ToggleAnimation();
            break;
        case kAreaHelp:
            if (down && !dragging) ShowHelp();
            break;
        default: break;
    }
    // Letting go of a dragged block anywhere else ends the drag.
    if (Drawing.dragged >= 0 && !down) EndDrag();
    return false;
}

void EnterEditor(BlockDesigner& designer) {
    BlockSet& set = designer.set;
    Drawing.designer = &designer;
    Drawing.dragged = -1;
    Drawing.lastArea = kAreaNone;
    Drawing.lastButtons = 0;
    if (set.block_count > 0) {
        Drawing.stripPosition = S16(((Drawing.stripPosition % set.block_count) + set.block_count) % set.block_count);
    }
    if (!FindBlock(set, Tools.currentBlock)) Tools.currentBlock = 0;
    Tools.set = &set;
    Tools.showPixel = ShowBlockPixel;
    Tools.showBlock = ShowWholeBlock;
    EndShape();
    ShowPointer(1);
    WaitPointerRelease();
    PickDesignerColours(designer);
    ResetAnimation(set, TickCount);
    DrawEditorScreen();
    SetPointerPos(130, 122);
    GetPointerState(&Drawing.lastX, &Drawing.lastY, &Drawing.lastButtons);
}

}  // namespace

void ResetDrawingEditor() {
    ClearTestArea();
    Tools.currentBlock = 0;
    Drawing.stripPosition = 0;
    std::memset(Tools.colours, 0, sizeof Tools.colours);
}

void EditBlocks(BlockDesigner& designer) {
    EnterEditor(designer);
    uint32_t lastTick = TickCount;
    for (;;) {
        // Wait for an event, playing the animation meanwhile.
        bool keyWaiting = false;
        int16_t x = Drawing.lastX, y = Drawing.lastY, buttons = 0;
        // Each poll may sleep until the next tick, so the ticks are looked
        // at after every poll.
        auto animate = [&] {
            if (TestArea.animating && TickCount != lastTick) {
                lastTick = TickCount;
                StepAnimation(x, y);
            }
        };
        for (;;) {
            animate();
            if (BiosKeyWaiting()) {
                keyWaiting = true;
                break;
            }
            animate();
            GetPointerState(&x, &y, &buttons);
            if (x != Drawing.lastX || y != Drawing.lastY || buttons != Drawing.lastButtons || buttons != 0) break;
        }
        ShowPointer(0);
        if (keyWaiting) {
            if (HandleKey(BiosReadKey())) break;
            ShowPointer(1);
            continue;
        }
        const bool moved = x != Drawing.lastX || y != Drawing.lastY || buttons != Drawing.lastButtons;
        if (buttons & 3) Tools.slotInUse = static_cast<uint8_t>((buttons & 3) - 1);
        if (moved) HideDragged();
        if (buttons == 0) EndShape();
        if (HandlePointer(x, y, buttons)) break;
        if (Drawing.dragged >= 0 && !Drawing.dragShown) ShowDragged(x, y);
        Drawing.lastArea = AreaAt(x, y);
        Drawing.lastX = x;
        Drawing.lastY = y;
        Drawing.lastButtons = buttons;
        ShowPointer(1);
    }
    if (Drawing.dragged >= 0) {
        HideDragged();
        EndDrag();
    }
    EndShape();
    ShowPointer(1);
    FadeToColour(&designer.palette[3 * designer.ui.c[kUiBlack]], kExitFadeFrames);
    ShowPointer(0);
}
