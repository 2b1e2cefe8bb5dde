// The file selector (a prompt window with an editable path and a drop-down
// list of the directory typed so far) and the load, save and delete
// dialogs built on it.
#include "textui/file_dialogs.h"

#include <strings.h>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "input/pointer.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "textui/prompts.h"
#include "textui/text_screen.h"
#include "textui/windows.h"
#include "workarea/config.h"
#include "workarea/safe_write.h"

char CurrentFileName[kPathSize];

namespace {

constexpr int16_t kPromptAttr = 0x1E;
constexpr int16_t kFieldAttr = 0x1F;
constexpr int16_t kNameAttr = 0x1B;
constexpr int16_t kBarAttr = 0x2F;
constexpr int kFieldWidth = 30;
constexpr int kRightLimit = 76;
constexpr int kListWidth = 15;
constexpr int kTableSlots = 50;
constexpr int kSaveBytes = 2000;

// Adds the entries of one directory search to the table, leaving the last
// slot of the bytes still free empty. Directory entries get a backslash,
// file names are lower-cased. Returns the number of entries added.
int ListMatches(const std::string& pattern, uint8_t attrib, bool directories, char* table, long freeBytes) {
    DosFindData find{};
    if (!DosFindFirst(pattern.c_str(), attrib, &find)) return 0;
    int added = 0;
    for (;;) {
        if (kNameSlotSize * static_cast<long>(added + 1) >= freeBytes) {
            DosFindClose(&find);
            break;
        }
        const std::size_t length = strnlen(find.name, sizeof find.name);
        // A name must end within the search record and, with the backslash
        // a directory gets, fit its slot with the terminating NUL.
        const bool fits = length > 0 && length < sizeof find.name &&
                          length + (directories ? 1 : 0) < static_cast<std::size_t>(kNameSlotSize);
        const bool wanted =
            directories ? (find.attrib & kDosAttrDirectory) != 0 && std::strcmp(find.name, ".") != 0 : true;
        if (fits && wanted) {
            char* slot = table + kNameSlotSize * added;
            std::memset(slot, 0, kNameSlotSize);
            for (std::size_t i = 0; i < length; ++i)
                slot[i] = directories ? find.name[i]
                                      : static_cast<char>(std::tolower(static_cast<unsigned char>(find.name[i])));
            if (directories) slot[length] = '\\';
            ++added;
        }
        if (!DosFindNext(&find)) break;
    }
    return added;
}

}  // namespace

int16_t ListDirectory(const char* patterns, const char* dir, char* table, uint16_t tableBytes) {
    if (tableBytes < kNameSlotSize) return 0;
    std::memset(table, 0, kNameSlotSize);
    int filled = 1;
    const std::string base(dir);
    filled += ListMatches(base + "*.*", kDosAttrDirectory, true, table + kNameSlotSize * filled,
                          static_cast<long>(tableBytes) - kNameSlotSize * filled);
    for (const char* p = patterns; *p != '\0'; p += std::strlen(p) + 1) {
        filled += ListMatches(base + p, kDosAttrReadOnly | kDosAttrArchive, false, table + kNameSlotSize * filled,
                              static_cast<long>(tableBytes) - kNameSlotSize * filled);
    }
    return static_cast<int16_t>(filled);
}

