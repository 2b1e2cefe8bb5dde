// Keyboard BIOS (interrupt 16h): the type-ahead buffer and the shift flags.
#include "platform/keyboard.h"

#include "platform/common/backend.h"
#include "platform/common/machine.h"

bool BiosKeyWaiting(uint16_t* key) {
    ActiveBackend().servicePoint(ServiceKind::KeyTest);
    const Machine& m = TheMachine();
    if (m.keyCount == 0) return false;
    if (key != nullptr) *key = m.keys[m.keyHead];
    return true;
}

uint16_t BiosReadKey() {
    const Backend& backend = ActiveBackend();
    backend.servicePoint(ServiceKind::KeyRead);
    Machine& m = TheMachine();
    while (m.keyCount == 0) backend.waitForKey();
    const uint16_t word = m.keys[m.keyHead];
    m.keyHead = (m.keyHead + 1) % kKeyBufferSize;
    --m.keyCount;
    return word;
}

uint8_t BiosShiftFlags() {
    // The flags change as keys go down and up, so reading them lets the
    // back end deliver what has happened.
    ActiveBackend().servicePoint(ServiceKind::KeyTest);
    return TheMachine().shiftFlags;
}
