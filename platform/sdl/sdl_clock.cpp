#include "platform/sdl/sdl_clock.h"

#include <cerrno>
#include <ctime>

#include "platform/common/machine.h"

namespace {

uint64_t MonotonicMicros() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000u + static_cast<uint64_t>(now.tv_nsec) / 1000u;
}

// Taken at first use, which may come while static objects are constructed.
uint64_t StartMicros() {
    static const uint64_t start = MonotonicMicros();
    return start;
}

}  // namespace

uint64_t NowMicros() {
    const uint64_t start = StartMicros();
    return MonotonicMicros() - start;
}

void SleepUntilMicros(uint64_t micros) {
    // An absolute deadline: back-to-back short sleeps keep their rate
    // instead of adding up the wake-up latency of each one.
    const uint64_t host = StartMicros() + micros;
    timespec deadline{};
    deadline.tv_sec = static_cast<time_t>(host / 1000000u);
    deadline.tv_nsec = static_cast<long>(host % 1000000u) * 1000;
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

uint64_t NextFrameBoundary(uint64_t micros) { return (micros / kRetraceMicros + 1) * kRetraceMicros; }
