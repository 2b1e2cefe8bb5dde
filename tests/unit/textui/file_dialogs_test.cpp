// Directory listing, the file selector and the load, save and delete
// dialogs, on folders of the virtual PC's drive.
#include "textui/file_dialogs.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "input/pointer.h"
#include "tests/support/screen_probe.h"
#include "workarea/config.h"

namespace {

// Each pattern in these lists ends with an explicit NUL, and the literal's own terminating NUL
// adds an empty entry after the last one.
const char kPalPatterns[] = "*.pal\0";
const char kTwoPatterns[] = "*.pal\0*.bbl\0";

// Returns the name in slot n. It starts n * kNameSlotSize bytes into the table and stops at the
// first NUL or at the slot's end, so a name that fills its whole slot still reads back correctly.
std::string Slot(const std::vector<char>& table, int n) {
    return std::string(table.data() + n * kNameSlotSize, strnlen(table.data() + n * kNameSlotSize, kNameSlotSize));
}

// Every test starts with an empty WorkDir and CurrentFileName.
class Dialogs : public probe::SuiteTest {
protected:
    static void Keys(const std::string& script) { probe::KeyboardSession(script); }
    // ASSERT_TRUE inside a void helper returns only from the helper. After a failed mouse session
    // the calling test is marked failed but keeps running.
    static void Mouse(const std::string& script) { ASSERT_TRUE(probe::MouseSession(script)); }
};

TEST_F(Dialogs, ListDirectoryGroupsDirectoriesThenFilesByPattern) {
    probe::Session("");
    probe::TempFolder folder("ldfold");
    folder.Folder("sub1");
    folder.Folder("sub2");
    folder.File("a.pal");
    folder.File("b.pal");
    folder.File("c.txt");
    folder.File("d.bbl");
    std::vector<char> table(50 * kNameSlotSize, 'q');
    // Seven entries: slot 0, "..\" and the two subdirectories, then a.pal and b.pal for the first
    // pattern and d.bbl for the second. c.txt matches neither pattern and is left out.
    ASSERT_EQ(ListDirectory(kTwoPatterns, folder.Dos().c_str(), table.data(), table.size()), 7);
    // The longest DOS directory name and its backslash fill a slot exactly.
    folder.Folder("abcdefgh.ijk");
    // 8 is the seven above plus the new directory. Directories fill slots 1 to 4 in an order the
    // test does not fix, which is why a set is used.
    ASSERT_EQ(ListDirectory(kTwoPatterns, folder.Dos().c_str(), table.data(), table.size()), 8);
    std::set<std::string> directories;
    for (int i = 1; i <= 4; ++i) directories.insert(Slot(table, i));
    EXPECT_EQ(directories.count("ABCDEFGH.IJK\\"), 1u);
    std::filesystem::remove(folder.host / "abcdefgh.ijk");
    // Refilling with 'q' means the check on slot 7 below sees only what this call wrote.
    std::fill(table.begin(), table.end(), 'q');
    ASSERT_EQ(ListDirectory(kTwoPatterns, folder.Dos().c_str(), table.data(), table.size()), 7);
    // Slot 0 is written as all NULs.
    EXPECT_EQ(std::string(table.data(), kNameSlotSize), std::string(kNameSlotSize, '\0'));
    // Directory names come back upper-cased and end with a backslash. The order within the group
    // is not checked.
    EXPECT_EQ((std::set<std::string>{Slot(table, 1), Slot(table, 2), Slot(table, 3)}),
              (std::set<std::string>{"..\\", "SUB1\\", "SUB2\\"}));
    // Files keep their host case. The .pal names sit in slots 4 and 5, ahead of d.bbl in slot 6.
    EXPECT_EQ((std::set<std::string>{Slot(table, 4), Slot(table, 5)}), (std::set<std::string>{"a.pal", "b.pal"}));
    EXPECT_EQ(Slot(table, 6), "d.bbl");
    // Slots are padded with NULs.
    EXPECT_EQ(table[6 * kNameSlotSize + 13], '\0');
    // Seven entries fill slots 0 to 6, so the first byte of slot 7 still holds the filler.
    EXPECT_EQ(table[7 * kNameSlotSize], 'q');
}

TEST_F(Dialogs, ListDirectoryLeavesASlotFreeInEachStepAndStaysInTheTable) {
    probe::Session("");
    probe::TempFolder folder("ldfull");
    for (int i = 0; i < 5; ++i) folder.Folder("dir" + std::to_string(i));
    for (int i = 0; i < 5; ++i) folder.File("f" + std::to_string(i) + ".pal");
    std::vector<char> table(8 * kNameSlotSize, 'q');
    // Four slots: slot 0, then two directories (one slot stays free), no
    // file (the last free slot is kept empty).
    EXPECT_EQ(ListDirectory(kPalPatterns, folder.Dos().c_str(), table.data(), 4 * kNameSlotSize), 3);
    // Only the bytes of the first four slots may be written; every byte after them must still be
    // 'q'.
    for (std::size_t i = 4 * kNameSlotSize; i < table.size(); ++i) ASSERT_EQ(table[i], 'q') << i;
    // Fifty slots hold everything.
    std::vector<char> big(50 * kNameSlotSize);
    // 1 + 6 + 5 is slot 0, then "..\" plus the five directories, then the five .pal files.
    EXPECT_EQ(ListDirectory(kPalPatterns, folder.Dos().c_str(), big.data(), big.size()), 1 + 6 + 5);
    // A table too small even for slot 0 is not touched.
    table[0] = 'q';
    // 13 bytes are less than one slot, since the padding check above reads byte 13 of a slot. So
    // the count is 0 and byte 0 keeps its 'q'.
    EXPECT_EQ(ListDirectory(kPalPatterns, folder.Dos().c_str(), table.data(), 13), 0);
    EXPECT_EQ(table[0], 'q');
}

TEST_F(Dialogs, ListDirectoryOfAMissingDirectoryHasOnlySlotZero) {
    probe::Session("");
    std::vector<char> table(50 * kNameSlotSize, 'q');
    // A missing directory still yields slot 0 and nothing else: the count is 1 and there is no
    // "..\" entry.
    EXPECT_EQ(ListDirectory(kPalPatterns, "NOSUCHD\\", table.data(), table.size()), 1);
    EXPECT_EQ(table[0], '\0');
}

// One selector run. name becomes the test's name, start is the path the field opens with, script
// holds the keys, result is the expected return, path is the expected path afterwards (null: not
// checked) and workDir is the expected WorkDir.
struct SelectorCase {
    const char* name;
    const char* start;
    const char* script;
    // Across the cases below, this is 0 for Esc or exit and 1 when a directory alone is accepted.
    // Otherwise it is the length of the chosen file's path, e.g. 12 for "FSFOLD\a.pal" (6 + 1 +
    // 5).
    int16_t result;
    const char* path;
    const char* workDir;  // null: unchanged
};

class Selector : public Dialogs, public ::testing::WithParamInterface<SelectorCase> {};

TEST_P(Selector, ChoosesAndMovesTheWorkArea) {
    probe::TempFolder folder("fsfold");
    folder.Folder("sub1");
    folder.File("sub1/inner.pal");
    folder.File("a.pal");
    const SelectorCase& c = GetParam();
    Keys(c.script);
    // WorkDir is set here so the cases with a null workDir can show it is left alone, and so the
    // empty start has a work area to open in.
    std::strcpy(WorkDir, "KEEP\\");
    const auto before = probe::Snapshot();
    char path[kPathSize];
    std::strcpy(path, c.start);
    EXPECT_EQ(FileSelector(5, 7, "Enter Palette file to load:", kPalPatterns, path, sizeof path), c.result);
    // The screen matching the snapshot taken before the call shows that both the field's window
    // and the list's window were removed.
    EXPECT_EQ(probe::Snapshot(), before) << "both windows closed";
    if (c.path != nullptr) {
        EXPECT_STREQ(path, c.path);
    }
    EXPECT_STREQ(WorkDir, c.workDir != nullptr ? c.workDir : "KEEP\\");
}

// MissingFileThenReenter needs six Backspaces to erase "zz.pal" before retyping.
// ParentOfTopIsCurrent shows that "..\" typed after a top-level folder empties both the path and
// WorkDir. MissingDirectoryListsNothing shows a missing folder is still accepted and becomes
// WorkDir.
INSTANTIATE_TEST_SUITE_P(
    Paths, Selector,
    ::testing::Values(
        SelectorCase{"TypedFile", "FSFOLD\\", "type a.pal\nkey Enter\n", 12, "FSFOLD\\a.pal", "FSFOLD\\"},
        SelectorCase{"BareDirectory", "FSFOLD\\", "key Enter\n", 1, "FSFOLD\\", "FSFOLD\\"},
        SelectorCase{"EmptyStartsInWorkDir", "", "key Enter\n", 1, "KEEP\\", "KEEP\\"},
        SelectorCase{"TypedDirectory", "FSFOLD\\", "type sub1\\\ntype inner.pal\nkey Enter\n", 21,
                     "FSFOLD\\sub1\\inner.pal", "FSFOLD\\sub1\\"},
        SelectorCase{"ParentDirectory", "FSFOLD\\SUB1\\", "type ..\\\nkey Enter\n", 1, "FSFOLD\\", "FSFOLD\\"},
        SelectorCase{"ParentOfTopIsCurrent", "FSFOLD\\", "type ..\\\nkey Enter\n", 1, "", ""},
        SelectorCase{"BackspaceLeavesDirectory", "FSFOLD\\SUB1\\", "key Backspace\nkey Enter\n", 1, "FSFOLD\\",
                     "FSFOLD\\"},
        SelectorCase{"BackspaceOneCharacter", "FSFOLD\\", "type a.pax\nkey Backspace\ntype l\nkey Enter\n", 12,
                     "FSFOLD\\a.pal", "FSFOLD\\"},
        SelectorCase{"DoubledBackslashIsTakenBack", "FSFOLD\\", "type \\\ntype a.pal\nkey Enter\n", 12, "FSFOLD\\a.pal",
                     "FSFOLD\\"},
        SelectorCase{"Escape", "FSFOLD\\", "type a.pal\nkey Esc\n", 0, nullptr, nullptr},
        SelectorCase{"MissingFileThenExit", "FSFOLD\\", "type zz.pal\nkey Enter\nkey e\n", 0, nullptr, nullptr},
        SelectorCase{"MissingFileThenReenter", "FSFOLD\\",
                     "type zz.pal\nkey Enter\nkey r\nkey Backspace\nkey Backspace\nkey Backspace\n"
                     "key Backspace\nkey Backspace\nkey Backspace\ntype a.pal\nkey Enter\n",
                     12, "FSFOLD\\a.pal", "FSFOLD\\"},
        SelectorCase{"MissingDirectoryListsNothing", "FSFOLD\\", "type nodir\\\nkey Enter\n", 1, "FSFOLD\\nodir\\",
                     "FSFOLD\\nodir\\"}),
    [](const ::testing::TestParamInfo<SelectorCase>& param) { return std::string(param.param.name); });

TEST_F(Dialogs, ArrowKeysWalkTheListAndScrollIt) {
    probe::TempFolder folder("scroll");
    for (int i = 0; i < 25; ++i) folder.File("f" + std::to_string(i) + ".pal");
    probe::Session("");
    std::vector<char> table(50 * kNameSlotSize);
    // 27 is slot 0, "..\" and the 25 files. The table is read below to learn which name is in slot
    // 21, so the test relies on the selector listing in the same order as ListDirectory.
    ASSERT_EQ(ListDirectory(kPalPatterns, "SCROLL\\", table.data(), table.size()), 27);

    std::string script;
    // From slot 0, 22 Downs reach slot 22 and the Up goes back to slot 21.
    for (int i = 0; i < 22; ++i) script += "key Down\n";
    script += "key Up\nkey Enter\n";
    Keys(script);
    char path[kPathSize] = "SCROLL\\";
    const std::string expected = "SCROLL\\" + Slot(table, 21);
    // The return is the length of the chosen path.
    EXPECT_EQ(FileSelector(5, 7, "Load:", kPalPatterns, path, sizeof path), static_cast<int16_t>(expected.size()));
    EXPECT_EQ(std::string(path), expected);

    // Up and Down stop at the ends.
    script.clear();
    for (int i = 0; i < 40; ++i) script += "key Down\n";
    script += "key Enter\n";
    // Two Ups at slot 0 stay there, and 40 Downs stop at slot 26, the last of the 27.
    Keys("key Up\nkey Up\n" + script);
    std::strcpy(path, "SCROLL\\");
    FileSelector(5, 7, "Load:", kPalPatterns, path, sizeof path);
    EXPECT_EQ(std::string(path), "SCROLL\\" + Slot(table, 26));
}

TEST_F(Dialogs, ListHangsUnderTheField) {
    probe::TempFolder folder("hang");
    folder.File("a.pal");
    // The dump is taken while both windows are open; Esc then closes them.
    Keys("textdump hang.txt\nkey Esc\n");
    char path[kPathSize] = "HANG\\";
    FileSelector(5, 7, "Enter Palette file to load:", kPalPatterns, path, sizeof path);
    const probe::TextDump shown = probe::ReadTextDump("hang.txt");
    std::filesystem::remove("hang.txt");
    ASSERT_TRUE(shown.ok);
    // 5 + 29 + 30 = 64 columns: the window is not moved. The field starts
    // at 34; the list's first name column is 34 + 5.
    EXPECT_NE(shown.text[7].find("║ Enter Palette file to load: HANG\\"), std::string::npos);
    // Column 6 is inside the window, between its frame and the prompt, and has the window's
    // colour.
    EXPECT_EQ(shown.Attr(6, 7), 0x1E);
    // The path is shown in 1Fh, the rest of the field until a name is taken
    // keeps the window's colour.
    EXPECT_EQ(shown.Attr(34, 7), 0x1F);
    EXPECT_EQ(shown.Attr(38, 7), 0x1F);
    EXPECT_EQ(shown.Attr(39, 7), 0x1E);
    // Row 8, just under the field, is the top edge of the list's window.
    EXPECT_NE(shown.text[8].find("╗ ───────────── ╔"), std::string::npos);
    EXPECT_EQ(shown.Attr(37, 8), 0x1E);
    // The selection bar covers fifteen cells, columns 38 to 52, on slot 0's row 9.
    for (int x = 38; x <= 52; ++x) EXPECT_EQ(shown.Attr(x, 9), 0x2F) << x;  // slot 0 selected
    // The "..\" entry on row 10 has its own colour.
    EXPECT_EQ(shown.Attr(39, 10), 0x1B);
    EXPECT_NE(shown.text[10].find("║ ..\\"), std::string::npos);
    EXPECT_NE(shown.text[11].find("║ a.pal         ║"), std::string::npos);
}

TEST_F(Dialogs, RefusesPositionsOffTheScreen) {
    Keys("");
    const auto before = probe::Snapshot();
    char path[kPathSize] = "";
    // y = 21 and y = 0 are both refused, and so is an 80-character prompt, which cannot fit beside
    // a field and frame. Each call returns 0.
    EXPECT_EQ(FileSelector(5, 21, "Load:", kPalPatterns, path, sizeof path), 0);
    EXPECT_EQ(FileSelector(5, 0, "Load:", kPalPatterns, path, sizeof path), 0);
    const std::string huge(80, 'p');
    EXPECT_EQ(FileSelector(5, 7, huge.c_str(), kPalPatterns, path, sizeof path), 0);
    // The screen still matches the snapshot, so none of the refused calls leaves anything drawn.
    EXPECT_EQ(probe::Snapshot(), before);
}

TEST_F(Dialogs, ThePathNeverOutgrowsItsBuffer) {
    probe::TempFolder folder("small");
    folder.File("abcdefgh.pal");
    Keys("type abcdefgh.pal\nkey Enter\nkey e\n");
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    std::strcpy(buffer, "SMALL\\");
    // Size 12 allows 11 characters and a NUL. "SMALL\" takes 6, so only "abcde" of the typed name
    // fits. That file does not exist, so Enter brings up the missing-file choice and e exits with
    // 0.
    EXPECT_EQ(FileSelector(5, 7, "Load:", kPalPatterns, buffer, 12), 0);
    EXPECT_EQ(std::string(buffer), "SMALL\\abcde");
    // Byte 12 lies outside the stated size and keeps its '#'.
    EXPECT_EQ(buffer[12], '#');

    // A start path longer than the field is kept whole (the field shows its
    // tail), up to the buffer's size.
    Keys("key Esc\n");
    char path[kPathSize];
    std::memset(path, 'D', 60);
    path[60] = '\0';
    // sizeof path has room for all 60 characters, so they are all kept. When the size is 41, the
    // start path is cut to 40 characters plus its NUL.
    EXPECT_EQ(FileSelector(5, 7, "Load:", kPalPatterns, path, sizeof path), 0);
    EXPECT_EQ(std::strlen(path), 60u);
    Keys("key Esc\n");
    std::memset(path, 'D', 60);
    path[60] = '\0';
    EXPECT_EQ(FileSelector(5, 7, "Load:", kPalPatterns, path, 41), 0);
    EXPECT_EQ(std::strlen(path), 40u);
}

TEST_F(Dialogs, AWorkAreaLongerThanTheFieldIsKeptWholeAndShownByItsTail) {
    // 45 characters: five folders of eight letters.
    probe::TempFolder folder("aaaaaaaa");
    folder.File("bbbbbbbb/cccccccc/dddddddd/eeeeeeee/x.pal", "deep");
    folder.File("bbbbbbbb/cccccccc/dddddddd/x.pal", "shallow");
    // area is the DOS form of the temporary folder and its four subdirectories, upper-cased.
    const std::string area = "AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\";
    ASSERT_EQ(area.size(), 45u);
    std::strcpy(WorkDir, area.c_str());
    // Prompt "Load:" at x = 5: the field is columns 12..41 of row 7.
    Keys("textdump start.txt\nkey Down\nkey Down\ntextdump chosen.txt\nkey Enter\n");
    char path[kPathSize] = "";
    // Two Downs from slot 0 pass "..\" and land on x.pal, the only file in EEEEEEEE. The return is
    // 45 + 5 = 50.
    EXPECT_EQ(FileSelector(5, 7, "Load:", kPalPatterns, path, sizeof path), 50);
    EXPECT_EQ(std::string(path), area + "x.pal");
    EXPECT_EQ(std::string(WorkDir), area);
    const probe::TextDump start = probe::ReadTextDump("start.txt");
    const probe::TextDump chosen = probe::ReadTextDump("chosen.txt");
    std::filesystem::remove("start.txt");
    std::filesystem::remove("chosen.txt");
    ASSERT_TRUE(start.ok && chosen.ok);
    // The field follows "Load: " and is followed by the window's last blank
    // column and its frame, as for any path.
    const auto field = [](const std::string& row) { return row.substr(row.find("Load: ") + 6, 34); };
    // 45 - 15 = 30, so the first 15 characters of the work area are scrolled off the field's left
    // edge.
    EXPECT_EQ(field(start.text[7]), area.substr(15) + " \xE2\x95\x91");
    // 50 - 20 = 30: after x.pal is chosen, the field shows the last 30 characters of the full
    // path.
    EXPECT_EQ(field(chosen.text[7]), (area + "x.pal").substr(20) + " \xE2\x95\x91");

    // Typed after the long work area, and loaded from there.
    std::strcpy(WorkDir, area.c_str());
    Keys("type x.pal\nkey Enter\n");
    uint8_t buffer[4] = {};
    // LoadFileDialog opens in the 45-character WorkDir. Reading 4 bytes of that folder's x.pal
    // gives "deep", not "shallow".
    EXPECT_EQ(LoadFileDialog("Load:", kPalPatterns, WorkDir, 4, buffer, 1), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), "deep");

