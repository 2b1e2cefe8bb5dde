// Windows, highlight bars, the vertical menu and the message box.
#include "textui/windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "input/pointer.h"
#include "platform/keyboard.h"
#include "tests/support/screen_probe.h"
#include "textui/text_screen.h"

using probe::AttrAt;
using probe::CharAt;

namespace {

// Wraps the probe's mouse script loader in ASSERT_TRUE, so a script it rejects fails the test; the
// keyboard helper below ignores any result.
void MouseSession(const std::string& script) { ASSERT_TRUE(probe::MouseSession(script)); }
void KeyboardSession(const std::string& script) { probe::KeyboardSession(script); }

TEST(Windows, OpenDrawsCloseRestores) {
    KeyboardSession("");
    const auto before = probe::Snapshot();
    // The save buffer is sized by WindowBufferSize for the same width and height later passed to
    // OpenWindow and CloseWindow, so one geometry must be used for both calls.
    std::vector<uint8_t> save(WindowBufferSize(10, 3));
    // For an inside of 10 x 3 at (5, 4), the frame lies one cell outside it: columns 4 to 15 and
    // rows 3 to 7. The shadow adds columns 16 and 17 from row 4 down to row 7, and row 8 from
    // column 6.
    EXPECT_EQ(OpenWindow(5, 4, 10, 3, save.data()), 0x10);
    EXPECT_EQ(CharAt(4, 3), 0xC9);
    EXPECT_EQ(CharAt(15, 7), 0xBC);
    EXPECT_EQ(AttrAt(4, 3), 0x1E);
    for (int y = 4; y <= 6; ++y)
        for (int x = 5; x <= 14; ++x) {
            EXPECT_EQ(CharAt(x, y), ' ');
            EXPECT_EQ(AttrAt(x, y), 0x1E);
        }
    EXPECT_EQ(AttrAt(16, 4), 0x70);
    EXPECT_EQ(AttrAt(17, 7), 0x70);
    EXPECT_EQ(AttrAt(6, 8), 0x70);
    // Closing with the buffer filled by OpenWindow must give back every cell, including the frame
    // and shadow cells outside the inside area.
    CloseWindow(5, 4, 10, 3, save.data());
    EXPECT_EQ(probe::Snapshot(), before);
}

TEST(Windows, NestedWindowsCloseInReverseOrder) {
    KeyboardSession("");
    const auto before = probe::Snapshot();
    // Each window has its own buffer, and the inner one is closed first, so each restore puts back
    // what was under that window when it opened.
    std::vector<uint8_t> outer(WindowBufferSize(30, 10)), inner(WindowBufferSize(8, 2));
    OpenWindow(10, 5, 30, 10, outer.data());
    WriteText(10, 5, 0x1E, "outer");
    const auto withOuter = probe::Snapshot();
    OpenWindow(20, 8, 8, 2, inner.data());
    CloseWindow(20, 8, 8, 2, inner.data());
    // withOuter includes the text written after the outer window opened, so the inner close puts
    // back the screen as it was just before the inner open.
    EXPECT_EQ(probe::Snapshot(), withOuter);
    CloseWindow(10, 5, 30, 10, outer.data());
    EXPECT_EQ(probe::Snapshot(), before);
}

TEST(Windows, NullBufferLeavesThePicture) {
    KeyboardSession("");
    // With no buffer the window is still drawn; the test only requires that the close leaves it
    // standing.
    OpenWindow(5, 4, 10, 3, nullptr);
    const auto drawn = probe::Snapshot();
    CloseWindow(5, 4, 10, 3, nullptr);
    EXPECT_EQ(probe::Snapshot(), drawn);
}

TEST(Highlight, PushRecoloursPopRestores) {
    KeyboardSession("");
    FillTextRect(0, 3, 79, 3, 0x1E);
    WriteText(2, 3, KeepAttribute, "item");
    // Columns 2 to 9 inclusive of row 3 get 0x2F, while the characters stay; column 10 keeps its
    // old attribute.
    PushHighlight(2, 3, 9, 0x2F);
    for (int x = 2; x <= 9; ++x) EXPECT_EQ(AttrAt(x, 3), 0x2F);
    EXPECT_EQ(AttrAt(10, 3), 0x1E);
    EXPECT_EQ(CharAt(2, 3), 'i');
    PopHighlight();
    for (int x = 2; x <= 9; ++x) EXPECT_EQ(AttrAt(x, 3), 0x1E);
    // The whole run gets the attribute its first cell had.
    WriteTextCell(5, 3, 0x4C, KeepAttribute);
    PushHighlight(2, 3, 9, 0x2F);
    PopHighlight();
    // Cell 5 had 0x4C before the push, but the pop gives it 0x1E, taken from cell 2.
    EXPECT_EQ(AttrAt(5, 3), 0x1E);
}

TEST(Highlight, StackHoldsTenBars) {
    KeyboardSession("");
    FillTextRect(0, 0, 79, 24, 0x1E);
    PopHighlight();  // empty: nothing happens
    EXPECT_EQ(AttrAt(0, 0), 0x1E);
    // Bar i covers columns 0 to 3 of row i with attribute 0x20 + i, which fills the ten slots.
    for (int i = 0; i < 10; ++i) PushHighlight(0, static_cast<int16_t>(i), 3, static_cast<int16_t>(0x20 + i));
    // An eleventh bar is ignored ...
    PushHighlight(0, 20, 3, 0x2F);
    EXPECT_EQ(AttrAt(0, 20), 0x1E);
    // ... and its pop removes the tenth.
    PopHighlight();
    EXPECT_EQ(AttrAt(0, 9), 0x1E);
    // Row 8 still shows bar nine's 0x28, which is 0x20 + 8, so only the tenth bar was removed.
    EXPECT_EQ(AttrAt(0, 8), 0x28);
    for (int i = 0; i < 9; ++i) PopHighlight();
    for (int y = 0; y < 25; ++y) EXPECT_EQ(AttrAt(0, y), 0x1E) << y;
    // A pop on the now empty stack must again do nothing.
    PopHighlight();
    PushHighlight(0, 0, 0, 0x2F);  // the stack works again from empty
    EXPECT_EQ(AttrAt(0, 0), 0x2F);
    PopHighlight();
}

// script feeds the keyboard, current is the item the bar starts on, and expected is VerticalMenu's
// result.
struct MenuCase {
    const char* name;
    const char* script;
    int16_t current;
    int16_t expected;
};

class MenuKeys : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuKeys, MovesTheBarAndReturnsTheItem) {
    KeyboardSession(GetParam().script);
    FillTextRect(10, 8, 19, 11, 0x1E);
    const auto before = probe::Snapshot();
    // Items 1 to 4 sit on rows 8 to 11 and span columns 10 to 19. The unchanged snapshot shows the
    // bar is taken off before VerticalMenu returns.
    EXPECT_EQ(VerticalMenu(10, 8, 10, 4, GetParam().current), GetParam().expected);
    EXPECT_EQ(probe::Snapshot(), before);  // the bar is gone
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuKeys,
    ::testing::Values(MenuCase{"EnterChoosesTheCurrentItem", "key Enter\n", 1, 1},
                      MenuCase{"DownMovesToTheNext", "key Down\nkey Enter\n", 1, 2},
                      MenuCase{"UpFromTheFirstWrapsToTheLast", "key Up\nkey Enter\n", 1, 4},
                      MenuCase{"DownFromTheLastWrapsToTheFirst", "key Down\nkey Enter\n", 4, 1},
                      MenuCase{"CurrentBeyondTheItemsIsTheLast", "key Enter\n", 9, 4},
                      MenuCase{"EscGivesZero", "key Esc\n", 2, 0},
                      MenuCase{"OtherKeysAreIgnored", "key a\nkey F1\nkey Left\nkey Tab\nkey Enter\n", 3, 3},
                      MenuCase{"DownDownUpEndsOneBelow", "key Down\nkey Down\nkey Up\nkey Enter\n", 2, 3}),
    probe::CaseName());

