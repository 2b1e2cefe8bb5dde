#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <glob.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/common/machine.h"
#include "platform/common/render.h"
#include "platform/sdl/partial_render.h"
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

// Without a GPU, SDL's OpenGL renderer is drawn by the CPU, and by default
// SDL even makes the window's surface an OpenGL texture: both cost far more
// than scaling the screen straight into the X server's shared memory and
// sending only what changed. So the screen is drawn into the window's
// surface unless there is a GPU or the user names a renderer with
// SDL_RENDER_DRIVER; SDL_FRAMEBUFFER_ACCELERATION, when set, still wins.
bool UseRenderer() {
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    return (driver != nullptr && *driver != '\0') || HostHasGpu();
}

void ChooseRenderPath() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!HostHasGpu()) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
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
    long v[5] = {0, 0, 0, 0, 0};
    int n = 0;
    const char* at = setting;
    while (n < 5) {
        char* end = nullptr;
        v[n] = std::strtol(at, &end, 10);
        if (end == at || v[n] < -16384 || v[n] > 16384) return;
        ++n;
        if (*end == '\0') break;
        if (*end != ',') return;
        at = end + 1;
    }
    if (n < 4 || v[2] < 160 || v[3] < 120) return;
    p.x = static_cast<int>(v[0]);
    p.y = static_cast<int>(v[1]);
    p.w = static_cast<int>(v[2]);
    p.h = static_cast<int>(v[3]);
    p.fullScreen = n == 5 && v[4] == 1;
}

bool HasSetting(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// No window can be opened: say so, and how to run without one, and end
// before the program has done anything.
[[noreturn]] void NoWindowPossible(const char* why) {
    const char* name = Sdl().programName.c_str();
    std::fprintf(stderr,
                 "%s: cannot open a window: %s.\n"
                 "%s: start it in a desktop session, or run it without a window from a script:\n"
                 "    VORTALE_SCRIPT=FILE %s   (the format is in docs/headless-scripts.md)\n",
                 name, why, name, name);
    SDL_Quit();
    std::_Exit(kExitNoWindow);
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

// Where the screen area lies in window coordinates, for the pointer.
void SetViewport(SdlState& s, const SDL_Rect& area, int outputW, int outputH) {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(s.window, &windowW, &windowH);
    if (outputW <= 0 || outputH <= 0) return;
    s.viewport.x = area.x * windowW / outputW;
    s.viewport.y = area.y * windowH / outputH;
    s.viewport.w = area.w * windowW / outputW;
    s.viewport.h = area.h * windowH / outputH;
}

void DrawWithRenderer(SdlState& s) {
    if (EnsureTexture(s, s.image.width, s.image.height)) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(s.texture, nullptr, &pixels, &pitch) == 0) {
            SDL_ConvertPixels(s.image.width, s.image.height, SDL_PIXELFORMAT_RGB24, s.image.pixels.data(),
                              s.image.width * 3, s.textureFormat, pixels, pitch);
            SDL_UnlockTexture(s.texture);
        }
    }
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(s.renderer, &outputW, &outputH);
    const SDL_Rect area = OutputViewport(outputW, outputH);
    SetViewport(s, area, outputW, outputH);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    if (s.texture) SDL_RenderCopy(s.renderer, s.texture, nullptr, &area);
    SDL_RenderPresent(s.renderer);
}

// The smallest box of `now` that differs from `shown` (same size); false
// when they are the same.
bool ChangedBox(const RgbImage& now, const RgbImage& shown, SDL_Rect* box) {
    const size_t rowBytes = static_cast<size_t>(now.width) * 3;
    int top = -1, bottom = -1;
    for (int y = 0; y < now.height; ++y) {
        if (std::memcmp(&now.pixels[y * rowBytes], &shown.pixels[y * rowBytes], rowBytes) != 0) {
            if (top < 0) top = y;
            bottom = y;
        }
    }
    if (top < 0) return false;
    int left = now.width, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const uint8_t* a = &now.pixels[y * rowBytes];
        const uint8_t* b = &shown.pixels[y * rowBytes];
        for (int x = 0; x < left; ++x) {
            if (std::memcmp(a + x * 3, b + x * 3, 3) != 0) {
                left = x;
                break;
            }
        }
        for (int x = now.width - 1; x > right; --x) {
            if (std::memcmp(a + x * 3, b + x * 3, 3) != 0) {
                right = x;
                break;
            }
        }
    }
    *box = {left, top, right - left + 1, bottom - top + 1};
    return true;
}