    // Backspace over a directory of the long path lists its parent.
    std::strcpy(WorkDir, area.c_str());
    // One Backspace removes "EEEEEEEE\" (9 characters) and leaves the first 36. The typed x.pal
    // then names the shallow file, so the return is 36 + 5 = 41.
    Keys("key Backspace\ntype x.pal\nkey Enter\n");
    path[0] = '\0';
    EXPECT_EQ(FileSelector(5, 7, "Load:", kPalPatterns, path, sizeof path), 41);
    EXPECT_EQ(std::string(path), area.substr(0, 36) + "x.pal");
}

TEST_F(Dialogs, PointerMovesTheBarAndAClickChooses) {
    probe::TempFolder folder("click");
    folder.File("only.pal");
    // Prompt "Load:": P = 7, field at 12; the list's names start at 12 + 6
    // and its rows at 9: slot 0, "..\", only.pal.
    Mouse("move 20 10\nwait 100\nclick 20 11\n");
    char path[kPathSize] = "CLICK\\";
    // 14 is "CLICK\" (6) plus "only.pal" (8).
    EXPECT_EQ(FileSelector(5, 7, "Load:", kPalPatterns, path, sizeof path), 14);
    EXPECT_STREQ(path, "CLICK\\only.pal");
    EXPECT_STREQ(WorkDir, "CLICK\\");
}

