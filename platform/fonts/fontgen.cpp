// Build-time generator of the code page 437 fonts.
//
//   fontgen <16-line font.psf.gz> <8-line font.psf.gz> <out.cpp>
//
// Reads two PC screen fonts (PSF1 or PSF2, gzip-compressed, with a Unicode
// table), picks for each of the 256 code page 437 codes the glyph that the
// font's Unicode table gives for that character, and writes the C++ tables
// kFont8x16 and kFont8x8.
//
// Debian's Uni2-VGA fonts lack some code page 437 characters (the 8x16 one
// has none of the old symbols such as the smiley). A glyph the font lacks is
// looked for, in this order: under a near twin in the same font (the micro
// sign as Greek mu), in the companion VGA fonts of the same
// height beside it (same design, other character sets), drawn by rule (shade
// and block characters, the pointers right and left), and for the 8-line
// font halved from the 16-line glyph. What each step supplied is printed; a
// glyph found nowhere fails the build, so a font that does not fit is
// noticed at once.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/common/cp437.h"

namespace {

// Characters that fonts often file under a near twin.
constexpr char32_t kAlternates[][2] = {
    {0x00B5, 0x03BC},                    // micro sign / Greek mu
    {0x03B2, 0x00DF},                    // beta / sharp s
    {0x00DF, 0x03B2}, {0x03A9, 0x2126},  // omega / ohm sign
    {0x2219, 0x00B7},                    // bullet operator / middle dot
    {0x00A0, 0x0020},                    // no-break space / space
    {0x03B5, 0x2208},                    // epsilon / element of
};

// VGA fonts of console-setup-linux drawn in the same design as Uni2-VGA,
// looked for beside the font given (with its height appended).
constexpr const char* kCompanions[] = {"FullGreek-VGA", "FullCyrSlav-VGA", "Uni1-VGA", "Lat2-VGA"};

struct Font {
    int height = 0;
    int bytesPerRow = 0;
    std::vector<uint8_t> glyphs;           // glyphCount * height * bytesPerRow
    std::vector<char32_t> firstChar;       // the character each glyph lists first
    std::map<char32_t, size_t> byUnicode;  // first glyph listed for a character
};

bool ReadGzip(const char* path, std::vector<uint8_t>& out) {
    gzFile file = gzopen(path, "rb");
    if (!file) return false;
    uint8_t buffer[16384];
    for (;;) {
        int n = gzread(file, buffer, sizeof buffer);
        if (n < 0) {
            gzclose(file);
            return false;
        }
        if (n == 0) break;
        out.insert(out.end(), buffer, buffer + n);
    }
    gzclose(file);
    return true;
}

uint32_t Le32(const std::vector<uint8_t>& d, size_t at) {
    return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 3]) << 24;
}

void AddMapping(Font& font, char32_t c, size_t glyph) {
    font.byUnicode.emplace(c, glyph);  // the first glyph named for a character wins
    if (font.firstChar[glyph] == 0) font.firstChar[glyph] = c;
}

// Decodes one UTF-8 character of a PSF2 table; false at a malformed byte.
bool NextUtf8(const std::vector<uint8_t>& d, size_t& at, size_t end, char32_t& c) {
    uint8_t b = d[at];
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || at + static_cast<size_t>(extra) >= end) return false;
    c = extra == 0 ? b : b & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) c = c << 6 | (d[at + i] & 0x3F);
    at += extra + 1;
    return true;
}

