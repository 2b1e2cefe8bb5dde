#include "platform/sdl/sdl_host_loss.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/common/machine.h"
#include "platform/sdl/sdl_state.h"

namespace {

volatile std::sig_atomic_t parentGone = 0;
bool parentReported = false;

void OnParentDeath(int) { parentGone = 1; }

// Xlib calls this when the connection to the display breaks; it must not
// return. Nothing may touch the display again, not even the exit handlers
// that close the window.
int DisplayBroken(Display*) {
    static volatile std::sig_atomic_t ending = 0;
    if (ending) std::_Exit(TheMachine().quitCode);
    ending = 1;
    SdlState& s = Sdl();
    s.stopped = true;
    s.displayLost = true;
    s.window = nullptr;
    s.renderer = nullptr;
    s.texture = nullptr;
    s.surface = nullptr;
    std::fprintf(stderr, "%s: the display went away; the program ends\n", s.programName.c_str());
    std::exit(TheMachine().quitCode);
}

}  // namespace

void WatchHost() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) XSetIOErrorHandler(DisplayBroken);

    const char* parent = std::getenv(kParentVariable);
    if (parent == nullptr) return;
    char* end = nullptr;
    const long pid = std::strtol(parent, &end, 10);
    unsetenv(kParentVariable);  // not for programs this one starts
    if (end == parent || *end != '\0' || pid <= 1) return;
    struct sigaction action {};
    action.sa_handler = OnParentDeath;
    sigemptyset(&action.sa_mask);
    sigaction(SIGHUP, &action, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGHUP);
    // The parent may have gone before the request was made.
    if (getppid() != static_cast<pid_t>(pid)) parentGone = 1;
}

bool ParentGone() {
    if (!parentGone || parentReported) return false;
    parentReported = true;
    return true;
}