TEST_F(Dialogs, LoadReadsTheFileAndRemembersIt) {
    probe::TempFolder folder("load");
    folder.File("short.pal", "ab");
    Keys("type short.pal\nkey Enter\n");
    uint8_t buffer[8];
    std::memset(buffer, '.', sizeof buffer);
    // The file has 2 bytes and the size passed is 6. Only the 2 bytes read change; the rest of the
    // buffer keeps its '.' filler. A last argument of 1 records the path in CurrentFileName.
    EXPECT_EQ(LoadFileDialog("Load:", kPalPatterns, "LOAD\\", 6, buffer, 1), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 8), "ab......");
    EXPECT_STREQ(CurrentFileName, "LOAD\\short.pal");

    CurrentFileName[0] = '\0';
    Keys("type short.pal\nkey Enter\n");
    // With 0 as the last argument the load still succeeds, but CurrentFileName is left empty.
    EXPECT_EQ(LoadFileDialog("Load:", kPalPatterns, "LOAD\\", 6, buffer, 0), 1);
    EXPECT_STREQ(CurrentFileName, "");

    Keys("key Esc\n");
    EXPECT_EQ(LoadFileDialog("Load:", kPalPatterns, "LOAD\\", 6, buffer, 1), 0);
    // The bare directory is no file.
    Keys("key Enter\nkey c\n");
    EXPECT_EQ(LoadFileDialog("Load:", kPalPatterns, "LOAD\\", 6, buffer, 1), 0);
}