bool ParsePsf(const std::vector<uint8_t>& d, Font& font, std::string& error) {
    size_t glyphCount = 0;
    size_t glyphSize = 0;
    size_t glyphStart = 0;
    bool psf2 = false;
    bool hasTable = false;
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
        uint8_t mode = d[2];
        glyphCount = (mode & 0x01) ? 512 : 256;
        hasTable = (mode & 0x06) != 0;
        font.height = d[3];
        font.bytesPerRow = 1;
        glyphSize = d[3];
        glyphStart = 4;
    } else if (d.size() >= 32 && Le32(d, 0) == 0x864AB572u) {
        psf2 = true;
        glyphStart = Le32(d, 8);
        hasTable = (Le32(d, 12) & 1) != 0;
        glyphCount = Le32(d, 16);
        glyphSize = Le32(d, 20);
        font.height = static_cast<int>(Le32(d, 24));
        int width = static_cast<int>(Le32(d, 28));
        font.bytesPerRow = (width + 7) / 8;
        if (width != 8) {
            error = "glyphs are not 8 pixels wide";
            return false;
        }
    } else {
        error = "not a PSF font";
        return false;
    }
    if (font.height <= 0 || glyphSize != static_cast<size_t>(font.height * font.bytesPerRow) || glyphCount == 0 ||
        glyphCount > 65536 || glyphStart + glyphCount * glyphSize > d.size()) {
        error = "damaged font header";
        return false;
    }
    if (!hasTable) {
        error = "font has no Unicode table";
        return false;
    }
    font.glyphs.assign(d.begin() + glyphStart, d.begin() + glyphStart + glyphCount * glyphSize);
    font.firstChar.assign(glyphCount, 0);
    size_t at = glyphStart + glyphCount * glyphSize;
    if (!psf2) {
        // PSF1: per glyph, 16-bit characters, FFFEh starts combining
        // sequences (skipped), FFFFh ends the glyph's entry.
        for (size_t g = 0; g < glyphCount; ++g) {
            bool inSequence = false;
            for (;;) {
                if (at + 2 > d.size()) {
                    error = "Unicode table cut short";
                    return false;
                }
                uint16_t v = static_cast<uint16_t>(d[at] | d[at + 1] << 8);
                at += 2;
                if (v == 0xFFFF) break;
                if (v == 0xFFFE) {
                    inSequence = true;
                    continue;
                }
                if (!inSequence) AddMapping(font, v, g);
            }
        }
    } else {
        // PSF2: per glyph, UTF-8 characters, FEh starts sequences, FFh ends.
        for (size_t g = 0; g < glyphCount; ++g) {
            bool inSequence = false;
            for (;;) {
                if (at >= d.size()) {
                    error = "Unicode table cut short";
                    return false;
                }
                uint8_t b = d[at];
                if (b == 0xFF) {
                    ++at;
                    break;
                }
                if (b == 0xFE) {
                    ++at;
                    inSequence = true;
                    continue;
                }
                char32_t c = 0;
                if (!NextUtf8(d, at, d.size(), c)) {
                    error = "bad UTF-8 in the Unicode table";
                    return false;
                }
                if (!inSequence) AddMapping(font, c, g);
            }
        }
    }
    return true;
}

// Shade, block and pointer characters drawn by rule, for fonts that lack
// them. The shades use the dot patterns of the VGA's own ROM fonts; the
// pointers are solid triangles centred in the cell as the ROM draws them.
bool DrawByRule(char32_t c, int height, uint8_t* rows) {
    const int centre = height == 16 ? 6 : 3;
    const int slope = height == 16 ? 1 : 2;  // pixels of width gained per line
    for (int y = 0; y < height; ++y) {
        int distance = y > centre ? y - centre : centre - y;
        int width = 7 - slope * distance;
        if (width < 0) width = 0;
        uint8_t v = 0;
        switch (c) {
            case 0x2591: v = (y % 2 == 0) ? 0x22 : 0x88; break;                     // light shade
            case 0x2592: v = (y % 2 == 0) ? 0x55 : 0xAA; break;                     // medium shade
            case 0x2593: v = (y % 2 == 0) ? 0xDD : 0x77; break;                     // dark shade
            case 0x2588: v = 0xFF; break;                                           // full block
            case 0x2580: v = y < height / 2 ? 0xFF : 0x00; break;                   // upper half
            case 0x2584: v = y >= height / 2 ? 0xFF : 0x00; break;                  // lower half
            case 0x258C: v = 0xF0; break;                                           // left half
            case 0x2590: v = 0x0F; break;                                           // right half
            case 0x25BA: v = static_cast<uint8_t>(0xFF00 >> width); break;          // pointer right
            case 0x25C4: v = static_cast<uint8_t>(((1 << width) - 1) << 1); break;  // pointer left
            default: return false;
        }
        rows[y] = v;
    }
    return true;
}

bool IsCp437(char32_t c) {
    for (char32_t code : kCp437Unicode) {
        if (code == c) return true;
    }
    return false;
}

