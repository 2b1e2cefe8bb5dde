// Process services of the virtual PC: the program's name and window,
// starting another program, and asking about unsaved work before the
// window is closed.
#pragma once
#include <cstdint>

// Called by the platform when the user closes the window. Returns true when
// there are unsaved changes; the platform then asks before ending.
using UnsavedQuery = bool (*)();
// Registers the query; when the window is closed with nothing unsaved the
// program ends with exit(`quitCode`), as if Quit had been chosen.
void PlatformSetCloseHandling(UnsavedQuery query, int quitCode);

// DOS function 4Bh: runs a program of the suite (a bare name such as
// "palette_designer", looked for beside this program) with one argument,
// waits for it and returns its exit code, or -1 when it cannot be started.
int DosExec(const char* program, const char* argument);
// True when a program of the suite of that name exists beside this one.
bool DosProgramExists(const char* program);
// DOS function 33h: Ctrl-Break checking on or off. The virtual PC has no
// Ctrl-Break to check; the setting is kept for the program to read back.
void DosSetCtrlBreakChecking(bool on);
bool DosCtrlBreakChecking();
