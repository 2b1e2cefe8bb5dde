// The Character Sequence Menu: the starting values, the initial inventory
// and the 20 sequences with their keys, in two columns.
#include <cstdio>

#include "character_maker/character_maker.h"
#include "character_maker/inventory_screen.h"
#include "character_maker/value_rules.h"
#include "shell/skeleton.h"
#include "textui/prompts.h"
#include "textui/text_screen.h"
#include "textui/windows.h"

namespace {

// Draws and runs the text-mode menu for the character as a whole. The left column holds the start
// values and sequences 0 to 9; the right column holds the inventory, money and sequences 10 to 19.
// VerticalMenu returns a 1-based row within the current column, and CharacterSequenceMenu maps
// that row to an action for the column, with rows 5 and 16 switching columns. Each action writes
// straight into Characters, and the menu is redrawn after it so changed values show.
constexpr int16_t kLeftX = 4;
constexpr int16_t kRightX = 42;
constexpr int16_t kFirstRow = 5;
constexpr int16_t kGeneral = 4;   // attribute of the general lines
constexpr int16_t kSequence = 2;  // attribute of the sequence lines
// Rows per column, blank rows included; a blank row (4 on the left, 3 or 4 on the right) does
// nothing when picked except redraw.
constexpr int16_t kItems = 16;

void SequenceLine(int16_t x, int16_t y, const char* label, int s) {
    char key[kKeyTextSize];
    KeyText(SequenceKey(Characters, s), key);
    char line[48];
    std::snprintf(line, sizeof line, "%s%s", label, key);
    WriteText(x, y, kSequence, line);
}

// The user sees sequence s as s - 4, so sequence 5 shows as 1 and sequence 19 as 15.
void UserSequenceLine(int16_t x, int16_t y, int s) {
    char label[32];
    std::snprintf(label, sizeof label, "Key for sequence %2d:  ", s - 4);
    SequenceLine(x, y, label, s);
}

void DrawSequenceMenu() {
    DrawTextBox(0, 0, 77, 22, 1, 2, 8);
    FillTextRect(1, 1, 76, 21, 1);
    WriteText(26, 2, 14, "Character Sequence Menu");
    char line[48];

    int16_t y = kFirstRow;
    WriteText(kLeftX, y++, kGeneral, "Return to previous menu");
    std::snprintf(line, sizeof line, "Hit points at start: %3d", CharacterValue(Characters, kHitPointsWord));
    WriteText(kLeftX, y++, kGeneral, line);
    // The stored lives word is shown plus one, and money below is shown minus one, with kNoMoney
    // shown as N/A.
    std::snprintf(line, sizeof line, "Number of lives: %3d", CharacterValue(Characters, kLivesWord) + 1);
    WriteText(kLeftX, y++, kGeneral, line);
    ++y;
    WriteText(kLeftX, y++, kGeneral, "   ----Switch Columns---->");
    WriteText(kLeftX, y++, kSequence, "Idle");
    WriteText(kLeftX, y++, kSequence, "Die");
    WriteText(kLeftX, y++, kSequence, "Injured");
    SequenceLine(kLeftX, y++, "Pick up an object:    ", kPickUpSequence);
    SequenceLine(kLeftX, y++, "Drop an object:       ", kDropSequence);
    for (int s = 5; s <= 9; ++s) UserSequenceLine(kLeftX, y++, s);
    WriteText(kLeftX, y, kGeneral, "   ----Switch Columns---->");

    y = kFirstRow;
    WriteText(kRightX, y++, kGeneral, "Define inventory at start");
    const int16_t money = CharacterValue(Characters, kMoneyWord);
    if (money == kNoMoney) {
        std::snprintf(line, sizeof line, "Set money at start:  N/A ");
    } else {
        std::snprintf(line, sizeof line, "Set money at start: %5d", money - 1);
    }
    WriteText(kRightX, y++, kGeneral, line);
    y += 2;
    WriteText(kRightX, y++, kGeneral, "   <----Switch Columns----");
    for (int s = 10; s <= 19; ++s) UserSequenceLine(kRightX, y++, s);
    WriteText(kRightX, y, kGeneral, "   <----Switch Columns----");
}

// Asks for a three-digit start value; stores it in the character's word
// `index` when `parse` accepts the answer.
void EditStartValue(const char* question, bool (*parse)(const char*, int16_t*), int index) {
    // The field starts empty and takes three characters. An answer `parse` rejects, or Esc, leaves
    // the word and SavedFlag unchanged.
    char field[8] = "";
    PromptBox(8, 13, 3, question, field);
    int16_t word = 0;
    if (parse(field, &word)) {
        SetCharacterValue(Characters, index, word);
        SavedFlag = 0;
    }
}

void EditHitPoints() { EditStartValue("Enter hit points at start: ", HitPointsFromText, kHitPointsWord); }

void EditLives() { EditStartValue("Enter number of lives: ", LivesFromText, kLivesWord); }

void EditMoney() {
    // The field starts as one space and takes five characters. MoneyFromPrompt gets PromptBox's
    // result as well as the text, since the prompt lets a blank answer mean a moneyless game.
    char field[8] = " ";
    const int16_t result = PromptBox(8, 13, 5, "Enter initial money (blank for a moneyless game): ", field);
    int16_t word = 0;
    if (MoneyFromPrompt(result, field, &word)) {
        SetCharacterValue(Characters, kMoneyWord, word);
        SavedFlag = 0;
    }
}

void OpenSequence(int s) { SequenceOptionsMenu(s, SequenceOptionMask(s)); }

}  // namespace

// The bits are those tested in sequence_options.cpp: 1 for key and joystick, 2 for the interrupt
// switch, 4 for count and object. Idle and Die get 0, Injured gets 2, pick-up and drop get 3, and
// every other sequence gets 7.
int SequenceOptionMask(int s) {
    if (s == kIdleSequence || s == kDieSequence) return 0;
    if (s == kInjuredSequence) return 2;
    if (s == kPickUpSequence || s == kDropSequence) return 3;
    return 7;
}

void CharacterSequenceMenu() {
    bool right = false;
    // Kept from VerticalMenu's last return, so the bar comes back on the row just used; after a
    // column switch it keeps the same row number in the other column.
    int16_t item = 1;
    for (;;) {
        DrawSequenceMenu();
        item = VerticalMenu(right ? kRightX : kLeftX, kFirstRow, 33, kItems, item);
        // Esc (0) leaves from either column, but row 1 leaves only on the left, since on the right
        // it opens the inventory screen.
        if (item == 0 || (!right && item == 1)) {
            FillTextRect(0, 0, 77, 22, 1);
            return;
        }
        if (item == 5 || item == 16) {
            right = !right;
            continue;
        }
        if (!right) {
            if (item == 2) EditHitPoints();
            if (item == 3) EditLives();
            // Rows 6 to 15 open sequences 0 to 9 on the left (row - 6) and 10 to 19 on the right
            // (row + 4).
            if (item >= 6 && item <= 15) OpenSequence(item - 6);
        } else {
            if (item == 1) InitialInventoryScreen();
            if (item == 2) EditMoney();
            if (item >= 6 && item <= 15) OpenSequence(item + 4);
        }
    }
}
