// Key words of the PC/AT keyboard BIOS (interrupt 16h function 00h).
#include <gtest/gtest.h>

#include "platform/common/keymap.h"

namespace {

// One expected result: a key name, the modifier bits passed with it, and the 16-bit word the BIOS
// would report, with the scan code in the high byte and the character in the low byte (Enter is
// 1Ch and 0Dh). The refused table reuses it with word 0.
struct NamedCase {
    const char* name;
    unsigned modifiers;
    uint16_t word;
};

// One-letter aliases keep the table lines short; they are combined with | as in the Alt-and-Ctrl
// case.
constexpr unsigned S = kModShift;
constexpr unsigned C = kModCtrl;
constexpr unsigned A = kModAlt;

// Name matching ignores case ("enter", "ESC", "f5"). A modifier that changes nothing is still
// accepted (Shift+Esc, Ctrl+Space). When Alt and Ctrl are both given, as in the last entry, the
// Alt word 2D00h is expected.
constexpr NamedCase kWords[] = {
    {"Enter", 0, 0x1C0D},
    {"Esc", 0, 0x011B},
    {"Backspace", 0, 0x0E08},
    {"Tab", 0, 0x0F09},
    {"Tab", S, 0x0F00},
    {"Space", 0, 0x3920},
    {"enter", 0, 0x1C0D},
    {"ESC", S, 0x011B},
    {"Enter", C, 0x1C0A},
    {"Backspace", C, 0x0E7F},
    {"Space", C, 0x3920},
    // Grey keys: character 0, not E0h.
    {"Up", 0, 0x4800},
    {"Down", 0, 0x5000},
    {"Left", 0, 0x4B00},
    {"Right", 0, 0x4D00},
    {"Home", 0, 0x4700},
    {"End", 0, 0x4F00},
    {"PgUp", 0, 0x4900},
    {"PgDn", 0, 0x5100},
    {"Ins", 0, 0x5200},
    {"Del", 0, 0x5300},
    {"Up", S, 0x4800},
    {"Left", C, 0x7300},
    {"Right", C, 0x7400},
    {"Home", C, 0x7700},
    {"End", C, 0x7500},
    {"PgUp", C, 0x8400},
    {"PgDn", C, 0x7600},
    // Function keys and their Shift, Ctrl and Alt rows.
    {"F1", 0, 0x3B00},
    {"F10", 0, 0x4400},
    {"F1", S, 0x5400},
    {"F10", S, 0x5D00},
    {"F1", C, 0x5E00},
    {"F10", C, 0x6700},
    {"F1", A, 0x6800},
    {"F10", A, 0x7100},
    {"f5", 0, 0x3F00},
    // Keypad with NumLock off: navigation plain, digits with Shift.
    {"Pad8", 0, 0x4800},
    {"Pad8", S, 0x4838},
    {"Pad2", S, 0x5032},
    {"Pad6", S, 0x4D36},
    {"Pad4", S, 0x4B34},
    {"Pad0", 0, 0x5200},
    {"Pad0", S, 0x5230},
    {"Pad5", S, 0x4C35},
    {"Pad7", C, 0x7700},
    {"Pad.", 0, 0x5300},
    {"Pad.", S, 0x532E},
    {"Pad+", 0, 0x4E2B},
    {"Pad-", 0, 0x4A2D},
    {"Pad*", 0, 0x372A},
    {"Pad/", 0, 0x352F},
    {"PadEnter", 0, 0x1C0D},
    // Printable characters as themselves, with the Shift they need.
    {"a", 0, 0x1E61},
    {"A", 0, 0x1E41},
    {"a", S, 0x1E41},
    {"z", 0, 0x2C7A},
    {"1", 0, 0x0231},
    {"!", 0, 0x0221},
    {"1", S, 0x0221},
    {"+", 0, 0x0D2B},
    {"=", 0, 0x0D3D},
    {"\\", 0, 0x2B5C},
    {"|", 0, 0x2B7C},
    {"/", 0, 0x352F},
    {"?", 0, 0x353F},
    {"-", 0, 0x0C2D},
    {"_", 0, 0x0C5F},
    {"`", 0, 0x2960},
    {"~", 0, 0x297E},
    {"'", 0, 0x2827},
    {"\"", 0, 0x2822},
    {" ", 0, 0x3920},
    // Ctrl and Alt with characters.
    {"a", C, 0x1E01},
    {"A", C, 0x1E01},
    {"z", C, 0x2C1A},
    {"[", C, 0x1A1B},
    {"\\", C, 0x2B1C},
    {"-", C, 0x0C1F},
    {"2", C, 0x0300},
    {"@", C, 0x0300},
    {"6", C, 0x071E},
    {"x", A, 0x2D00},
    {"X", A, 0x2D00},
    {"1", A, 0x7800},
    {"0", A, 0x8100},
    {"=", A, 0x8300},
    {"x", A | C, 0x2D00},
};

// ASSERT stops at the first refused name, and the message gives the name and modifier bits. A
// wrong word is printed in hex.
TEST(KeyWordForName, GivesThePcAtBiosWords) {
    for (const NamedCase& c : kWords) {
        uint16_t word = 0;
        ASSERT_TRUE(KeyWordForName(c.name, c.modifiers, &word)) << c.name << " modifiers " << c.modifiers;
        EXPECT_EQ(word, c.word) << std::hex << c.name << " modifiers " << c.modifiers;
    }
}

// This covers names outside the set (F11, F0, the leading zero of F01, Pad10, the empty string).
// It also covers modifier combinations that have no word here, such as Ctrl+Up and Alt+Enter,
// plain Pad5 (only Shift+Pad5 has a word), and control or non-ASCII bytes.
TEST(KeyWordForName, RefusesUnknownNamesAndWhatFunctionZeroDoesNotReport) {
    const NamedCase refused[] = {
        {"Return", 0, 0}, {"F11", 0, 0}, {"F0", 0, 0},   {"F01", 0, 0},   {"Pad10", 0, 0}, {"", 0, 0},
        {"Up", C, 0},     {"Ins", C, 0}, {"Tab", C, 0},  {"Enter", A, 0}, {"Esc", A, 0},   {"Up", A, 0},
        {"1", C, 0},      {";", A, 0},   {"Pad5", 0, 0}, {"Pad8", A, 0},  {"\x01", 0, 0},  {"\xE9", 0, 0},
    };
    for (const NamedCase& c : refused) {
        // The preset 1234h shows that a refusal leaves the output word untouched.
        uint16_t word = 0x1234;
        EXPECT_FALSE(KeyWordForName(c.name, c.modifiers, &word)) << c.name << " modifiers " << c.modifiers;
        EXPECT_EQ(word, 0x1234);
    }
}

// For each byte from 20h to 7Eh, the word must carry that byte as its character with a nonzero
// scan code. It must also equal the word for the one-character name with no modifiers, so 'A'
// gives 1E41h both ways.
TEST(KeyWordForChar, EveryPrintableCharacterGivesItsOwnCharacterByte) {
    for (int c = 0x20; c <= 0x7E; ++c) {
        uint16_t word = 0;
        ASSERT_TRUE(KeyWordForChar(static_cast<char>(c), &word)) << c;
        EXPECT_EQ(word & 0xFF, c);
        EXPECT_NE(word >> 8, 0) << c;
        // The same word as the character typed by name.
        const char name[2] = {static_cast<char>(c), 0};
        uint16_t byName = 0;
        ASSERT_TRUE(KeyWordForName(name, 0, &byName));
        EXPECT_EQ(word, byName);
    }
    uint16_t word = 0;
    // Newline and 7Fh lie outside the printable range and are refused.
    EXPECT_FALSE(KeyWordForChar('\n', &word));
    EXPECT_FALSE(KeyWordForChar('\x7F', &word));
    EXPECT_TRUE(KeyCharNeedsShift('A'));
    EXPECT_TRUE(KeyCharNeedsShift('{'));
    EXPECT_FALSE(KeyCharNeedsShift('a'));
    EXPECT_FALSE(KeyCharNeedsShift(' '));
}

}  // namespace
