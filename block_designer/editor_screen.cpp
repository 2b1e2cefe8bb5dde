// Drawing the block drawing editor's screen: the colour bar, the colour
// boxes, the tool panel with the enlarged block and the keys, the test area,
// the block strip and the buttons, all placed from the layout table.
#include <cstdio>

#include "block_designer/drawing_editor.h"
#include "block_designer/pixel_tools.h"
#include "block_designer/test_area.h"
#include "blocks/block_drawing.h"
#include "input/pointer.h"
#include "video/block_icons.h"
#include "video/draw.h"
#include "video/modes.h"
#include "video/palette_tools.h"
#include "video/widgets.h"

// Every function below dereferences Drawing.designer, so it must be set before any of them runs.
DrawingEditorState Drawing;

namespace {

uint8_t Ui(UiField field) { return Drawing.designer->ui.c[field]; }

const UiColours& Colours() { return Drawing.designer->ui; }

const AreaRect& Area(EditorArea area) { return kEditorLayout[area]; }

int16_t S16(int v) { return static_cast<int16_t>(v); }

void DrawColourBar() {
    const AreaRect& bar = Area(kAreaColourBar);
    // The well is 256 wide, one column per colour index: colour c sits at x 30 + c, so colour 255
    // lands on x 285, the bar's right edge.
    DrawWell(bar.x1, bar.y1, 256, S16(bar.y2 - bar.y1 + 1), 4, 1, Colours());
    for (int c = 0; c < 256; ++c) DrawLine(S16(bar.x1 + c), bar.y1, S16(bar.x1 + c), bar.y2, S16(c));
}

void DrawColourBoxes() {
    DrawWell(120, 33, 61, 32, 2, 2, Colours());
    // The frame and line fill columns 149 to 151, the gap between the left box (120..148) and the
    // right box (152..180).
    DrawFrame(149, 32, 150, 52, Ui(kUiFace));
    DrawLine(151, 33, 151, 52, Ui(kUiDarkBorder));
    DrawColourDisplay();
}

void DrawToolPanel() {
    DrawRaisedPanel(3, 24, 105, 141, Colours());
    DrawFrame(5, 50, 105, 150, Ui(kUiShadow));
    // The black fill shows through the one-pixel gaps between pixel squares and forms the grid.
    FillRect(6, 51, 104, 149, Ui(kUiBlack));
    // Marks beside block rows and columns 2, 7, 12 and 17.
    for (int16_t m = 61; m <= 136; m = S16(m + 25)) {
        DrawLine(5, m, 5, S16(m + 3), Ui(kUiFace));
        DrawLine(105, m, 105, S16(m + 3), Ui(kUiFace));
    }
    for (int16_t m = 16; m <= 91; m = S16(m + 25)) {
        DrawLine(m, 50, S16(m + 3), 50, Ui(kUiFace));
        DrawLine(m, 150, S16(m + 3), 150, Ui(kUiFace));
    }
    DrawEnlargedBlock();
    DrawBlockLabel();
    // A dark background behind both icon rows, drawn before any icon.
    FillRect(5, 26, 103, 47, Ui(kUiDarkBorder));
    for (int16_t t = 0; t < kToolCount; ++t) DrawToolIcon(t, false);
    // Drawn after the others so that the selected form replaces the rest form; it sits one pixel
    // lower.
    DrawToolIcon(Tools.tool, true);
    for (int16_t c = 0; c < 9; ++c) DrawCommandIcon(c, false);
}

void DrawButtons() {
    DrawRaisedPanel(127, 108, 42, 52, Colours());
    DrawHelpButton(Area(kAreaHelp).x1, Area(kAreaHelp).y1, Colours().c);
    DrawMenuButton(Area(kAreaMenu).x1, Area(kAreaMenu).y1, Colours().c);
    DrawIcon(Area(kAreaInfo).x1, Area(kAreaInfo).y1, kInfoButtonIcon.data(), 35, 10, Colours().c, 0);
    DrawAnimateButton();
}

}  // namespace

BlockSet& EditedSet() { return Drawing.designer->set; }

// Gives 254 for a background set, since 255 is the clear colour of the other kinds.
uint8_t MaxColour() { return Drawing.designer->kind == kBackgroundBlocks ? 254 : 255; }

int16_t StripBlock(int16_t cell) {
    // A count of 0 or less is replaced by 1 so the modulo never divides by zero, and every cell
    // then maps to block 0. Example: position 40 of 50 blocks, cell 13 gives 53 % 50 = 3.
    const int count = EditedSet().block_count > 0 ? EditedSet().block_count : 1;
    return S16((cell + Drawing.stripPosition) % count);
}

