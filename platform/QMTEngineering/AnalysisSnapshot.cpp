/*
 * Decides whether two snapshots of a project describe the same analysis, so that the preparation
 * of one can serve the other, and gives the code that stops an analysis.
 * CAnalysisSnapshot::sameInput compares its settings directly and hands each list of the model to
 * sameLists, which calls the same() overload for the element type. A load case holds lists of its
 * own, so its overload goes back through sameLists. Nothing is changed or cached; the first
 * difference found ends the comparison.
 */
#include "QMTEngineering/AnalysisSnapshot.h"

#include <algorithm>

namespace {

using Model = CAnalysisModel;

// Numbers are compared exactly here and in the other overloads, without a tolerance: 0.1 + 0.2 and
// 0.3 count as different, which at worst costs a new preparation. The name counts as well, so
// renaming a node makes a different input.
bool same(const Model::Node& a, const Model::Node& b)
{
    return a.name == b.name && a.position == b.position && a.fixed == b.fixed && a.springSupport == b.springSupport
        && a.mass == b.mass;
}

bool same(const Model::Member& a, const Model::Member& b)
{
    // The size test on sections has to stand before std::equal, which takes no end for the second
    // list and would read past it if b had fewer pieces. A field added to Member and not compared
    // here would let a changed member pass as unchanged.
    return a.name == b.name && a.node1 == b.node1 && a.node2 == b.node2 && a.E == b.E && a.G == b.G && a.A == b.A
        && a.Iy == b.Iy && a.Iz == b.Iz && a.J == b.J && a.Ay == b.Ay && a.Az == b.Az && a.alpha == b.alpha
        && a.weightDensity == b.weightDensity && a.beta == b.beta && a.orientation == b.orientation
        && a.releases1 == b.releases1 && a.releases2 == b.releases2 && a.rigidZone1 == b.rigidZone1
        && a.rigidZone2 == b.rigidZone2 && a.panelZone1 == b.panelZone1 && a.panelZone2 == b.panelZone2
        && a.panelFactor1 == b.panelFactor1 && a.panelFactor2 == b.panelFactor2 && a.offset1 == b.offset1
        && a.offset2 == b.offset2 && a.truss == b.truss && a.oneWay == b.oneWay && a.innerNodes == b.innerNodes
        && a.sections.size() == b.sections.size()
        && std::equal(a.sections.begin(), a.sections.end(), b.sections.begin(),
                      [](const Model::Member::SectionPiece& p, const Model::Member::SectionPiece& q) {
                          return p.start == q.start && p.end == q.end && p.A == q.A && p.Iy == q.Iy && p.Iz == q.Iz
                              && p.J == q.J && p.Ay == q.Ay && p.Az == q.Az;
                      })
        && std::equal(a.connections.begin(), a.connections.end(), b.connections.begin(),
                      [](const Model::Member::Connection& p, const Model::Member::Connection& q) {
                          return p.law == q.law && p.k1 == q.k1 && p.k2 == q.k2 && p.moment == q.moment && p.n == q.n;
                      });
}

bool same(const Model::Spring& a, const Model::Spring& b)
{
    return a.name == b.name && a.node1 == b.node1 && a.node2 == b.node2 && a.rotational == b.rotational
        && a.direction == b.direction && a.stiffness == b.stiffness && a.infinite == b.infinite && a.oneWay == b.oneWay;
}

bool same(const Model::Cable& a, const Model::Cable& b)
{
    return a.name == b.name && a.node1 == b.node1 && a.node2 == b.node2 && a.length == b.length && a.E == b.E
        && a.A == b.A && a.weight == b.weight;
}

bool same(const Model::Diaphragm& a, const Model::Diaphragm& b)
{
    return a.name == b.name && a.normal == b.normal && a.nodes == b.nodes && a.tolerance == b.tolerance
        && a.mass == b.mass && a.massLocation == b.massLocation;
}

bool same(const Model::NodalLoad& a, const Model::NodalLoad& b)
{
    return a.node == b.node && a.values == b.values;
}

bool same(const Model::Settlement& a, const Model::Settlement& b)
{
    return a.node == b.node && a.direction == b.direction && a.value == b.value;
}

bool same(const Model::MemberLoad& a, const Model::MemberLoad& b)
{
    return a.member == b.member && a.type == b.type && a.direction == b.direction && a.global == b.global
        && a.projected == b.projected && a.fullSpan == b.fullSpan && a.value1 == b.value1 && a.value2 == b.value2
        && a.start == b.start && a.end == b.end;
}

bool same(const Model::Plate& a, const Model::Plate& b)
{
    return a.nodes == b.nodes && a.thickness == b.thickness && a.E == b.E && a.nu == b.nu && a.alpha == b.alpha
        && a.weightDensity == b.weightDensity && a.bends == b.bends && a.stretches == b.stretches;
}

bool same(const Model::PlateLoad& a, const Model::PlateLoad& b)
{
    return a.plate == b.plate && a.type == b.type && a.direction == b.direction && a.global == b.global
        && a.values == b.values;
}

// Declared ahead of sameLists because the template finds the overloads of this unnamed namespace
// only if they are declared before it, while the body for load cases needs sameLists itself.
bool same(const Model::LoadCase& a, const Model::LoadCase& b);

// Equal means the same entries in the same order: {A, B} against {B, A} fails at index 0. Two
// empty lists are equal.
template <class T>
bool sameLists(const std::vector<T>& a, const std::vector<T>& b)
{
    // Keeps b[i] within range in the loop below.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!same(a[i], b[i]))
            return false;
    return true;
}

bool same(const Model::LoadCase& a, const Model::LoadCase& b)
{
    return a.name == b.name && a.selfWeight == b.selfWeight && sameLists(a.nodalLoads, b.nodalLoads)
        && sameLists(a.settlements, b.settlements) && sameLists(a.memberLoads, b.memberLoads)
        && sameLists(a.plateLoads, b.plateLoads);
}

} // namespace

// Settings come first and the long lists last, so a cheap difference spares the walk through the
// model. Object ids, loadCase pointers, the terms of combinations and the mode, response and
// time-history settings are not compared: snapshots that differ only in those answer true. A new
// setting that preparation depends on has to be added here.
bool CAnalysisSnapshot::sameInput(const CAnalysisSnapshot& other) const
{
    const Model& a = model;
    const Model& b = other.model;
    return a.activeDirections == b.activeDirections && a.verticalAxis == b.verticalAxis
        && a.staticMethod == b.staticMethod && combinationsSolved == other.combinationsSolved
        && a.massCases == b.massCases && a.massAxis == b.massAxis && a.gravity == b.gravity
        && forceTolerance == other.forceTolerance && displacementTolerance == other.displacementTolerance
        && iterationLimit == other.iterationLimit && stationCounts == other.stationCounts && sameLists(a.nodes, b.nodes)
        && sameLists(a.members, b.members) && sameLists(a.springs, b.springs) && sameLists(a.cables, b.cables)
        && sameLists(a.diaphragms, b.diaphragms) && sameLists(a.plates, b.plates)
        && sameLists(a.loadCases, b.loadCases);
}

ETTaskError CAnalysisSnapshot::problemCode() const
{
    // The first entry decides and codes are not ranked, so the order in which problems are added
    // matters; notes play no part.
    return problems.empty() ? TASK_SUCCESS : problems.front().code;
}
