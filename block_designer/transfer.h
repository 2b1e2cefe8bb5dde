// " Transfer Between Sets": blocks dragged from a second set into the
// current one.
#pragma once
#include "block_designer/block_designer.h"

void TransferBlocks(BlockDesigner& designer);
