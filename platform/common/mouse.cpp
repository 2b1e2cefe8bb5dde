// Mouse driver (interrupt 33h): reset and the user event handler.
#include "platform/mouse.h"

#include "platform/common/machine.h"

// With no driver it returns 0 and changes nothing. Otherwise it drops the handler, mask and mickey
// counts, but keeps the buttons and the pointer source.
uint16_t MouseDriverReset() {
    Machine& m = TheMachine();
    if (!m.mouseInstalled) return 0;
    m.mouseHandler = nullptr;
    m.mouseMask = 0;
    m.mickeysX = 0;
    m.mickeysY = 0;
    return 0xFFFF;
}

void MouseDriverSetHandler(uint16_t mask, MouseEventHandler handler) {
    Machine& m = TheMachine();
    if (!m.mouseInstalled) return;
    // A null handler forces the mask to zero, so no event conditions stay armed.
    m.mouseMask = handler != nullptr ? mask : 0;
    m.mouseHandler = handler;
}

void MouseSetPositionSource(PointerPositionSource source) { TheMachine().pointerSource = source; }
