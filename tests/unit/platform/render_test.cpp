// The screen renderer: text cells as the VGA draws them (font, ninth column,
// attribute colours through the attribute controller, blink, cursor), mode
// 13h through the colour registers, and the PNG writer.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/common/machine.h"
#include "platform/common/machine_reset.h"
#include "platform/common/render.h"
#include "platform/sdl/partial_render.h"

namespace {

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}

Rgb PixelAt(const RgbImage& image, int x, int y) {
    const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 3];
    return {p[0], p[1], p[2]};
}

// Register n gets a colour of its own, unlike any other's, whose 8-bit
// form is easy to predict: red = n's low 6 bits, green = 63 - that, blue 0.
void DistinctDac(Machine& m) {
    for (int n = 0; n < 256; ++n) {
        m.dac[n * 3] = static_cast<uint8_t>(n & 0x3F);
        m.dac[n * 3 + 1] = static_cast<uint8_t>(63 - (n & 0x3F));
        m.dac[n * 3 + 2] = static_cast<uint8_t>(n >> 6);
    }
}

Rgb Register8(int n) {
    uint8_t rgb[3];
    DacRgb8(n, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

class TextRender : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMachine();
        m = &TheMachine();
        DistinctDac(*m);
        m->cursorColumn = -1;  // off the screen: no cursor unless a test puts it on
        m->cursorRow = 0;
    }
    void Put(int column, int row, uint8_t code, uint8_t attribute) {
        m->text[(row * kTextColumns + column) * 2] = code;
        m->text[(row * kTextColumns + column) * 2 + 1] = attribute;
    }
    // The nine pixels of one line of a cell: 'F' foreground, 'B' background.
    std::string CellLine(const RgbImage& image, int column, int row, int line, Rgb fg, Rgb bg) {
        std::string s;
        for (int x = 0; x < 9; ++x) {
            const Rgb c = PixelAt(image, column * 9 + x, row * 16 + line);
            s += c == fg ? 'F' : c == bg ? 'B' : '?';
        }
        return s;
    }
    std::string GlyphLine(uint8_t code, int line, bool ninth) {
        std::string s;
        for (int x = 0; x < 8; ++x) s += (kFont8x16[code * 16 + line] & (0x80 >> x)) ? 'F' : 'B';
        s += ninth ? s[7] : 'B';
        return s;
    }
    Machine* m = nullptr;
};

TEST_F(TextRender, ScreenIs720By400) {
    RgbImage image;
    RenderScreen(*m, true, image);
    EXPECT_EQ(image.width, 720);
    EXPECT_EQ(image.height, 400);
    EXPECT_EQ(image.pixels.size(), 720u * 400u * 3u);
}