namespace {

// Everything one run of the file selector works with.
struct Selector {
    int x, y;         // prompt window interior
    int promptWidth;  // P: prompt length + 2; the field starts at x + P
    int fieldWidth;   // W
    const char* patterns;
    char* path;
    int pathCapacity;  // longest path the buffer holds (its size - 1)
    int len;           // length of the path
    int base;          // length of the directory part being listed
    char* table;
    int slots;
    int count;     // slots filled in the table
    int rows;      // visible list rows
    int v;         // first name column of the list
    int sel, top;  // selected slot, first visible slot
    int lastRow;   // pointer row last seen
    uint8_t* listSave;
    bool redraw;
};

int FieldX(const Selector& s) { return s.x + s.promptWidth; }

// The first character of the path the field shows: a path that fits shows
// whole; a longer one (a deep work area) shows its tail, the path itself is
// kept whole, and the field never writes past the prompt window.
int FieldStart(const Selector& s) { return s.len <= s.fieldWidth ? 0 : s.len - s.fieldWidth; }

void ShowPath(const Selector& s) {
    const int start = FieldStart(s);
    for (int i = start; i < s.len; ++i)
        WriteTextCell(FieldX(s) + i - start, s.y, kFieldAttr, static_cast<uint8_t>(s.path[i]));
}

void BlankField(const Selector& s) { FillTextRect(FieldX(s), s.y, FieldX(s) + s.fieldWidth - 1, s.y, kFieldAttr); }

void RedrawField(const Selector& s) {
    BlankField(s);
    ShowPath(s);
}

void PlaceCursor(const Selector& s) { BiosSetCursorPosition(FieldX(s) + s.len - FieldStart(s), s.y); }

// Characters are typed up to the field's width; after a directory that
// fills the field, one more name (8.3 and a backslash).
int TypingLimit(const Selector& s) {
    constexpr int kNameRoom = 13;
    return s.base >= s.fieldWidth ? s.base + kNameRoom : s.fieldWidth;
}

void ListCurrent(Selector& s) {
    s.count = ListDirectory(s.patterns, s.path, s.table, static_cast<uint16_t>(s.slots * kNameSlotSize));
    s.rows = 21 - s.y < s.count ? 21 - s.y : s.count;
}

int ListColumn(const Selector& s) {
    if (s.base + 10 > s.fieldWidth) return FieldX(s) + s.fieldWidth - 10;
    return FieldX(s) + s.base;
}

void DrawNames(const Selector& s) {
    for (int r = 0; r < s.rows; ++r) {
        const char* slot = s.table + kNameSlotSize * (s.top + r);
        const int row = s.y + 2 + r;
        WriteTextCell(s.v - 1, row, kNameAttr, ' ');
        bool ended = false;
        for (int i = 0; i < kNameSlotSize - 1; ++i) {
            if (slot[i] == '\0') ended = true;
            WriteTextCell(s.v + i, row, kNameAttr, ended ? ' ' : static_cast<uint8_t>(slot[i]));
        }
    }
}

// The list window hangs from the field: its top frame is the prompt
// window's bottom frame, joined by a line of its own.
void OpenList(Selector& s) {
    s.v = ListColumn(s);
    OpenWindow(s.v - 1, s.y + 2, kListWidth, s.rows, s.listSave);
    char join[18];
    join[0] = static_cast<char>(0xBB);
    join[1] = ' ';
    std::memset(join + 2, 0xC4, 13);
    join[15] = ' ';
    join[16] = static_cast<char>(0xC9);
    join[17] = '\0';
    WriteText(s.v - 2, s.y + 1, kPromptAttr, join);
}

void CloseList(const Selector& s) { CloseWindow(s.v - 1, s.y + 2, kListWidth, s.rows, s.listSave); }

void SetPathLength(Selector& s, int length) {
    s.len = length;
    s.path[length] = '\0';
}

// Path = base + the selected slot's name; Up and Down also bring the
// pointer to the selected row.
void TakeEntry(Selector& s, bool fromKey) {
    BlankField(s);
    const char* slot = s.table + kNameSlotSize * s.sel;
    int length = s.base;
    for (int i = 0; i < kNameSlotSize - 1 && slot[i] != '\0' && length < s.pathCapacity; ++i)
        s.path[length++] = slot[i];
    SetPathLength(s, length);
    ShowPath(s);
    if (fromKey) {
        s.lastRow = s.y + 2 + s.sel - s.top;
        SetPointerPos(s.v, s.lastRow);
    }
}

// Lists the directory the path now names (after a typed or chosen
// backslash, or a Backspace that removed one) and hangs the list under it.
// Returns with the bar removed when `barShown` was true.
void EnterDirectory(Selector& s, bool& barShown) {
    const bool named = s.len - s.base == 3 && std::memcmp(s.path + s.base, "..\\", 3) == 0;
    if (named) {
        BlankField(s);
        int cut = 0;
        for (int i = s.base - 2; i >= 0; --i) {
            if (s.path[i] == '\\') {
                cut = i + 1;
                break;
            }
        }
        SetPathLength(s, cut);
        ShowPath(s);
    }
    const bool doubled = s.len >= 2 && s.path[s.len - 1] == '\\' && s.path[s.len - 2] == '\\';
    if (!doubled) {
        if (barShown) {
            PopHighlight();
            barShown = false;
        }
        CloseList(s);
        s.base = s.len;
        ListCurrent(s);
        s.sel = s.top = 0;
        OpenList(s);
        DrawNames(s);
        s.redraw = false;
        s.lastRow = s.y + 2;
        SetPointerPos(s.v, s.y + 2);
    } else {
        SetPathLength(s, s.len - 1);
        if (s.len >= s.fieldWidth) {
            RedrawField(s);
        } else {
            WriteTextCell(FieldX(s) + s.len, s.y, kFieldAttr, ' ');
        }
    }
    if (MousePresent) WaitPointerRelease();
}

enum class Accept { Continue, Cancel, Done };

// Enter or a pointer button: the bare directory, a directory to enter, or
// an existing file.
Accept AcceptPath(Selector& s, bool& barShown, int16_t& result) {
    SetPathLength(s, s.len);
    if (s.len == s.base) {
        result = 1;
        return Accept::Done;
    }
    if (s.len > 0 && s.path[s.len - 1] == '\\') {
        EnterDirectory(s, barShown);
        return Accept::Continue;
    }
    if (std::FILE* file = DosOpen(s.path, "rb")) {
        std::fclose(file);
        result = static_cast<int16_t>(s.len);
        return Accept::Done;
    }
    const uint16_t answer = MessageBox("Sorry, the file does not exist!", "(R)eenter name (E)xit", kAnswerWait);
    if (IsAnswer(answer, 'E')) {
        result = 0;
        return Accept::Cancel;
    }
    s.lastRow = s.y + 2 + s.sel - s.top;
    SetPointerPos(s.v, s.lastRow);
    return Accept::Continue;
}

void TypeCharacter(Selector& s, bool& barShown, uint8_t ch) {
    if (s.len >= TypingLimit(s) || s.len >= s.pathCapacity) return;
    s.path[s.len] = static_cast<char>(ch);
    SetPathLength(s, s.len + 1);
    if (s.len > s.fieldWidth) {
        RedrawField(s);
    } else {
        WriteTextCell(FieldX(s) + s.len - 1, s.y, kFieldAttr, ch);
    }
    if (ch == '\\') EnterDirectory(s, barShown);
}

void Backspace(Selector& s, bool& barShown) {
    if (s.len <= 0) return;
    // A path longer than the field is shown again whole after the change.
    const bool scrolled = s.len > s.fieldWidth;
    const int removed = s.len - 1;
    const bool directory = s.path[removed] == '\\' && removed > 0;
    if (!scrolled) WriteTextCell(FieldX(s) + removed, s.y, KeepAttribute, ' ');
    SetPathLength(s, removed);
    if (directory) {
        int keep = 0;
        for (int i = removed - 1; i >= 0; --i) {
            if (s.path[i] == '\\') {
                keep = i + 1;
                break;
            }
        }
        if (!scrolled)
            for (int i = keep; i < removed; ++i) WriteTextCell(FieldX(s) + i, s.y, KeepAttribute, ' ');
        SetPathLength(s, keep);
    }
    if (scrolled) RedrawField(s);
    if (directory) EnterDirectory(s, barShown);
}

// The pointer moved to another row without a button.
void FollowPointer(Selector& s, int16_t px, int16_t py) {
    int row = py;
    const int first = s.y + 2;
    const int last = s.y + s.rows + 1;
    if (row < first) row = first;
    if (row > last) row = last;
    if (row != py) SetPointerPos(px, static_cast<int16_t>(row));
    s.sel = row - first + s.top;
    s.lastRow = row;
    TakeEntry(s, false);
    if (row == first && s.top > 0) {
        --s.top;
        s.redraw = true;
        s.lastRow = row + 1;
        SetPointerPos(px, static_cast<int16_t>(s.lastRow));
    } else if (row == last && s.sel < s.count - 1) {
        ++s.top;
        s.redraw = true;
        s.lastRow = row - 2;
        SetPointerPos(px, static_cast<int16_t>(s.lastRow));
    }
}

int16_t RunSelector(Selector& s) {
    int16_t result = 0;
    bool finished = false;
    while (!finished) {
        if (s.redraw) {
            DrawNames(s);
            s.redraw = false;
        }
        PushHighlight(s.v - 1, s.y + 2 + s.sel - s.top, s.v + 13, kBarAttr);
        bool barShown = true;
        PlaceCursor(s);

        int16_t px = 0, py = 0, buttons = 0;
        bool keyWaiting = false;
        for (;;) {
            keyWaiting = BiosKeyWaiting();
            if (keyWaiting) break;
            if (MousePresent) {
                GetPointerState(&px, &py, &buttons);
                if (buttons > 0 || py != s.lastRow) break;
            }
        }

        if (keyWaiting) {
            const uint16_t key = BiosReadKey();
            const uint8_t ch = KeyChar(key);
            const uint8_t scan = KeyScan(key);
            if (ch == Key::CharEnter) {
                finished = AcceptPath(s, barShown, result) != Accept::Continue;
            } else if (ch == Key::CharEscape) {
                result = 0;
                finished = true;
            } else if (ch == 0) {
                if (scan == Key::ScanUp && s.sel > 0) {
                    --s.sel;
                    if (s.sel < s.top) {
                        --s.top;
                        s.redraw = true;
                    }
                    TakeEntry(s, true);
                } else if (scan == Key::ScanDown && s.sel < s.count - 1) {
                    ++s.sel;
                    if (s.sel > s.top + s.rows - 1) {
                        ++s.top;
                        s.redraw = true;
                    }
                    TakeEntry(s, true);
                }
            } else if (ch == Key::CharBackspace) {
                Backspace(s, barShown);
            } else {
                TypeCharacter(s, barShown, ch);
            }
        } else if (buttons > 0) {
            finished = AcceptPath(s, barShown, result) != Accept::Continue;
        } else {
            FollowPointer(s, px, py);
        }
        if (barShown) PopHighlight();
    }
    return result;
}

}  // namespace

