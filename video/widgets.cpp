// The graphical widgets of the editing screens: the colour record they take
// their colours from, labels, panels, wells, scroll arrows, strips, the
// 2-bit icon blitter, the four push-buttons and the one-line text entry.
#include "video/widgets.h"

#include <cstring>

#include "platform/keyboard.h"
#include "platform/timer.h"
#include "video/draw.h"
#include "video/icons.h"
#include "video/palette_tools.h"

uint8_t ButtonAltColours[4] = {0, 0, 0, 0};

namespace {

struct TargetColour {
    UiField field;
    uint8_t red, green, blue;
};

// Picked in this order; the order decides nothing but is kept as it was.
constexpr TargetColour kUiTargets[9] = {
    {kUiFace, 33, 33, 33},    {kUiLightBorder, 28, 28, 28}, {kUiDarkBorder, 23, 23, 23},
    {kUiShadow, 18, 18, 18},  {kUiRed, 43, 0, 0},           {kUiDarkRed, 28, 0, 0},
    {kUiBrightRed, 53, 0, 0}, {kUiBlack, 0, 0, 0},          {kUiGreen, 8, 48, 24},
};

int16_t S16(int v) { return static_cast<int16_t>(v); }

}  // namespace

void PickUiColours(const uint8_t* palette, UiColours& colours) {
    for (const TargetColour& t : kUiTargets) {
        colours.c[t.field] = static_cast<uint8_t>(NearestColour(t.red, t.green, t.blue, palette));
    }
    ButtonAltColours[0] = colours.c[kUiFace];
    ButtonAltColours[1] = colours.c[kUiBrightRed];
    ButtonAltColours[2] = colours.c[kUiFace];
    ButtonAltColours[3] = colours.c[kUiGreen];
}

void DrawLabel(int16_t x, int16_t y, const char* text, const UiColours& c) {
    const int length = text ? static_cast<int>(std::strlen(text)) : 0;
    const int right = x + 8 * (length > 4000 ? 4000 : length);
    const int16_t r = S16(right > 32767 ? 32767 : right);
    DrawLine(S16(x - 1), S16(y - 1), r, S16(y - 1), c.c[kUiShadow]);
    DrawLine(S16(x - 1), y, S16(x - 1), S16(y + 8), c.c[kUiDarkBorder]);
    FillRect(x, y, r, S16(y + 8), c.c[kUiGreen]);
    DrawText8(S16(x + 1), S16(y + 1), c.c[kUiBlack], text);
}

void DrawRaisedPanel(int16_t x, int16_t y, int16_t w, int16_t h, const UiColours& c) {
    DrawFrame(S16(x - 2), S16(y - 2), S16(x + w + 1), S16(y + h + 1), c.c[kUiDarkBorder]);
    DrawFrame(S16(x - 1), S16(y - 1), S16(x + w), S16(y + h), c.c[kUiLightBorder]);
    FillRect(x, y, S16(x + w - 1), S16(y + h - 1), c.c[kUiFace]);
}

// The inside of the well is left as it is; only its margins and borders
// are drawn around it.
void DrawWell(int16_t x, int16_t y, int16_t w, int16_t h, int16_t mx, int16_t my, const UiColours& c) {
    DrawFrame(S16(x - mx - 3), S16(y - my - 3), S16(x + w + mx + 1), S16(y + h + my + 1), c.c[kUiDarkBorder]);
    DrawFrame(S16(x - mx - 2), S16(y - my - 2), S16(x + w + mx), S16(y + h + my), c.c[kUiLightBorder]);
    FillRect(S16(x - mx - 1), S16(y - my - 1), S16(x - 1), S16(y + h + my - 1), c.c[kUiFace]);
    FillRect(S16(x + w), S16(y - my - 1), S16(x + w + mx - 1), S16(y + h + my - 1), c.c[kUiFace]);
    if (w > 0) {
        FillRect(x, S16(y - my - 1), S16(x + w), S16(y - 2), c.c[kUiFace]);
        FillRect(x, S16(y + h), S16(x + w), S16(y + h + my - 1), c.c[kUiFace]);
        DrawLine(S16(x - 1), S16(y - 1), S16(x + w - 1), S16(y - 1), c.c[kUiShadow]);
    }
    if (h > 0) {
        DrawLine(S16(x - 1), y, S16(x - 1), S16(y + h - 1), c.c[kUiDarkBorder]);
    }
}

void DrawScrollArrows(int16_t x, int16_t y, int16_t n, int16_t style, const UiColours& c) {
    const uint8_t red = c.c[kUiRed];
    const uint8_t darkRed = c.c[kUiDarkRed];
    const uint8_t lit = c.c[kUiBrightRed];
    const uint8_t face = c.c[kUiFace];
    // Body, edge and base colours of the left (a) and right (b) arrow.
    uint8_t a = red, aEdge = red, aBase = darkRed;
    uint8_t b = red, bEdge = red, bBase = darkRed;
    if (style == 1) {
        a = lit, aEdge = face, aBase = lit;
    } else if (style == 2) {
        b = lit, bEdge = face, bBase = lit;
    }
    const int rightEdge = x + 20 * n;
    for (int d = 0; d <= 6; ++d) {
        const int16_t top = S16(y + 10 - d);
        const int16_t bottom = S16(y + 10 + d);
        const int16_t xl = S16(x - 11 + d);
        DrawLine(xl, top, xl, bottom, a);
        PutPixel(xl, top, aEdge);
        PutPixel(xl, bottom, aEdge);
        const int16_t xr = S16(rightEdge + 10 - d);
        DrawLine(xr, top, xr, bottom, b);
        PutPixel(xr, top, bEdge);
        PutPixel(xr, bottom, bEdge);
    }
    DrawLine(S16(x - 4), S16(y + 4), S16(x - 4), S16(y + 16), aBase);
    DrawLine(S16(rightEdge + 3), S16(y + 4), S16(rightEdge + 3), S16(y + 16), bBase);
}

