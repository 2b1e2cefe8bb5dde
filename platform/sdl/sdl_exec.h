// Starting another program of the suite from the window.
#pragma once

// Runs `path` with one argument; this window gives way to the child's,
// which opens at the same place and size. Returns the exit code, or -1.
int ExecInWindow(const char* path, const char* argument);
