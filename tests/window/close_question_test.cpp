// Closing the window with unsaved changes asks in the window itself: Enter,
// Esc, N and a click on "(N)o" keep the work, keys typed meanwhile never
// reach the program, Y or a click on "(Y)es" ends it as Quit does; with and
// without a window manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/support/window_session.h"

namespace {

constexpr uint32_t kBoxRed = 0xAA0000;

// A point inside the window, in window pixels, for a place on the program's
// 720 x 400 (text) or 320 x 200 (mode 13h) screen; the screen fills the
// 960 x 720 window.
struct WindowPoint {
    int x, y;
};
WindowPoint TextCell(int column, int row) { return {(column * 9 + 4) * 960 / 720, (row * 16 + 8) * 720 / 400}; }
WindowPoint Mode13Pixel(int x, int y) { return {x * 960 / 320 + 1, y * 720 / 200 + 1}; }

void ClickAt(const XServer& x, const WindowProgram& p, WindowPoint at) {
    x.Xdotool({"mousemove", "--window", p.Window(), std::to_string(at.x), std::to_string(at.y)});
    WindowProgram::Pause(0.1);
    x.Xdotool({"click", "1"});
}

bool QuestionShown(const Picture& p) {
    // The question box: red background behind "Unsaved changes".
    return p.width == 720 && p.Pixel(25 * 9 + 8, 9 * 16 + 15) == kBoxRed &&
           p.Pixel(24 * 9 + 8, 11 * 16 + 15) == kBoxRed;
}

bool Settled(WindowProgram& p, Picture* shown) {
    Picture a = p.Screenshot();
    for (int i = 0; i < 50; ++i) {
        WindowProgram::Pause(0.2);
        Picture b = p.Screenshot();
        if (a.width > 0 && a.rgb == b.rgb) {
            *shown = b;
            return true;
        }
        a = b;
    }
    return false;
}

class CloseQuestion : public testing::TestWithParam<bool> {};

TEST_P(CloseQuestion, KeepsTheWorkUnlessAnsweredYesAndHoldsTheKeysTypedMeanwhile) {
    XServer x(GetParam());
    ASSERT_TRUE(x.Running());
    x.MovePointer(640, 1000);  // below the window
    const std::string area = MakeWorkArea();
    WindowProgram program(x, "palette_designer", area, {"wIsP"});
    ASSERT_NE(program.WaitForWindow(), "") << program.ErrorText();

    // Edit Chosen Palette, type a new value for the first colour, back to
    // the menu: the palette has unsaved changes.
    Picture shown;
    ASSERT_TRUE(Settled(program, &shown));
    program.Key("Down");
    program.Key("Down");
    program.Key("Return");
    program.ScreenshotWhen([](const Picture& p) { return p.width == 320; });
    ASSERT_TRUE(Settled(program, &shown));  // the fade-in is over
    ClickAt(x, program, Mode13Pixel(50, 110));
    WindowProgram::Pause(0.3);
    program.Key("5");
    program.Key("Return");
    WindowProgram::Pause(0.3);
    program.Key("Escape");
    program.ScreenshotWhen([](const Picture& p) { return p.width == 720; });
    Picture menu;
    ASSERT_TRUE(Settled(program, &menu));

    const char* keeps[] = {"Return", "Escape", "n", "click"};
    for (const char* answer : keeps) {
        SCOPED_TRACE(answer);
        program.Close();
        const Picture asked = program.ScreenshotWhen(QuestionShown);
        ASSERT_TRUE(QuestionShown(asked)) << "exit " << program.WaitForExit(0) << " picture " << asked.width;
        // Keys typed while the question is open belong to it.
        program.Key("Down");
        program.Key("Tab");
        program.Key("Down");
        ASSERT_TRUE(QuestionShown(program.Screenshot())) << "a key answered the question";
        if (std::string(answer) == "click") {
            ClickAt(x, program, TextCell(45, 11));  // (N)o
        } else {
            program.Key(answer);
        }
        const Picture back = program.ScreenshotWhen([&](const Picture& p) { return p.rgb == menu.rgb; }, 5);
        EXPECT_TRUE(back.rgb == menu.rgb) << "the menu changed";
        EXPECT_EQ(program.WaitForExit(0.2), -1) << "the program ended";
    }

    program.Close();
    ASSERT_TRUE(QuestionShown(program.ScreenshotWhen(QuestionShown)));
    ClickAt(x, program, TextCell(32, 11));  // (Y)es
    EXPECT_EQ(program.WaitForExit(), 11);
    std::filesystem::remove_all(area);
}

INSTANTIATE_TEST_SUITE_P(Window, CloseQuestion, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& server) {
                             return server.param ? std::string("WithOpenbox") : std::string("WithoutWindowManager");
                         });

}  // namespace
