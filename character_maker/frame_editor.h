// The frame editor (" Define Sequence"): builds the frames of one sequence.
#pragma once

// Edits the frames of sequence s of the character set.
void EditFrames(int s);
