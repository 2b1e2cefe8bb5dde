// SDL outside the platform.
#include <cstdint>
#include <SDL.h>
