// Scripted sessions of block_designer's behaviour editor, opened from the
// drawing editor by INFO and by the I key: the worked stepping cases read
// back from the saved set, blocks dropped into the boxes and onto the strip,
// the panels of each kind, and the monster picker with a monster file and a
// monster block set of our own, animated on the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/session.h"

namespace fs = std::filesystem;

namespace {

// Attribute offsets within a 420-byte record.
enum : int {
    kCreateMonster = 400,
    kCreateEvery = 401,
    kEdgeMask = 405,
    kScore = 407,
    kHitPoints = 409,
    kChangeTo = 411,
    kChangeAfter = 412,
    kTouchChangeTo = 414,
    kArrowMask = 415,
    kInventory = 416,
    kCounterSelect = 417,
    kCounterChange = 418,
};

struct BlockFile {
    std::vector<uint8_t> bytes;
    explicit BlockFile(int count) : bytes(420 * count, 0) {
        for (int b = 0; b < count; ++b) {
            Set8(b, kCreateMonster, 64);
            Set16(b, kCreateEvery, 1);
            Set8(b, kEdgeMask, 15);
            Set8(b, kChangeTo, b);
            Set8(b, kTouchChangeTo, b);
            Set8(b, kArrowMask, 15);
            Set8(b, kCounterSelect, 1);
        }
    }
    void Set8(int b, int offset, int v) { bytes[420 * b + offset] = static_cast<uint8_t>(v); }
    void Set16(int b, int offset, int v) {
        bytes[420 * b + offset] = static_cast<uint8_t>(v & 0xFF);
        bytes[420 * b + offset + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
    }
    void Paint(int b, int colour) { std::fill_n(bytes.begin() + 420 * b, 400, static_cast<uint8_t>(colour)); }
};

int Get8(const std::vector<uint8_t>& set, int b, int offset) { return set.at(420 * b + offset); }
int Get16(const std::vector<uint8_t>& set, int b, int offset) {
    return static_cast<int16_t>(set.at(420 * b + offset) | (set.at(420 * b + offset + 1) << 8));
}

// From the main menu: choose the background set `file`, enter the drawing
// editor and open the behaviour editor of block 0 with INFO.
std::string OpenInfo(const std::string& chooserKeys, const std::string& file) {
    return "key Enter\n" + chooserKeys + "type " + file +
           "\nkey Enter\n"                     // Choose a Block Set
           "key Down\nkey Enter\nwait 1500\n"  // Edit Chosen Blocks
           "click 140 138\nwait 600\n";        // INFO
}
const std::string kBackground = "key Enter\n";
const std::string kMonster = "key Down\nkey Enter\n";
const std::string kCharacter = "key Down\nkey Down\nkey Enter\n";
// Leave the behaviour editor (Esc), the drawing editor (MENU), save under
// the loaded name with `suffix` added, and quit.
std::string SaveAndQuit(const std::string& suffix) {
    return "key Esc\nwait 1500\nclick 140 126\nwait 1500\n"
           "key Enter\ntype " +
           suffix + "\nkey Enter\nkey Enter\n";
}

struct BehaviourSession : ::testing::Test {
    std::string area = MakeWorkArea();
    void TearDown() override { fs::remove_all(area); }
    SessionResult Run(const std::string& script) { return RunSession("block_designer", area, script); }
    std::string At(const std::string& name) { return area + "/" + name; }
    Picture Shot(const std::string& name) { return ReadPng(At(name)); }
};

bool SameRegion(const Picture& a, const Picture& b, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}

bool Filled(const Picture& p, int x1, int y1, int x2, int y2, uint32_t colour) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (p.Pixel(x, y) != colour) return false;
    return true;
}

TEST_F(BehaviourSession, TheWorkedSteppingCasesAreSavedWithTheSet) {
    BlockFile set(150);
    set.Set16(0, kScore, 9950);
    set.Set16(0, kHitPoints, -9999);
    set.Set8(1, kCreateMonster, 3);
    WriteBytes(At("cases.bbl"), set.bytes);
    const SessionResult r = Run(OpenInfo(kBackground, "cases.bbl") +
                                "move 140 88\nkey Right\nkey Right\nkey Left\nkey Left\nkey Left\n"  // 1 3 5 3 1 24
                                "move 140 68\nkey Up\n"                                              // score
                                "move 140 78\nkey Left\n"                                            // hit points
                                "move 120 150\nkey Left\n"                                           // change_after
                                "move 200 120\nkey Right\n"                                          // create_monster
                                "move 270 88\nkey Down\nkey Backspace\nkey Left\n"                   // counter_change
                                "screenshot block0.png\n"
                                "key Esc\nwait 1500\n"
                                "move 45 185\nkey i\nwait 600\n"  // block 1 by I
                                "move 200 120\nkey Down\n" +
                                SaveAndQuit("2"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const std::vector<uint8_t> saved = ReadBytes(At("cases2.bbl"));
    ASSERT_EQ(saved.size(), 63000u);
    EXPECT_EQ(Get8(saved, 0, kCounterSelect), 24);
    EXPECT_EQ(Get16(saved, 0, kScore), -9948);
    EXPECT_EQ(Get16(saved, 0, kHitPoints), 9998);
    EXPECT_EQ(Get16(saved, 0, kChangeAfter), 9999);
    EXPECT_EQ(Get8(saved, 0, kCreateMonster), 0);
    EXPECT_EQ(Get16(saved, 0, kCounterChange), -1);
    EXPECT_EQ(Get8(saved, 1, kCreateMonster), 64);
    EXPECT_EQ(Get8(saved, 0, kChangeTo), 0) << "untouched";
}

TEST_F(BehaviourSession, BlocksDroppedIntoTheBoxesAndOntoTheStrip) {
    BlockFile set(150);
    set.Paint(3, 40);
    set.Paint(7, 90);
    set.Set16(7, kScore, -42);
    set.Set16(7, kChangeAfter, 18);
    set.Set8(0, kTouchChangeTo, 12);
    WriteBytes(At("drops.bbl"), set.bytes);
    const SessionResult r = Run(OpenInfo(kBackground, "drops.bbl") +
                                "move 85 185\npress left\nmove 140 125\nrelease\n"   // block 3 into change-to
                                "move 60 80\npress left\nmove 255 50\nrelease\n"     // block 0 on its block-to box
                                "move 165 185\npress left\nmove 205 185\nrelease\n"  // block 7 onto block 9
                                "move 200 20\nwait 100\nscreenshot drops.png\n" +
                                SaveAndQuit("2"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const std::vector<uint8_t> saved = ReadBytes(At("drops2.bbl"));
    ASSERT_EQ(saved.size(), 63000u);
    EXPECT_EQ(Get8(saved, 0, kChangeTo), 3);
    EXPECT_EQ(Get16(saved, 0, kChangeAfter), 1) << "change_after was 0";
    EXPECT_EQ(Get8(saved, 0, kTouchChangeTo), 0) << "its own number: none";
    EXPECT_EQ(Get16(saved, 9, kScore), -42);
    EXPECT_EQ(Get16(saved, 9, kChangeAfter), 18);
    EXPECT_EQ(Get8(saved, 9, kChangeTo), 9);
    EXPECT_EQ(Get8(saved, 9, kTouchChangeTo), 9);
    EXPECT_EQ(saved[420 * 9], 0) << "pixels are not copied";

    const Picture p = Shot("drops.png");
    // The change-to box shows block 3; the block-to box is empty (shadow),
    // "None" beside it.
    EXPECT_TRUE(Filled(p, 133, 115, 152, 134, p.Pixel(81, 176))) << "block 3's colour, as in strip cell 3";
    EXPECT_TRUE(Filled(p, 245, 40, 264, 59, p.Pixel(246, 41)));
    EXPECT_NE(p.Pixel(246, 41), p.Pixel(81, 176));
}

TEST_F(BehaviourSession, InACharacterSetOnlyTheChangePanelThePictureTheStripDoneAndTheBinReact) {
    BlockFile set(50);
    set.Set16(0, kScore, 5);
    WriteBytes(At("hero.cbl"), set.bytes);
    const SessionResult r = Run(OpenInfo(kCharacter, "hero.cbl") +
                                "screenshot character.png\n"
                                "move 140 68\nkey Up\nmove 140 88\nkey Right\n"  // where score and counter would be
                                "click 60 59\nclick 60 40\nclick 50 150\n"       // edge bar, arrow, inventory
                                "move 200 120\nkey Right\n"                      // create_monster
                                "move 120 150\nkey Right\n" +                    // change_after
                                SaveAndQuit("2"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const std::vector<uint8_t> saved = ReadBytes(At("hero2.cbl"));
    ASSERT_EQ(saved.size(), 21000u);
    std::vector<uint8_t> expected = set.bytes;
    expected[kChangeAfter] = 1;
    EXPECT_EQ(saved, expected);
    const Picture p = Shot("character.png");
    const uint32_t black = p.Pixel(0, 0);
    EXPECT_TRUE(Filled(p, 113, 13, 315, 95, black)) << "no touch panel";
    EXPECT_TRUE(Filled(p, 183, 105, 241, 161, black)) << "no create panel";
    EXPECT_TRUE(Filled(p, 13, 34, 29, 50, black)) << "no arrows";
    EXPECT_NE(p.Pixel(113, 105), black) << "the change panel";
}

TEST_F(BehaviourSession, AMonsterSetHasTheTouchPanelAndEdgeBarsButNoMonsterArrowsOrInventory) {
    BlockFile set(100);
    WriteBytes(At("mons.mbl"), set.bytes);
    const SessionResult r = Run(OpenInfo(kMonster, "mons.mbl") +
                                "screenshot monster.png\n"
                                "move 140 68\nkey Up\nclick 60 59\nclick 60 40\nclick 50 150\n"
                                "move 200 150\nkey Up\n" +
                                SaveAndQuit("2"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const std::vector<uint8_t> saved = ReadBytes(At("mons2.mbl"));
    ASSERT_EQ(saved.size(), 42000u);
    EXPECT_EQ(Get16(saved, 0, kScore), 100);
    EXPECT_EQ(Get8(saved, 0, kEdgeMask), 14);
    EXPECT_EQ(Get8(saved, 0, kArrowMask), 15);
    EXPECT_EQ(Get8(saved, 0, kInventory), 0);
    EXPECT_EQ(Get16(saved, 0, kCreateEvery), 1);
    const Picture p = Shot("monster.png");
    const uint32_t black = p.Pixel(0, 0);
    EXPECT_NE(p.Pixel(113, 13), black) << "the touch panel";
    EXPECT_TRUE(Filled(p, 183, 105, 241, 161, black)) << "no create panel";
    EXPECT_TRUE(Filled(p, 245, 40, 264, 59, p.Pixel(250, 35))) << "no block-to box: the touch panel's face";
}

// The monster picker's fixtures: monster 0 alternates blocks 5 and 6 every
// 9 ticks; monsters 3 and 4 show blocks 5 and 6 for good; block b of the
// monster set is all colour 100 + b.
struct PickerSession : BehaviourSession {
    void SetUp() override {
        std::vector<uint8_t> monsters(19200, 0);
        auto word = [&](int m, int offset, int v) {
            monsters[300 * m + offset] = static_cast<uint8_t>(v & 0xFF);
            monsters[300 * m + offset + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
        };
        word(0, 0, 1), word(0, 10, 5), word(0, 12, 9), word(0, 14, 6), word(0, 16, 9), word(0, 18, 100);
        word(3, 0, 1), word(3, 10, 5), word(3, 12, 9), word(3, 14, 100);
        word(4, 0, 1), word(4, 10, 6), word(4, 12, 9), word(4, 14, 100);
        WriteBytes(At("zoo.mon"), monsters);
        std::vector<uint8_t> blocks(42000, 0);
        for (int b = 0; b < 100; ++b) std::fill_n(blocks.begin() + 420 * b, 400, static_cast<uint8_t>(100 + b));
        WriteBytes(At("zoo.mbl"), blocks);
        WriteBytes(At("land.bbl"), BlockFile(150).bytes);
    }
};

const std::string kIntoPicker = "click 200 120\ntype zoo.mon\nkey Enter\ntype zoo.mbl\nkey Enter\nwait 1200\n";

TEST_F(PickerSession, TheMonstersAreAnimatedInTheStripAndTheBox) {
    std::string script = OpenInfo(kBackground, "land.bbl") + kIntoPicker + "click 42 50\nmove 200 180\n";
    for (int i = 0; i < 6; ++i) script += "wait 275\nscreenshot pick" + std::to_string(i) + ".png\n";
    script += "click 180 104\n" + SaveAndQuit("2");
    const SessionResult r = Run(script);
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    bool sawFive = false, sawSix = false;
    for (int i = 0; i < 6; ++i) {
        const Picture p = Shot("pick" + std::to_string(i) + ".png");
        const uint32_t five = p.Pixel(32 + 60 + 5, 45);  // strip cell 3: monster 3, block 5
        const uint32_t six = p.Pixel(32 + 80 + 5, 45);   // strip cell 4: monster 4, block 6
        ASSERT_NE(five, six);
        const uint32_t box = p.Pixel(130, 97);
        const uint32_t cell0 = p.Pixel(37, 45);
        EXPECT_TRUE(box == five || box == six) << "shot " << i;
        EXPECT_EQ(box, cell0) << "the box and strip cell 0 show monster 0's frame, shot " << i;
        sawFive = sawFive || box == five;
        sawSix = sawSix || box == six;
    }
    EXPECT_TRUE(sawFive && sawSix) << "monster 0 changed frames";
    EXPECT_EQ(Get8(ReadBytes(At("land2.bbl")), 0, kCreateMonster), 0);
}

TEST_F(PickerSession, PickingAMonsterShowsItsNumberPlusOneAndNoneShowsNone) {
    const SessionResult r = Run(OpenInfo(kBackground, "land.bbl") + "screenshot none.png\n" + kIntoPicker +
                                "screenshot picker.png\nclick 82 50\nclick 180 104\nwait 600\n"
                                "move 200 20\nscreenshot picked.png\n"
                                // Block 1 stepped from None to 2 with the keys: the same text.
                                "key Esc\nwait 1500\nmove 45 185\nkey i\nwait 600\n"
                                "move 200 120\nkey Right\nkey Right\nkey Right\nmove 200 20\nscreenshot stepped.png\n"
                                // Block 1 again: NONE then DONE gives None.
                                + kIntoPicker +
                                "click 180 92\nclick 180 104\nwait 600\nmove 200 20\n"
                                "screenshot nonepicked.png\n" +
                                SaveAndQuit("2"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const std::vector<uint8_t> saved = ReadBytes(At("land2.bbl"));
    EXPECT_EQ(Get8(saved, 0, kCreateMonster), 2);
    EXPECT_EQ(Get8(saved, 1, kCreateMonster), 64);
    const Picture picked = Shot("picked.png"), stepped = Shot("stepped.png");
    EXPECT_TRUE(SameRegion(picked, stepped, 195, 125, 230, 133)) << "\"   3\" for monster 2";
    EXPECT_FALSE(SameRegion(picked, Shot("none.png"), 195, 125, 230, 133));
    EXPECT_TRUE(SameRegion(Shot("nonepicked.png"), Shot("none.png"), 195, 125, 230, 133)) << "\"None\"";
    // The picker's screen: the strip, the chosen box (none: light border),
    // NONE and DONE.
    const Picture p = Shot("picker.png");
    EXPECT_TRUE(Filled(p, 123, 90, 142, 109, p.Pixel(123, 90)));
    EXPECT_NE(p.Pixel(123, 90), p.Pixel(0, 0));
}

TEST_F(PickerSession, LeavingTheBlockSetDialogKeepsTheOldChoice) {
    BlockFile set(150);
    set.Set8(0, kCreateMonster, 9);
    WriteBytes(At("land.bbl"), set.bytes);
    const SessionResult r = Run(OpenInfo(kBackground, "land.bbl") +
                                "click 200 120\ntype zoo.mon\nkey Enter\nkey Esc\n"
                                "textdump failed.txt\nkey m\nwait 600\n" +
                                SaveAndQuit("2"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump d = ReadTextDump(At("failed.txt"));
    bool said = false;
    for (int y = 0; y < 25; ++y) said = said || d.Row(y).find("Could not load block set!") != std::string::npos;
    EXPECT_TRUE(said);
    EXPECT_EQ(Get8(ReadBytes(At("land2.bbl")), 0, kCreateMonster), 9);
}

TEST_F(PickerSession, DamagedMonsterFilesShowEmptyBlocksAndStillPick) {
    // Every monster defined, with frame lists that run off the record, block
    // numbers outside the set, frame numbers beyond the list and durations
    // of 0 and below.
    std::vector<uint8_t> monsters(19200, 0);
    for (int m = 0; m < 64; ++m) {
        for (int i = 0; i < 150; ++i) monsters[300 * m + 2 * i] = static_cast<uint8_t>((m * 37 + i * 11) & 0xFF);
        monsters[300 * m] = 1;
    }
    // Monster 1: block 150 in every frame, no end marker.
    for (int i = 0; i < 21; ++i) monsters[300 + 10 + 4 * i] = 150, monsters[300 + 11 + 4 * i] = 0;
    // Monster 2: frame number 1000.
    monsters[600 + 296] = 0xE8, monsters[600 + 297] = 0x03;
    WriteBytes(At("bad.mon"), monsters);
    WriteBytes(At("short.mon"), std::vector<uint8_t>(450, 0x41));
    WriteBytes(At("empty.mon"), {});
    std::string script = OpenInfo(kBackground, "land.bbl");
    for (const char* file : {"bad.mon", "short.mon", "empty.mon"}) {
        script += std::string("click 200 120\ntype ") + file +
                  "\nkey Enter\ntype zoo.mbl\nkey Enter\nwait 1200\n"
                  "click 62 50\nmove 200 180\nwait 500\nscreenshot " +
                  file + ".png\ntextdump " + file + ".txt\nclick 180 104\nwait 600\n";
    }
    const SessionResult r = Run(script + SaveAndQuit("2"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    // Each picker starts its strip at the monster chosen before: cell 1 was
    // monster 1, then 2, then 3.
    EXPECT_EQ(Get8(ReadBytes(At("land2.bbl")), 0, kCreateMonster), 3);
    // Monster 1 of bad.mon (block 150 in every frame) shows an empty block,
    // one flat colour, in strip cell 1 and in the box.
    const Picture bad = Shot("bad.mon.png");
    const uint32_t empty = bad.Pixel(52, 40);
    EXPECT_TRUE(Filled(bad, 52, 40, 71, 59, empty));
    EXPECT_TRUE(Filled(bad, 123, 90, 142, 109, empty));
    EXPECT_NE(bad.Pixel(37, 45), empty) << "monster 0 shows a block of the set";
}

}  // namespace