TEST_F(Dialogs, SaveWritesANewFileWhole) {
    probe::TempFolder folder("save");
    // The typed name has no extension, so ".pal" is added to make new.pal.
    Keys("type new\nkey Enter\n");
    const std::string data(768, '\x2A');
    EXPECT_EQ(SaveFileDialog("Save as:", ".pal", "SAVE\\", 768, reinterpret_cast<const uint8_t*>(data.data())), 1);
    EXPECT_EQ(folder.Read("new.pal"), data);
    EXPECT_STREQ(CurrentFileName, "SAVE\\new.pal");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"new.pal"});  // no temporary file left

    // Saving under the name last saved asks nothing, whatever the case.
    std::strcpy(CurrentFileName, "save\\NEW.PAL");
    // For Enter alone to save new.pal, the field has to open holding the remembered name.
    Keys("key Enter\n");
    const std::string other(768, '\x15');
    EXPECT_EQ(SaveFileDialog("Save as:", ".pal", "SAVE\\", 768, reinterpret_cast<const uint8_t*>(other.data())), 1);
    EXPECT_EQ(folder.Read("new.pal"), other);
}

TEST_F(Dialogs, SaveAsksBeforeOverwritingAnotherFile) {
    probe::TempFolder folder("over");
    folder.File("old.pal", "old");
    const std::string data(768, 'n');
    // d declines the overwrite question, so 0 is returned and old.pal keeps "old".
    Keys("textdump over.txt\ntype old\nkey Enter\nkey d\n");
    std::strcpy(CurrentFileName, "OVER\\");
    // The directory argument is empty and CurrentFileName is "OVER\"; the dump shows the field
    // opening with that name.
    EXPECT_EQ(SaveFileDialog("Save as:", ".pal", "", 768, reinterpret_cast<const uint8_t*>(data.data())), 0);
    EXPECT_EQ(folder.Read("old.pal"), "old");
    const probe::TextDump shown = probe::ReadTextDump("over.txt");
    std::filesystem::remove("over.txt");
    ASSERT_TRUE(shown.ok);
    EXPECT_NE(shown.text[7].find("║ Save as:OVER\\"), std::string::npos);

    // An upper-case C confirms, and the 768 new bytes replace the old ones.
    Keys("type old\nkey Enter\nkey C\n");
    EXPECT_EQ(SaveFileDialog("Save as:", ".pal", "OVER\\", 768, reinterpret_cast<const uint8_t*>(data.data())), 1);
    EXPECT_EQ(folder.Read("old.pal"), data);
}

