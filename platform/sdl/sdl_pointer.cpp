#include "platform/sdl/sdl_pointer.h"

#include <SDL.h>

#include "platform/common/machine.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/sdl_window.h"

namespace {

// A stick at rest reads about 250 on the game port, its full travel 0..500.
constexpr int kStickCentre = 250;
// Each button change is held this long before the next is told: the
// programs poll the button state, and a press and release that arrive
// together (a quick click, a touchpad tap) would otherwise never be seen.
constexpr uint64_t kButtonHoldMicros = 50000;

uint16_t StickCount(int16_t axis) {
    return static_cast<uint16_t>(kStickCentre + (static_cast<int>(axis) * kStickCentre) / 32768);
}

}  // namespace

void HostPointerAt(int x, int y) {
    int unitX = 0, unitY = 0;
    if (!WindowToProgramUnits(x, y, &unitX, &unitY)) return;
    // Aim from where the program's pointer is now at the host position: when
    // the program holds its pointer inside limits, nothing accumulates.
    int mickeysX = 0, mickeysY = 0;
    if (MickeysTowards(unitX, unitY, &mickeysX, &mickeysY)) MouseMoveBy(mickeysX, mickeysY);
}

void HostPointerMoved(int x, int y) {
    SdlState& s = Sdl();
    if (!s.hostPointerMoved) {
        // The window system reports the pointer when the window appears
        // under it; a pointer that has not moved must not move the
        // program's pointer (a menu bar would follow it).
        if (!s.hostPointerSeen) {
            s.hostPointerSeen = true;
            s.hostPointerStartX = x;
            s.hostPointerStartY = y;
            return;
        }
        if (x == s.hostPointerStartX && y == s.hostPointerStartY) return;
        s.hostPointerMoved = true;
    }
    HostPointerAt(x, y);
}

void ForgetHostPointer() {
    SdlState& s = Sdl();
    s.hostPointerSeen = false;
    s.hostPointerMoved = false;
}

void HostButtons(uint16_t buttons) {
    SdlState& s = Sdl();
    if (buttons == s.buttons) return;
    s.buttons = buttons;
    s.buttonsDue.push_back(buttons);
    TellButtons(NowMicros());
}

uint64_t TellButtons(uint64_t now) {
    SdlState& s = Sdl();
    if (s.buttonsDue.empty()) return 0;
    const uint64_t due = s.buttonsToldAt + kButtonHoldMicros;
    if (s.buttonsToldAt != 0 && now < due) return due;
    s.buttonsTold = s.buttonsDue.front();
    s.buttonsDue.erase(s.buttonsDue.begin());
    s.buttonsToldAt = now;
    s.lastActivity = now;
    MouseSetButtons(s.buttonsTold);
    return s.buttonsDue.empty() ? 0 : now + kButtonHoldMicros;
}

void OpenJoystick() {
    SdlState& s = Sdl();
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
    // The stick is read at service points. Without joystick events SDL can
    // sleep in its event wait instead of polling every millisecond.
    SDL_JoystickEventState(SDL_IGNORE);
    if (SDL_NumJoysticks() > 0) s.joystick = SDL_JoystickOpen(0);
    if (!s.joystick) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return;
    }
    Machine& m = TheMachine();
    m.joystickPresent = true;
    ReadJoystick();
}

void ReadJoystick() {
    SdlState& s = Sdl();
    if (!s.joystick) return;
    SDL_JoystickUpdate();
    Machine& m = TheMachine();
    m.stickX = StickCount(SDL_JoystickGetAxis(s.joystick, 0));
    m.stickY = StickCount(SDL_JoystickGetAxis(s.joystick, 1));
    uint8_t held = 0;
    if (SDL_JoystickGetButton(s.joystick, 0)) held |= 0x01;
    if (SDL_JoystickGetButton(s.joystick, 1)) held |= 0x02;
    m.stickButtons = held;
}
