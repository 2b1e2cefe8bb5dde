// PC/AT BIOS key words (scan code high, character low) for the keys a user
// can type, shared by the SDL back end and the headless script.
#pragma once
#include <cstdint>

enum KeyModifier : unsigned { kModShift = 1, kModCtrl = 2, kModAlt = 4 };

// A named key: "Enter", "Esc", "Backspace", "Tab", "Space", "Up", "Down",
// "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del", "F1".."F10",
// "Pad0".."Pad9", "Pad.", "Pad+", "Pad-", "Pad*", "Pad/", "PadEnter", or a
// single printable character ("a", "A", "+", "\\") typed on a US keyboard.
// Returns false for an unknown name or a combination the BIOS does not
// report (it then gives no key word).
bool KeyWordForName(const char* name, unsigned modifiers, uint16_t* word);
// The key word a printable character (20h..7Eh) gives when typed with the
// shift state that produces it. Returns false for other characters.
bool KeyWordForChar(char c, uint16_t* word);