void DrawEditorScreen() {
    SetGraphicsMode();
    // Everything is drawn while the screen shows only black, then faded in.
    FillDac(&Drawing.designer->palette[3 * Ui(kUiBlack)]);
    FillRect(0, 0, 319, 199, Ui(kUiBlack));
    DrawColourBar();
    DrawColourBoxes();
    DrawToolPanel();
    const AreaRect& test = Area(kAreaTestArea);
    DrawWell(test.x1, test.y1, 120, 120, 2, 2, Colours());
    DrawTestArea(EditedSet());
    DrawStrip(kStripX, kStripY, kStripCells, Colours());
    DrawBlockStrip();
    DrawButtons();
    // The pointer may range over the whole 320 x 200 screen.
    SetPointerLimits(0, 0, 319, 199);
    // The pointer is shown only once the fade is done.
    FadeToPalette(Drawing.designer->palette, 10);
    ShowPointer(1);
}

void DrawEnlargedBlock() {
    const BlockRecord* record = FindBlock(EditedSet(), Tools.currentBlock);
    if (!record) return;
    for (int y = 0; y < kBlockSide; ++y) {
        for (int x = 0; x < kBlockSide; ++x) {
            const int16_t left = S16(kEnlargedX + kEnlargedPitch * x);
            const int16_t top = S16(kEnlargedY + kEnlargedPitch * y);
            // Each square is 4 x 4 at a pitch of 5; for x = 19 it spans 101..104, the last column
            // inside the black fill.
            FillRect(left, top, S16(left + 3), S16(top + 3), record->pixels[y * kBlockSide + x]);
        }
    }
}

void DrawBlockLabel() {
    char label[16];
    // %3d pads to three digits; "Block #" plus those digits fits in 16 bytes.
    std::snprintf(label, sizeof label, "Block #%3d", Tools.currentBlock);
    DrawLabel(12, 154, label, Colours());
}

void DrawToolIcon(int16_t tool, bool selected) {
    if (tool < 0 || tool >= kToolCount) return;
    const int16_t x = S16(Area(kAreaToolRow).x1 + kToolPitch * tool);
    const int16_t y = S16(Area(kAreaToolRow).y1 + (selected ? 1 : 0));
    const uint8_t* table = selected ? Drawing.designer->selected_icons : Drawing.designer->rest_icons;
    DrawIcon(x, y, kToolIcons[tool].data(), 9, 9, table, 0);
}

void DrawCommandIcon(int16_t command, bool selected) {
    if (command < 0 || command >= 9) return;
    const int16_t x = S16(Area(kAreaCommandRow).x1 + kToolPitch * command);
    DrawIcon(x, Area(kAreaCommandRow).y1, kCommandIcons[command].data(), 9, 9,
             selected ? Drawing.designer->selected_icons : Drawing.designer->rest_icons, 0);
}

void DrawColourDisplay() {
    FillRect(119, 53, 181, 64, Ui(kUiFace));
    FillRect(120, 33, 148, 52, Tools.colours[0]);
    FillRect(152, 33, 180, 52, Tools.colours[1]);
    const uint8_t clearTable[4] = {Ui(kUiBlack), Ui(kUiGreen), Ui(kUiShadow), Ui(kUiShadow)};
    const int16_t labelX[2] = {122, 154};
    for (int slot = 0; slot < 2; ++slot) {
        // Slot colour 255 is shown as the clear icon instead of a number.
        if (Tools.colours[slot] == 255) {
            DrawIcon(labelX[slot], 56, kClearIcon.data(), 24, 8, clearTable, 0);
        } else {
            char text[8];
            std::snprintf(text, sizeof text, "%3d", Tools.colours[slot]);
            DrawLabel(labelX[slot], 56, text, Colours());
        }
    }
}

void DrawAnimateButton() {
    const AreaRect& button = Area(kAreaAnimate);
    // While animating, the face colour covers the top row and the icon is drawn one pixel lower
    // with ButtonAltColours.
    if (TestArea.animating) {
        DrawLine(button.x1, button.y1, button.x2, button.y1, Ui(kUiFace));
        DrawIcon(button.x1, S16(button.y1 + 1), kAnimateButtonIcon.data(), 35, 10, ButtonAltColours, 0);
    } else {
        DrawIcon(button.x1, button.y1, kAnimateButtonIcon.data(), 35, 10, Colours().c, 0);
    }
}

void DrawBlockStrip() {
    // Copied because DrawBlockRow receives the start block as a value it may change; the strip
    // position itself stays untouched.
    int16_t first = Drawing.stripPosition;
    DrawBlockRow(EditedSet(), kStripX, kStripY, kStripCells, EditedSet().block_count, first, IdentityBlockIndex);
}