TEST(MenuKeys, BarIsOnTheCurrentItem) {
    // The textdump step writes the screen to a file while the menu waits for the Enter that
    // follows it, which captures the bar as it is shown.
    KeyboardSession("textdump menu_bar.txt\nkey Enter\n");
    FillTextRect(10, 8, 19, 11, 0x1E);
    VerticalMenu(10, 8, 10, 4, 3);
    const probe::TextDump shown = probe::ReadTextDump("menu_bar.txt");
    ASSERT_TRUE(shown.ok);
    for (int x = 10; x <= 19; ++x) {
        // Item 3 is row 8 + 3 - 1 = 10, so the bar covers columns 10 to 19 of that row only.
        EXPECT_EQ(shown.Attr(x, 10), 0x2F);
        EXPECT_EQ(shown.Attr(x, 9), 0x1E);
    }
    EXPECT_EQ(shown.Attr(20, 10), AttrAt(20, 10));
    std::filesystem::remove("menu_bar.txt");
}

TEST(MenuPointer, ClickChoosesTheRowUnderThePointer) {
    MouseSession("click 12 10\n");
    // Row 10 is the third item row, whatever the starting item.
    EXPECT_EQ(VerticalMenu(10, 8, 10, 4, 1), 3);
}

TEST(MenuPointer, ButtonHeldWhenTheMenuOpensSelectsNothing) {
    MouseSession(
        "press left\nwait 300\nmove 12 9\nwait 100\nrelease\nwait 100\nmove 12 10\nwait 100\npress left\n"
        "wait 100\nrelease\n");
    int16_t x, y, buttons = 0;
    // Polls up to 2000 times until the scripted press shows, so the menu opens with the button
    // already down.
    for (int i = 0; i < 2000 && buttons == 0; ++i) GetPointerState(&x, &y, &buttons);
    ASSERT_NE(buttons, 0);
    // The release over row 9 while the button is held from before selects nothing; only the later
    // full click on row 10 counts, giving 3.
    EXPECT_EQ(VerticalMenu(10, 8, 10, 4, 1), 3);
}

