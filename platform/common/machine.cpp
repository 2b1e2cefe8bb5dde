// The virtual PC's state and the events that reach it from a back end: the
// program clock with its tick interrupt, keys, mouse movement and buttons.
#include "platform/common/machine.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/common/machine_reset.h"
#include "platform/common/sound_clock.h"
#include "platform/common/vga_defaults.h"

namespace {

constexpr uint64_t kPitHz = 1193182;
constexpr uint64_t kMicrosPerTickNumerator = 65536ULL * 1000000ULL;  // per kPitHz

Machine* machine = nullptr;

uint32_t HostSecondOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return 0;
    return static_cast<uint32_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) % 86400;
}

// VORTALE_JOYSTICK=X,Y: a stick resting at those counts is on the game port.
void ReadJoystickSetting(Machine& m) {
    const char* setting = std::getenv("VORTALE_JOYSTICK");
    if (setting == nullptr || *setting == '\0') return;
    char* end = nullptr;
    const long x = std::strtol(setting, &end, 10);
    if (end == setting || *end != ',') return;
    const char* second = end + 1;
    const long y = std::strtol(second, &end, 10);
    if (end == second || *end != '\0') return;
    if (x < 0 || x > 0xFFFF || y < 0 || y > 0xFFFF) return;
    m.joystickPresent = true;
    m.stickX = static_cast<uint16_t>(x);
    m.stickY = static_cast<uint16_t>(y);
}

void PowerOn(Machine& m) {
    m = Machine{};
    std::memset(m.graphics, 0, sizeof m.graphics);
    for (int i = 0; i < kTextMemorySize; i += 2) {
        m.text[i] = ' ';
        m.text[i + 1] = 0x07;
    }
    LoadTextModeDac(m.dac);
    m.tickVector = BiosTickHandler;
    m.startSecondOfDay = HostSecondOfDay();
    const char* mouse = std::getenv("VORTALE_MOUSE");
    m.mouseInstalled = !(mouse != nullptr && std::strcmp(mouse, "none") == 0);
    ReadJoystickSetting(m);
}

// Adds a signed amount to a 16-bit count, wrapping as the driver's does.
int16_t Wrap16(int16_t count, int amount) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(count) + static_cast<uint16_t>(amount)));
}

void CallMouseHandler(Machine& m, uint16_t conditions) {
    const uint16_t wanted = static_cast<uint16_t>(conditions & m.mouseMask);
    if (wanted == 0 || m.mouseHandler == nullptr) return;
    m.mouseHandler(wanted, m.mouseButtons, m.mickeysX, m.mickeysY);
}

}  // namespace

void BiosTickHandler() {}

Machine& TheMachine() {
    if (machine == nullptr) {
        // Lives as long as the process: interrupt-time code may run during
        // static destruction.
        machine = new Machine;
        PowerOn(*machine);
    }
    return *machine;
}

void ResetMachine() { PowerOn(TheMachine()); }

uint64_t TickTime(uint64_t n) {
    // n * 65536 / 1193182 seconds, split so the product cannot overflow.
    return (n / kPitHz) * kMicrosPerTickNumerator + ((n % kPitHz) * kMicrosPerTickNumerator) / kPitHz;
}

void AdvanceClockTo(uint64_t micros) {
    Machine& m = TheMachine();
    if (micros > m.clockMicros) m.clockMicros = micros;
    SoundClockMoved();
    // A handler that reaches a service point moves the clock on, but the
    // ticks it passes are delivered by the loop below, one at a time.
    if (m.inTick) return;
    while (TickTime(m.ticksDelivered + 1) <= m.clockMicros) {
        ++m.ticksDelivered;
        const InterruptHandler handler = m.tickVector != nullptr ? m.tickVector : BiosTickHandler;
        m.inTick = true;
        handler();
        m.inTick = false;
    }
}

void PushKeyWord(uint16_t word) {
    Machine& m = TheMachine();
    if (m.keyCount >= kKeyBufferSize) return;  // the BIOS beeps and drops it
    m.keys[(m.keyHead + m.keyCount) % kKeyBufferSize] = word;
    ++m.keyCount;
}

void MouseMoveBy(int mickeysX, int mickeysY) {
    Machine& m = TheMachine();
    if (!m.mouseInstalled || (mickeysX == 0 && mickeysY == 0)) return;
    m.mickeysX = Wrap16(m.mickeysX, mickeysX);
    m.mickeysY = Wrap16(m.mickeysY, mickeysY);
    CallMouseHandler(m, 0x01);
}

void MouseSetButtons(uint16_t buttons) {
    Machine& m = TheMachine();
    if (!m.mouseInstalled) return;
    buttons &= 0x07;
    const uint16_t pressed = static_cast<uint16_t>(buttons & ~m.mouseButtons);
    const uint16_t released = static_cast<uint16_t>(m.mouseButtons & ~buttons);
    m.mouseButtons = buttons;
    uint16_t conditions = 0;
    // Bits 1/2 left press/release, 3/4 right, 5/6 middle.
    for (int button = 0; button < 3; ++button) {
        if (pressed & (1u << button)) conditions |= static_cast<uint16_t>(0x02u << (2 * button));
        if (released & (1u << button)) conditions |= static_cast<uint16_t>(0x04u << (2 * button));
    }
    if (conditions != 0) CallMouseHandler(m, conditions);
}

bool MickeysTowards(int x, int y, int* mickeysX, int* mickeysY) {
    Machine& m = TheMachine();
    *mickeysX = 0;
    *mickeysY = 0;
    if (m.pointerSource == nullptr) return false;
    int16_t px = 0;
    int16_t py = 0;
    m.pointerSource(&px, &py);
    // Two mickeys make one unit of the program's pointer. Exactly twice the
    // distance never overshoots whatever the program carries from earlier
    // movement; it may fall one unit short, which the next event mends.
    *mickeysX = 2 * (x - px);
    *mickeysY = 2 * (y - py);
    return true;
}

void DacRgb8(int n, uint8_t rgb[3]) {
    const Machine& m = TheMachine();
    const int index = (n & 0xFF) * 3;
    for (int i = 0; i < 3; ++i) {
        const uint8_t v = m.dac[index + i] & 0x3F;
        rgb[i] = static_cast<uint8_t>((v << 2) | (v >> 4));
    }
}
