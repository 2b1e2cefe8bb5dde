// The headless back end: no window, a virtual clock, input from a script.
#pragma once
#include <cstdint>

// Headless runs start at this time of day, so that every run of a script
// gives the same screens and files.
constexpr uint32_t kHeadlessStartSecondOfDay = 12 * 3600;
// The program clock moves on by this much at every polling service point
// (key tests, pointer polls, time reads), so that busy loops make progress.
constexpr uint64_t kHeadlessPollMicros = 1000;
// A delay that comes after at most this many polls (since the last delay or
// retrace wait) counts the time they charged as part of itself: a loop that
// tests the keyboard and the pointer and delays 1 ms takes 1 ms a pass, as
// in the window, where polls take no time. After more polls the delay comes
// on top, as after any other wait.
constexpr int kHeadlessPollsPerPass = 4;

// Loads the script file that VORTALE_SCRIPT names. An unreadable file or an
// error in it ends the process with a message on standard error and exit
// code 2.
void HeadlessLoadScriptFile(const char* path);
// Loads a script given as text (for tests); its first step is taken at the
// first service point.
void HeadlessLoadScriptText(const char* text);
