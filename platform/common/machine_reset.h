// Power-on of the virtual PC, for the platform itself and for tests.
#pragma once

// Puts TheMachine() back to its power-on state: text mode 3 with a blank
// screen and the BIOS colours, empty keyboard buffer, program clock at 0
// with the do-nothing tick vector, mouse driver present unless
// VORTALE_MOUSE=none (no handler, zero counts), the joystick of
// VORTALE_JOYSTICK=X,Y (or none), the time of day taken from the host.
void ResetMachine();

// The BIOS's own interrupt 1Ch handler, the vector at power-on: it does
// nothing.
void BiosTickHandler();
