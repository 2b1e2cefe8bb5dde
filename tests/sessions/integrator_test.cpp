// Scripted sessions of integrator's main menu: the title screen and its
// window that stays up, new games, game areas, choosing, saving and
// deleting games, and the unsaved-changes question.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "tests/support/session.h"

namespace fs = std::filesystem;

namespace {

// Little-endian signed 16-bit read. at() throws on a short buffer, so a cut file fails the test
// instead of reading past its end.
int16_t Get16(const std::vector<uint8_t>& b, std::size_t at) {
    return static_cast<int16_t>(b.at(at) | (b.at(at + 1) << 8));
}
// Writes the low byte first, matching Get16.
void Put16(std::vector<uint8_t>& b, std::size_t at, int16_t v) {
    b.at(at) = static_cast<uint8_t>(v & 0xFF);
    b.at(at + 1) = static_cast<uint8_t>((v >> 8) & 0xFF);
}
// Records follow a 262-byte header at 283 bytes each. Record(3) = 262 + 3 * 283 = 1111 is where
// GameWithALevel puts its pool, just past its three records.
std::size_t Record(int i) { return 262 + 283 * static_cast<std::size_t>(i); }

// A game with one level and a link from the title screen to it, as the
// current layout stores it.
std::vector<uint8_t> GameWithALevel() {
    // 262 + 3 * 283 + 2 + 10 = 1123 bytes: the header, three records, a 2-byte pool length and ten
    // pool bytes, all zero until set.
    std::vector<uint8_t> b(262 + 3 * 283 + 2 + 10, 0);
    b[0] = 'V', b[1] = 'T';
    Put16(b, 2, 300);
    b[5] = 8;
    // Offset 256 holds the record count: 3 here, and 2 for a new game in the tests below.
    Put16(b, 256, 3);
    Put16(b, 258, 20);
    Put16(b, 260, 20);
    const int16_t kinds[] = {1, 2, 10};
    const char* names[] = {"Title Screen", "Game Won", "Caves"};
    for (int i = 0; i < 3; ++i) {
        const std::size_t r = Record(i);
        Put16(b, r, kinds[i]);
        // The title and the ending are at x 157 and Caves at 117; y is 36, 184 and 100.
        Put16(b, r + 2, static_cast<int16_t>(157 - 40 * (i == 2)));
        Put16(b, r + 4, static_cast<int16_t>(i == 0 ? 36 : i == 1 ? 184 : 100));
        for (int k = 6; k < 10; ++k) b[r + k] = 0xFF;
        b[r + 22] = 20;
        // The name is copied without its NUL, and the zeroed buffer ends it.
        std::memcpy(&b[r + 23], names[i], std::strlen(names[i]));
        // Twenty 10-byte link entries start at offset 83, each beginning with -1 for no link.
        for (int l = 0; l < 20; ++l) Put16(b, r + 83 + 10 * l, -1);
    }
    // The title's first link leads to record 2, Caves. The damaged-game test sees it turn back to
    // -1 when that record is cut off.
    Put16(b, Record(0) + 83, 2);
    Put16(b, Record(2) + 43 + 2, 1);  // the map slot: cave.map
    Put16(b, Record(3), 10);          // the pool: a NUL, then cave.map
    // Copying 9 bytes takes the NUL too, so the pool holds a NUL, then cave.map and its NUL. That
    // fills the 10 bytes of its length, and offset 1 names cave.map.
    std::memcpy(&b[Record(3) + 3], "cave.map", 9);
    return b;
}

// Each test runs in a fresh work area that is removed afterwards; Run passes {"wIsP"} and any
// environment variables.
struct Integrator : ::testing::Test {
    std::string area = MakeWorkArea();
    void TearDown() override { fs::remove_all(area); }
    SessionResult Run(const std::string& script, const std::vector<std::pair<std::string, std::string>>& env = {}) {
        return RunSession("integrator", area, script, {"wIsP"}, env);
    }
    TextDump Dump(const std::string& name) { return ReadTextDump(area + "/" + name); }
    std::string At(const std::string& name) { return area + "/" + name; }
    // The row of the highlighted item, or -1.
    int Highlighted(const std::string& dump) {
        const TextDump d = Dump(dump);
        // Menu items fill rows 8 to 14, and the highlighted one has attribute 0x2F at column 60.
        for (int y = 8; y <= 14; ++y) {
            if (d.Attr(60, y) == 0x2F) return y;
        }
        return -1;
    }
    // vt.cfg begins with the work folder as a NUL-terminated string. strnlen stops at the file's
    // end if no NUL is there, and an unset folder reads as empty.
    std::string WorkDirInConfig() {
        const std::vector<uint8_t> cfg = ReadBytes(At("vt.cfg"));
        return std::string(reinterpret_cast<const char*>(cfg.data()),
                           strnlen(reinterpret_cast<const char*>(cfg.data()), cfg.size()));
    }
};

// Rows of the main menu's items run from Choose a game at 8 down to Quit at 14, so New game is 9
// and New game area is 10.
constexpr int kChooseRow = 8, kEditRow = 11, kSaveRow = 12, kDeleteRow = 13;

TEST_F(Integrator, TitleScreenAndMenuWindowAreLaidOut) {
    // Esc on the main menu quits with exit code 11 when nothing is unsaved, as every session here
    // but the last expects.
    const SessionResult r = Run("textdump menu.txt\nkey Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump d = Dump("menu.txt");
    EXPECT_NE(d.Row(0).find("V O R T A L E  V3.00"), std::string::npos);
    EXPECT_EQ(d.Row(1), "  Palette  Block  Monster  Map  Character  Image  Sound  Integrator  Main  Help ");
    for (int x = 0; x < 80; ++x) {
        EXPECT_EQ(d.Attr(x, 0), 0x4F) << x;
        EXPECT_EQ(d.Attr(x, 1), 0x1F) << x;
    }
    // Window interior: columns 50..76, rows 3..14, its frame one cell out.
    EXPECT_EQ(d.Text(49, 2, 1), "╔");
    EXPECT_EQ(d.Text(77, 2, 1), "╗");
    EXPECT_EQ(d.Text(49, 15, 1), "╚");
    EXPECT_EQ(d.Text(77, 15, 1), "╝");
    EXPECT_EQ(d.Text(50, 3, 27), "         INTEGRATOR        ");
    EXPECT_EQ(d.Text(50, 4, 27), "        Version 3.00       ");
    // Interior rows 3 to 6 use 0x2F, the same attribute as the highlighted item on row 8.
    for (int y = 3; y <= 6; ++y) EXPECT_EQ(d.Attr(50, y), 0x2F) << y;
    EXPECT_EQ(d.Text(50, 7, 27), std::string(27, ' '));
    const char* items[] = {
        "Choose a game", "New game", "New game area (directory)", "Edit the chosen game", "Save the chosen game",
        "Delete a game", "Quit"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(d.Text(51, 8 + i, static_cast<int>(std::strlen(items[i]))), items[i]);
        // Item 0 is skipped because, as the highlighted item, it is 0x2F across the interior,
        // which is checked below.
        if (i > 0) {
            EXPECT_EQ(d.Attr(51, 8 + i), 0x1E) << i;
        }
    }
    for (int x = 50; x <= 76; ++x) EXPECT_EQ(d.Attr(x, 8), 0x2F) << x;
    EXPECT_EQ(WorkDirInConfig(), "");
}

// A new game saved at once is 831 bytes: 262 + 2 * 283 = 828 for the header and two records, plus
// 3 more, with the count 2 at offset 256.
TEST_F(Integrator, NewGameThenSaveWritesThe831ByteGame) {
    const SessionResult r =
        Run("key Down\nkey Enter\n"  // New game
            "textdump notice.txt\n"
            "wait 2500\n"  // the notice closes by itself
            "textdump afternew.txt\n"
            "key Down\nkey Enter\n"  // Save the chosen game
            "textdump prompt.txt\n"
            "type first\nkey Enter\n"
            "textdump aftersave.txt\n"
            "key Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump notice = Dump("notice.txt");
    EXPECT_NE(notice.Row(8).find("New game created!"), std::string::npos);
    // The menu window stays on the screen under the notice.
    EXPECT_EQ(notice.Text(50, 3, 27), "         INTEGRATOR        ");
    // After New game the highlight moves to Edit, and after saving it moves to Delete.
    EXPECT_EQ(Highlighted("afternew.txt"), kEditRow);
    EXPECT_NE(Dump("prompt.txt").Row(7).find("Save game as:"), std::string::npos);
    EXPECT_EQ(Highlighted("aftersave.txt"), kDeleteRow);
    const std::vector<uint8_t> game = ReadBytes(At("first.gam"));
    ASSERT_EQ(game.size(), 831u);
    EXPECT_EQ(game[0], 'V');
    EXPECT_EQ(Get16(game, 256), 2);
}

TEST_F(Integrator, ANewGameAreaBecomesTheWorkAreaAndNamesTheGame) {
    const SessionResult r =
        Run("key Down\nkey Down\nkey Enter\n"  // New game area (directory)
            "textdump prompt.txt\n"
            "type LEVELS\nkey Enter\n"
            "textdump created.txt\n"
            "wait 2500\n"
            "textdump aftercreate.txt\n"
            "key Down\nkey Enter\n"  // Save the chosen game
            "textdump savename.txt\n"
            "key Enter\n"
            "key Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_NE(Dump("prompt.txt").Row(7).find("Enter game area name: "), std::string::npos);
    EXPECT_NE(Dump("created.txt").Row(8).find("New game area created!"), std::string::npos);
    EXPECT_EQ(Highlighted("aftercreate.txt"), kEditRow);
    EXPECT_NE(Dump("savename.txt").Row(7).find("LEVELS\\LEVELS"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(At("levels")));
    EXPECT_EQ(ReadBytes(At("levels/levels.gam")).size(), 831u);
    EXPECT_EQ(WorkDirInConfig(), "LEVELS\\");
}

// A folder that already exists cannot become an area. x asks again, e enters another name, and Esc
// aborts and clears the message.
TEST_F(Integrator, AnExistingFolderAsksToAbortOrEnterAnotherName) {
    fs::create_directories(At("old"));
    const SessionResult r =
        Run("key Down\nkey Down\nkey Enter\n"
            "type OLD\nkey Enter\n"
            "textdump refused.txt\n"
            "key x\n"  // neither answer: asked again
            "textdump again.txt\n"
            "key e\n"  // enter another name
            "textdump reenter.txt\n"
            "type NEW\nkey Enter\n"
            "wait 2500\n"
            "key Up\nkey Enter\n"  // from Edit up to New game area again
            "type OLD\nkey Enter\n"
            "key Esc\n"  // Esc counts as abort
            "textdump aborted.txt\n"
            "key Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump refused = Dump("refused.txt");
    EXPECT_NE(refused.Row(8).find("I cannot create the area OLD."), std::string::npos);
    EXPECT_NE(refused.Row(9).find("(A)bort     (E)nter name again"), std::string::npos);
    // The refusal is shown in 0x4C.
    EXPECT_EQ(refused.Attr(40, 8), 0x4C);
    EXPECT_NE(Dump("again.txt").Row(8).find("I cannot create the area OLD."), std::string::npos);
    EXPECT_NE(Dump("reenter.txt").Row(7).find("Enter game area name: "), std::string::npos);
    EXPECT_TRUE(fs::is_directory(At("new")));
    for (int y = 0; y < 25; ++y) EXPECT_EQ(Dump("aborted.txt").Row(y).find("I cannot"), std::string::npos) << y;
}

// Cancelling the selector opened from Choose leaves the highlight on Delete, row 13, as after the
// save. One Up then reaches Save for the new game now in memory.
TEST_F(Integrator, ChoosingAGameLoadsItAndCancellingLeavesANewGame) {
    WriteBytes(At("caves.gam"), GameWithALevel());
    const SessionResult r =
        Run("key Enter\n"  // Choose a game
            "textdump selector.txt\n"
            "type caves.gam\nkey Enter\n"
            "textdump loaded.txt\n"
            "key Down\nkey Enter\n"  // Save the chosen game
            "textdump savename.txt\n"
            "key Enter\n"                                          // under the name it was loaded from
            "key Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Enter\n"  // Choose a game
            "key Esc\n"                                            // cancelled
            "textdump cancelled.txt\n"
            "key Up\nkey Enter\n"  // Save: the game in memory is a new one
            "type empty\nkey Enter\n"
            "key Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_NE(Dump("selector.txt").Row(5).find("Enter game to load: "), std::string::npos);
    EXPECT_EQ(Highlighted("loaded.txt"), kEditRow);
    const std::vector<uint8_t> original = GameWithALevel();
    EXPECT_NE(Dump("savename.txt").Row(7).find("caves"), std::string::npos);
    const std::vector<uint8_t> copy = ReadBytes(At("caves.gam"));
    ASSERT_EQ(copy.size(), original.size());
    // Everything from offset 256 on matches, and the first 256 header bytes are not compared.
    EXPECT_TRUE(std::equal(copy.begin() + 256, copy.end(), original.begin() + 256));
    EXPECT_EQ(Highlighted("cancelled.txt"), kDeleteRow);  // as after the save before
    const std::vector<uint8_t> empty = ReadBytes(At("empty.gam"));
    ASSERT_GE(empty.size(), 262u + 2 * 283u);
    EXPECT_EQ(Get16(empty, 256), 2);
}

// Choosing v1.0\caves.gam offers v1 as the save name.
TEST_F(Integrator, SavingCutsTheNameAtItsFirstDotEvenInAFolderName) {
    fs::create_directories(At("v1.0"));
    WriteBytes(At("v1.0/caves.gam"), GameWithALevel());
    const SessionResult r =
        Run("key Enter\ntype v1.0\\caves.gam\nkey Enter\n"
            "key Down\nkey Enter\n"
            "textdump savename.txt\n"
            "key Esc\nkey Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump d = Dump("savename.txt");
    EXPECT_NE(d.Row(7).find("Save game as:v1 "), std::string::npos) << d.Row(7);
}

// Cut to Record(2) + 50 = 878 bytes, the file ends inside Caves' record. The first two records are
// kept and the count becomes 2.
TEST_F(Integrator, ADamagedGameIsKeptAndTheUserIsTold) {
    std::vector<uint8_t> cut = GameWithALevel();
    cut.resize(Record(2) + 50);
    WriteBytes(At("cut.gam"), cut);
    // The key c is pressed on the message, then Down, Enter, Enter saves under the name the game
    // was loaded from.
    const SessionResult r =
        Run("key Enter\ntype cut.gam\nkey Enter\n"
            "textdump told.txt\n"
            "key c\n"
            "key Down\nkey Enter\nkey Enter\n"  // saved under its own name
            "key Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_NE(Dump("told.txt").Row(8).find("This game file is damaged or cut short: what could be read is kept."),
              std::string::npos);
    const std::vector<uint8_t> kept = ReadBytes(At("cut.gam"));
    ASSERT_GE(kept.size(), Record(2));
    EXPECT_EQ(Get16(kept, 256), 2);
    EXPECT_EQ(Get16(kept, Record(0) + 83), -1);  // its link led to the level that was cut off
}

// Older files have no header and use 330-byte records: kind at 0, x at 2, y at 4, name at 6, and
// links from 111 every 10 bytes, each given 20 at byte 4 of its entry.
TEST_F(Integrator, TheOlderLayoutIsLoadedAndSavedInTheCurrentOne) {
    std::vector<uint8_t> old(330 * 3, 0);
    const int16_t kinds[] = {1, 2, 10};
    const int16_t rows[] = {10, 150, 100};
    for (int i = 0; i < 3; ++i) {
        const std::size_t r = 330 * static_cast<std::size_t>(i);
        Put16(old, r, kinds[i]);
        Put16(old, r + 2, 150);
        Put16(old, r + 4, rows[i]);
        std::memcpy(&old[r + 6], "Old", 3);
        for (int l = 0; l < 20; ++l) Put16(old, r + 111 + 10 * l + 4, 20);
    }
    // Record 2's map field at 21 + 10 holds Cave, and the saved game names cave.map in its pool.
    std::memcpy(&old[660 + 21 + 10], "Cave", 4);  // the level's map field
    WriteBytes(At("old.gam"), old);
    const SessionResult r =
        Run("key Enter\ntype old.gam\nkey Enter\n"
            "key Down\nkey Enter\nkey Enter\n"
            "key Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const std::vector<uint8_t> game = ReadBytes(At("old.gam"));
    ASSERT_GE(game.size(), Record(3) + 2);
    EXPECT_EQ(Get16(game, 256), 3);
    // Once converted, y 10 becomes 30 and 150 becomes 130, and three records are counted.
    EXPECT_EQ(Get16(game, Record(0) + 4), 30);
    EXPECT_EQ(Get16(game, Record(1) + 4), 130);
    const int16_t map = Get16(game, Record(2) + 43 + 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(&game[Record(3) + 2 + static_cast<std::size_t>(map)]), "cave.map");
}

// nodir\g names a missing folder. r retries and fails again, a gives up with Edit highlighted, and
// Esc then asks whether to forget the new level.
TEST_F(Integrator, AFailedSaveSaysSoAndLeavesTheGameUnsaved) {
    const SessionResult r =
        Run("key Down\nkey Down\nkey Down\nkey Enter\nwait 1500\n"  // Edit the chosen game
            "click 100 100\nclick 25 8\n"                           // a level, MENU
            "key Enter\ntype nodir\\g\nkey Enter\n"                 // no such folder
            "textdump failed.txt\n"
            "key r\n"  // retry: fails again
            "key a\n"
            "textdump after.txt\n"
            "key Esc\n"
            "textdump question.txt\n"
            "key y\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump failed = Dump("failed.txt");
    EXPECT_NE(failed.Row(8).find("Unable to Save!"), std::string::npos);
    EXPECT_NE(failed.Row(9).find("(A)bort Save    (R)etry"), std::string::npos);
    EXPECT_EQ(Highlighted("after.txt"), kEditRow);
    EXPECT_NE(Dump("question.txt").Row(8).find("Forget unsaved changes?"), std::string::npos);
    EXPECT_FALSE(fs::exists(At("nodir")));
}

// Two Ups wrap from Choose, row 8, past Quit to Delete. d confirms, and the highlight returns to
// Choose.
TEST_F(Integrator, DeleteRemovesTheChosenGame) {
    WriteBytes(At("gone.gam"), GameWithALevel());
    const SessionResult r =
        Run("key Up\nkey Up\nkey Enter\n"  // Delete a game
            "textdump prompt.txt\n"
            "type gone.gam\nkey Enter\n"
            "key d\n"
            "textdump after.txt\n"
            "key Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_NE(Dump("prompt.txt").Row(10).find("Delete which game: "), std::string::npos);
    EXPECT_EQ(Highlighted("after.txt"), kChooseRow);  // the current item stays
    EXPECT_FALSE(FileExists(At("gone.gam")));
}

// A click at (100, 100) adds a level, and MENU comes back with Save highlighted. Esc asks, n
// stays, and the next Esc and y quit.
TEST_F(Integrator, UnsavedChangesAreAskedAboutBeforeQuitting) {
    const SessionResult r =
        Run("key Down\nkey Down\nkey Down\nkey Enter\nwait 1500\n"  // Edit the chosen game
            "click 100 100\n"                                       // a new level
            "click 25 8\n"                                          // MENU
            "textdump back.txt\n"
            "key Esc\n"
            "textdump question.txt\n"
            "key n\n"
            "key Esc\n"
            "key y\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_EQ(Highlighted("back.txt"), kSaveRow);
    const TextDump q = Dump("question.txt");
    EXPECT_NE(q.Row(8).find("Forget unsaved changes?"), std::string::npos);
    EXPECT_NE(q.Row(9).find("(Y)es  (N)o"), std::string::npos);
}

// VORTALE_MOUSE=none ends the session at once with code 0 and an empty stderr, not the 11 of the
// other sessions.
TEST_F(Integrator, WithoutAPointingDeviceItEndsWithZeroAndNoMessage) {
    const SessionResult r = Run("", {{"VORTALE_MOUSE", "none"}});
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(r.stderrText, "");
}

}  // namespace
