#pragma once
// Small builders of analysis models for the engine's tests.
#include "QMTEngineering/fea/AnalysisModel.h"
#include "QMTEngineering/fea/LinearStaticAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace featest {

using Model = CAnalysisModel;

constexpr double kE = 29000.0, kG = 11200.0;

inline int addNode(Model& m, double x, double y, double z, unsigned fixed = 0)
{
    Model::Node n;
    n.position = {x, y, z};
    n.fixed = fixed;
    m.nodes.push_back(n);
    return int(m.nodes.size()) - 1;
}

inline int addMember(Model& m, int n1, int n2, double A = 10.0, double Iy = 50.0, double Iz = 100.0, double J = 20.0)
{
    Model::Member b;
    b.node1 = n1;
    b.node2 = n2;
    b.E = kE;
    b.G = kG;
    b.A = A;
    b.Iy = Iy;
    b.Iz = Iz;
    b.J = J;
    m.members.push_back(b);
    return int(m.members.size()) - 1;
}

// A plate named P1, P2, ... in order (node 4 -1 for a triangle).
inline int addPlate(Model& m, std::array<int, 4> nodes, double t, double E, double nu)
{
    Model::Plate p;
    p.name = "P" + std::to_string(m.plates.size() + 1);
    p.nodes = nodes;
    p.thickness = t;
    p.E = E;
    p.nu = nu;
    m.plates.push_back(p);
    return int(m.plates.size()) - 1;
}

inline Model::LoadCase& addCase(Model& m, const std::string& name = "LC")
{
    m.loadCases.emplace_back();
    m.loadCases.back().name = name;
    return m.loadCases.back();
}

inline Model::MemberLoad memberLoad(int member, Model::MemberLoadType type, unsigned direction, double v1,
                                    double v2 = 0.0, double start = 0.0, double end = 0.0, bool fullSpan = true,
                                    bool global = false)
{
    Model::MemberLoad l;
    l.member = member;
    l.type = type;
    l.direction = direction;
    l.value1 = v1;
    l.value2 = v2;
    l.start = start;
    l.end = end;
    l.fullSpan = fullSpan;
    l.global = global;
    return l;
}

inline Model::NodalLoad nodalLoad(int node, int dir, double value)
{
    Model::NodalLoad l;
    l.node = node;
    l.values(dir) = value;
    return l;
}

// A panel of a plane truss, pinned at both bases (nodes 0 and 1), with its top nodes 2 (over 0)
// and 3: columns 0 (0-2) and 1 (1-3) and the beam 2 (2-3), all truss members of that area.
inline Model trussPanel(double width, double height, double area)
{
    Model m;
    m.activeDirections = Model::structureDirections(1);
    addNode(m, 0.0, 0.0, 0.0, Model::DX | Model::DY);
    addNode(m, width, 0.0, 0.0, Model::DX | Model::DY);
    addNode(m, 0.0, height, 0.0);
    addNode(m, width, height, 0.0);
    for (auto [a, b] : {std::pair{0, 2}, std::pair{1, 3}, std::pair{2, 3}})
        m.members[addMember(m, a, b, area)].truss = true;
    return m;
}

// Composite Simpson's rule over 20000 panels: fine enough to stand for the exact integral of a
// smooth function.
template <class F>
double integral(const F& f, double a, double b)
{
    const int n = 20000;
    const double h = (b - a) / n;
    double s = f(a) + f(b);
    for (int i = 1; i < n; ++i)
        s += f(a + i * h) * (i % 2 ? 4.0 : 2.0);
    return s * h / 3.0;
}

// |actual - expected| within 1e-9 of the larger of |expected| and a scale of the problem.
inline ::testing::AssertionResult close(double actual, double expected, double scale = 0.0)
{
    const double tol = 1e-9 * std::max(std::abs(expected), scale);
    if (std::abs(actual - expected) <= tol || (tol == 0.0 && actual == expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "actual " << actual << ", expected " << expected << " (difference "
                                         << actual - expected << ", tolerance " << tol << ")";
}

// Sets an environment variable for its lifetime (the solver's thread settings), then puts back
// what was there.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const char* value) : mName(name)
    {
        const char* old = std::getenv(name);
        mWasSet = old != nullptr;
        mOld = old ? old : "";
        setenv(name, value, 1);
    }
    ~ScopedVariable() { mWasSet ? setenv(mName, mOld.c_str(), 1) : unsetenv(mName); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* mName;
    std::string mOld;
    bool mWasSet = false;
};

} // namespace featest
