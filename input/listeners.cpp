/*
 * Turns a list of nodes, each holding a CursorClass address, into a broadcast: every listed cursor
 * moves by the shared PointerDelta set just before MoveListeners.
 */
#include "input/listeners.h"

#include <cstring>

#include "input/cursor.h"
#include "input/pointer_delta.h"

void AddPointerListener(LinkedListClass& listeners, CursorClass* pointer) {
    AddHead(listeners, new NodeClass(1, sizeof pointer, &pointer));
}

static bool MoveOneListener(NodeClass* node) {
    CursorClass* pointer = nullptr;
    // A node without data, or with fewer bytes than an address, leaves pointer null and moves
    // nothing.
    if (node->data != nullptr && node->dataSize >= sizeof pointer) std::memcpy(&pointer, node->data, sizeof pointer);
    if (pointer != nullptr) pointer->MoveBy(PointerDelta.dx, PointerDelta.dy);
    return true;
}

void MoveListeners(LinkedListClass& listeners) { ForEach(listeners, MoveOneListener, nullptr); }
