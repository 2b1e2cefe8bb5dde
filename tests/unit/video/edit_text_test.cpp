// EditTextGraphic driven by scripted keys: field length, Backspace and Left,
// Escape, Enter, ignored keys and what is left on the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/common/machine.h"
#include "platform/timer.h"
#include "platform/video.h"
#include "tests/support/fixture.h"
#include "video/draw.h"
#include "video/widgets.h"

namespace {

constexpr int16_t kX = 100, kY = 50;
constexpr int16_t kInk = 14, kPaper = 19;

// A cleared mode-13h screen, no XOR drawing, the 8x8 font; the keys come
// from the script given to Start.
class EditTextTest : public probe::SuiteTest {
protected:
    static void Start(const char* script) { probe::Session(script); }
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

// Whether the text cursor's box shows at each BIOS tick, sampled by the
// tick handler while the field waits for a key.
struct BlinkSample {
    uint64_t micros;
    bool shown;
};
std::vector<BlinkSample> blinkSamples;
void SampleCursor() {
    const bool shown = GraphicsMemory()[kY * kGraphicsWidth + kX] == kInk;
    blinkSamples.push_back({TheMachine().clockMicros, shown});
}

// The lengths in milliseconds of the whole runs of `shown` (the first and
// the last run may be cut short and are left out).
std::vector<double> RunLengths(bool shown) {
    std::vector<double> lengths;
    std::size_t i = 0;
    while (i < blinkSamples.size() && blinkSamples[i].shown == blinkSamples[0].shown) ++i;
    while (i < blinkSamples.size()) {
        std::size_t end = i;
        while (end < blinkSamples.size() && blinkSamples[end].shown == blinkSamples[i].shown) ++end;
        if (end == blinkSamples.size()) break;
        if (blinkSamples[i].shown == shown)
            lengths.push_back((blinkSamples[end].micros - blinkSamples[i].micros) / 1000.0);
        i = end;
    }
    return lengths;
}

// The field's loop tests the keyboard and delays 1 ms a pass: the cursor
// is on for 500 passes and off for 400, so it blinks on about 500 ms and
// off about 400 ms, headless as in the window. Samples come once a tick
// (about 55 ms), hence the tolerance.
TEST_F(EditTextTest, TheCursorBlinksOnHalfASecondAndOffFourTenths) {
    Start("wait 4000\nkey Enter\n");
    blinkSamples.clear();
    DosSetTickVector(SampleCursor);
    char buffer[4] = "";
    EXPECT_EQ(EditTextGraphic(kX, kY, kInk, kPaper, buffer, 3), 0);
    DosSetTickVector(nullptr);
    const std::vector<double> on = RunLengths(true);
    const std::vector<double> off = RunLengths(false);
    ASSERT_GE(on.size(), 3u);
    ASSERT_GE(off.size(), 3u);
    for (double ms : on) EXPECT_NEAR(ms, 500.0, 60.0);
    for (double ms : off) EXPECT_NEAR(ms, 400.0, 60.0);
}

}  // namespace
