// Drawing the frame editor's screen from its layout table: the labels, the
// buttons, the block strip, the orientation keys, the stage's frame and the
// preview well, and the figure of a frame.
#include <cstdio>

#include "blocks/block_drawing.h"
#include "character_maker/character_blocks.h"
#include "character_maker/character_maker.h"
#include "character_maker/frame_editor_screen.h"
#include "input/pointer.h"
#include "video/draw.h"
#include "video/frame_icons.h"
#include "video/modes.h"
#include "video/palette_tools.h"

// The one editor state that the editor and the screen drawing share.
FrameEditorState FrameEdit;

namespace {

int16_t S16(int v) { return static_cast<int16_t>(v); }

uint8_t Ui(UiField field) { return FrameEdit.colours.c[field]; }

const ScreenRect& Area(FrameArea area) { return kFrameLayout[area]; }

// A shadow line above the stage and a dark border line on its left, then the inside is filled
// black.
void DrawStageFrame() {
    const ScreenRect& stage = Area(kFrameStage);
    DrawLine(S16(stage.x1 - 1), S16(stage.y1 - 1), stage.x2, S16(stage.y1 - 1), Ui(kUiShadow));
    DrawLine(S16(stage.x1 - 1), stage.y1, S16(stage.x1 - 1), stage.y2, Ui(kUiDarkBorder));
    FillRect(stage.x1, stage.y1, stage.x2, stage.y2, Ui(kUiBlack));
}

void DrawTopButtons() {
    const ScreenRect& panel = Area(kFrameButtonPanel);
    DrawRaisedPanel(panel.x1, panel.y1, panel.Width(), panel.Height(), FrameEdit.colours);
    DrawMenuButton(Area(kFrameMenuButton).x1, Area(kFrameMenuButton).y1, FrameEdit.colours.c);
    DrawHelpButton(Area(kFrameHelpButton).x1, Area(kFrameHelpButton).y1, FrameEdit.colours.c);
    DrawIcon(Area(kFrameShootButton).x1, Area(kFrameShootButton).y1, kShootButtonIcon.data(), 35, 10,
             FrameEdit.colours.c, 0);
}

void DrawOrientationKey(int key, bool lower, bool pressed) {
    // key 0..2 picks the turn, left-right or top-bottom key. The lower half's key is the same area
    // moved down by kOrientationPitch.
    const ScreenRect at = Area(static_cast<FrameArea>(kFrameUpperTurn + key)).Lower(lower ? kOrientationPitch : 0);
    const uint8_t rest[4] = {Ui(kUiDarkBorder), Ui(kUiRed), Ui(kUiBlack), Ui(kUiDarkRed)};
    const uint8_t lit[4] = {Ui(kUiDarkBorder), Ui(kUiBrightRed), Ui(kUiGreen), Ui(kUiDarkBorder)};
    FillRect(at.x1, at.y1, at.x2, at.y2, Ui(kUiDarkBorder));
    // A pressed key draws its icon one pixel lower, with the lit colours.
    DrawIcon(at.x1, S16(at.y1 + (pressed ? 1 : 0)), kOrientationIcons[key].data(), 9, 9, pressed ? lit : rest, 0);
}

}  // namespace

uint8_t* CurrentFrame() {
    // An r outside 0..9 means there is no current frame.
    if (FrameEdit.r < 0 || FrameEdit.r >= kFrameCount) return nullptr;
    return FrameBytes(FrameEdit.sequence, FrameEdit.r);
}

bool FigureFollowsPointer() {
    const uint8_t* frame = CurrentFrame();
    // A figure follows the pointer only on a real frame that is not a shoot frame.
    return frame != nullptr && !FrameIsShoot(frame);
}

void DrawFrameEditorScreen() {
    SetGraphicsMode();
    ShowPointer(0);
    PickUiColours(ProgramPalette, FrameEdit.colours);
    // Everything is drawn while the screen shows only black, then faded in.
    FillDac(&ProgramPalette[3 * Ui(kUiBlack)]);
    FillRect(0, 0, 319, 199, Ui(kUiBlack));
    const ScreenRect& labels = Area(kFrameLabelPanel);
    DrawRaisedPanel(labels.x1, labels.y1, labels.Width(), labels.Height(), FrameEdit.colours);
    DrawTopButtons();
    const ScreenRect& strip = Area(kFrameStrip);
    DrawStrip(strip.x1, strip.y1, kFrameStripCells, FrameEdit.colours);
    DrawFrameStrip();
    const ScreenRect& left = Area(kFrameLeftPanel);
    DrawRaisedPanel(left.x1, left.y1, left.Width(), left.Height(), FrameEdit.colours);
    const ScreenRect& keys = Area(kFrameOrientationArea);
    FillRect(keys.x1, keys.y1, keys.x2, keys.y2, Ui(kUiDarkBorder));
    DrawStageFrame();
    const ScreenRect& well = Area(kFramePreview);
    DrawWell(well.x1, well.y1, well.Width(), well.Height(), 2, 2, FrameEdit.colours);
    FillRect(well.x1, well.y1, well.x2, well.y2, Ui(kUiBlack));
    // Keeps the pointer inside the layout's pointer range.
    SetPointerLimits(Area(kFramePointerRange).x1, Area(kFramePointerRange).y1, Area(kFramePointerRange).x2,
                     Area(kFramePointerRange).y2);
}

