// character_maker: the program's state, shared by its screens.
#pragma once
#include <cstdint>

#include "character_maker/character_set.h"
#include "video/modes.h"

// The character set being edited.
extern CharacterSet Characters;
// The palette the graphics screens use.
extern Palette ProgramPalette;
// First entry of the frame editor's block strip: 0 at start and after
// "New Character Set".
extern int16_t FrameStripFirst;

// The whole program from its start-up to its exit code: the main menu loop.
int RunCharacterMaker(int argc, char** argv);

// The Character Sequence Menu (" Edit Characters").
void CharacterSequenceMenu();
// The sequence options menu of sequence s with its option mask: bit 0 key
// and joystick, bit 1 can be made uninterruptible, bit 2 repetition count
// and object.
void SequenceOptionsMenu(int s, int mask);
// The option mask of sequence s.
int SequenceOptionMask(int s);
