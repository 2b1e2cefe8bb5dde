// Turns a readable help-screen source into the 4000-byte text-screen image
// that ShowHelpScreen puts on the screen (character, attribute per cell,
// 80 x 25 cells row by row). The source format is described in
// help/README.md. Used by the helpc build tool and by its tests.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/cp437.h"

namespace help {

// Cells run row by row, two bytes each, so the image is 80 × 25 × 2 = 4000 bytes.
constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr int kImageSize = kColumns * kRows * 2;

using HelpImage = std::array<uint8_t, kImageSize>;

// ok starts false; on failure image holds whatever was written before the error, all zero when a
// header line was refused.
struct CompileResult {
    bool ok = false;
    std::string error;  // "line N: what is wrong" when !ok
    HelpImage image{};
};

// The code page 437 code of a character, or -1 when it has none.
inline int Cp437Code(char32_t c) {
    // Code 0 is never returned: NUL is refused and the search starts at 1, so the first table
    // entry equal to c gives the code.
    if (c == 0) return -1;
    for (int i = 1; i < 256; ++i)
        if (kCp437Unicode[i] == c) return i;
    return -1;
}

namespace detail {

inline std::string LineError(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

// Text of the source as an error message quotes it: at most 40 characters,
// then "...", so that a huge line gives a short message.
inline std::string Quoted(const std::string& text) {
    constexpr std::size_t kQuotedLength = 40;
    return text.size() <= kQuotedLength ? text : text.substr(0, kQuotedLength) + "...";
}

// Decodes one UTF-8 character at text[pos]; false for a malformed sequence.
inline bool DecodeUtf8(const std::string& text, std::size_t& pos, char32_t& out) {
    // Lead 110xxxxx takes one continuation byte, 1110xxxx two, 11110xxx three; a stray
    // continuation byte or F8h and above is refused. pos moves only on success, so on failure it
    // still indexes the bad lead byte.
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
    // pos + extra is the index of the last continuation byte, which must lie inside text.
    if (pos + extra >= text.size()) return false;
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) return false;
        // Each continuation byte adds six bits, e.g. C3 A9 gives 03h << 6 | 29h = E9h.
        value = value << 6 | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms (below the smallest value needing this many bytes, as C0 80 for 0),
    // values past 10FFFFh and UTF-16 surrogates.
    if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    pos += extra + 1;
    out = value;
    return true;
}

// Exactly two hex digits in either case, e.g. "1f" and "1F" both give 31; out is written only on
// success.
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
    // At most three digits keeps value below 1000; signs and spaces are refused, leading zeros
    // allowed.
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
    // Four digits for the basic plane, six above it: 20ACh gives "U+20AC", 1F600h gives
    // "U+01F600".
    for (int shift = c > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) out += kDigits[(c >> shift) & 0xF];
    return "U+" + out;
}

// One screen line: characters into row `row`, each cell keeping the
// attribute already there unless a {XX} switch is in force.
inline bool CompileScreenLine(const std::string& text, int row, int lineNumber, HelpImage& image, std::string& error) {
    // Column and colour switch start afresh on each screen line, so a {XX} never carries into the
    // next row.
    int column = 0;
    int attribute = -1;  // -1: the cell's own attribute
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t c;
        if (text[pos] == '{') {
            // "{{" is a literal brace that then passes the code page check like any character; a
            // lone '}' is an ordinary character.
            if (pos + 1 < text.size() && text[pos + 1] == '{') {
                c = '{';
                pos += 2;
            } else {
                // The switch ends at the first '}' after the brace; its text must be empty or two
                // hex digits, and it takes no cell.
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
                    error = LineError(lineNumber,
                                      "'{" + Quoted(inside) + "}' is not a colour; use {XX} with two hex digits or {}");
                    return false;
                }
                pos = close + 1;
                continue;
            }
        } else {
            if (!DecodeUtf8(text, pos, c)) {
                // pos still points at the bad lead byte, so pos + 1 is its 1-based offset in the
                // line.
                error = LineError(lineNumber, "bad UTF-8 at byte " + std::to_string(pos + 1));
                return false;
            }
        }
        // A tab is always refused here, though Words accepts it as a separator in directive lines.
        const int code = c == '\t' ? -1 : Cp437Code(c);
        if (code < 0) {
            error = LineError(lineNumber, "character " + Hex(c) + " is not in code page 437");
            return false;
        }
        // Checked after the character is found valid, so the 81st character fails here; a shorter
        // line leaves the rest of its row as filled.
        if (column >= kColumns) {
            error = LineError(lineNumber, "more than 80 characters on a screen line");
            return false;
        }
        // Row 2, column 5: (2 * 80 + 5) * 2 = 330, character at byte 330, attribute at 331.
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
    // A final newline adds no empty line, since the loop ends when start reaches the end; an empty
    // line between newlines is kept, and a trailing '\r' is dropped so CRLF sources read alike.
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
        // Blank lines and lines whose first word starts with '#' are skipped; Words returns no
        // empty word, so words[0][0] is in range.
        if (words.empty() || words[0][0] == '#') continue;
        // @screen followed by anything is not taken here and falls through to the unknown
        // directive error.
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
            // The || chain runs left to right, so r.x1 and r.y1 are parsed before they serve as
            // lower bounds of x2 and y2.
            if (words.size() != 6 || !detail::ParseNumber(words[1], 0, help::kColumns - 1, r.x1) ||
                !detail::ParseNumber(words[2], 0, help::kRows - 1, r.y1) ||
                !detail::ParseNumber(words[3], r.x1, help::kColumns - 1, r.x2) ||
                !detail::ParseNumber(words[4], r.y1, help::kRows - 1, r.y2) ||
                !detail::ParseHexAttribute(words[5], r.attribute)) {
                result.error =
                    detail::LineError(number, "use @box X1 Y1 X2 Y2 XX with 0 <= X1 <= X2 <= 79, 0 <= Y1 <= Y2 <= 24");
                return result;
            }
            regions.push_back(r);
        } else {
            result.error = detail::LineError(number, "unknown directive '" + detail::Quoted(words[0]) +
                                                         "' (expected @attr, @box, @screen or a # comment)");
            return result;
        }
    }
    if (!sawScreen) {
        result.error = "no @screen line: the screen's 25 lines follow it";
        return result;
    }
    if (lines.size() - first > static_cast<std::size_t>(kRows)) {
        result.error =
            detail::LineError(static_cast<int>(first) + kRows + 1, "more than 25 screen lines after @screen");
        return result;
    }

    for (int cell = 0; cell < kColumns * kRows; ++cell) {
        result.image[cell * 2] = ' ';
        result.image[cell * 2 + 1] = fill;
    }
    // Boxes set attribute bytes only, in source order, so a later box wins where boxes overlap;
    // screen text and {XX} switches go over them.
    for (const Region& r : regions)
        for (int y = r.y1; y <= r.y2; ++y)
            for (int x = r.x1; x <= r.x2; ++x) result.image[(y * kColumns + x) * 2 + 1] = r.attribute;
    for (std::size_t i = first; i < lines.size(); ++i) {
        // The row is the offset from first, the error number the 1-based source line; the first
        // bad line stops compiling with ok false.
        if (!detail::CompileScreenLine(lines[i], static_cast<int>(i - first), static_cast<int>(i) + 1, result.image,
                                       result.error))
            return result;
    }
    result.ok = true;
    return result;
}

}  // namespace help