int16_t FileSelector(int16_t x, int16_t y, const char* prompt, const char* patterns, char* path, int pathSize) {
    if (pathSize < 1) return 0;
    const int capacity = pathSize - 1;
    if (path[0] == '\0') {
        std::strncpy(path, WorkDir, capacity);
        path[capacity] = '\0';
    }
    path[capacity] = '\0';

    Selector s{};
    s.x = x;
    s.y = y;
    s.promptWidth = static_cast<int>(std::strlen(prompt)) + 2;
    s.fieldWidth = kFieldWidth;
    if (s.x + s.promptWidth + kFieldWidth > kRightLimit) {
        s.x = kRightLimit - s.promptWidth - kFieldWidth;
        if (s.x < 1) {
            s.x = 1;
            s.fieldWidth = kRightLimit - s.promptWidth - s.x;
        }
    }
    if (s.fieldWidth < 1) return 0;
    if (s.y > 20 || s.y < 1 || s.x < 1) return 0;
    s.patterns = patterns;
    s.path = path;
    s.pathCapacity = capacity;
    // Kept whole, however long: the field shows its tail.
    SetPathLength(s, static_cast<int>(std::strlen(path)));
    s.base = s.len;

    uint8_t* promptSave = new (std::nothrow) uint8_t[kSaveBytes];
    s.slots = kTableSlots;
    s.table = nullptr;
    while (s.table == nullptr) {
        s.table = new (std::nothrow) char[kNameSlotSize * s.slots];
        if (s.table == nullptr) {
            if (s.slots <= 1) break;
            --s.slots;
        }
    }
    s.listSave = new (std::nothrow) uint8_t[kSaveBytes];
    if (s.table == nullptr || s.slots < 2 || s.listSave == nullptr || promptSave == nullptr) {
        MessageBox("Out Of Memory!", "(E)xit.", kAnswerWait);
        delete[] promptSave;
        delete[] s.table;
        delete[] s.listSave;
        return 0;
    }

    WaitPointerRelease();
    const int windowWidth = s.promptWidth + s.fieldWidth + 1;
    OpenWindow(s.x, s.y, windowWidth, 1, promptSave);
    WriteText(s.x + 1, s.y, kPromptAttr, prompt);
    ShowPath(s);

    ListCurrent(s);
    OpenList(s);
    DrawNames(s);
    s.sel = s.top = 0;
    s.lastRow = s.y + 2;
    if (MousePresent) SetPointerPos(FieldX(s), s.y + 2);

    const int16_t result = RunSelector(s);

    CloseList(s);
    CloseWindow(s.x, s.y, windowWidth, 1, promptSave);
    BiosSetCursorPosition(79, 24);
    if (result != 0) {
        // The work area follows the choice; a directory too long to be the
        // work area leaves it where it was.
        char name[kWorkDirSize];
        char dir[kWorkDirSize];
        if (SplitPath(path, name, dir)) std::memcpy(WorkDir, dir, kWorkDirSize);
    }
    delete[] promptSave;
    delete[] s.table;
    delete[] s.listSave;
    return result;
}

