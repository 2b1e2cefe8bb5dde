// The file menus of the scenes: each slot shows its file's name and opens
// the file selector; the level menu also leads to the scrolling rules.
#include "integrator/scene_menus.h"

#include <cstdio>
#include <cstring>

#include "input/pointer.h"
#include "integrator/editing_screen.h"
#include "integrator/game_area_rule.h"
#include "integrator/game_class.h"
#include "integrator/scrolling_menu.h"
#include "shell/skeleton.h"
#include "textui/file_dialogs.h"
#include "textui/text_screen.h"
#include "textui/windows.h"
#include "video/modes.h"

namespace {

// Patterns are NUL-separated; the literal's own terminator after the last "\0" gives two NULs in a
// row at the end of the list.
constexpr const char* kGraphic = "*.gif\0*.fli\0*.txt\0*.lst\0*.bkd\0";
constexpr const char* kSong = "*.cmf\0";

struct SlotInfo {
    const char* label;
    const char* prompt;
    const char* patterns;
};

// Slot i of a menu edits record.files[i]; the title menu uses the first 12 of the 20 file slots.
constexpr SlotInfo kTitleSlots[] = {
    {"Title Graphic", "Enter Title Graphic:", kGraphic},
    {"Title Song", "Enter Title Song:", kSong},
    {"Menu Graphic", "Enter Menu Graphic:", kGraphic},
    {"Menu Song", "Enter Menu Song:", kSong},
    {"Storyline Graphic", "Enter Storyline Graphic:", kGraphic},
    {"Storyline Song", "Enter Storyline Song:", kSong},
    {"Game Instructions", "Game Instructions Graphic:", kGraphic},
    {"Beginning Credits", "Enter Credits Graphic:", kGraphic},
    {"High Score Backdrop", "High Score Background:", kGraphic},
    {"Load Game Background", "Load Game Background:", kGraphic},
    {"Save Game Background", "Save Game Background:", kGraphic},
    {"Demo Recording", "Enter Demo Recording:", "*.rec\0"},
};
constexpr SlotInfo kEndingSlots[] = {
    {"Game Won Graphic", "Enter Game Won Graphic:", kGraphic},
    {"Game Won Song", "Enter Game Won Song:", kSong},
    {"Game Lost Graphic", "Enter Game Lost Graphic:", kGraphic},
    {"Game Lost Song", "Enter Game Lost Song:", kSong},
};
// A level's 11 slots plus its two closing items give the menu's 13 items.
constexpr SlotInfo kLevelSlots[] = {
    {"Palette", "Enter Palette:", "*.pal\0"},
    {"Map", "Enter Map Name", "*.map\0"},
    {"Background Block Set", "Enter Background Block Set:", "*.bbl\0"},
    {"Monster", "Enter Monster File:", "*.mon\0"},
    {"Monster Block Set", "Enter Monster Block Set:", "*.mbl\0"},
    {"Character", "Enter Character Set:", "*.chr\0"},
    {"Character Block Set", "Enter Character Block Set:", "*.cbl\0"},
    {"Sound Set", "Enter Sound Set:", "*.snd\0"},
    {"Sound Blaster Music", "Enter SB Music Title:", "*.cmf\0"},
    {"Level Intro Graphic", "Enter Level Intro:", kGraphic},
    {"Level Exit  Graphic", "Enter Level Ending:", kGraphic},
};

// A menu's slots, its closing items and where it and its file selector go.
struct SceneMenu {
    const SlotInfo* slots;
    int16_t slotCount;
    const char* const* closing;  // the items after the slots
    // items is slots plus closing items; VerticalMenu numbers them from 1.
    int16_t width, height, nameColumn, items;
    int16_t selectorX, selectorY;
    bool level;
    int16_t current;  // remembered from one visit to the next
};

constexpr const char* kTitleClosing[] = {"Back To Edit Screen"};
constexpr const char* kEndingClosing[] = {"Back To Edit Screen  "};
constexpr const char* kLevelClosing[] = {"Change Scrolling Info", "Back To Edit Screen"};

// Title: 12 slots and 1 closing item make 13; ending: 4 and 1 make 5. Each menu starts on item 1.
SceneMenu TitleMenu{kTitleSlots, 12, kTitleClosing, 40, 15, 28, 13, 3, 11, false, 1};
SceneMenu EndingMenu{kEndingSlots, 4, kEndingClosing, 35, 7, 23, 5, 10, 10, false, 1};
SceneMenu LevelMenu{kLevelSlots, 11, kLevelClosing, 45, 15, 30, 13, 10, 10, true, 1};

constexpr int16_t kMenuX = 2;
constexpr int16_t kMenuY = 5;
constexpr int16_t kFirstItemRow = 7;
// Item 12 of the level menu is slotCount 11 plus 1, its first closing item.
constexpr int16_t kScrollingItem = 12;

void RunSceneMenu(SceneMenu& menu, int16_t scene) {
    SceneRecord& record = Game.scenes[static_cast<std::size_t>(scene)];
    ShowPointer(0);
    int16_t ignored = 0;
    GetPointerState(&ignored, &ignored, &ignored);
    SetTextMode();
    OpenWindow(kMenuX, kMenuY, menu.width, menu.height, nullptr);
    // The name field may fill all 20 bytes with no NUL; the extra byte ends the copy.
    char name[kSceneNameSize + 1] = {};
    std::memcpy(name, record.name, kSceneNameSize);
    WriteText(kMenuX, kMenuY, WindowBackground + 12, name);
    for (int16_t i = 0; i < menu.slotCount; ++i)
        WriteText(kMenuX, static_cast<int16_t>(kFirstItemRow + i), WindowBackground + 15, menu.slots[i].label);
    // Closing items follow the slots, indexed from 0 within the closing list.
    for (int16_t i = menu.slotCount; i < menu.items; ++i)
        WriteText(kMenuX, static_cast<int16_t>(kFirstItemRow + i), WindowBackground + 15,
                  menu.closing[i - menu.slotCount]);
    int16_t item = 0;
    do {
        for (int16_t s = 0; s < menu.slotCount; ++s) {
            const int16_t row = static_cast<int16_t>(kFirstItemRow + s);
            // Thirteen spaces blank the name column first, so a shorter name leaves no tail of the
            // one before.
            WriteText(menu.nameColumn, row, WindowBackground + 15, "             ");
            // Names are at most 12 characters when chosen here; a longer
            // one from a file is cut to the 13 cells.
            char shown[14] = {};
            // snprintf cuts the name to 13 characters and a NUL.
            std::snprintf(shown, sizeof shown, "%s", PoolName(Game.names, record.files[s]));
            WriteText(menu.nameColumn, row, WindowBackground + 15, shown);
        }
        item = VerticalMenu(kMenuX, kFirstItemRow, menu.width, menu.items, menu.current);
        // A return of 0 is treated as the last item, the way back, which ends the loop.
        if (item == 0) item = menu.items;
        // In the level menu every item below 13 marks the game unsaved, the scrolling item
        // included, whether or not anything changes.
        if (menu.level && item < 13) SavedFlag = 0;
        if (menu.level && item == kScrollingItem) ScrollingMenu(scene);
        // Only items 1 to slotCount are file slots; closing items skip this block.
        if (item <= menu.slotCount) {
            const SlotInfo& slot = menu.slots[item - 1];
            char path[kPathSize] = {};
            // A zero return from the selector empties the path, so nothing is added; otherwise the
            // path goes through CheckGameArea first.
            if (FileSelector(menu.selectorX, menu.selectorY, slot.prompt, slot.patterns, path, sizeof path) != 0)
                CheckGameArea(path);
            else
                path[0] = '\0';
            if (path[0] != '\0') {
                // Only the bare name is pooled, and a name already there is shared. PoolAdd
                // refuses once used passes 32767, so the offset fits the 16-bit slot.
                const int32_t offset = PoolAdd(ChosenFileName(path), Game.names);
                if (offset >= 0) {
                    record.files[item - 1] = static_cast<int16_t>(offset);
                    SavedFlag = 0;
                } else {
                    MessageBox("The game holds too many file names to add this one.", "(C)ontinue", kAnswerWait);
                }
            }
        }
        // The next pass, and the next visit, starts on the item after the one chosen: after slot
        // 3, item 4.
        menu.current = static_cast<int16_t>(item + 1);
    } while (item != menu.items);
}

}  // namespace

void OpenSceneMenu(int16_t scene) {
    // An index out of range does nothing at all, not even a redraw.
    if (!IsSceneIndex(Game, scene)) return;
    switch (Game.scenes[static_cast<std::size_t>(scene)].kind) {
        case kSceneTitle: RunSceneMenu(TitleMenu, scene); break;
        case kSceneEnding: RunSceneMenu(EndingMenu, scene); break;
        case kSceneLevel: RunSceneMenu(LevelMenu, scene); break;
        case kSceneFree: break;
        // An unknown kind is reported on stdout; the screen is redrawn anyway.
        default:
            std::printf("NO KNOWN SCENE!\n");
            std::fflush(stdout);
            break;
    }
    DrawEditingScreen();
    const SceneRecord& r = Game.scenes[static_cast<std::size_t>(scene)];
    // The pointer goes to the box's centre, box corner + 2.
    SetPointerPos(static_cast<int16_t>(r.box_x + 2), static_cast<int16_t>(r.box_y + 2));
    ShowPointer(1);
}
