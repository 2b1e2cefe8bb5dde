// What every program of the suite does before, in and after main: the
// launcher token, the title screen with its main menu, the unsaved-changes
// questions and the exit handler.
#pragma once
#include <cstdint>

// The argument the suite's shell starts each program with.
extern const char kLauncherToken[];
// 1 when nothing is unsaved.
extern uint8_t SavedFlag;

constexpr int kExitQuit = 11;
constexpr int kExitNoPointer = 0;

// True when argv[1] is exactly the launcher token.
bool StartedByLauncher(int argc, char** argv);

// Registered with atexit: restores the timer tick vector, then runs the
// program's own clean-up (ProgramExitHook) when one is set.
void ToolExitHandler();
extern void (*ProgramExitHook)();
// The first steps of every program's main: StandaloneRun from the launcher
// token, the exit handler registered, the 8x8 font fetched.
void StartSkeleton(int argc, char** argv);
// InitPointer; when neither a mouse nor a joystick answers, `notice` (when
// given) as a line on standard output, then the message box that says so
// (the program then ends with kExitNoPointer). Returns InitPointer's result.
int16_t InitPointerOrSay(const char* notice = nullptr);

// One program's title screen and main menu.
struct TitleScreen {
    int16_t x, w, h;       // window interior: columns x..x+w-1, rows 3..3+h-1
    const char* lines[4];  // title, version, two credit lines (padded to w)
    int16_t itemColumn;
    const char* const* items;  // written from row 8 down
    int16_t count;
};
// Draws the title bar, the menu-bar line, and opens the window (saving what
// it covers in `buffer`, WindowBufferSize(w, h) bytes) with its title box
// and items.
void DrawTitleScreen(const TitleScreen& screen, uint8_t* buffer);
// Draws the title bar, the menu-bar line, the window with its title box and
// items, runs VerticalMenu from `current`, closes the window and returns the
// choice (0 for Esc).
int16_t RunTitleMenu(const TitleScreen& screen, int16_t current);
// MessageBox(question, "  (Y)es  (N)o", kAnswerWait): true only for 'Y' or 'y'.
bool AskYesNo(const char* question);
// The quit rule: true when the program may end (nothing unsaved, or the
// user answered yes to "Unsaved changes--Really Quit?").
bool ConfirmQuit();
// True when nothing is unsaved or the user answers yes to "Forget unsaved
// changes?" (asked before another file replaces the one in hand).
bool ForgetUnsavedChanges();
// One item of a program's main menu: does what `choice` stands for and
// returns the item the menu stands on next (`current` to stay).
using MainMenuStep = int16_t (*)(int16_t choice, int16_t current);
// A program's main menu from `first` until it may end: each choice goes to
// `step`, except Esc and `quit`, which end with kExitQuit when ConfirmQuit
// agrees and otherwise stand on `after_quit`.
int RunMainMenu(const TitleScreen& screen, int16_t first, int16_t quit, int16_t after_quit, MainMenuStep step);
// Lets the platform ask before the window is closed with unsaved changes.
void InstallCloseHandling();
