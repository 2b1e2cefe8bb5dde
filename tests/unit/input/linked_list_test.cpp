// The list type: head insertion, the walk and its early stop, link slots and
// the node's private copy of its data.
#include <gtest/gtest.h>

#include <vector>

#include "input/linked_list.h"

namespace {

// Values in the order the walk hands nodes to Record or DestroyAndRecord; SetUp clears it, since
// every test shares it.
std::vector<int> visited;
int stopAfter = -1;  // the walk's function returns false on this value

// Reads the node's data block as an int, which holds for every node MakeNode builds.
int ValueOf(const NodeClass* node) { return *static_cast<const int*>(node->data); }

// The stop is checked before the push, so the node that ends the walk is not recorded: with 3, 2,
// 1 and stopAfter 2, only 3 is recorded and ForEach returns 1.
bool Record(NodeClass* node) {
    if (ValueOf(node) == stopAfter) return false;
    visited.push_back(ValueOf(node));
    return true;
}

// The value is read before the delete, because the node's data block goes with it; all three
// values being seen shows the walk reaches past a node its function has destroyed.
bool DestroyAndRecord(NodeClass* node) {
    visited.push_back(ValueOf(node));
    delete node;
    return true;
}

// One link slot, and a data block of sizeof(int) taken from a local; the node's own copy, checked
// below, keeps the value valid after MakeNode returns.
NodeClass* MakeNode(int value) { return new NodeClass(1, sizeof value, &value); }

class LinkedListTest : public ::testing::Test {
protected:
    void SetUp() override {
        visited.clear();
        stopAfter = -1;
    }
};

TEST_F(LinkedListTest, EmptyListVisitsNothing) {
    LinkedListClass list;
    EXPECT_EQ(ForEach(list, Record, nullptr), 0);
    EXPECT_TRUE(visited.empty());
}

// AddHead puts each node in front, so adding 1, 2, 3 gives the walk 3, 2, 1.
TEST_F(LinkedListTest, NewestNodeIsVisitedFirst) {
    LinkedListClass list;
    for (int v : {1, 2, 3}) AddHead(list, MakeNode(v));
    EXPECT_EQ(ForEach(list, Record, nullptr), 3);
    EXPECT_EQ(visited, (std::vector<int>{3, 2, 1}));
}

TEST_F(LinkedListTest, FalseOnTheSecondNodeStopsWithCountOne) {
    LinkedListClass list;
    for (int v : {1, 2, 3}) AddHead(list, MakeNode(v));
    stopAfter = 2;  // the second node visited
    EXPECT_EQ(ForEach(list, Record, nullptr), 1);
    EXPECT_EQ(visited, (std::vector<int>{3}));
}

// Next(list.head) is the node holding 2, so the walk covers 2 and 1 and counts 2.
TEST_F(LinkedListTest, WalkStartsAtTheGivenNode) {
    LinkedListClass list;
    for (int v : {1, 2, 3}) AddHead(list, MakeNode(v));
    EXPECT_EQ(ForEach(list, Record, Next(list.head)), 2);
    EXPECT_EQ(visited, (std::vector<int>{2, 1}));
}

TEST_F(LinkedListTest, FunctionMayDestroyTheNodeItIsGiven) {
    auto* list = new LinkedListClass;
    for (int v : {1, 2, 3}) AddHead(*list, MakeNode(v));
    EXPECT_EQ(ForEach(*list, DestroyAndRecord, nullptr), 3);
    EXPECT_EQ(visited, (std::vector<int>{3, 2, 1}));
    list->head = nullptr;  // its nodes are gone already
    delete list;
}

// a has slots 0 and 1, b only slot 0; any slot from linkCount up is refused by SetLink and reads
// as nullptr through GetLink.
TEST_F(LinkedListTest, SetLinkChecksTheSlotNumber) {
    NodeClass a(2, 0, nullptr);
    NodeClass b(1, 0, nullptr);
    EXPECT_EQ(GetLink(&a, 0), nullptr);
    EXPECT_EQ(GetLink(&a, 1), nullptr);
    EXPECT_TRUE(SetLink(&a, 1, &b));
    EXPECT_EQ(GetLink(&a, 1), &b);
    EXPECT_FALSE(SetLink(&a, 2, &b));  // slot == linkCount
    EXPECT_FALSE(SetLink(&b, 1, &a));
    EXPECT_EQ(GetLink(&b, 1), nullptr);  // nothing past the slots is read
    EXPECT_EQ(Next(&b), nullptr);
}

TEST_F(LinkedListTest, NodeKeepsItsOwnCopyOfTheData) {
    NodeClass empty(1, 0, nullptr);
    EXPECT_EQ(empty.data, nullptr);
    EXPECT_EQ(empty.dataSize, 0);

    int value = 41;
    NodeClass node(1, sizeof value, &value);
    value = 7;  // the caller's block may be a temporary
    EXPECT_EQ(ValueOf(&node), 41);
    EXPECT_NE(node.data, static_cast<void*>(&value));

    // sizeof text is 13 with its NUL, so SetData gives the node a block of the new size.
    const char text[] = "twelve bytes";
    EXPECT_TRUE(SetData(&node, sizeof text, text));
    EXPECT_EQ(node.dataSize, sizeof text);
    EXPECT_STREQ(static_cast<const char*>(node.data), "twelve bytes");
}

}  // namespace
