// Scripted sessions of character_maker's frame editor (" Define Sequence"
// of sequence 5): frames built by picking blocks from the strip and
// dropping the figure on the stage, read back from the saved set; the
// labels, the orientation keys, Backspace, SHOOT with a monster file of our
// own and its cancels, the preview playing at the frames' pauses, HELP!,
// and frames from a damaged file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/session.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kSequence5 = 5 * 185;

// 50 character blocks: block n is colour 32 + n with a colour-15 square of
// 5 x 5 in its top-left corner, so that turns and mirrors show.
Bytes CharacterBlocks() {
    Bytes set(50 * 420, 0);
    for (int n = 0; n < 50; ++n) {
        uint8_t* px = set.data() + 420 * n;
        std::fill_n(px, 400, static_cast<uint8_t>(32 + n));
        for (int y = 0; y < 5; ++y) std::fill_n(px + 20 * y, 5, uint8_t{15});
    }
    return set;
}

// A monster file whose monster 0 alternates blocks 3 and 4 every 5 ticks,
// and its monster blocks: block n colour 100 + n with a colour-15 top row.
Bytes Monsters() {
    Bytes m(19200, 0);
    m[0] = 1;
    const int16_t frames[] = {3, 5, 4, 5, 100};
    for (int i = 0; i < 5; ++i) {
        m[10 + 2 * i] = static_cast<uint8_t>(frames[i] & 0xFF);
        m[11 + 2 * i] = static_cast<uint8_t>(frames[i] >> 8);
    }
    return m;
}

Bytes MonsterBlocks() {
    Bytes set(100 * 420, 0);
    for (int n = 0; n < 100; ++n) {
        uint8_t* px = set.data() + 420 * n;
        std::fill_n(px, 400, static_cast<uint8_t>(100 + n));
        std::fill_n(px, 20, uint8_t{15});
    }
    return set;
}

Bytes SoundConfig() {
    Bytes c(500, 0);
    c[24] = 7;
    c[26] = 0x20;
    c[27] = 0x02;
    const std::string driver = "sndblast.drv";
    std::copy(driver.begin(), driver.end(), c.begin() + 28);
    return c;
}

std::string Keys(const std::string& key, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += "key " + key + "\n";
    return s;
}

// From the main menu: the character blocks chosen, then the frame editor of
// sequence 5 (the Character Sequence Menu's eleventh item; " Define
// Sequence" is the options menu's fifth).
const std::string kChooseBlocks = "key Down\nkey Down\nkey Enter\ntype chars.cbl\nkey Enter\n";
const std::string kToFrames =
    "key Down\nkey Down\nkey Enter\n" + Keys("Down", 10) + "key Enter\n" + Keys("Down", 4) + "key Enter\nwait 400\n";
const std::string kOpen = kChooseBlocks + kToFrames;

// From the frame editor: back to the main menu, save as `name`, quit.
std::string SaveAndQuit(const std::string& name) {
    return "key Esc\nkey Esc\nkey Esc\nkey Enter\n" + Keys("Backspace", 40) + "type " + name +
           "\nkey Enter\nkey Enter\n";
}

// Strip cell i (blocks from 0): a left click picks the upper block, a right
// click the lower one.
std::string Upper(int cell) { return "click " + std::to_string(30 + 20 * cell) + " 45\n"; }
std::string Lower(int cell) { return "click " + std::to_string(30 + 20 * cell) + " 45 right\n"; }
// A drop with the pointer at (46 + dx, 115 + dy).
std::string DropAt(int dx, int dy) {
    return "click " + std::to_string(46 + dx) + " " + std::to_string(115 + dy) + "\n";
}

struct Frame {
    int dx, dy, orientation, upper, lower, pause;
};

Frame ReadFrame(const Bytes& set, int i) {
    const size_t at = kSequence5 + 17 * static_cast<size_t>(i);
    auto word = [&](size_t o) {
        return static_cast<int>(static_cast<int16_t>(set.at(at + o) | (set.at(at + o + 1) << 8)));
    };
    return {word(0), word(2), set.at(at + 4), word(6), word(8), word(10)};
}

// The ink of character cell k of an 8x8 label whose well starts at (x, y):
// '#' where the pixel is the colour `ink`.
std::string LabelCell(const Picture& p, int x, int y, int k, uint32_t ink) {
    std::string cell;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) cell += p.Pixel(x + 1 + 8 * k + c, y + 1 + r) == ink ? '#' : '.';
    }
    return cell;
}

