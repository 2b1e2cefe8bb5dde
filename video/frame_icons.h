// The icons of character_maker's frame editor, in the 2-bit format of
// DrawIcon: the SHOOT push-button and the three orientation keys (turn a
// quarter turn, mirror left to right, mirror top to bottom), 10 x 10 keys
// of the same shape as the block drawing editor's tools.
#pragma once
#include "video/block_icons.h"

inline constexpr IconBitmap<36, 11> kShootButtonIcon = MakeButtonIcon("SHOOT");

inline constexpr const char* kOrientationPictures[3][7] = {
    {"####...", "....#..", ".....#.", ".....#.", "....###", ".....#.", "......."},  // turn: a bent arrow
    {"....#..", "######.", "....#..", ".......", "..#....", ".######", "..#...."},  // arrows right and left
    {".#.....", "###..#.", ".#...#.", ".#...#.", ".#...#.", ".#..###", ".....#."},  // arrows up and down
};

inline constexpr std::array<IconBitmap<10, 10>, 3> kOrientationIcons = MakeKeyIcons(kOrientationPictures);
