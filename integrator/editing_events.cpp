// The game editing screen's loop and its event handler: selecting,
// deleting, dragging and naming scenes, drawing and deleting links, the
// buttons, and new levels.
#include <algorithm>

#include "input/pointer.h"
#include "integrator/editing_draw.h"
#include "integrator/editing_screen.h"
#include "integrator/game_class.h"
#include "integrator/link_editor.h"
#include "integrator/scene_buttons.h"
#include "integrator/scene_graph.h"
#include "integrator/scene_menus.h"
#include "platform/keyboard.h"
#include "shell/skeleton.h"
#include "textui/prompts.h"
#include "video/draw.h"
#include "video/modes.h"

namespace {

// No range check: the index must name an existing scene record.
SceneRecord& Record(int32_t index) { return Game.scenes[static_cast<std::size_t>(index)]; }

// A box's centre is its stored corner plus 2. EraseDraggedScene fills from centre-2 to centre+3 to
// clear the box.
int16_t CentreX(int16_t scene) { return static_cast<int16_t>(Record(scene).box_x + 2); }
int16_t CentreY(int16_t scene) { return static_cast<int16_t>(Record(scene).box_y + 2); }

// The rubber band of a new link, in exclusive-or: drawn twice it is gone.
void DrawRubberBand(int16_t x, int16_t y) {
    // XOR is on only for this line, so all other drawing stays normal. HandleEvent erases the old
    // band by drawing it again at the last position.
    XorDrawMode = 1;
    DrawLine(CentreX(Screen.linkSource), CentreY(Screen.linkSource), x, y, Screen.selectedColour);
    XorDrawMode = 0;
}

// Turns the tool's button off; the SELECT tool also ends the selection.
int16_t ResetTool(int16_t tool) {
    // Returns kToolNone for the caller to store in Screen.tool. The SELECT tool also clears the
    // selection and Screen.tool here. Tools other than DELETE and SELECT only hide and reshow the
    // pointer.
    const int16_t shown = HideForDrawing();
    if (tool == kToolDelete) DrawDeleteButton(false);
    if (tool == kToolSelect) {
        const int16_t s = Screen.selected;
        if (IsShownScene(Game, s)) {
            DrawSceneBox(s, Screen.levelColour);
            FillRect(200, 5, 312, 13, Screen.background);
            // Cleared before the links and box are redrawn, so SceneColour no longer gives s the
            // selected colour.
            Screen.selected = -1;
            DrawSceneLinks(s, 20, true);
            DrawSceneBox(s, SceneColour(s));
        }
        // Cleared again outside the test, so a stale index that is not a shown scene is dropped
        // too.
        Screen.selected = -1;
        Screen.tool = kToolNone;
        DrawSelectButton();
    }
    ShowAfterDrawing(shown);
    return kToolNone;
}

// The links are drawn before the box, so the selected box in the selected colour lies on top of
// their ends.
void SelectScene(int16_t s) {
    const int16_t shown = HideForDrawing();
    Screen.selected = s;
    DrawSceneLinks(s, Screen.levelColour, false);
    DrawSceneBox(s, Screen.selectedColour);
    ShowSelectedName();
    DrawSelectButton();
    ShowAfterDrawing(shown);
}

// Nothing is drawn when the link's target is not shown. Both boxes are redrawn after the line, so
// the line does not cover them.
void DrawLink(int16_t scene, int16_t link, uint8_t colour) {
    const int16_t target = Record(scene).links[link].target;
    if (!IsShownScene(Game, target)) return;
    const int16_t shown = HideForDrawing();
    DrawLinkLine(scene, target, colour);
    DrawSceneBox(scene, SceneColour(scene));
    DrawSceneBox(target, SceneColour(target));
    ShowAfterDrawing(shown);
}

// Takes the box of `s` and its links off the field (lines to every other
// shown scene in the field's colour, and the box's area).
void EraseDraggedScene(int16_t s) {
    // Every shown scene gets a background-coloured line from s, linked or not; s itself is
    // skipped.
    for (int16_t i = 0; i < Game.capacity; ++i) {
        if (i != s && IsShownScene(Game, i)) DrawLinkLine(s, i, Screen.background);
    }
    FillRect(static_cast<int16_t>(CentreX(s) - 2), static_cast<int16_t>(CentreY(s) - 2),
             static_cast<int16_t>(CentreX(s) + 3), static_cast<int16_t>(CentreY(s) + 3), Screen.background);
}

// Unselected scenes' links go in colour 20 first. The selected scene's links follow in the level
// colour, so they stay on top. Boxes come last, so no line crosses a box.
void DrawAllLinksAndBoxes() {
    for (int16_t i = 0; i < Game.capacity; ++i) {
        if (IsShownScene(Game, i) && i != Screen.selected) DrawSceneLinks(i, 20, false);
    }
    if (IsShownScene(Game, Screen.selected)) DrawSceneLinks(Screen.selected, Screen.levelColour, false);
    for (int16_t i = 0; i < Game.capacity; ++i) {
        if (IsShownScene(Game, i)) DrawSceneBox(i, SceneColour(i));
    }
}

// Moves scene `s` with the pointer while the right button alone is held.
// Dropped on another scene it goes back where it was.
void DragScene(int16_t s) {
    // The home position is kept for a refused drop. The pointer is confined to (8,32)-(311,190)
    // and put on the box centre, so the box starts without a jump.
    SceneRecord& r = Record(s);
    const int16_t homeX = r.box_x, homeY = r.box_y;
    SetPointerLimits(8, 32, 311, 190);
    SetPointerPos(CentreX(s), CentreY(s));
    int16_t x = 0, y = 0, b = 0;
    GetPointerState(&x, &y, &b);
    int16_t lastX = CentreX(s), lastY = CentreY(s);
    // b == 2 is the right button alone. Adding another button, or releasing, ends the drag.
    // Drawing happens only when the pointer moved.
    while (b == 2) {
        if (x != lastX || y != lastY) {
            ShowPointer(0);
            EraseDraggedScene(s);
            r.box_x = static_cast<int16_t>(x - 2);
            r.box_y = static_cast<int16_t>(y - 2);
            DrawAllLinksAndBoxes();
            ShowPointer(1);
            lastX = x;
            lastY = y;
        }
        GetPointerState(&x, &y, &b);
    }
    // The box is kept out of the way while the drop point is looked at.
    r.box_x = 320;
    r.box_y = 200;
    // With the box at 320,200, beyond the 320x200 field, SceneAt cannot find s itself. A free drop
    // point gets the box centred there and clears SavedFlag. A drop on a scene puts the box back
    // home.
    if (SceneAt(Game, lastX, lastY) == -1) {
        r.box_x = static_cast<int16_t>(lastX - 2);
        r.box_y = static_cast<int16_t>(lastY - 2);
        SavedFlag = 0;
    } else {
        r.box_x = homeX;
        r.box_y = homeY;
    }
    // The whole graph is redrawn, and the pointer limits go back to the full screen.
    DrawSceneGraph();
    SetPointerLimits(0, 0, 319, 199);
}

// Edits a scene name in its field (the Selected one at y 6, Last Touched
// at y 18), then shows the other field again when it names the same scene.
// A change marks the game changed.
void EditName(int16_t scene, int16_t y) {
    // The whole kSceneNameSize-byte buffer is copied and compared after editing (at most 14
    // characters), so any changed byte marks the game changed.
    if (!IsSceneIndex(Game, scene)) return;
    ShowPointer(0);
    char* name = Record(scene).name;
    char before[kSceneNameSize];
    std::copy(name, name + kSceneNameSize, before);
    EditTextGraphic(201, y, Screen.colours.c[kUiBlack], Screen.colours.c[kUiGreen], name, 14);
    if (!std::equal(name, name + kSceneNameSize, before)) SavedFlag = 0;
    // When both fields name the same scene, the field that was not edited is refreshed with the
    // new name.
    if (Screen.selected == Screen.lastTouched) {
        if (y == 6) {
            ShowLastTouchedName();
        } else {
            ShowSelectedName();
        }
    }
    ShowPointer(1);
}

// Strict bounds: Inside(5, 5, 315) is false.
bool Inside(int16_t v, int16_t low, int16_t high) { return low < v && v < high; }

// The event handler: one pointer state. Returns 1 when the screen ends.
int16_t HandleEvent(int16_t x, int16_t y, int16_t b) {
    // fresh is true only for the first state with a button down after all were up. handled keeps
    // the new-scene press at the end from firing on a state already used.
    const bool pressed = b > 0;
    const bool fresh = pressed && Screen.lastButtons == 0;
    bool handled = false;

    // Link-drawing mode takes every state, so no box, link or button reacts meanwhile.
    if (Screen.linkSource != -1) {
        handled = true;
        if (x != Screen.lastX || y != Screen.lastY || b != Screen.lastButtons) {
            // The old band is erased first. While a button is held, the band is redrawn at the new
            // point and the scene under it is named.
            DrawRubberBand(Screen.lastX, Screen.lastY);
            if (pressed) {
                DrawRubberBand(x, y);
                Screen.lastX = x;
                Screen.lastY = y;
                Screen.lastButtons = b;
                const int16_t over = SceneAt(Game, x, y);
                if (over != -1) ShowLastTouched(over);
            } else {
                // On release, a link is made only over a different scene. AddLink may answer
                // kNoLink, and then nothing is drawn.
                const int16_t source = Screen.linkSource;
                const int16_t over = SceneAt(Game, x, y);
                if (over != -1 && over != source) {
                    const int16_t link = AddLink(Game, source, over);
                    if (link != kNoLink) {
                        // The two boxes keep the colours they have on the screen.
                        const uint8_t sourceColour = GetPixel(CentreX(source), CentreY(source));
                        const uint8_t targetColour = GetPixel(CentreX(over), CentreY(over));
                        // Colours are read before the line is drawn, since the line runs through
                        // both centres.
                        DrawLinkLine(source, over, Screen.levelColour);
                        DrawSceneBox(source, sourceColour);
                        DrawSceneBox(over, targetColour);
                    }
                }
                // Link mode ends: the limits widen to (0,0)-(315,195), and the pointer, hidden
                // when the band started, is shown.
                Screen.linkSource = -1;
                SetPointerLimits(0, 0, 315, 195);
                ShowPointer(1);
            }
        }
    } else if (Inside(x, 5, 315) && Inside(y, 29, 194)) {
        // Inside the field, a box under the pointer takes precedence over links.
        const int16_t s = SceneAt(Game, x, y);
        if (s != -1) {
            handled = true;
            // Acts only when the box or the buttons changed, so resting on a box repeats nothing.
            if (s != Screen.lastHit || b != Screen.lastButtons) {
                // Selecting needs no current selection. A DELETE press turns the tool off before
                // deleting. After the redraw, WaitPointerRelease keeps the same press from acting
                // on what now lies under it.
                if (Screen.tool == kToolSelect && pressed && Screen.selected == -1) {
                    SelectScene(s);
                } else if (Screen.tool == kToolDelete && pressed) {
                    Screen.tool = ResetTool(kToolDelete);
                    DeleteScene(Game, s);
                    if (Screen.selected == s) Screen.selected = -1;
                    DrawSceneGraph();
                    WaitPointerRelease();
                } else if (b == 2) {
                    DragScene(s);
                } else if (fresh) {
                    OpenSceneMenu(s);
                }
                const int16_t shown = HideForDrawing();
                ShowLastTouched(s);
                ShowAfterDrawing(shown);
                Screen.lastTouched = s;
            }
        } else {
            // No box here, so the pointer is tested against the selected scene's links.
            const int16_t l = LinkAt(Game, Screen.selected, x, y);
            if (l != kNoLink && pressed) {
                // A press on a link deletes it under DELETE. Otherwise the link editor opens, then
                // the whole screen is redrawn and the pointer put back.
                if (Screen.tool == kToolDelete) {
                    DeleteLink(Game, Screen.selected, l);
                    Screen.hovered = kNoLink;
                    DrawSceneGraph();
                } else {
                    SavedFlag = 0;
                    ShowPointer(0);
                    LinkEditor(Screen.selected, l);
                    Screen.hovered = kNoLink;
                    DrawEditingScreen();
                    SetPointerPos(x, y);
                    ShowPointer(1);
                }
            } else if (l != kNoLink && l != Screen.hovered) {
                if (Screen.hovered != kNoLink) DrawLink(Screen.selected, Screen.hovered, Screen.levelColour);
                DrawLink(Screen.selected, l, Screen.selectedColour);
                Screen.hovered = l;
            } else if (l == kNoLink && pressed && Screen.selected != -1) {
                ShowPointer(0);
                handled = true;
                Screen.linkSource = Screen.selected;
                SetPointerLimits(5, 29, 315, 194);
                DrawRubberBand(x, y);
            }
            // Leaving every link unlights the last hovered one.
            if (Screen.hovered != kNoLink && l == kNoLink) {
                DrawLink(Screen.selected, Screen.hovered, Screen.levelColour);
                Screen.hovered = kNoLink;
            }
        }
        // -1 on empty field, so re-entering a box counts as a change.
        Screen.lastHit = s;
    }

    // The Selected field needs a last touched scene as well as a selection; the Last Touched field
    // needs only that.
    if (pressed && Screen.selected != -1 && Screen.lastTouched != -1 && Inside(x, 200, 315) && Inside(y, 5, 14)) {
        EditName(Screen.selected, 6);
    }
    if (pressed && Screen.lastTouched != -1 && Inside(x, 200, 315) && Inside(y, 17, 26)) {
        EditName(Screen.lastTouched, 18);
    }
    // A fresh press on SELECT toggles it. ResetTool turns off the current tool, and SELECT becomes
    // active only if it was not already.
    if (fresh && Inside(x, 10, 46) && Inside(y, 15, 25)) {
        const int16_t was = Screen.tool;
        Screen.tool = ResetTool(was);
        if (was != kToolSelect) {
            Screen.tool = kToolSelect;
            const int16_t shown = HideForDrawing();
            DrawSelectButton();
            ShowAfterDrawing(shown);
        }
    }
    // A fresh press on DELETE toggles it the same way.
    if (fresh && Inside(x, 50, 86) && Inside(y, 15, 24)) {
        if (Screen.tool == kToolDelete) {
            Screen.tool = ResetTool(kToolDelete);
        } else {
            Screen.tool = kToolDelete;
            const int16_t shown = HideForDrawing();
            DrawDeleteButton(true);
            ShowAfterDrawing(shown);
        }
    }
    // The menu button lights on a fresh press and drops the tool. A release still over it ends the
    // screen.
    if (Inside(x, 10, 40) && Inside(y, 3, 12)) {
        if (fresh) {
            Screen.tool = ResetTool(Screen.tool);
            const int16_t shown = HideForDrawing();
            DrawIcon(10, 4, kMenuButtonIcon.data(), 35, 10, ButtonAltColours, 0);
            ShowAfterDrawing(shown);
        } else if (b == 0 && Screen.lastButtons != 0) {
            Screen.lastHit = -1;
            Screen.tool = kToolNone;
            return 1;
        }
    }
    // The help button lights on a fresh press. On a release over it, help is shown in text mode,
    // the screen redrawn, and the pointer put on the button.
    if (Inside(x, 50, 80) && Inside(y, 3, 12)) {
        if (fresh) {
            Screen.tool = ResetTool(Screen.tool);
            const int16_t shown = HideForDrawing();
            DrawIcon(50, 4, kHelpButtonIcon.data(), 35, 10, ButtonAltColours, 0);
            ShowAfterDrawing(shown);
        } else if (b == 0 && Screen.lastButtons != 0) {
            ShowPointer(0);
            SetTextMode();
            ShowHelpScreen("grat.hlp");
            DrawEditingScreen();
            WaitPointerRelease();
            SetPointerPos(70, 8);
            ShowPointer(1);
        }
    }
    // Only a fresh press on empty field, with no tool, no hovered link and no earlier use, makes a
    // scene. NewScene may answer -1.
    if (Screen.tool == kToolNone && Inside(x, 7, 312) && Inside(y, 31, 191) && Screen.hovered == kNoLink && !handled &&
        fresh) {
        const int16_t s = NewScene(Game, x, y);
        if (s != -1) {
            const int16_t shown = HideForDrawing();
            DrawSceneBox(s, Screen.levelColour);
            ShowAfterDrawing(shown);
        }
        WaitPointerRelease();
    }
    // Stored last, so every test above compares with the previous state.
    Screen.lastX = x;
    Screen.lastY = y;
    Screen.lastButtons = b;
    return 0;
}

// Clears the per-visit state; only the selection may survive between visits.
void ResetScreenState() {
    Screen.tool = kToolNone;
    Screen.linkSource = -1;
    Screen.lastX = Screen.lastY = Screen.lastButtons = 0;
    Screen.lastHit = -1;
    Screen.hovered = kNoLink;
    Screen.lastTouched = -1;
    // A selection kept from the last visit must still be a scene of the game.
    if (!IsShownScene(Game, Screen.selected)) Screen.selected = -1;
}

}  // namespace

void GameEditingScreen() {
    // Waits for all buttons up, so the press that opened the screen is not taken as an event.
    WaitPointerRelease();
    ResetScreenState();
    DrawEditingScreen();
    SetPointerPos(30, 3);
    ShowPointer(1);
    int16_t pollX = -1, pollY = -1, pollButtons = 0;
    for (;;) {
        int16_t x = 0, y = 0, b = 0;
        bool key = false;
        // Polls until a key waits, the pointer moves, the buttons change or any button is down. A
        // held button yields an event every pass, so drags and rubber bands follow.
        for (;;) {
            key = BiosKeyWaiting() != 0;
            GetPointerState(&x, &y, &b);
            if (key || x != pollX || y != pollY || b != pollButtons || b != 0) break;
        }
        // Recomputed because a waiting key alone also ends the poll.
        const bool event = x != pollX || y != pollY || b != pollButtons || b != 0;
        pollX = x;
        pollY = y;
        pollButtons = b;
        // Only pointer states reach HandleEvent. A waiting key is read afterwards and its value
        // unused.
        if (event && HandleEvent(x, y, b)) break;
        if (key) BiosReadKey();
    }
    ShowPointer(0);
}
