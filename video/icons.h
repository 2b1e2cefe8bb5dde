// Icon bitmaps in the 2-bit format of DrawIcon, built at compile time: the
// shared shape of the push-buttons, lettered from a table of 5-pixel
// capitals. Every button of the suite (HELP!, MENU, NONE, DONE, and the
// programs' own SELECT, DELETE, INFO, ANIMATE, SHOOT, PREV, NEXT, ...) is one
// MakeButtonIcon call.
//
// Codes: 0 face (grey corners), 1 red face, 2 dark red rim, 3 lettering.
#pragma once
#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>

constexpr int IconBytes(int w, int h) { return (w * h * 2 + 7) / 8; }

// A W x H icon: W * H two-bit codes, four to a byte, first pixel in bits
// 7-6, rows one after the other with no fill bits between them.
template <int W, int H>
struct IconBitmap {
    static constexpr int width = W;
    static constexpr int height = H;
    std::array<uint8_t, IconBytes(W, H)> bits{};

    constexpr void Set(int column, int row, uint8_t code) {
        if (column < 0 || column >= W || row < 0 || row >= H) return;
        const int index = row * W + column;
        const int shift = 6 - 2 * (index % 4);
        bits[index / 4] = static_cast<uint8_t>((bits[index / 4] & ~(3 << shift)) | ((code & 3) << shift));
    }
    constexpr uint8_t Get(int column, int row) const {
        const int index = row * W + column;
        return static_cast<uint8_t>((bits[index / 4] >> (6 - 2 * (index % 4))) & 3);
    }
    const uint8_t* data() const { return bits.data(); }
};

// One capital of the lettering: up to five columns of five rows, '#' for a
// pixel. The buttons letter them on rows 3..7, one blank column apart.
struct LetterGlyph {
    char ch;
    int width;
    const char* rows[5];
};

inline constexpr LetterGlyph kButtonLetters[] = {
    {'A', 3, {".#.", "#.#", "###", "#.#", "#.#"}},
    {'B', 3, {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', 3, {".##", "#..", "#..", "#..", ".##"}},
    {'D', 3, {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', 3, {"###", "#..", "##.", "#..", "###"}},
    {'F', 3, {"###", "#..", "##.", "#..", "#.."}},
    {'G', 4, {".###", "#...", "#.##", "#..#", ".###"}},
    {'H', 3, {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', 3, {"###", ".#.", ".#.", ".#.", "###"}},
    {'J', 3, {"..#", "..#", "..#", "#.#", ".#."}},
    {'K', 3, {"#.#", "#.#", "##.", "#.#", "#.#"}},
    {'L', 3, {"#..", "#..", "#..", "#..", "###"}},
    {'M', 5, {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
    {'N', 4, {"#..#", "##.#", "#.##", "#..#", "#..#"}},
    {'O', 3, {".#.", "#.#", "#.#", "#.#", ".#."}},
    {'P', 3, {"##.", "#.#", "##.", "#..", "#.."}},
    {'Q', 4, {".##.", "#..#", "#..#", "#.#.", ".#.#"}},
    {'R', 3, {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', 3, {".##", "#..", ".#.", "..#", "##."}},
    {'T', 3, {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', 3, {"#.#", "#.#", "#.#", "#.#", "###"}},
    {'V', 3, {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', 5, {"#...#", "#...#", "#.#.#", "##.##", "#...#"}},
    {'X', 3, {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', 3, {"#.#", "#.#", ".#.", ".#.", ".#."}},
    {'Z', 3, {"###", "..#", ".#.", "#..", "###"}},
    {'!', 1, {"#", "#", "#", ".", "#"}},
    {' ', 2, {"..", "..", "..", "..", ".."}},
};

// Index of the letter in kButtonLetters, or -1 for a character it lacks
// (such characters are left out of the lettering).
constexpr int FindButtonLetter(char ch) {
    for (int i = 0; i < static_cast<int>(std::size(kButtonLetters)); ++i) {
        if (kButtonLetters[i].ch == ch) return i;
    }
    return -1;
}

// Columns a word takes: its letters and one blank column between them.
constexpr int ButtonWordWidth(std::string_view word) {
    int width = 0;
    for (char ch : word) {
        const int g = FindButtonLetter(ch);
        if (g < 0) continue;
        if (width > 0) width += 1;
        width += kButtonLetters[g].width;
    }
    return width;
}

// Letters a word in code 3 onto an icon, from column `left`, top row `top`.
template <int W, int H>
constexpr void LetterIcon(IconBitmap<W, H>& icon, std::string_view word, int left, int top) {
    int column = left;
    for (char ch : word) {
        const int index = FindButtonLetter(ch);
        if (index < 0) continue;
        const LetterGlyph& g = kButtonLetters[index];
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < g.width; ++c) {
                if (g.rows[r][c] == '#') icon.Set(column + c, top + r, 3);
            }
        }
        column += g.width + 1;
    }
}

// The push-button shape, W columns wide and 11 rows high: grey corners, a
// red face, a dark red rim along the bottom.
constexpr uint8_t ButtonFrameCode(int column, int row, int width) {
    const int last = width - 1;
    const bool edge = column == 0 || column == last;        // outermost columns
    const bool corner = column <= 2 || column >= last - 2;  // three columns at each end
    switch (row) {
        case 0: return 0;
        case 1: return corner ? 0 : 1;
        case 2:
        case 3:
        case 8: return edge ? 0 : 1;
        case 4:
        case 5:
        case 6: return 1;
        case 7: return edge ? 2 : 1;
        case 9: return edge ? 0 : (corner ? 2 : 1);
        default: return corner ? 0 : 2;
    }
}

template <int W>
constexpr IconBitmap<W, 11> MakeButtonFrame() {
    IconBitmap<W, 11> icon{};
    for (int r = 0; r < 11; ++r) {
        for (int c = 0; c < W; ++c) icon.Set(c, r, ButtonFrameCode(c, r, W));
    }
    return icon;
}

// A 36 x 11 button lettered with `word` on rows 3..7 from column `left`.
constexpr IconBitmap<36, 11> MakeButtonIcon(std::string_view word, int left = 8) {
    IconBitmap<36, 11> icon = MakeButtonFrame<36>();
    LetterIcon(icon, word, left, 3);
    return icon;
}

inline constexpr IconBitmap<36, 11> kHelpButtonIcon = MakeButtonIcon("HELP!");
inline constexpr IconBitmap<36, 11> kMenuButtonIcon = MakeButtonIcon("MENU");
inline constexpr IconBitmap<36, 11> kNoneButtonIcon = MakeButtonIcon("NONE");
inline constexpr IconBitmap<36, 11> kDoneButtonIcon = MakeButtonIcon("DONE");
