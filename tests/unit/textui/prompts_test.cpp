// Line editing, the prompt box, help screens and WaitKeyOrClick.
#include "textui/prompts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "input/pointer.h"
#include "platform/keyboard.h"
#include "tests/support/screen_probe.h"
#include "textui/text_screen.h"

using probe::AttrAt;
using probe::CharAt;

namespace {

// Wraps probe::KeyboardSession so the tests below can call it without the namespace.
void KeyboardSession(const std::string& script) { probe::KeyboardSession(script); }

// max is the field length. result is the expected return: the text's length on Enter, or 0 on Esc
// or an empty Enter. text is the buffer's contents afterwards.
struct EditCase {
    const char* name;
    const char* initial;
    int16_t max;
    const char* script;
    int16_t result;
    const char* text;
};

class EditLineKeys : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditLineKeys, EditsAtTheEndOnly) {
    const EditCase& c = GetParam();
    KeyboardSession(c.script);
    char buffer[100];
    // The '#' fill reveals any byte written beyond the text's NUL.
    std::memset(buffer, '#', sizeof buffer);
    std::strcpy(buffer, c.initial);
    // The field's row is coloured first so every cell EditLine writes to already has an attribute.
    FillTextRect(0, 5, 79, 5, 0x1F);
    EXPECT_EQ(EditLine(10, 5, c.max, buffer), c.result);
    EXPECT_STREQ(buffer, c.text);
    // Nothing is written past the field (or the longer initial text) and its NUL.
    const std::size_t end = std::max(std::strlen(c.initial), static_cast<std::size_t>(c.max)) + 1;
    EXPECT_EQ(buffer[end], '#');
}

// In LongerInitialTextCanOnlyShrink, "abcdef" is already longer than the 3-column field, so x is
// ignored and one Backspace leaves "abcde", length 5.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditLineKeys,
    ::testing::Values(
        EditCase{"BackspacesAndTypesAtTheEnd", "abc", 8, "key Backspace\nkey Backspace\nkey x\nkey Enter\n", 2, "ax"},
        EditCase{"EscPutsTheTextBack", "abc", 8, "key Backspace\nkey Backspace\nkey x\nkey Esc\n", 0, "abc"},
        EditCase{"EnterOnNothingGivesZero", "", 8, "key Enter\n", 0, ""},
        EditCase{"CursorAndFunctionKeysAreIgnored", "ab", 8, "key Left\nkey Up\nkey F1\nkey Del\nkey Enter\n", 2, "ab"},
        EditCase{"TypingStopsAtTheFieldLength", "", 3, "type abcdef\nkey Enter\n", 3, "abc"},
        EditCase{"BackspaceOnNothingDoesNothing", "", 8, "key Backspace\ntype 7\nkey Enter\n", 1, "7"},
        EditCase{"SpaceBackslashAndTabAreTyped", "", 8, "type a b\\\nkey Tab\nkey Enter\n", 5, "a b\\\t"},
        // An initial text longer than the field can only shrink.
        EditCase{"LongerInitialTextCanOnlyShrink", "abcdef", 3, "key x\nkey Backspace\nkey Enter\n", 5, "abcde"}),
    probe::CaseName());

TEST(EditLine, ShowsTheTextInTheColoursOnScreenAndParksTheCursor) {
    KeyboardSession("textdump edit.txt\ntype Z\nkey Backspace\nkey Enter\n");
    FillTextRect(0, 5, 79, 5, 0x1F);
    WriteTextCell(12, 5, 0x4C, KeepAttribute);
    char buffer[20] = "abc";
    EXPECT_EQ(EditLine(10, 5, 8, buffer), 3);
    // Z typed and then erased leaves a blank after "abc".
    EXPECT_EQ(probe::Row(5, 10, 4), "abc ");
    // The attribute already at column 12 survives the edit, and column 13 keeps the row's
    // attribute.
    EXPECT_EQ(AttrAt(12, 5), 0x4C);
    EXPECT_EQ(AttrAt(13, 5), 0x1F);
    std::filesystem::remove("edit.txt");
}

TEST(PromptBox, WindowSizedToPromptAndFieldAndRestored) {
    KeyboardSession("textdump prompt.txt\ntype LEVEL1\nkey Enter\n");
    const auto before = probe::Snapshot();
    char buffer[60] = "";
    // 6 is the length of "LEVEL1".
    EXPECT_EQ(PromptBox(2, 7, 50, "Save game as:", buffer), 6);
    EXPECT_STREQ(buffer, "LEVEL1");
    EXPECT_EQ(probe::Snapshot(), before);

    // 13 + 50 + 2 = 65 columns of interior from column 2: frame at 1 and 67.
    const probe::TextDump shown = probe::ReadTextDump("prompt.txt");
    ASSERT_TRUE(shown.ok);
    // The dump is taken before any key. So one blank, the 13-character prompt and 51 blanks make
    // up the 65 interior columns, with the 50-column field still empty.
    EXPECT_NE(shown.text[7].find("║ Save game as:" + std::string(51, ' ') + "║"), std::string::npos);
    EXPECT_EQ(shown.Attr(1, 7), 0x1E);
    EXPECT_EQ(shown.Attr(66, 7), 0x1E);
    EXPECT_EQ(shown.Attr(67, 7), 0x1E);
    // Column 68 lies outside the window's right frame.
    EXPECT_EQ(shown.Attr(68, 7), 0x70);
    std::filesystem::remove("prompt.txt");
}

