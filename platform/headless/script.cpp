// Parsing of headless scripts.
#include "platform/headless/script.h"

#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/common/keymap.h"

namespace {

// Only space and tab count as blanks; a carriage return is not one, so TrimLeft keeps it and
// TrimRight strips it separately.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

// Also strips trailing carriage returns, so a `type` line ending in CRLF or in blanks types no
// trailing characters.
std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Splits the arguments at blanks; a word that starts with '#' begins a
// comment.
std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> words;
    while (true) {
        s = TrimLeft(s);
        // A '#' starts a comment only at the start of a word: "a#b" stays one word, while "a #b"
        // yields only "a".
        if (s.empty() || s.front() == '#') break;
        size_t end = 0;
        while (end < s.size() && !IsBlank(s[end])) ++end;
        words.emplace_back(s.substr(0, end));
        s.remove_prefix(end);
    }
    return words;
}

// Accepts only a whole decimal word whose value lies in [low, high]; "12x", an empty word and
// values beyond long's range (errno set by strtol) fail and leave *value untouched.
bool ParseInt(const std::string& word, long low, long high, long* value) {
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < low || v > high) return false;
    *value = v;
    return true;
}

// Matched case-insensitively; the result is a button bit mask, bit 0 left and bit 1 right, so
// "both" is 3. On an unknown word *buttons is left as it was.
bool ParseButton(const std::string& word, uint16_t* buttons) {
    if (strcasecmp(word.c_str(), "left") == 0)
        *buttons = 1;
    else if (strcasecmp(word.c_str(), "right") == 0)
        *buttons = 2;
    else if (strcasecmp(word.c_str(), "both") == 0)
        *buttons = 3;
    else
        return false;
    return true;
}

// Shift flags of function 02h: left Shift, Ctrl, Alt.
uint8_t ShiftFlagsOf(unsigned modifiers) {
    // Alt with Shift gives 0x0A; bit 0 (right Shift) is never set here.
    uint8_t flags = 0;
    if (modifiers & kModShift) flags |= 0x02;
    if (modifiers & kModCtrl) flags |= 0x04;
    if (modifiers & kModAlt) flags |= 0x08;
    return flags;
}

// A word of the script as an error message quotes it: cut after
// kQuotedLength characters, so that a huge line gives a short message.
constexpr size_t kQuotedLength = 40;
// A 50-character word gives its first 40 characters followed by "..." inside the quotes.
std::string Quoted(std::string_view word) {
    if (word.size() <= kQuotedLength) return "'" + std::string(word) + "'";
    return "'" + std::string(word.substr(0, kQuotedLength)) + "...'";
}

bool ParseKey(std::string name, ScriptStep* step, std::string* problem) {
    // The name as written, prefixes included, kept for the error message.
    const std::string given = name;
    unsigned modifiers = 0;
    static constexpr struct {
        const char* prefix;
        unsigned modifier;
    } kPrefixes[] = {{"Shift+", kModShift}, {"Ctrl+", kModCtrl}, {"Alt+", kModAlt}};
    // Repeats until a pass strips nothing, so prefixes may come in any order and case, as in
    // "alt+ctrl+x"; a repeated prefix only sets the same bit again.
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (const auto& p : kPrefixes) {
            const size_t n = std::char_traits<char>::length(p.prefix);
            // The size test keeps at least one character after the prefix: "Ctrl++" becomes Ctrl
            // with the key "+", while "Shift+" alone is passed on whole as the key name.
            if (name.size() > n && strncasecmp(name.c_str(), p.prefix, n) == 0) {
                modifiers |= p.modifier;
                name.erase(0, n);
                stripped = true;
            }
        }
    }
    if (!KeyWordForName(name.c_str(), modifiers, &step->keyWord)) {
        *problem = "unknown key " + Quoted(given);
        return false;
    }
    // A shifted character is typed with Shift held, but a letter with Ctrl
    // or Alt is the letter key alone ("Ctrl+C" holds no Shift).
    const bool letter = name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
    // "Ctrl+C" keeps Shift off and gives flags 0x04, while a single character for which
    // KeyCharNeedsShift is true gets Shift even when written without the prefix.
    if (name.size() == 1 && KeyCharNeedsShift(name[0]) && !(letter && (modifiers & (kModCtrl | kModAlt)))) {
        modifiers |= kModShift;
    }
    step->shiftFlags = ShiftFlagsOf(modifiers);
    return true;
}

std::string LineError(int line, const std::string& problem) { return "line " + std::to_string(line) + ": " + problem; }

}  // namespace

