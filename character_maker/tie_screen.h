// "Tie to Block": the inventory object that activates a sequence, picked
// from a background block set.
#pragma once

void TieToObject(int s);
