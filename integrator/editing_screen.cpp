// Drawing the game editing screen: the desk, the buttons, the Selected and
// Last Touched fields, and the scene field with its links and boxes.
#include "integrator/editing_screen.h"

#include <cstdio>

#include "input/pointer.h"
#include "integrator/editing_draw.h"
#include "integrator/game_class.h"
#include "integrator/scene_buttons.h"
#include "video/draw.h"
#include "video/palette_tools.h"

// Shared by every drawing function here: they read `selected`, `lastTouched`, `tool` and the role
// colours, which DrawEditingScreen sets before anything is drawn.
EditingScreenState Screen;

namespace {

// Length of the fade-in that FadeToPalette runs at the end of DrawEditingScreen.
constexpr int16_t kFadeFrames = 65;
// Links of scenes that are not selected.
constexpr uint8_t kLinkColour = 20;

// No range check. Within this file, callers pass only indexes already tested with IsShownScene or
// IsSceneIndex.
const SceneRecord& Record(int32_t index) { return Game.scenes[static_cast<std::size_t>(index)]; }

void DrawField(int16_t y, const char* name) {
    char text[16];
    // "%-14.14s" pads or cuts the name to exactly 14 characters, so a short name covers a longer
    // one left from before. For example, "Game Won" becomes those 8 letters plus 6 spaces; the
    // 16-byte buffer holds the 14 characters and the NUL.
    std::snprintf(text, sizeof text, "%-14.14s", name);
    DrawLabel(200, y, text, Screen.colours);
}

void ClearField(int16_t y) { FillRect(200, y, 312, static_cast<int16_t>(y + 8), Screen.background); }

// The blank 14-character label is drawn first and then covered by ClearField, so the field area
// ends up in the background colour.
void DrawFieldWell(int16_t y) {
    DrawLabel(200, y, "              ", Screen.colours);
    ClearField(y);
}

}  // namespace

// ShowPointer(2)'s result decides whether the pointer is hidden with ShowPointer(0). That result
// is returned so that ShowAfterDrawing brings back only a pointer that was showing.
int16_t HideForDrawing() {
    const int16_t shown = ShowPointer(2);
    if (shown) ShowPointer(0);
    return shown;
}

void ShowAfterDrawing(int16_t wasShown) {
    if (wasShown) ShowPointer(1);
}

// Order of precedence: a free or out-of-range scene gets the background (its box is erased); the
// selected scene wins over its kind; the title and ending get the fixed colour; every other scene
// gets the level colour.
uint8_t SceneColour(int16_t scene) {
    if (!IsShownScene(Game, scene)) return Screen.background;
    if (scene == Screen.selected) return Screen.selectedColour;
    const int16_t kind = Record(scene).kind;
    if (kind == kSceneTitle || kind == kSceneEnding) return Screen.fixedColour;
    return Screen.levelColour;
}

void DrawSceneBox(int16_t scene, uint8_t colour) {
    const SceneRecord& r = Record(scene);
    FillRect(r.box_x, r.box_y, static_cast<int16_t>(r.box_x + 4), static_cast<int16_t>(r.box_y + 4), colour);
}

void DrawLinkLine(int16_t a, int16_t b, uint8_t colour) {
    // Ordering the ends makes a link drawn from either of its scenes use the same endpoints in the
    // same order.
    if (a > b) std::swap(a, b);
    const SceneRecord& from = Record(a);
    const SceneRecord& to = Record(b);
    // The +2 offsets put both ends of the line at the middle of the boxes.
    DrawLine(static_cast<int16_t>(from.box_x + 2), static_cast<int16_t>(from.box_y + 2),
             static_cast<int16_t>(to.box_x + 2), static_cast<int16_t>(to.box_y + 2), colour);
}

// Unused links (target -1) and links to free records fail IsShownScene and are skipped. With
// `withTargets`, each target box is drawn again over the end of the line.
void DrawSceneLinks(int16_t scene, uint8_t colour, bool withTargets) {
    for (const SceneLink& link : Record(scene).links) {
        if (!IsShownScene(Game, link.target)) continue;
        DrawLinkLine(scene, link.target, colour);
        if (withTargets) DrawSceneBox(link.target, SceneColour(link.target));
    }
}

