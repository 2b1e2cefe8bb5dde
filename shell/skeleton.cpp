// The skeleton every program of the suite shares: the launcher token, the
// exit handler, the title screen with its main menu and the questions
// asked before changes are thrown away.
#include "shell/skeleton.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "input/pointer.h"
#include "input/timer.h"
#include "platform/keyboard.h"
#include "platform/system.h"
#include "textui/text_screen.h"
#include "textui/windows.h"
#include "video/draw.h"
#include "video/modes.h"
#include "workarea/config.h"

// StartedByLauncher compares argv[1] with this token using strcmp, so only an exact,
// case-sensitive match counts.
const char kLauncherToken[] = "wIsP";
// Starts at 1, so a fresh program quits without asking. ConfirmQuit and ForgetUnsavedChanges treat
// any nonzero value as saved.
uint8_t SavedFlag = 1;
// When this stays null, ToolExitHandler only restores the tick vector.
void (*ProgramExitHook)() = nullptr;

namespace {

constexpr int16_t kTitleBarAttr = 0x4F;
constexpr int16_t kMenuBarAttr = 0x1F;
constexpr int16_t kTitleBoxAttr = 0x2F;

// Row 0: the suite's name near the middle of an 80-character line.
constexpr const char kTitleBar[] = "                              V O R T A L E  V3.00                              ";
// Row 1: only drawn; no program reacts to it.
constexpr const char kMenuBar[] = "  Palette  Block  Monster  Map  Character  Image  Sound  Integrator  Main  Help ";
// sizeof counts the terminating null, so 81 means exactly 80 visible characters per line.
static_assert(sizeof kTitleBar == 81 && sizeof kMenuBar == 81, "both lines fill the 80 columns");

// Handed to the platform by InstallCloseHandling, so the close question follows the same SavedFlag
// rule as ConfirmQuit.
bool HasUnsavedChanges() { return SavedFlag == 0; }

}  // namespace

bool StartedByLauncher(int argc, char** argv) {
    // The argc test short-circuits, so argv[1] is only read when it exists.
    return argc >= 2 && argv[1] != nullptr && std::strcmp(argv[1], kLauncherToken) == 0;
}

void ToolExitHandler() {
    // The BIOS user tick goes back to what it was before InitPointer.
    Timer.Restore();
    // The program's hook runs after the timer restore, so the tick vector is already back when it
    // runs.
    if (ProgramExitHook != nullptr) ProgramExitHook();
}

void DrawTitleScreen(const TitleScreen& screen, uint8_t* buffer) {
    WriteText(0, 0, kTitleBarAttr, kTitleBar);
    WriteText(0, 1, kMenuBarAttr, kMenuBar);
    const int16_t background = OpenWindow(screen.x, 3, screen.w, screen.h, buffer);
    // The title box: four lines of exactly w characters.
    for (int i = 0; i < 4; ++i) {
        // A null line becomes empty. resize pads with spaces or truncates to w, so each row of the
        // box is exactly w wide; a negative w writes nothing.
        std::string line = screen.lines[i] != nullptr ? screen.lines[i] : "";
        line.resize(static_cast<std::size_t>(screen.w > 0 ? screen.w : 0), ' ');
        WriteText(screen.x, static_cast<int16_t>(3 + i), kTitleBoxAttr, line.c_str());
    }
    // Items start at row 8, the same row RunTitleMenu passes to VerticalMenu, so highlight and
    // text line up.
    for (int i = 0; i < screen.count; ++i)
        WriteText(screen.itemColumn, static_cast<int16_t>(8 + i), background + 14, screen.items[i]);
}

int16_t RunTitleMenu(const TitleScreen& screen, int16_t current) {
    // The vector owns the save area and frees it after CloseWindow has put the covered text back.
    std::vector<uint8_t> save(WindowBufferSize(screen.w, screen.h));
    DrawTitleScreen(screen, save.data());
    const int16_t choice = VerticalMenu(screen.x, 8, screen.w, screen.count, current);
    // Uses the same x, 3, w, h as OpenWindow in DrawTitleScreen, so exactly the covered area is
    // restored.
    CloseWindow(screen.x, 3, screen.w, screen.h, save.data());
    return choice;
}

bool AskYesNo(const char* question) { return IsAnswer(MessageBox(question, "  (Y)es  (N)o", kAnswerWait), 'Y'); }

bool ConfirmQuit() {
    if (SavedFlag) return true;
    return AskYesNo("Unsaved changes--Really Quit?");
}

bool ForgetUnsavedChanges() { return SavedFlag || AskYesNo("Forget unsaved changes?"); }

int RunMainMenu(const TitleScreen& screen, int16_t first, int16_t quit, int16_t after_quit, MainMenuStep step) {
    int16_t current = first;
    for (;;) {
        const int16_t choice = RunTitleMenu(screen, current);
        // Esc (0) and the quit item are handled alike. If the user refuses, the loop redraws the
        // title screen standing on after_quit.
        if (choice == 0 || choice == quit) {
            if (ConfirmQuit()) return kExitQuit;
            current = after_quit;
        } else {
            current = step(choice, current);
        }
    }
}

void InstallCloseHandling() { PlatformSetCloseHandling(HasUnsavedChanges, kExitQuit); }

int16_t InitPointerOrSay(const char* notice) {
    const int16_t found = InitPointer();
    if (!found) {
        if (notice != nullptr) {
            std::printf("%s\n", notice);
            std::fflush(stdout);
        }
        MessageBox("This application requires a Microsoft", "compatible mouse! (Q)uit", kAnswerWait);
    }
    return found;
}

void StartSkeleton(int argc, char** argv) {
    StandaloneRun = StartedByLauncher(argc, argv) ? 0 : 1;
    // Registered with atexit so the tick vector is restored whenever the program ends through exit
    // or a return from main.
    std::atexit(ToolExitHandler);
    FontPointer = GetRomFont8x8();
}
