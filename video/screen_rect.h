// A rectangle of the mode-13h screen, the unit of the screens' layout
// tables: drawing places each part from its rectangle and the pointer is
// tested against the same rectangle.
#pragma once
#include <cstdint>

struct ScreenRect {
    int16_t x1, y1, x2, y2;  // both corners included

    constexpr bool Contains(int16_t x, int16_t y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
    constexpr int16_t Width() const { return static_cast<int16_t>(x2 - x1 + 1); }
    constexpr int16_t Height() const { return static_cast<int16_t>(y2 - y1 + 1); }
    // The same rectangle `dy` rows lower (for parts repeated down a panel).
    constexpr ScreenRect Lower(int16_t dy) const {
        return {x1, static_cast<int16_t>(y1 + dy), x2, static_cast<int16_t>(y2 + dy)};
    }
};
