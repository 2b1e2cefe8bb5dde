// The PC/AT keyboard BIOS's key words, as interrupt 16h function 00h
// returns them.
#include "platform/common/keymap.h"

#include <strings.h>
#include <cstring>

namespace {

// A key of the typewriter block: its scan code, the characters it types
// without and with Shift, and the words of Ctrl and Alt (0: none).
struct CharKey {
    uint8_t scan;
    char normal;
    char shifted;
    // Ctrl and Alt are whole words rather than derived from the characters, because Ctrl gives a
    // control code (or nothing) and Alt gives character 00h.
    uint16_t ctrl;
    uint16_t alt;
};

// CharKeyWord walks this in order and takes the first entry whose normal or shifted character
// matches. Space has the same character on both sides, so it never picks up Shift.
constexpr CharKey kCharKeys[] = {
    {0x02, '1', '!', 0, 0x7800},      {0x03, '2', '@', 0x0300, 0x7900}, {0x04, '3', '#', 0, 0x7A00},
    {0x05, '4', '$', 0, 0x7B00},      {0x06, '5', '%', 0, 0x7C00},      {0x07, '6', '^', 0x071E, 0x7D00},
    {0x08, '7', '&', 0, 0x7E00},      {0x09, '8', '*', 0, 0x7F00},      {0x0A, '9', '(', 0, 0x8000},
    {0x0B, '0', ')', 0, 0x8100},      {0x0C, '-', '_', 0x0C1F, 0x8200}, {0x0D, '=', '+', 0, 0x8300},
    {0x1A, '[', '{', 0x1A1B, 0},      {0x1B, ']', '}', 0x1B1D, 0},      {0x27, ';', ':', 0, 0},
    {0x28, '\'', '"', 0, 0},          {0x29, '`', '~', 0, 0},           {0x2B, '\\', '|', 0x2B1C, 0},
    {0x33, ',', '<', 0, 0},           {0x34, '.', '>', 0, 0},           {0x35, '/', '?', 0, 0},
    {0x39, ' ', ' ', 0x3920, 0x3920},
};

// Scan codes of the letters a..z.
constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                     0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// A named key: its words plain, with Shift, Ctrl and Alt (0: none).
struct NamedKey {
    const char* name;
    uint16_t normal;
    uint16_t shifted;
    uint16_t ctrl;
    uint16_t alt;
};

// KeyWordForName matches these without regard to case. Enter and PadEnter carry identical words,
// as do each cursor key and its NumLock-off keypad twin, so a consumer cannot tell them apart.
constexpr NamedKey kNamedKeys[] = {
    {"Enter", 0x1C0D, 0x1C0D, 0x1C0A, 0},
    {"Esc", 0x011B, 0x011B, 0x011B, 0},
    {"Backspace", 0x0E08, 0x0E08, 0x0E7F, 0},
    {"Tab", 0x0F09, 0x0F00, 0, 0},
    {"Space", 0x3920, 0x3920, 0x3920, 0x3920},
    {"Up", 0x4800, 0x4800, 0, 0},
    {"Down", 0x5000, 0x5000, 0, 0},
    {"Left", 0x4B00, 0x4B00, 0x7300, 0},
    {"Right", 0x4D00, 0x4D00, 0x7400, 0},
    {"Home", 0x4700, 0x4700, 0x7700, 0},
    {"End", 0x4F00, 0x4F00, 0x7500, 0},
    {"PgUp", 0x4900, 0x4900, 0x8400, 0},
    {"PgDn", 0x5100, 0x5100, 0x7600, 0},
    {"Ins", 0x5200, 0x5200, 0, 0},
    {"Del", 0x5300, 0x5300, 0, 0},
    // The keypad with NumLock off: Shift gives the digits. Keypad 5 alone
    // gives nothing through function 00h; Alt with a digit composes a
    // character code, not a key.
    {"Pad0", 0x5200, 0x5230, 0, 0},
    {"Pad1", 0x4F00, 0x4F31, 0x7500, 0},
    {"Pad2", 0x5000, 0x5032, 0, 0},
    {"Pad3", 0x5100, 0x5133, 0x7600, 0},
    {"Pad4", 0x4B00, 0x4B34, 0x7300, 0},
    {"Pad5", 0, 0x4C35, 0, 0},
    {"Pad6", 0x4D00, 0x4D36, 0x7400, 0},
    {"Pad7", 0x4700, 0x4737, 0x7700, 0},
    {"Pad8", 0x4800, 0x4838, 0, 0},
    {"Pad9", 0x4900, 0x4939, 0x8400, 0},
    {"Pad.", 0x5300, 0x532E, 0, 0},
    {"Pad+", 0x4E2B, 0x4E2B, 0, 0},
    {"Pad-", 0x4A2D, 0x4A2D, 0, 0},
    {"Pad*", 0x372A, 0x372A, 0, 0},
    {"Pad/", 0x352F, 0x352F, 0, 0},
    {"PadEnter", 0x1C0D, 0x1C0D, 0x1C0A, 0},
};

// Function keys F1..F10: plain 3Bh.., Shift 54h.., Ctrl 5Eh.., Alt 68h...
bool FunctionKeyWord(const char* name, unsigned modifiers, uint16_t* word) {
    // Accepts "F" or "f" followed by one or two decimal digits.
    if (name[0] != 'F' && name[0] != 'f') return false;
    int number = 0;
    const char* digits = name + 1;
    // Longer digit strings are turned away before the loop, so the number stays below 100 and
    // cannot overflow.
    if (*digits == '\0' || std::strlen(digits) > 2) return false;
    for (const char* p = digits; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return false;
        number = number * 10 + (*p - '0');
    }
    // A leading zero ("F01") and anything outside 1..10 ("F11") fail.
    if (number < 1 || number > 10 || digits[0] == '0') return false;
    // F5 plain gives 3Bh+4 = 3Fh, word 3F00h; with Alt it gives 68h+4 = 6Ch, word 6C00h. Alt is
    // tested first, so Alt+Shift+F5 still gives 6C00h. The character byte is always 00h.
    uint8_t scan = static_cast<uint8_t>(0x3B + number - 1);
    if (modifiers & kModAlt) {
        scan = static_cast<uint8_t>(0x68 + number - 1);
    } else if (modifiers & kModCtrl) {
        scan = static_cast<uint8_t>(0x5E + number - 1);
    } else if (modifiers & kModShift) {
        scan = static_cast<uint8_t>(0x54 + number - 1);
    }
    *word = static_cast<uint16_t>(scan << 8);
    return true;
}

// Alt wins over Ctrl, and Ctrl over Shift. A zero in the chosen slot means the BIOS gives no word,
// so it returns false and leaves *word untouched.
bool Pick(uint16_t normal, uint16_t shifted, uint16_t ctrl, uint16_t alt, unsigned modifiers, uint16_t* word) {
    uint16_t chosen = normal;
    if (modifiers & kModAlt) {
        chosen = alt;
    } else if (modifiers & kModCtrl) {
        chosen = ctrl;
    } else if (modifiers & kModShift) {
        chosen = shifted;
    }
    if (chosen == 0) return false;
    *word = chosen;
    return true;
}

// The physical key that types `c`, and whether it takes Shift.
bool CharKeyWord(char c, unsigned modifiers, uint16_t* word) {
    // Lowercase letters fold to uppercase without Shift, while an uppercase input adds Shift. So
    // "A" yields its shifted word even with no modifiers.
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z')
        modifiers |= kModShift;
    if (c >= 'A' && c <= 'Z') {
        const int letter = c - 'A';
        // For 'c': letter 2, scan 2Eh. Plain gives 2E63h, Shift 2E43h, Ctrl 2E03h (letter + 1 is
        // the control code) and Alt 2E00h. The Alt word is never zero, so Alt with any letter
        // succeeds.
        const uint16_t scan = static_cast<uint16_t>(kLetterScan[letter] << 8);
        return Pick(static_cast<uint16_t>(scan | ('a' + letter)), static_cast<uint16_t>(scan | ('A' + letter)),
                    static_cast<uint16_t>(scan | (letter + 1)), scan, modifiers, word);
    }
    for (const CharKey& key : kCharKeys) {
        if (key.normal != c && key.shifted != c) continue;
        // A character found only on the shifted side adds Shift. For example, '!' takes key 02h
        // and gives 0221h.
        if (key.shifted == c && key.normal != c) modifiers |= kModShift;
        const uint16_t scan = static_cast<uint16_t>(key.scan << 8);
        return Pick(static_cast<uint16_t>(scan | static_cast<uint8_t>(key.normal)),
                    static_cast<uint16_t>(scan | static_cast<uint8_t>(key.shifted)), key.ctrl, key.alt, modifiers,
                    word);
    }
    // Characters that sit on no key here give no word.
    return false;
}

}  // namespace