struct FrameEditor : ::testing::Test {
    std::string area = MakeWorkArea();
    void SetUp() override {
        WriteBytes(At("config.dat"), SoundConfig());
        WriteBytes(At("chars.cbl"), CharacterBlocks());
    }
    void TearDown() override { fs::remove_all(area); }
    std::string At(const std::string& name) { return area + "/" + name; }
    SessionResult Run(const std::string& script) { return RunSession("character_maker", area, script); }
    Picture Shot(const std::string& name) { return ReadPng(At(name)); }
    Bytes Saved(const std::string& name) { return ReadBytes(At(name + ".chr")); }
};

// Colours of the screen's parts, read where the layout puts them.
uint32_t DarkRed(const Picture& p) { return p.Pixel(197, 20); }   // MENU's rim
uint32_t Red(const Picture& p) { return p.Pixel(183, 15); }       // MENU's face
uint32_t Black(const Picture& p) { return p.Pixel(8, 100); }      // the stage
uint32_t DarkBorder(const Picture& p) { return p.Pixel(6, 66); }  // around the orientation keys
// The colour of character block b as the strip shows it (strip from 0).
uint32_t BlockColour(const Picture& p, int b) { return p.Pixel(30 + 20 * b, 50); }
uint32_t White(const Picture& p) { return p.Pixel(22, 38); }