TEST_F(Dialogs, FailedSaveIsReportedAndRetried) {
    probe::TempFolder folder("fail");
    const std::string data(768, 'n');
    // No such folder: "Unable to Save!" until A or R.
    Keys("type NOFOLD\\x\nkey Enter\nkey z\nkey a\n");
    // z is not one of the offered keys; a aborts. CurrentFileName stays empty because nothing was
    // saved.
    EXPECT_EQ(SaveFileDialog("Save as:", ".pal", "", 768, reinterpret_cast<const uint8_t*>(data.data())), 0);
    EXPECT_STREQ(CurrentFileName, "");

    // Retry prompts again with the name; a good name then saves.
    std::string retry = "type NOFOLD\\x\nkey Enter\nkey r\n";
    // Eight Backspaces erase "NOFOLD\x", the name the retry puts back in the field.
    for (int i = 0; i < 8; ++i) retry += "key Backspace\n";
    retry += "type FAIL\\x\nkey Enter\n";
    Keys(retry);
    EXPECT_EQ(SaveFileDialog("Save as:", ".pal", "", 768, reinterpret_cast<const uint8_t*>(data.data())), 1);
    EXPECT_EQ(folder.Read("x.pal"), data);
}

TEST_F(Dialogs, NameTooLongForTheBufferIsNotSaved) {
    // A remembered name that leaves no room for the extension.
    std::string name(kPathSize - 3, 'n');
    std::strcpy(CurrentFileName, name.c_str());
    // kPathSize - 3 characters plus ".pal" and a NUL would need kPathSize + 2 bytes. Enter leads
    // to the failure box, and a aborts.
    Keys("key Enter\nkey a\n");
    const std::string data(768, 'n');
    EXPECT_EQ(SaveFileDialog("Save as:", ".pal", "", 768, reinterpret_cast<const uint8_t*>(data.data())), 0);
    // The refused save leaves the remembered name as it was.
    EXPECT_EQ(std::string(CurrentFileName), name);
}

