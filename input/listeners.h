// The listener lists of the mouse and the joystick: each node carries the
// address of a pointer (CursorClass) that follows the device.
#pragma once

#include "input/linked_list.h"

struct CursorClass;

// Adds a node holding the pointer's address at the head of the list.
void AddPointerListener(LinkedListClass& listeners, CursorClass* pointer);
// Moves the pointer of every node by PointerDelta (CursorClass::MoveBy).
void MoveListeners(LinkedListClass& listeners);
