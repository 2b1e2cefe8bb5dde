// The platform may use SDL and its own inside.
#include <SDL.h>
#include <chrono>
#include "platform/common/machine.h"
