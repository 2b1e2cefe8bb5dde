// The figure that follows the pointer with its save-under, the stage with
// the trail of the frames before the current one, navigation between
// frames, and the preview that plays the sequence in its well.
#include <algorithm>

#include "blocks/block_drawing.h"
#include "character_maker/character_blocks.h"
#include "character_maker/frame_editor_screen.h"
#include "input/pointer.h"
#include "input/ticks.h"
#include "video/draw.h"

namespace {

// Positions are worked in 32 bits and cut to 16 bits for the drawing calls.
int16_t S16(int32_t v) { return static_cast<int16_t>(v); }

uint8_t Ui(UiField field) { return FrameEdit.colours.c[field]; }

const ScreenRect& Area(FrameArea area) { return kFrameLayout[area]; }

// Where the figure is drawn for the pointer at (px, py).
int32_t FigureX(int32_t px) { return px - 10; }
// As in FigureCorner, the corner is 10 left of the pointer and 10 below it.
int32_t FigureY(int32_t py) { return py + 10; }

// A dot at the four corners of each 20 x 20 cell: 4 columns by 5 rows cover the 80 x 100 stage.
void DrawStageDots() {
    const ScreenRect& stage = Area(kFrameStage);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 5; ++j) {
            const int16_t x = S16(stage.x1 + 20 * i), y = S16(stage.y1 + 20 * j);
            PutPixel(x, y, Ui(kUiFace));
            PutPixel(S16(x + 19), y, Ui(kUiFace));
            PutPixel(S16(x + 19), S16(y + 19), Ui(kUiFace));
            PutPixel(x, S16(y + 19), Ui(kUiFace));
        }
    }
}

bool OnStage(int32_t px, int32_t py) { return FigureOnStage({px, py}); }

// The preview's figure area and the pointer come close: the pointer within
// 40 pixels left or right of the preview position and from 60 above to 40
// below it.
bool NearPreview(int16_t px, int16_t py, int32_t left, int32_t top) {
    return px >= left - 40 && px <= left + 40 && py >= top - 60 && py <= top + 40;
}

// The 20 x 40 figure lies inside the preview well (101, 66)-(314, 194): left + 20 <= 315 keeps the
// right edge, left + 19, at 314 or less.
bool FitsWell(int32_t left, int32_t top) { return left >= 101 && top >= 66 && left + 20 <= 315 && top + 40 <= 195; }

}  // namespace

// The result of ShowPointer(2) is kept as whether the pointer was shown; nested guards find it
// hidden, so only the outermost one shows it again.
PointerHidden::PointerHidden() : was(ShowPointer(2)) { ShowPointer(0); }

PointerHidden::~PointerHidden() {
    if (was) ShowPointer(1);
}

uint8_t* SaveUnder(int half) {
    // The spare buffers serve when the character block set has no records 50 and 51.
    static uint8_t spare[2][kBlockPixels];
    BlockRecord* record = CharacterBlocks.records != nullptr && CharacterBlocks.capacity > 50 + half
                              ? &CharacterBlocks.records[50 + half]
                              : nullptr;
    return record != nullptr ? record->pixels : spare[half];
}

void HideFigure() {
    if (!FrameEdit.figureShown) return;
    PointerHidden hidden;
    const int16_t x = S16(FigureX(FrameEdit.px)), y = S16(FigureY(FrameEdit.py));
    // The screen is restored at the position saved by ShowFigure, not at the current pointer, so
    // px and py must not change while the figure is shown.
    DrawBlock(x, y, SaveUnder(0));
    DrawBlock(x, S16(y + 20), SaveUnder(1));
    FrameEdit.figureShown = false;
}

void ShowFigure() {
    // The figureShown guard keeps a second call from saving the figure itself as the screen under
    // it.
    if (FrameEdit.figureShown || !FigureFollowsPointer()) return;
    int16_t px = 0, py = 0, buttons = 0;
    GetPointerState(&px, &py, &buttons);
    PointerHidden hidden;
    FrameEdit.px = px;
    FrameEdit.py = py;
    const int16_t x = S16(FigureX(px)), y = S16(FigureY(py));
    GrabBlock(x, y, SaveUnder(0));
    GrabBlock(x, S16(y + 20), SaveUnder(1));
    DrawFigure(x, y, FrameEdit.figure.bytes, Ui(kUiDarkRed));
    FrameEdit.figureShown = true;
}

