// shell/ and blocks/ sit side by side.
#include "blocks/block_files.h"
