// The program's hold on its host: the X display it shows on, and the suite
// program (the launcher) that started it and waits for it. When either
// goes away the program ends, as closing its window ends it; it never
// runs on unseen.
#pragma once

// The environment variable through which a started program learns who
// waits for it.
constexpr const char kParentVariable[] = "VORTALE_PARENT_PID";

// At window open: a display that breaks ends the program at once (nothing
// can be shown or saved through it any more); the death of the waiting
// parent is noticed at the next pump of host events.
void WatchHost();
// True once the waiting parent has gone; the caller then handles it as a
// close of the window. Reported once.
bool ParentGone();