bool AreTwins(char32_t a, char32_t b) {
    for (const auto& alt : kAlternates) {
        if ((alt[0] == a && alt[1] == b) || (alt[0] == b && alt[1] == a)) return true;
    }
    return false;
}

// The glyph the font lists for c, unless it is really the glyph of another
// code page 437 character that the font merged with c (Uni2-VGA16 draws
// the up arrow for both U+2191 and the triangle U+25B2, which code page 437
// keeps apart).
const uint8_t* OwnGlyph(const Font& font, char32_t c) {
    auto found = font.byUnicode.find(c);
    if (found == font.byUnicode.end()) return nullptr;
    char32_t owner = font.firstChar[found->second];
    if (owner != c && IsCp437(owner) && !AreTwins(owner, c)) return nullptr;
    return &font.glyphs[found->second * static_cast<size_t>(font.height)];
}

// The glyph of character c in the font, under its own code or a near twin.
const uint8_t* FindGlyph(const Font& font, char32_t c) {
    const uint8_t* glyph = OwnGlyph(font, c);
    for (const auto& alt : kAlternates) {
        if (glyph) break;
        if (alt[0] == c) glyph = OwnGlyph(font, alt[1]);
    }
    return glyph;
}

bool LoadFont(const char* path, int height, Font& font, bool quiet) {
    std::vector<uint8_t> data;
    if (!ReadGzip(path, data)) {
        if (!quiet) std::fprintf(stderr, "fontgen: cannot read %s\n", path);
        return false;
    }
    std::string error;
    if (!ParsePsf(data, font, error)) {
        std::fprintf(stderr, "fontgen: %s: %s\n", path, error.c_str());
        return false;
    }
    if (font.height != height) {
        std::fprintf(stderr, "fontgen: %s: glyphs are %d lines high, %d wanted\n", path, font.height, height);
        return false;
    }
    return true;
}

// The companion fonts that exist beside `path`.
std::vector<Font> LoadCompanions(const std::string& path, int height) {
    std::string folder;
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) folder = path.substr(0, slash + 1);
    std::vector<Font> fonts;
    for (const char* name : kCompanions) {
        std::string companion = folder + name + std::to_string(height) + ".psf.gz";
        if (companion == path) continue;
        std::FILE* probe = std::fopen(companion.c_str(), "rb");
        if (!probe) continue;
        std::fclose(probe);
        Font font;
        if (LoadFont(companion.c_str(), height, font, true)) fonts.push_back(std::move(font));
    }
    return fonts;
}

// An 8-line glyph made from a 16-line one: each pair of lines becomes one,
// set where either line is set.
void HalveGlyph(const uint8_t* rows16, uint8_t* rows8) {
    for (int y = 0; y < 8; ++y) rows8[y] = rows16[2 * y] | rows16[2 * y + 1];
}

struct Sources {
    std::vector<int> twin, companion, rule, halved, missing;
};

// Fills `table` (256 glyphs of `height` rows) from the font, the companions,
// the rules and, when given, the 16-line table to halve.
void BuildTable(const Font& font, const std::vector<Font>& companions, const std::vector<uint8_t>* table16, int height,
                std::vector<uint8_t>& table, Sources& sources) {
    table.assign(256 * static_cast<size_t>(height), 0);
    for (int code = 1; code < 256; ++code) {  // code 0 stays blank
        uint8_t* rows = &table[static_cast<size_t>(code) * height];
        char32_t c = kCp437Unicode[code];
        const uint8_t* glyph = nullptr;
        if ((glyph = OwnGlyph(font, c)) != nullptr) {
        } else if ((glyph = FindGlyph(font, c)) != nullptr) {
            sources.twin.push_back(code);
        } else {
            for (const Font& other : companions) {
                if ((glyph = FindGlyph(other, c)) != nullptr) break;
            }
            if (glyph) sources.companion.push_back(code);
        }
        if (glyph) {
            std::memcpy(rows, glyph, static_cast<size_t>(height));
        } else if (DrawByRule(c, height, rows)) {
            sources.rule.push_back(code);
        } else if (table16 && height == 8) {
            HalveGlyph(&(*table16)[static_cast<size_t>(code) * 16], rows);
            sources.halved.push_back(code);
        } else {
            sources.missing.push_back(code);
        }
    }
}

