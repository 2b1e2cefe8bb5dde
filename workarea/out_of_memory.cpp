// The stop for a failed allocation: the program cannot go on, so it says so
// on a readable screen and ends.
#include "workarea/out_of_memory.h"

#include <cstdio>
#include <cstdlib>

#include "video/modes.h"

void NewHandlerMessage() {
    SetTextMode();
    std::fputs("VT:Not Enough Memory! (new operator)\n", stdout);
    std::fflush(stdout);
    std::exit(1);
}
