/*
 * Lists nodes or elements in a chosen order without changing the model. Both public functions
 * collect the objects in model order, give each a sort key through keyed() and pass them to
 * sorted(). The sorts are stable, which is what keeps ties in model order.
 */
#include "QMTData/SpaceOrder.h"

#include "QMTData/Element.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/SortNames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

// Indexed by ETSpaceOrder, so the names must follow the enum's order.
const char* const SpaceOrderNames[esoCount] = {"X, Y, Z", "X, Z, Y", "Y, X, Z", "Y, Z, X", "Z, X, Y",
                                               "Z, Y, X", "Name",    "Model",   "Distance"};
const char* const SpaceOrderNames2D[kSpaceOrders2D] = {"X, Y", "Y, X", "Name"};
// Runs parallel to SpaceOrderNames2D: entry 1, "Y, X", stands for esoYXZ.
const ETSpaceOrder SpaceOrder2D[kSpaceOrders2D] = {esoXYZ, esoYXZ, esoName};

namespace {

// Coordinates are compared in steps of this many inches.
constexpr double kStep = 1e-3;

struct Keyed
{
    CData* object;
    std::array<std::int64_t, 3> key; // the coordinates in sort order, in steps
    double distance;
};

// Rounding to whole steps keeps equality consistent across a whole list, as the sort requires;
// comparing pairs with a tolerance would not. 119.9996 and 120.0004 both give 120000.
std::int64_t steps(double v)
{
    return std::llround(v / kStep);
}

template <class T>
std::vector<T*> sorted(std::vector<Keyed> items, ETSpaceOrder order)
{
    // esoModel matches no branch, so the items stay as collected.
    if (order >= esoXYZ && order <= esoZYX) {
        std::stable_sort(items.begin(), items.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    } else if (order == esoName) {
        std::stable_sort(items.begin(), items.end(), [](const Keyed& a, const Keyed& b) {
            return sortNames(a.object->name(), b.object->name()) < 0;
        });
    } else if (order == esoDistance) {
        std::stable_sort(items.begin(), items.end(),
                         [](const Keyed& a, const Keyed& b) { return steps(a.distance) < steps(b.distance); });
    }
    std::vector<T*> out;
    out.reserve(items.size());
    // The cast down is valid because each caller collects objects of type T only.
    for (const Keyed& k : items)
        out.push_back(static_cast<T*>(k.object));
    return out;
}

Keyed keyed(CData* object, double x, double y, double z, ETSpaceOrder order)
{
    // Row = order, entries = coordinate indices from first to last sort axis. With esoYZX the
    // point (1, 2, 3) gets the key 2000, 3000, 1000.
    static const int axes[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    const double c[3] = {x, y, z};
    Keyed k{object, {0, 0, 0}, std::sqrt(x * x + y * y + z * z)};
    // The bounds also protect the table, which has no rows for the name, model and distance
    // orders; their keys stay zero.
    if (order >= esoXYZ && order <= esoZYX)
        for (int i = 0; i < 3; ++i)
            k.key[std::size_t(i)] = steps(c[axes[order][i]]);
    return k;
}

} // namespace

std::vector<CNode*> sortedNodes(ETSpaceOrder order, bool selectedOnly)
{
    const int n = theModel.nodes(selectedOnly);
    std::vector<Keyed> items;
    items.reserve(std::size_t(n));
    // The model counts its objects from 1.
    for (int i = 1; i <= n; ++i) {
        CNode* node = theModel.node(i, selectedOnly);
        items.push_back(keyed(node, node->x(), node->y(), node->z(), order));
    }
    return sorted<CNode>(std::move(items), order);
}

std::vector<CElement*> sortedElements(int kind, ETSpaceOrder order, bool selectedOnly)
{
    const int n = theModel.elements(kind, selectedOnly);
    std::vector<Keyed> items;
    items.reserve(std::size_t(n));
    for (int i = 1; i <= n; ++i) {
        CElement* e = theModel.element(kind, i, selectedOnly);
        double c[3] = {0, 0, 0};
        int corners = 0;
        // Slots may be empty, so the mean is taken over the nodes found: x at 0 and 120 gives 60.
        for (int s = 1; s <= e->nodeSlots(); ++s)
            if (const CNode* node = e->node(s)) {
                c[0] += node->x();
                c[1] += node->y();
                c[2] += node->z();
                ++corners;
            }
        // An element without nodes skips the division by zero and is sorted as if at the origin.
        if (corners > 0)
            for (double& v : c)
                v /= corners;
        items.push_back(keyed(e, c[0], c[1], c[2], order));
    }
    return sorted<CElement>(std::move(items), order);
}
