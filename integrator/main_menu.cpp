// integrator's main menu and its commands: choosing, creating, saving and
// deleting games, making game areas, and the game editing screen.
#include "integrator/main_menu.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "input/pointer.h"
#include "integrator/editing_screen.h"
#include "integrator/game_class.h"
#include "integrator/game_disk.h"
#include "integrator/integrator.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "shell/skeleton.h"
#include "textui/file_dialogs.h"
#include "textui/prompts.h"
#include "textui/windows.h"
#include "video/modes.h"
#include "workarea/config.h"

// GameFileName is the chosen game's file name, and it is empty for a new game. GameAreaDir is a
// copy of WorkDir taken when the editing screen starts.
char GameFileName[kWorkDirSize];
char GameAreaDir[kWorkDirSize];

namespace {

// These numbers match kItems in order, starting at 1, and they are what VerticalMenu returns and
// what `current` highlights.
enum MenuItem : int16_t { kChoose = 1, kNew, kNewArea, kEdit, kSave, kDelete, kQuit };

const char* const kItems[] = {
    "Choose a game", "New game", "New game area (directory)", "Edit the chosen game", "Save the chosen game",
    "Delete a game", "Quit"};

const TitleScreen kTitle = {50,
                            27,
                            12,
                            {"         INTEGRATOR        ", "        Version 3.00       ",
                             "  Levels, links and files  ", "   put together as games   "},
                            51,
                            kItems,
                            7};

// The literal's own terminator puts a second NUL after "*.gam".
const char kGamePatterns[] = "*.gam\0";
constexpr std::size_t kMenuBufferSize = 1000;
static_assert(WindowBufferSize(27, 12) <= static_cast<int>(kMenuBufferSize), "the menu window fits its buffer");

// This holds what lies under the menu window. It is allocated when the menu is drawn and released
// before the editing screen, so its memory is free while editing.
std::vector<uint8_t> MenuBuffer;

void CopyText(char* out, std::size_t size, const char* text) { std::snprintf(out, size, "%s", text); }

// The unsaved-changes check of the commands that drop the game.
bool MayDropGame() {
    // A nonzero SavedFlag means nothing is unsaved. Answering yes sets it, so later checks in the
    // same command pass.
    if (SavedFlag) return true;
    if (!AskYesNo("Forget unsaved changes?")) return false;
    SavedFlag = 1;
    return true;
}

void ChooseGame(int16_t& current) {
    if (!MayDropGame()) return;
    // The game is emptied before the selector opens, so a load that fails leaves an empty game and
    // `current` unchanged.
    NewGame(Game);
    SavedFlag = 1;
    // Seeding the name with WorkDir starts the selector in the game area.
    CopyText(GameFileName, sizeof GameFileName, WorkDir);
    FileSelector(5, 5, "Enter game to load: ", kGamePatterns, GameFileName, sizeof GameFileName);
    GameLoad load = GameLoad::Whole;
    if (LoadGameFile(GameFileName, Game, &load) != GameOpen::Loaded) return;
    // A damaged or cut-short file still counts as loaded: what was read stays in Game.
    if (load != GameLoad::Whole)
        MessageBox("This game file is damaged or cut short: what could be read is kept.", "(C)ontinue", kAnswerWait);
    current = kEdit;
}

void NewGameCommand(int16_t& current) {
    if (!MayDropGame()) return;
    NewGame(Game);
    SavedFlag = 1;
    GameFileName[0] = '\0';
    MessageBox("New game created!", "(C)ontinue", 2);
    current = kEdit;
}

void NewGameArea(int16_t& current) {
    if (!MayDropGame()) return;
    char kept[kWorkDirSize];
    for (;;) {
        // `kept` holds the previous name so that cancelling the prompt puts it back.
        CopyText(kept, sizeof kept, GameFileName);
        GameFileName[0] = '\0';
        if (PromptBox(2, 7, 21, "Enter game area name: ", GameFileName) == 0) {
            CopyText(GameFileName, sizeof GameFileName, kept);
            return;
        }
        if (DosMakeDirectory(GameFileName)) break;
        char text[80];
        std::snprintf(text, sizeof text, "I cannot create the area %s.", GameFileName);
        uint16_t answer = 0;
        while (!IsAnswer(answer, 'A') && !IsAnswer(answer, 'E')) {
            answer = MessageBox(text, "(A)bort     (E)nter name again", kAnswerWait);
            // Escape counts as Abort, so the loop always ends on A or E.
            if (KeyChar(answer) == Key::CharEscape) answer = 'A';
        }
        if (IsAnswer(answer, 'A')) return;
    }
    NewGame(Game);
    SavedFlag = 1;
    MessageBox("New game area created!", "(C)ontinue", 2);
    CopyText(kept, sizeof kept, GameFileName);
    // The name is at most 21 characters, so both fit.
    CopyText(WorkDir, sizeof WorkDir, (std::string(kept) + "\\").c_str());
    CopyText(GameFileName, sizeof GameFileName, (std::string(WorkDir) + kept).c_str());
    current = kEdit;
}

void EditGame(int16_t& current) {
    // The window must be closed while MenuBuffer still holds what lies under it; only then is the
    // buffer released.
    CloseWindow(50, 3, 27, 12, MenuBuffer.data());
    MenuBuffer.clear();
    MenuBuffer.shrink_to_fit();
    CopyText(GameAreaDir, sizeof GameAreaDir, WorkDir);
    GameEditingScreen();
    // The editing screen works in graphics mode, so text mode is restored, and Save becomes the
    // highlighted item.
    SetTextMode();
    current = kSave;
}

void SaveGameCommand(int16_t& current) {
    current = kEdit;
    // The extension is cut off so the prompt shows the bare name; ".gam" is added back below.
    GameFileName[FindExtension(GameFileName)] = '\0';
    if (PromptBox(2, 7, 50, "Save game as:", GameFileName) == 0) return;
    char path[kWorkDirSize + 4];
    std::snprintf(path, sizeof path, "%s.gam", GameFileName);
    // GameFileName takes the full path only when it fits; otherwise the save still uses `path`.
    if (std::strlen(path) < sizeof GameFileName) CopyText(GameFileName, sizeof GameFileName, path);
    for (;;) {
        if (SaveGameFile(path, Game)) {
            SavedFlag = 1;
            // After a successful save, Delete is highlighted; after an abort, Edit stays
            // highlighted.
            current = kDelete;
            return;
        }
        uint16_t answer = 0;
        while (!IsAnswer(answer, 'A') && !IsAnswer(answer, 'R'))
            answer = MessageBox("Unable to Save!", "(A)bort Save    (R)etry", kAnswerWait);
        if (IsAnswer(answer, 'A')) return;
    }
}

// The title bar, the menu-bar line and the menu window with its title box
// and items.
void DrawMenuScreen() {
    if (MenuBuffer.empty()) MenuBuffer.assign(kMenuBufferSize, 0);
    DrawTitleScreen(kTitle, MenuBuffer.data());
}

// This is installed as the exit hook, so the scene table is released on any exit through the
// skeleton.
void FreeSceneTable() {
    Game.scenes.clear();
    Game.scenes.shrink_to_fit();
    Game.capacity = 0;
    Game.count = 0;
}

}  // namespace

