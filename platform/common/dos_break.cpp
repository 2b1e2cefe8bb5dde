// DOS function 33h: the Ctrl-Break checking flag.
#include "platform/system.h"

namespace {
bool breakChecking = true;
}

void DosSetCtrlBreakChecking(bool on) { breakChecking = on; }
bool DosCtrlBreakChecking() { return breakChecking; }