void DrawFigure(int32_t x, int32_t y, const uint8_t* frame, uint8_t outline) {
    // A figure that would reach past the 320-by-200 screen is not drawn at all. The figure is 20
    // pixels wide and 40 high.
    if (x < 0 || y < 0 || x + 19 > 319 || y + 39 > 199) return;
    const int16_t left = S16(x), top = S16(y);
    FillRect(left, top, S16(left + 19), S16(top + 39), Ui(kUiBlack));
    const int16_t upper = FrameWord(frame, FrameField::upper_block);
    const int16_t lower = FrameWord(frame, FrameField::lower_block);
    const uint8_t orientation = frame[FrameField::orientation];
    uint8_t turned[kBlockPixels];
    // A block number outside the set (records 50 and 51 hold the save-under)
    // draws as an empty block.
    if (upper != kNoUpperBlock && OrientBlock(BlockBitmap(CharacterBlocks, upper), orientation & 0x0F, turned)) {
        DrawBlock(left, top, turned);
    }
    if (lower != kNoFrame && OrientBlock(BlockBitmap(CharacterBlocks, lower), orientation >> 4, turned)) {
        DrawBlock(left, S16(top + 20), turned);
    }
    DrawFrame(left, top, S16(left + 19), S16(top + 39), outline);
}

void DrawFrameLabels() {
    const ScreenRect& panel = Area(kFrameLabelPanel);
    FillRect(panel.x1, panel.y1, panel.x2, panel.y2, Ui(kUiFace));
    char text[32];
    const uint8_t* frame = CurrentFrame();
    if (frame == nullptr) {
        std::snprintf(text, sizeof text, "Frame: --");
    } else {
        // Frames are shown counting from 1.
        std::snprintf(text, sizeof text, "Frame: %2d", FrameEdit.r + 1);
    }
    DrawLabel(S16(panel.x1 + 3), S16(panel.y1 + 3), text, FrameEdit.colours);
    if (frame == nullptr) {
        std::snprintf(text, sizeof text, "Pause Length: ---");
    } else if (FrameIsShoot(frame)) {
        // A monster number from disk outside the file's 64 shows as "--".
        const int16_t monster = FrameWord(frame, FrameField::upper_block);
        if (monster >= 0 && monster < 64) {
            // A shoot frame keeps its monster, counted from 0, in upper_block, and it is shown
            // counting from 1.
            std::snprintf(text, sizeof text, "Shoot Monster: %2d", monster + 1);
        } else {
            std::snprintf(text, sizeof text, "Shoot Monster: --");
        }
    } else {
        // The pause as the frame holds it (a value from disk keeps its
        // digits; more than three are cut).
        std::snprintf(text, sizeof text, "Pause Length: %3d", FrameWord(FrameEdit.figure.bytes, FrameField::pause));
        // "Pause Length: " is 14 characters, so 17 keeps three digits: 12345 shows as "Pause
        // Length: 123".
        text[17] = '\0';
    }
    DrawLabel(S16(panel.x1 + 3), S16(panel.y1 + 15), text, FrameEdit.colours);
}

void DrawOrientationButtons() {
    const bool shown = FigureFollowsPointer();
    const uint8_t orientation = FrameEdit.figure.bytes[FrameField::orientation];
    for (int half = 0; half < 2; ++half) {
        // Half 0 reads the low nibble for the upper row of keys, and half 1 reads the high nibble
        // for the lower row.
        const OrientationLook look = PressedButtons(static_cast<uint8_t>((orientation >> (4 * half)) & 0x0F));
        // The keys look pressed only while a figure follows the pointer.
        DrawOrientationKey(0, half == 1, shown && look.turn);
        DrawOrientationKey(1, half == 1, shown && look.leftRight);
        DrawOrientationKey(2, half == 1, shown && look.topBottom);
    }
}

void DrawFrameStrip() {
    const ScreenRect& strip = Area(kFrameStrip);
    // The strip runs over blocks 0..49 with each entry as its own block, so the save-under records
    // never show.
    DrawBlockRow(CharacterBlocks, strip.x1, strip.y1, kFrameStripCells, 50, FrameStripFirst, IdentityBlockIndex);
}

void ScrollFrameStrip(int16_t step) {
    const ScreenRect& strip = Area(kFrameStrip);
    PointerHidden hidden;
    // A positive step draws the left arrow pressed (style 1), and a negative step the right arrow
    // (style 2).
    DrawScrollArrows(strip.x1, strip.y1, kFrameStripCells, step > 0 ? 1 : 2, FrameEdit.colours);
    ScrollBlockRow(CharacterBlocks, step, strip.x1, strip.y1, kFrameStripCells, 50, FrameStripFirst,
                   IdentityBlockIndex);
    DrawScrollArrows(strip.x1, strip.y1, kFrameStripCells, 0, FrameEdit.colours);
}