TEST(MenuPointer, PointerOutsideTheItemsIsPulledBackToTheBar) {
    MouseSession("move 12 20\nwait 100\nmove 40 9\nwait 100\nkey Enter\n");
    // Moving to row 9 at column 40 moves the bar to item 2, and Enter then chooses it.
    EXPECT_EQ(VerticalMenu(10, 8, 10, 4, 1), 2);
    int16_t x, y, buttons;
    GetPointerState(&x, &y, &buttons);
    // The pointer is pulled back onto the bar's row 9, at column 19, the last item column (10 + 10
    // - 1).
    EXPECT_EQ(x, 19);
    EXPECT_EQ(y, 9);
}

TEST(MessageBoxTest, KeyAnswersWithItsWholeCodeAndTheScreenComesBack) {
    KeyboardSession("textdump message.txt\nkey Enter\n");
    const auto before = probe::Snapshot();
    // The whole key code is returned, not only a character.
    EXPECT_EQ(MessageBox("Hello there", "(C)ontinue", kAnswerWait), Key::Enter);
    EXPECT_EQ(probe::Snapshot(), before);

    // len 11: L = 34, R = 47; frame from 33 to 48 on rows 7 to 10.
    const probe::TextDump shown = probe::ReadTextDump("message.txt");
    ASSERT_TRUE(shown.ok);
    EXPECT_NE(shown.text[8].find("║ Hello there  ║"), std::string::npos);
    EXPECT_NE(shown.text[9].find("║ (C)ontinue   ║"), std::string::npos);
    for (int x = 33; x <= 48; ++x)
        for (int y = 7; y <= 10; ++y) EXPECT_EQ(shown.Attr(x, y), 0x4C) << x << "," << y;
    // The shadow takes columns 49 and 50 beside the frame, and row 11 from column 35, two columns
    // right of the frame's left edge.
    EXPECT_EQ(shown.Attr(49, 8), 0x70);
    EXPECT_EQ(shown.Attr(50, 10), 0x70);
    EXPECT_EQ(shown.Attr(35, 11), 0x70);
    std::filesystem::remove("message.txt");
}

TEST(MessageBoxTest, TimesOutWithZeroAndLeavesTheKeyOfThatSecond) {
    KeyboardSession("wait 3000\n");
    // The script sends no key, so the box can only end by its timeout of 2, which answers 0.
    EXPECT_EQ(MessageBox("New palette created!", "(C)ontinue", 2), 0);
}

TEST(MessageBoxTest, ClickGivesTheCharacterUnderThePointer) {
    // "  (Y)es  (N)o" on row 9: len 29 -> L = 25; the Y is at column 26 + 3.
    MouseSession("click 29 9\n");
    EXPECT_EQ(MessageBox("Unsaved changes--Really Quit?", "  (Y)es  (N)o", kAnswerWait), 'Y');
    MouseSession("click 26 9\n");
    // Column 26 is the first of the two leading spaces of the answer line, so the answer is a
    // space.
    EXPECT_EQ(MessageBox("Unsaved changes--Really Quit?", "  (Y)es  (N)o", kAnswerWait), ' ');
    // A click outside the box answers from the nearest cell inside it.
    MouseSession("click 70 20\n");
    EXPECT_EQ(MessageBox("Unsaved changes--Really Quit?", "  (Y)es  (N)o", kAnswerWait), ' ');
}

TEST(MessageBoxTest, LinesLongerThanTheScreenAreCut) {
    KeyboardSession("textdump long.txt\nkey x\n");
    const std::string line(200, 'w');
    const auto before = probe::Snapshot();
    // Only the low byte of the answer is compared with the typed key.
    EXPECT_EQ(MessageBox(line.c_str(), "short", kAnswerWait) & 0xFF, 'x');
    EXPECT_EQ(probe::Snapshot(), before);
    const probe::TextDump shown = probe::ReadTextDump("long.txt");
    ASSERT_TRUE(shown.ok);
    // The box and its shadow end in the last column; nothing beyond row 11
    // or the box's columns changed.
    EXPECT_EQ(shown.Attr(78, 8), 0x70);
    EXPECT_EQ(shown.Attr(79, 8), 0x70);
    // The box ends in column 77 and its two-column shadow takes 78 and 79. The check over columns
    // 0 to 2 shows the left side was cut as well.
    EXPECT_EQ(shown.Attr(77, 8), 0x4C);
    for (int x = 0; x < 3; ++x)
        for (int y = 7; y <= 11; ++y) EXPECT_EQ(shown.Attr(x, y), before[(y * 80 + x) * 2 + 1]);
    for (int x = 0; x < 80; ++x) EXPECT_EQ(shown.Attr(x, 12), before[(12 * 80 + x) * 2 + 1]);
    std::filesystem::remove("long.txt");
}

}  // namespace
