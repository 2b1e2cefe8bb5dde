// An include without its folder.
#include "config.h"
