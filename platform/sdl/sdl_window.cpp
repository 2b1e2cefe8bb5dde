#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <glob.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/common/machine.h"
#include "platform/common/render.h"
#include "platform/sdl/sdl_state.h"

namespace {

constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;
// Frames of each blink phase: the VGA's attribute blink runs at 70 / 32 Hz.
constexpr uint64_t kBlinkPhaseMicros = 16 * kRetraceMicros;

bool BlinkOnAt(uint64_t now) { return (now / kBlinkPhaseMicros) % 2 == 0; }

// DRM render nodes are there when the host has a GPU that OpenGL can use.
bool HostHasGpu() {
    glob_t found{};
    const bool any = glob("/dev/dri/renderD*", 0, nullptr, &found) == 0 && found.gl_pathc > 0;
    globfree(&found);
    return any;
}

// Without a GPU, SDL's OpenGL renderer is drawn by the CPU and the window
// surface is by default itself an OpenGL texture: both cost far more than
// SDL's own software renderer blitting into the X server's shared memory.
// The user's SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION still win.
void ChooseRenderPath() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (HostHasGpu()) return;
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

struct Placement {
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    int w = 960;
    int h = 720;
    bool fullScreen = false;
};

// The largest multiple of 320 x 240 (4:3, whole multiples of the mode-13h
// width) that fits the desktop, at least 640 x 480.
void DefaultSize(Placement& p) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    int k = 2;
    while ((k + 1) * 320 <= usable.w * 9 / 10 && (k + 1) * 240 <= usable.h * 9 / 10) ++k;
    p.w = k * 320;
    p.h = k * 240;
}

// VORTALE_WINDOW=x,y,w,h[,f]: the place of the window of the program that
// started this one, so that this window takes it over.
void InheritedPlacement(Placement& p) {
    const char* setting = std::getenv("VORTALE_WINDOW");
    if (setting == nullptr) return;
    int x = 0, y = 0, w = 0, h = 0, f = 0;
    const int n = std::sscanf(setting, "%d,%d,%d,%d,%d", &x, &y, &w, &h, &f);
    if (n < 4 || w < 160 || h < 120 || w > 16384 || h > 16384 || x < -16384 || x > 16384 || y < -16384 ||
        y > 16384) {
        return;
    }
    p.x = x;
    p.y = y;
    p.w = w;
    p.h = h;
    p.fullScreen = n == 5 && f == 1;
}

std::string ExecutableName() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "vortale";
    path[n] = '\0';
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// The 4:3 area of the window the screen is stretched into, in the
// renderer's output pixels.
SDL_Rect OutputViewport(int outputW, int outputH) {
    SDL_Rect r;
    if (outputW * kAspectHeight > outputH * kAspectWidth) {
        r.h = outputH;
        r.w = outputH * kAspectWidth / kAspectHeight;
    } else {
        r.w = outputW;
        r.h = outputW * kAspectHeight / kAspectWidth;
    }
    r.x = (outputW - r.w) / 2;
    r.y = (outputH - r.h) / 2;
    return r;
}

