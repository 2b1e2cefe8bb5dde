// Scripted sessions of integrator's game editing screen: new levels,
// selecting, links drawn with the rubber band and their hover colour,
// dragging, deleting, naming scenes. Checked in mode-13h screenshots and in
// the game file saved afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "tests/support/session.h"

namespace fs = std::filesystem;

namespace {

// What a 6-bit colour register shows in a screenshot.
constexpr uint32_t Shown(uint32_t r, uint32_t g, uint32_t b) {
    auto eight = [](uint32_t v) { return (v << 2) | (v >> 4); };
    return (eight(r) << 16) | (eight(g) << 8) | eight(b);
}
// The widget colours of the standard palette the screen is drawn in.
constexpr uint32_t kLevel = Shown(43, 0, 0);      // levels, the selected scene's links
constexpr uint32_t kSelected = Shown(8, 48, 24);  // the selected scene, a hovered link
constexpr uint32_t kFixed = Shown(18, 18, 18);    // title screen and ending
constexpr uint32_t kField = Shown(28, 28, 28);    // the scene field
constexpr uint32_t kBrightRed = Shown(48, 0, 0);  // lit buttons: the entry nearest (53, 0, 0)

int16_t Get16(const std::vector<uint8_t>& b, std::size_t at) {
    return static_cast<int16_t>(b.at(at) | (b.at(at + 1) << 8));
}
std::size_t Record(int i) { return 262 + 283 * static_cast<std::size_t>(i); }

// From the start: New game, then Edit the chosen game, past the fade-in.
const std::string kEnterEditor = "key Down\nkey Enter\nwait 2500\nkey Enter\nwait 1500\n";
// MENU, then Save the chosen game (highlighted after Edit) as `name`, Quit.
std::string LeaveAndSave(const std::string& name) {
    return "click 25 8\nkey Enter\ntype " + name + "\nkey Enter\nkey Esc\n";
}
const std::string kSelectTool = "click 28 20\n";
const std::string kDeleteTool = "click 68 20\n";

struct GameEditor : ::testing::Test {
    std::string area = MakeWorkArea();
    void TearDown() override { fs::remove_all(area); }
    SessionResult Run(const std::string& script) { return RunSession("integrator", area, script); }
    Picture Shot(const std::string& name) { return ReadPng(area + "/" + name); }
    std::vector<uint8_t> Game(const std::string& name) { return ReadBytes(area + "/" + name + ".gam"); }
};

TEST_F(GameEditor, TheScreenShowsTheTitleScreenAndTheEndingOnTheField) {
    const SessionResult r = Run(kEnterEditor + "move 300 150\nscreenshot screen.png\nclick 25 8\nkey Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Picture p = Shot("screen.png");
    EXPECT_EQ(p.Pixel(157, 36), kFixed);  // title screen box (157, 36)
    EXPECT_EQ(p.Pixel(161, 40), kFixed);
    EXPECT_EQ(p.Pixel(159, 186), kFixed);  // ending box (157, 184)
    EXPECT_EQ(p.Pixel(100, 100), kField);
    EXPECT_EQ(p.Pixel(5, 29), kField);
    EXPECT_EQ(p.Pixel(315, 194), kField);
    EXPECT_EQ(p.Pixel(4, 100), Shown(23, 23, 23));   // dark border at the field's left
    EXPECT_EQ(p.Pixel(100, 28), Shown(18, 18, 18));  // shadow along its top
    EXPECT_EQ(p.Pixel(38, 8), kLevel);               // MENU's face
    EXPECT_EQ(p.Pixel(20, 21), kLevel);              // SELECT, not lit
    EXPECT_EQ(p.Pixel(60, 21), kLevel);              // DELETE, not lit
    EXPECT_EQ(p.Pixel(250, 9), kField);              // Selected field, empty
}

TEST_F(GameEditor, AClickOnTheEmptyFieldPlacesALevelCentredThere) {
    const SessionResult r =
        Run(kEnterEditor + "click 100 100\nmove 300 150\nscreenshot placed.png\n" + LeaveAndSave("g"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Picture p = Shot("placed.png");
    EXPECT_EQ(p.Pixel(98, 98), kLevel);
    EXPECT_EQ(p.Pixel(102, 102), kLevel);
    EXPECT_EQ(p.Pixel(97, 100), kField);
    EXPECT_EQ(p.Pixel(103, 100), kField);
    const std::vector<uint8_t> g = Game("g");
    ASSERT_GE(g.size(), Record(3));
    EXPECT_EQ(Get16(g, 256), 3);
    EXPECT_EQ(Get16(g, Record(2)), 10);
    EXPECT_EQ(Get16(g, Record(2) + 2), 98);
    EXPECT_EQ(Get16(g, Record(2) + 4), 98);
}

TEST_F(GameEditor, ALinkIsDrawnFromTheSelectedSceneAndLightsUpUnderThePointer) {
    const SessionResult r = Run(kEnterEditor + "click 159 100\n"  // a level at (157, 98), above the ending
                                + kSelectTool +
                                "screenshot selecttool.png\n"
                                "click 159 100\n"  // selected
                                "move 200 120\nscreenshot selected.png\n"
                                "move 200 100\npress left\n"
                                "move 230 100\nscreenshot band.png\n"
                                "move 159 186\nrelease\n"  // over the ending
                                "move 300 60\nscreenshot linked.png\n"
                                "move 159 140\nscreenshot hover.png\n"
                                "move 300 60\nscreenshot unhovered.png\n" +
                                LeaveAndSave("g"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_EQ(Shot("selecttool.png").Pixel(20, 21), kBrightRed);  // SELECT lit at (10, 16)
    const Picture selected = Shot("selected.png");
    EXPECT_EQ(selected.Pixel(157, 98), kSelected);
    EXPECT_EQ(selected.Pixel(20, 21), kBrightRed);
    EXPECT_NE(selected.Pixel(210, 9), kField);  // the name in the Selected field
    // The rubber band joins the source's centre and the pointer, drawn by
    // exclusive or; it leaves nothing behind.
    const Picture band = Shot("band.png");
    EXPECT_NE(band.Pixel(200, 100), kField);
    EXPECT_NE(band.Pixel(220, 100), kField);
    EXPECT_EQ(band.Pixel(240, 100), kField);
    const Picture linked = Shot("linked.png");
    EXPECT_EQ(linked.Pixel(220, 100), kField);
    EXPECT_EQ(linked.Pixel(159, 130), kLevel);  // the new link, selected scene's colour
    EXPECT_EQ(linked.Pixel(159, 170), kLevel);
    EXPECT_EQ(linked.Pixel(157, 98), kSelected);  // the boxes keep their colours
    EXPECT_EQ(linked.Pixel(157, 184), kFixed);
    EXPECT_EQ(Shot("hover.png").Pixel(159, 130), kSelected);
    EXPECT_EQ(Shot("unhovered.png").Pixel(159, 130), kLevel);
    const std::vector<uint8_t> g = Game("g");
    ASSERT_GE(g.size(), Record(3));
    EXPECT_EQ(Get16(g, Record(2) + 83), 1);  // link 0 of the level leads to the ending
    EXPECT_EQ(Get16(g, Record(2) + 93), -1);
}

TEST_F(GameEditor, AScenePutDownOnAnotherGoesBackAndOneOnTheFieldMoves) {
    const SessionResult r =
        Run(kEnterEditor +
            "click 100 100\n"
            "move 100 100\npress right\nmove 130 60\nmove 159 38\nrelease\n"  // onto the title screen
            "move 300 150\nscreenshot back.png\n"
            "move 100 100\npress right\nmove 150 130\nmove 200 150\nrelease\n"
            "move 300 60\nscreenshot moved.png\n" +
            LeaveAndSave("g"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Picture back = Shot("back.png");
    EXPECT_EQ(back.Pixel(98, 98), kLevel);
    EXPECT_EQ(back.Pixel(157, 36), kFixed);
    const Picture moved = Shot("moved.png");
    EXPECT_EQ(moved.Pixel(98, 98), kField);
    EXPECT_EQ(moved.Pixel(198, 148), kLevel);
    EXPECT_EQ(moved.Pixel(202, 152), kLevel);
    const std::vector<uint8_t> g = Game("g");
    ASSERT_GE(g.size(), Record(3));
    EXPECT_EQ(Get16(g, Record(2) + 2), 198);
    EXPECT_EQ(Get16(g, Record(2) + 4), 148);
}

TEST_F(GameEditor, DeleteRemovesALevelWithItsLinksButNotTheTitleScreen) {
    const SessionResult r = Run(kEnterEditor + "click 100 100\n" + kSelectTool +
                                "click 159 38\n"                                     // the title screen selected
                                "move 200 100\npress left\nmove 100 100\nrelease\n"  // linked to the level
                                + kSelectTool +                                      // selection ended
                                "move 300 60\nscreenshot linked.png\n" + kDeleteTool +
                                "screenshot deletetool.png\n"
                                "click 100 100\n"
                                "move 300 60\nscreenshot deleted.png\n" +
                                kDeleteTool +
                                "click 159 38\n"
                                "move 300 60\nscreenshot kept.png\n" +
                                LeaveAndSave("g"));
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Picture linked = Shot("linked.png");
    EXPECT_EQ(linked.Pixel(20, 21), kLevel);  // SELECT off again
    EXPECT_EQ(linked.Pixel(157, 36), kFixed);
    const uint32_t unselectedLink = linked.Pixel(130, 69);
    EXPECT_NE(unselectedLink, kField);
    EXPECT_NE(unselectedLink, kLevel);
    EXPECT_EQ(Shot("deletetool.png").Pixel(60, 21), kBrightRed);  // DELETE lit at (50, 16)
    const Picture deleted = Shot("deleted.png");
    EXPECT_EQ(deleted.Pixel(98, 98), kField);
    EXPECT_EQ(deleted.Pixel(130, 69), kField);  // its link is gone
    EXPECT_EQ(deleted.Pixel(60, 21), kLevel);   // the tool is off after one deletion
    const Picture kept = Shot("kept.png");
    EXPECT_EQ(kept.Pixel(157, 36), kFixed);
    const std::vector<uint8_t> g = Game("g");
    ASSERT_GE(g.size(), Record(3));
    EXPECT_EQ(Get16(g, 256), 3);  // the count is not lowered
    EXPECT_EQ(Get16(g, Record(2)), -1);
    EXPECT_EQ(Get16(g, Record(0)), 1);
    EXPECT_EQ(Get16(g, Record(0) + 83), -1);
}

TEST_F(GameEditor, ANameTypedIntoTheSelectedFieldIsSaved) {
    std::string script = kEnterEditor + "click 100 100\n" + kSelectTool + "click 100 100\nclick 250 9\n";
    for (int i = 0; i < 8; ++i) script += "key Backspace\n";  // "UnTitled"
    script += "type Caves\nkey Enter\nmove 300 60\nscreenshot named.png\n" + LeaveAndSave("g");
    const SessionResult r = Run(script);
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const std::vector<uint8_t> g = Game("g");
    ASSERT_GE(g.size(), Record(3));
    EXPECT_STREQ(reinterpret_cast<const char*>(&g[Record(2) + 23]), "Caves");
    // "Caves" on the green field, the rest of the field green.
    const Picture p = Shot("named.png");
    EXPECT_EQ(p.Pixel(300, 9), kSelected);
    bool ink = false;
    for (int x = 201; x < 241; ++x) ink = ink || p.Pixel(x, 9) == Shown(0, 0, 0);
    EXPECT_TRUE(ink);
}

TEST_F(GameEditor, AClickOnASceneOpensItsMenuAndEscComesBack) {
    const SessionResult r = Run(kEnterEditor +
                                "click 159 38\ntextdump menu.txt\nkey Esc\nwait 1500\n"
                                "move 300 60\nscreenshot again.png\nclick 25 8\nkey Esc\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump d = ReadTextDump(area + "/menu.txt");
    bool said = false;
    for (int y = 0; y < 25; ++y) said = said || d.Row(y).find("Title Graphic") != std::string::npos;
    EXPECT_TRUE(said);
    EXPECT_EQ(Shot("again.png").Pixel(157, 36), kFixed);
}

TEST_F(GameEditor, WithASceneSelectedAClickOnAnotherOpensItsMenuInstead) {
    const SessionResult r = Run(kEnterEditor + "click 100 100\n" + kSelectTool +
                                "click 100 100\nclick 159 38\ntextdump menu.txt\nkey Esc\nwait 1500\n"
                                "move 300 60\nscreenshot again.png\nclick 25 8\nkey Esc\nkey y\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    EXPECT_NE(ReadTextDump(area + "/menu.txt").Row(5).find("Title Screen"), std::string::npos);
    const Picture again = Shot("again.png");
    EXPECT_EQ(again.Pixel(98, 98), kSelected);  // still the selection
    EXPECT_EQ(again.Pixel(157, 36), kFixed);
}

TEST_F(GameEditor, ADragEndingOnTheFieldMarksTheGameChangedAndMenuReleasedOutsideDoesNothing) {
    const SessionResult r = Run(kEnterEditor +
                                "move 159 38\npress right\nmove 159 60\nrelease\n"  // the title screen moved
                                "move 25 8\npress left\nmove 120 12\nrelease\n"     // MENU let go elsewhere
                                "move 300 60\nscreenshot still.png\n"
                                "click 25 8\nkey Esc\ntextdump question.txt\nkey y\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const Picture still = Shot("still.png");
    EXPECT_EQ(still.Pixel(157, 58), kFixed);
    EXPECT_EQ(still.Pixel(157, 36), kField);
    EXPECT_NE(ReadTextDump(area + "/question.txt").Row(8).find("Forget unsaved changes?"), std::string::npos);
}

TEST_F(GameEditor, HelpShowsItsPageAndComesBackToTheScreen) {
    const SessionResult r = Run(kEnterEditor +
                                "click 100 100\nclick 65 8\ntextdump help.txt\nkey x\nwait 1500\n"
                                "move 300 60\nscreenshot back.png\nclick 25 8\nkey Esc\nkey y\n");
    ASSERT_EQ(r.exitCode, 11) << r.stderrText;
    const TextDump d = ReadTextDump(area + "/help.txt");
    EXPECT_NE(d.Row(0).find("INTEGRATOR  -  Help for the game editing screen"), std::string::npos);
    EXPECT_EQ(d.Attr(0, 0), 0x4F);
    EXPECT_NE(d.Row(3).find("title screen"), std::string::npos);
    const Picture back = Shot("back.png");
    EXPECT_EQ(back.Pixel(98, 98), kLevel);
    EXPECT_EQ(back.Pixel(80, 8), kLevel);  // HELP! drawn normal again
}

}  // namespace