void DrawStrip(int16_t x, int16_t y, int16_t n, const UiColours& c) {
    DrawWell(x, y, S16(20 * n + 1), 20, 12, 1, c);
    DrawLine(S16(x + 20 * n), y, S16(x + 20 * n), S16(y + 19), c.c[kUiDarkBorder]);
    DrawScrollArrows(x, y, n, 0, c);
}

// The codes are read in stream order; the orientation decides where each
// lands. Turned icons are taken as W wide and H high in the source, so a
// quarter turn draws them H wide and W high.
void DrawIcon(int16_t x, int16_t y, const uint8_t* bitmap, int16_t wMinus1, int16_t hMinus1, const uint8_t* table,
              int16_t mode) {
    if (!bitmap || !table || wMinus1 < 0 || hMinus1 < 0) return;
    const int w = wMinus1 + 1;
    const int h = hMinus1 + 1;
    const int turn = mode & 3;
    const bool transparent = (mode & kIconTransparent) != 0;
    int index = 0;
    for (int r = 0; r < h; ++r) {
        for (int col = 0; col < w; ++col, ++index) {
            const uint8_t code = static_cast<uint8_t>((bitmap[index / 4] >> (6 - 2 * (index % 4))) & 3);
            const uint8_t colour = table[code];
            if (colour == kIconSkip || (code == 0 && transparent)) continue;
            int cx = col;
            int cy = r;
            switch (turn) {
                case 1: cx = h - 1 - r, cy = col; break;
                case 2: cx = w - 1 - col, cy = h - 1 - r; break;
                case 3: cx = r, cy = w - 1 - col; break;
                default: break;
            }
            PutPixel(S16(x + cx), S16(y + cy), colour);
        }
    }
}

void DrawHelpButton(int16_t x, int16_t y, const uint8_t* table) {
    DrawIcon(x, y, kHelpButtonIcon.data(), 35, 10, table, 0);
}

void DrawMenuButton(int16_t x, int16_t y, const uint8_t* table) {
    DrawIcon(x, y, kMenuButtonIcon.data(), 35, 10, table, 0);
}

void DrawNoneButton(int16_t x, int16_t y, const uint8_t* table) {
    DrawIcon(x, y, kNoneButtonIcon.data(), 35, 10, table, 0);
}

void DrawDoneButton(int16_t x, int16_t y, const uint8_t* table) {
    DrawIcon(x, y, kDoneButtonIcon.data(), 35, 10, table, 0);
}

namespace {

// A box on the next free cell, or a thin bar right of the last character
// when the field is full.
void DrawTextCursor(int16_t x, int16_t y, int p, int max, int16_t colour) {
    const int16_t left = S16(x + 8 * p);
    if (p < max) {
        DrawFrame(left, y, S16(left + 6), S16(y + 7), colour);
    } else {
        DrawLine(S16(left - 1), y, S16(left - 1), S16(y + 7), colour);
    }
}

}  // namespace

int16_t EditTextGraphic(int16_t x, int16_t y, int16_t ink, int16_t paper, char* buffer, int16_t max) {
    if (!buffer) return -1;
    // The position is held in 8 bits: fields are shorter than 128 cells.
    const int limit = max < 0 ? 0 : (max > 127 ? 127 : max);
    int p = 0;
    while (p < limit && buffer[p] != '\0') ++p;
    buffer[p] = '\0';
    DrawText8(x, y, ink, buffer);
    for (;;) {
        int counter = 401;
        while (!BiosKeyWaiting()) {
            if (counter > 400) DrawTextCursor(x, y, p, limit, ink);
            DelayMilliseconds(1);
            ++counter;
            if (counter > 900) {
                DrawTextCursor(x, y, p, limit, paper);
                counter = 0;
            }
        }
        DrawTextCursor(x, y, p, limit, paper);
        const uint16_t key = BiosReadKey();
        const uint8_t ch = KeyChar(key);
        if (ch == Key::CharEnter) return S16(p);
        if (ch == Key::CharEscape) return -1;
        if (ch == Key::CharBackspace || (ch == 0 && KeyScan(key) == Key::ScanLeft)) {
            if (p > 0) {
                --p;
                FillRect(S16(x + 8 * p), y, S16(x + 8 * p + 7), S16(y + 7), paper);
                buffer[p] = '\0';
            }
            continue;
        }
        if (ch == 0) continue;
        if (p < limit) {
            buffer[p] = static_cast<char>(ch);
            ++p;
            buffer[p] = '\0';
            DrawText8(x, y, ink, buffer);
        }
    }
}