TEST_F(Dialogs, FailedSaveKeepsTheOldFile) {
    probe::TempFolder folder("keep");
    folder.File("old.pal", "old contents");
    // Only the owner's read permission is left on old.pal.
    std::filesystem::permissions(folder.host / "old.pal", std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::replace);
    const std::string data(768, 'n');
    std::strcpy(CurrentFileName, "KEEP\\old.pal");
    // Enter saves under the remembered name, so the failure comes from writing old.pal; A aborts.
    Keys("key Enter\nkey A\n");
    EXPECT_EQ(SaveFileDialog("Save as:", ".pal", "", 768, reinterpret_cast<const uint8_t*>(data.data())), 0);
    EXPECT_EQ(folder.Read("old.pal"), "old contents");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"old.pal"});  // no temporary file left
}

TEST_F(Dialogs, ASaveOverTheFileSizeLimitIsUnableToSave) {
    probe::TempFolder folder("limit");
    folder.File("old.pal", "old contents");
    // The child process runs under a limit of 100 bytes; its text dump goes
    // through a pipe, which the limit does not cover.
    int dump[2];
    ASSERT_EQ(pipe(dump), 0);
    // Flushing stdio before fork keeps buffered output from being written by both processes.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // The child keeps only the write end of the pipe.
        close(dump[0]);
        const rlimit limit{100, 100};
        // RLIMIT_FSIZE caps every file the child writes at 100 bytes, so the 768-byte save cannot
        // complete.
        setrlimit(RLIMIT_FSIZE, &limit);
        // c confirms overwriting old.pal. The dump of the failure box goes into the pipe through
        // /dev/fd, and a aborts.
        Keys("type LIMIT\\old\nkey Enter\nkey c\ntextdump /dev/fd/" + std::to_string(dump[1]) + "\nkey a\n");
        const std::string data(768, 'n');
        const int16_t saved =
            SaveFileDialog("Save as:", ".pal", "", 768, reinterpret_cast<const uint8_t*>(data.data()));
        // _exit skips the test framework's exit handlers in the child. Status 0 means the dialog
        // returned 0.
        _exit(saved == 0 ? 0 : 1);
    }
    // The parent closes its copy of the write end, so read reports end of file once the child has
    // exited.
    close(dump[1]);
    std::string text;
    char chunk[4096];
    for (ssize_t got; (got = read(dump[0], chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<size_t>(got));
    close(dump[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. This check
    // fails if the child was ended by any signal.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The piped dump is written to a file so ReadTextDump can parse it.
    std::ofstream("limit.txt", std::ios::binary) << text;
    const probe::TextDump shown = probe::ReadTextDump("limit.txt");
    std::filesystem::remove("limit.txt");
    ASSERT_TRUE(shown.ok);
    EXPECT_NE(shown.text[8].find("Unable to Save!"), std::string::npos);
    EXPECT_NE(shown.text[9].find("(A)bort Save    (R)etry"), std::string::npos);
    EXPECT_EQ(folder.Read("old.pal"), "old contents");
    // The old file's contents and the folder's single entry are both unchanged.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"old.pal"});
}

TEST_F(Dialogs, AFailedDeleteSaysSoAndKeepsTheFile) {
    probe::TempFolder folder("rodel");
    folder.File("ro.pal", "kept");
    std::filesystem::permissions(folder.host / "ro.pal", std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::replace);
    // D confirms the delete, the failure box is dumped, and z then ends the dialog with 0.
    Keys("type ro.pal\nkey Enter\nkey D\ntextdump failed.txt\nkey z\n");
    EXPECT_EQ(DeleteFileDialog("Delete:", kPalPatterns, "RODEL\\"), 0);
    EXPECT_EQ(folder.Read("ro.pal"), "kept");
    const probe::TextDump shown = probe::ReadTextDump("failed.txt");
    std::filesystem::remove("failed.txt");
    ASSERT_TRUE(shown.ok);
    EXPECT_NE(shown.text[8].find("Unable to Delete!"), std::string::npos);
    EXPECT_NE(shown.text[9].find("(C)ontinue"), std::string::npos);
}

TEST_F(Dialogs, DeleteAsksThenDeletes) {
    probe::TempFolder folder("del");
    folder.File("a.pal");
    // Here e answers the question, so nothing is deleted and 0 is returned.
    Keys("textdump delete.txt\ntype a.pal\nkey Enter\nkey e\n");
    EXPECT_EQ(DeleteFileDialog("Delete:", kPalPatterns, "DEL\\"), 0);
    EXPECT_TRUE(folder.Exists("a.pal"));

    // This time the dump is taken at the question, before D confirms it.
    Keys("type a.pal\nkey Enter\ntextdump delete.txt\nkey D\n");
    EXPECT_EQ(DeleteFileDialog("Delete:", kPalPatterns, "DEL\\"), 1);
    EXPECT_FALSE(folder.Exists("a.pal"));
    const probe::TextDump shown = probe::ReadTextDump("delete.txt");
    std::filesystem::remove("delete.txt");
    ASSERT_TRUE(shown.ok);
    EXPECT_NE(shown.text[8].find("Are you sure you want to delete DEL\\a.pal"), std::string::npos);
    EXPECT_NE(shown.text[9].find("         (D)elete    (E)xit"), std::string::npos);
}

}  // namespace
