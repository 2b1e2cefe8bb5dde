// "Define inventory at start": the objects the character carries at the
// start, picked from a background block set.
#pragma once

void InitialInventoryScreen();
