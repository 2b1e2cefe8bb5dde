// The graphic pointer: a run-coded shape drawn into a ScreenSurface with the
// pixels under it saved and put back when it moves or hides.
//
// Shape records, read from the first byte (c is the column cursor, starting
// at the origin column X0):
//   00h            end of row: row + 1, c := X0
//   01h 00h n      skip: c := c + n - 1
//   02h 00h n ...  run of n pixel bytes to columns c + 1 .. c + n; c := c + n + 1
//   FFh            end of shape
// The save-under image has the same records with the screen bytes that were
// under each run in place of its pixels.
#pragma once
#include <cstdint>

#include "input/screen_surface.h"
#include "input/timer.h"

constexpr uint8_t kShapeEndOfRow = 0x00;
constexpr uint8_t kShapeSkip = 0x01;
constexpr uint8_t kShapeRun = 0x02;
constexpr uint8_t kShapeEnd = 0xFF;

// A cell that holds the address of a shape, or null.
struct ShapeHolder {
    const uint8_t* shape = nullptr;
};

// The pointer of every program: 161 bytes with the end mark, colours 15 and
// 0, drawn with hot spot (1, 0).
constexpr int kDefaultArrowSize = 161;
extern const uint8_t DefaultArrow[kDefaultArrowSize];

// Number of bytes before the shape's end mark (the records are walked, so
// pixel bytes of FFh do not end it). Stops at a byte that starts no record.
uint16_t ShapeSize(const uint8_t* shape);
// Draws a run-coded image (shape or save-under image) with its origin at
// (x0, y0), each run through the surface's writeRow.
void DrawRunImage(const ScreenSurface& surface, const uint8_t* image, int16_t x0, int16_t y0);
// Draws `shape` with its origin at (x0, y0), first reading each run's
// screen bytes into `saved` (at most `savedSize` bytes, end mark included)
// as a save-under image.
void SaveUnderAndDraw(const ScreenSurface& surface, const uint8_t* shape, uint8_t* saved, uint16_t savedSize,
                      int16_t x0, int16_t y0);

struct CursorClass {
    ScreenSurface* surface;              // not owned
    uint8_t** saveUnder;                 // owned cell holding the owned save-under buffer
    ShapeHolder* shapeHolder = nullptr;  // not owned; null until a shape is set
    int16_t busy = 0;                    // 1 only while Redraw draws the shape
    uint8_t visible = 0;
    int16_t hotX = 0, hotY = 0;
    int16_t x = 0, y = 0;            // where the pointer is
    int16_t drawnX = 5, drawnY = 5;  // where the shape was last drawn
    int16_t limitX1 = 0, limitY1 = 0, limitX2 = 0, limitY2 = 0;
    uint16_t saveUnderSize = 0;  // bytes in the save-under buffer

    // Registers Redraw as a callback of `timer` (the program's timer unless
    // another is given).
    explicit CursorClass(ScreenSurface* target, TimerClass& timer = Timer);
    ~CursorClass();
    CursorClass(const CursorClass&) = delete;
    CursorClass& operator=(const CursorClass&) = delete;

    void SetShape(ShapeHolder* holder);
    void Show();
    void Hide();
    void SetPos(int16_t newX, int16_t newY);
    // Relative move, held within the limits; ignored while busy.
    void MoveBy(int16_t dx, int16_t dy);
    void SetLimits(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    // Moves the drawn shape to the current position (a timer callback).
    void Redraw();
    static void RedrawCallback(void* cursor);
};
