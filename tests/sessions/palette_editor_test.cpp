// Scripted sessions of palette_designer's palette editing screen: selecting
// entries, the rocker keys and their repeat, typed values, drag and drop on
// the bar, the HELP! and MENU buttons, and widget colours that follow the
// palette. Screens are checked in mode-13h screenshots, results in the
// palette file written by Save.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/sessions/test_palette.h"
#include "tests/support/session.h"

namespace fs = std::filesystem;

namespace {

using Rgb = std::array<uint8_t, 3>;

// The screen layout of the editing screen.
constexpr int kBarX = 33;  // colour i is column 33 + i
constexpr int kBarY = 30;
constexpr int kSwatchX = 240, kSwatchY = 100;

Rgb EntryOf(const std::vector<uint8_t>& palette, int n) {
    return {palette.at(3 * n), palette.at(3 * n + 1), palette.at(3 * n + 2)};
}

// What a 6-bit colour register looks like in a screenshot.
uint32_t Shown(const Rgb& c) {
    auto eight = [](uint8_t v) { return static_cast<uint32_t>((v << 2) | (v >> 4)); };
    return (eight(c[0]) << 16) | (eight(c[1]) << 8) | eight(c[2]);
}

uint8_t RedOf(uint32_t pixel) { return static_cast<uint8_t>((pixel >> 16) >> 2); }

const Rgb kFace{33, 33, 33}, kRed{43, 0, 0}, kBlack{0, 0, 0}, kGreen{8, 48, 24}, kLight{28, 28, 28};
const Rgb kBrightRed{48, 0, 0};

// Into the editor from the main menu (Choose is highlighted at start), and
// past its fade-in (65 frames at 70 Hz).
const std::string kEnterEditor = "key Down\nkey Down\nkey Enter\nwait 1200\n";
// Back in the menu after leaving the editor, Save is highlighted: save under
// `name`, then Quit (highlighted after a save).
std::string SaveAndQuit(const std::string& name) { return "key Enter\ntype " + name + "\nkey Enter\nkey Enter\n"; }

struct PaletteEditorSession : ProgramSession {
    PaletteEditorSession() : ProgramSession("palette_designer") {}
    std::vector<uint8_t> start = TestPalette();
    void SetUp() override { WriteBytes(At("default.pal"), start); }
    std::vector<uint8_t> Saved(const std::string& name) { return ReadBytes(At(name + ".pal")); }
};

// True when any pixel of the 8x8 text cell at (x, y) has the colour.
bool CellHas(const Picture& p, int x, int y, uint32_t colour) {
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            if (p.Pixel(x + c, y + r) == colour) return true;
        }
    }
    return false;
}

// The cells of the colour box label (195, 160): text from (196, 161).
bool LabelCellInked(const Picture& p, int cell) { return CellHas(p, 196 + 8 * cell, 161, Shown(kBlack)); }

bool SameRegion(const Picture& a, const Picture& b, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
        }
    }
    return true;
}

