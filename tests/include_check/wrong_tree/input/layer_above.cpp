// Includes the layer above it.
#include "input/pointer.h"
#include "textui/windows.h"
