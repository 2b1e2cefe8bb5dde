// The initial inventory screen.
#include "character_maker/inventory_screen.h"

#include "character_maker/character_maker.h"

void InitialInventoryScreen() { RecomputeAvailable(Characters, kDropSequence, kSequenceCount - 1); }
