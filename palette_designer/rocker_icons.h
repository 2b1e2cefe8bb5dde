// The rocker keys of the palette editor's value panel: a minus key rounded
// on its left and a plus key rounded on its right, 16 x 11 each, cut from
// the push-button shape so that the pair looks like one button split in two.
#pragma once
#include "video/icons.h"

constexpr IconBitmap<16, 11> MakeRockerKey(bool plus) {
    IconBitmap<16, 11> icon{};
    // The minus key is the left end of a 36-column button, the plus key its
    // right end.
    const int first = plus ? 20 : 0;
    for (int r = 0; r < 11; ++r) {
        for (int c = 0; c < 16; ++c) icon.Set(c, r, ButtonFrameCode(first + c, r, 36));
    }
    if (plus) {
        for (int c = 5; c <= 9; ++c) icon.Set(c, 5, 3);
        for (int r = 3; r <= 7; ++r) icon.Set(7, r, 3);
    } else {
        for (int c = 6; c <= 10; ++c) icon.Set(c, 5, 3);
    }
    return icon;
}

inline constexpr IconBitmap<16, 11> MinusIcon = MakeRockerKey(false);
inline constexpr IconBitmap<16, 11> PlusIcon = MakeRockerKey(true);
