// The game-area rule on a file chosen for a scene's slot.
#include "integrator/game_area_rule.h"

#include <cstring>

#include "integrator/copy_into_area.h"
#include "integrator/integrator.h"
#include "platform/keyboard.h"
#include "textui/file_dialogs.h"
#include "textui/windows.h"
#include "workarea/config.h"

const char* ChosenFileName(const char* path) {
    const char* name = path;
    for (const char* p = path; *p != '\0'; ++p)
        if (*p == '\\' || *p == ':') name = p + 1;
    return name;
}

void CheckGameArea(char* path) {
    // The name and extension are those of the file itself: a dot in a
    // folder name does not cut them.
    const char* file = ChosenFileName(path);
    const int dot = FindExtension(file);
    if (dot == 0) return;  // a folder was accepted
    if (std::strcmp(WorkDir, GameAreaDir) != 0) {
        const uint16_t answer = MessageBox("All of a game's files must be in its game area.",
                                           "[A]bort, or (C)opy this file into the game area?", kAnswerWait);
        if (IsAnswer(answer, 'C')) {
            char destination[kPathSize];
            BuildFileName(destination, sizeof destination, GameAreaDir, file, "");
            CopyIntoArea(path, destination);
        } else {
            path[0] = '\0';
        }
    }
    static_assert(sizeof WorkDir == sizeof GameAreaDir);
    std::memcpy(WorkDir, GameAreaDir, sizeof WorkDir);
}
