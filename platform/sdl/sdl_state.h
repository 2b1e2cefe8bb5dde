// The SDL back end's own state, shared by its files: the window and what it
// last showed, the pacing of service points, and the joystick.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/common/render.h"

struct SdlState {
    bool started = false;
    bool stopped = false;      // after exit: the window is gone, nothing is shown
    bool displayLost = false;  // the connection to the display broke
    std::string programName;

    // Window. Without a GPU the screen is scaled into the window's own
    // surface (the X server's shared memory) and only the part that changed
    // is sent; with a GPU, or when SDL_RENDER_DRIVER asks for one, an SDL
    // renderer draws it.
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;       // the window's surface, when drawing into it
    bool surfaceStale = true;             // get the surface again (after a resize)
    std::vector<int> columnSource;        // per surface column of the screen area: image column
    std::vector<int> rowSource;           // per surface row of the screen area: image row
    SDL_Rect surfaceArea = {0, 0, 0, 0};  // the screen area in surface pixels
    RgbImage shownImage;                  // the frame on the surface now
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    uint32_t textureFormat = 0;
    SDL_Rect viewport = {0, 0, 0, 0};  // where the screen lands, in window coordinates
    bool fullScreen = false;

    // What the window shows now; a present happens only when one differs.
    bool shownValid = false;
    uint8_t shownMode = 0;
    uint32_t shownChanges = 0;
    int shownCursorColumn = 0;
    int shownCursorRow = 0;
    bool shownBlinkOn = true;
    std::vector<uint8_t> shownMemory;
    bool blinkMatters = false;        // the screen shown has blinking text or a cursor
    RgbImage image;                   // reused frame buffer
    std::FILE* presentLog = nullptr;  // VORTALE_PRESENT_LOG: one line per present, for the benchmarks

    // Pacing, in microseconds of the program clock (real time since start).
    uint64_t lastActivity = 0;  // last input event or blocking call
    uint64_t lastServiceReturn = 0;
    uint64_t lastPump = 0;
    uint64_t nextFrameCheck = 0;
    uint64_t delayTarget = 0;    // where the last delay ended, for back-to-back delays
    uint64_t retraceTarget = 0;  // the frame boundary the last retrace wait ended on

    // The host pointer counts only once it has moved: the place where the
    // window first sees it after appearing (or coming back after a program
    // started from it) is not a movement.
    bool hostPointerSeen = false;
    bool hostPointerMoved = false;
    int hostPointerStartX = 0;  // in window coordinates
    int hostPointerStartY = 0;

    // Mouse buttons (bit 0 left, 1 right, 2 middle): as the host has them,
    // as the program was last told, and the changes still to tell it.
    uint16_t buttons = 0;
    uint16_t buttonsTold = 0;
    uint64_t buttonsToldAt = 0;
    std::vector<uint16_t> buttonsDue;

    // The first joystick, read at each pump.
    SDL_Joystick* joystick = nullptr;
};

SdlState& Sdl();
