// How long a 65-frame fade takes in the SDL window: FadeToPalette from
// black to the standard palette and FadeToColour back, on a mode-13h
// screen that shows all 256 colours. The fades are paced by the vertical
// retrace, so each should take 65 frames of 70 Hz: 0.929 s.
//
//   fade_bench [runs]        (needs a display: DISPLAY, or run by idle_bench)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/video.h"
#include "video/modes.h"
#include "video/palette_tools.h"

namespace {

constexpr int16_t kFrames = 65;
constexpr double kExpectedSeconds = kFrames / 70.0;

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    SetGraphicsMode();
    uint8_t* screen = GraphicsMemory();
    for (int y = 0; y < kGraphicsHeight; ++y) {
        for (int x = 0; x < kGraphicsWidth; ++x) screen[y * kGraphicsWidth + x] = static_cast<uint8_t>(x * 256 / 320);
    }
    Palette target;
    StandardPalette(target);
    const uint8_t black[3] = {0, 0, 0};
    FillDac(black);
    WaitVerticalRetrace();

    std::vector<double> in, out;
    for (int run = 0; run < runs; ++run) {
        auto start = std::chrono::steady_clock::now();
        FadeToPalette(target, kFrames);
        in.push_back(Seconds(start));
        start = std::chrono::steady_clock::now();
        FadeToColour(black, kFrames);
        out.push_back(Seconds(start));
    }
    auto report = [](const char* what, std::vector<double>& t) {
        std::sort(t.begin(), t.end());
        double sum = 0;
        for (double v : t) sum += v;
        const double mean = sum / static_cast<double>(t.size());
        std::printf("%-26s mean %.3f s  min %.3f  max %.3f  (%+.1f %% of %.3f s)\n", what, mean, t.front(), t.back(),
                    (mean / kExpectedSeconds - 1) * 100, kExpectedSeconds);
    };
    report("FadeToPalette, 65 frames:", in);
    report("FadeToColour, 65 frames:", out);
    return 0;
}
