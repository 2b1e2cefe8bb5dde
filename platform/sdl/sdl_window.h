// The program's window: opening it where the parent program's window was,
// showing the virtual PC's screen, full screen, screenshots.
#pragma once
#include <cstdint>
#include <string>

#include "platform/common/render.h"

// The exit code of a program that cannot open its window.
constexpr int kExitNoWindow = 1;
// Opens the window (titled with the program's name) and its renderer. Ends
// the process with a message and kExitNoWindow when no window can be
// opened (no display, or one that does not answer).
void OpenWindow();
// Removes the window at exit.
void CloseWindow();
// Presents the screen when anything shown changed (video memory, colour
// registers, mode, cursor, blink phase), or always when `force`. Returns
// true when it presented.
bool PresentIfChanged(uint64_t now, bool force = false);
// The next moment after `now` at which the blink phase changes, or 0 when
// nothing on the screen blinks.
uint64_t NextBlinkChange(uint64_t now);
// Shows the screen again in full on the next present (after an expose or a
// resize).
void InvalidateWindow();
void ToggleFullScreen();
// Writes a PNG of the screen into the current directory
// (<program>-001.png, the first number free).
void SaveScreenshot();
// Writes `image` as SaveScreenshot does.
void SavePicture(const RgbImage& image);
// The program's pointer units (pixels in mode 13h, quarter cells in text
// mode) under a window position; false when the screen does not cover it.
bool WindowToProgramUnits(int x, int y, int* unitX, int* unitY);
// The text cell (80 x 25) under a window position; false when the screen
// does not cover it.
bool WindowToTextCell(int x, int y, int* column, int* row);
// Shows `image` (any size, stretched as the screen is) in place of the
// screen until the next present.
void ShowPicture(const RgbImage& image);
// "x,y,w,h[,f]": where the window is, for a program started from this one.
std::string WindowPlacement();
void HideWindow();
void ShowWindowAgain();
