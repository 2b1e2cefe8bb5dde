// Scripted sessions of block_designer's commands on whole sets: " Convert
// Palette" (the named-set check, the palette dialog, the overview, the
// converted bytes, the key left for the menu) and " Transfer Between Sets"
// (the kind chooser with its window, the two strips, a block dragged from a
// monster set into the background set and saved).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/session.h"

namespace fs = std::filesystem;

namespace {

// A palette whose entries 0..254 are all different colours.
std::vector<uint8_t> DistinctPalette() {
    std::vector<uint8_t> p(768);
    for (int i = 0; i < 256; ++i) {
        p[3 * i] = static_cast<uint8_t>(i & 63);
        p[3 * i + 1] = static_cast<uint8_t>((i >> 6) * 20);
        p[3 * i + 2] = 10;
    }
    return p;
}

// The same colours in the opposite order: colour c of the first palette is
// colour 254 - c of this one.
std::vector<uint8_t> ReversedPalette(const std::vector<uint8_t>& p) {
    std::vector<uint8_t> r(768, 63);
    for (int j = 0; j < 255; ++j) {
        for (int c = 0; c < 3; ++c) r[3 * j + c] = p[3 * (254 - j) + c];
    }
    return r;
}

std::vector<uint8_t> NewRecord(int n) {
    std::vector<uint8_t> r(420, 0);
    const std::vector<uint8_t> attributes = {0x40, 0x01, 0x00,
                                             0x00, 0x00, 0x0F,
                                             0x00, 0x00, 0x00,
                                             0x00, 0x00, static_cast<uint8_t>(n),
                                             0x00, 0x00, static_cast<uint8_t>(n),
                                             0x0F, 0x00, 0x01,
                                             0x00, 0x00};
    std::copy(attributes.begin(), attributes.end(), r.begin() + 400);
    return r;
}

std::vector<uint8_t> Record(const std::vector<uint8_t>& set, int n) {
    return std::vector<uint8_t>(set.begin() + 420 * n, set.begin() + 420 * (n + 1));
}

struct SetCommands : ::testing::Test {
    std::string area = MakeWorkArea();
    void TearDown() override { fs::remove_all(area); }
    SessionResult Run(const std::string& script) { return RunSession("block_designer", area, script); }
    TextDump Dump(const std::string& name) { return ReadTextDump(area + "/" + name); }
    std::string At(const std::string& name) { return area + "/" + name; }
};

bool ScreenShows(const TextDump& d, const std::string& text) {
    for (int y = 0; y < 25; ++y)
        if (d.Row(y).find(text) != std::string::npos) return true;
    return false;
}

// The menu window's item n is on row 7 + n, highlighted in 2Fh.
int HighlightedItem(const TextDump& d) {
    for (int item = 1; item <= 9; ++item)
        if (d.Attr(7, 7 + item) == 0x2F) return item;
    return 0;
}

const std::string kToConvert = "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n";

TEST_F(SetCommands, ConvertWithoutANamedSetSaysSoAndChangesNothing) {
    const SessionResult r = Run(kToConvert +
                                "textdump message.txt\nkey o\ntextdump menu.txt\n"
                                // After New Block Set (an empty work area) it is the same.
                                "key Down\nkey Enter\nkey Enter\nwait 2500\n"
                                "key Down\nkey Down\nkey Down\nkey Down\nkey Enter\n"
                                "textdump again.txt\nkey o\nkey Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump d = Dump("message.txt");
    EXPECT_TRUE(ScreenShows(d, "Choose a Block Set and the original"));
    EXPECT_TRUE(ScreenShows(d, "Palette first!         (O)k"));
    EXPECT_EQ(HighlightedItem(Dump("menu.txt")), 1);
    EXPECT_TRUE(ScreenShows(Dump("again.txt"), "Choose a Block Set and the original"));
}

TEST_F(SetCommands, ConvertingRepaintsEveryBlockForTheNewPaletteAndKeeps255) {
    const std::vector<uint8_t> oldPalette = DistinctPalette();
    WriteBytes(At("default.pal"), oldPalette);
    WriteBytes(At("other.pal"), ReversedPalette(oldPalette));
    std::vector<uint8_t> sea(63000);
    for (int b = 0; b < 150; ++b) {
        std::vector<uint8_t> record = NewRecord(b);
        for (int k = 0; k < 400; ++k) record[k] = static_cast<uint8_t>((b * 7 + k) % 256);
        record[400 + 7] = static_cast<uint8_t>(b);  // a score change, to see attributes kept
        std::copy(record.begin(), record.end(), sea.begin() + 420 * b);
    }
    WriteBytes(At("sea.bbl"), sea);
    const SessionResult r =
        Run("key Enter\nkey Enter\ntype sea.bbl\nkey Enter\n"      // Choose a Block Set
            "key Down\nkey Down\nkey Down\nkey Down\nkey Enter\n"  // Convert Palette
            "textdump dialog.txt\n"
            "type other.pal\nkey Enter\n"
            "wait 1200\nscreenshot working.png\n"
            "wait 3000\nscreenshot done.png\n"
            "key a\n"  // left in the buffer for the menu
            "textdump menu.txt\n"
            "key Enter\ntype 2\nkey Enter\n"  // Save a Block Set as sea2
            "key Enter\n");                   // Quit
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_TRUE(ScreenShows(Dump("dialog.txt"), "Enter Palette to convert to:"));
    EXPECT_TRUE(ScreenShows(Dump("dialog.txt"), "other.pal"));
    EXPECT_EQ(HighlightedItem(Dump("menu.txt")), 5);

    const std::vector<uint8_t> saved = ReadBytes(At("sea2.bbl"));
    ASSERT_EQ(saved.size(), 63000u);
    for (int b = 0; b < 150; ++b) {
        const std::vector<uint8_t> before = Record(sea, b);
        const std::vector<uint8_t> after = Record(saved, b);
        for (int k = 0; k < 400; ++k) {
            const int expected = before[k] == 255 ? 255 : 254 - before[k];
            ASSERT_EQ(after[k], expected) << "block " << b << " pixel " << k;
        }
        ASSERT_EQ(std::vector<uint8_t>(after.begin() + 400, after.end()),
                  std::vector<uint8_t>(before.begin() + 400, before.end()))
            << "block " << b;
    }

    // The overview in the new palette: the panel's label " Done! " and the
    // well of "Hit any key to exit" (a background set: y 10).
    const Picture done = ReadPng(At("done.png"));
    const Picture working = ReadPng(At("working.png"));
    ASSERT_EQ(done.width, 320);
    EXPECT_NE(done.Pixel(100, 140), working.Pixel(100, 140)) << "the overview was drawn again, converted";
}

TEST_F(SetCommands, ABlockOfAMonsterSetGoesIntoTheBackgroundSetWithoutItsClearColour) {
    std::vector<uint8_t> monsters(42000);
    for (int b = 0; b < 100; ++b) {
        std::vector<uint8_t> record = NewRecord(b);
        for (int k = 0; k < 400; ++k) record[k] = (k / 20 + k % 20) % 3 == 0 ? 255 : static_cast<uint8_t>(b * 3);
        std::copy(record.begin(), record.end(), monsters.begin() + 420 * b);
    }
    // Block 12: a score change of -77, changes into block 3 after 9 ticks.
    monsters[420 * 12 + 407] = 0xB3;
    monsters[420 * 12 + 408] = 0xFF;
    monsters[420 * 12 + 411] = 3;
    monsters[420 * 12 + 412] = 9;
    WriteBytes(At("mon.mbl"), monsters);

    std::string script =
        "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n"  // Transfer
        "textdump window.txt\n"
        "key Down\nkey Enter\n"  // Monster Block
        "type mon.mbl\nkey Enter\nwait 300\n"
        "screenshot strips.png\n"
        "click 286 60\n";                                     // source: 1..12
    for (int i = 0; i < 29; ++i) script += "click 286 85\n";  // destination: 29..40
    script +=
        "move 270 60\npress left\nmove 200 70\nscreenshot dragging.png\n"
        "move 270 85\nrelease\nwait 100\nscreenshot dropped.png\n"
        "click 160 135\n"  // MENU
        "textdump menu.txt\n"
        "key Enter\ntype back\nkey Enter\n"  // Save a Block Set
        "key Enter\n";                       // Quit
    const SessionResult r = Run(script);
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;

    const TextDump window = Dump("window.txt");
    EXPECT_EQ(window.Text(9, 3, 27), "Choose Block Set from which");
    EXPECT_EQ(window.Text(9, 4, 25), "   blocks are transfered:");
    EXPECT_EQ(window.Attr(9, 3), 0x1E);
    EXPECT_TRUE(ScreenShows(window, "Monster Block"));
    EXPECT_EQ(HighlightedItem(Dump("menu.txt")), 5);

    const std::vector<uint8_t> saved = ReadBytes(At("back.bbl"));
    ASSERT_EQ(saved.size(), 63000u);
    const std::vector<uint8_t> source = Record(monsters, 12);
    const std::vector<uint8_t> block40 = Record(saved, 40);
    for (int k = 0; k < 400; ++k) ASSERT_EQ(block40[k], source[k] == 255 ? 0 : source[k]) << k;
    std::vector<uint8_t> attributes(source.begin() + 400, source.end());
    attributes[11] = 40;  // change_to
    attributes[14] = 40;  // touch_change_to
    EXPECT_EQ(std::vector<uint8_t>(block40.begin() + 400, block40.end()), attributes);
    for (int b = 0; b < 150; ++b) {
        if (b != 40) {
            ASSERT_EQ(Record(saved, b), NewRecord(b)) << "block " << b;
        }
    }

    // The dragged picture follows the pointer, centred on it; once dropped,
    // the destination strip's last cell (block 40) shows it.
    const Picture dragging = ReadPng(At("dragging.png"));
    const Picture dropped = ReadPng(At("dropped.png"));
    EXPECT_EQ(dragging.Pixel(191, 61), dropped.Pixel(261, 76)) << "block 12's pixel (1, 1)";
    EXPECT_NE(dragging.Pixel(190, 60), dropped.Pixel(260, 75)) << "colour 255 in the monster block";
    EXPECT_EQ(dropped.Pixel(260, 75), dropped.Pixel(5, 5)) << "colour 0 in the background block";
}

TEST_F(SetCommands, TransferLeavesTheCurrentSetAndStartsTheDrawingEditorAgain) {
    std::vector<uint8_t> sea(63000);
    for (int b = 0; b < 150; ++b) {
        std::vector<uint8_t> record = NewRecord(b);
        std::fill_n(record.begin(), 400, static_cast<uint8_t>(b == 0 ? 0 : 100 + b % 100));
        std::copy(record.begin(), record.end(), sea.begin() + 420 * b);
    }
    WriteBytes(At("sea.bbl"), sea);
    const std::string toEditor = "key Down\nkey Enter\nwait 1500\n";
    const SessionResult r = Run("key Enter\nkey Enter\ntype sea.bbl\nkey Enter\n" + toEditor +
                                // Block 3 into test-area cell (0, 0), colour 77 on the left button.
                                "move 85 185\npress left\nmove 206 44\nrelease\nclick 107 10\n"
                                "move 100 190\nwait 100\nscreenshot before.png\n"
                                "click 140 126\nwait 1500\n"                            // MENU
                                "key Down\nkey Enter\ntextdump chooser.txt\nkey Esc\n"  // Transfer, chooser left
                                "textdump menu.txt\n"
                                "key Up\nkey Enter\nwait 1500\nmove 100 190\nwait 100\nscreenshot after.png\n"
                                "click 140 126\nwait 1500\n"
                                "key Enter\ntextdump offered.txt\nkey Esc\nkey Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_TRUE(ScreenShows(Dump("chooser.txt"), "Choose Block Set from which"));
    EXPECT_EQ(HighlightedItem(Dump("menu.txt")), 5);
    EXPECT_TRUE(ScreenShows(Dump("offered.txt"), "Save blocks as:sea ")) << "the current set keeps its name";
    const Picture before = ReadPng(At("before.png")), after = ReadPng(At("after.png"));
    // Before: cell (0, 0) shows block 3 and the left colour box colour 77.
    EXPECT_EQ(before.Pixel(200, 40), before.Pixel(81, 180));
    EXPECT_NE(before.Pixel(200, 40), before.Pixel(21, 180));
    EXPECT_EQ(before.Pixel(125, 40), before.Pixel(107, 10));
    // After: cell (0, 0) shows block 0 again, the left colour box colour 0,
    // and the strip still shows the current set's blocks.
    EXPECT_EQ(after.Pixel(200, 40), after.Pixel(21, 180));
    EXPECT_EQ(after.Pixel(125, 40), after.Pixel(30, 10));
    EXPECT_EQ(after.Pixel(81, 180), before.Pixel(81, 180));
}

}  // namespace
