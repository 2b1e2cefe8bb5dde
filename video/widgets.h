// The graphical widgets of the editing screens and the 2-bit icon format.
#pragma once
#include <cstdint>

// Palette indices every widget takes its colours from. The first four
// entries double as an icon colour table (codes 0..3).
enum UiField : int {
    kUiFace = 0,
    kUiRed,
    kUiDarkRed,
    kUiBlack,
    kUiLightBorder,
    kUiDarkBorder,
    kUiShadow,
    kUiBrightRed,
    kUiGreen
};
struct UiColours {
    uint8_t c[9];
};
// Icon colour table for lit buttons: face, bright red, face, green.
extern uint8_t ButtonAltColours[4];

// Icon modes: 0..3 quarter turns clockwise; 8 makes code 0 transparent.
constexpr int16_t kIconTransparent = 8;
// An icon table entry of 255 leaves those pixels unchanged.
constexpr uint8_t kIconSkip = 255;

void PickUiColours(const uint8_t* palette, UiColours& colours);
void DrawLabel(int16_t x, int16_t y, const char* text, const UiColours& c);
void DrawRaisedPanel(int16_t x, int16_t y, int16_t w, int16_t h, const UiColours& c);
void DrawWell(int16_t x, int16_t y, int16_t w, int16_t h, int16_t mx, int16_t my, const UiColours& c);
void DrawScrollArrows(int16_t x, int16_t y, int16_t n, int16_t style, const UiColours& c);
void DrawStrip(int16_t x, int16_t y, int16_t n, const UiColours& c);
// wMinus1, hMinus1: the icon's width and height less one.
void DrawIcon(int16_t x, int16_t y, const uint8_t* bitmap, int16_t wMinus1, int16_t hMinus1, const uint8_t* table,
              int16_t mode);
void DrawHelpButton(int16_t x, int16_t y, const uint8_t* table);
void DrawMenuButton(int16_t x, int16_t y, const uint8_t* table);
void DrawNoneButton(int16_t x, int16_t y, const uint8_t* table);
void DrawDoneButton(int16_t x, int16_t y, const uint8_t* table);
// Edits buffer (max + 1 bytes, max < 128) at (x, y). Returns the cursor
// position on Enter, -1 on Escape.
int16_t EditTextGraphic(int16_t x, int16_t y, int16_t ink, int16_t paper, char* buffer, int16_t max);
