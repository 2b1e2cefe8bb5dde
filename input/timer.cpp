#include "input/timer.h"

#include <cstring>

#include "input/ticks.h"
#include "platform/timer.h"

volatile uint32_t TickCount = 0;

// The vector that was in place before Install; the tick handler chains to it.
// It lives here because the handler is called without arguments.
static InterruptHandler SavedTickVector = nullptr;

// Interrupt 1Ch: counts the tick and goes on into the previous handler so
// that other users of the BIOS tick keep working.
static void TickHandler() {
    TickCount = TickCount + 1;
    if (SavedTickVector != nullptr) SavedTickVector();
}

void TimerClass::Install() {
    TickCount = 0;
    lastTickSeen = 0;
    flag = 0;
    InterruptHandler current = DosGetTickVector();
    // Installing over our own handler must not make it chain to itself.
    if (current != TickHandler) SavedTickVector = current;
    DosSetTickVector(TickHandler);
}

void TimerClass::Restore() {
    if (SavedTickVector != nullptr) DosSetTickVector(SavedTickVector);
}

void TimerClass::AddCallback(void (*function)(void* user), void* user) {
    TimerCallback callback{function, user};
    AddHead(callbacks, new NodeClass(1, sizeof callback, &callback));
}

static bool RunOneCallback(NodeClass* node) {
    TimerCallback callback;
    if (node->data == nullptr || node->dataSize < sizeof callback) return true;
    std::memcpy(&callback, node->data, sizeof callback);
    if (callback.function != nullptr) callback.function(callback.user);
    return true;
}

void TimerClass::RunCallbacks() { ForEach(callbacks, RunOneCallback, nullptr); }
