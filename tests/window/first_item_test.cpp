// The programs in their SDL windows: a main menu starts on its first item
// wherever the host pointer rests, and Enter chooses that item.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/window_session.h"

namespace {

constexpr uint32_t kTitleRed = 0xAA0000;  // background of the title line (attribute 4Fh)

struct Start {
    const char* program;
    int menuColumn;  // a column inside the menu's items
    int items;       // rows of the main menu, from row 8
    const char* pointer;
    int x, y;  // where the host pointer rests, in screen pixels
};

// The window opens centred on the 1280 x 1024 screen at 960 x 720: the
// centre of the screen is over row 12 of the text screen ("Delete a
// Palette"), (560, 426) over row 9 of the launcher (" Block Designer").
const Start kStarts[] = {
    {"palette_designer", 3, 6, "outside the window", 10, 10},
    {"palette_designer", 3, 6, "over another item", 640, 512},
    {"vortale", 31, 3, "outside the window", 10, 10},
    {"vortale", 31, 3, "over another item", 560, 426},
};

// The one row of the menu whose background differs from all the others
// (the bar), or -1.
int HighlightedRow(const Picture& p, int column, int items) {
    if (p.width != 720 || p.height != 400) return -1;
    auto background = [&](int row) { return p.Pixel(column * 9 + 8, row * 16 + 15); };
    for (int row = 8; row < 8 + items; ++row) {
        int same = 0;
        for (int other = 8; other < 8 + items; ++other) same += background(other) == background(row);
        if (same == 1) {
            const int next = row == 8 ? 9 : 8;
            int rest = 0;
            for (int other = 8; other < 8 + items; ++other) rest += background(other) == background(next);
            if (rest == items - 1) return row;
        }
    }
    return -1;
}

bool MenuShown(const Picture& p, const Start& s) {
    return p.width == 720 && p.Pixel(1 * 9 + 8, 15) == kTitleRed && HighlightedRow(p, s.menuColumn, s.items) >= 0;
}

void PrintTo(const Start& s, std::ostream* os) { *os << s.program << ", pointer " << s.pointer; }

class FirstItem : public testing::TestWithParam<Start> {};

TEST_P(FirstItem, IsHighlightedAtStartAndEnterChoosesIt) {
    const Start& s = GetParam();
    XServer x(false);
    ASSERT_TRUE(x.Running()) << "Xvfb did not start";
    x.MovePointer(s.x, s.y);
    const std::string area = MakeWorkArea();
    // What Enter on the first item shows, from a headless run.
    const SessionResult expected = RunSession(s.program, area, "key Enter\nscreenshot chosen.png\n", {"wIsP"});
    const Picture chosen = ReadPng(area + "/chosen.png");
    std::filesystem::remove(area + "/chosen.png");
    std::filesystem::remove(area + "/vt.cfg");

    WindowProgram program(x, s.program, area, {"wIsP"});
    ASSERT_NE(program.WaitForWindow(), "") << program.ErrorText();
    const Picture menu = program.ScreenshotWhen([&](const Picture& p) { return MenuShown(p, s); });
    EXPECT_EQ(HighlightedRow(menu, s.menuColumn, s.items), 8);

    program.Key("Return");
    if (std::string(s.program) == "vortale") {
        // The first item starts the palette designer in the launcher's place.
        WindowProgram::Pause(0.2);
        std::string child;
        for (int i = 0; i < 100 && child.empty(); ++i) {
            child = x.Xdotool({"search", "--onlyvisible", "--name", "^palette_designer$"});
            if (child.empty()) WindowProgram::Pause(0.05);
        }
        EXPECT_NE(child, "");
    } else {
        const Picture shown = program.ScreenshotWhen([&](const Picture& p) { return p.rgb == chosen.rgb; });
        EXPECT_TRUE(shown.rgb == chosen.rgb) << "Enter did not choose the first item";
    }
    std::filesystem::remove_all(area);
}

std::string StartName(const testing::TestParamInfo<Start>& info) {
    std::string name = std::string(info.param.program) + "_pointer_" + info.param.pointer;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Window, FirstItem, testing::ValuesIn(kStarts), StartName);

}  // namespace
