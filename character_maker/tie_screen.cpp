// The tie-to-object screen.
#include "character_maker/tie_screen.h"

#include "character_maker/character_maker.h"

void TieToObject(int s) {
    uint8_t* seq = SequenceBytes(Characters, s);
    seq[SequenceField::available] = ObjectAvailable(Characters, seq[SequenceField::object]);
}
