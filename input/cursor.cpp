/*
 * Draws and erases the graphic pointer on a ScreenSurface from run-coded shapes. RecordLength
 * drives every walk over records: ShapeSize measures a shape, DrawRunImage paints records, and
 * SaveUnderAndDraw copies the screen under each run into a save-under image of the same layout
 * before painting. CursorClass draws at its position minus the hot spot in Show, paints the
 * save-under image back at the last drawn place in Hide, and in Redraw, called from the timer,
 * does both when the position has changed.
 */
#include "input/cursor.h"

#include <cstdlib>

// Record lengths: end of row 1 byte, skip 3, run 3 + n.
static int RecordLength(const uint8_t* record) {
    // The length lets a walk step from record to record, e.g. 02 00 03 plus three pixels is 6
    // bytes; a 0 result ends every walk.
    switch (record[0]) {
        case kShapeEndOfRow: return 1;
        case kShapeSkip: return 3;
        case kShapeRun: return 3 + record[2];
        default: return 0;  // the end mark, or a byte that starts no record
    }
}

uint16_t ShapeSize(const uint8_t* shape) {
    uint32_t size = 0;
    // Pixel bytes are stepped over by length, so FFh inside a run ends nothing: 02 00 03 a b c 00
    // FF gives 6 + 1 = 7.
    for (int length; (length = RecordLength(shape + size)) != 0;) size += length;
    return static_cast<uint16_t>(size);
}

void DrawRunImage(const ScreenSurface& surface, const uint8_t* image, int16_t x0, int16_t y0) {
    int16_t column = x0;
    int16_t row = y0;
    for (const uint8_t* record = image;; record += RecordLength(record)) {
        switch (record[0]) {
            case kShapeEndOfRow:
                row = static_cast<int16_t>(row + 1);
                column = x0;
                break;
            // With origin 10, a run of 3 covers columns 11..13 and leaves column at 14; a
            // following skip of 2 makes it 15, so the next run starts at 16.
            case kShapeSkip: column = static_cast<int16_t>(column + record[2] - 1); break;
            case kShapeRun:
                surface.writeRow(static_cast<int16_t>(column + 1), row, record[2], record + 3, &surface);
                column = static_cast<int16_t>(column + record[2] + 1);
                break;
            default: return;
        }
    }
}

void SaveUnderAndDraw(const ScreenSurface& surface, const uint8_t* shape, uint8_t* saved, uint16_t savedSize,
                      int16_t x0, int16_t y0) {
    if (saved == nullptr || savedSize == 0) return;
    uint32_t out = 0;
    // With no shape only the end mark is stored, so restoring draws nothing.
    if (shape != nullptr) {
        int16_t column = x0;
        int16_t row = y0;
        for (const uint8_t* record = shape;; record += RecordLength(record)) {
            int length = RecordLength(record);
            // A buffer too small for the shape ends the image (and the
            // drawing) early: what is drawn is always what can be restored.
            if (length == 0 || out + length + 1 > savedSize) break;
            // Saved records keep the shape's layout and length; the + 1 in the check leaves a byte
            // free for the end mark stored after the loop.
            saved[out] = record[0];
            if (record[0] == kShapeEndOfRow) {
                row = static_cast<int16_t>(row + 1);
                column = x0;
            } else if (record[0] == kShapeSkip) {
                saved[out + 1] = record[1];
                saved[out + 2] = record[2];
                column = static_cast<int16_t>(column + record[2] - 1);
            } else {
                const uint8_t n = record[2];
                const int16_t first = static_cast<int16_t>(column + 1);
                saved[out + 1] = record[1];
                saved[out + 2] = n;
                // Each run is read just before it is drawn, so the saved
                // bytes are the screen without the pointer.
                surface.readRow(first, row, n, saved + out + 3, &surface);
                surface.writeRow(first, row, n, record + 3, &surface);
                column = static_cast<int16_t>(column + n + 1);
            }
            out += length;
        }
    }
    saved[out] = kShapeEnd;
}

// The save-under cell starts null, and this object's address goes to the timer, which calls Redraw
// through RedrawCallback.
CursorClass::CursorClass(ScreenSurface* target, TimerClass& timer) : surface(target), saveUnder(new uint8_t*(nullptr)) {
    timer.AddCallback(RedrawCallback, this);
}

