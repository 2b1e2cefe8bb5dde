// One program may not use another.
#include "block_designer/block_editor.h"
#include "shell/skeleton.h"
#include "palette_designer/palette_designer.h"
