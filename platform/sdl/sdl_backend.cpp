// The SDL2 back end: the virtual PC in a window, on the host's real clock.
//
// The programs poll the keyboard and the pointer without end, as DOS
// programs do. So that a program waiting for input costs nothing, a
// polling service point sleeps when the program has only been polling for
// a couple of milliseconds: until the next input event, the next timer tick
// (the tick handler and the timer callbacks must run on time) or the next
// blink of the screen. Blocking calls (delays, retrace waits, key waits)
// sleep in the same way but keep their own pace.
#include <SDL.h>

#include <cstdlib>

#include "platform/common/backend.h"
#include "platform/common/machine.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_events.h"
#include "platform/sdl/sdl_exec.h"
#include "platform/sdl/sdl_host_loss.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_pointer.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/sdl_window.h"

namespace {

// Time without input or blocking call after which polling counts as idle.
constexpr uint64_t kIdleAfterMicros = 2000;
// A poll that comes this soon after the previous one returned is part of
// a loop that only polls; slower polls belong to work in progress, which
// is never put to sleep.
constexpr uint64_t kBusyGapMicros = 500;
// Host events are read at most this often while the program runs.
constexpr uint64_t kPumpMicros = 1000;
// A delay shorter than this is slept without reading events.
constexpr uint64_t kShortSleepMicros = 2000;
// How far a run of back-to-back delays may take the program clock ahead of
// real time. Such a run (a text cursor counting 1 ms delays) then sleeps
// about twelve times a second; anything it draws is still shown as soon as
// it is drawn, and host input cuts the sleep short.
constexpr uint64_t kDelayLeadMicros = 6 * kRetraceMicros;
// How many missed frames a retrace-paced loop may make up at once.
constexpr uint64_t kRetraceCatchUpMicros = 8 * kRetraceMicros;
// The longest sleep without looking at the clock again.
constexpr uint64_t kLongestSleepMicros = 250000;

void Stop() {
    SdlState& s = Sdl();
    s.stopped = true;
    if (s.displayLost) return;  // SDL would talk to the display
    CloseWindow();
    SDL_Quit();
}

// Opens the window at first use.
bool Started() {
    SdlState& s = Sdl();
    if (s.stopped) return false;
    if (!s.started) {
        s.started = true;
        OpenWindow();
        WatchHost();
        OpenJoystick();
        ForgetHostPointer();
        TheMachine().shiftFlags = BiosShiftFlagsForSdl(SDL_GetModState());
        std::atexit(Stop);
        const uint64_t now = NowMicros();
        s.lastActivity = now;
        s.nextFrameCheck = now;
        PresentIfChanged(now, true);
    }
    return true;
}

// Runs the clock to now and shows the screen at each new frame.
void Catch(uint64_t now) {
    SdlState& s = Sdl();
    AdvanceClockTo(now);
    TellButtons(now);
    if (now >= s.nextFrameCheck) {
        PresentIfChanged(now);
        s.nextFrameCheck = NextFrameBoundary(now);
    }
}

// The next moment something must happen without input: a timer tick or a
// blink, at most kLongestSleepMicros away.
uint64_t NextWake(uint64_t now) {
    uint64_t wake = TickTime(TheMachine().ticksDelivered + 1);
    const uint64_t blink = NextBlinkChange(now);
    if (blink != 0 && blink < wake) wake = blink;
    const uint64_t button = TellButtons(now);
    if (button != 0 && button < wake) wake = button;
    if (wake > now + kLongestSleepMicros) wake = now + kLongestSleepMicros;
    return wake;
}

// Shows what the program drew, then sleeps until the next wake or input.
void Doze(uint64_t now) {
    PresentIfChanged(now);
    WaitForEvents(NextWake(now));
    now = NowMicros();
    AdvanceClockTo(now);
    TellButtons(now);
    PresentIfChanged(now);
}

void ServicePointSdl(ServiceKind kind) {
    if (!Started()) {
        AdvanceClockTo(NowMicros());
        return;
    }
    SdlState& s = Sdl();
    const uint64_t now = NowMicros();
    const bool busyLoop = now - s.lastServiceReturn < kBusyGapMicros;
    if (now - s.lastPump >= kPumpMicros) PumpEvents(now);
    Catch(now);
    const bool polling = kind == ServiceKind::KeyTest || kind == ServiceKind::PointerPoll ||
                         kind == ServiceKind::TimeRead || kind == ServiceKind::Other;
    if (polling && busyLoop && now - s.lastActivity > kIdleAfterMicros) {
        Doze(now);
    }
    s.lastServiceReturn = NowMicros();
}

void WaitForKeySdl() {
    if (!Started()) {
        std::_Exit(TheMachine().quitCode);  // ending already: no window left to type in
    }
    SdlState& s = Sdl();
    for (;;) {
        const uint64_t now = NowMicros();
        PumpEvents(now);
        Catch(now);
        if (TheMachine().keyCount > 0) break;
        Doze(now);
    }
    s.lastActivity = NowMicros();
    s.lastServiceReturn = s.lastActivity;
}

void DelaySdl(uint32_t ms) {
    if (!Started()) {
        SleepUntilMicros(NowMicros() + uint64_t{ms} * 1000);
        AdvanceClockTo(NowMicros());
        return;
    }
    SdlState& s = Sdl();
    uint64_t now = NowMicros();
    // A delay that follows the previous one at once starts where that one
    // ended, so that loops paced by short delays (a cursor blink counted in
    // 1 ms steps) keep their rate. Such a run of delays lets the program
    // clock go up to kDelayLeadMicros ahead of real time and sleeps once in
    // that time: a host thread cannot wake a thousand times a second for
    // nothing.
    const bool followsDelay = now - s.lastServiceReturn < kBusyGapMicros && s.delayTarget + kDelayLeadMicros >= now;
    const uint64_t start = followsDelay ? s.delayTarget : now;
    const uint64_t target = start + uint64_t{ms} * 1000;
    const bool runOfShortSteps = followsDelay && uint64_t{ms} * 1000 <= kShortSleepMicros;
    s.delayTarget = target;
    if (now - s.lastPump >= kPumpMicros) PumpEvents(now);
    if (followsDelay && target <= now + kDelayLeadMicros) {
        AdvanceClockTo(target);
    } else {
        // The sleep does not wake for timer ticks: those that fall due are
        // delivered at the next wake, which the waiting program cannot tell.
        while (now < target) {
            Catch(now);
            if (!followsDelay && target - now <= kShortSleepMicros) {
                SleepUntilMicros(target);  // a lone short delay: to the microsecond
            } else {
                uint64_t wake = target;
                const uint64_t blink = NextBlinkChange(now);
                if (blink != 0 && blink < wake) wake = blink;
                const uint64_t button = TellButtons(now);
                if (button != 0 && button < wake) wake = button;
                // In a run of short steps the clock is ahead of real time:
                // input ends the sleep, so the program sees it at once.
                if (WaitForEvents(wake) && runOfShortSteps) {
                    now = NowMicros();
                    break;
                }
            }
            now = NowMicros();
        }
    }
    Catch(now);
    s.lastActivity = now;
    s.lastServiceReturn = NowMicros();
}

void WaitRetraceSdl() {
    if (!Started()) {
        SleepUntilMicros(NextFrameBoundary(NowMicros()));
        AdvanceClockTo(NowMicros());
        return;
    }
    SdlState& s = Sdl();
    uint64_t now = NowMicros();
    if (now - s.lastPump >= kPumpMicros) PumpEvents(now);
    // What was drawn since the last retrace goes on the screen now.
    PresentIfChanged(now);
    uint64_t boundary = NextFrameBoundary(now);
    // A loop paced by the retrace (a fade) that the host kept from running
    // for a moment gets the frames it missed at once, so that it still
    // takes its number of frames in real time.
    const uint64_t following = s.retraceTarget + kRetraceMicros;
    if (now - s.lastServiceReturn < kBusyGapMicros && following < boundary &&
        following + kRetraceCatchUpMicros >= now) {
        boundary = following;
    }
    s.retraceTarget = boundary;
    while (now < boundary) {
        if (boundary - now <= kShortSleepMicros) {
            SleepUntilMicros(boundary);
        } else {
            WaitForEvents(boundary - kShortSleepMicros / 2);
        }
        now = NowMicros();
        AdvanceClockTo(now);
    }
    AdvanceClockTo(now);
    s.nextFrameCheck = NextFrameBoundary(now);
    s.lastActivity = now;
    s.lastServiceReturn = NowMicros();
}

int ExecSdl(const char* path, const char* argument) {
    if (!Started()) return -1;
    const int code = ExecInWindow(path, argument);
    // Whatever happened to the keys and buttons meanwhile happened in the
    // other window.
    int x = 0, y = 0;
    const uint32_t held = SDL_GetMouseState(&x, &y);
    uint16_t buttons = 0;
    if (held & SDL_BUTTON(SDL_BUTTON_LEFT)) buttons |= 0x01;
    if (held & SDL_BUTTON(SDL_BUTTON_RIGHT)) buttons |= 0x02;
    if (held & SDL_BUTTON(SDL_BUTTON_MIDDLE)) buttons |= 0x04;
    HostButtons(buttons);
    ForgetHostPointer();
    TheMachine().shiftFlags = BiosShiftFlagsForSdl(SDL_GetModState());
    const uint64_t now = NowMicros();
    Sdl().lastActivity = now;
    Catch(now);
    return code;
}

}  // namespace

SdlState& Sdl() {
    static SdlState* state = new SdlState;  // outlives static destruction
    return *state;
}

const Backend& SdlBackend() {
    static const Backend backend{ServicePointSdl, WaitForKeySdl, DelaySdl, WaitRetraceSdl, ExecSdl};
    return backend;
}