void PutPointer(int32_t x, int32_t y) {
    const ScreenRect& range = Area(kFramePointerRange);
    // A move from disk may point far off the screen: the pointer stays in
    // its range.
    if (x < range.x1) x = range.x1;
    if (x > range.x2) x = range.x2;
    if (y < range.y1) y = range.y1;
    if (y > range.y2) y = range.y2;
    PointerHidden hidden;
    SetPointerPos(S16(x), S16(y));
}

// The stage is redrawn from blank: the dark red outline marks the position before frame 0, then
// each earlier frame that is not a shoot frame is drawn in red at the running position; any that
// would leave the stage is skipped.
void DrawStage() {
    PointerHidden hidden;
    const ScreenRect& stage = Area(kFrameStage);
    FillRect(stage.x1, stage.y1, stage.x2, stage.y2, Ui(kUiBlack));
    DrawStageDots();
    FigurePoint o = StageStart(FrameEdit.sequence, FrameEdit.r);
    if (OnStage(o.x, o.y)) {
        const FigurePoint c = FigureCorner(o);
        DrawFrame(S16(c.x), S16(c.y), S16(c.x + 19), S16(c.y + 39), Ui(kUiDarkRed));
    }
    for (int i = 0; i < FrameEdit.r && i < kFrameCount; ++i) {
        const uint8_t* frame = FrameBytes(FrameEdit.sequence, i);
        if (FrameIsShoot(frame)) continue;
        o.x += FrameWord(frame, FrameField::dx);
        o.y += FrameWord(frame, FrameField::dy);
        if (OnStage(o.x, o.y)) {
            const FigurePoint c = FigureCorner(o);
            DrawFigure(c.x, c.y, frame, Ui(kUiRed));
        }
    }
}

void Navigate(bool forward) {
    // The figure comes off before r changes, since its save-under holds the screen that DrawStage
    // overwrites.
    HideFigure();
    FrameEdit.r = forward ? FrameForward(FrameEdit.sequence, FrameEdit.r) : FrameBack(FrameEdit.sequence, FrameEdit.r);
    DrawStage();
}

void TakeCurrentFrame() {
    const uint8_t* frame = CurrentFrame();
    // Past the tenth frame the figure keeps its old bytes, and FigureFollowsPointer is false, so
    // the pointer is parked.
    if (frame != nullptr) std::copy(frame, frame + kFrameSize, FrameEdit.figure.bytes);
    if (!FigureFollowsPointer()) {
        PutPointer(kParkedPointerX, kParkedPointerY);
    } else {
        // A free slot counts as no move: the figure stands on the last one.
        const bool free = FrameIsFree(frame);
        const int32_t dx = free ? 0 : FrameWord(frame, FrameField::dx);
        const int32_t dy = free ? 0 : FrameWord(frame, FrameField::dy);
        // frame is non-null here, since the figure follows only when r < 10. Example: dx 5 and dy
        // -3 put the pointer at (51, 112).
        PutPointer(kStageOriginX + dx, kStageOriginY + dy);
    }
    {
        // Labels and buttons are drawn first, so the save-under taken by ShowFigure holds the
        // updated screen.
        PointerHidden hidden;
        DrawFrameLabels();
        DrawOrientationButtons();
    }
    ShowFigure();
}

void ResetPreview() {
    // kPastLastFrame makes the next step start at frame 0 without waiting.
    FrameEdit.previewFrame = kPastLastFrame;
    FrameEdit.previewChange = TickCount;
    FrameEdit.previewLeft = kPreviewStartX;
    FrameEdit.previewTop = kPreviewStartY;
    FrameEdit.previewDrawn = false;
    FrameEdit.previewWasShoot = false;
    FrameEdit.previewShootDy = 0;
}

