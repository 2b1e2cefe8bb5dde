// Turns a readable help-screen source into the 4000-byte text-screen image
// that ShowHelpScreen puts on the screen (character, attribute per cell,
// 80 x 25 cells row by row). The source format is described in
// help/README.md. Used by the helpc build tool and by its tests.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace help {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr int kImageSize = kColumns * kRows * 2;

using HelpImage = std::array<uint8_t, kImageSize>;

struct CompileResult {
    bool ok = false;
    std::string error;   // "line N: what is wrong" when !ok
    HelpImage image{};
};

// Unicode of each code page 437 code. Code 0 has none.
inline constexpr char32_t kCp437[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640,
    0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193,
    0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026,
    0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033,
    0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040,
    0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D,
    0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A,
    0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074,
    0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC,
    0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4,
    0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF,
    0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C,
    0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584,
    0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398,
    0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7,
    0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The code page 437 code of a character, or -1 when it has none.
inline int Cp437Code(char32_t c) {
    if (c == 0) return -1;
    for (int i = 1; i < 256; ++i)
        if (kCp437[i] == c) return i;
    return -1;
}

namespace detail {

inline std::string LineError(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

// Decodes one UTF-8 character at text[pos]; false for a malformed sequence.
inline bool DecodeUtf8(const std::string& text, std::size_t& pos, char32_t& out) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int extra;
    char32_t value;
    if (lead < 0x80) {
        out = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        return false;
    }
    if (pos + extra >= text.size()) return false;
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) return false;
        value = value << 6 | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    pos += extra + 1;
    out = value;
    return true;
}

inline bool ParseHexAttribute(const std::string& text, uint8_t& out) {
    if (text.size() != 2) return false;
    int value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return false;
        value = value * 16 + digit;
    }
    out = static_cast<uint8_t>(value);
    return true;
}

inline bool ParseNumber(const std::string& text, int low, int high, int& out) {
    if (text.empty() || text.size() > 3) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) return false;
    out = value;
    return true;
}

inline std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

inline std::string Hex(char32_t c) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (int shift = c > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) out += kDigits[(c >> shift) & 0xF];
    return "U+" + out;
}

// One screen line: characters into row `row`, each cell keeping the
// attribute already there unless a {XX} switch is in force.
inline bool CompileScreenLine(const std::string& text, int row, int lineNumber, HelpImage& image,
                              std::string& error) {
    int column = 0;
    int attribute = -1;   // -1: the cell's own attribute
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t c;
        if (text[pos] == '{') {
            if (pos + 1 < text.size() && text[pos + 1] == '{') {
                c = '{';
                pos += 2;
            } else {
                const std::size_t close = text.find('}', pos);
                if (close == std::string::npos) {
                    error = LineError(lineNumber, "'{' without '}' (write {{ for a brace)");
                    return false;
                }
                const std::string inside = text.substr(pos + 1, close - pos - 1);
                uint8_t value;
                if (inside.empty()) {
                    attribute = -1;
                } else if (ParseHexAttribute(inside, value)) {
                    attribute = value;
                } else {
                    error = LineError(lineNumber, "'{" + inside + "}' is not a colour; use {XX} with two hex digits or {}");
                    return false;
                }
                pos = close + 1;
                continue;
            }
        } else {
            if (!DecodeUtf8(text, pos, c)) {
                error = LineError(lineNumber, "bad UTF-8 at byte " + std::to_string(pos + 1));
                return false;
            }
        }
        const int code = c == '\t' ? -1 : Cp437Code(c);
        if (code < 0) {
            error = LineError(lineNumber, "character " + Hex(c) + " is not in code page 437");
            return false;
        }
        if (column >= kColumns) {
            error = LineError(lineNumber, "more than 80 characters on a screen line");
            return false;
        }
        const int cell = (row * kColumns + column) * 2;
        image[cell] = static_cast<uint8_t>(code);
        if (attribute >= 0) image[cell + 1] = static_cast<uint8_t>(attribute);
        ++column;
    }
    return true;
}

}  // namespace detail

inline CompileResult CompileHelpSource(const std::string& source) {
    CompileResult result;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string::npos) end = source.size();
        std::string line = source.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }

    uint8_t fill = 0x07;
    struct Region {
        int x1, y1, x2, y2;
        uint8_t attribute;
    };
    std::vector<Region> regions;
    std::size_t first = lines.size();
    bool sawScreen = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::vector<std::string> words = detail::Words(lines[i]);
        if (words.empty() || words[0][0] == '#') continue;
        if (words[0] == "@screen" && words.size() == 1) {
            first = i + 1;
            sawScreen = true;
            break;
        }
        if (words[0] == "@attr") {
            if (words.size() != 2 || !detail::ParseHexAttribute(words[1], fill)) {
                result.error = detail::LineError(number, "use @attr XX (two hex digits)");
                return result;
            }
        } else if (words[0] == "@box") {
            Region r{};
            if (words.size() != 6 || !detail::ParseNumber(words[1], 0, help::kColumns - 1, r.x1) ||
                !detail::ParseNumber(words[2], 0, help::kRows - 1, r.y1) ||
                !detail::ParseNumber(words[3], r.x1, help::kColumns - 1, r.x2) ||
                !detail::ParseNumber(words[4], r.y1, help::kRows - 1, r.y2) ||
                !detail::ParseHexAttribute(words[5], r.attribute)) {
                result.error = detail::LineError(
                    number, "use @box X1 Y1 X2 Y2 XX with 0 <= X1 <= X2 <= 79, 0 <= Y1 <= Y2 <= 24");
                return result;
            }
            regions.push_back(r);
        } else {
            result.error = detail::LineError(number, "unknown directive '" + words[0] +
                                                         "' (expected @attr, @box, @screen or a # comment)");
            return result;
        }
    }
    if (!sawScreen) {
        result.error = "no @screen line: the screen's 25 lines follow it";
        return result;
    }
    if (lines.size() - first > static_cast<std::size_t>(kRows)) {
        result.error = detail::LineError(static_cast<int>(first) + kRows + 1,
                                         "more than 25 screen lines after @screen");
        return result;
    }

    for (int cell = 0; cell < kColumns * kRows; ++cell) {
        result.image[cell * 2] = ' ';
        result.image[cell * 2 + 1] = fill;
    }
    for (const Region& r : regions)
        for (int y = r.y1; y <= r.y2; ++y)
            for (int x = r.x1; x <= r.x2; ++x) result.image[(y * kColumns + x) * 2 + 1] = r.attribute;
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (!detail::CompileScreenLine(lines[i], static_cast<int>(i - first), static_cast<int>(i) + 1, result.image,
                                       result.error))
            return result;
    }
    result.ok = true;
    return result;
}

}  // namespace help
