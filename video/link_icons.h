// The icons of the link editor, in the 2-bit format of DrawIcon: the
// marker on a link's place and the PREV and NEXT buttons.
#pragma once
#include "video/icons.h"

// The marker, 16 x 16: a disc of code 1 with an L-shaped mark of code 2 on
// it; code 0 around the disc.
constexpr IconBitmap<16, 16> MakeMarkerIcon() {
    IconBitmap<16, 16> icon{};
    // First and last column of the disc on each row.
    constexpr int discFrom[16] = {4, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 4};
    constexpr int discTo[16] = {11, 13, 14, 14, 15, 15, 15, 15, 15, 15, 15, 15, 14, 14, 13, 11};
    // The mark: first and last column, -1 for none.
    constexpr int markFrom[16] = {-1, -1, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, -1, -1};
    constexpr int markTo[16] = {-1, -1, 6, 6, 6, 6, 6, 6, 6, 6, 6, 11, 11, 10, -1, -1};
    for (int r = 0; r < 16; ++r) {
        for (int c = discFrom[r]; c <= discTo[r]; ++c) icon.Set(c, r, 1);
        if (markFrom[r] >= 0)
            for (int c = markFrom[r]; c <= markTo[r]; ++c) icon.Set(c, r, 2);
    }
    return icon;
}

// Columns first .. first + 23 of the 36 x 11 button shape, lettered with
// `word` from column `left`.
constexpr IconBitmap<24, 11> MakeHalfButtonIcon(int first, std::string_view word, int left) {
    const IconBitmap<36, 11> whole = MakeButtonFrame<36>();
    IconBitmap<24, 11> icon{};
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 24; ++c) icon.Set(c, r, whole.Get(first + c, r));
    LetterIcon(icon, word, left, 3);
    return icon;
}

inline constexpr IconBitmap<16, 16> kLinkMarkerIcon = MakeMarkerIcon();
// PREV is the left end of the shape, NEXT its right end: side by side
// they make one button with a divider between them.
inline constexpr IconBitmap<24, 11> kPrevButtonIcon = MakeHalfButtonIcon(0, "PREV", 3);
inline constexpr IconBitmap<24, 11> kNextButtonIcon = MakeHalfButtonIcon(12, "NEXT", 2);
