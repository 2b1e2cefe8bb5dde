// The icons of the block drawing editor, in the 2-bit format of DrawIcon:
// the seven tools and nine block commands (10 x 10 keys), the INFO and
// ANIMATE push-buttons, and the CLEAR tag shown for colour 255.
//
// The keys are drawn with two tables: at rest (dark border, red, black, dark
// red) and selected (dark border, bright red, green, dark border). Code 0 is
// the panel around the key, 1 its face, 2 the picture, 3 the rim along its
// bottom and right side, which the selected table hides so that the key
// looks pressed.
#pragma once
#include "video/icons.h"

// A 10 x 10 key with a 7 x 7 picture ('#') on its face at column 1, row 1.
constexpr IconBitmap<10, 10> MakeKeyIcon(const char* const (&picture)[7]) {
    IconBitmap<10, 10> icon{};
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
            uint8_t code = 0;
            if (r <= 8 && c <= 8) code = 1;
            if ((r == 9 && c >= 1) || (c == 9 && r >= 1)) code = 3;
            if ((r == 0 || r == 8) && (c == 0 || c == 8)) code = (r == 8 && c == 8) ? 3 : 0;
            icon.Set(c, r, code);
        }
    }
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            if (picture[r][c] == '#') icon.Set(c + 1, r + 1, 2);
        }
    }
    return icon;
}

inline constexpr const char* kToolPictures[7][7] = {
    {".......", ".......", "..###..", "..###..", "..###..", ".......", "......."},  // pencil: a dot
    {"......#", ".....#.", "....#..", "...#...", "..#....", ".#.....", "#......"},  // line
    {".......", ".#####.", ".#...#.", ".#...#.", ".#...#.", ".#####.", "......."},  // rectangle
    {".......", ".#####.", ".#####.", ".#####.", ".#####.", ".#####.", "......."},  // filled rectangle
    {".......", "..###..", ".#...#.", ".#...#.", ".#...#.", "..###..", "......."},  // circle
    {".......", "..###..", ".#####.", ".#####.", ".#####.", "..###..", "......."},  // filled circle
    {"#######", "#######", "#######", "#######", "#######", "#######", "#######"},  // flood fill
};

inline constexpr const char* kCommandPictures[9][7] = {
    {"...#...", "..###..", ".#.#.#.", "...#...", "...#...", "...#...", "...#..."},  // scroll up
    {"...#...", "...#...", "...#...", "...#...", ".#.#.#.", "..###..", "...#..."},  // scroll down
    {".......", "....#..", ".....#.", "#######", ".....#.", "....#..", "......."},  // scroll right
    {".......", "..#....", ".#.....", "#######", ".#.....", "..#....", "......."},  // scroll left
    {"..###..", ".#...#.", ".#....#", "###...#", ".#....#", ".....#.", "..###.."},  // rotate
    {".......", ".......", ".#...#.", "#######", ".#...#.", ".......", "......."},  // mirror
    {"...#...", "..###..", "...#...", "...#...", "...#...", "..###..", "...#..."},  // flip
    {".......", "...#...", "...#...", ".#####.", "...#...", "...#...", "......."},  // next colour
    {".......", ".......", ".......", ".#####.", ".......", ".......", "......."},  // previous colour
};

template <int N>
constexpr std::array<IconBitmap<10, 10>, N> MakeKeyIcons(const char* const (&pictures)[N][7]) {
    std::array<IconBitmap<10, 10>, N> icons{};
    for (int i = 0; i < N; ++i) icons[i] = MakeKeyIcon(pictures[i]);
    return icons;
}

inline constexpr std::array<IconBitmap<10, 10>, 7> kToolIcons = MakeKeyIcons(kToolPictures);
inline constexpr std::array<IconBitmap<10, 10>, 9> kCommandIcons = MakeKeyIcons(kCommandPictures);

inline constexpr IconBitmap<36, 11> kInfoButtonIcon = MakeButtonIcon("INFO", 10);
inline constexpr IconBitmap<36, 11> kAnimateButtonIcon = MakeButtonIcon("ANIMATE", 3);

// The CLEAR tag, 25 x 9, drawn with (black, green, shadow, shadow): a green
// face with rounded corners and a rim below and to the right, lettered in
// code 3 on rows 2..6.
constexpr IconBitmap<25, 9> MakeClearIcon() {
    IconBitmap<25, 9> icon{};
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 25; ++c) {
            uint8_t code = 1;
            if (r == 8 || c == 24) code = 2;
            const bool corner = (r == 0 || r == 8) && (c == 0 || c == 24);
            if (corner) code = 0;
            icon.Set(c, r, code);
        }
    }
    LetterIcon(icon, "CLEAR", 3, 2);
    return icon;
}
inline constexpr IconBitmap<25, 9> kClearIcon = MakeClearIcon();

// The lettering stays on the faces.
static_assert(10 + ButtonWordWidth("INFO") <= 36 - 3);
static_assert(3 + ButtonWordWidth("ANIMATE") <= 36 - 3);
static_assert(3 + ButtonWordWidth("CLEAR") <= 25 - 1);