bool KeyWordForName(const char* name, unsigned modifiers, uint16_t* word) {
    if (name == nullptr || word == nullptr || *name == '\0') return false;
    // A one-character name always goes to character lookup, so "F" is Shift+F and never a function
    // key.
    if (name[1] == '\0') return CharKeyWord(name[0], modifiers, word);
    for (const NamedKey& key : kNamedKeys) {
        if (strcasecmp(name, key.name) == 0) return Pick(key.normal, key.shifted, key.ctrl, key.alt, modifiers, word);
    }
    // Names missing from the table get one last try as F1..F10; anything else fails.
    return FunctionKeyWord(name, modifiers, word);
}

bool KeyWordForChar(char c, uint16_t* word) {
    // Rejects control characters and bytes above 7Eh, including the negative values of a signed
    // char.
    if (word == nullptr || c < 0x20 || c > 0x7E) return false;
    // Passes no modifiers, because CharKeyWord adds Shift itself where the character needs it. '{'
    // therefore gives 1A7Bh.
    return CharKeyWord(c, 0, word);
}

bool KeyCharNeedsShift(char c) {
    // Follows the same Shift rule as CharKeyWord: lowercase letters, digits and space return
    // false.
    if (c >= 'A' && c <= 'Z') return true;
    for (const CharKey& key : kCharKeys) {
        if (key.shifted == c && key.normal != c) return true;
    }
    return false;
}