void StepPreview(int16_t px, int16_t py) {
    const uint8_t* sequence = FrameEdit.sequence;
    // A free frame 0 means the sequence has no frames to play.
    if (FrameIsFree(FrameBytes(sequence, 0))) {
        // Nothing to play: a figure left from before goes.
        if (FrameEdit.previewDrawn) {
            PointerHidden hidden;
            const int16_t x = S16(FrameEdit.previewLeft), y = S16(FrameEdit.previewTop);
            FillRect(x, y, S16(x + 19), S16(y + 39), Ui(kUiBlack));
        }
        ResetPreview();
        return;
    }
    const int p = FrameEdit.previewFrame;
    const int16_t pause =
        p >= 0 && p < kFrameCount ? FrameWord(FrameBytes(sequence, p), FrameField::pause) : int16_t{0};
    // A frame is held while the elapsed ticks are at most its pause. Example: pause 3 advances on
    // the pass where 4 ticks have passed; the unsigned subtraction still counts correctly when
    // TickCount wraps.
    if (p < kFrameCount && TickCount - FrameEdit.previewChange <= static_cast<uint32_t>(PreviewPause(pause))) return;

    const int next = NextPreviewFrame(sequence, p);
    const uint8_t* frame = FrameBytes(sequence, next);
    const bool shoot = FrameIsShoot(frame);
    // The current frame plays as the figure under the pointer, moved by the pointer's offset from
    // (46, 115), but only while that figure is shown on the stage and the frame is not a shoot
    // frame.
    const bool live = next == FrameEdit.r && FrameEdit.figureShown && OnStage(px, py) && !shoot;
    int32_t left = next == 0 ? kPreviewStartX : FrameEdit.previewLeft;
    int32_t top = next == 0 ? kPreviewStartY : FrameEdit.previewTop;
    // A shoot frame's height was added to the top when it was drawn; it is taken back so that it
    // does not shift the frames after it.
    if (FrameEdit.previewWasShoot && next != 0) top -= FrameEdit.previewShootDy;
    left += live ? px - kStageOriginX : FrameWord(frame, FrameField::dx);
    top += live ? py - kStageOriginY : FrameWord(frame, FrameField::dy);

    PointerHidden hidden;
    // The figure at the pointer comes off while the preview draws near it,
    // and goes back on afterwards.
    const bool near = FrameEdit.figureShown && (NearPreview(px, py, FrameEdit.previewLeft, FrameEdit.previewTop) ||
                                                NearPreview(px, py, left, top));
    if (near) HideFigure();
    // The old figure is erased only if it was drawn, which happens only when it lay inside the
    // well.
    if (FrameEdit.previewDrawn && FitsWell(FrameEdit.previewLeft, FrameEdit.previewTop)) {
        const int16_t x = S16(FrameEdit.previewLeft), y = S16(FrameEdit.previewTop);
        FillRect(x, y, S16(x + 19), S16(y + 39), Ui(kUiBlack));
    }
    FrameEdit.previewFrame = next;
    FrameEdit.previewChange = TickCount;
    FrameEdit.previewLeft = left;
    FrameEdit.previewTop = top;
    FrameEdit.previewWasShoot = shoot;
    FrameEdit.previewShootDy = shoot ? FrameWord(frame, FrameField::dy) : int16_t{0};
    // A figure that leaves the well is not drawn, but its position still accumulates until play
    // returns to frame 0.
    FrameEdit.previewDrawn = FitsWell(left, top);
    if (FrameEdit.previewDrawn) {
        // The current frame's outline is dark red and the others are red; a shoot frame shows as a
        // filled 20 x 20 square.
        const uint8_t outline = next == FrameEdit.r ? Ui(kUiDarkRed) : Ui(kUiRed);
        if (shoot) {
            FillRect(S16(left), S16(top), S16(left + 19), S16(top + 19), outline);
        } else {
            DrawFigure(left, top, live ? FrameEdit.figure.bytes : frame, outline);
        }
    }
    // The figure goes back on after the preview is drawn, so its save-under includes the new
    // preview.
    if (near) ShowFigure();
}
