// The frame editor is not part of this version yet: the menu item says so.
#include "character_maker/frame_editor.h"

#include "textui/windows.h"

void EditFrames(int /*s*/) { MessageBox("The frame editor is not available yet.", "(C)ontinue", kAnswerWait); }
