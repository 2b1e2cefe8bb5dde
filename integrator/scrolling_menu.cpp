// The scrolling menu of a level: four directions, each scrolling at the
// edge or not allowed.
#include "integrator/scrolling_menu.h"

#include <cstdio>
#include <vector>

#include "integrator/game_class.h"
#include "textui/text_screen.h"
#include "textui/windows.h"

namespace {

// Each line is at most 50 characters, so a buffer needs 51 bytes with the NUL.
constexpr int16_t kLineWidth = 50;

}  // namespace

void ScrollingLine(char* out, const char* label, uint8_t value) {
    if (value == 0xFF)
        std::snprintf(out, kLineWidth + 1, "%swhen the character is at the edge.", label);
    else if (value == 0)
        std::snprintf(out, kLineWidth + 1, "%sdisabled!                         ", label);
    else
        std::snprintf(out, kLineWidth + 1, "%sother value %02Xh (older game file).", label, value);
}

void ScrollingMenu(int16_t scene) {
    if (!IsSceneIndex(Game, scene)) return;
    SceneRecord& record = Game.scenes[static_cast<std::size_t>(scene)];
    // Pointers into the record make every choice change the game's scene at once.
    uint8_t* bytes[4] = {&record.scroll_up, &record.scroll_down, &record.scroll_left, &record.scroll_right};
    static const char* const kLabels[4] = {"   UP    :", "   DOWN  :", "   LEFT  :", "   RIGHT :"};
    // The buffer keeps the screen under the window for CloseWindow to put back at the end.
    std::vector<uint8_t> under(static_cast<std::size_t>(WindowBufferSize(50, 7)));
    OpenWindow(10, 7, 50, 7, under.data());
    WriteText(11, 8, WindowBackground + 14, "Scrolling");
    WriteText(11, 13, WindowBackground + 7, "Done");
    int16_t current = 1;
    int16_t item = 0;
    do {
        for (int i = 0; i < 4; ++i) {
            char line[kLineWidth + 1];
            ScrollingLine(line, kLabels[i], *bytes[i]);
            WriteText(10, static_cast<int16_t>(9 + i), WindowBackground + 7, line);
        }
        item = VerticalMenu(10, 9, 50, 5, current);
        // Items 1 to 4 are the directions, 5 is Done; a return of 0 counts as Done.
        if (item == 0) item = 5;
        if (item <= 4) {
            std::vector<uint8_t> under2(static_cast<std::size_t>(WindowBufferSize(50, 2)));
            OpenWindow(15, 17, 50, 2, under2.data());
            WriteText(15, 17, WindowBackground + 7, "Character at edge of screen.");
            WriteText(15, 18, WindowBackground + 7, "Scrolling in this direction not allowed.");
            // Choice 1 sets FFh (scrolls), 2 sets 0 (not allowed); any other return leaves the
            // byte, even an older value, as it was.
            const int16_t choice = VerticalMenu(15, 17, 50, 2, 1);
            if (choice == 1) *bytes[item - 1] = 0xFF;
            if (choice == 2) *bytes[item - 1] = 0;
            CloseWindow(15, 17, 50, 2, under2.data());
        }
        // The menu comes back on the item after the one just chosen.
        current = static_cast<int16_t>(item + 1);
    } while (item != 5);
    CloseWindow(10, 7, 50, 7, under.data());
}
