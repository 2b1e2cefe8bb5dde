// The sequence options menu: the sound, key, joystick move, frames,
// repetition count, object and the three switches of one sequence.
#include <cstdio>
#include <vector>

#include "character_maker/character_maker.h"
#include "character_maker/frame_editor.h"
#include "character_maker/sound_set.h"
#include "character_maker/tie_screen.h"
#include "character_maker/value_rules.h"
#include "platform/keyboard.h"
#include "shell/skeleton.h"
#include "textui/prompts.h"
#include "textui/text_screen.h"
#include "textui/windows.h"

namespace {

// Runs the options menu for one sequence in a text window. SequenceOptionsMenu opens the window,
// draws every item from the sequence's current bytes, lets VerticalMenu choose and closes the
// window again. It then hands the choice to RunItem, which performs it and picks the row the bar
// goes to next. The caller's mask decides which items are drawn bright and which actions RunItem
// allows. Each action edits the sequence's bytes, or the character word with the sequence's index,
// in Characters.
constexpr int16_t kMenuX = 10;
constexpr int16_t kMenuY = 8;
constexpr int16_t kMenuW = 26;
// One row for each Item value, from kSound to kMenu.
constexpr int16_t kMenuItems = 12;

// F1 to F10.
constexpr uint8_t kScanF1 = 0x3B;
constexpr uint8_t kScanF10 = 0x44;

// Mask bits; a group whose bit is clear is drawn dim.
constexpr int kKeyAndJoystick = 1;
constexpr int kInterruptible = 2;
constexpr int kCountAndObject = 4;

// Values match the window rows 1 to 12. kJoystick2 and kCount2 are the second lines of two-line
// items and act like their first line.
enum Item : int16_t {
    kSound = 1,
    kKey,
    kJoystick,
    kJoystick2,
    kFrames,
    kCount,
    kCount2,
    kObject,
    kComplete,
    kRepeat,
    kMomentum,
    kMenu,
};

// Drains keys typed ahead, so a waiting key is not taken as the answer to the next question.
void EmptyKeyboard() {
    while (BiosKeyWaiting()) BiosReadKey();
}

// Bright text is background + 14, dim text is background + 2, and the Menu row uses background +
// 15.
void DrawItems(int s, int mask, int16_t background) {
    const uint8_t* seq = SequenceBytes(Characters, s);
    const int16_t on = background + 14;
    const int16_t dim = background + 2;
    auto shown = [&](int bit) { return (mask & bit) != 0 ? on : dim; };
    char text[40];
    int16_t y = kMenuY;
    const uint8_t sound = seq[SequenceField::sound];
    if (sound == kNoSound) {
        std::snprintf(text, sizeof text, " Add Sound (None)");
    } else {
        // The stored sound number is shown plus one.
        std::snprintf(text, sizeof text, " Add Sound (%d)   ", sound + 1);
    }
    WriteText(kMenuX, y++, on, text);
    WriteText(kMenuX, y++, shown(kKeyAndJoystick), " Enter Key");
    WriteText(kMenuX, y++, shown(kKeyAndJoystick), " Enter Joystick");
    WriteText(kMenuX, y++, shown(kKeyAndJoystick), "   Configuration");
    WriteText(kMenuX, y++, on, " Define Sequence");
    WriteText(kMenuX, y++, shown(kCountAndObject), " Enter number of");
    const int16_t count = CharacterValue(Characters, s);
    // Sequences up to the injured one always show No Limit, whatever their count word holds.
    if (s <= kInjuredSequence || count == kNoLimit) {
        std::snprintf(text, sizeof text, "   executions (No Limit)");
    } else if (count == 0) {
        std::snprintf(text, sizeof text, "   executions (None)    ");
    } else {
        std::snprintf(text, sizeof text, "   executions (%d)", count);
    }
    WriteText(kMenuX, y++, shown(kCountAndObject), text);
    const uint8_t object = seq[SequenceField::object];
    if (object == kNoObject) {
        std::snprintf(text, sizeof text, " Tie to Block (None)");
    } else {
        std::snprintf(text, sizeof text, " Tie to Block (%d)", object);
    }
    WriteText(kMenuX, y++, shown(kCountAndObject), text);
    WriteText(
        kMenuX, y++, shown(kKeyAndJoystick),
        (seq[SequenceField::flags] & kAlwaysComplete) != 0 ? " Always complete sequence" : " Can interrupt sequence");
    WriteText(kMenuX, y++, shown(kKeyAndJoystick),
              seq[SequenceField::once_per_key] != 0 ? " Do once per keystroke" : " Auto repeat");
    WriteText(kMenuX, y++, on, seq[SequenceField::momentum] != 0 ? " Momentum   " : " No Momentum");
    WriteText(kMenuX, y, background + 15, " Menu");
}

// The current sound plays before and after the prompt. The byte is stored only when the answer
// parses and differs, so giving the same sound back keeps SavedFlag.
void ChooseSound(int s) {
    uint8_t* seq = SequenceBytes(Characters, s);
    PlaySetSound(seq[SequenceField::sound]);
    char field[8];
    SoundFieldText(seq[SequenceField::sound], field, sizeof field);
    PromptBox(8, 13, 2, "Enter sound number (Blank for None): ", field);
    uint8_t sound = 0;
    if (SoundFromText(field, &sound) && sound != seq[SequenceField::sound]) {
        seq[SequenceField::sound] = sound;
        SavedFlag = 0;
    }
    PlaySetSound(seq[SequenceField::sound]);
}

void TypeKey(int s) {
    EmptyKeyboard();
    // Holds the screen under the window so CloseWindow can put it back.
    std::vector<uint8_t> save(WindowBufferSize(12, 1));
    const int16_t background = OpenWindow(11, 13, 12, 1, save.data());
    WriteText(11, 13, background + 14, "Type Key Now");
    const uint16_t key = BiosReadKey();
    const uint8_t scan = KeyScan(key);
    // A reserved key stores 0, clearing the sequence's key, and still counts as a change. Esc
    // leaves the key alone, and any other key is stored as the full value BiosReadKey returned.
    if (scan >= kScanF1 && scan <= kScanF10) {
        // F1 to F10 belong to the game player.
        WriteText(11, 13, background + 14, "  Reserved  ");
        SetSequenceKey(Characters, s, 0);
        SavedFlag = 0;
        WaitKeyOrClick(2);
    } else if (KeyChar(key) != Key::CharEscape) {
        SetSequenceKey(Characters, s, key);
        SavedFlag = 0;
    }
    CloseWindow(11, 13, 12, 1, save.data());
}

// A small menu in its own window at (x, y): `title` on its top row, the
// items from two rows below; returns the choice (0 for Esc).
int16_t PickInWindow(int16_t x, int16_t y, int16_t width, int16_t background, const char* title,
                     const char* const* items, int16_t count) {
    // Two rows taller than the item list: one for the title and one blank row above the first
    // item.
    const int16_t height = static_cast<int16_t>(count + 2);
    std::vector<uint8_t> save(WindowBufferSize(width, height));
    OpenWindow(x, y, width, height, save.data());
    WriteText(x, y, background + 15, title);
    for (int i = 0; i < count; ++i) WriteText(x, static_cast<int16_t>(y + 2 + i), background + 14, items[i]);
    const int16_t choice = VerticalMenu(x, static_cast<int16_t>(y + 2), width, count, 1);
    CloseWindow(x, y, width, height, save.data());
    return choice;
}

void ChooseJoystick(int s) {
    uint8_t* seq = SequenceBytes(Characters, s);
    EmptyKeyboard();
    std::vector<uint8_t> explanation(WindowBufferSize(33, 3));
    const int16_t background = OpenWindow(11, 13, 33, 3, explanation.data());
    WriteText(11, 13, background + 14, "You may select either a joystick ");
    WriteText(11, 14, background + 14, "position, a joystick button, or a");
    WriteText(11, 15, background + 14, "combination of the two.          ");

    static const char* const kDirections[] = {"Up",        "Up-right", "Right",   "Down-right",    "Down",
                                              "Down-left", "Left",     "Up-Left", "Any direction", "No Joystick"};
    const int16_t direction = PickInWindow(50, 8, 16, background, "Pick a direction", kDirections, 10);
    // Directions 1 to 9 are stored as picked, 9 being Any direction, and then a button is asked
    // for. Row 10, No Joystick, stores 0. Esc (0) changes nothing.
    if (direction >= 1 && direction <= 9) {
        seq[SequenceField::joy_direction] = static_cast<uint8_t>(direction);
        static const char* const kButtons[] = {"Button 1", "Button 2", "Both Buttons", "No Buttons", "Doesn't matter"};
        const int16_t button = PickInWindow(50, 11, 14, background, "Pick a Button", kButtons, 5);
        // Buttons 1 to 4 are stored as picked, No Buttons being 4; Doesn't matter (5) and Esc both
        // store 0.
        seq[SequenceField::joy_button] = static_cast<uint8_t>(button >= 1 && button <= 4 ? button : 0);
        SavedFlag = 0;
    } else if (direction == 10) {
        seq[SequenceField::joy_direction] = 0;
        SavedFlag = 0;
    }
    CloseWindow(11, 13, 33, 3, explanation.data());
}

void EnterCount(int s) {
    EmptyKeyboard();
    // The field starts as one space and takes five characters; RepetitionFromPrompt gets
    // PromptBox's result as well, since <Enter> means unlimited.
    char field[8] = " ";
    const int16_t result = PromptBox(8, 13, 5, "Enter number of executions (<Enter> for Unlimited):", field);
    int16_t word = 0;
    if (RepetitionFromPrompt(result, field, &word)) SetCharacterValue(Characters, s, word);
    // Counted as a change even when the prompt was left with Esc.
    SavedFlag = 0;
}

// Runs item `item`; returns the item the bar goes to next.
int16_t RunItem(int s, int mask, int16_t item) {
    // Most items move the bar to the next row. The two-line items skip their second row: the
    // joystick item goes to kFrames and the count item to kObject. After kMomentum the bar lands
    // on kMenu.
    uint8_t* seq = SequenceBytes(Characters, s);
    switch (item) {
        case kSound: ChooseSound(s); break;
        case kKey:
            if (mask & kKeyAndJoystick) TypeKey(s);
            break;
        case kJoystick:
        case kJoystick2:
            if (mask & kKeyAndJoystick) ChooseJoystick(s);
            return kFrames;
        case kFrames: EditFrames(s); break;
        case kCount:
        case kCount2:
            if (mask & kCountAndObject) EnterCount(s);
            return kObject;
        case kObject:
            if (mask & kCountAndObject) TieToObject(s);
            break;
        case kComplete:
            if (mask & kInterruptible) {
                // Flips only the always-complete bit and leaves the other flag bits as they are.
                seq[SequenceField::flags] ^= kAlwaysComplete;
                SavedFlag = 0;
            }
            break;
        case kRepeat:
            // Unlike the key and joystick items, this switch is not tested against the mask.
            seq[SequenceField::once_per_key] ^= 1;
            SavedFlag = 0;
            break;
        case kMomentum:
            seq[SequenceField::momentum] ^= 1;
            SavedFlag = 0;
            break;
        default: break;
    }
    return static_cast<int16_t>(item + 1);
}

}  // namespace

void SequenceOptionsMenu(int s, int mask) {
    // The window size never changes, so one save buffer serves every opening.
    std::vector<uint8_t> save(WindowBufferSize(kMenuW, kMenuItems));
    int16_t item = 1;
    for (;;) {
        const int16_t background = OpenWindow(kMenuX, kMenuY, kMenuW, kMenuItems, save.data());
        DrawItems(s, mask, background);
        const int16_t choice = VerticalMenu(kMenuX, kMenuY, kMenuW, kMenuItems, item);
        // The window is closed before the item runs, then reopened and redrawn on the next pass so
        // the new values show.
        CloseWindow(kMenuX, kMenuY, kMenuW, kMenuItems, save.data());
        // Esc or the Menu row leaves the menu.
        if (choice == 0 || choice == kMenu) return;
        item = RunItem(s, mask, choice);
    }
}
