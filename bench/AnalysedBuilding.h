#pragma once
// The engine benchmark's building as a project: a moment frame of 10,000 nodes on a plan of 50 x 50
// column lines, three storeys of 144 in, bays of 240 in along X and 300 in along Z, Y vertical,
// fixed bases, analysed for ten load cases (dead, live, two live patterns, wind along X and Z,
// partial and point loads, roof and snow) through the controller and the engine.
#include "BVUser/Controller.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/Property.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "QMTEngineering/AnalysisEngine.h"

#include <algorithm>
#include <vector>

namespace bvbench {

// Builds the building in a new project and analyses it; the controller then holds valid results
// unless the analysis failed.
inline void buildAnalysedBuilding()
{
    constexpr int plan = 50, storeys = 3;
    theController.openNewProject();
    theStructure.setType(esSpaceFrame);
    std::vector<CNode*> nodes;
    for (int k = 0; k <= storeys; ++k)
        for (int j = 0; j < plan; ++j)
            for (int i = 0; i < plan; ++i) {
                auto* n = new CNode(240.0 * i, 144.0 * k, 300.0 * j);
                if (k == 0)
                    n->fixSupport(63);
                theModel.add(n);
                nodes.push_back(n);
            }
    auto at = [&](int i, int j, int k) { return nodes[size_t((k * plan + j) * plan + i)]; };
    CProperty column, beam;
    column.setValues(26.5, 0, 0, 4.06, 362.0, 999.0, 14.0, 14.0);
    beam.setValues(14.7, 0, 0, 1.24, 40.1, 800.0, 18.0, 7.5);
    std::vector<CMember*> beams;
    auto member = [&](CNode* a, CNode* b, const CProperty& p) {
        auto* m = new CMember(a, b);
        m->property(p, 1);
        theModel.add(m);
        return m;
    };
    for (int k = 1; k <= storeys; ++k)
        for (int j = 0; j < plan; ++j)
            for (int i = 0; i < plan; ++i) {
                member(at(i, j, k - 1), at(i, j, k), column);
                if (i + 1 < plan)
                    beams.push_back(member(at(i, j, k), at(i + 1, j, k), beam));
                if (j + 1 < plan)
                    beams.push_back(member(at(i, j, k), at(i, j + 1, k), beam));
            }
    const char* names[10] = {"Dead",   "Live",    "Live pattern A", "Live pattern B", "Wind X",
                             "Wind Z", "Partial", "Point",          "Roof",           "Snow"};
    std::vector<CServiceCase*> cases;
    for (const char* name : names) {
        cases.push_back(new CServiceCase(QString::fromLatin1(name)));
        theProject.add(cases.back());
    }
    auto load = [](CServiceCase* c, CMember* m, int type, double v1, double v2 = 0, double start = -1,
                   double end = -1) {
        auto* l = new CMemberLoad;
        l->member(m);
        l->type(type);
        l->direction(edY);
        l->setGlobal(true);
        l->magnitude(v1, 0);
        l->magnitude(type == mlLinear ? v2 : v1, 1);
        l->setFullLength(start < 0);
        l->offset(std::max(start, 0.0), 0);
        l->offset(std::max(end, 0.0), 1);
        c->add(l);
    };
    for (size_t b = 0; b < beams.size(); ++b) {
        load(cases[0], beams[b], mlUniform, -0.06);
        load(cases[1], beams[b], mlUniform, -0.05);
        load(cases[2 + int(b % 2)], beams[b], mlUniform, -0.05);
        if (b % 3 == 0)
            load(cases[6], beams[b], mlLinear, -0.02, -0.08, 30.0, 200.0);
        if (b % 4 == 1)
            load(cases[7], beams[b], mlPoint, -8.0, 0, 100.0);
        if (b >= beams.size() - 2 * size_t(plan) * (plan - 1)) {
            load(cases[8], beams[b], mlUniform, -0.02);
            load(cases[9], beams[b], mlUniform, -0.03);
        }
    }
    for (int k = 1; k <= storeys; ++k)
        for (int j = 0; j < plan; ++j) {
            auto* wx = new CNodalLoad;
            wx->node(at(0, j, k));
            wx->direction(edX);
            wx->magnitude(1.5, 0);
            cases[4]->add(wx);
            auto* wz = new CNodalLoad;
            wz->node(at(j, 0, k));
            wz->direction(edZ);
            wz->magnitude(1.2, 0);
            cases[5]->add(wz);
        }
    theEngine.disableBackgroundThread(true);
    if (theEngine.batchAnalyze(false, true) == TASK_SUCCESS)
        theController.successfulAnalysis(0);
}

} // namespace bvbench
