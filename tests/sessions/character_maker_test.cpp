// Scripted sessions of character_maker: its main menu and files, the
// Character Sequence Menu, the starting values, the sequence options and
// the sound it makes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/support/session.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// A set file is exactly two records, 2 × 3784 = 7568 bytes. NewThenSaveWritesTheNewSetBytes walks
// both records with the same offsets, from base 0 and base 3784. Value and Seq address only the
// first record.
constexpr int kSetSize = 7568;
constexpr int kRecord = 3784;

// Reads a little-endian 16-bit word and sign-extends it through int16_t, so bytes FF FF give -1
// and FF 7F give 32767. b.at throws std::out_of_range when at + 1 is past the end, and gtest
// reports that as a failed test.
int Word(const Bytes& b, size_t at) { return static_cast<int16_t>(b.at(at) | (b.at(at + 1) << 8)); }
// Reads word `word` of the table that starts at byte 3724 of the first record, at two bytes a
// word: word 3 is bytes 3730 and 3731. The 30 words end at byte 3784, the end of the record.
int Value(const Bytes& set, int word) { return Word(set, 3724 + 2 * word); }
// Gives the offset of sequence s inside a record, with sequences 185 bytes apart: Seq(5) is 925,
// so Seq(5) + 172 is byte 1097. Twenty sequences fill bytes 0 to 3699. Within one sequence the
// tests use ten 17-byte blocks (170 bytes) and then bytes 170 to 179.
size_t Seq(int s) { return static_cast<size_t>(s) * 185; }

// config.dat: card word, interrupt, port and driver path.
Bytes SoundConfig(int card, int irq, int port, const std::string& driver) {
    // Builds 500 zero bytes, then puts the card at byte 22, the interrupt at byte 24, the port
    // little-endian at bytes 26 and 27 (0x220 gives 0x20 then 0x02) and the driver path from byte
    // 28.
    Bytes c(500, 0);
    c[22] = static_cast<uint8_t>(card);
    c[24] = static_cast<uint8_t>(irq);
    c[26] = static_cast<uint8_t>(port & 0xFF);
    c[27] = static_cast<uint8_t>(port >> 8);
    // Copying at most 472 bytes keeps the path inside the buffer, since 28 + 472 = 500. A short
    // path such as "sndblast.drv" leaves zeros after it. A 472-character path fills the buffer to
    // its last byte with no zero after it, a case StartUpSoundCardMessages expects to fail
    // loading.
    std::memcpy(c.data() + 28, driver.data(), std::min<size_t>(driver.size(), 472));
    return c;
}

// A driver file: only bytes 3 and 4 matter.
Bytes Driver(bool withSignature) {
    // The image is a fixed ten-byte head padded to 200 bytes with 0x90. Clearing the signature
    // changes only byte 3, to 'X'.
    Bytes d = {0xE9, 0x10, 0x00, 'C', 'T', 'V', 'O', 'I', 'C', 'E'};
    if (!withSignature) d[3] = 'X';
    d.resize(200, 0x90);
    return d;
}

// Five Downs and Enter from the main menu open the Character Sequence Menu. One more Down then
// reaches Hit points at start, as StartingValuePrompts and
// UnsavedChangesAreAskedAboutAndSetsAreDeleted rely on.
const std::string kToSequenceMenu = "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n";

// Builds `times` copies of one key line: Keys("Up", 2) is "key Up\nkey Up\n", and a count of zero
// or less gives an empty string.
std::string Keys(const std::string& key, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += "key " + key + "\n";
    return s;
}

// Each test gets a fresh work area. The member initializer runs MakeWorkArea before SetUp, SetUp
// writes a config.dat naming card 0, interrupt 7 and port 0x220, and TearDown deletes the whole
// area, so files one test writes never reach the next. Tests that need another sound setup
// overwrite config.dat before calling Run.
struct CharacterMaker : ::testing::Test {
    std::string area = MakeWorkArea();
    void SetUp() override { WriteBytes(At("config.dat"), SoundConfig(0, 7, 0x220, "sndblast.drv")); }
    void TearDown() override { fs::remove_all(area); }
    // Every test first asserts exit code 11 once its script ends, and prints the program's stderr
    // when the code differs.
    SessionResult Run(const std::string& script) { return RunSession("character_maker", area, script); }
    // Reads a dump that a "textdump <name>" script line wrote into the work area. Text and Attr
    // index it by column first, then row.
    TextDump Dump(const std::string& name) { return ReadTextDump(area + "/" + name); }
    std::string At(const std::string& name) { return area + "/" + name; }
    // From the main menu, after edits: Save Character Set as `name`, then Quit.
    static std::string SaveAndQuit(const std::string& name) {
        // Enter picks Save Character Set, so the bar must already stand on it. Forty Backspaces
        // clear whatever name the prompt shows, and the typed name is saved with ".chr" added:
        // "hero" writes hero.chr. After saving, the bar has moved to Quit, so the last Enter ends
        // the session.
        return "key Enter\n" + Keys("Backspace", 40) + "type " + name + "\nkey Enter\nkey Enter\n";
    }
};