namespace {

// Copies text into a buffer of `size` bytes, cut to fit.
void CopyText(char* out, int size, const char* text) { std::snprintf(out, size, "%s", text); }

}  // namespace

int16_t LoadFileDialog(const char* prompt, const char* patterns, const char* dir, uint16_t count, uint8_t* buffer,
                       int16_t remember) {
    char path[kPathSize];
    CopyText(path, sizeof path, dir);
    if (FileSelector(5, 7, prompt, patterns, path, sizeof path) == 0) return 0;
    std::FILE* file = DosOpen(path, "rb");
    if (file == nullptr) {
        MessageBox("Can't Find file!", "(C)ontinue", kAnswerWait);
        return 0;
    }
    // A shorter file leaves the rest of the buffer as it was.
    if (count > 0) {
        const std::size_t got = std::fread(buffer, 1, count, file);
        (void)got;
    }
    std::fclose(file);
    if (remember) CopyText(CurrentFileName, sizeof CurrentFileName, path);
    return 1;
}

int16_t SaveFileDialog(const char* prompt, const char* ext, const char* dir, uint16_t count, const uint8_t* buffer) {
    return SaveFileDialogNamed(prompt, ext, dir, count, buffer, CurrentFileName, sizeof CurrentFileName);
}

int16_t SaveFileDialogNamed(const char* prompt, const char* ext, const char* dir, uint16_t count, const uint8_t* buffer,
                            char* remembered, int rememberedSize) {
    char name[kPathSize];
    CopyText(name, sizeof name, remembered[0] != '\0' ? remembered : dir);
    for (;;) {
        name[FindExtension(name)] = '\0';
        if (PromptBox(2, 7, 30, prompt, name) == 0) return 0;
        const std::size_t stem = std::strlen(name);
        const bool fits = stem + std::strlen(ext) < sizeof name;
        if (fits) std::strcat(name, ext);

        if (fits && strcasecmp(name, remembered) != 0) {
            if (std::FILE* old = DosOpen(name, "rb")) {
                std::fclose(old);
                const uint16_t answer = MessageBox("This file already exists! Saving now will destroy the old file!",
                                                   "(C)ontinue save    (D)o not save", kAnswerWait);
                if (!IsAnswer(answer, 'C')) return 0;
            }
        }
        // Written whole or not at all: a failed open, a short write or a
        // failed close is reported like a file that cannot be created.
        if (fits && WriteFileWhole(name, buffer, count)) {
            CopyText(remembered, rememberedSize, name);
            return 1;
        }
        uint16_t answer = 0;
        while (!IsAnswer(answer, 'A') && !IsAnswer(answer, 'R'))
            answer = MessageBox("Unable to Save!", "(A)bort Save    (R)etry", kAnswerWait);
        if (IsAnswer(answer, 'A')) return 0;
    }
}

int16_t DeleteFileDialog(const char* prompt, const char* patterns, const char* dir) {
    // Room for a work area of 50 characters and a file name in it.
    char path[kPathSize];
    CopyText(path, sizeof path, dir);
    if (FileSelector(8, 10, prompt, patterns, path, sizeof path) == 0) return 0;
    char question[128];
    std::snprintf(question, sizeof question, "Are you sure you want to delete %s", path);
    const uint16_t answer = MessageBox(question, "         (D)elete    (E)xit", kAnswerWait);
    if (!IsAnswer(answer, 'D')) return 0;
    if (DosDelete(path)) return 1;
    // A read-only file, or one that went away: the user must not believe it
    // gone.
    MessageBox("Unable to Delete!", "(C)ontinue", kAnswerWait);
    return 0;
}
