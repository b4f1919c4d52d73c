#pragma once
// The project of the file and edit benchmarks: 100,000 nodes (a 100 x 100 grid on 10 levels,
// fixed at the base), 200,000 members and 210,000 loads (a uniform load on every member in
// "Dead", a nodal load at every top node in "Wind"), built through the model in a new project.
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
// up with diagonal members to 200,000.
inline void buildLargeProject()
{
    theController.openNewProject();
    std::vector<CNode*> nodes;
    nodes.reserve(kNodesPerSide * kNodesPerSide * kLevels);
    for (int k = 0; k < kLevels; ++k)
        for (int j = 0; j < kNodesPerSide; ++j)
            for (int i = 0; i < kNodesPerSide; ++i) {
                auto* n = new CNode(i * 120.0, j * 120.0, k * 144.0);
                if (k == 0)
                    n->fixSupport(63);
                theModel.add(n);
                nodes.push_back(n);
            }
    auto at = [&](int i, int j, int k) { return nodes[size_t((k * kNodesPerSide + j) * kNodesPerSide + i)]; };
    int members = 0;
    auto add = [&](CNode* a, CNode* b) {
        if (members < 200000) {
            theModel.add(new CMember(a, b));
            ++members;
        }
    };
    for (int k = 0; k < kLevels; ++k)
        for (int j = 0; j < kNodesPerSide; ++j)
            for (int i = 0; i < kNodesPerSide; ++i) {
                if (i + 1 < kNodesPerSide)
                    add(at(i, j, k), at(i + 1, j, k));
                if (j + 1 < kNodesPerSide)
                    add(at(i, j, k), at(i, j + 1, k));
            }
    for (int k = 0; k + 1 < kLevels && members < 200000; ++k)
        for (int j = 0; j < kNodesPerSide && members < 200000; ++j)
            for (int i = 0; i < kNodesPerSide; ++i)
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
    for (int j = 0; j < kNodesPerSide; ++j)
        for (int i = 0; i < kNodesPerSide; ++i) {
            auto* l = new CNodalLoad;
            l->node(at(i, j, kLevels - 1));
            l->direction(edX);
            l->magnitude(2.0, 0);
            wind->add(l);
        }
}

} // namespace bvbench