void WriteTable(std::FILE* f, const char* name, const std::vector<uint8_t>& table, int height) {
    std::fprintf(f, "const uint8_t %s[256 * %d] = {\n", name, height);
    for (int code = 0; code < 256; ++code) {
        std::fprintf(f, "    ");
        for (int y = 0; y < height; ++y) std::fprintf(f, "0x%02X,", table[static_cast<size_t>(code) * height + y]);
        std::fprintf(f, "  // %02X\n", code);
    }
    std::fprintf(f, "};\n\n");
}

std::string CodeList(const std::vector<int>& codes) {
    std::string s;
    for (int code : codes) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%s%02Xh", s.empty() ? "" : " ", code);
        s += buf;
    }
    return s;
}

}  // namespace

void Report(const char* which, const Sources& s) {
    const std::pair<const char*, const std::vector<int>*> lines[] = {
        {"from a near twin", &s.twin},
        {"from a companion font", &s.companion},
        {"drawn by rule", &s.rule},
        {"halved from the 8x16 glyph", &s.halved},
    };
    for (const auto& [what, codes] : lines) {
        if (!codes->empty()) std::printf("fontgen: %s glyphs %s: %s\n", which, what, CodeList(*codes).c_str());
    }
}

// Debian's VGA8 fonts hold, for the row of Greek letters and signs (E0h to
// EFh), bitmaps out of step with their Unicode table (alpha drawn as sharp
// s, gamma as a box-drawing piece). Such a row shows itself by glyphs that
// repeat those of other codes; it is then halved from the 16-line glyphs.
void MendGreekRow(std::vector<uint8_t>& table8, const std::vector<uint8_t>& table16, Sources& sources) {
    auto glyph = [&](int code) { return &table8[static_cast<size_t>(code) * 8]; };
    bool damaged = false;
    for (int code = 0xE0; code <= 0xEF && !damaged; ++code) {
        for (int other = 1; other < 256 && !damaged; ++other) {
            if (other != code && kCp437Unicode[other] != kCp437Unicode[code] &&
                std::memcmp(glyph(code), glyph(other), 8) == 0)
                damaged = true;
        }
    }
    if (!damaged) return;
    for (int code = 0xE0; code <= 0xEF; ++code) {
        HalveGlyph(&table16[static_cast<size_t>(code) * 16], glyph(code));
        for (auto* list : {&sources.twin, &sources.companion, &sources.rule, &sources.halved}) {
            std::erase(*list, code);
        }
        sources.halved.push_back(code);
    }
    std::sort(sources.halved.begin(), sources.halved.end());
}

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: fontgen <16-line font.psf.gz> <8-line font.psf.gz> <out.cpp>\n");
        return 2;
    }
    Font font16, font8;
    if (!LoadFont(argv[1], 16, font16, false) || !LoadFont(argv[2], 8, font8, false)) return 1;
    std::vector<uint8_t> table16, table8;
    Sources sources16, sources8;
    BuildTable(font16, LoadCompanions(argv[1], 16), nullptr, 16, table16, sources16);
    BuildTable(font8, LoadCompanions(argv[2], 8), &table16, 8, table8, sources8);
    MendGreekRow(table8, table16, sources8);
    Report("8x16", sources16);
    Report("8x8", sources8);
    if (!sources16.missing.empty() || !sources8.missing.empty()) {
        std::fprintf(stderr, "fontgen: glyphs missing from the fonts: 8x16 [%s] 8x8 [%s]\n",
                     CodeList(sources16.missing).c_str(), CodeList(sources8.missing).c_str());
        return 1;
    }
    std::string tmp = std::string(argv[3]) + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", tmp.c_str());
        return 1;
    }
    std::fprintf(f, "// Generated by fontgen from %s and %s. Do not edit.\n", argv[1], argv[2]);
    std::fprintf(f, "#include \"platform/common/render.h\"\n\n");
    WriteTable(f, "kFont8x16", table16, 16);
    WriteTable(f, "kFont8x8", table8, 8);
    bool ok = std::fflush(f) == 0 && !std::ferror(f);
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), argv[3]) != 0) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", argv[3]);
        std::remove(tmp.c_str());
        return 1;
    }
    return 0;
}
