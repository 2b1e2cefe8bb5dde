// The list type of the support classes: a head pointer and nodes that carry
// a fixed number of link slots and a private copy of a block of user data.
// Slot 0 of every node is the "next" link; the list operations use only it.
#pragma once
#include <cstdint>

struct NodeClass {
    uint16_t linkCount = 0;
    uint16_t dataSize = 0;
    NodeClass** links = nullptr;  // linkCount slots, all null when created
    void* data = nullptr;         // private copy of dataSize bytes, or null

    // A node with `slots` null links and a copy of `size` bytes of `source`.
    // If the links or the copy cannot be allocated the program stops as on
    // exhausted memory.
    NodeClass(uint16_t slots, uint16_t size, const void* source);
    ~NodeClass();
    NodeClass(const NodeClass&) = delete;
    NodeClass& operator=(const NodeClass&) = delete;
};

struct LinkedListClass {
    NodeClass* head = nullptr;

    LinkedListClass() = default;
    // Destroys every node of the list.
    ~LinkedListClass();
    LinkedListClass(const LinkedListClass&) = delete;
    LinkedListClass& operator=(const LinkedListClass&) = delete;
};

// Called for each node; returning false stops the walk.
using NodeFunction = bool (*)(NodeClass* node);

// The node becomes the first node; its slot 0 points at the former first.
// Slot 0 is stored before the head, so a walk from interrupt time sees
// either the old list or the whole new one.
void AddHead(LinkedListClass& list, NodeClass* node);
// Walks from `start` (the head when null), reading each successor before
// calling `fn`, so `fn` may destroy its node. Returns the number of nodes
// for which `fn` returned true before the walk stopped.
int16_t ForEach(LinkedListClass& list, NodeFunction fn, NodeClass* start);
NodeClass* Next(const NodeClass* node);
NodeClass* GetLink(const NodeClass* node, uint16_t slot);
// False, storing nothing, when slot >= linkCount.
bool SetLink(NodeClass* node, uint16_t slot, NodeClass* pointer);
// Replaces the node's data with a copy of `size` bytes; false (node left
// without data) when the copy cannot be allocated.
bool SetData(NodeClass* node, uint16_t size, const void* source);

// Ends the program as the allocation operator does on exhausted memory.
[[noreturn]] void StopOnExhaustedMemory();
