// The program's input objects, one of each, constructed before main in this
// order: the timer, the input object (mouse and joystick), the screen
// surface and the graphic pointer, whose constructor registers its redraw as
// the first timer callback. They are destroyed in the reverse order after
// the exit handler, which calls Timer.Restore().
#pragma once

#include "input/cursor.h"
#include "input/input_class.h"
#include "input/pointer_delta.h"
#include "input/screen_surface.h"
#include "input/timer.h"

// The timer, Timer, is declared in input/timer.h.
extern InputClass Input;
// The mode-13h screen, set up by InitPointer (empty until then).
extern ScreenSurface Surface;
// The graphic pointer.
extern CursorClass Pointer;
// Points at DefaultArrow once InitPointer has run.
extern ShapeHolder DefaultShapeHolder;
