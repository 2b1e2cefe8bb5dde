// PC/AT BIOS key words (scan code high, character low) for the keys a user
// can type, shared by the SDL back end and the headless script. The words
// are those of interrupt 16h function 00h: the grey cursor keys give
// character 00h (not E0h), and combinations that only the enhanced
// functions report (F11, Ctrl+Up, Alt+Enter, ...) give no word.
#pragma once
#include <cstdint>

enum KeyModifier : unsigned { kModShift = 1, kModCtrl = 2, kModAlt = 4 };

// A named key: "Enter", "Esc", "Backspace", "Tab", "Space", "Up", "Down",
// "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del", "F1".."F10",
// "Pad0".."Pad9", "Pad.", "Pad+", "Pad-", "Pad*", "Pad/", "PadEnter", or a
// single printable character ("a", "A", "+", "\\") typed on a US keyboard.
// Names longer than one character are matched without regard to case. The
// keypad keys are those of NumLock off: Pad8 is Up, Shift+Pad8 is '8'.
// Alt wins over Ctrl, Ctrl over Shift. Returns false for an unknown name or
// a combination the BIOS does not report (it then gives no key word).
bool KeyWordForName(const char* name, unsigned modifiers, uint16_t* word);
// The key word a printable character (20h..7Eh) gives when typed with the
// shift state that produces it. Returns false for other characters.
bool KeyWordForChar(char c, uint16_t* word);
// True when typing the printable character takes Shift ('A', '!', '{').
bool KeyCharNeedsShift(char c);