// After New, the notice is dumped and given 2.5 s to clear. The bar, left on Choose a Block Set,
// then moves four items to Save, and the saved file must match the fresh layout in both records.
TEST_F(CharacterMaker, NewThenSaveWritesTheNewSetBytes) {
    const SessionResult r =
        Run("key Down\nkey Enter\n"
            "textdump notice.txt\n"
            "wait 2500\n"
            "key Down\nkey Down\nkey Down\nkey Down\n"  // from Choose a Block Set to Save
            "key Enter\ntype hero\nkey Enter\n"
            "textdump saved.txt\n"
            "key Enter\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_NE(Dump("notice.txt").Row(8).find("New character created!"), std::string::npos);
    EXPECT_EQ(Dump("saved.txt").Attr(31, 16), 0x2F);  // Quit is next
    const Bytes set = ReadBytes(At("hero.chr"));
    ASSERT_EQ(set.size(), static_cast<size_t>(kSetSize));
    // Both records of a fresh set are identical, so one loop checks each of them with the same
    // offsets from its base.
    for (int r2 = 0; r2 < 2; ++r2) {
        const size_t base = static_cast<size_t>(r2) * kRecord;
        // Sequence 0 holds 1E 01 96 00 in bytes 172 to 175, with zeros after. Sequences 1 and 2
        // differ only in bytes 175 to 177 (02 FF FF). OptionsMenuDimsWhatDoesNotApply expects
        // Injured's byte 175 to go from this 2 to 0.
        EXPECT_EQ(Bytes(set.begin() + base + 172, set.begin() + base + 180),
                  (Bytes{0x1E, 0x01, 0x96, 0x00, 0x00, 0x00, 0x00, 0x00}));
        for (int s : {1, 2}) {
            EXPECT_EQ(Bytes(set.begin() + base + Seq(s) + 172, set.begin() + base + Seq(s) + 180),
                      (Bytes{0x1E, 0x01, 0x96, 0x02, 0xFF, 0xFF, 0x00, 0x00}));
        }
        // Every sequence from 0 to 19 holds ten 17-byte blocks with one pattern. ASSERT stops at
        // the first mismatch instead of printing up to 400 failures (2 records × 20 × 10).
        for (int s = 0; s < 20; ++s) {
            for (int f = 0; f < 10; ++f) {
                const size_t at = base + Seq(s) + f * 17;
                ASSERT_EQ(Bytes(set.begin() + at, set.begin() + at + 17),
                          (Bytes{0, 0, 0, 0, 0, 0, 0x32, 0, 0x33, 0, 1, 0, 0, 0, 0, 0, 0}));
            }
        }
        // Ten bytes of 150 (0x96) sit at 3714. TieToObjectsAndTheInitialInventory finds the
        // inventory there, with 150 in an empty slot, one past the last block of a 150-block set.
        EXPECT_EQ(Bytes(set.begin() + base + 3714, set.begin() + base + 3724), Bytes(10, 0x96));
        // In the word table, w = 0 expects 1, w = 1 expects 0, w = 2 to 19 expect 32767 and w = 20
        // to 29 expect 1. The streamed w names the failing word.
        for (int w = 0; w < 30; ++w) {
            EXPECT_EQ(Word(set, base + 3724 + 2 * w), w == 0 ? 1 : w == 1 ? 0 : w < 20 ? 32767 : 1) << w;
        }
    }
}

// Each byte is i × 7 + 3 cut to 8 bits, so neighbouring bytes differ and any shifted, dropped or
// zeroed byte shows in the byte-for-byte check. Byte 3724, for example, gets 26071 mod 256 = 215.
TEST_F(CharacterMaker, ChooseLoadsASetAndResetsTheSpecialCounters) {
    Bytes set(kSetSize);
    for (int i = 0; i < kSetSize; ++i) set[i] = static_cast<uint8_t>(i * 7 + 3);
    WriteBytes(At("old.chr"), set);
    // After Choose loads a set, the bar stands on Choose a Block Set, so four Downs reach Save
    // Character Set before SaveAndQuit.
    const SessionResult r =
        Run("key Enter\ntype old.chr\nkey Enter\n"
            "textdump loaded.txt\n"
            "key Down\nkey Down\nkey Down\nkey Down\n" +
            SaveAndQuit("new"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_EQ(Dump("loaded.txt").Attr(31, 10), 0x2F);  // Choose a Block Set is next
    const Bytes saved = ReadBytes(At("new.chr"));
    ASSERT_EQ(saved.size(), static_cast<size_t>(kSetSize));
    // Words 20 to 29 of the first record come back as 1 whatever the file held. Words 0 to 19 keep
    // the file's values, compared through the same sign-extending Word.
    for (int w = 0; w < 30; ++w) EXPECT_EQ(Value(saved, w), w >= 20 ? 1 : Word(set, 3724 + 2 * w)) << w;
    // Everything else, the second record included, byte for byte.
    for (int i = 0; i < kSetSize; ++i) {
        // Skips bytes 3764 to 3783, the twenty bytes of words 20 to 29 in the first record. The
        // matching bytes of the second record, 7548 to 7567, are still compared and must be
        // unchanged.
        if (i >= 3724 + 40 && i < 3724 + 60) continue;
        ASSERT_EQ(saved[i], set[i]) << i;
    }
}

// Setting hit points to 9 gives the set an unsaved change. Esc and six Ups then reach Choose a
// Character Set, where n keeps the set and leaves the bar on Save. One Down reaches Delete, and
// after the name and the key d, old.chr must be gone. The closing Esc and y end the session while
// the edit is still unsaved.
TEST_F(CharacterMaker, UnsavedChangesAreAskedAboutAndSetsAreDeleted) {
    WriteBytes(At("old.chr"), Bytes(kSetSize, 0));
    const SessionResult r = Run(kToSequenceMenu + "key Down\nkey Enter\ntype 9\nkey Enter\nkey Esc\n" + Keys("Up", 6) +
                                "key Enter\n"  // Choose a Character Set
                                "textdump forget.txt\n"
                                "key n\n"
                                "textdump kept.txt\n"
                                "key Down\nkey Enter\n"  // Delete Character Set
                                "textdump delete.txt\n"
                                "type old.chr\nkey Enter\n"
                                "key d\nwait 3000\n"
                                "key Esc\nkey y\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_NE(Dump("forget.txt").Row(8).find("Forget unsaved changes?"), std::string::npos);
    EXPECT_EQ(Dump("kept.txt").Attr(31, 14), 0x2F);  // Save Character Set is next
    EXPECT_NE(Dump("delete.txt").Row(10).find("Delete which character set: "), std::string::npos);
    EXPECT_FALSE(FileExists(At("old.chr")));
}

// Writes key words into bytes 170 and 171 of six sequences and starting values into the word
// table. It then loads the set and checks how the menu shows each value.
TEST_F(CharacterMaker, SequenceMenuShowsBothColumns) {
    Bytes set(kSetSize);
    // Keys of several kinds, hit points, lives and money.
    auto key = [&](int s, uint16_t word) {
        set[Seq(s) + 170] = static_cast<uint8_t>(word & 0xFF);
        set[Seq(s) + 171] = static_cast<uint8_t>(word >> 8);
    };
    // "Key for sequence n" is sequence n + 4, because sequences 0 to 4 are the named rows Idle to
    // Drop an object. So key(5, ...) appears as sequence 1 and key(19, ...) as sequence 15.
    key(3, 0x1C0D);
    key(4, 0x4800);
    key(5, 0x1E01);
    // 0x3B00 has a zero low byte and gets no name in the menu, so it is shown as the decimal word
    // 15104 (59 × 256).
    key(9, 0x3B00);
    key(10, 0x1E61);
    key(19, 0x0F09);
    // Lives are shown one more than stored and money one less. This matches StartingValuePrompts,
    // where 256 lives save as 255 and money 0 saves as 1.
    set[3724] = 12;   // hit points
    set[3726] = 2;    // three lives
    set[3730] = 101;  // money 100
    WriteBytes(At("keys.chr"), set);
    // After Choose, the bar is on Choose a Block Set, so three Downs reach Edit Characters. In the
    // sequence menu, four Downs reach the Switch Columns row, whose Enter moves the active column
    // to the right.
    const SessionResult r =
        Run("key Enter\ntype keys.chr\nkey Enter\n"
            "key Down\nkey Down\nkey Down\nkey Enter\n"  // Edit Characters
            "textdump left.txt\n"
            "key Down\nkey Down\nkey Down\nkey Down\nkey Enter\n"
            "textdump right.txt\n"
            "key Esc\nkey Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump d = Dump("left.txt");
    EXPECT_EQ(d.Text(0, 0, 1), "╔");
    EXPECT_EQ(d.Text(77, 22, 1), "╝");
    EXPECT_EQ(d.Attr(0, 0), 0x01);
    EXPECT_EQ(d.Text(26, 2, 23), "Character Sequence Menu");
    EXPECT_EQ(d.Attr(26, 2), 0x0E);
    const char* left[] = {"Return to previous menu",
                          "Hit points at start:  12",
                          "Number of lives:   3",
                          "",
                          "   ----Switch Columns---->",
                          "Idle",
                          "Die",
                          "Injured",
                          "Pick up an object:    'Enter'    ",
                          "Drop an object:       Up Arrow   ",
                          "Key for sequence  1:  Control-A  ",
                          "Key for sequence  2:  Undefined  ",
                          "Key for sequence  3:  Undefined  ",
                          "Key for sequence  4:  Undefined  ",
                          "Key for sequence  5:  15104      ",
                          "   ----Switch Columns---->"};
    const char* right[] = {"Define inventory at start",
                           "Set money at start:   100",
                           "",
                           "",
                           "   <----Switch Columns----",
                           "Key for sequence  6:  'a'        ",
                           "Key for sequence  7:  Undefined  ",
                           "Key for sequence  8:  Undefined  ",
                           "Key for sequence  9:  Undefined  ",
                           "Key for sequence 10:  Undefined  ",
                           "Key for sequence 11:  Undefined  ",
                           "Key for sequence 12:  Undefined  ",
                           "Key for sequence 13:  Undefined  ",
                           "Key for sequence 14:  Undefined  ",
                           "Key for sequence 15:  'Tab'      ",
                           "   <----Switch Columns----"};
    // Covers rows 5 to 20 of both columns. Sequence rows (i 5 to 14) are drawn in 0x02 and other
    // non-empty rows in 0x04, except left row 0, which is lit and checked below. Empty rows get no
    // attribute check.
    for (int i = 0; i < 16; ++i) {
        const int n = static_cast<int>(std::strlen(left[i]));
        EXPECT_EQ(d.Text(4, 5 + i, n), left[i]) << i;
        EXPECT_EQ(d.Text(42, 5 + i, static_cast<int>(std::strlen(right[i]))), right[i]) << i;
        const bool sequence = i >= 5 && i <= 14;
        if (i > 0 && n > 0) {
            EXPECT_EQ(d.Attr(4, 5 + i), sequence ? 0x02 : 0x04) << i;
        }
        if (std::strlen(right[i]) > 0) {
            EXPECT_EQ(d.Attr(42, 5 + i), sequence ? 0x02 : 0x04) << i;
        }
    }
    // The left column is active, item 1 lit across the menu's 33 columns.
    for (int x = 4; x < 37; ++x) EXPECT_EQ(d.Attr(x, 5), 0x2F) << x;
    // Column 37 is back to 0x01, the colour of the frame corner at 0, 0, so the bar ends exactly
    // at 4 + 33.
    EXPECT_EQ(d.Attr(37, 5), 0x01);
    // After Switch Columns the right column is active on the same item.
    const TextDump r2 = Dump("right.txt");
    // On right.txt the lit row is 9, the Switch Columns row (5 + 4), at both column 42 and column
    // 74. The left column's copy of that row falls back to 0x04.
    EXPECT_EQ(r2.Attr(42, 9), 0x2F);
    EXPECT_EQ(r2.Attr(74, 9), 0x2F);
    EXPECT_EQ(r2.Attr(4, 9), 0x04);
}

// The hit-point prompt refuses 0, 256 and a blank answer, each leaving the value 1 a new set
// shows, then accepts 255. The lives prompt accepts 256. In the right column, three Ups from
// Switch Columns reach Set money at start, where a blank answer shows N/A and 0 shows 0.
TEST_F(CharacterMaker, StartingValuePrompts) {
    const SessionResult r = Run(kToSequenceMenu +
                                "key Down\nkey Enter\n"
                                "textdump hpprompt.txt\n"
                                "type 0\nkey Enter\n"
                                "key Enter\ntype 256\nkey Enter\n"
                                "key Enter\nkey Enter\n"
                                "textdump hpsame.txt\n"
                                "key Enter\ntype 255\nkey Enter\n"
                                "key Down\nkey Enter\n"
                                "textdump livesprompt.txt\n"
                                "type 256\nkey Enter\n"
                                "textdump values.txt\n"
                                "key Down\nkey Down\nkey Enter\n"  // Switch Columns
                                "key Up\nkey Up\nkey Up\nkey Enter\n"
                                "textdump moneyprompt.txt\n"
                                "key Enter\n"
                                "textdump nomoney.txt\n"
                                "key Enter\ntype 0\nkey Enter\n"
                                "textdump zeromoney.txt\n"
                                "key Esc\n" +
                                SaveAndQuit("vals"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_EQ(Dump("hpprompt.txt").Text(9, 13, 27), "Enter hit points at start: ");
    EXPECT_EQ(Dump("hpsame.txt").Text(4, 6, 24), "Hit points at start:   1");
    EXPECT_EQ(Dump("livesprompt.txt").Text(9, 13, 23), "Enter number of lives: ");
    EXPECT_EQ(Dump("values.txt").Text(4, 6, 24), "Hit points at start: 255");
    EXPECT_EQ(Dump("values.txt").Text(4, 7, 20), "Number of lives: 256");
    EXPECT_EQ(Dump("moneyprompt.txt").Text(9, 13, 52), "Enter initial money (blank for a moneyless game):   ");
    EXPECT_EQ(Dump("nomoney.txt").Text(42, 6, 25), "Set money at start:  N/A ");
    EXPECT_EQ(Dump("zeromoney.txt").Text(42, 6, 25), "Set money at start:     0");
    const Bytes set = ReadBytes(At("vals.chr"));
    ASSERT_EQ(set.size(), static_cast<size_t>(kSetSize));
    // Hit points are stored as typed (255), lives one less (256 saves 255) and money one more (0
    // saves 1), so Value 3 is 1 after the last answer.
    EXPECT_EQ(Value(set, 0), 255);
    EXPECT_EQ(Value(set, 1), 255);
    EXPECT_EQ(Value(set, 3), 1);
}

// Rows of the options menu: item n on row 7 + n, from column 10.
TEST_F(CharacterMaker, OptionsMenuDimsWhatDoesNotApply) {
    // Five Downs from the top reach Idle. Enter on an item, dimmed ones included, moves the bar on
    // by one, which is what makes the Up counts here land. After toggling item 10 the bar is on
    // 11, two Ups reach 9, Enter moves to 10 and eight Ups reach 2. Injured is two Downs below
    // Idle, and three Downs below Injured is sequence 5.
    const SessionResult r = Run(kToSequenceMenu + Keys("Down", 5) +
                                "key Enter\n"  // Idle
                                "textdump idle.txt\n" +
                                Keys("Down", 9) +
                                "key Enter\n"                  // item 10 toggles
                                "key Up\nkey Up\nkey Enter\n"  // item 9: nothing for Idle
                                "key Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Enter\n"  // item 2
                                "textdump idleafter.txt\n"
                                "key Esc\n"
                                "key Down\nkey Down\nkey Enter\n"  // Injured
                                "textdump injured.txt\n" +
                                Keys("Down", 8) +
                                "key Enter\n"  // item 9 toggles
                                "textdump injuredafter.txt\n"
                                "key Esc\n" +
                                Keys("Down", 3) +
                                "key Enter\n"  // sequence 5
                                "textdump user.txt\n"
                                "key Esc\nkey Esc\n" +
                                SaveAndQuit("opts"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump idle = Dump("idle.txt");
    const char* items[] = {" Add Sound (None)",
                           " Enter Key",
                           " Enter Joystick",
                           "   Configuration",
                           " Define Sequence",
                           " Enter number of",
                           "   executions (No Limit)",
                           " Tie to Block (None)",
                           " Can interrupt sequence",
                           " Auto repeat",
                           " No Momentum",
                           " Menu"};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(idle.Text(10, 8 + i, static_cast<int>(std::strlen(items[i]))), items[i]) << i;
    // For Idle, the lit first item is 0x2F, dimmed items are 0x12, the two items that apply
    // (Define Sequence and No Momentum) are 0x1E and Menu is 0x1F.
    const uint8_t idleAttrs[] = {0x2F, 0x12, 0x12, 0x12, 0x1E, 0x12, 0x12, 0x12, 0x12, 0x12, 0x1E, 0x1F};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(idle.Attr(11, 8 + i), idleAttrs[i]) << i;
    const TextDump after = Dump("idleafter.txt");
    // Toggling item 10 changes its text from Auto repeat to Do once per keystroke. Enter on the
    // dimmed item 9 leaves Can interrupt sequence as it was.
    EXPECT_EQ(after.Text(10, 17, 22), " Do once per keystroke");
    EXPECT_EQ(after.Text(10, 16, 23), " Can interrupt sequence");
    EXPECT_EQ(after.Attr(11, 10), 0x2F);  // no "Type Key Now": the bar went on to item 3
    const TextDump injured = Dump("injured.txt");
    // Injured starts with Always complete sequence, and its byte 175 is 2 in a new set. Enter on
    // item 9 turns the text to Can interrupt sequence, although the item is drawn in 0x12.
    EXPECT_EQ(injured.Text(10, 16, 25), " Always complete sequence");
    EXPECT_EQ(injured.Attr(11, 16), 0x12);
    EXPECT_EQ(Dump("injuredafter.txt").Text(10, 16, 23), " Can interrupt sequence");
    const TextDump user = Dump("user.txt");
    // For sequence 5, a numbered sequence, items 1 to 10 (rows 9 to 18) are all drawn in 0x1E.
    for (int i = 1; i < 11; ++i) EXPECT_EQ(user.Attr(11, 8 + i), 0x1E) << i;
    const Bytes set = ReadBytes(At("opts.chr"));
    ASSERT_EQ(set.size(), static_cast<size_t>(kSetSize));
    // Idle's byte 178 is 1 after the toggle to Do once per keystroke, and Idle's byte 175 stays 0.
    // Injured's byte 175 becomes 0, down from the 2 a new set holds.
    EXPECT_EQ(set[Seq(0) + 178], 1);  // once_per_key
    EXPECT_EQ(set[Seq(0) + 175], 0);
    EXPECT_EQ(set[Seq(2) + 175], 0);  // Injured can now be interrupted
}

// Typing 5 is accepted and moves the bar on. Reopening the prompt shows "5 " already typed, so
// typing 0 makes 50, which leaves (5), as does 40. Typing 31 after one Backspace is shown as None,
// the same as a blank answer. After 7 and then a blank answer, byte 172 of sequence 5 is saved as
// 30, the value a new set holds there.
TEST_F(CharacterMaker, SoundPromptNumbers) {
    const SessionResult r = Run(kToSequenceMenu + Keys("Down", 10) +
                                "key Enter\n"  // sequence 5
                                "key Enter\n"
                                "textdump prompt.txt\n"
                                "type 5\nkey Enter\nwait 400\n"
                                "textdump five.txt\n"
                                "key Up\nkey Enter\nwait 400\n"
                                "textdump again.txt\n"
                                "type 0\nkey Enter\n"  // "50": changes nothing
                                "key Up\nkey Enter\nkey Backspace\nkey Backspace\ntype 40\nkey Enter\n"
                                "wait 1500\n"
                                "textdump forty.txt\n"
                                "key Up\nkey Enter\nkey Backspace\ntype 31\nkey Enter\n"
                                "wait 1000\n"
                                "textdump none.txt\n"
                                "key Up\nkey Enter\ntype 7\nkey Enter\n"
                                "key Up\nkey Enter\nkey Backspace\nkey Enter\n"
                                "wait 1500\n"
                                "textdump blank.txt\n"
                                "key Esc\nkey Esc\n" +
                                SaveAndQuit("snd"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_EQ(Dump("prompt.txt").Text(9, 13, 37), "Enter sound number (Blank for None): ");
    EXPECT_EQ(Dump("five.txt").Text(10, 8, 18), " Add Sound (5)    ");
    EXPECT_EQ(Dump("five.txt").Attr(11, 9), 0x2F);  // the bar on the next item
    EXPECT_EQ(Dump("again.txt").Text(46, 13, 2), "5 ");
    EXPECT_EQ(Dump("forty.txt").Text(10, 8, 18), " Add Sound (5)    ");
    EXPECT_EQ(Dump("none.txt").Text(10, 8, 18), " Add Sound (None) ");
    EXPECT_EQ(Dump("blank.txt").Text(10, 8, 18), " Add Sound (None) ");
    EXPECT_EQ(ReadBytes(At("snd.chr")).at(Seq(5) + 172), 30);
}

// Enter Key, item 2, shows Type Key Now, and Shift+A is shown as 'A' on row 15, which belongs to
// sequence 5. Esc at Type Key Now keeps the key. F1 shows Reserved, and after the 2.5 s wait the
// key reads Undefined and its word is saved as 0.
TEST_F(CharacterMaker, TypeKeyNow) {
    const SessionResult r = Run(kToSequenceMenu + Keys("Down", 10) +
                                "key Enter\n"  // sequence 5
                                "key Down\nkey Enter\n"
                                "textdump typekey.txt\n"
                                "key Shift+A\n"
                                "key Esc\n"
                                "textdump shifta.txt\n"
                                "key Enter\nkey Down\nkey Enter\nkey Esc\n"  // Escape keeps it
                                "key Esc\n"
                                "textdump kept.txt\n"
                                "key Enter\nkey Down\nkey Enter\nkey F1\n"
                                "textdump reserved.txt\n"
                                "wait 2500\n"
                                "key Esc\n"
                                "textdump cleared.txt\n"
                                "key Esc\n" +
                                SaveAndQuit("keys"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_EQ(Dump("typekey.txt").Text(11, 13, 12), "Type Key Now");
    EXPECT_EQ(Dump("shifta.txt").Text(4, 15, 33), "Key for sequence  1:  'A'        ");
    EXPECT_EQ(Dump("kept.txt").Text(4, 15, 33), "Key for sequence  1:  'A'        ");
    EXPECT_EQ(Dump("reserved.txt").Text(11, 13, 12), "  Reserved  ");
    EXPECT_EQ(Dump("cleared.txt").Text(4, 15, 33), "Key for sequence  1:  Undefined  ");
    const Bytes set = ReadBytes(At("keys.chr"));
    EXPECT_EQ(Word(set, Seq(5) + 170), 0);
}

// Enter Joystick opens a direction list, then a button list, each answered four Downs from its
// top. The bar then returns to Define Sequence on row 12, past the Configuration continuation row.
// For sequence 6, Up from the top of the direction list reaches No Joystick. Bytes 176 and 177 are
// saved as 0 and 5 for the first answer and as 255 and 0 for No Joystick.
TEST_F(CharacterMaker, JoystickMenus) {
    const SessionResult r = Run(kToSequenceMenu + Keys("Down", 10) +
                                "key Enter\n"  // sequence 5
                                "key Down\nkey Down\nkey Enter\n"
                                "textdump direction.txt\n" +
                                Keys("Down", 4) +
                                "key Enter\n"
                                "textdump button.txt\n" +
                                Keys("Down", 4) +
                                "key Enter\n"
                                "textdump back.txt\n"
                                "key Esc\nkey Down\nkey Enter\n"                      // sequence 6
                                "key Down\nkey Down\nkey Enter\nkey Up\nkey Enter\n"  // No Joystick
                                "key Esc\nkey Esc\n" +
                                SaveAndQuit("joy"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump d = Dump("direction.txt");
    EXPECT_EQ(d.Text(11, 13, 33), "You may select either a joystick ");
    EXPECT_EQ(d.Text(11, 15, 33), "combination of the two.          ");
    EXPECT_EQ(d.Text(50, 8, 16), "Pick a direction");
    EXPECT_EQ(d.Text(50, 14, 4), "Down");
    EXPECT_EQ(d.Text(50, 19, 11), "No Joystick");
    const TextDump b = Dump("button.txt");
    EXPECT_EQ(b.Text(50, 11, 13), "Pick a Button");
    EXPECT_EQ(b.Text(50, 17, 14), "Doesn't matter");
    EXPECT_EQ(Dump("back.txt").Attr(11, 12), 0x2F);  // " Define Sequence" is next
    const Bytes set = ReadBytes(At("joy.chr"));
    EXPECT_EQ(set.at(Seq(5) + 177), 5);
    EXPECT_EQ(set.at(Seq(5) + 176), 0);
    EXPECT_EQ(set.at(Seq(6) + 177), 0);
    EXPECT_EQ(set.at(Seq(6) + 176), 255);
}

TEST_F(CharacterMaker, RepetitionCount) {
    // After an answer the bar stands on item 8, Tie to Block, so two Ups bring it back to item 6.
    const std::string count = "key Up\nkey Up\nkey Enter\n";  // from item 8 back to item 6
    // Five Downs from item 1 reach item 6. Zero shows None, -3 and 32767 show No Limit, 12 shows
    // (12), and a blank answer shows No Limit and saves 32767 in word 5.
    const SessionResult r = Run(kToSequenceMenu + Keys("Down", 10) + "key Enter\n" + Keys("Down", 5) +
                                "key Enter\n"
                                "textdump prompt.txt\n"
                                "type 0\nkey Enter\n"
                                "textdump zero.txt\n" +
                                count +
                                "type -3\nkey Enter\n"
                                "textdump minus.txt\n" +
                                count +
                                "key Backspace\ntype 32767\nkey Enter\n"
                                "textdump top.txt\n" +
                                count +
                                "type 12\nkey Enter\n"
                                "textdump twelve.txt\n" +
                                count +
                                "key Enter\n"
                                "textdump blank.txt\n"
                                "key Esc\nkey Esc\n" +
                                SaveAndQuit("count"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_EQ(Dump("prompt.txt").Text(9, 13, 51), "Enter number of executions (<Enter> for Unlimited):");
    EXPECT_EQ(Dump("zero.txt").Text(10, 14, 24), "   executions (None)    ");
    EXPECT_EQ(Dump("zero.txt").Attr(11, 15), 0x2F);  // Tie to Block is next
    EXPECT_EQ(Dump("minus.txt").Text(10, 14, 24), "   executions (No Limit)");
    EXPECT_EQ(Dump("top.txt").Text(10, 14, 24), "   executions (No Limit)");
    EXPECT_EQ(Dump("twelve.txt").Text(10, 14, 19), "   executions (12) ");
    EXPECT_EQ(Dump("blank.txt").Text(10, 14, 24), "   executions (No Limit)");
    EXPECT_EQ(Value(ReadBytes(At("count.chr")), 5), 32767);
}

// Without config.dat, the start screen asks for RUNVORT on rows 8 and 9. After the 5.5 s wait, the
// main menu title is on row 3.
TEST_F(CharacterMaker, StartWithoutConfigAsksForRunvort) {
    fs::remove(At("config.dat"));
    const SessionResult r = Run("textdump start.txt\nwait 5500\ntextdump menu.txt\nkey Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_NE(Dump("start.txt").Row(8).find("Run RUNVORT to initialize"), std::string::npos);
    EXPECT_NE(Dump("start.txt").Row(9).find("sound card information."), std::string::npos);
    EXPECT_NE(Dump("menu.txt").Row(3).find("CHARACTER  MAKER"), std::string::npos);
}

// Each case rewrites config.dat and sndblast.drv in the same work area and runs a fresh session.
// Card 0 gives no message, nor does card 1 with a valid driver, so the title is already on row 3
// in the first dump. With card 1, a wrong signature, a path to a file the test never writes or a
// 472-character path each give the driver message. Port 0x210 or interrupt 4 give the
// interrupt-or-port message.
TEST_F(CharacterMaker, StartUpSoundCardMessages) {
    const struct {
        Bytes config;
        bool signature;
        const char* message;  // null: none
    } cases[] = {
        {SoundConfig(0, 7, 0x220, "sndblast.drv"), true, nullptr},
        {SoundConfig(1, 7, 0x220, "sndblast.drv"), true, nullptr},
        {SoundConfig(1, 7, 0x220, "sndblast.drv"), false, "Sound card voice driver cannot be loaded!"},
        {SoundConfig(1, 7, 0x220, "missing.drv"), true, "Sound card voice driver cannot be loaded!"},
        {SoundConfig(1, 7, 0x210, "sndblast.drv"), true, "Sound Blaster interrupt or port is set up incorrectly"},
        {SoundConfig(1, 4, 0x220, "sndblast.drv"), true, "Sound Blaster interrupt or port is set up incorrectly"},
        {SoundConfig(1, 7, 0x220, std::string(472, 'a')), true, "Sound card voice driver cannot be loaded!"},
    };
    for (const auto& c : cases) {
        WriteBytes(At("config.dat"), c.config);
        WriteBytes(At("sndblast.drv"), Driver(c.signature));
        const SessionResult r = Run("textdump start.txt\nwait 5500\nkey Esc\n");
        ASSERT_EQ(r.exitCode, 11) << r.stderrText;
        const TextDump d = Dump("start.txt");
        if (c.message == nullptr) {
            EXPECT_NE(d.Row(3).find("CHARACTER  MAKER"), std::string::npos);
        } else {
            EXPECT_NE(d.Row(8).find(c.message), std::string::npos) << c.message;
            EXPECT_NE(d.Row(9).find(".VOC file sounds cannot be played."), std::string::npos);
        }
    }
}

// A background set: blocks 0..11 are inventory objects, block n is filled
// with colour 10 + n.
Bytes BackgroundSet() {
    // Builds 150 blocks of 420 bytes. The first 400 bytes of block n hold 10 + n, so block 2 is
    // filled with 12 and block 149 with 159. Byte 416 is 1 only for blocks 0 to 11.
    Bytes set(150 * 420, 0);
    for (int n = 0; n < 150; ++n) {
        std::fill(set.begin() + n * 420, set.begin() + n * 420 + 400, static_cast<uint8_t>(10 + n));
        set[n * 420 + 416] = n < 12 ? 1 : 0;
    }
    return set;
}

// Clicks the block strip at x = 42 + 20 × entry, y 50, so entry 12 is x 282. The tests read the
// strip pixel of block n at x 32 + 20n + 5, y 45.
std::string StripClick(int entry) { return "click " + std::to_string(42 + 20 * entry) + " 50\n"; }

// Tie to Block is seven Downs from the top of the options, and back.bbl loads there. Block 12 is
// no object, so the well stays empty and a message shows. Block 2 is then taken, and the click at
// 180, 105 returns to the options. From sequence 6's row, seven Ups reach Switch Columns and four
// more reach Define inventory. There, blocks 0 to 9 fill ten slots, an eleventh pick changes
// nothing and block 12 brings the object message.
TEST_F(CharacterMaker, TieToObjectsAndTheInitialInventory) {
    WriteBytes(At("back.bbl"), BackgroundSet());
    const std::string tie = Keys("Down", 7) + "key Enter\ntype back.bbl\nkey Enter\nwait 1500\n";
    const SessionResult r = Run(kToSequenceMenu + Keys("Down", 10) + "key Enter\n" + tie +  // sequence 5
                                StripClick(12) + "screenshot refused.png\n" + StripClick(2) +
                                "screenshot tied.png\n"
                                "click 180 105\n"
                                "textdump tiedmenu.txt\n"
                                "key Esc\nkey Down\nkey Enter\n" +
                                tie +  // sequence 6
                                StripClick(5) +
                                "click 180 105\n"
                                "key Esc\n" +
                                Keys("Up", 7) + "key Enter\n" + Keys("Up", 4) +  // Define inventory
                                "key Enter\ntype back.bbl\nkey Enter\nwait 1500\n"
                                "screenshot empty.png\n" +
                                StripClick(0) + StripClick(1) + StripClick(2) + StripClick(3) + StripClick(4) +
                                StripClick(5) + StripClick(6) + StripClick(7) + StripClick(8) + StripClick(9) +
                                "screenshot ten.png\n" + StripClick(10) + StripClick(12) +
                                "screenshot full.png\n"
                                "click 135 89\n"
                                "screenshot removed.png\n"
                                "click 240 100\n"
                                "textdump back.txt\n"
                                "key Esc\n" +
                                SaveAndQuit("inv"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    // The tie screen: a non-object leaves the well empty and shows the
    // message; block 2 then fills the well.
    const Picture refused = ReadPng(At("refused.png"));
    const Picture tied = ReadPng(At("tied.png"));
    EXPECT_EQ(tied.Pixel(130, 100), tied.Pixel(32 + 2 * 20 + 5, 45));  // the well shows block 2
    EXPECT_NE(refused.Pixel(130, 100), tied.Pixel(130, 100));
    EXPECT_EQ(refused.Pixel(30, 174), refused.Pixel(30, 145));  // a label in the message well
    EXPECT_EQ(Dump("tiedmenu.txt").Text(10, 15, 17), " Tie to Block (2)");
    // The inventory screen.
    const Picture empty = ReadPng(At("empty.png"));
    const Picture ten = ReadPng(At("ten.png"));
    const Picture full = ReadPng(At("full.png"));
    const Picture removed = ReadPng(At("removed.png"));
    for (int slot = 0; slot < 10; ++slot) {
        // Slots are 25 pixels apart, five to a row, sampled 10 pixels into each. Slot 7 is at x 75
        // + 50 + 10 = 135, y 79 + 25 + 10 = 114, and the earlier click at 135, 89 is slot 2, the
        // third.
        const int x = 75 + 25 * (slot % 5) + 10, y = 79 + 25 * (slot / 5) + 10;
        EXPECT_EQ(ten.Pixel(x, y), ten.Pixel(32 + 20 * slot + 5, 45)) << slot;  // block `slot`
        EXPECT_NE(empty.Pixel(x, y), ten.Pixel(x, y)) << slot;
        EXPECT_EQ(full.Pixel(x, y), ten.Pixel(x, y)) << slot;  // an eleventh pick changed nothing
    }
    // "Only Object Blocks can be Selected!" in the message well.
    EXPECT_NE(full.Pixel(30, 174), ten.Pixel(30, 174));
    EXPECT_EQ(full.Pixel(30, 174), full.Pixel(30, 145));
    // The third object is gone, the others moved forward, the tenth slot empty.
    EXPECT_EQ(removed.Pixel(128, 95), ten.Pixel(153, 95));  // slot 3 holds what slot 4 held
    // The point 185, 114 is slot 9, the tenth, which is empty again after the removal.
    EXPECT_EQ(removed.Pixel(185, 114), empty.Pixel(185, 114));
    EXPECT_NE(Dump("back.txt").Row(2).find("Character Sequence Menu"), std::string::npos);
    const Bytes set = ReadBytes(At("inv.chr"));
    ASSERT_EQ(set.size(), static_cast<size_t>(kSetSize));
    // The saved slots hold blocks 0 and 1, then 3 to 9 moved forward, then 150 for the empty
    // tenth. Byte 173 follows whether the tied block is still in the inventory: 0 for the removed
    // block 2, 1 for block 5.
    EXPECT_EQ(Bytes(set.begin() + 3714, set.begin() + 3724), (Bytes{0, 1, 3, 4, 5, 6, 7, 8, 9, 150}));
    EXPECT_EQ(set[Seq(5) + 174], 2);
    EXPECT_EQ(set[Seq(5) + 173], 0);  // its object left the inventory
    EXPECT_EQ(set[Seq(6) + 174], 5);
    EXPECT_EQ(set[Seq(6) + 173], 1);
}

// Writes out-of-range values into a file: inventory slot 0 holds 250 and slot 1 holds 150.
// Sequence 5 gets a sound byte of 200, a tied block of 220 and key word FFFFh. The script ends
// with Esc, Esc and y, so nothing is saved.
TEST_F(CharacterMaker, OutOfRangeValuesFromAFileAreShownSafely) {
    Bytes set(kSetSize, 0);
    set[3714] = 250;  // an inventory slot beyond the set
    set[3715] = 150;
    set[Seq(5) + 172] = 200;   // a sound beyond the set
    set[Seq(5) + 174] = 220;   // an object beyond the set
    set[Seq(5) + 170] = 0xFF;  // key word FFFFh
    set[Seq(5) + 171] = 0xFF;
    WriteBytes(At("odd.chr"), set);
    WriteBytes(At("back.bbl"), BackgroundSet());
    const SessionResult r =
        Run("key Enter\ntype odd.chr\nkey Enter\n"
            "key Down\nkey Down\nkey Down\nkey Enter\n" +
            Keys("Down", 10) +
            "textdump menu.txt\n"
            "key Enter\n"
            "textdump options.txt\n"
            "key Enter\nkey Enter\nwait 500\n"  // the sound prompt, kept as it was
            + Keys("Down", 6) +
            "key Enter\ntype back.bbl\nkey Enter\nwait 1500\n"
            "screenshot tie.png\n"
            "click 180 105\n"
            "key Esc\n" +
            Keys("Up", 6) + "key Enter\n" + Keys("Up", 4) +
            "key Enter\ntype back.bbl\nkey Enter\nwait 1500\n"
            "screenshot inventory.png\n"
            "click 240 100\n"
            "key Esc\nkey Esc\nkey y\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    // The sound is shown one more than stored, so 200 appears as 201, while the tied block is
    // shown as stored, 220.
    EXPECT_EQ(Dump("menu.txt").Text(4, 15, 33), "Key for sequence  1:  '\u00a0'        ");
    EXPECT_EQ(Dump("options.txt").Text(10, 8, 18), " Add Sound (201)  ");
    EXPECT_EQ(Dump("options.txt").Text(10, 15, 19), " Tie to Block (220)");
    // Slot 0 (250) shows as a block of colour 0 (the standard palette's
    // 0, 0, 2), not as the light border of an empty slot.
    const Picture inventory = ReadPng(At("inventory.png"));
    // Slot 0, at 85, 89, shows colour 0 as 0x000008. Slot 1, which holds 150, must differ from it.
    EXPECT_EQ(inventory.Pixel(85, 89), 0x000008u);
    EXPECT_NE(inventory.Pixel(110, 89), 0x000008u);
}

// --- Sound -----------------------------------------------------------------

std::vector<int16_t> ReadWav(const std::string& path) {
    // Reads a WAV with a 44-byte header, and a shorter file gives an empty vector. It checks
    // channels at byte 22, the low 16 bits of the rate at byte 24 and bits per sample at byte 34.
    // Word sign-extends, so 44100 (0xAC44) would read as -21436, and the uint16_t cast restores
    // it. Samples are 16-bit little-endian from byte 44, and a trailing odd byte is dropped.
    const Bytes b = ReadBytes(path);
    std::vector<int16_t> s;
    if (b.size() < 44) return s;
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(Word(b, 22), 1);                             // mono
    EXPECT_EQ(static_cast<uint16_t>(Word(b, 24)), 44100);  // rate, low word
    EXPECT_EQ(Word(b, 34), 16);                            // bits
    for (size_t i = 44; i + 1 < b.size(); i += 2) s.push_back(static_cast<int16_t>(b[i] | (b[i + 1] << 8)));
    return s;
}

// Sign changes per second within [from, to).
double Frequency(const std::vector<int16_t>& s, size_t from, size_t to) {
    // A tone changes sign twice a cycle, so half the changes divided by the span's length in
    // seconds gives its frequency. At 440 Hz over 4410 samples (0.1 s), about 88 changes give 88 /
    // 2 / 0.1 = 440. Zero counts as positive, and to must be greater than from.
    int changes = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if ((s[i] >= 0) != (s[i - 1] >= 0)) ++changes;
    }
    return changes / 2.0 / (static_cast<double>(to - from) / 44100.0);
}

Bytes SoundSetFile() {
    // Builds 2430 bytes. Sound 1 is 36 little-endian words from byte 0. Entries of 9 bytes start
    // at 2160, so sound 2's entry is at 2169 and sound 3's at 2178. "boom" goes with the boom.voc
    // the tests write beside this file.
    Bytes snd(2430, 0);
    for (int step = 0; step < 36; ++step) {  // sound 1: 18 steps at 440 Hz, 18 at 880 Hz
        const int f = step < 18 ? 440 : 880;
        snd[step * 2] = static_cast<uint8_t>(f & 0xFF);
        snd[step * 2 + 1] = static_cast<uint8_t>(f >> 8);
    }
    std::memcpy(snd.data() + 2160 + 9, "boom", 4);        // sound 2: a recording
    std::memcpy(snd.data() + 2160 + 18, "         ", 9);  // sound 3: nine blanks, its (silent) tune
    return snd;
}

// A Creative Voice File: 1 kHz at 8000 Hz for 250 ms, 8-bit.
Bytes Recording() {
    // The 26-byte header's word at bytes 20 and 21 holds 26, the offset of the first block. Next
    // comes a type-1 block with a three-byte length of n + 2 (2002, as D2 07 00) and two more
    // bytes. Then come n unsigned 8-bit samples around 128 with amplitude 90, and a closing zero.
    // At 8000 Hz, 2000 samples last 250 ms, and eight samples make one 1 kHz cycle.
    Bytes v = {'C', 'r', 'e', 'a', 't', 'i', 'v',  'e', ' ', 'V',  'o',  'i',  'c',
               'e', ' ', 'F', 'i', 'l', 'e', 0x1A, 26,  0,   0x0A, 0x01, 0x29, 0x11};
    const int n = 2000;
    for (const int b : {1, (n + 2) & 0xFF, (n + 2) >> 8, 0, 131, 0}) v.push_back(static_cast<uint8_t>(b));
    for (int i = 0; i < n; ++i)
        v.push_back(static_cast<uint8_t>(128 + std::lround(90 * std::sin(2 * M_PI * 1000 * i / 8000.0))));
    v.push_back(0);
    return v;
}

TEST_F(CharacterMaker, AddSoundIsHeardInTheSoundDump) {
    WriteBytes(At("config.dat"), SoundConfig(1, 5, 0x240, "sndblast.drv"));
    WriteBytes(At("sndblast.drv"), Driver(true));
    WriteBytes(At("set.snd"), SoundSetFile());
    WriteBytes(At("boom.voc"), Recording());
    // Card 1 with a valid driver. Four Downs reach Choose a Sound Set, and the Enter after loading
    // opens Edit. Ten Downs reach sequence 5, and two Enters open Add Sound. Typing 1 plays the
    // tune. Up and Enter replay it and reopen the prompt, where Backspace and 2 play boom.voc.
    const SessionResult r = Run(Keys("Down", 4) +
                                "key Enter\ntype set.snd\nkey Enter\n"  // Choose a Sound Set
                                "key Enter\n" +
                                Keys("Down", 10) +
                                "key Enter\n"  // Edit, sequence 5
                                "key Enter\n"
                                "sounddump before.wav\n"
                                "type 1\nkey Enter\n"
                                "wait 400\n"
                                "sounddump tune.wav\n"
                                "key Up\nkey Enter\n"  // plays the tune again, then the prompt
                                "wait 400\n"
                                "sounddump again.wav\n"
                                "key Backspace\ntype 2\nkey Enter\n"
                                "wait 600\n"
                                "sounddump voice.wav\n"
                                "key Esc\nkey Esc\nkey Esc\nkey y\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    // Nothing was played before the first number.
    for (const int16_t s : ReadWav(At("before.wav"))) ASSERT_EQ(s, 0);
    const std::vector<int16_t> tune = ReadWav(At("tune.wav"));
    // Trims zero samples from both ends so that only the tune remains. The ASSERT makes sure
    // something was heard before the tune is measured.
    size_t first = 0;
    while (first < tune.size() && tune[first] == 0) ++first;
    size_t last = tune.size();
    while (last > first && tune[last - 1] == 0) --last;
    ASSERT_LT(first, tune.size());
    // 252 ms: 11113 samples, give or take one at each end.
    EXPECT_NEAR(static_cast<double>(last - first), 11113.0, 2.0);
    // half marks the switch from 440 to 880 Hz, 5556 samples in, about half of 11113. The 100
    // samples on either side are left out so the change itself skews neither count.
    const size_t half = first + 5556;
    EXPECT_NEAR(Frequency(tune, first, half - 100), 440.0, 10.0);
    EXPECT_NEAR(Frequency(tune, half + 100, last), 880.0, 15.0);
    // The recording: about 250 ms of a 1 kHz tone.
    const std::vector<int16_t> voice = ReadWav(At("voice.wav"));
    // The recording starts at the first sample of magnitude 2000 or more. At least 10000 samples
    // after it (about 227 ms at 44100 Hz) must be in the dump before the frequency is measured
    // from 500 samples in.
    size_t start = 0;
    while (start < voice.size() && std::abs(voice[start]) < 2000) ++start;
    ASSERT_LT(start + 10000, voice.size());
    EXPECT_NEAR(Frequency(voice, start + 500, start + 10000), 1000.0, 20.0);
    size_t loud = 0;
    // Requires more than 4000 samples above 8000 in magnitude, out of about 11025 that 250 ms
    // spans at 44100 Hz.
    for (const int16_t s : voice) loud += std::abs(s) > 8000 ? 1 : 0;
    EXPECT_GT(loud, 4000u);
}

// A recording whose one block repeats without end.
Bytes EndlessRecording() {
    // Keeps Recording's 26-byte header, then adds a six-byte block, a 400-sample data block with
    // eight samples per cycle and a five-byte block.
    Bytes v = Recording();
    v.resize(26);
    for (const int b : {6, 2, 0, 0, 0xFF, 0xFF}) v.push_back(static_cast<uint8_t>(b));
    const int n = 400;
    for (const int b : {1, (n + 2) & 0xFF, (n + 2) >> 8, 0, 131, 0}) v.push_back(static_cast<uint8_t>(b));
    for (int i = 0; i < n; ++i) v.push_back(static_cast<uint8_t>(128 + std::lround(90 * std::sin(2 * M_PI * i / 8.0))));
    for (const int b : {7, 0, 0, 0, 0}) v.push_back(static_cast<uint8_t>(b));
    return v;
}

// Plays sound `number` of sequence 5's options and dumps what is heard.
std::string PlaySound(int number, const std::string& dump) {
    // Starts from a fresh session on the main menu. Choose a Sound Set loads set.snd, Enter opens
    // Edit, ten Downs reach sequence 5 and two Enters open its Add Sound prompt. The number is
    // typed and answered, and one second later what has been heard is dumped.
    return Keys("Down", 4) +
           "key Enter\ntype set.snd\nkey Enter\n"
           "key Enter\n" +
           Keys("Down", 10) +
           "key Enter\n"
           "key Enter\ntype " +
           std::to_string(number) +
           "\nkey Enter\n"
           "wait 1000\n"
           "sounddump " +
           dump + "\n";
}

// Three seconds after the first dump, later.wav must hold over 100000 samples (about 2.3 s at
// 44100 Hz), more than a third of them loud. Esc, Esc, Esc and y must still end the session with
// exit code 11.
TEST_F(CharacterMaker, AnEndlessRecordingPlaysOnAndQuitStillEnds) {
    WriteBytes(At("config.dat"), SoundConfig(1, 5, 0x240, "sndblast.drv"));
    WriteBytes(At("sndblast.drv"), Driver(true));
    WriteBytes(At("set.snd"), SoundSetFile());
    WriteBytes(At("boom.voc"), EndlessRecording());
    const SessionResult r = Run(PlaySound(2, "first.wav") +
                                "wait 3000\n"
                                "sounddump later.wav\n"
                                "key Esc\nkey Esc\nkey Esc\nkey y\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const std::vector<int16_t> later = ReadWav(At("later.wav"));
    ASSERT_GT(later.size(), 100000u);
    size_t loud = 0;
    for (const int16_t s : later) loud += std::abs(s) > 8000 ? 1 : 0;
    EXPECT_GT(loud, later.size() / 3);  // still playing three seconds on
}

// Each case rewrites boom.voc and plays sound 2 in a fresh session. The cases are a file padded to
// 65536 bytes with 0x80, a first byte other than 'C', a header offset of FFFFh and a first block
// whose length bytes become FF FF 00, which runs past the end of the file.
TEST_F(CharacterMaker, RecordingsThatCannotPlayAreSilent) {
    WriteBytes(At("config.dat"), SoundConfig(1, 5, 0x240, "sndblast.drv"));
    WriteBytes(At("sndblast.drv"), Driver(true));
    WriteBytes(At("set.snd"), SoundSetFile());
    const struct {
        const char* what;
        Bytes voc;
    } cases[] = {
        {"64 KB",
         [] {
             Bytes v = Recording();
             v.resize(65536, 0x80);
             return v;
         }()},
        {"not Cr",
         [] {
             Bytes v = Recording();
             v[0] = 'X';
             return v;
         }()},
        {"offset past the file",
         [] {
             Bytes v = Recording();
             v[20] = 0xFF;
             v[21] = 0xFF;
             return v;
         }()},
        {"block past the file",
         [] {
             Bytes v = Recording();
             v[27] = 0xFF;
             v[28] = 0xFF;
             return v;
         }()},
    };
    for (const auto& c : cases) {
        WriteBytes(At("boom.voc"), c.voc);
        const SessionResult r = Run(PlaySound(2, "heard.wav") + "key Esc\nkey Esc\nkey Esc\nkey y\n");
        ASSERT_EQ(r.exitCode, 11) << c.what << r.stderrText;
        const std::vector<int16_t> heard = ReadWav(At("heard.wav"));
        size_t loud = 0;
        for (const int16_t s : heard) loud += std::abs(s) > 8000 ? 1 : 0;
        // Only the block that runs past the end is heard, with over 1000 loud samples from the
        // data the file does hold. The other three cases must stay silent.
        if (std::string(c.what) == "block past the file") {
            EXPECT_GT(loud, 1000u) << c.what;  // what the file holds plays
        } else {
            EXPECT_EQ(loud, 0u) << c.what;
        }
    }
}

}  // namespace
