// vortale: the suite's shell menu. Starts each program of the suite that is
// installed, with the launcher token, waits for it and comes back.
#include "launcher/launcher.h"
#include "platform/system.h"
#include "platform/video.h"
#include "shell/skeleton.h"
#include "textui/windows.h"
#include "video/modes.h"
#include "workarea/config.h"

namespace {

struct Program {
    const char* item;
    const char* executable;
};

const Program kPrograms[] = {
    {" Palette Designer", "palette_designer"},
    {" Block Designer", "block_designer"},
    {" Character Maker", "character_maker"},
    {" Integrator", "integrator"},
};
constexpr int kMaxItems = 5;

// A fresh text screen in the suite's colours, without the BIOS cursor
// blinking in its corner: nothing is typed in this menu.
void ShowMenuScreen() {
    SetTextMode();
    BiosSetCursorPosition(0, kTextRows);
}

}  // namespace

int RunLauncher(int argc, char** argv) {
    StartSkeleton(argc, argv);
    if (!InitPointerOrSay()) return kExitNoPointer;
    ShowMenuScreen();
    InstallCloseHandling();

    const char* items[kMaxItems];
    const Program* programs[kMaxItems];
    int16_t count = 0;
    for (const Program& p : kPrograms) {
        if (!DosProgramExists(p.executable)) continue;
        programs[count] = &p;
        items[count++] = p.item;
    }
    items[count++] = " Quit";

    const TitleScreen title = {
        28,
        22,
        static_cast<int16_t>(5 + count),
        {"    VORTALE  SUITE    ", "     Version 3.00     ", "  Choose a program,   ", "  Esc or Quit to end  "},
        28,
        items,
        count};

    int16_t current = 1;
    for (;;) {
        const int16_t choice = RunTitleMenu(title, current);
        if (choice == 0 || choice == count) return 0;
        if (choice > count) continue;
        current = choice;
        const int code = DosExec(programs[choice - 1]->executable, kLauncherToken);
        ShowMenuScreen();
        // The child program may have moved the work area; take its vt.cfg
        // so that ours, written at exit, does not put the old one back.
        ReadWorkDirFromConfig();
        if (code < 0) MessageBox("This program could not be started!", "(C)ontinue", kAnswerWait);
    }
}
