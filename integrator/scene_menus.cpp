// The scene file menus are not part of this build yet: the command says so
// and the editing screen comes back as it was.
#include "integrator/scene_menus.h"

#include "input/pointer.h"
#include "integrator/editing_screen.h"
#include "integrator/game_class.h"
#include "textui/windows.h"
#include "video/modes.h"

void OpenSceneMenu(int16_t scene) {
    ShowPointer(0);
    SetTextMode();
    MessageBox("The scene menus are not available yet.", "(C)ontinue", 30000);
    DrawEditingScreen();
    if (IsShownScene(Game, scene)) {
        const SceneRecord& r = Game.scenes[static_cast<std::size_t>(scene)];
        SetPointerPos(static_cast<int16_t>(r.box_x + 2), static_cast<int16_t>(r.box_y + 2));
    }
    ShowPointer(1);
}
