/*
 * Maps SDL key events to what a BIOS keyboard reports. Named keys (editing keys, arrows, F1 to F10
 * and the keypad) are looked up by name in the keymap together with a modifier set. Other
 * printable keys become the character they type on a US layout. The modifier state is also folded
 * into the BIOS shift-flag byte.
 */
#include "platform/sdl/sdl_keys.h"

#include "platform/common/keymap.h"

namespace {

struct NamedKey {
    SDL_Keycode code;
    const char* name;
    bool keypadDigit;  // NumLock turns it into a digit, as Shift does
};

// A key found here is reported by its name; any other key falls through to the character path.
constexpr NamedKey kNamedKeys[] = {
    {SDLK_RETURN, "Enter", false},
    {SDLK_ESCAPE, "Esc", false},
    {SDLK_BACKSPACE, "Backspace", false},
    {SDLK_TAB, "Tab", false},
    {SDLK_UP, "Up", false},
    {SDLK_DOWN, "Down", false},
    {SDLK_LEFT, "Left", false},
    {SDLK_RIGHT, "Right", false},
    {SDLK_HOME, "Home", false},
    {SDLK_END, "End", false},
    {SDLK_PAGEUP, "PgUp", false},
    {SDLK_PAGEDOWN, "PgDn", false},
    {SDLK_INSERT, "Ins", false},
    {SDLK_DELETE, "Del", false},
    {SDLK_F1, "F1", false},
    {SDLK_F2, "F2", false},
    {SDLK_F3, "F3", false},
    {SDLK_F4, "F4", false},
    {SDLK_F5, "F5", false},
    {SDLK_F6, "F6", false},
    {SDLK_F7, "F7", false},
    {SDLK_F8, "F8", false},
    {SDLK_F9, "F9", false},
    {SDLK_F10, "F10", false},
    {SDLK_KP_0, "Pad0", true},
    {SDLK_KP_1, "Pad1", true},
    {SDLK_KP_2, "Pad2", true},
    {SDLK_KP_3, "Pad3", true},
    {SDLK_KP_4, "Pad4", true},
    {SDLK_KP_5, "Pad5", true},
    {SDLK_KP_6, "Pad6", true},
    {SDLK_KP_7, "Pad7", true},
    {SDLK_KP_8, "Pad8", true},
    {SDLK_KP_9, "Pad9", true},
    {SDLK_KP_PERIOD, "Pad.", true},
    {SDLK_KP_PLUS, "Pad+", false},
    {SDLK_KP_MINUS, "Pad-", false},
    {SDLK_KP_MULTIPLY, "Pad*", false},
    {SDLK_KP_DIVIDE, "Pad/", false},
    {SDLK_KP_ENTER, "PadEnter", false},
};

// What Shift makes of the keys of a US keyboard's main block.
char UsShifted(char c) {
    // Unshifted and shifted characters in pairs, read two at a time: '1' gives '!'. A character
    // not listed comes back unchanged.
    static constexpr char kPairs[] = "1!2@3#4$5%6^7&8*9(0)-_=+[{]}\\|;:'\",<.>/?`~";
    for (const char* p = kPairs; p[0] != '\0'; p += 2) {
        if (p[0] == c) return p[1];
    }
    return c;
}

unsigned Modifiers(SDL_Keymod mod) {
    unsigned m = 0;
    if (mod & KMOD_SHIFT) m |= kModShift;
    if (mod & KMOD_CTRL) m |= kModCtrl;
    if (mod & KMOD_ALT) m |= kModAlt;
    return m;
}

}  // namespace

bool BiosKeyWordForSdlKey(const SDL_Keysym& key, uint16_t* word) {
    unsigned modifiers = Modifiers(static_cast<SDL_Keymod>(key.mod));
    for (const NamedKey& named : kNamedKeys) {
        if (named.code != key.sym) continue;
        // NumLock flips Shift for keypad digits, so NumLock with Shift gives the cursor key again.
        if (named.keypadDigit && (key.mod & KMOD_NUM)) modifiers ^= kModShift;
        return KeyWordForName(named.name, modifiers, word);
    }
    if (key.sym == SDLK_SPACE) return KeyWordForName("Space", modifiers, word);
    // After Space only 0x21 to 0x7E is left, printable ASCII; F11 and lone modifiers have larger
    // SDL codes and give false.
    if (key.sym <= 0x20 || key.sym >= 0x7F) return false;
    // A key of the main block: SDL names it by the character it gives
    // unshifted (a lower-case letter for the letter keys).
    char c = static_cast<char>(key.sym);
    // With Ctrl or Alt held, the key is named by its unshifted character and the modifiers pick
    // the word, so Ctrl+Shift+A still looks up "a".
    if (modifiers & (kModCtrl | kModAlt)) {
        const char name[2] = {c, '\0'};
        return KeyWordForName(name, modifiers, word);
    }
    const bool letter = c >= 'a' && c <= 'z';
    bool shifted = (modifiers & kModShift) != 0;
    // CapsLock inverts Shift for letters only: Caps with Shift on 'a' gives 'a', while on '1' it
    // still gives '!'.
    if (letter && (key.mod & KMOD_CAPS)) shifted = !shifted;
    if (shifted) c = letter ? static_cast<char>(c - 'a' + 'A') : UsShifted(c);
    return KeyWordForChar(c, word);
}

uint8_t BiosShiftFlagsForSdl(SDL_Keymod mod) {
    uint8_t flags = 0;
    // Bit layout of the BIOS shift byte: right Shift 0x01, left Shift 0x02, Ctrl 0x04, Alt 0x08,
    // then the lock states; 0x80 is never set here.
    if (mod & KMOD_RSHIFT) flags |= 0x01;
    if (mod & KMOD_LSHIFT) flags |= 0x02;
    if (mod & KMOD_CTRL) flags |= 0x04;
    if (mod & KMOD_ALT) flags |= 0x08;
    if (mod & KMOD_SCROLL) flags |= 0x10;
    if (mod & KMOD_NUM) flags |= 0x20;
    if (mod & KMOD_CAPS) flags |= 0x40;
    return flags;
}
