#pragma once
// Builds projects for the engine's end-to-end tests through the data classes (theModel,
// theStructure, theProject), analyses them with an engine that reports to a recording frame, and
// reads their results.
#include "BVUser/AppState.h"
#include "EngineTestFrame.h"
#include "QMTData/Area.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Spring.h"
#include "QMTData/Structure.h"
#include "QMTEngineering/AnalysisEngine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace enginetest {

constexpr double kE = 29000.0;

class ProjectFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appState().reset();
        engine.setMessageIDs(WM_ENGINE_MODE_SHAPES, WM_ENGINE_STATE, WM_ENGINE_NOTICE, WM_ENGINE_DIAGNOSTIC,
                             WM_ENGINE_RESULTS_READY, WM_ENGINE_PROGRESS, WM_ENGINE_STEP_DONE, WM_ENGINE_REDRAW);
        engine.setHWND(&frame);
    }
    void TearDown() override
    {
        engine.cleanUp();
        appState().reset();
    }

    static CNode* node(double x, double y, double z, int fixed = 0)
    {
        auto* n = new CNode(x, y, z);
        n->supportState(fixed);
        EXPECT_TRUE(theModel.add(n));
        return n;
    }
    // A member with a user section: area, moments of inertia about y and z, torsion constant,
    // depth and width; weightless unless a weight density is given.
    static CMember* member(CNode* a, CNode* b, double A = 10.0, double Iy = 50.0, double Iz = 100.0, double J = 20.0,
                           double density = 0.0)
    {
        auto* m = new CMember(a, b);
        CProperty p;
        p.setValues(A, 0.0, 0.0, J, Iy, Iz, 10.0, 6.0);
        m->property(p, 1);
        CMaterial mat;
        mat.modulusOfElasticity(kE);
        mat.weightDensity(density);
        m->material(mat);
        EXPECT_TRUE(theModel.add(m));
        return m;
    }
    // An area named Slab meshed into plates of thickness t, of a material of modulus kE.
    static CArea* slabArea(const CChain& edge, double t, double nu, double density)
    {
        auto* area = new CArea(edge);
        area->name(QStringLiteral("Slab"));
        area->generatesPlates(true);
        area->meshThickness(t);
        CMaterial mat;
        mat.modulusOfElasticity(kE);
        mat.poissonRatio(nu);
        mat.weightDensity(density);
        area->meshMaterial(mat);
        return area;
    }
    static CSpring* spring(CNode* n, double cx, double cy, double cz, double k, bool rotational = false)
    {
        auto* s = new CSpring(n);
        s->cosines(cx, cy, cz);
        s->stiffness(k);
        if (rotational)
            s->direction(CSpring::rotational);
        EXPECT_TRUE(theModel.add(s));
        return s;
    }
    static CServiceCase* serviceCase(const char* name)
    {
        auto* c = new CServiceCase(QString::fromLatin1(name));
        EXPECT_TRUE(theProject.add(c));
        return c;
    }
    static CNodalLoad* nodalLoad(CServiceCase* c, CNode* n, int dir, double value, int type = nlLoad)
    {
        auto* l = new CNodalLoad;
        l->node(n);
        l->type(type);
        l->direction(dir);
        l->magnitude(value, 0);
        EXPECT_TRUE(c->add(l));
        return l;
    }
    // A member load; start and end offsets make it partial, none (negative) a full-span load.
    static CMemberLoad* memberLoad(CServiceCase* c, CMember* m, int type, int dir, bool global, double v1,
                                   double v2 = 0.0, double start = -1.0, double end = -1.0)
    {
        auto* l = new CMemberLoad;
        l->member(m);
        l->type(type);
        l->direction(dir);
        l->setGlobal(global);
        l->magnitude(v1, 0);
        l->magnitude(type == mlLinear ? v2 : v1, 1);
        l->setFullLength(start < 0.0);
        l->offset(std::max(start, 0.0), 0);
        l->offset(std::max(end, 0.0), 1);
        EXPECT_TRUE(c->add(l));
        return l;
    }
    static CFactoredCase* combination(const char* name, std::initializer_list<std::pair<CLoadCase*, double>> terms)
    {
        auto* f = new CFactoredCase(QString::fromLatin1(name));
        EXPECT_TRUE(theProject.add(f));
        for (const auto& [lc, factor] : terms) {
            EXPECT_TRUE(f->addLoadCase(lc));
            EXPECT_TRUE(f->factor(lc, factor));
        }
        return f;
    }

    // A cantilever of length L along X fixed at the origin, with a tip force -P along Y in a
    // service case of that name.
    struct Cantilever
    {
        CNode* root;
        CNode* tip;
        CMember* member;
        CServiceCase* lc;
    };
    static Cantilever cantilever(double L, double P, const char* caseName = "Tip")
    {
        Cantilever c;
        c.root = node(0, 0, 0, edAll);
        c.tip = node(L, 0, 0);
        c.member = member(c.root, c.tip);
        c.lc = serviceCase(caseName);
        nodalLoad(c.lc, c.tip, edY, -P);
        return c;
    }

    ETTaskError analyze() { return engine.batchAnalyze(true, false); }

    // The first-order static result of an object in a case; null when there is none.
    static const CResult* result(const CLoadCase* lc, const CData* object)
    {
        const CResultCase* rc = lc->resultCase(kFirstOrderResultTime);
        return rc ? rc->result(object) : nullptr;
    }

    QStringList diagnostics() const
    {
        QStringList lines;
        for (const auto& c : frame.of(WM_ENGINE_DIAGNOSTIC))
            lines << c.text;
        return lines;
    }

    RecordingFrame frame;
    CAnalysisEngine engine;
};

// True when one of the lines holds every word.
inline bool mentions(const QStringList& lines, std::initializer_list<const char*> words)
{
    for (const QString& line : lines) {
        bool all = true;
        for (const char* w : words)
            all = all && line.contains(QLatin1String(w));
        if (all)
            return true;
    }
    return false;
}

// |actual - expected| within 1e-9 of the larger of |expected| and a scale of the problem.
inline ::testing::AssertionResult close(double actual, double expected, double scale = 0.0)
{
    const double tol = 1e-9 * std::max(std::abs(expected), scale);
    if (std::abs(actual - expected) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "actual " << actual << ", expected " << expected << " (difference "
                                         << actual - expected << ")";
}

} // namespace enginetest
