// EditTextGraphic driven by scripted keys: field length, Backspace and Left,
// Escape, Enter, ignored keys and what is left on the screen.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/common/test_support.h"
#include "platform/video.h"
#include "video/draw.h"
#include "video/widgets.h"

namespace {

constexpr int16_t kX = 100, kY = 50;
constexpr int16_t kInk = 14, kPaper = 19;

class EditTextTest : public ::testing::Test {
protected:
    void Start(const char* script) {
        StartHeadlessSession(script);
        std::memset(GraphicsMemory(), 0, kGraphicsMemorySize);
        FontPointer = GetRomFont8x8();
        XorDrawMode = 0;
    }
    // True when the cell at column `cell` shows the glyph in ink and nothing
    // else but paper or the untouched background.
    static bool CellShows(int cell, char ch) {
        const uint8_t* glyph = GetRomFont8x8() + static_cast<uint8_t>(ch) * 8;
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                const bool set = glyph[r] & (0x80 >> c);
                const uint8_t v = GetPixel(kX + 8 * cell + c, kY + r);
                if (set != (v == kInk)) return false;
            }
        }
        return true;
    }
};

TEST_F(EditTextTest, FullFieldIgnoresMoreAndShowsTheThinBar) {
    Start("type abc\nwait 200\nkey Enter\n");
    char buffer[3] = "";
    EXPECT_EQ(EditTextGraphic(kX, kY, kInk, kPaper, buffer, 2), 2);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_TRUE(CellShows(0, 'a'));
    EXPECT_TRUE(CellShows(1, 'b'));
    // The bar right of the second character was shown, then put out in paper;
    // no box was ever drawn on a third cell.
    for (int r = 0; r < 8; ++r) EXPECT_EQ(GetPixel(kX + 15, kY + r), kPaper) << r;
    for (int c = 16; c < 24; ++c) EXPECT_EQ(GetPixel(kX + c, kY + 3), 0) << c;
}

TEST_F(EditTextTest, BackspaceAndLeftAtTheStartDoNothing) {
    Start("key Backspace\nkey Left\nkey Right\nkey F1\ntype x\nkey Enter\n");
    char buffer[4] = "";
    EXPECT_EQ(EditTextGraphic(kX, kY, kInk, kPaper, buffer, 3), 1);
    EXPECT_STREQ(buffer, "x");
}

TEST_F(EditTextTest, BackspaceAndLeftCutTheTextAndClearTheCell) {
    Start("key Backspace\nkey Left\ntype z\nkey Enter\n");
    char buffer[9] = "abcd";
    EXPECT_EQ(EditTextGraphic(kX, kY, kInk, kPaper, buffer, 8), 3);
    EXPECT_STREQ(buffer, "abz");
    EXPECT_TRUE(CellShows(2, 'z'));
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) EXPECT_EQ(GetPixel(kX + 24 + c, kY + r), kPaper);
    }
}

TEST_F(EditTextTest, EscapeReturnsMinusOneAndKeepsWhatWasTyped) {
    Start("type 7\nkey Esc\n");
    char buffer[3] = "";
    EXPECT_EQ(EditTextGraphic(kX, kY, kInk, kPaper, buffer, 2), -1);
    EXPECT_STREQ(buffer, "7");
}

TEST_F(EditTextTest, EnterOnAnUnchangedBufferReturnsItsLength) {
    Start("wait 1000\nkey Enter\n");
    char buffer[9] = "hello";
    EXPECT_EQ(EditTextGraphic(kX, kY, kInk, kPaper, buffer, 8), 5);
    EXPECT_STREQ(buffer, "hello");
    EXPECT_TRUE(CellShows(4, 'o'));
}

TEST_F(EditTextTest, TextLongerThanTheFieldIsCutToIt) {
    Start("key Enter\n");
    char buffer[8] = "toolong";
    EXPECT_EQ(EditTextGraphic(kX, kY, kInk, kPaper, buffer, 3), 3);
    EXPECT_STREQ(buffer, "too");
}

}  // namespace