TEST_F(TextRender, AttributeColoursGoThroughTheAttributeControllersRegisters) {
    // Text colour c shows colour register kRegister[c]: brown is register
    // 20 and the bright colours are 56-63.
    const int kRegister[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    for (int fg = 0; fg < 16; ++fg) {
        const int bg = (fg + 3) % 8;
        Put(fg, 0, 0xDB, static_cast<uint8_t>(bg << 4 | fg));  // full block: all foreground
        Put(fg, 1, ' ', static_cast<uint8_t>(bg << 4 | fg));   // blank: all background
    }
    RgbImage image;
    RenderScreen(*m, true, image);
    for (int fg = 0; fg < 16; ++fg) {
        const int bg = (fg + 3) % 8;
        SCOPED_TRACE(fg);
        EXPECT_EQ(PixelAt(image, fg * 9 + 3, 5), Register8(kRegister[fg]));
        EXPECT_EQ(PixelAt(image, fg * 9 + 3, 16 + 5), Register8(kRegister[bg]));
    }
}

TEST_F(TextRender, GlyphLinesAndTheNinthColumn) {
    // The ninth column repeats the eighth only for the line-drawing codes
    // C0h-DFh; elsewhere it is background.
    const struct {
        uint8_t code;
        bool ninthRepeats;
    } cases[] = {{'A', false}, {0xB3, false}, {0xBF, false}, {0xC0, true},  {0xC4, true},
                 {0xCD, true}, {0xDB, true},  {0xDF, true},  {0xE0, false}, {0xFE, false}};
    int column = 0;
    for (const auto& c : cases) Put(column++, 2, c.code, 0x1E);
    RgbImage image;
    RenderScreen(*m, true, image);
    const Rgb fg = Register8(62), bg = Register8(1);
    column = 0;
    for (const auto& c : cases) {
        for (int line = 0; line < 16; ++line) {
            SCOPED_TRACE(testing::Message() << "code " << std::hex << int(c.code) << " line " << std::dec << line);
            EXPECT_EQ(CellLine(image, column, 2, line, fg, bg), GlyphLine(c.code, line, c.ninthRepeats));
        }
        ++column;
    }
}

TEST_F(TextRender, BlinkingTextShowsOnlyInTheShownPhase) {
    Put(10, 5, 0xDB, 0x9E);  // blinking yellow full block on blue
    Put(11, 5, 0xDB, 0x1E);  // the same, not blinking
    const Rgb fg = Register8(62), bg = Register8(1);
    RgbImage on, off;
    RenderScreen(*m, true, on);
    RenderScreen(*m, false, off);
    EXPECT_EQ(PixelAt(on, 10 * 9 + 4, 5 * 16 + 8), fg);
    EXPECT_EQ(PixelAt(off, 10 * 9 + 4, 5 * 16 + 8), bg);  // background only: bit 7 is not a bright background
    EXPECT_EQ(PixelAt(off, 11 * 9 + 4, 5 * 16 + 8), fg);
}

TEST_F(TextRender, CursorIsAnUnderlineOnLines14And15InTheShownPhase) {
    Put(7, 3, ' ', 0x1E);
    m->cursorColumn = 7;
    m->cursorRow = 3;
    const Rgb fg = Register8(62), bg = Register8(1);
    RgbImage on, off;
    RenderScreen(*m, true, on);
    RenderScreen(*m, false, off);
    for (int line = 0; line < 16; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(CellLine(on, 7, 3, line, fg, bg), line >= 14 ? "FFFFFFFFF" : "BBBBBBBBB");
        EXPECT_EQ(CellLine(off, 7, 3, line, fg, bg), "BBBBBBBBB");
    }
}

TEST_F(TextRender, CursorOffTheScreenIsHidden) {
    const int positions[][2] = {{80, 0}, {0, 25}, {-1, 0}, {0, -1}, {1000, 1000}};
    for (const auto& p : positions) {
        ResetMachine();
        m->cursorColumn = p[0];
        m->cursorRow = p[1];
        RgbImage withCursor, blank;
        RenderScreen(*m, true, withCursor);
        RenderScreen(*m, false, blank);
        EXPECT_EQ(withCursor.pixels, blank.pixels) << p[0] << "," << p[1];
    }
}

TEST_F(TextRender, RowsRenderedAgainMatchAFullRenderAndLeaveTheRest) {
    for (int column = 0; column < kTextColumns; ++column) {
        Put(column, 3, static_cast<uint8_t>('A' + column % 26), 0x9E);  // blinking row
        Put(column, 4, static_cast<uint8_t>('a' + column % 26), 0x1E);
    }
    m->cursorColumn = 5;
    m->cursorRow = 4;
    RgbImage patched, full;
    RenderScreen(*m, false, patched);
    RenderTextRows(*m, true, 3, 2, patched);
    RenderScreen(*m, true, full);
    EXPECT_EQ(patched.pixels, full.pixels);

    // Rows outside the range stay as they were, and a range past the
    // screen's edges is cut to it.
    Put(0, 0, 0xDB, 0x1E);
    RenderTextRows(*m, true, 20, 100, patched);
    RenderTextRows(*m, true, -5, 6, full);  // rows -5..0: only row 0 is on the screen
    EXPECT_NE(PixelAt(patched, 4, 8), Register8(62));
    EXPECT_EQ(PixelAt(full, 4, 8), Register8(62));
    // An image that is not a text frame is left alone.
    RgbImage small;
    small.width = 2;
    small.height = 2;
    small.pixels.assign(12, 7);
    RenderTextRows(*m, true, 0, 25, small);
    EXPECT_EQ(small.pixels, std::vector<uint8_t>(12, 7));
}

TEST(GraphicsRender, PixelsTakeTheirColourRegisterWidenedTo8Bits) {
    ResetMachine();
    Machine& m = TheMachine();
    m.videoMode = 0x13;
    std::memset(m.graphics, 0, sizeof m.graphics);
    const struct {
        uint8_t v;
        uint8_t expect;
    } widen[] = {{0, 0}, {1, 4}, {16, 65}, {32, 130}, {62, 251}, {63, 255}};
    for (int i = 0; i < 6; ++i) {
        m.dac[(10 + i) * 3] = widen[i].v;
        m.dac[(10 + i) * 3 + 1] = 0;
        m.dac[(10 + i) * 3 + 2] = static_cast<uint8_t>(63 - widen[i].v);
        m.graphics[199 * 320 + 300 + i] = static_cast<uint8_t>(10 + i);
    }
    RgbImage image;
    RenderScreen(m, true, image);
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 200);
    for (int i = 0; i < 6; ++i) {
        const Rgb c = PixelAt(image, 300 + i, 199);
        EXPECT_EQ(c.r, widen[i].expect);
        EXPECT_EQ(c.g, 0);
        EXPECT_EQ(c.b, 255 - widen[i].expect);
    }
    // A colour register change shows without touching video memory.
    m.dac[10 * 3 + 1] = 63;
    RenderScreen(m, true, image);
    EXPECT_EQ(PixelAt(image, 300, 199).g, 255);
}

