// The text-screen primitives: what each writes, what it leaves alone, and
// that nothing is written outside the 80 x 25 screen.
#include "textui/text_screen.h"

#include <gtest/gtest.h>

#include "tests/support/screen_probe.h"

using probe::AttrAt;
using probe::CharAt;

namespace {

class TextScreen : public probe::SuiteTest {};

TEST_F(TextScreen, WriteTextKeepsOrSetsTheAttribute) {
    FillTextRect(0, 5, 79, 5, 0x1E);
    WriteText(3, 5, KeepAttribute, "ab");
    EXPECT_EQ(CharAt(3, 5), 'a');
    EXPECT_EQ(CharAt(4, 5), 'b');
    EXPECT_EQ(AttrAt(3, 5), 0x1E);
    EXPECT_EQ(AttrAt(5, 5), 0x1E);
    EXPECT_EQ(CharAt(5, 5), ' ');  // nothing for the terminating NUL

    WriteText(3, 5, 0x4F, "c");
    EXPECT_EQ(CharAt(3, 5), 'c');
    EXPECT_EQ(AttrAt(3, 5), 0x4F);
    EXPECT_EQ(AttrAt(4, 5), 0x1E);
}

TEST_F(TextScreen, WriteTextRunsOnIntoTheNextRow) {
    WriteText(78, 2, 0x1F, "xyz");
    EXPECT_EQ(CharAt(78, 2), 'x');
    EXPECT_EQ(CharAt(79, 2), 'y');
    EXPECT_EQ(CharAt(0, 3), 'z');
    EXPECT_EQ(AttrAt(0, 3), 0x1F);
}

TEST_F(TextScreen, WritesPastTheLastCellAreDropped) {
    const auto before = probe::Snapshot();
    WriteText(78, 24, 0x4F, "abcdefgh");
    EXPECT_EQ(CharAt(78, 24), 'a');
    EXPECT_EQ(CharAt(79, 24), 'b');
    auto after = probe::Snapshot();
    // Only the two last cells changed.
    for (int i = 0; i < kTextMemorySize - 4; ++i) ASSERT_EQ(before[i], after[i]) << i;
    // Cells entirely off the screen are ignored, reads give a blank.
    WriteTextCell(80, 24, 0x4F, 'q');
    WriteTextCell(-1, 0, 0x4F, 'q');
    FillTextRect(70, 24, 90, 30, 0x12);
    EXPECT_EQ(ReadTextCell(5, 25), 0x0720);
    EXPECT_EQ(AttrAt(79, 24), 0x12);
}

TEST_F(TextScreen, WriteTextCellKeepsWhatIsAskedToBeKept) {
    WriteTextCell(10, 10, 0x1E, 'A');
    WriteTextCell(10, 10, 0x2F, KeepAttribute);
    EXPECT_EQ(CharAt(10, 10), 'A');
    EXPECT_EQ(AttrAt(10, 10), 0x2F);
    WriteTextCell(10, 10, KeepAttribute, 'B');
    EXPECT_EQ(CharAt(10, 10), 'B');
    EXPECT_EQ(AttrAt(10, 10), 0x2F);
    // Negative values are ordinary values: their low byte is written.
    WriteTextCell(10, 10, -1, -2);
    EXPECT_EQ(CharAt(10, 10), 0xFE);
    EXPECT_EQ(AttrAt(10, 10), 0xFF);
    EXPECT_EQ(ReadTextCell(10, 10), 0xFFFE);
}

TEST_F(TextScreen, FillTextRectBlanksEveryCellOfTheRectangleOnly) {
    const auto before = probe::Snapshot();
    FillTextRect(2, 3, 5, 4, 0x4C);
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 80; ++x) {
            const bool inside = x >= 2 && x <= 5 && y >= 3 && y <= 4;
            const int i = (y * 80 + x) * 2;
            if (inside) {
                EXPECT_EQ(CharAt(x, y), ' ');
                EXPECT_EQ(AttrAt(x, y), 0x4C);
            } else {
                ASSERT_EQ(TextMemory()[i], before[i]);
                ASSERT_EQ(TextMemory()[i + 1], before[i + 1]);
            }
        }
    }
}