CursorClass::~CursorClass() {
    std::free(*saveUnder);
    delete saveUnder;
}

void CursorClass::SetShape(ShapeHolder* holder) {
    const bool wasVisible = visible != 0;
    // Hiding first puts the screen back from the old buffer before that buffer is freed; the
    // pointer is then shown with the new shape.
    if (wasVisible) Hide();
    if (holder != nullptr && holder->shape != nullptr) {
        // One byte more than the records, for the end mark, since a save-under image is as long as
        // its shape.
        const uint32_t size = ShapeSize(holder->shape) + 1u;
        // calloc, not new: a failed allocation keeps the old shape instead
        // of ending the program through the new handler.
        auto* buffer = static_cast<uint8_t*>(std::calloc(size, 1));
        if (buffer != nullptr) {
            // Starting with the end mark, the buffer restores nothing until a draw fills it.
            buffer[0] = kShapeEnd;
            std::free(*saveUnder);
            *saveUnder = buffer;
            // ShapeSize is at most FFFFh, so size is at most 10000h, clamped here to fit the
            // 16-bit field.
            saveUnderSize = static_cast<uint16_t>(size > 0xFFFF ? 0xFFFF : size);
            shapeHolder = holder;
        }
    }
    if (wasVisible) Show();
}

void CursorClass::Show() {
    if (visible || shapeHolder == nullptr) return;
    visible = 1;
    // The drawn place is kept so Hide and Redraw restore there even after x and y change.
    drawnX = x;
    drawnY = y;
    SaveUnderAndDraw(*surface, shapeHolder->shape, *saveUnder, saveUnderSize, static_cast<int16_t>(x - hotX),
                     static_cast<int16_t>(y - hotY));
}

void CursorClass::Hide() {
    if (!visible) return;
    visible = 0;
    if (*saveUnder != nullptr)
        DrawRunImage(*surface, *saveUnder, static_cast<int16_t>(drawnX - hotX), static_cast<int16_t>(drawnY - hotY));
}

void CursorClass::SetPos(int16_t newX, int16_t newY) {
    // Neither clamped to the limits nor drawn; the next Redraw moves the shape.
    x = newX;
    y = newY;
}

void CursorClass::MoveBy(int16_t dx, int16_t dy) {
    if (busy) return;
    x = static_cast<int16_t>(x + dx);
    y = static_cast<int16_t>(y + dy);
    if (x < limitX1) x = limitX1;
    if (y < limitY1) y = limitY1;
    if (x > limitX2) x = limitX2;
    if (y > limitY2) y = limitY2;
}

void CursorClass::SetLimits(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    limitX1 = x1;
    limitY1 = y1;
    limitX2 = x2;
    limitY2 = y2;
    // Reversed corners are swapped: SetLimits(300, 0, 10, 199) gives x limits 10..300.
    if (limitX1 > limitX2) {
        limitX1 = x2;
        limitX2 = x1;
    }
    if (limitY1 > limitY2) {
        limitY1 = y2;
        limitY2 = y1;
    }
    if (x < limitX1) x = limitX1;
    if (y < limitY1) y = limitY1;
    if (y > limitY2) y = limitY2;
    if (x > limitX2) x = limitX2;
}

void CursorClass::Redraw() {
    if (x == drawnX && y == drawnY) return;
    const bool drawn = visible && shapeHolder != nullptr;
    if (drawn && *saveUnder != nullptr)
        DrawRunImage(*surface, *saveUnder, static_cast<int16_t>(drawnX - hotX), static_cast<int16_t>(drawnY - hotY));
    // busy is raised only after the old place is restored, around the new draw, so MoveBy calls
    // made meanwhile are dropped.
    busy = 1;
    if (drawn)
        SaveUnderAndDraw(*surface, shapeHolder->shape, *saveUnder, saveUnderSize, static_cast<int16_t>(x - hotX),
                         static_cast<int16_t>(y - hotY));
    drawnX = x;
    drawnY = y;
    busy = 0;
}

void CursorClass::RedrawCallback(void* cursor) { static_cast<CursorClass*>(cursor)->Redraw(); }