bool EnsureTexture(SdlState& s, int w, int h) {
    if (s.texture && s.textureWidth == w && s.textureHeight == h) return true;
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.texture = SDL_CreateTexture(s.renderer, s.textureFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
    s.textureWidth = s.texture ? w : 0;
    s.textureHeight = s.texture ? h : 0;
    return s.texture != nullptr;
}

// The texture in the window's own pixel format, so that the software
// renderer stretches without converting each pixel again.
uint32_t TextureFormatFor(SDL_Window* window) {
    const uint32_t f = SDL_GetWindowPixelFormat(window);
    if (f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_BGR888 ||
        f == SDL_PIXELFORMAT_ABGR8888 || f == SDL_PIXELFORMAT_RGBX8888 || f == SDL_PIXELFORMAT_BGRX8888) {
        return f;
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

void Draw(SdlState& s) {
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(s.renderer, &outputW, &outputH);
    const SDL_Rect out = OutputViewport(outputW, outputH);
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(s.window, &windowW, &windowH);
    if (outputW > 0 && outputH > 0) {
        s.viewport.x = out.x * windowW / outputW;
        s.viewport.y = out.y * windowH / outputH;
        s.viewport.w = out.w * windowW / outputW;
        s.viewport.h = out.h * windowH / outputH;
    }
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    if (s.texture) SDL_RenderCopy(s.renderer, s.texture, nullptr, &out);
    SDL_RenderPresent(s.renderer);
}

bool ScreenBlinks(const Machine& m) {
    if (m.videoMode == 0x13) return false;
    if (m.cursorColumn >= 0 && m.cursorColumn < kTextColumns && m.cursorRow >= 0 && m.cursorRow < kTextRows) {
        return true;
    }
    for (int i = 1; i < kTextMemorySize; i += 2) {
        if (m.text[i] & 0x80) return true;
    }
    return false;
}

const uint8_t* ScreenMemory(const Machine& m, size_t* size) {
    if (m.videoMode == 0x13) {
        *size = sizeof m.graphics;
        return m.graphics;
    }
    *size = sizeof m.text;
    return m.text;
}

}  // namespace

void OpenWindow() {
    SdlState& s = Sdl();
    s.programName = ExecutableName();
    ChooseRenderPath();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s: cannot open a window: %s\n", s.programName.c_str(), SDL_GetError());
        std::_Exit(1);
    }
    Placement p;
    DefaultSize(p);
    InheritedPlacement(p);
    uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (p.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.fullScreen = p.fullScreen;
    s.window = SDL_CreateWindow(s.programName.c_str(), p.x, p.y, p.w, p.h, flags);
    if (s.window) {
        s.renderer = SDL_CreateRenderer(s.window, -1, 0);
        if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!s.window || !s.renderer) {
        std::fprintf(stderr, "%s: cannot open a window: %s\n", s.programName.c_str(), SDL_GetError());
        std::_Exit(1);
    }
    SDL_SetWindowMinimumSize(s.window, 320, 240);
    s.textureFormat = TextureFormatFor(s.window);
    // The program draws its own pointer; the host's is hidden over the
    // window only.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StopTextInput();
    s.shownValid = false;
}

void CloseWindow() {
    SdlState& s = Sdl();
    if (s.texture) SDL_DestroyTexture(s.texture);
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    s.texture = nullptr;
    s.renderer = nullptr;
    s.window = nullptr;
}

bool PresentIfChanged(uint64_t now, bool force) {
    SdlState& s = Sdl();
    if (!s.renderer) return false;
    const Machine& m = TheMachine();
    const bool blinkOn = BlinkOnAt(now);
    size_t size = 0;
    const uint8_t* memory = ScreenMemory(m, &size);
    bool changed = force || !s.shownValid || m.videoMode != s.shownMode || m.videoChanges != s.shownChanges ||
                   m.cursorColumn != s.shownCursorColumn || m.cursorRow != s.shownCursorRow ||
                   (s.blinkMatters && blinkOn != s.shownBlinkOn) || s.shownMemory.size() != size ||
                   std::memcmp(s.shownMemory.data(), memory, size) != 0;
    if (!changed) return false;

    RenderScreen(m, blinkOn, s.image);
    if (EnsureTexture(s, s.image.width, s.image.height)) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(s.texture, nullptr, &pixels, &pitch) == 0) {
            SDL_ConvertPixels(s.image.width, s.image.height, SDL_PIXELFORMAT_RGB24, s.image.pixels.data(),
                              s.image.width * 3, s.textureFormat, pixels, pitch);
            SDL_UnlockTexture(s.texture);
        }
    }
    Draw(s);

    s.shownValid = true;
    s.shownMode = m.videoMode;
    s.shownChanges = m.videoChanges;
    s.shownCursorColumn = m.cursorColumn;
    s.shownCursorRow = m.cursorRow;
    s.shownBlinkOn = blinkOn;
    s.shownMemory.assign(memory, memory + size);
    s.blinkMatters = ScreenBlinks(m);
    return true;
}

uint64_t NextBlinkChange(uint64_t now) {
    if (!Sdl().blinkMatters) return 0;
    return (now / kBlinkPhaseMicros + 1) * kBlinkPhaseMicros;
}

void InvalidateWindow() { Sdl().shownValid = false; }

void ToggleFullScreen() {
    SdlState& s = Sdl();
    if (!s.window) return;
    s.fullScreen = !s.fullScreen;
    SDL_SetWindowFullscreen(s.window, s.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    InvalidateWindow();
}

void SaveScreenshot() {
    SdlState& s = Sdl();
    RgbImage image;
    RenderScreen(TheMachine(), true, image);
    for (int n = 1; n <= 999; ++n) {
        char name[300];
        std::snprintf(name, sizeof name, "%s-%03d.png", s.programName.c_str(), n);
        if (access(name, F_OK) == 0) continue;
        if (!WritePng(name, image)) std::fprintf(stderr, "%s: cannot write %s\n", s.programName.c_str(), name);
        return;
    }
}

bool WindowToProgramUnits(int x, int y, int* unitX, int* unitY) {
    const SdlState& s = Sdl();
    if (s.viewport.w <= 0 || s.viewport.h <= 0) return false;
    if (x < s.viewport.x || y < s.viewport.y || x >= s.viewport.x + s.viewport.w ||
        y >= s.viewport.y + s.viewport.h) {
        return false;
    }
    // Mode 13h: 320 x 200 pixels; text mode: 320 x 100 quarter cells.
    const int unitsW = 320;
    const int unitsH = TheMachine().videoMode == 0x13 ? 200 : 100;
    *unitX = (x - s.viewport.x) * unitsW / s.viewport.w;
    *unitY = (y - s.viewport.y) * unitsH / s.viewport.h;
    return true;
}

std::string WindowPlacement() {
    const SdlState& s = Sdl();
    int x = 0, y = 0, w = 0, h = 0;
    if (s.window) {
        SDL_GetWindowPosition(s.window, &x, &y);
        SDL_GetWindowSize(s.window, &w, &h);
    }
    char text[80];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d", x, y, w, h, s.fullScreen ? 1 : 0);
    return text;
}

void HideWindow() {
    if (Sdl().window) SDL_HideWindow(Sdl().window);
}

void ShowWindowAgain() {
    SdlState& s = Sdl();
    if (!s.window) return;
    SDL_ShowWindow(s.window);
    SDL_RaiseWindow(s.window);
    InvalidateWindow();
}