// Clears steps first and stops at the first bad line, so on failure steps still holds what the
// earlier lines produced, and for `type` the characters before the bad one.
bool ParseScript(std::string_view text, std::vector<ScriptStep>* steps, std::string* error) {
    steps->clear();
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // A last line without a newline is consumed whole; numbering starts at 1 and blank and
        // comment lines still count.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = TrimLeft(line);
        if (line.empty() || line.front() == '#') continue;

        size_t end = 0;
        while (end < line.size() && !IsBlank(line[end])) ++end;
        // The command keeps its case for messages; `verb` below is its lower-case form, so
        // commands match in any case.
        const std::string command(line.substr(0, end));
        // The text after the command word and the one blank that ends it.
        const std::string_view rest = end < line.size() ? line.substr(end + 1) : std::string_view();
        const std::vector<std::string> words = Words(rest);
        std::string problem;
        ScriptStep step;
        step.line = lineNumber;
        // Checks the word count; messages read like "click takes 2 to 3 arguments", "press takes 1
        // argument" or "release takes 0 arguments".
        const auto arguments = [&](size_t least, size_t most) {
            if (words.size() < least || words.size() > most) {
                problem =
                    command + " takes " +
                    (least == most ? std::to_string(least) : std::to_string(least) + " to " + std::to_string(most)) +
                    " argument" + (most == 1 ? "" : "s");
                return false;
            }
            return true;
        };
        const auto number = [&](const std::string& word, long low, long high, long* value) {
            if (ParseInt(word, low, high, value)) return true;
            problem = Quoted(word) + " is not a number from " + std::to_string(low) + " to " + std::to_string(high);
            return false;
        };
        const auto lowered = [](std::string s) {
            // Lowers ASCII letters only, independent of the locale.
            for (char& c : s) c = static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
            return s;
        };
        const std::string verb = lowered(command);
        // These start at 0 so an omitted optional argument, such as the button bits of `stick`,
        // reads as 0.
        long x = 0;
        long y = 0;
        long n = 0;
        bool ok = false;

        if (verb == "key") {
            // The key is taken as it stands, so that "key #" types '#'.
            const std::string_view argument = TrimLeft(rest);
            size_t keyEnd = 0;
            while (keyEnd < argument.size() && !IsBlank(argument[keyEnd])) ++keyEnd;
            const std::vector<std::string> after = Words(argument.substr(keyEnd));
            // Fails when there is no key at all or when anything but a comment follows it; "key a
            // # note" is accepted.
            if (keyEnd == 0 || !after.empty()) {
                problem = "key takes 1 argument";
            } else {
                step.action = ScriptAction::Key;
                ok = ParseKey(std::string(argument.substr(0, keyEnd)), &step, &problem);
                if (ok) steps->push_back(step);
            }
        } else if (verb == "type") {
            // Everything after the one blank that ends the command is typed, leading blanks
            // included: "type  hi" types a space, then 'h' and 'i'.
            const std::string_view typed = TrimRight(rest);
            ok = !typed.empty();
            if (!ok) problem = "type needs text";
            for (const char c : typed) {
                step.action = ScriptAction::Key;
                if (!KeyWordForChar(c, &step.keyWord)) {
                    char hex[8];
                    // The message names the byte as two upper-case hex digits.
                    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
                    problem = std::string("cannot type the character ") + hex + "h";
                    ok = false;
                    break;
                }
                // Each character carries only the left-Shift flag (0x02) or none; `type` never
                // sets Ctrl or Alt.
                step.shiftFlags = KeyCharNeedsShift(c) ? 0x02 : 0;
                steps->push_back(step);
            }
        } else if (verb == "move" || verb == "click") {
            // Coordinates must fit a signed 16-bit value; only `click` accepts a third word.
            ok = arguments(2, verb == "move" ? 2 : 3) && number(words[0], -32768, 32767, &x) &&
                 number(words[1], -32768, 32767, &y);
            // A click without a button word uses the left button.
            uint16_t buttons = 1;
            if (ok && words.size() == 3 && !ParseButton(words[2], &buttons)) {
                problem = "unknown button " + Quoted(words[2]) + " (left, right or both)";
                ok = false;
            }
            if (ok) {
                step.action = ScriptAction::Move;
                step.x = static_cast<int>(x);
                step.y = static_cast<int>(y);
                steps->push_back(step);
                // A click becomes three steps on the same line: move there, press the buttons,
                // then release all (buttons 0).
                if (verb == "click") {
                    step.action = ScriptAction::Buttons;
                    step.buttons = buttons;
                    steps->push_back(step);
                    step.buttons = 0;
                    steps->push_back(step);
                }
            }
        } else if (verb == "press") {
            ok = arguments(1, 1);
            if (ok && !ParseButton(words[0], &step.buttons)) {
                problem = "unknown button " + Quoted(words[0]) + " (left, right or both)";
                ok = false;
            }
            step.action = ScriptAction::Buttons;
            if (ok) steps->push_back(step);
        } else if (verb == "release") {
            ok = arguments(0, 0);
            step.action = ScriptAction::Buttons;
            step.buttons = 0;
            if (ok) steps->push_back(step);
        } else if (verb == "stick") {
            // Stick axes take 0 to 65535 and the optional button bits 0 to 3.
            ok = arguments(2, 3) && number(words[0], 0, 65535, &x) && number(words[1], 0, 65535, &y) &&
                 (words.size() < 3 || number(words[2], 0, 3, &n));
            if (ok) {
                step.action = ScriptAction::Stick;
                step.x = static_cast<int>(x);
                step.y = static_cast<int>(y);
                step.buttons = static_cast<uint16_t>(n);
                steps->push_back(step);
            }
        } else if (verb == "wait") {
            // The limit, 86400000 ms, is one day and fits the uint32_t milliseconds field.
            ok = arguments(1, 1) && number(words[0], 0, 86400000, &n);
            if (ok) {
                step.action = ScriptAction::Wait;
                step.milliseconds = static_cast<uint32_t>(n);
                steps->push_back(step);
            }
        } else if (verb == "screenshot" || verb == "textdump" || verb == "sounddump") {
            ok = arguments(1, 1);
            if (ok) {
                step.action = verb == "screenshot" ? ScriptAction::Screenshot
                              : verb == "textdump" ? ScriptAction::Textdump
                                                   : ScriptAction::Sounddump;
                // The file name is stored as written; since arguments split at blanks, a name
                // containing blanks gives an argument-count error.
                step.file = words[0];
                steps->push_back(step);
            }
        } else {
            problem = "unknown command " + Quoted(command);
        }
        // Each branch leaves ok false and sets problem on failure, so the first failing line ends
        // the parse.
        if (!ok) {
            *error = LineError(lineNumber, problem);
            return false;
        }
    }
    return true;
}
