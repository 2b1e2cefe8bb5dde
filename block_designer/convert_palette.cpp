// " Convert Palette": the palette dialog, the overview of all blocks before
// and after, and the conversion itself.
#include "block_designer/convert_palette.h"

#include <cstring>

#include "blocks/block_drawing.h"
#include "input/pointer.h"
#include "platform/keyboard.h"
#include "shell/skeleton.h"
#include "textui/file_dialogs.h"
#include "textui/windows.h"
#include "video/draw.h"
#include "video/modes.h"
#include "video/palette_tools.h"
#include "video/widgets.h"
#include "workarea/config.h"

namespace {

// Step count handed to each of the three fades of the conversion.
constexpr int16_t kFadeFrames = 65;

// One row of the overview: the top left corner at (x, y), the number of cells, and `first`, the
// block shown in the leftmost cell.
struct OverviewStrip {
    int16_t x, y, cells, first;
};

// Strips that together show every block at least once, around the panel
// that holds the labels.
constexpr OverviewStrip kBackgroundStrips[] = {
    {0, 0, 16, 0},    {0, 20, 16, 16},   {0, 40, 16, 32},   {0, 60, 16, 48},   {0, 80, 16, 64},  {0, 100, 16, 75},
    {0, 120, 16, 86}, {0, 140, 16, 102}, {0, 160, 16, 118}, {0, 180, 16, 134}, {200, 80, 6, 69}, {200, 100, 6, 80},
};
// Used for a set of 100 blocks, inside the well at (20, 20).
constexpr OverviewStrip kMonsterStrips[] = {
    {20, 20, 14, 0},   {20, 40, 14, 14},  {20, 60, 14, 28},  {20, 80, 14, 42}, {20, 100, 14, 50},
    {20, 120, 14, 58}, {20, 140, 14, 72}, {20, 160, 14, 86}, {220, 80, 4, 46}, {220, 100, 4, 54},
};
// Used for a set of 50 blocks, inside the well at (60, 30).
constexpr OverviewStrip kCharacterStrips[] = {
    {60, 30, 10, 0},   {60, 50, 10, 10}, {60, 70, 10, 16}, {60, 90, 10, 22}, {60, 110, 10, 28}, {60, 130, 10, 34},
    {60, 150, 10, 40}, {200, 50, 3, 13}, {200, 70, 3, 19}, {200, 90, 3, 25}, {200, 110, 3, 31}, {200, 130, 3, 37},
};

template <std::size_t N>
void DrawStrips(const BlockSet& set, const OverviewStrip (&strips)[N]) {
    for (const OverviewStrip& s : strips) {
        // Copied into a local so that the constexpr table entry is never the argument DrawBlockRow
        // receives for its start block.
        int16_t first = s.first;
        DrawBlockRow(set, s.x, s.y, s.cells, set.block_count, first, IdentityBlockIndex);
    }
}

// Every block of the set at once, with the panel for the labels on top.
void DrawOverview(const BlockDesigner& d) {
    const UiColours& c = d.ui;
    // The layout is chosen by block count alone: 100 picks the monster strips, 50 the character
    // strips, and any other count the background strips, which get no well.
    switch (d.set.block_count) {
        case 100:
            DrawWell(20, 20, 280, 160, 3, 3, c);
            DrawStrips(d.set, kMonsterStrips);
            DrawRaisedPanel(102, 82, 116, 36, c);
            break;
        case 50:
            DrawWell(60, 30, 200, 140, 3, 3, c);
            DrawStrips(d.set, kCharacterStrips);
            DrawRaisedPanel(122, 52, 76, 96, c);
            break;
        default:
            DrawStrips(d.set, kBackgroundStrips);
            DrawRaisedPanel(122, 82, 76, 36, c);
            break;
    }
}

// Drops keys pressed during the fades so that they cannot end the final wait at once.
void EmptyKeyboardBuffer() {
    while (BiosKeyWaiting()) BiosReadKey();
}

// Until a key is waiting (it stays in the buffer) or a button is down.
void WaitKeyOrButton() {
    // Polls without pausing; either of the two low button bits ends the wait.
    for (;;) {
        if (BiosKeyWaiting()) return;
        int16_t x = 0, y = 0, buttons = 0;
        GetPointerState(&x, &y, &buttons);
        if (buttons & 3) return;
    }
}

}  // namespace

int16_t ConvertPalette(BlockDesigner& designer) {
    // A name of fewer than five characters, for example an empty one, counts as no set loaded yet.
    if (std::strlen(designer.set.file_name) < 5) {
        MessageBox("Choose a Block Set and the original", "Palette first!         (O)k", kAnswerWait);
        return 0;
    }
    // The old palette is kept to restore a cancelled dialog, to build the table and to drive the
    // first two fades.
    Palette old;
    std::memcpy(old, designer.palette, sizeof old);
    // The dialog loads straight into designer.palette, so a failed or cancelled load has to copy
    // the old palette back.
    if (!LoadFileDialog("Enter Palette to convert to:", "*.pal\0", WorkDir, kPaletteSize, designer.palette, 0)) {
        std::memcpy(designer.palette, old, sizeof old);
        return 0;
    }

    SetGraphicsMode();
    // Every DAC entry becomes the old palette's black, so the overview is drawn on a screen that
    // shows only black and is then faded in.
    FillDac(&old[3 * designer.ui.c[kUiBlack]]);
    ShowPointer(0);
    DrawOverview(designer);
    DrawLabel(132, 96, "Loading", designer.ui);
    FadeToPalette(old, kFadeFrames);
    DrawLabel(132, 96, "Working", designer.ui);

    uint8_t table[256];
    BuildConversionTable(old, designer.palette, table);
    ConvertBlockPixels(designer.set, table);
    // The UI colours are picked again from the new palette before the second overview, which draws
    // with them.
    PickDesignerColours(designer);

    // Fades to the old black before the converted blocks are drawn, then fades in the new palette.
    FadeToColour(&old[3 * designer.ui.c[kUiBlack]], kFadeFrames);
    DrawOverview(designer);
    DrawLabel(132, 96, "Working", designer.ui);
    FadeToPalette(designer.palette, kFadeFrames);
    SavedFlag = 0;

    EmptyKeyboardBuffer();
    WaitPointerRelease();
    DrawLabel(132, 96, " Done! ", designer.ui);
    // With a 100-block set the message well goes to y 35 instead of 10.
    const int16_t y = designer.set.block_count == 100 ? 25 : 0;
    DrawWell(83, static_cast<int16_t>(y + 10), 153, 9, 5, 1, designer.ui);
    DrawLabel(83, static_cast<int16_t>(y + 10), "Hit any key to exit", designer.ui);
    WaitKeyOrButton();
    SetTextMode();
    return 1;
}