TEST_F(PaletteEditorSession, ScreenShowsTheBarEntryOneAndTheWidgets) {
    const SessionResult r = Run(kEnterEditor + "wait 100\nscreenshot edit.png\nkey Esc\nkey Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Picture p = Shot("edit.png");
    ASSERT_EQ(p.width, 320);
    ASSERT_EQ(p.height, 200);
    for (int i : {0, 1, 10, 100, 200, 255}) EXPECT_EQ(p.Pixel(kBarX + i, kBarY), Shown(EntryOf(start, i))) << i;
    EXPECT_EQ(p.Pixel(kBarX + 7, 26), Shown(EntryOf(start, 7)));
    EXPECT_EQ(p.Pixel(kBarX + 7, 36), Shown(EntryOf(start, 7)));
    EXPECT_EQ(p.Pixel(kBarX + 7, 37), Shown(kFace));  // the well's bottom margin
    EXPECT_EQ(p.Pixel(kSwatchX, kSwatchY), Shown(EntryOf(start, 1)));
    EXPECT_EQ(p.Pixel(195, 60), Shown(EntryOf(start, 1)));
    EXPECT_EQ(p.Pixel(291, 156), Shown(EntryOf(start, 1)));
    EXPECT_EQ(p.Pixel(250, 157), Shown(kFace));
    // " Color #  1 ": 'C' in cell 1, blanks in cells 8 and 9, '1' in cell 10.
    EXPECT_TRUE(LabelCellInked(p, 1));
    EXPECT_FALSE(LabelCellInked(p, 8));
    EXPECT_FALSE(LabelCellInked(p, 9));
    EXPECT_TRUE(LabelCellInked(p, 10));
    EXPECT_EQ(p.Pixel(195, 160), Shown(kGreen));
    // HELP! and MENU: grey corners, red faces, dark red rims, black letters.
    EXPECT_EQ(p.Pixel(29, 59), Shown(kFace));
    EXPECT_EQ(p.Pixel(33, 64), Shown(kRed));
    EXPECT_EQ(p.Pixel(37, 62), Shown(kBlack));  // H's first stroke
    EXPECT_EQ(p.Pixel(33, 71 + 10), Shown({28, 0, 0}));
    EXPECT_EQ(p.Pixel(37, 74), Shown(kBlack));  // M's first stroke
    // Value panel: red, green and blue of entry 1 beside their labels;
    // rocker keys raised with black signs.
    EXPECT_EQ(p.Pixel(40, 108), Shown(kGreen));
    EXPECT_TRUE(CellHas(p, 87, 107, Shown(kBlack)));  // "%2d" of red 1
    EXPECT_FALSE(CellHas(p, 79, 107, Shown(kBlack)));
    EXPECT_EQ(p.Pixel(121, 109), Shown(kBlack));  // plus sign of red
    EXPECT_EQ(p.Pixel(105, 109), Shown(kBlack));  // minus sign of red
    EXPECT_EQ(p.Pixel(113, 108), Shown(kLight));  // separator
    // The status well is empty (light border) until something is shown.
    EXPECT_EQ(p.Pixel(100, 164), Shown(kLight));
}

TEST_F(PaletteEditorSession, EntriesAreSelectedByClickAndByKeys) {
    const SessionResult r = Run(kEnterEditor + "click " + std::to_string(kBarX + 100) +
                                " 30\nscreenshot e100.png\n"
                                "key Right\nscreenshot e101.png\n"
                                "key -\nkey -\nscreenshot e99.png\n"
                                "click " +
                                std::to_string(kBarX + 255) +
                                " 33\nscreenshot e255.png\n"
                                "key +\nscreenshot e0.png\n"
                                "key Left\nscreenshot back255.png\n"
                                "key =\nkey =\nscreenshot e1.png\n"
                                "key Esc\nkey Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const std::pair<const char*, int> shots[] = {{"e100.png", 100}, {"e101.png", 101}, {"e99.png", 99},
                                                 {"e255.png", 255}, {"e0.png", 0},     {"back255.png", 255},
                                                 {"e1.png", 1}};
    for (const auto& [name, entry] : shots) {
        const Picture p = Shot(name);
        EXPECT_EQ(p.Pixel(kSwatchX, kSwatchY), Shown(EntryOf(start, entry))) << name;
        // Entry 255 is labelled "    Clear   ": nothing in cells 1 and 10.
        EXPECT_EQ(LabelCellInked(p, 1), entry != 255) << name;
        EXPECT_EQ(LabelCellInked(p, 10), entry != 255) << name;
        EXPECT_EQ(LabelCellInked(p, 5), true) << name;
    }
    // Selecting changes nothing: the palette is not marked as changed.
}

TEST_F(PaletteEditorSession, PlusKeyHeldStepsAtOnceThenAfterSixteenTicksThenEveryTick) {
    // Red of entry 1 is typed as 62, then the plus key of red is held.
    std::string script = kEnterEditor + "click 50 110\ntype 62\nkey Enter\nmove 127 115\npress left\n";
    constexpr int kShots = 30;
    for (int k = 0; k < kShots; ++k) script += "screenshot hold" + std::to_string(k) + ".png\nwait 55\n";
    script += "release\nwait 100\nscreenshot released.png\nkey Esc\n" + SaveAndQuit("held");
    const SessionResult r = Run(script);
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    std::vector<int> red;
    for (int k = 0; k < kShots; ++k)
        red.push_back(RedOf(Shot("hold" + std::to_string(k) + ".png").Pixel(kSwatchX, kSwatchY)));
    EXPECT_EQ(red[0], 63);
    int first = 0;
    while (first < kShots && red[first] == 63) ++first;
    ASSERT_LT(first, kShots);
    // About 0.9 s (16 ticks) after the first step the value wraps to 0 ...
    EXPECT_GE(first, 14);
    EXPECT_LE(first, 17);
    EXPECT_LE(red[first], 1);
    // ... then rises by one a tick.
    for (int k = first + 1; k < kShots; ++k) {
        EXPECT_GE(red[k] - red[k - 1], 0) << k;
        EXPECT_LE(red[k] - red[k - 1], 2) << k;
    }
    const int rise = red[kShots - 1] - red[first];
    EXPECT_GE(rise, kShots - 1 - first - 2);
    EXPECT_LE(rise, kShots - 1 - first + 2);
    // Held: the key is drawn pressed, one pixel lower, bright red with a
    // green sign; released: raised again with its black sign. (The pointer
    // covers the key from (126, 115).)
    const Picture held = Shot("hold3.png");
    EXPECT_EQ(held.Pixel(121, 108), Shown(kGreen));
    EXPECT_EQ(held.Pixel(119, 110), Shown(kGreen));
    EXPECT_EQ(held.Pixel(121, 107), Shown(kBrightRed));
    EXPECT_EQ(held.Pixel(118, 110), Shown(kBrightRed));
    EXPECT_EQ(held.Pixel(114, 105), Shown(kFace));
    const Picture released = Shot("released.png");
    EXPECT_EQ(released.Pixel(121, 109), Shown(kBlack));
    EXPECT_EQ(released.Pixel(118, 110), Shown(kRed));
    const std::vector<uint8_t> saved = Saved("held");
    ASSERT_EQ(saved.size(), 768u);
    EXPECT_EQ(saved[3], RedOf(released.Pixel(kSwatchX, kSwatchY)));
    EXPECT_EQ(saved[4], start[4]);
    EXPECT_EQ(saved[5], start[5]);
}

TEST_F(PaletteEditorSession, MinusKeyStepsDownAndWrapsBelowZero) {
    // Green of entry 1 is 0: a click on its minus key gives 63.
    const SessionResult r =
        Run(kEnterEditor + "click 100 121\nwait 100\nclick 100 121\nkey Esc\n" + SaveAndQuit("minus"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const std::vector<uint8_t> saved = Saved("minus");
    ASSERT_EQ(saved.size(), 768u);
    EXPECT_EQ(saved[4], 62);
}

TEST_F(PaletteEditorSession, TypedValuesWithEnterAndEscapeAndOutOfRange) {
    const SessionResult r = Run(kEnterEditor +
                                "click 50 110\ntype 7\nscreenshot typing.png\nkey Enter\n"  // red := 7
                                "click 50 121\ntype 7\nkey Esc\n"                           // green := 7
                                "click 50 132\ntype 64\nkey Enter\n"                        // blue unchanged
                                "click 50 132\nkey Enter\n"                                 // nothing typed
                                "wait 100\nscreenshot typed.png\nkey Esc\n" +
                                SaveAndQuit("typed"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const std::vector<uint8_t> saved = Saved("typed");
    ASSERT_EQ(saved.size(), 768u);
    EXPECT_EQ(EntryOf(saved, 1), (Rgb{7, 7, start[5]}));
    for (int i = 0; i < 768; ++i) {
        if (i < 3 || i > 5) {
            ASSERT_EQ(saved[i], start[i]) << i;
        }
    }
    // "Enter new value:" on a green label in the status well while typing.
    const Picture typing = Shot("typing.png");
    EXPECT_EQ(typing.Pixel(30, 160), Shown(kGreen));
    EXPECT_EQ(typing.Pixel(182, 168), Shown(kGreen));
    EXPECT_TRUE(CellHas(typing, 31, 161, Shown(kBlack)));
    EXPECT_TRUE(CellHas(typing, 167, 161, Shown(kBlack)));  // the typed 7
    EXPECT_EQ(Shot("typed.png").Pixel(kSwatchX, kSwatchY), Shown({7, 7, start[5]}));
}

TEST_F(PaletteEditorSession, ValueOutOfRangeLeavesThePaletteSaved) {
    // Typing 64 changes nothing, so Quit asks no question.
    const SessionResult r = Run(kEnterEditor + "click 50 110\ntype 64\nkey Enter\nkey Esc\nkey Esc\n");
    EXPECT_EQ(r.exitCode, 11) << r.stderrText;
}

TEST_F(PaletteEditorSession, DragInMoveModeShiftsTheEntriesBetween) {
    const std::string from = std::to_string(kBarX + 10), to = std::to_string(kBarX + 20);
    const SessionResult r = Run(kEnterEditor + "move " + from + " 30\npress right\nmove " + to +
                                " 31\nwait 100\nscreenshot dragging.png\nrelease\nwait 100\n"
                                "screenshot dropped.png\nkey Esc\n" +
                                SaveAndQuit("moved"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const std::vector<uint8_t> saved = Saved("moved");
    ASSERT_EQ(saved.size(), 768u);
    for (int i = 0; i < 256; ++i) {
        const int was = (i >= 10 && i < 20) ? i + 1 : (i == 20 ? 10 : i);
        EXPECT_EQ(EntryOf(saved, i), EntryOf(start, was)) << i;
    }
    // While dragging: the line in the source's colour below the bar, from the
    // pointer's column to the source's, and the mode in the status well.
    const Picture drag = Shot("dragging.png");
    const uint32_t source = Shown(EntryOf(start, 10));
    EXPECT_EQ(drag.Pixel(kBarX + 20, 37), source);
    EXPECT_EQ(drag.Pixel(kBarX + 20, 46), source);
    EXPECT_EQ(drag.Pixel(kBarX + 15, 46), source);
    EXPECT_EQ(drag.Pixel(kBarX + 10, 40), source);
    EXPECT_EQ(drag.Pixel(kBarX + 15, 45), drag.Pixel(kBarX + 15, 50));  // only row 46 between
    EXPECT_EQ(drag.Pixel(30, 160), Shown(kGreen));
    EXPECT_TRUE(CellHas(drag, 31 + 8 * 6, 161, Shown(kBlack)));  // "Move Mode" from cell 6
    // After the drop the line is gone, the well's edge is back, the status
    // well is empty again and the bar shows the moved colours. (The pointer
    // is shown again from column 52 on.)
    const Picture drop = Shot("dropped.png");
    EXPECT_EQ(drop.Pixel(kBarX + 10, 37), Shown(kFace));
    EXPECT_EQ(drop.Pixel(kBarX + 10, 38), Shown(kFace));
    EXPECT_EQ(drop.Pixel(kBarX + 10, 39), Shown(kLight));
    EXPECT_EQ(drop.Pixel(kBarX + 10, 40), Shown({23, 23, 23}));
    EXPECT_EQ(drop.Pixel(kBarX + 10, 45), Shown(kBlack));
    EXPECT_EQ(drop.Pixel(kBarX + 15, 46), Shown(kBlack));
    EXPECT_EQ(drop.Pixel(100, 164), Shown(kLight));
    EXPECT_EQ(drop.Pixel(kBarX + 20, kBarY), Shown(EntryOf(start, 10)));
    EXPECT_EQ(drop.Pixel(kBarX + 10, kBarY), Shown(EntryOf(start, 11)));
}

TEST_F(PaletteEditorSession, DragInCopyModeChangesOnlyTheTarget) {
    const std::string from = std::to_string(kBarX + 10), to = std::to_string(kBarX + 20);
    const SessionResult r = Run(kEnterEditor + "key c\nmove " + from + " 30\npress right\nmove " + to +
                                " 30\nwait 100\nscreenshot copying.png\nrelease\nkey Esc\n" + SaveAndQuit("copied"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const std::vector<uint8_t> saved = Saved("copied");
    ASSERT_EQ(saved.size(), 768u);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(EntryOf(saved, i), EntryOf(start, i == 20 ? 10 : i)) << i;
    // "Copy Mode" and "Move Mode" differ in their first letter (cell 6).
    const Picture copying = Shot("copying.png");
    EXPECT_TRUE(CellHas(copying, 31 + 8 * 6, 161, Shown(kBlack)));
}

TEST_F(PaletteEditorSession, MoveAndCopyLabelsDiffer) {
    const std::string from = std::to_string(kBarX + 10);
    const SessionResult r = Run(kEnterEditor + "move " + from +
                                " 30\npress right\nwait 100\nscreenshot m.png\n"
                                "key c\nwait 100\nscreenshot c.png\nrelease\nkey Esc\nkey Esc\nkey y\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Picture m = Shot("m.png"), c = Shot("c.png");
    EXPECT_FALSE(SameRegion(m, c, 79, 161, 86, 168));   // M / C
    EXPECT_TRUE(SameRegion(m, c, 111, 161, 118, 168));  // blank after "Mode"
}

TEST_F(PaletteEditorSession, HelpButtonShowsTheHelpScreenAndComesBack) {
    const SessionResult r = Run(kEnterEditor +
                                "click 40 64\nwait 100\ntextdump help.txt\nkey Space\nwait 1200\n"
                                "screenshot back.png\nkey Esc\ntextdump menu.txt\nkey Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump help = ReadTextDump(area + "/help.txt");
    int lettered = 0;
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 80; ++x) lettered += help.Text(x, y, 1) != " " ? 1 : 0;
    }
    EXPECT_GT(lettered, 200);
    const Picture back = Shot("back.png");
    EXPECT_EQ(back.Pixel(kSwatchX, kSwatchY), Shown(EntryOf(start, 1)));
    EXPECT_EQ(back.Pixel(kBarX + 128, kBarY), Shown(EntryOf(start, 128)));
    EXPECT_EQ(back.Pixel(29, 59), Shown(kFace));
    const TextDump menu = ReadTextDump(area + "/menu.txt");
    EXPECT_EQ(menu.Attr(5, 11), 0x2F);  // back in the menu, Save a Palette highlighted
}

TEST_F(PaletteEditorSession, MenuButtonAndEscReturnToTheMenuAndQuitAsksAfterAChange) {
    const SessionResult r = Run(kEnterEditor +
                                "click 40 76\nwait 100\ntextdump menu1.txt\n"
                                "key Up\nkey Enter\nwait 1200\nclick 50 110\ntype 5\nkey Enter\nkey Esc\n"
                                "textdump menu2.txt\nkey Esc\ntextdump ask.txt\nkey n\ntextdump after.txt\n"
                                "key Esc\nkey y\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_EQ(ReadTextDump(area + "/menu1.txt").Attr(5, 11), 0x2F);
    EXPECT_EQ(ReadTextDump(area + "/menu2.txt").Attr(5, 11), 0x2F);
    const TextDump ask = ReadTextDump(area + "/ask.txt");
    bool asked = false;
    for (int y = 0; y < 25; ++y) asked = asked || ask.Row(y).find("Unsaved changes--Really Quit?") != std::string::npos;
    EXPECT_TRUE(asked);
    EXPECT_EQ(ReadTextDump(area + "/after.txt").Attr(5, 11), 0x2F);
}

TEST_F(PaletteEditorSession, ChangingTheDeskGreyRedrawsTheScreenInNewColours) {
    // Entry 246 is the grey of the desk; its red typed as 50 makes it reddish
    // and another entry becomes the grey.
    const std::string grey = std::to_string(kBarX + 246);
    const SessionResult r = Run(kEnterEditor + "wait 100\nscreenshot before.png\nclick " + grey +
                                " 30\nclick 50 110\ntype 50\nkey Enter\nwait 100\nscreenshot after.png\n"
                                "key Esc\n" +
                                SaveAndQuit("desk"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Picture before = Shot("before.png"), after = Shot("after.png");
    const uint32_t reddish = Shown({50, 33, 33});
    EXPECT_EQ(before.Pixel(40, 70), Shown(kFace));  // button panel face between the buttons
    EXPECT_NE(after.Pixel(40, 70), reddish);
    EXPECT_NE(after.Pixel(40, 70), Shown(kFace));
    // All of the desk moved to the new grey: panel, well margins, corners.
    EXPECT_EQ(after.Pixel(29, 59), after.Pixel(40, 70));
    EXPECT_EQ(after.Pixel(30, 30), after.Pixel(40, 70));
    EXPECT_EQ(after.Pixel(193, 100), after.Pixel(40, 70));
    // The screen was cleared in black first.
    EXPECT_EQ(before.Pixel(5, 5), Shown(EntryOf(start, 0)));
    EXPECT_EQ(after.Pixel(5, 5), Shown(kBlack));
    // The swatch shows the edited entry, the bar its new colour.
    EXPECT_EQ(after.Pixel(kSwatchX, kSwatchY), reddish);
    EXPECT_EQ(after.Pixel(kBarX + 246, kBarY), reddish);
    EXPECT_EQ(EntryOf(Saved("desk"), 246), (Rgb{50, 33, 33}));
}

}  // namespace
