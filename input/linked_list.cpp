/*
 * Nodes own a calloc'd array of link slots and a malloc'd copy of their data; a list owns its
 * nodes and deletes each through ForEach when destroyed. A failed allocation while building a node
 * ends the program.
 */
#include "input/linked_list.h"

#include <cstdlib>
#include <cstring>

#include "workarea/out_of_memory.h"

void StopOnExhaustedMemory() {
    NewHandlerMessage();
    std::exit(1);  // NewHandlerMessage ends the program; this only makes sure
}

// Blocks are taken with malloc, which reports failure by returning null
// instead of calling the program's new handler; SetData relies on that.
NodeClass::NodeClass(uint16_t slots, uint16_t size, const void* source) : linkCount(slots) {
    // With no slots links stays null, and linkCount 0 makes every GetLink null and every SetLink
    // false.
    if (slots != 0) {
        links = static_cast<NodeClass**>(std::calloc(slots, sizeof(NodeClass*)));
        if (links == nullptr) StopOnExhaustedMemory();
    }
    if (size != 0 && !SetData(this, size, source)) StopOnExhaustedMemory();
}

NodeClass::~NodeClass() {
    std::free(links);
    std::free(data);
}

static bool DestroyNode(NodeClass* node) {
    // Always true, so the destructor's walk reaches every node; ForEach has read the successor
    // before this delete.
    delete node;
    return true;
}

LinkedListClass::~LinkedListClass() {
    ForEach(*this, DestroyNode, nullptr);
    head = nullptr;
}

void AddHead(LinkedListClass& list, NodeClass* node) {
    SetLink(node, 0, list.head);
    list.head = node;
}

int16_t ForEach(LinkedListClass& list, NodeFunction fn, NodeClass* start) {
    NodeClass* node = start != nullptr ? start : list.head;
    int16_t count = 0;
    while (node != nullptr) {
        NodeClass* next = Next(node);
        if (!fn(node)) break;
        node = next;
        // count grows only for nodes on which fn returned true; the node that stopped the walk is
        // not counted.
        ++count;
    }
    return count;
}

NodeClass* Next(const NodeClass* node) { return GetLink(node, 0); }

NodeClass* GetLink(const NodeClass* node, uint16_t slot) {
    if (slot >= node->linkCount) return nullptr;
    return node->links[slot];
}

bool SetLink(NodeClass* node, uint16_t slot, NodeClass* pointer) {
    if (slot >= node->linkCount) return false;
    node->links[slot] = pointer;
    return true;
}

bool SetData(NodeClass* node, uint16_t size, const void* source) {
    // The old block is freed first, so a failed copy loses the old data too.
    std::free(node->data);
    node->data = nullptr;
    node->dataSize = size;
    if (size == 0) return true;
    void* block = std::malloc(size);
    if (block == nullptr) return false;
    std::memcpy(block, source, size);
    node->data = block;
    return true;
}