TEST(PromptBox, ATextLongerThanTheFieldShowsItsTailInsideTheWindow) {
    // A path of a deep work area: 50 characters in a 30-column field.
    const std::string path = "AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\x.pal";
    KeyboardSession("textdump long.txt\nkey Backspace\ntextdump shorter.txt\nkey Enter\n");
    const auto before = probe::Snapshot();
    char buffer[82];
    std::strcpy(buffer, path.c_str());
    // One Backspace leaves 49 characters, and that is the return.
    EXPECT_EQ(PromptBox(2, 7, 30, "Save as:", buffer), 49);
    EXPECT_EQ(std::string(buffer), path.substr(0, 49));
    EXPECT_EQ(probe::Snapshot(), before);  // nothing left outside the window
    // 8 + 30 + 2 = 40 columns of interior from column 2: frame at 1 and 42.
    const probe::TextDump shown = probe::ReadTextDump("long.txt");
    const probe::TextDump shorter = probe::ReadTextDump("shorter.txt");
    std::filesystem::remove("long.txt");
    std::filesystem::remove("shorter.txt");
    ASSERT_TRUE(shown.ok && shorter.ok);
    // The first dump shows the last 30 of the 50 characters (from index 20) and a blank before the
    // frame. After the Backspace, the 49 characters are shown from index 19.
    EXPECT_NE(shown.text[7].find("║ Save as:" + path.substr(20) + " ║"), std::string::npos);
    EXPECT_NE(shorter.text[7].find("║ Save as:" + path.substr(19, 30) + " ║"), std::string::npos);
}

class HelpScreen : public ::testing::Test {
protected:
    // The help file is removed after each test, whatever the outcome.
    void TearDown() override { std::filesystem::remove("tsthelp.hlp"); }
    static void WriteHelp(const std::string& bytes) { std::ofstream("tsthelp.hlp", std::ios::binary) << bytes; }
};

TEST_F(HelpScreen, MissingFileShowsNothing) {
    KeyboardSession("");
    const auto before = probe::Snapshot();
    EXPECT_EQ(ShowHelpScreen("nohelp.hlp"), 0);
    EXPECT_EQ(probe::Snapshot(), before);
}

TEST_F(HelpScreen, WholeImageShownUntilAKey) {
    std::string image;
    // 2000 cells, each a letter and attribute 1Eh, make a full 4000-byte screen.
    for (int i = 0; i < 2000; ++i) image += std::string{static_cast<char>('A' + i % 26), '\x1E'};
    WriteHelp(image);
    KeyboardSession("key q\n");
    EXPECT_EQ(ShowHelpScreen("tsthelp.hlp"), 1);
    EXPECT_EQ(std::memcmp(TextMemory(), image.data(), 4000), 0);
    EXPECT_FALSE(BiosKeyWaiting()) << "the key is consumed";
}

TEST_F(HelpScreen, ShortFileFillsTheRestWithFF) {
    // The file's bytes fill the cells in order: 'H' is a character, 'i' its attribute and 1Fh the
    // next character. Every byte after the file's end is FFh.
    WriteHelp("Hi\x1F");
    KeyboardSession("key q\n");
    EXPECT_EQ(ShowHelpScreen("tsthelp.hlp"), 1);
    EXPECT_EQ(CharAt(0, 0), 'H');
    EXPECT_EQ(AttrAt(0, 0), 'i');
    EXPECT_EQ(CharAt(1, 0), 0x1F);
    EXPECT_EQ(AttrAt(1, 0), 0xFF);
    EXPECT_EQ(CharAt(79, 24), 0xFF);
    EXPECT_EQ(AttrAt(79, 24), 0xFF);
}

TEST_F(HelpScreen, LongerFileShowsOnlyOneScreen) {
    // Only the first 4000 bytes are shown, so the last cell is still 'a'.
    WriteHelp(std::string(4000, 'a') + std::string(10000, 'b'));
    KeyboardSession("key q\n");
    EXPECT_EQ(ShowHelpScreen("tsthelp.hlp"), 1);
    EXPECT_EQ(CharAt(79, 24), 'a');
    EXPECT_EQ(AttrAt(79, 24), 'a');
}

TEST(WaitKeyOrClick, KeyClickOrTimeOut) {
    KeyboardSession("key Enter\n");
    EXPECT_EQ(WaitKeyOrClick(5), Key::Enter);
    EXPECT_FALSE(BiosKeyWaiting());

    // The script waits longer than the limit, so the call times out and returns 0.
    KeyboardSession("wait 3000\n");
    EXPECT_EQ(WaitKeyOrClick(2), 0);

    ASSERT_TRUE(probe::MouseSession("click 5 5\n"));
    // A click returns 1, and only once the button has been released.
    EXPECT_EQ(WaitKeyOrClick(30), 1);
    int16_t x, y, buttons;
    GetPointerState(&x, &y, &buttons);
    EXPECT_EQ(buttons, 0) << "returns after the release";
}

}  // namespace
