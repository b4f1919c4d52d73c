#pragma once
// The spatial orders in which model objects can be listed (the order a renaming numbers them in).
// An order by coordinates sorts by its first axis, then the second, then the third; coordinates
// closer than a thousandth of an inch count as equal, so a row of nodes at one height is not
// split by rounding noise. An element stands where the mid-point of its corner nodes is. Ties keep
// the model order.
//
//   0 X, Y, Z    1 X, Z, Y    2 Y, X, Z    3 Y, Z, X    4 Z, X, Y    5 Z, Y, X
//   6 the natural name order (sortNames: N2 before N10)
//   7 the model order (as the objects were made)
//   8 the distance from the origin, nearest first
//
// A plane structure (no Z) offers the first three of SpaceOrderNames2D, which stand for the orders
// in SpaceOrder2D.
#include <vector>

class CNode;
class CElement;

enum ETSpaceOrder : int {
    esoXYZ = 0,
    esoXZY = 1,
    esoYXZ = 2,
    esoYZX = 3,
    esoZXY = 4,
    esoZYX = 5,
    esoName = 6,
    esoModel = 7,
    esoDistance = 8,
    esoCount = 9
};

// The names of the orders by ETSpaceOrder (at most 9 characters each).
extern const char* const SpaceOrderNames[esoCount];
// The names offered in a plane structure, and the order each stands for.
constexpr int kSpaceOrders2D = 3;
extern const char* const SpaceOrderNames2D[kSpaceOrders2D];
extern const ETSpaceOrder SpaceOrder2D[kSpaceOrders2D];

// The model's nodes (all, or the selected ones) in the order.
std::vector<CNode*> sortedNodes(ETSpaceOrder order, bool selectedOnly);
// The model's elements of kind (ETElement) in the order.
std::vector<CElement*> sortedElements(int kind, ETSpaceOrder order, bool selectedOnly);
