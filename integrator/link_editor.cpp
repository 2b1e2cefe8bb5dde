// The link editor is not part of this build yet: the command says so.
#include "integrator/link_editor.h"

#include "input/pointer.h"
#include "textui/windows.h"
#include "video/modes.h"

int16_t LinkEditor(int16_t, int16_t) {
    ShowPointer(0);
    SetTextMode();
    MessageBox("The link editor is not available yet.", "(C)ontinue", 30000);
    return 1;
}