TEST_F(TextScreen, DrawTextBoxWithShadow) {
    FillTextRect(0, 0, 79, 24, 0x07);
    WriteText(0, 12, 0x07, "................................................................................");
    DrawTextBox(10, 8, 20, 11, 0x1E, 2, 0x70);
    EXPECT_EQ(CharAt(10, 8), 0xC9);
    EXPECT_EQ(CharAt(20, 8), 0xBB);
    EXPECT_EQ(CharAt(10, 11), 0xC8);
    EXPECT_EQ(CharAt(20, 11), 0xBC);
    for (int x = 11; x < 20; ++x) {
        EXPECT_EQ(CharAt(x, 8), 0xCD);
        EXPECT_EQ(CharAt(x, 11), 0xCD);
    }
    for (int y = 9; y < 11; ++y) {
        EXPECT_EQ(CharAt(10, y), 0xBA);
        EXPECT_EQ(CharAt(20, y), 0xBA);
        EXPECT_EQ(AttrAt(15, y), 0x07);  // the interior is not touched
    }
    EXPECT_EQ(AttrAt(10, 8), 0x1E);
    // Shadow: two columns right from the second row down to the bottom row,
    // and the row below shifted two columns right; characters stay.
    EXPECT_EQ(AttrAt(21, 8), 0x07);
    for (int y = 9; y <= 11; ++y) {
        EXPECT_EQ(AttrAt(21, y), 0x70);
        EXPECT_EQ(AttrAt(22, y), 0x70);
        EXPECT_EQ(AttrAt(23, y), 0x07);
    }
    EXPECT_EQ(AttrAt(11, 12), 0x07);
    for (int x = 12; x <= 22; ++x) {
        EXPECT_EQ(AttrAt(x, 12), 0x70);
        EXPECT_EQ(CharAt(x, 12), '.');
    }
    EXPECT_EQ(AttrAt(23, 12), 0x07);
}

TEST_F(TextScreen, DrawTextBoxWithoutShadowAndNarrowBoxes) {
    FillTextRect(0, 0, 79, 24, 0x07);
    DrawTextBox(30, 2, 31, 4, 0x4C, 1, 0x100);  // low byte 0: no shadow
    EXPECT_EQ(CharAt(30, 2), 0xDA);
    EXPECT_EQ(CharAt(31, 2), 0xBF);
    EXPECT_EQ(CharAt(30, 3), 0xB3);
    EXPECT_EQ(CharAt(31, 3), 0xB3);
    EXPECT_EQ(CharAt(30, 4), 0xC0);
    EXPECT_EQ(CharAt(31, 4), 0xD9);
    for (int y = 2; y <= 5; ++y)
        for (int x = 32; x <= 33; ++x) EXPECT_EQ(AttrAt(x, y), 0x07);
    for (int x = 30; x <= 34; ++x) EXPECT_EQ(AttrAt(x, 5), 0x07);

    DrawTextBox(40, 2, 44, 4, 0x1E, 0, 0);
    EXPECT_EQ(CharAt(40, 2), ' ');
    EXPECT_EQ(AttrAt(42, 2), 0x1E);
}

TEST_F(TextScreen, SaveAndRestoreGiveBackTheExactScreen) {
    struct Rect {
        int16_t x1, y1, x2, y2;
    };
    const Rect cases[] = {{0, 0, 79, 24}, {5, 7, 5, 7}, {70, 20, 79, 24}, {0, 3, 14, 3}};
    for (const Rect& r : cases) {
        probe::Scribble();
        const auto before = probe::Snapshot();
        std::vector<uint8_t> buffer((r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1) * 2);
        SaveTextRect(r.x1, r.y1, r.x2, r.y2, buffer.data());
        // The buffer holds the rectangle row by row, two bytes a cell.
        EXPECT_EQ(buffer[0], CharAt(r.x1, r.y1));
        EXPECT_EQ(buffer[1], AttrAt(r.x1, r.y1));
        EXPECT_EQ(buffer.end()[-1], AttrAt(r.x2, r.y2));
        FillTextRect(0, 0, 79, 24, 0x4F);
        DrawTextBox(r.x1, r.y1, r.x1 + 1, r.y1 + 2, 0x1E, 2, 0x70);
        RestoreTextRect(r.x1, r.y1, r.x2, r.y2, buffer.data());
        for (int y = r.y1; y <= r.y2; ++y)
            for (int x = r.x1; x <= r.x2; ++x) {
                const int i = (y * 80 + x) * 2;
                ASSERT_EQ(TextMemory()[i], before[i]);
                ASSERT_EQ(TextMemory()[i + 1], before[i + 1]);
            }
    }
}

TEST_F(TextScreen, RectanglesReachingOffTheScreenStayInsideIt) {
    probe::Scribble();
    const auto before = probe::Snapshot();
    // A shadowed box at the bottom right corner: its shadow falls off the
    // screen; the save buffer still has the rectangle's full size.
    std::vector<uint8_t> buffer(6 * 4 * 2);
    SaveTextRect(76, 22, 81, 25, buffer.data());
    DrawTextBox(76, 22, 79, 24, 0x1E, 2, 0x70);
    RestoreTextRect(76, 22, 81, 25, buffer.data());
    EXPECT_EQ(probe::Snapshot(), before);
}

}  // namespace
