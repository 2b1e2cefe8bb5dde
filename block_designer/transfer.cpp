// Transfer between sets (not yet built: says so).
#include "block_designer/transfer.h"

#include "textui/windows.h"

void TransferBlocks(BlockDesigner&) {
    MessageBox("Transfer Between Sets is not", "available yet.  (C)ontinue", kAnswerWait);
}
