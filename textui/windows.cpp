// Windows with save-under, the highlight-bar stack, the vertical bar menu
// and the message box.
#include "textui/windows.h"

#include <cstring>

#include "input/pointer.h"
#include "platform/keyboard.h"
#include "platform/timer.h"
#include "textui/text_screen.h"

namespace {

constexpr int kHighlightDepth = 10;
constexpr int16_t kWindowText = WindowBackground + 14;  // 1Eh
constexpr int16_t kHighlightAttr = 0x2F;
constexpr int16_t kShadowAttr = 0x70;
constexpr int16_t kMessageAttr = 0x4C;

// The bars on the stack: the attribute each run's first cell had, and where
// the run lies.
int8_t highlightDepth = 0;
uint8_t savedAttr[kHighlightDepth];
uint8_t barX1[kHighlightDepth];
uint8_t barY[kHighlightDepth];
uint8_t barX2[kHighlightDepth];

// The message box saves rows 7..11 from L - 1 to R + 3 in this many bytes.
constexpr int kMessageSaveBytes = 1000;
// Longest line a message box shows: the box and its shadow then end in
// column 79 (L = 4, R = 76), well within the save buffer.
constexpr int kMessageMaxLine = 70;

}  // namespace

// Saves the window's frame and its two-column, one-row shadow as (w + 4) x (h + 3) cells, which is
// what WindowBufferSize gives. For example, w = 10 and h = 1 saves 14 x 4 cells, or 112 bytes. A
// null buffer skips the save. The returned background is what callers add 14 to for their text
// attribute.
int16_t OpenWindow(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t* buffer) {
    if (buffer != nullptr) SaveTextRect(x - 1, y - 1, x + w + 2, y + h + 1, buffer);
    DrawTextBox(x - 1, y - 1, x + w, y + h, kWindowText, 2, kShadowAttr);
    FillTextRect(x, y, x + w - 1, y + h - 1, kWindowText);
    return WindowBackground;
}

// Must get the same x, y, w and h as the OpenWindow call, so that the same rectangle is put back.
// The pointer is hidden first.
void CloseWindow(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* buffer) {
    ShowPointer(0);
    if (buffer != nullptr) RestoreTextRect(x - 1, y - 1, x + w + 2, y + h + 1, buffer);
}

// Recolours columns x1..x2 of row y and leaves the characters alone. Only the first cell's
// attribute is saved, so the pop paints the whole run in that one attribute. A push beyond ten
// bars is dropped.
void PushHighlight(int16_t x1, int16_t y, int16_t x2, int16_t attribute) {
    if (highlightDepth >= kHighlightDepth) return;
    const int n = highlightDepth;
    savedAttr[n] = static_cast<uint8_t>(ReadTextCell(x1, y) >> 8);
    barX1[n] = static_cast<uint8_t>(x1);
    barY[n] = static_cast<uint8_t>(y);
    barX2[n] = static_cast<uint8_t>(x2);
    for (int x = x1; x <= x2; ++x) WriteTextCell(x, y, attribute, KeepAttribute);
    ++highlightDepth;
}

// Bars come off in last-in, first-out order.
void PopHighlight() {
    if (highlightDepth <= 0) return;
    const int n = --highlightDepth;
    for (int x = barX1[n]; x <= barX2[n]; ++x) WriteTextCell(x, barY[n], savedAttr[n], KeepAttribute);
}

