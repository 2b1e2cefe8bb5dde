// Host key presses as the keyboard BIOS reports them in the SDL window.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_keys.h"

namespace {

// Only sym and mod are set; the value-initialisation leaves the scancode and every other field
// zero, so the functions under test get nothing else to go by.
SDL_Keysym Key(SDL_Keycode sym, uint16_t mod = KMOD_NONE) {
    SDL_Keysym k{};
    k.sym = sym;
    k.mod = mod;
    return k;
}

// Each expected word holds the scan code in the high byte and the character in the low byte. For
// example, 0x1E61 is scan 1Eh with 'a', Ctrl+A keeps the scan and gives character 01h, and Alt+X
// and the arrows give character 0.
TEST(SdlKeys, KeyWords) {
    const struct {
        SDL_Keycode sym;
        uint16_t mod;
        uint16_t word;
    } cases[] = {
        {SDLK_a, KMOD_NONE, 0x1E61},
        {SDLK_a, KMOD_LSHIFT, 0x1E41},
        {SDLK_a, KMOD_CAPS, 0x1E41},                // Caps Lock shifts the letters
        {SDLK_a, KMOD_CAPS | KMOD_RSHIFT, 0x1E61},  // and Shift undoes it
        {SDLK_1, KMOD_CAPS, 0x0231},                // but not the digits
        {SDLK_1, KMOD_LSHIFT, 0x0221},              // '!'
        {SDLK_SLASH, KMOD_RSHIFT, 0x353F},          // '?'
        {SDLK_BACKSLASH, KMOD_NONE, 0x2B5C},
        {SDLK_a, KMOD_LCTRL, 0x1E01},
        {SDLK_x, KMOD_LALT, 0x2D00},
        {SDLK_SPACE, KMOD_NONE, 0x3920},
        {SDLK_RETURN, KMOD_NONE, 0x1C0D},
        {SDLK_ESCAPE, KMOD_NONE, 0x011B},
        {SDLK_BACKSPACE, KMOD_NONE, 0x0E08},
        {SDLK_TAB, KMOD_NONE, 0x0F09},
        {SDLK_UP, KMOD_NONE, 0x4800},
        {SDLK_UP, KMOD_LSHIFT, 0x4800},
        {SDLK_PAGEDOWN, KMOD_NONE, 0x5100},
        {SDLK_F1, KMOD_NONE, 0x3B00},
        {SDLK_F10, KMOD_NONE, 0x4400},
        {SDLK_KP_8, KMOD_NONE, 0x4800},               // keypad, Num Lock off: an arrow
        {SDLK_KP_8, KMOD_NUM, 0x4838},                // Num Lock on: the digit
        {SDLK_KP_8, KMOD_NUM | KMOD_LSHIFT, 0x4800},  // Shift turns Num Lock round
        {SDLK_KP_8, KMOD_LSHIFT, 0x4838},
        {SDLK_KP_ENTER, KMOD_NONE, 0x1C0D},
        {SDLK_KP_PLUS, KMOD_NUM, 0x4E2B},
    };
    for (const auto& c : cases) {
        uint16_t word = 0;
        SCOPED_TRACE(testing::Message() << SDL_GetKeyName(c.sym) << " mod " << std::hex << c.mod);
        // ASSERT ends the whole test at the first key that maps to no word, so the cases after it
        // go unchecked.
        ASSERT_TRUE(BiosKeyWordForSdlKey(Key(c.sym, c.mod), &word));
        EXPECT_EQ(word, c.word);
    }
}

// Lone modifier and lock keys, F11, F12, Print Screen, keypad 5 with Num Lock off and an unlisted
// raw code must all be refused.
TEST(SdlKeys, KeysTheBiosDoesNotReport) {
    const SDL_Keycode none[] = {SDLK_LSHIFT,      SDLK_RCTRL, SDLK_LALT,
                                SDLK_CAPSLOCK,    SDLK_F11,   SDLK_F12,
                                SDLK_PRINTSCREEN, SDLK_KP_5,  static_cast<SDL_Keycode>(0xFC)};
    for (SDL_Keycode sym : none) {
        // The word starts non-zero, but only the return value is checked, not whether the word is
        // touched.
        uint16_t word = 0xBEEF;
        EXPECT_FALSE(BiosKeyWordForSdlKey(Key(sym), &word)) << SDL_GetKeyName(sym);
    }
}

// The result is the BIOS shift-flag byte: bit 0 is right Shift, bit 1 left Shift, bit 2 Ctrl and
// bit 3 Alt. Bits 4 to 6 are Scroll, Num and Caps Lock, so all three locks give 10h+20h+40h = 70h.
TEST(SdlKeys, ShiftFlags) {
    EXPECT_EQ(BiosShiftFlagsForSdl(KMOD_NONE), 0x00);
    EXPECT_EQ(BiosShiftFlagsForSdl(KMOD_RSHIFT), 0x01);
    EXPECT_EQ(BiosShiftFlagsForSdl(KMOD_LSHIFT), 0x02);
    EXPECT_EQ(BiosShiftFlagsForSdl(KMOD_RCTRL), 0x04);
    EXPECT_EQ(BiosShiftFlagsForSdl(KMOD_LALT), 0x08);
    EXPECT_EQ(BiosShiftFlagsForSdl(static_cast<SDL_Keymod>(KMOD_NUM | KMOD_CAPS | KMOD_SCROLL)), 0x70);
}

}  // namespace
