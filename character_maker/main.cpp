// character_maker: defines the player's character (its sequences, keys,
// joystick moves, sounds and starting values) and keeps it in .chr files.
#include "character_maker/character_maker.h"
#include "workarea/config.h"

// The program's one configuration record: reads vt.cfg before main, writes
// it after.
ConfigData TheConfigData;

int main(int argc, char** argv) { return RunCharacterMaker(argc, argv); }
