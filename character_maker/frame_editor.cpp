// The frame editor (" Define Sequence"): the figure of the current frame
// follows the pointer and is dropped on the stage, where the frames before
// it stand as a trail; the preview plays the sequence beside it. Keys and
// buttons time, turn and mirror the frames, pick their blocks, and make
// shoot frames.
#include "character_maker/frame_editor.h"

#include <cstring>

#include "character_maker/character_maker.h"
#include "character_maker/frame_editor_screen.h"
#include "input/pointer.h"
#include "platform/keyboard.h"
#include "shell/skeleton.h"
#include "textui/prompts.h"
#include "video/modes.h"
#include "video/palette_tools.h"

namespace {

constexpr int16_t kFadeFrames = 10;

// What Press and Keystroke tell the loop in EditFrames: keep editing, or leave.
enum class After { Stay, Leave };

bool Inside(int16_t v, int16_t low, int16_t high) { return v >= low && v <= high; }

const ScreenRect& Area(FrameArea area) { return kFrameLayout[area]; }

// Drains the BIOS key buffer, so keys typed while the screen was being drawn do nothing.
void FlushKeys() {
    while (BiosKeyWaiting()) BiosReadKey();
}

// Draws the whole screen for the current frame with the pointer at (x, y),
// and fades it in.
void OpenScreen(int16_t x, int16_t y) {
    // The full redraw below covers any figure, so it counts as not shown until ShowFigure draws it
    // again.
    FrameEdit.figureShown = false;
    DrawFrameEditorScreen();
    DrawStage();
    ResetPreview();
    PutPointer(x, y);
    {
        // Scoped: the pointer is hidden for the labels and buttons and shown again when `hidden`
        // goes away.
        PointerHidden hidden;
        DrawFrameLabels();
        DrawOrientationButtons();
    }
    ShowFigure();
    // The pointer stays hidden during the fade and is shown once the palette is in place.
    ShowPointer(0);
    FadeToPalette(ProgramPalette, kFadeFrames);
    ShowPointer(1);
    FlushKeys();
}

void Redraw() {
    // The figure is taken off before the labels and buttons are drawn, then drawn again on top.
    HideFigure();
    {
        PointerHidden hidden;
        DrawFrameLabels();
        DrawOrientationButtons();
    }
    ShowFigure();
}

// A change of the figure that frame r takes too.
void SetBoth(int field, int16_t value) {
    // The figure always changes. The frame changes only when r names one of frames 0..9, and only
    // that clears SavedFlag.
    SetFrameWord(FrameEdit.figure.bytes, field, value);
    if (uint8_t* frame = CurrentFrame()) {
        SetFrameWord(frame, field, value);
        SavedFlag = 0;
    }
}

void SetBothOrientation(uint8_t orientation) {
    FrameEdit.figure.bytes[FrameField::orientation] = orientation;
    if (uint8_t* frame = CurrentFrame()) {
        frame[FrameField::orientation] = orientation;
        SavedFlag = 0;
    }
}

void Drop(int16_t x, int16_t y) {
    uint8_t* figure = FrameEdit.figure.bytes;
    // When the upper block moves to the lower half, the pointer goes up 20 pixels, the height of a
    // block, to keep that block in place.
    if (MoveUpperToLower(figure)) {
        // The block stays where it was on the screen.
        y = static_cast<int16_t>(y - 20);
        PutPointer(x, y);
    }
    // A drop off the stage, or a figure with no lower block, stores nothing. Drop is reached only
    // when FigureFollowsPointer holds, so CurrentFrame is not null below.
    if (!FigureOnStage({x, y}) || FrameWord(figure, FrameField::lower_block) == kNoFrame) return;
    // The position is stored relative to the stage origin. For example, x 140 with an origin x of
    // 100 stores dx 40.
    SetFrameWord(figure, FrameField::dx, static_cast<int16_t>(x - kStageOriginX));
    SetFrameWord(figure, FrameField::dy, static_cast<int16_t>(y - kStageOriginY));
    std::memcpy(CurrentFrame(), figure, kFrameSize);
    SavedFlag = 0;
    // Copied before Navigate and TakeCurrentFrame move on to the next frame.
    const FrameRecord dropped = FrameEdit.figure;
    Navigate(true);
    TakeCurrentFrame();
    if (CurrentFrame() != nullptr && FrameIsFree(CurrentFrame())) {
        // A new frame starts as a copy of the one before, placed on it.
        HideFigure();
        FrameEdit.figure = dropped;
        Redraw();
    }
}

void PressOrientation(int16_t x, int16_t y) {
    // A y of 76 or more is the lower half's row. Its hit areas are the upper row's areas moved
    // down by kOrientationPitch.
    const bool lower = y >= 76;
    const int16_t row = lower ? kOrientationPitch : 0;
    uint8_t& orientation = FrameEdit.figure.bytes[FrameField::orientation];
    if (Area(kFrameUpperTurnHit).Lower(row).Contains(x, y)) {
        orientation = TurnButton(orientation, lower);
    } else if (Area(kFrameUpperLeftRightHit).Lower(row).Contains(x, y)) {
        orientation = MirrorLeftRightButton(orientation, lower);
    } else if (Area(kFrameUpperTopBottomHit).Lower(row).Contains(x, y)) {
        orientation = MirrorTopBottomButton(orientation, lower);
    }
}

void ShowHelp() {
    // Help runs in text mode. The whole screen is then rebuilt, with the pointer at the help
    // position.
    ShowPointer(0);
    SetTextMode();
    ShowHelpScreen("charedit.hlp");
    FlushKeys();
    OpenScreen(kHelpPointerX, kHelpPointerY);
}

void Shoot() {
    HideFigure();
    ShowPointer(0);
    // ShootMonster's own screen replaces this one, so the screen is always reopened. A shoot frame
    // that was made is then stepped past.
    const bool made = ShootMonster();
    OpenScreen(kEntryPointerX, kEntryPointerY);
    if (made) {
        Navigate(true);
        TakeCurrentFrame();
    }
}

After Press(int16_t x, int16_t y, int16_t buttons) {
    HideFigure();
    const bool figure = FigureFollowsPointer();
    bool tested = false;
    // Stage, orientation and strip presses count only while a figure follows the pointer. Any
    // press they do not take falls through to the buttons.
    if (figure) {
        tested = true;
        if (FigureOverStage({x, y})) {
            Drop(x, y);
        } else if (Inside(y, 66, 74) || Inside(y, 76, 84)) {
            PressOrientation(x, y);
        } else if (Area(kFrameStripHit).Contains(x, y)) {
            const int16_t block = StripBlockAt(x, FrameStripFirst);
            // Both buttons may be down together, and then both halves are set.
            if (buttons & 1) SetBoth(FrameField::upper_block, block);
            if (buttons & 2) SetBoth(FrameField::lower_block, block);
        } else if (y >= 57) {
            // A press at y 57 or below, outside the other areas, clears a half: the left button
            // the upper block, the right button the lower one.
            if (buttons & 1) SetBoth(FrameField::upper_block, kNoUpperBlock);
            if (buttons & 2) SetBoth(FrameField::lower_block, kNoFrame);
        } else {
            tested = false;
        }
    }
    if (!tested) {
        // Menu returns at once, skipping Redraw and the wait for release. EditFrames does both as
        // it leaves.
        if (Area(kFrameMenuHit).Contains(x, y)) return After::Leave;
        if (Area(kFrameHelpHit).Contains(x, y)) {
            ShowHelp();
        } else if (Area(kFrameShootHit).Contains(x, y) && CurrentFrame() != nullptr) {
            Shoot();
        } else if (Area(kFrameLeftArrowHit).Contains(x, y)) {
            ScrollFrameStrip(2);
        } else if (Area(kFrameRightArrowHit).Contains(x, y)) {
            ScrollFrameStrip(-2);
        }
    }
    // Waiting for release after each press makes one press act once.
    Redraw();
    WaitPointerRelease();
    return After::Stay;
}

After Keystroke(uint16_t key) {
    const uint8_t ch = KeyChar(key);
    const uint8_t scan = KeyScan(key);
    if (ch == Key::CharEscape) return After::Leave;
    // Enter and space act as a left-button press at the pointer.
    if (ch == Key::CharEnter || ch == ' ') {
        int16_t x = 0, y = 0, buttons = 0;
        GetPointerState(&x, &y, &buttons);
        return Press(x, y, 1);
    }
    // Extended keys report a char of 0 or 0xE0, and the scan code then names the key.
    const bool extended = ch == 0 || ch == 0xE0;
    if (extended && scan == Key::ScanLeft) {
        Navigate(false);
        TakeCurrentFrame();
    } else if (extended && scan == Key::ScanRight) {
        Navigate(true);
        TakeCurrentFrame();
    } else if (ch == Key::CharBackspace) {
        // Backspace works only while r names a frame. It closes the gap at r, marks the set
        // unsaved and steps back.
        if (FrameEdit.r < kFrameCount) {
            CloseFrameGap(FrameEdit.sequence, FrameEdit.r);
            SavedFlag = 0;
            Navigate(false);
            TakeCurrentFrame();
        }
    } else if (FigureFollowsPointer()) {
        const int16_t pause = FrameWord(FrameEdit.figure.bytes, FrameField::pause);
        const uint8_t orientation = FrameEdit.figure.bytes[FrameField::orientation];
        if (extended && scan == Key::ScanUp) SetBoth(FrameField::pause, PauseUp(pause));
        if (extended && scan == Key::ScanDown) SetBoth(FrameField::pause, PauseDown(pause));
        if (ch == '+' || ch == '=') SetBoth(FrameField::pause, PausePlusTen(pause));
        if (ch == '-' || ch == '_') SetBoth(FrameField::pause, PauseMinusTen(pause));
        if (ch == 'R') SetBothOrientation(TurnKey(orientation, false));
        if (ch == 'S') SetBothOrientation(MirrorKey(orientation, false));
        if (ch == 'r') SetBothOrientation(TurnKey(orientation, true));
        if (ch == 's') SetBothOrientation(MirrorKey(orientation, true));
    }
    Redraw();
    FlushKeys();
    return After::Stay;
}

}  // namespace

