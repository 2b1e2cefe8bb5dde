// The cost of turning the virtual PC's screen into pixels (RenderScreen),
// which the SDL window pays for every frame it shows: a text screen full of
// characters, and a mode-13h screen.
#include <chrono>
#include <cstdio>

#include "platform/common/machine.h"
#include "platform/common/machine_reset.h"
#include "platform/common/render.h"

namespace {

double MicrosPerFrame(const Machine& m, int frames) {
    RgbImage image;
    RenderScreen(m, true, image);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) RenderScreen(m, (i & 1) != 0, image);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count() / frames;
}

}  // namespace

int main() {
    ResetMachine();
    Machine& m = TheMachine();
    for (int i = 0; i < kTextMemorySize; i += 2) {
        m.text[i] = static_cast<uint8_t>('A' + (i / 2) % 58);
        m.text[i + 1] = static_cast<uint8_t>(0x1E + (i / 160) % 3);
    }
    std::printf("RenderScreen, text mode (720 x 400), full screen of text: %7.0f us per frame\n",
                MicrosPerFrame(m, 300));
    for (int i = 0; i < kTextMemorySize; i += 2) m.text[i] = ' ';
    std::printf("RenderScreen, text mode (720 x 400), blank screen:        %7.0f us per frame\n",
                MicrosPerFrame(m, 300));
    m.videoMode = 0x13;
    for (int i = 0; i < kGraphicsMemorySize; ++i) m.graphics[i] = static_cast<uint8_t>(i * 7);
    std::printf("RenderScreen, mode 13h (320 x 200):                       %7.0f us per frame\n",
                MicrosPerFrame(m, 300));
    return 0;
}
