// The kind chooser and the load and save of whole block sets, in text mode.
#pragma once
#include "blocks/block_set.h"

// The small menu "Background Block", "Monster Block", "Character Block",
// "Menu" at column 10, row 10. Returns the kind 1..3, or 0 for "Menu" and
// Esc; the screen is left as it was.
BlockKind ChooseBlockKind();

// Asks for a file of the kind ("Enter block file to load:") and reads it
// into the set's buffer: the block count becomes the kind's, the name the
// chosen path. Returns 1 when a set was read; 0 (set unchanged, no message)
// for a kind other than 1..3, a selector left without a file, or a file that
// cannot be opened.
int16_t LoadBlockSet(BlockKind kind, BlockSet& set);

// Sets the block count for the kind, asks for a name ("Save blocks as:",
// offering the set's own name or the work area) and writes the set's
// records whole: to a temporary file that then replaces the old one, with
// "Unable to Save!" and its retry when that fails. Returns 1 when the set was
// written (its name is then the name written), 0 when the user gave up.
int16_t SaveBlockSet(BlockKind kind, BlockSet& set);
