// The host and the platform's inside, from the text interface.
#include <fstream>
#include "platform/common/machine.h"
#include "platform/video.h"
#include "input/pointer.h"