// Scales `image` into the window's surface (nearest pixel) and sends the
// part that changed to the X server: `knownBox` when given, else what
// differs from the frame shown, or everything after a change of layout.
void DrawIntoSurface(SdlState& s, const RgbImage& image, const SDL_Rect* knownBox) {
    bool full = false;
    if (s.surfaceStale || !s.surface) {
        s.surface = SDL_GetWindowSurface(s.window);
        s.surfaceStale = false;
        full = true;
    }
    SDL_Surface* surface = s.surface;
    if (!surface || surface->format->BytesPerPixel != 4) return;
    const SDL_Rect area = OutputViewport(surface->w, surface->h);
    if (area.w <= 0 || area.h <= 0) return;
    if (area.x != s.surfaceArea.x || area.y != s.surfaceArea.y || area.w != s.surfaceArea.w ||
        area.h != s.surfaceArea.h || static_cast<int>(s.columnSource.size()) != area.w ||
        s.shownImage.width != image.width || s.shownImage.height != image.height) {
        full = true;
    }
    SDL_Rect box = {0, 0, image.width, image.height};
    if (full) {
        s.surfaceArea = area;
        SetViewport(s, area, surface->w, surface->h);
        s.columnSource.resize(area.w);
        s.rowSource.resize(area.h);
        for (int x = 0; x < area.w; ++x) s.columnSource[x] = static_cast<int>(int64_t{x} * image.width / area.w);
        for (int y = 0; y < area.h; ++y) s.rowSource[y] = static_cast<int>(int64_t{y} * image.height / area.h);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    } else if (knownBox) {
        box = *knownBox;
    } else if (!ChangedBox(image, s.shownImage, &box)) {
        return;
    }
    // The surface columns and rows whose source lies in the box.
    int x0 = 0, x1 = area.w, y0 = 0, y1 = area.h;
    while (x0 < area.w && s.columnSource[x0] < box.x) ++x0;
    while (x1 > x0 && s.columnSource[x1 - 1] >= box.x + box.w) --x1;
    while (y0 < area.h && s.rowSource[y0] < box.y) ++y0;
    while (y1 > y0 && s.rowSource[y1 - 1] >= box.y + box.h) --y1;

    const SDL_PixelFormat* f = surface->format;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int y = y0; y < y1; ++y) {
        const uint8_t* sourceRow = &image.pixels[static_cast<size_t>(s.rowSource[y]) * image.width * 3];
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                static_cast<size_t>(area.y + y) * surface->pitch) +
                    area.x;
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = sourceRow + s.columnSource[x] * 3;
            out[x] = (uint32_t{p[0]} << f->Rshift) | (uint32_t{p[1]} << f->Gshift) | (uint32_t{p[2]} << f->Bshift) |
                     f->Amask;
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    const SDL_Rect sent =
        full ? SDL_Rect{0, 0, surface->w, surface->h} : SDL_Rect{area.x + x0, area.y + y0, x1 - x0, y1 - y0};
    if (sent.w > 0 && sent.h > 0) SDL_UpdateWindowSurfaceRects(s.window, &sent, 1);
}

