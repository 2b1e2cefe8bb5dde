// The headless back end's script: one command a line, '#' starts a comment.
//   key K            one keystroke: a printable character or a key name,
//                    with optional Shift+, Ctrl+, Alt+ prefixes
//   type TEXT        the rest of the line, one keystroke a character
//   move X Y         the pointer to (X, Y): pixels in mode 13h, cells in text
//   press left|right|both, release
//   click X Y [left|right|both]
//   stick X Y [BUTTONS]
//   wait MS
//   screenshot FILE.png, textdump FILE, sounddump FILE.wav
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class ScriptAction { Key, Move, Buttons, Stick, Wait, Screenshot, Textdump, Sounddump };

// One step of a script; `type` and `click` become several.
struct ScriptStep {
    ScriptAction action = ScriptAction::Wait;
    int line = 0;
    uint16_t keyWord = 0;    // Key
    uint8_t shiftFlags = 0;  // Key: BIOS shift flags held while it is typed
    int x = 0;               // Move, Stick
    int y = 0;
    uint16_t buttons = 0;       // Buttons: mouse button bits; Stick: button bits
    uint32_t milliseconds = 0;  // Wait
    std::string file;           // Screenshot, Textdump, Sounddump
};

// Parses a whole script. On an error returns false and sets `error` to
// "line N: what is wrong".
bool ParseScript(std::string_view text, std::vector<ScriptStep>* steps, std::string* error);
