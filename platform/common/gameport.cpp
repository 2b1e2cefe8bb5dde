// Game port 201h: the one-shot timers of joystick A and its buttons.
#include "platform/gameport.h"

#include "platform/common/machine.h"

uint8_t GamePortRead() {
    Machine& m = TheMachine();
    if (!m.joystickPresent) return 0xFF;
    // Stick B is not connected: its one-shots never time out and its
    // buttons read as released.
    uint8_t value = 0xCC;
    if (m.oneShotX > 0) {
        value |= 0x01;
        --m.oneShotX;
    }
    if (m.oneShotY > 0) {
        value |= 0x02;
        --m.oneShotY;
    }
    if (!(m.stickButtons & 0x01)) value |= 0x10;  // 0 while held
    if (!(m.stickButtons & 0x02)) value |= 0x20;
    return value;
}

void GamePortWrite(uint8_t) {
    Machine& m = TheMachine();
    if (!m.joystickPresent) return;
    m.oneShotX = m.stickX;
    m.oneShotY = m.stickY;
}