TEST_F(FrameEditor, AnEmptySequenceShowsTheStartOutlineAndADropThereStoresNoMove) {
    const SessionResult r = Run(kOpen + "screenshot entry.png\n" + Lower(2) + "move 46 115\nscreenshot held.png\n" +
                                DropAt(0, 0) + "screenshot dropped.png\n" + SaveAndQuit("one"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Picture entry = Shot("entry.png");
    for (auto [x, y] : {std::pair{36, 125}, {55, 125}, {36, 164}, {55, 164}, {45, 125}, {36, 140}}) {
        EXPECT_EQ(entry.Pixel(x, y), DarkRed(entry)) << x << "," << y;
    }
    EXPECT_EQ(entry.Pixel(45, 140), Black(entry));
    // "Frame:  1" and "Pause Length:   1": a blank before the 1 and the same 1.
    const uint32_t ink = Black(entry);
    EXPECT_EQ(LabelCell(entry, 5, 5, 7, ink), std::string(64, '.'));
    EXPECT_NE(LabelCell(entry, 5, 5, 8, ink), std::string(64, '.'));
    EXPECT_EQ(LabelCell(entry, 5, 5, 8, ink), LabelCell(entry, 5, 17, 16, ink));
    // The figure hangs below the pointer: its lower block at (36, 145).
    const Picture held = Shot("held.png");
    EXPECT_EQ(held.Pixel(45, 155), BlockColour(held, 2));
    EXPECT_EQ(held.Pixel(38, 147), White(held));
    const Frame f = ReadFrame(Saved("one"), 0);
    EXPECT_EQ(f.dx, 0);
    EXPECT_EQ(f.dy, 0);
    EXPECT_EQ(f.upper, 50);
    EXPECT_EQ(f.lower, 2);
    EXPECT_EQ(f.pause, 1);
    EXPECT_EQ(ReadFrame(Saved("one"), 1).lower, 51);
    // The dropped frame stands on the stage in red, the new one on it.
    const Picture dropped = Shot("dropped.png");
    EXPECT_EQ(dropped.Pixel(45, 155), BlockColour(dropped, 2));
}

TEST_F(FrameEditor, ThreeFramesAreReadBackFromTheSavedFile) {
    const SessionResult r = Run(kOpen + Lower(2) + DropAt(0, 0) + Upper(7) + Lower(3) + DropAt(4, -3) +
                                "move 44 117\nkey Up\nkey Up\nkey +\n" + DropAt(-2, 2) + SaveAndQuit("three"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Bytes set = Saved("three");
    const Frame expected[] = {{0, 0, 0, 50, 2, 1}, {4, -3, 0, 7, 3, 1}, {-2, 2, 0, 7, 3, 13}};
    for (int i = 0; i < 3; ++i) {
        const Frame f = ReadFrame(set, i);
        EXPECT_EQ(f.dx, expected[i].dx) << i;
        EXPECT_EQ(f.dy, expected[i].dy) << i;
        EXPECT_EQ(f.upper, expected[i].upper) << i;
        EXPECT_EQ(f.lower, expected[i].lower) << i;
        EXPECT_EQ(f.pause, expected[i].pause) << i;
    }
    EXPECT_EQ(ReadFrame(set, 3).lower, 51);
}

TEST_F(FrameEditor, ASingleUpperBlockDroppedBecomesTheLowerBlock) {
    // Upper block 4 turned once, dropped with the pointer 20 rows below the
    // start: the block stays where it was on the screen, now the lower
    // block, and its figure stands at the start.
    const SessionResult r = Run(kOpen + Upper(4) + "move 46 135\nkey R\n" + DropAt(0, 20) + SaveAndQuit("single"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Frame f = ReadFrame(Saved("single"), 0);
    EXPECT_EQ(f.upper, 50);
    EXPECT_EQ(f.lower, 4);
    EXPECT_EQ(f.orientation, 0x10);
    EXPECT_EQ(f.dx, 0);
    EXPECT_EQ(f.dy, 0);
}

TEST_F(FrameEditor, AfterTheTenthFrameTheLabelsShowDashesAndForwardShowsFrameOne) {
    std::string drops;
    for (int i = 0; i < 10; ++i) drops += DropAt(0, 0);
    const SessionResult r = Run(kOpen + "screenshot first.png\n" + Lower(1) + drops + "screenshot full.png\n" +
                                DropAt(0, 0) + "key Right\nscreenshot again.png\n" + SaveAndQuit("ten"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Picture full = Shot("full.png");
    const uint32_t ink = Black(full);
    const std::string dash = LabelCell(full, 5, 5, 7, ink);
    EXPECT_NE(dash, std::string(64, '.'));
    EXPECT_EQ(LabelCell(full, 5, 5, 8, ink), dash);
    for (int k = 14; k <= 16; ++k) EXPECT_EQ(LabelCell(full, 5, 17, k, ink), dash) << k;
    const Picture first = Shot("first.png");
    const Picture again = Shot("again.png");
    for (int k = 0; k < 9; ++k) EXPECT_EQ(LabelCell(again, 5, 5, k, ink), LabelCell(first, 5, 5, k, ink)) << k;
    const Bytes set = Saved("ten");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ReadFrame(set, i).lower, 1) << i;
}

TEST_F(FrameEditor, BackspaceOnFrameThreeOfFiveClosesTheGapAndShowsFrameTwo) {
    std::string five;
    for (int i = 1; i <= 5; ++i) five += Lower(i) + DropAt(i, 0);
    const SessionResult r =
        Run(kOpen + five + "key Left\nkey Left\nkey Left\nkey Backspace\nscreenshot after.png\n" + SaveAndQuit("gap"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Bytes set = Saved("gap");
    const int lowers[] = {1, 2, 4, 5, 51};
    const int moves[] = {1, 2, 4, 5, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ReadFrame(set, i).lower, lowers[i]) << i;
        EXPECT_EQ(ReadFrame(set, i).dx, moves[i]) << i;
    }
    // Frame 2 is shown: its figure (lower block 2) at the pointer, put at
    // (46 + 2, 115).
    const Picture after = Shot("after.png");
    EXPECT_EQ(after.Pixel(47, 155), BlockColour(after, 2));
}

TEST_F(FrameEditor, OrientationButtonsChangeTheFigureAndKeysTheFrame) {
    const SessionResult r = Run(kOpen + Upper(0) + Lower(1) +
                                "click 35 70\n"  // upper block: turn
                                "click 45 80\n"  // lower block: mirror left to right
                                "move 200 140\nscreenshot keys.png\n"
                                "move 46 115\nscreenshot figure.png\n" +
                                DropAt(0, 0) + "key R\nkey S\nkey r\nkey s\n" + DropAt(0, 0) +
                                "key Left\nkey Left\nkey s\n" + SaveAndQuit("turns"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Picture keys = Shot("keys.png");
    // A pressed key is drawn one row lower: its top row shows the border.
    EXPECT_EQ(keys.Pixel(34, 65), DarkBorder(keys));  // upper turn: pressed
    EXPECT_EQ(keys.Pixel(45, 65), Red(keys));         // upper left-right: released
    EXPECT_EQ(keys.Pixel(45, 75), DarkBorder(keys));  // lower left-right: pressed
    EXPECT_EQ(keys.Pixel(34, 75), Red(keys));         // lower turn: released
    // Upper block 0 turned clockwise: its corner square at the top right;
    // lower block 1 mirrored: its square at the top right of the lower half.
    const Picture figure = Shot("figure.png");
    EXPECT_EQ(figure.Pixel(53, 127), White(figure));
    EXPECT_EQ(figure.Pixel(38, 127), BlockColour(figure, 0));
    EXPECT_EQ(figure.Pixel(53, 147), White(figure));
    EXPECT_EQ(figure.Pixel(38, 147), BlockColour(figure, 1));
    const Bytes set = Saved("turns");
    EXPECT_EQ(ReadFrame(set, 0).orientation, 0x01);  // 0x41 dropped, then "s" on it
    EXPECT_EQ(ReadFrame(set, 1).orientation, 0x16);  // 0x41 -> R 0x42 -> S 0x46 -> r 0x56 -> s 0x16
}

const std::string kIntoShoot = "click 278 15\ntype zoo.mon\nkey Enter\ntype zoo.mbl\nkey Enter\nwait 600\n";

TEST_F(FrameEditor, ShootFrameWithAMonsterAtHeightTwenty) {
    WriteBytes(At("zoo.mon"), Monsters());
    WriteBytes(At("zoo.mbl"), MonsterBlocks());
    const SessionResult r = Run(kOpen + "screenshot entry.png\n" + Lower(1) + DropAt(0, 0) + kIntoShoot +
                                "screenshot picker.png\n"
                                "click 42 50\nscreenshot chosen.png\n"
                                "click 180 100\nwait 600\nscreenshot height.png\n"
                                "key Space\nscreenshot low.png\n"
                                "key Enter\nwait 600\nkey Left\nscreenshot label.png\n" +
                                SaveAndQuit("shoot"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Picture chosen = Shot("chosen.png");
    // The monster in the well as in its strip cell: a top row of colour 15.
    EXPECT_EQ(chosen.Pixel(130, 91), chosen.Pixel(42, 40));
    EXPECT_EQ(chosen.Pixel(130, 100), chosen.Pixel(35, 50));
    EXPECT_NE(chosen.Pixel(130, 91), chosen.Pixel(130, 100));
    const Picture height = Shot("height.png");
    const Picture low = Shot("low.png");
    const uint32_t lightBorder = height.Pixel(130, 110);
    EXPECT_NE(height.Pixel(130, 90), lightBorder);  // the monster at the upper place
    EXPECT_EQ(low.Pixel(130, 90), lightBorder);     // and then at the lower one
    EXPECT_NE(low.Pixel(130, 110), lightBorder);
    const Frame f = ReadFrame(Saved("shoot"), 1);
    EXPECT_EQ(f.lower, 100);
    EXPECT_EQ(f.upper, 0);
    EXPECT_EQ(f.dx, 0);
    EXPECT_EQ(f.dy, 20);
    EXPECT_EQ(f.pause, 1);
    EXPECT_EQ(ReadFrame(Saved("shoot"), 2).lower, 51);
    // "Shoot Monster:  1" on frame 2: the 1 of "Frame:  1" after a blank.
    const Picture label = Shot("label.png");
    const uint32_t ink = Black(label);
    EXPECT_EQ(LabelCell(label, 5, 17, 15, ink), std::string(64, '.'));
    EXPECT_EQ(LabelCell(label, 5, 17, 16, ink), LabelCell(Shot("entry.png"), 5, 5, 8, ink));
}

TEST_F(FrameEditor, CancellingShootInEitherStepGivesTheFrameItsBytesBack) {
    WriteBytes(At("zoo.mon"), Monsters());
    WriteBytes(At("zoo.mbl"), MonsterBlocks());
    const SessionResult r = Run(kOpen + Lower(1) + "key R\nkey +\n" + DropAt(3, 2) + "key Left\n" + kIntoShoot +
                                "click 42 50\nkey Esc\nwait 600\n" +        // Esc in the picker
                                kIntoShoot + "click 180 100\nwait 600\n" +  // DONE with no monster
                                kIntoShoot + "click 42 50\nclick 180 100\nwait 600\nkey Space\nkey Esc\nwait 600\n" +
                                "click 278 15\nkey Esc\nwait 600\n" +  // no monster file
                                SaveAndQuit("kept"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Frame f = ReadFrame(Saved("kept"), 0);
    EXPECT_EQ(f.lower, 1);
    EXPECT_EQ(f.upper, 50);
    EXPECT_EQ(f.dx, 3);
    EXPECT_EQ(f.dy, 2);
    EXPECT_EQ(f.orientation, 0x01);
    EXPECT_EQ(f.pause, 11);
    EXPECT_EQ(ReadFrame(Saved("kept"), 1).lower, 51);
}

TEST_F(FrameEditor, ThePreviewHoldsEachFrameForItsPause) {
    // Frame 0 at the start with pause 11, frame 1 ten pixels right with
    // pause 21; the pointer then waits away from the well.
    std::string shots;
    for (int i = 0; i < 100; ++i) shots += "wait 55\nscreenshot p" + std::to_string(i) + ".png\n";
    const SessionResult r = Run(kOpen + Lower(1) + "move 46 115\nkey +\n" + DropAt(0, 0) + "move 56 115\nkey +\n" +
                                DropAt(10, 0) + "move 20 10\n" + shots + SaveAndQuit("play"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    // Which frame each screenshot shows: 'a' frame 0 (at 203, 108), 'b'
    // frame 1 (at 213, 108).
    std::string seen;
    for (int i = 0; i < 100; ++i) {
        const Picture p = Shot("p" + std::to_string(i) + ".png");
        const bool a = p.Pixel(205, 140) == BlockColour(p, 1);
        const bool b = p.Pixel(230, 140) == BlockColour(p, 1);
        seen += a && !b ? 'a' : (b && !a ? 'b' : '?');
    }
    // Runs of one letter, the first and last cut by the start and end.
    std::vector<std::pair<char, int>> runs;
    for (char c : seen) {
        if (runs.empty() || runs.back().first != c) runs.push_back({c, 0});
        ++runs.back().second;
    }
    ASSERT_GE(runs.size(), 4u) << seen;
    for (size_t i = 1; i + 1 < runs.size(); ++i) {
        const int ticks = runs[i].second;  // one screenshot a tick
        if (runs[i].first == 'a') {
            EXPECT_NEAR(ticks, 12, 1) << seen;
        } else {
            EXPECT_EQ(runs[i].first, 'b') << seen;
            EXPECT_NEAR(ticks, 22, 1) << seen;
        }
    }
}

TEST_F(FrameEditor, HelpShowsTheFrameEditorsPageAndComesBack) {
    const SessionResult r =
        Run(kOpen + "click 238 15\ntextdump help.txt\nkey Space\nwait 400\nscreenshot back.png\n" +
            "key Esc\ntextdump options.txt\nkey Esc\nkey Esc\nkey Down\nkey Down\nkey Enter\nkey Enter\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump help = ReadTextDump(At("help.txt"));
    EXPECT_NE(help.Row(0).find("Help for the frame editor"), std::string::npos) << help.Row(0);
    const Picture back = Shot("back.png");
    EXPECT_EQ(back.Pixel(36, 125), DarkRed(back));  // the start outline again
    EXPECT_EQ(back.Pixel(228, 30), DarkRed(back));  // the figure below the pointer at (238, 15)
    EXPECT_NE(ReadTextDump(At("options.txt")).Row(12).find("Define Sequence"), std::string::npos);
}

TEST_F(FrameEditor, ClearingBlocksEndsTheSequenceAndTheStripScrollsAndMenuLeaves) {
    // Three frames; on frame 2 the right button below the strip clears the
    // lower block, so the sequence ends before it and the preview plays
    // frame 1 alone. The left strip arrow brings block 49 in front; the
    // left button below the strip clears frame 1's upper block.
    std::string shots;
    for (int i = 0; i < 12; ++i) shots += "wait 55\nscreenshot p" + std::to_string(i) + ".png\n";
    const SessionResult r =
        Run(kOpen + Lower(1) + Upper(5) + DropAt(0, 0) + DropAt(10, 0) + DropAt(20, 0) +
            "key Left\nkey Left\n"
            "click 200 170 right\n"
            "key Left\nclick 200 170\n"
            "click 13 45\nwait 300\nscreenshot scrolled.png\n" +
            Lower(1) + "move 20 10\n" + shots + "click 198 15\ntextdump options.txt\nkey Esc\nkey Esc\nkey Enter\n" +
            Keys("Backspace", 40) + "type cleared\nkey Enter\nkey Enter\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_NE(ReadTextDump(At("options.txt")).Row(12).find("Define Sequence"), std::string::npos);
    const Bytes set = Saved("cleared");
    EXPECT_EQ(ReadFrame(set, 0).upper, 50);
    EXPECT_EQ(ReadFrame(set, 0).lower, 0);  // the strip scrolled: cell 1 shows block 0
    EXPECT_EQ(ReadFrame(set, 1).lower, 51);
    EXPECT_EQ(ReadFrame(set, 1).upper, 5);
    EXPECT_EQ(ReadFrame(set, 2).lower, 1);  // kept, but no longer in the sequence
    EXPECT_EQ(ReadFrame(set, 2).dx, 20);
    const Picture scrolled = Shot("scrolled.png");
    EXPECT_NE(scrolled.Pixel(30, 50), scrolled.Pixel(50, 50));  // blocks 49 and 0
    // Only frame 0 plays: its figure stays at the start of the well.
    for (int i = 0; i < 12; ++i) {
        const Picture p = Shot("p" + std::to_string(i) + ".png");
        EXPECT_EQ(p.Pixel(210, 140), p.Pixel(50, 50)) << i;  // block 0, from the strip's cell 1
        EXPECT_EQ(p.Pixel(226, 140), Black(p)) << i;
    }
}

TEST_F(FrameEditor, ThePreviewMovesTheEditedFrameByTheFigureAtThePointer) {
    // Frame 1 stands 10 pixels right of frame 0; while it is edited with
    // the figure held 20 pixels right of frame 0, the preview shows it
    // there. Nothing is stored until a drop.
    std::string shots;
    for (int i = 0; i < 30; ++i) shots += "wait 55\nscreenshot p" + std::to_string(i) + ".png\n";
    const SessionResult r =
        Run(kOpen + Lower(1) + DropAt(0, 0) + DropAt(10, 0) + "key Left\nmove 66 115\n" + shots + SaveAndQuit("live"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    int live = 0, stored = 0;
    for (int i = 0; i < 30; ++i) {
        const Picture p = Shot("p" + std::to_string(i) + ".png");
        if (p.Pixel(240, 140) == BlockColour(p, 1)) ++live;                                     // frame 1 at 203 + 20
        if (p.Pixel(214, 140) == BlockColour(p, 1) && p.Pixel(205, 140) == Black(p)) ++stored;  // at 203 + 10
    }
    EXPECT_GT(live, 5);
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(ReadFrame(Saved("live"), 1).dx, 10);
}

// Frame bytes: dx, dy, orientation, upper, lower, pause.
void PutFrame(Bytes& set, int s, int i, int dx, int dy, int orientation, int upper, int lower, int pause) {
    const size_t at = static_cast<size_t>(s) * 185 + 17 * static_cast<size_t>(i);
    auto put = [&](size_t o, int v) {
        set[at + o] = static_cast<uint8_t>(v & 0xFF);
        set[at + o + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
    };
    put(0, dx);
    put(2, dy);
    set[at + 4] = static_cast<uint8_t>(orientation);
    put(6, upper);
    put(8, lower);
    put(10, pause);
}

TEST_F(FrameEditor, DamagedFramesArePlayedAndShownAndKeptAsRead) {
    Bytes set(7568, 0);
    for (int s = 0; s < 20; ++s) {
        for (int i = 0; i < 10; ++i) PutFrame(set, s, i, 0, 0, 0, 50, 51, 1);
        set[s * 185 + 172] = 30;
        set[s * 185 + 174] = 150;
    }
    PutFrame(set, 5, 0, 0, 0, 0xFF, 77, 60, 0);         // blocks outside the set, pause 0
    PutFrame(set, 5, 1, 30000, -30000, 0x12, 3, 4, 1);  // a move far off the stage
    PutFrame(set, 5, 2, 0, 20, 0, 200, 100, 0);         // a shoot frame of monster 200
    PutFrame(set, 5, 3, -30000, 30000, 0x88, 1, 2, -5);
    WriteBytes(At("bad.chr"), set);
    const SessionResult r =
        Run("key Enter\ntype bad.chr\nkey Enter\n"
            "key Enter\ntype chars.cbl\nkey Enter\n" +
            kToFrames +
            "wait 2000\nscreenshot bad.png\nkey Left\nkey Left\nwait 500\nkey Left\nwait 500\n"
            "key Left\nwait 500\nscreenshot first.png\n" +
            SaveAndQuit("same"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Bytes saved = Saved("same");
    ASSERT_EQ(saved.size(), set.size());
    // The sequence is written back as it was read.
    EXPECT_TRUE(std::equal(set.begin() + kSequence5, set.begin() + kSequence5 + 185, saved.begin() + kSequence5));
}

}  // namespace
