// The timer tick interrupt vector, the DOS time of day and delays.
#include "platform/timer.h"

#include "platform/common/backend.h"
#include "platform/common/machine.h"
#include "platform/common/machine_reset.h"

InterruptHandler DosGetTickVector() {
    const Machine& m = TheMachine();
    return m.tickVector != nullptr ? m.tickVector : BiosTickHandler;
}

void DosSetTickVector(InterruptHandler handler) {
    // A null vector would send the next tick nowhere; it stands for the
    // handler that does nothing.
    TheMachine().tickVector = handler != nullptr ? handler : BiosTickHandler;
}

uint32_t DosTimeOfDaySeconds() {
    ActiveBackend().servicePoint(ServiceKind::TimeRead);
    const Machine& m = TheMachine();
    return static_cast<uint32_t>((m.startSecondOfDay + m.clockMicros / 1000000) % 86400);
}

void DelayMilliseconds(uint32_t ms) { ActiveBackend().delay(ms); }

void ServicePoint() { ActiveBackend().servicePoint(ServiceKind::Other); }
