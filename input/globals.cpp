#include "input/globals.h"

// Defined together, in this order, so that they are constructed in it.
TimerClass Timer;
InputClass Input;
// Until InitPointer points it at the screen the surface has no pixels, and
// every drawing on it does nothing.
ScreenSurface Surface{nullptr, 0, 0, 0, LinearPutPixel, LinearGetPixel, LinearFillRow, LinearWriteRow, LinearReadRow};
CursorClass Pointer(&Surface, Timer);
ShapeHolder DefaultShapeHolder;
PointerStep PointerDelta;