int RunIntegrator(int argc, char** argv) {
    StandaloneRun = StartedByLauncher(argc, argv) ? 0 : 1;
    // The pointer is needed before anything else starts; without it the program ends at once.
    if (!InitPointer()) return kExitNoPointer;
    StartSkeleton(argc, argv);
    ProgramExitHook = FreeSceneTable;
    NewGame(Game);
    SavedFlag = 1;
    SetUiTextColours();
    InstallCloseHandling();
    int16_t current = kChoose;
    bool drawMenu = true;
    for (;;) {
        ShowPointer(0);
        // The menu is drawn at the start and again after the editing screen, which leaves the
        // screen in text mode.
        if (drawMenu) DrawMenuScreen();
        drawMenu = false;
        WaitPointerRelease();
        const int16_t choice = VerticalMenu(50, 8, 27, 7, current);
        switch (choice) {
            case kChoose: ChooseGame(current); break;
            case kNew: NewGameCommand(current); break;
            case kNewArea: NewGameArea(current); break;
            case kEdit:
                EditGame(current);
                drawMenu = true;
                break;
            case kSave: SaveGameCommand(current); break;
            case kDelete: DeleteFileDialog("Delete which game: ", kGamePatterns, WorkDir); break;
            // A menu result of 0 is handled like Quit, with the same unsaved-changes check.
            case 0:
            case kQuit:
                if (!MayDropGame()) break;
                CloseWindow(50, 3, 27, 12, MenuBuffer.data());
                MenuBuffer.clear();
                return kExitQuit;
            default: break;
        }
    }
}