// The cells that blink (the cursor's and those with attribute bit 7), as a
// box of image pixels; false when there are none.
bool BlinkingCells(const Machine& m, SDL_Rect* box) {
    int top = kTextRows, bottom = -1, left = kTextColumns, right = -1;
    auto add = [&](int column, int row) {
        if (row < top) top = row;
        if (row > bottom) bottom = row;
        if (column < left) left = column;
        if (column > right) right = column;
    };
    if (m.cursorColumn >= 0 && m.cursorColumn < kTextColumns && m.cursorRow >= 0 && m.cursorRow < kTextRows) {
        add(m.cursorColumn, m.cursorRow);
    }
    for (int cell = 0; cell < kTextColumns * kTextRows; ++cell) {
        if (m.text[cell * 2 + 1] & 0x80) add(cell % kTextColumns, cell / kTextColumns);
    }
    if (bottom < 0) return false;
    *box = {left * 9, top * 16, (right - left + 1) * 9, (bottom - top + 1) * 16};
    return true;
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

// One line per present for the benchmarks: the host's monotonic clock in
// microseconds, the video mode, and a digest of video memory and colour
// registers (the same digest means the same picture, blink aside).
void LogPresent(SdlState& s, const Machine& m, const uint8_t* memory, size_t size) {
    if (!s.presentLog) return;
    uint32_t digest = 2166136261u;  // FNV-1a
    auto add = [&digest](const uint8_t* p, size_t n) {
        for (size_t i = 0; i < n; ++i) digest = (digest ^ p[i]) * 16777619u;
    };
    add(memory, size);
    add(m.dac, sizeof m.dac);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const unsigned long long micros =
        static_cast<unsigned long long>(now.tv_sec) * 1000000ull + static_cast<unsigned long long>(now.tv_nsec) / 1000;
    std::fprintf(s.presentLog, "%llu %u %08x\n", micros, static_cast<unsigned>(m.videoMode), digest);
    std::fflush(s.presentLog);
}

}  // namespace

void OpenWindow() {
    SdlState& s = Sdl();
    s.programName = ExecutableName();
    ChooseRenderPath();
    const bool driverChosen = HasSetting("SDL_VIDEODRIVER");
    if (!driverChosen && !HasSetting("DISPLAY") && !HasSetting("WAYLAND_DISPLAY")) {
        NoWindowPossible("no display to show it on (DISPLAY is not set)");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) NoWindowPossible(SDL_GetError());
    // When no window system answers, SDL falls back to drivers that draw
    // into memory: the program would run on unseen.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driverChosen && driver != nullptr &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
         std::strcmp(driver, "evdev") == 0)) {
        const char* display = std::getenv("DISPLAY");
        const std::string why = std::string("the display ") + (display != nullptr ? display : "") + " does not answer";
        NoWindowPossible(why.c_str());
    }
    Placement p;
    DefaultSize(p);
    InheritedPlacement(p);
    uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (p.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.fullScreen = p.fullScreen;
    s.window = SDL_CreateWindow(s.programName.c_str(), p.x, p.y, p.w, p.h, flags);
    if (s.window && (UseRenderer() || SDL_BYTESPERPIXEL(SDL_GetWindowPixelFormat(s.window)) != 4)) {
        s.renderer = SDL_CreateRenderer(s.window, -1, 0);
        if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!s.window) NoWindowPossible(SDL_GetError());
    SDL_SetWindowMinimumSize(s.window, 320, 240);
    s.textureFormat = TextureFormatFor(s.window);
    // The program draws its own pointer; the host's is hidden over the
    // window only.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StopTextInput();
    s.shownValid = false;
    if (const char* log = std::getenv("VORTALE_PRESENT_LOG"); log != nullptr && *log != '\0') {
        s.presentLog = std::fopen(log, "a");
    }
}

void CloseWindow() {
    SdlState& s = Sdl();
    if (s.texture) SDL_DestroyTexture(s.texture);
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    s.texture = nullptr;
    s.renderer = nullptr;
    s.window = nullptr;
    s.surface = nullptr;
}

