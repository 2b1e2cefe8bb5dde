/*
 * Turns SDL's host events into the program's machine state. Key presses become BIOS key words and
 * shift flags, mouse motion and buttons go through the pointer layer, and window changes mark the
 * window for a full repaint. A close request, or a waiting parent that has gone, ends the program
 * unless the user chooses to keep unsaved work. PumpEvents drains the queue without waiting, while
 * WaitForEvents sleeps up to a deadline for the first event and then drains the rest. Each input
 * event handled stamps lastActivity; other events leave it alone, so the program still counts as
 * idle.
 */
#include "platform/sdl/sdl_events.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/common/machine.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_close_question.h"
#include "platform/sdl/sdl_host_loss.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_pointer.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/sdl_window.h"

namespace {

// The window is being closed: end as after Quit, but never lose unsaved
// work without asking.
void CloseRequested() {
    Machine& m = TheMachine();
    // unsavedQuery is optional: with none set, or when it reports nothing unsaved, the program
    // exits at once with quitCode.
    if (m.unsavedQuery != nullptr && m.unsavedQuery()) {
        SDL_ShowCursor(SDL_ENABLE);  // the program draws no pointer on every screen
        const bool quit = AskCloseQuestion();
        SDL_ShowCursor(SDL_DISABLE);
        // Keeping the work returns to the event loop, and the program goes on as if no close had
        // come.
        if (!quit) return;
    }
    std::exit(m.quitCode);
}

void KeyDown(const SDL_KeyboardEvent& key) {
    // The shift flags are refreshed first, so even keys used up below (Print Screen, Alt+Enter)
    // update the BIOS modifier state.
    TheMachine().shiftFlags = BiosShiftFlagsForSdl(static_cast<SDL_Keymod>(key.keysym.mod));
    // Keys of the window itself, which the program never sees.
    if (key.keysym.sym == SDLK_PRINTSCREEN) {
        if (!key.repeat) SaveScreenshot();
        return;
    }
    // Either Alt key matches through the mask; auto-repeat of a held Alt+Enter is swallowed
    // instead of toggling again.
    if ((key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT)) {
        if (!key.repeat) ToggleFullScreen();
        return;
    }
    uint16_t word = 0;
    // Keys that have no BIOS word, such as lone modifiers, are dropped.
    if (BiosKeyWordForSdlKey(key.keysym, &word)) PushKeyWord(word);
}

void WindowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: InvalidateWindow(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: TheMachine().shiftFlags = BiosShiftFlagsForSdl(SDL_GetModState()); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Only NumLock is kept, because a modifier released while another window has focus
            // sends no key-up here and would otherwise stay set.
            TheMachine().shiftFlags = BiosShiftFlagsForSdl(static_cast<SDL_Keymod>(SDL_GetModState() & KMOD_NUM));
            break;
        default: break;
    }
}

// Left, right and middle map to bits 1, 2 and 4; any other button gives 0, so it changes nothing.
uint16_t ButtonBit(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0x01;
        case SDL_BUTTON_RIGHT: return 0x02;
        case SDL_BUTTON_MIDDLE: return 0x04;
        default: return 0;
    }
}

void Dispatch(const SDL_Event& e) {
    SdlState& s = Sdl();
    switch (e.type) {
        case SDL_QUIT: CloseRequested(); break;
        case SDL_WINDOWEVENT: WindowEvent(e.window); break;
        case SDL_KEYDOWN: KeyDown(e.key); break;
        case SDL_KEYUP:
            TheMachine().shiftFlags = BiosShiftFlagsForSdl(static_cast<SDL_Keymod>(e.key.keysym.mod));
            break;
        case SDL_MOUSEMOTION: HostPointerMoved(e.motion.x, e.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
            // A click is aimed where it is, moved or not.
            s.hostPointerMoved = true;
            HostPointerAt(e.button.x, e.button.y);
            HostButtons(static_cast<uint16_t>(s.buttons | ButtonBit(e.button.button)));
            break;
        case SDL_MOUSEBUTTONUP: HostButtons(static_cast<uint16_t>(s.buttons & ~ButtonBit(e.button.button))); break;
        default: return;  // not input: the program is still idle
    }
    s.lastActivity = NowMicros();
}

}  // namespace

void PumpEvents(uint64_t now) {
    SdlState& s = Sdl();
    s.lastPump = now;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Dispatch(e);
    ReadJoystick();
    // The program that started this one and waited for it has ended: as
    // when the window is closed.
    if (ParentGone()) CloseRequested();
}

bool WaitForEvents(uint64_t until) {
    SdlState& s = Sdl();
    const uint64_t now = NowMicros();
    if (until <= now) return false;
    // Rounded up to whole milliseconds so the wait never ends early: 1500 µs left gives (1500 +
    // 999) / 1000 = 2 ms.
    const int ms = static_cast<int>((until - now + 999) / 1000);
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, ms)) return false;
    Dispatch(e);
    while (SDL_PollEvent(&e)) Dispatch(e);
    // Taken after dispatch, since the wait may have lasted up to ms milliseconds.
    s.lastPump = NowMicros();
    ReadJoystick();
    if (ParentGone()) CloseRequested();
    return true;
}