// `current` is 1-based and is clamped to 1..count. A count below 1 returns 0 without drawing
// anything.
int16_t VerticalMenu(int16_t x, int16_t y, int16_t width, int16_t count, int16_t current) {
    if (count < 1) return 0;
    int cur = current - 1;
    if (cur >= count) cur = count - 1;
    if (cur < 0) cur = 0;
    int16_t px = 0, py = 0, buttons = 0;
    if (MousePresent) {
        SetPointerPos(x, y + cur);
        GetPointerState(&px, &py, &buttons);
    }
    const int lastColumn = x + width - 1;
    PushHighlight(x, y + cur, lastColumn, kHighlightAttr);
    // A click counts only after the buttons have been seen up once, so a press still held from
    // before the menu opened picks nothing.
    bool released = false;
    bool done = false;
    while (!done) {
        if (BiosKeyWaiting()) {
            const uint16_t key = BiosReadKey();
            const uint8_t ch = KeyChar(key);
            const uint8_t scan = KeyScan(key);
            if (ch == Key::CharEnter) {
                done = true;
            } else if (ch == Key::CharEscape) {
                done = true;
                cur = -1;
            } else if (ch == 0 && (scan == Key::ScanUp || scan == Key::ScanDown)) {
                PopHighlight();
                if (scan == Key::ScanUp)
                    cur = cur == 0 ? count - 1 : cur - 1;
                else
                    cur = cur == count - 1 ? 0 : cur + 1;
                SetPointerPos(lastColumn, y + cur);
                PushHighlight(x, y + cur, lastColumn, kHighlightAttr);
            }
        }
        if (!done && MousePresent) {
            GetPointerState(&px, &py, &buttons);
            if (buttons == 0) released = true;
            const int row = py - y;
            // When the pointer is on another item row, the bar follows it. Otherwise the pointer
            // is pulled back to the bar's last column.
            if (row >= 0 && row < count && row != cur) {
                PopHighlight();
                cur = row;
                PushHighlight(x, y + cur, lastColumn, kHighlightAttr);
            } else {
                SetPointerPos(lastColumn, y + cur);
            }
            if (buttons > 0 && released) done = true;
        }
    }
    // Esc set cur to -1, so cur + 1 returns 0.
    PopHighlight();
    return static_cast<int16_t>(cur + 1);
}

uint16_t MessageBox(const char* line1, const char* line2, uint16_t seconds) {
    // Lines too long for the screen are cut, so the box, its shadow and the
    // save buffer always fit.
    int len1 = static_cast<int>(strnlen(line1, kMessageMaxLine));
    // Both lengths are capped at 70, so the copies fit the 71-byte buffers with their terminator.
    int len2 = static_cast<int>(strnlen(line2, kMessageMaxLine));
    const int len = len1 > len2 ? len1 : len2;
    char text1[kMessageMaxLine + 1];
    char text2[kMessageMaxLine + 1];
    std::memcpy(text1, line1, len1);
    text1[len1] = '\0';
    std::memcpy(text2, line2, len2);
    text2[len2] = '\0';

    // Centres the longer line. For len 20: left 29, right 51, and the save covers columns 28..54
    // on five rows, 270 bytes. For len 70: columns 3..79, 770 bytes, within the 1000-byte buffer.
    const int16_t left = static_cast<int16_t>(39 - len / 2);
    const int16_t right = static_cast<int16_t>(left + len + 2);
    ShowPointer(0);
    uint8_t save[kMessageSaveBytes];
    SaveTextRect(left - 1, 7, right + 3, 11, save);
    DrawTextBox(left - 1, 7, right + 1, 10, kMessageAttr, 2, kShadowAttr);
    FillTextRect(left, 8, right, 9, kMessageAttr);
    WriteText(left + 1, 8, kMessageAttr, text1);
    WriteText(left + 1, 9, kMessageAttr, text2);

    SetPointerPos(left, 8);
    const uint32_t start = DosTimeOfDaySeconds();
    const uint32_t end = start + seconds;
    int16_t px = left, py = 8, buttons = 0;
    int16_t markX = left, markY = 8;
    // A one-cell bar marks the character under the pointer, and the pointer is kept inside rows
    // 8..9 and columns left..right.
    if (MousePresent) PushHighlight(left, 8, left, kHighlightAttr);
    bool released = false;
    uint32_t now = start;
    for (;;) {
        if (MousePresent) {
            GetPointerState(&px, &py, &buttons);
            int16_t cx = px < left ? left : (px > right ? right : px);
            int16_t cy = py < 8 ? 8 : (py > 9 ? 9 : py);
            if (cx != px || cy != py) SetPointerPos(cx, cy);
            px = cx;
            py = cy;
            if (px != markX || py != markY) {
                PopHighlight();
                PushHighlight(px, py, px, kHighlightAttr);
                markX = px;
                markY = py;
            }
            if (buttons == 0) released = true;
        }
        now = DosTimeOfDaySeconds();
        // Ends on a waiting key, on a click after the buttons were seen up, or on time-out.
        if (BiosKeyWaiting() || (buttons != 0 && released) || now >= end) break;
    }
    if (MousePresent) PopHighlight();
    uint16_t result;
    // A time-out returns 0 even when a key is also waiting, and that key stays unread. A click
    // returns the character under the pointer.
    if (now >= end)
        result = 0;
    else if (BiosKeyWaiting())
        result = BiosReadKey();
    else
        result = ReadTextCell(px, py) & 0xFF;
    // The screen is restored before waiting for the button release.
    RestoreTextRect(left - 1, 7, right + 3, 11, save);
    WaitPointerRelease();
    return result;
}