bool PresentIfChanged(uint64_t now, bool force) {
    SdlState& s = Sdl();
    if (!s.window) return false;
    const Machine& m = TheMachine();
    const bool blinkOn = BlinkOnAt(now);
    size_t size = 0;
    const uint8_t* memory = ScreenMemory(m, &size);
    bool changed = force || !s.shownValid || m.videoMode != s.shownMode || m.videoChanges != s.shownChanges ||
                   m.cursorColumn != s.shownCursorColumn || m.cursorRow != s.shownCursorRow ||
                   (s.blinkMatters && blinkOn != s.shownBlinkOn) || s.shownMemory.size() != size ||
                   std::memcmp(s.shownMemory.data(), memory, size) != 0;
    if (!changed) return false;

    const bool onlyBlinked = !force && s.shownValid && m.videoMode == s.shownMode && m.videoMode != 0x13 &&
                             m.videoChanges == s.shownChanges && m.cursorColumn == s.shownCursorColumn &&
                             m.cursorRow == s.shownCursorRow && s.shownMemory.size() == size &&
                             std::memcmp(s.shownMemory.data(), memory, size) == 0;
    SDL_Rect blinking;
    if (!s.renderer && onlyBlinked && !s.surfaceStale && BlinkingCells(m, &blinking)) {
        // Only the blinking cells change: render their rows into the frame
        // shown and send just them.
        RenderTextRows(m, blinkOn, blinking.y / 16, blinking.h / 16, s.shownImage);
        DrawIntoSurface(s, s.shownImage, &blinking);
    } else {
        RenderScreen(m, blinkOn, s.image);
        if (s.renderer) {
            DrawWithRenderer(s);
        } else {
            DrawIntoSurface(s, s.image, nullptr);
            std::swap(s.image, s.shownImage);  // the next frame is compared with this one
        }
    }

    s.shownValid = true;
    s.shownMode = m.videoMode;
    s.shownChanges = m.videoChanges;
    s.shownCursorColumn = m.cursorColumn;
    s.shownCursorRow = m.cursorRow;
    s.shownBlinkOn = blinkOn;
    s.shownMemory.assign(memory, memory + size);
    s.blinkMatters = ScreenBlinks(m);
    LogPresent(s, m, memory, size);
    return true;
}

uint64_t NextBlinkChange(uint64_t now) {
    if (!Sdl().blinkMatters) return 0;
    return (now / kBlinkPhaseMicros + 1) * kBlinkPhaseMicros;
}

void InvalidateWindow() {
    Sdl().shownValid = false;
    Sdl().surfaceStale = true;
}

void ToggleFullScreen() {
    SdlState& s = Sdl();
    if (!s.window) return;
    s.fullScreen = !s.fullScreen;
    SDL_SetWindowFullscreen(s.window, s.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    InvalidateWindow();
}

void SaveScreenshot() {
    RgbImage image;
    RenderScreen(TheMachine(), true, image);
    SavePicture(image);
}

void SavePicture(const RgbImage& image) {
    SdlState& s = Sdl();
    for (int n = 1; n <= 999; ++n) {
        char name[300];
        std::snprintf(name, sizeof name, "%s-%03d.png", s.programName.c_str(), n);
        if (access(name, F_OK) == 0) continue;
        // Written under another name first, so that whoever waits for the
        // file never reads half of it.
        const std::string part = std::string(name) + ".part";
        if (!WritePng(part.c_str(), image) || std::rename(part.c_str(), name) != 0) {
            std::remove(part.c_str());
            std::fprintf(stderr, "%s: cannot write %s\n", s.programName.c_str(), name);
        }
        return;
    }
}

bool WindowToProgramUnits(int x, int y, int* unitX, int* unitY) {
    const SdlState& s = Sdl();
    if (s.viewport.w <= 0 || s.viewport.h <= 0) return false;
    if (x < s.viewport.x || y < s.viewport.y || x >= s.viewport.x + s.viewport.w || y >= s.viewport.y + s.viewport.h) {
        return false;
    }
    // Mode 13h: 320 x 200 pixels; text mode: 320 x 100 quarter cells.
    const int unitsW = 320;
    const int unitsH = TheMachine().videoMode == 0x13 ? 200 : 100;
    *unitX = (x - s.viewport.x) * unitsW / s.viewport.w;
    *unitY = (y - s.viewport.y) * unitsH / s.viewport.h;
    return true;
}

bool WindowToTextCell(int x, int y, int* column, int* row) {
    const SdlState& s = Sdl();
    if (s.viewport.w <= 0 || s.viewport.h <= 0) return false;
    if (x < s.viewport.x || y < s.viewport.y || x >= s.viewport.x + s.viewport.w || y >= s.viewport.y + s.viewport.h) {
        return false;
    }
    *column = (x - s.viewport.x) * kTextColumns / s.viewport.w;
    *row = (y - s.viewport.y) * kTextRows / s.viewport.h;
    return true;
}

void ShowPicture(const RgbImage& image) {
    SdlState& s = Sdl();
    if (!s.window) return;
    if (s.renderer) {
        RgbImage screen = std::move(s.image);
        s.image = image;
        DrawWithRenderer(s);
        s.image = std::move(screen);
    } else {
        s.surfaceStale = true;
        DrawIntoSurface(s, image, nullptr);
    }
    s.shownValid = false;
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
