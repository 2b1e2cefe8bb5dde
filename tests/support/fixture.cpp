// The unit tests' common set-up: a fresh virtual PC and the suite's globals
// as at start-up.
#include "tests/support/fixture.h"

#include <cstdlib>
#include <cstring>

#include "blocks/monster_file.h"
#include "input/globals.h"
#include "input/pointer.h"
#include "input/ticks.h"
#include "platform/common/test_support.h"
#include "shell/skeleton.h"
#include "tests/support/screen_probe.h"
#include "textui/file_dialogs.h"
#include "video/draw.h"
#include "video/modes.h"
#include "video/widgets.h"
#include "workarea/config.h"

namespace probe {

// The timer's list is emptied before the pointer's redraw is added back, so it ends holding that
// one callback, and a second call does not register the redraw twice.
void ResetInputObjects() {
    MousePresent = 0;
    ButtonLatch = 0;
    MouseLastReport = MouseReport{};
    TickCount = 0;
    PointerDelta = PointerStep{};
    DefaultShapeHolder.shape = nullptr;

    // Listener nodes are deleted, not just unlinked, so a test's listeners do not outlive it.
    ForgetNodes(Input.mouse.listeners);
    ForgetNodes(Input.joystick.listeners);
    Input.mouse.stepX = Input.mouse.stepY = 0;
    Input.mouse.consumedX = Input.mouse.consumedY = 0;
    Input.mouse.state = kMouseAbsent;
    JoyStickClass& stick = Input.joystick;
    stick.centreX = stick.centreY = stick.minimumX = stick.minimumY = 0;
    stick.maximumX = stick.maximumY = stick.divisorX = stick.divisorY = 0;
    stick.buttons = 0;
    stick.present = 0;

    ForgetNodes(Timer.callbacks);
    Timer.flag = 0;
    Timer.lastTickSeen = 0;
    Timer.AddCallback(CursorClass::RedrawCallback, &Pointer);

    Surface =
        ScreenSurface{nullptr, 0, 0, 0, LinearPutPixel, LinearGetPixel, LinearFillRow, LinearWriteRow, LinearReadRow};
    std::free(*Pointer.saveUnder);
    *Pointer.saveUnder = nullptr;
    Pointer.saveUnderSize = 0;
    Pointer.shapeHolder = nullptr;
    Pointer.busy = 0;
    Pointer.visible = 0;
    Pointer.hotX = Pointer.hotY = 0;
    Pointer.x = Pointer.y = 0;
    Pointer.drawnX = Pointer.drawnY = 5;
    Pointer.limitX1 = Pointer.limitY1 = Pointer.limitX2 = Pointer.limitY2 = 0;
}

void ForgetNodes(LinkedListClass& list) {
    // Reads each node's successor before deleting it, and clears the head afterwards so the list
    // reads as empty.
    for (NodeClass* node = list.head; node != nullptr;) {
        NodeClass* next = Next(node);
        delete node;
        node = next;
    }
    list.head = nullptr;
}

void ResetSuiteGlobals() {
    VideoMode = kTextMode;
    XorDrawMode = 0;
    FontPointer = GetRomFont8x8();
    std::memset(ButtonAltColours, 0, sizeof ButtonAltColours);

    std::memset(WorkDir, 0, sizeof WorkDir);
    StandaloneRun = 0;

    ResetInputObjects();

    std::memset(CurrentFileName, 0, sizeof CurrentFileName);
    SavedFlag = 1;
    ProgramExitHook = nullptr;

    // The cast to void* lets memset zero every byte of the monster file object directly.
    std::memset(static_cast<void*>(&Monsters), 0, sizeof Monsters);
}

void Session(const std::string& script) {
    StartHeadlessSession(script.c_str());
    Scribble();
}

void KeyboardSession(const std::string& script) {
    // MousePresent is cleared after the session starts, so menus and dialogs see no mouse whatever
    // start-up found.
    Session(script);
    MousePresent = 0;
}

bool MouseSession(const std::string& script) {
    // The wait comes first so the script's first event arrives after InitPointer; success needs
    // both InitPointer's return of 1 and MousePresent set.
    Session("wait 50\n" + script);
    ResetInputObjects();
    return InitPointer() == 1 && MousePresent != 0;
}

}  // namespace probe