TEST(Fonts, EveryCodeHasItsOwnGlyphAndOnlyTheBlanksAreBlank) {
    // Codes 0, 20h and FFh are blank; every other code has ink, and no two
    // codes share a glyph (a font that draws two characters alike, such as
    // a single line for a double one, would be caught here).
    auto blank = [](const uint8_t* glyph, int height) {
        for (int i = 0; i < height; ++i) {
            if (glyph[i]) return false;
        }
        return true;
    };
    for (int height : {16, 8}) {
        const uint8_t* font = height == 16 ? kFont8x16 : kFont8x8;
        for (int a = 0; a < 256; ++a) {
            const bool shouldBeBlank = a == 0 || a == 0x20 || a == 0xFF;
            EXPECT_EQ(blank(font + a * height, height), shouldBeBlank) << height << " code " << a;
            if (shouldBeBlank) continue;
            for (int b = a + 1; b < 256; ++b) {
                EXPECT_NE(std::memcmp(font + a * height, font + b * height, height), 0)
                    << height << "-line codes " << a << " and " << b << " share a glyph";
            }
        }
    }
}

TEST(Fonts, BlockAndShadeCharacters) {
    for (int line = 0; line < 16; ++line) {
        EXPECT_EQ(kFont8x16[0xDB * 16 + line], 0xFF);                    // full block
        EXPECT_EQ(kFont8x16[0xDC * 16 + line], line < 8 ? 0x00 : 0xFF);  // lower half
        // The VGA's upper half stops a line short of the middle.
        if (line != 7) {
            EXPECT_EQ(kFont8x16[0xDF * 16 + line], line < 7 ? 0xFF : 0x00);
        }
        EXPECT_EQ(kFont8x16[0xDD * 16 + line], 0xF0);  // left half
        EXPECT_EQ(kFont8x16[0xDE * 16 + line], 0x0F);  // right half
    }
    // The shades grow darker: light < medium < dark in ink.
    auto ink = [](uint8_t code) {
        int n = 0;
        for (int line = 0; line < 16; ++line) n += __builtin_popcount(kFont8x16[code * 16 + line]);
        return n;
    };
    EXPECT_LT(ink(0xB0), ink(0xB1));
    EXPECT_LT(ink(0xB1), ink(0xB2));
    EXPECT_LT(ink(0xB2), 128);
}

std::string TempPath(const char* name) { return std::string(::testing::TempDir()) + name; }

TEST(WritePng, WritesAnRgbImageThatReadsBackTheSame) {
    RgbImage image;
    image.width = 7;
    image.height = 3;
    for (int i = 0; i < 7 * 3 * 3; ++i) image.pixels.push_back(static_cast<uint8_t>(i * 11));
    const std::string path = TempPath("render_test.png");
    ASSERT_TRUE(WritePng(path.c_str(), image));

    png_image read;
    std::memset(&read, 0, sizeof read);
    read.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&read, path.c_str()));
    EXPECT_EQ(read.width, 7u);
    EXPECT_EQ(read.height, 3u);
    read.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(read));
    ASSERT_TRUE(png_image_finish_read(&read, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(pixels, image.pixels);
    std::remove(path.c_str());
}

TEST(WritePng, RefusesWhatItCannotWrite) {
    RgbImage image;
    image.width = 2;
    image.height = 2;
    image.pixels.assign(12, 0);
    EXPECT_FALSE(WritePng("/nonexistent-folder/x.png", image));
    RgbImage short_image = image;
    short_image.pixels.resize(11);  // fewer bytes than the size says
    EXPECT_FALSE(WritePng(TempPath("short.png").c_str(), short_image));
    RgbImage empty;
    EXPECT_FALSE(WritePng(TempPath("empty.png").c_str(), empty));
}

}  // namespace
