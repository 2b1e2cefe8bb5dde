// The SELECT and DELETE buttons of the game editing screen: the shape of
// every push-button, lettered from column 3.
#pragma once
#include "video/icons.h"

inline constexpr IconBitmap<36, 11> kSelectButtonIcon = MakeButtonIcon("SELECT", 3);
inline constexpr IconBitmap<36, 11> kDeleteButtonIcon = MakeButtonIcon("DELETE", 3);
