#pragma once
// The project of the file and edit benchmarks: 100,000 nodes (a 100 x 100 grid on 10 levels,
// fixed at the base), 200,000 members and 210,000 loads (a uniform load on every member in
// "Dead", a nodal load at every top node in "Wind"), built through the model in a new project.
// A smaller grid side gives the same building with fewer nodes on each level.
#include "BVUser/Controller.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"

#include <vector>

namespace bvbench {

inline constexpr int kNodesPerSide = 100; // 100 x 100 x 10 = 100,000 nodes
inline constexpr int kLevels = 10;

// A grid of nodes with members along two directions: 2 x 100,000 minus the grid's edges, topped
// up with vertical members to 200,000 (for another side, to twice its nodes).
inline void buildLargeProject(int side = kNodesPerSide)
{
    theController.openNewProject();
    const int maxMembers = 2 * side * side * kLevels;
    std::vector<CNode*> nodes;
    nodes.reserve(size_t(side * side * kLevels));
    for (int k = 0; k < kLevels; ++k)
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i) {
                auto* n = new CNode(i * 120.0, j * 120.0, k * 144.0);
                if (k == 0)
                    n->fixSupport(63);
                theModel.add(n);
                nodes.push_back(n);
            }
    auto at = [&](int i, int j, int k) { return nodes[size_t((k * side + j) * side + i)]; };
    int members = 0;
    auto add = [&](CNode* a, CNode* b) {
        if (members < maxMembers) {
            theModel.add(new CMember(a, b));
            ++members;
        }
    };
    for (int k = 0; k < kLevels; ++k)
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i) {
                if (i + 1 < side)
                    add(at(i, j, k), at(i + 1, j, k));
                if (j + 1 < side)
                    add(at(i, j, k), at(i, j + 1, k));
            }
    for (int k = 0; k + 1 < kLevels && members < maxMembers; ++k)
        for (int j = 0; j < side && members < maxMembers; ++j)
            for (int i = 0; i < side; ++i)
                add(at(i, j, k), at(i, j, k + 1));
    // Loads: a uniform load on every member in one case, a nodal load at every top node in another.
    auto* dead = new CServiceCase(QStringLiteral("Dead"));
    auto* wind = new CServiceCase(QStringLiteral("Wind"));
    theProject.add(dead);
    theProject.add(wind);
    for (int i = 1; i <= theModel.elements(eeMember, EScope::All).size(); ++i) {
        auto* l = new CMemberLoad;
        l->member(static_cast<CMember*>(theModel.element(eeMember, i, EScope::All)));
        l->type(mlUniform);
        dead->add(l);
    }
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            auto* l = new CNodalLoad;
            l->node(at(i, j, kLevels - 1));
            l->direction(edX);
            l->magnitude(2.0, 0);
            wind->add(l);
        }
}

} // namespace bvbench