void EditFrames(int s) {
    // The state is reset. r starts at 0 when frame 0 is free, and otherwise at FrameBack(sequence,
    // 0). The figure is taken from frame r, or from frame 0 when r is not 0..9.
    FrameEdit = FrameEditorState{};
    FrameEdit.sequence = SequenceBytes(Characters, s);
    FrameEdit.r = FrameIsFree(FrameBytes(FrameEdit.sequence, 0)) ? 0 : FrameBack(FrameEdit.sequence, 0);
    std::memcpy(FrameEdit.figure.bytes, FrameBytes(FrameEdit.sequence, FrameEdit.r < kFrameCount ? FrameEdit.r : 0),
                kFrameSize);
    OpenScreen(kEntryPointerX, kEntryPointerY);
    for (;;) {
        int16_t x = 0, y = 0, buttons = 0;
        GetPointerState(&x, &y, &buttons);
        StepPreview(x, y);
        // The figure is drawn again only when the pointer has moved from where it was drawn.
        if (FrameEdit.figureShown && (x != FrameEdit.px || y != FrameEdit.py)) {
            HideFigure();
            ShowFigure();
        }
        // A waiting key is handled before any button in the same pass.
        if (BiosKeyWaiting()) {
            if (Keystroke(BiosReadKey()) == After::Leave) break;
        } else if ((buttons & 3) != 0) {
            if (Press(x, y, buttons) == After::Leave) break;
        }
    }
    // On leaving, the figure, pointer, buttons and keys are all cleared before text mode returns.
    HideFigure();
    ShowPointer(0);
    WaitPointerRelease();
    FlushKeys();
    SetTextMode();
}