void DrawSelectButton() {
    // SELECT is drawn lit, one row lower and in ButtonAltColours, while a scene is selected or the
    // select tool is active.
    if (Screen.selected != -1 || Screen.tool == kToolSelect) {
        DrawIcon(10, 16, kSelectButtonIcon.data(), 35, 10, ButtonAltColours, 0);
    } else {
        DrawIcon(10, 15, kSelectButtonIcon.data(), 35, 10, Screen.colours.c, 0);
    }
}

void DrawDeleteButton(bool lit) {
    if (lit) {
        DrawIcon(50, 16, kDeleteButtonIcon.data(), 35, 10, ButtonAltColours, 0);
    } else {
        DrawIcon(50, 15, kDeleteButtonIcon.data(), 35, 10, Screen.colours.c, 0);
    }
}

void ShowSelectedName() {
    if (IsShownScene(Game, Screen.selected)) {
        DrawField(5, Record(Screen.selected).name);
    } else {
        ClearField(5);
    }
}

void ShowLastTouchedName() {
    // Only the index is checked, not whether the record is free, so the name of a freed record can
    // still be shown here.
    if (IsSceneIndex(Game, Screen.lastTouched)) {
        DrawField(17, Record(Screen.lastTouched).name);
    } else {
        ClearField(17);
    }
}

void ShowLastTouched(int16_t scene) {
    // Unlike ShowLastTouchedName, an index out of range leaves the field as it was instead of
    // clearing it.
    if (IsSceneIndex(Game, scene)) DrawField(17, Record(scene).name);
}

void DrawSceneGraph() {
    const int16_t shown = HideForDrawing();
    DrawLine(4, 29, 4, 194, Screen.colours.c[kUiDarkBorder]);
    DrawLine(4, 28, 315, 28, Screen.colours.c[kUiShadow]);
    FillRect(5, 29, 315, 194, Screen.background);
    // Unselected scenes come first: their links in kLinkColour, then their boxes. The selected
    // scene's links follow in levelColour, so they lie on top. A second pass then redraws every
    // box so that no line crosses one.
    for (int16_t i = 0; i < Game.capacity; ++i) {
        if (!IsShownScene(Game, i) || i == Screen.selected) continue;
        DrawSceneLinks(i, kLinkColour, true);
        DrawSceneBox(i, SceneColour(i));
    }
    if (IsShownScene(Game, Screen.selected)) DrawSceneLinks(Screen.selected, Screen.levelColour, false);
    for (int16_t i = 0; i < Game.capacity; ++i) {
        if (IsShownScene(Game, i)) DrawSceneBox(i, SceneColour(i));
    }
    if (IsShownScene(Game, Screen.selected)) ShowSelectedName();
    DrawSelectButton();
    ShowAfterDrawing(shown);
}

void DrawEditingScreen() {
    const int16_t shown = HideForDrawing();
    SetGraphicsMode();
    StandardPalette(Screen.palette);
    PickUiColours(Screen.palette, Screen.colours);
    // Everything is drawn while the screen shows only black, then faded in.
    FillDac(&Screen.palette[3 * Screen.colours.c[kUiBlack]]);
    // The role colours must be set before DrawSceneGraph, because SceneColour and the field fills
    // read them.
    Screen.selectedColour = Screen.colours.c[kUiGreen];
    Screen.levelColour = Screen.colours.c[kUiRed];
    Screen.fixedColour = Screen.colours.c[kUiShadow];
    Screen.background = Screen.colours.c[kUiLightBorder];
    DrawRaisedPanel(2, 2, 316, 195, Screen.colours);
    // Keeps the pointer inside the raised panel drawn just above.
    SetPointerLimits(2, 1, 318, 198);
    DrawFieldWell(5);
    DrawFieldWell(17);
    DrawText8(101, 6, Screen.colours.c[kUiRed], "  Selected  ");
    DrawText8(101, 18, Screen.colours.c[kUiRed], "Last Touched");
    DrawSceneGraph();
    DrawMenuButton(10, 3, Screen.colours.c);
    DrawHelpButton(50, 3, Screen.colours.c);
    DrawDeleteButton(false);
    SetPointerPos(30, 8);
    FadeToPalette(Screen.palette, kFadeFrames);
    ShowAfterDrawing(shown);
}
