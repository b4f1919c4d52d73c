/*
 * Holds one result case: it takes a set of value arrays, checks them against a layout, and answers
 * lookups by object and smallest and largest values for labels, tables and checks. setResults
 * comes first and builds a flat list of CResult handles that point back to the case; setGoverning
 * can follow for an envelope. The extreme queries go through scan, which feeds an Extreme from
 * either every result of a kind or the selected model objects. Member summaries, area sides and
 * bearing pressures are worked out at first use and kept until invalidate, which also ends the
 * life of every pointer handed out.
 */
#include "QMTData/ResultCase.h"

#include "QMTData/PlanarResults.h"

#include "QMTData/Area.h"
#include "QMTData/AreaSide.h"
#include "QMTData/AreaSideResults.h"
#include "QMTData/BearingPressures.h"

#include "QMTData/Cable.h"
#include "QMTData/Coordinate.h"
#include "QMTData/Data.h"
#include "QMTData/Direction.h"
#include "QMTData/Element.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>

// Indexed by ETResultTime, so the order must follow that enum. Each name has room for 17
// characters and its terminator.
const char ResultTimeName[ertCount][18] = {"First Order", "Second Order", "Maximum",  "Minimum",
                                           "Time Step",   "Nonlinear",    "Response", "Mode Shape"};

namespace {

// An empty array passes, so optional arrays that were left out do not fail the check.
bool allFinite(const std::vector<double>& v)
{
    return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

template <size_t N>
bool allFinite(const std::array<double, N>& v)
{
    return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

// Checks every array length against the layout, because readers index the arrays from layout
// positions. With 10 nodes, nodeDisplacement must hold exactly 60 numbers, six per node.
bool fits(const CResultLayout& l, const CResultCase::Values& v)
{
    const size_t n = size_t(l.nodeCount()), m = size_t(l.memberCount()), s = size_t(l.stationCount()),
                 sp = size_t(l.springCount());
    // First accepted form: the member values are stored per station (six forces, three
    // translations, three rotations), with stresses optional, and there are no member
    // deformations.
    const bool atStations = v.stationForce.size() == 6 * s && v.stationDisplacement.size() == 3 * s
        && v.stationRotation.size() == 3 * s && v.memberDeformation.empty()
        && (v.stationStress.empty() || v.stationStress.size() == size_t(emsCount) * s);
    // Second form: only member deformations are stored, and every station array must be empty. It
    // needs a layout with memberRecovery. A mixture of the two forms matches neither and is
    // refused.
    const bool recovered = l.memberRecovery() && v.stationForce.empty() && v.stationDisplacement.empty()
        && v.stationRotation.empty() && v.stationStress.empty()
        && v.memberDeformation.size() == l.memberRecovery()->memberDeformationSize();
    // Cable tensions, velocities and accelerations may be missing altogether, but when present
    // they must be complete. The other arrays here must match exactly, so a layout without cables
    // needs empty cable force and sag arrays. Story forces come in groups of four numbers.
    return v.nodeDisplacement.size() == 6 * n && v.nodeReaction.size() == 6 * n && v.memberEndForce.size() == 12 * m
        && (atStations || recovered) && v.springForce.size() == sp && v.springDeformation.size() == sp
        && v.cableForce.size() == 4 * size_t(l.cableCount()) && v.cableSag.size() == size_t(l.cableCount())
        && v.diaphragmMotion.size() == 6 * size_t(l.diaphragmCount())
        && v.plateForce.size() == size_t(kPlanarLocations * kPlanarForces) * size_t(l.plateCount())
        && (v.cableTension.empty() || v.cableTension.size() == size_t(CResultLayout::kCableStations * l.cableCount()))
        && (v.nodeVelocity.empty() || v.nodeVelocity.size() == 6 * n)
        && (v.nodeAcceleration.empty() || v.nodeAcceleration.size() == 6 * n)
        && std::all_of(v.storyForce.begin(), v.storyForce.end(),
                       [](const std::vector<double>& a) { return a.size() % 4 == 0; });
}

// One NaN or infinity anywhere rejects the whole set. The extreme searches rely on this: std::min
// and std::max give results that depend on argument order once a NaN takes part. An array added to
// Values has to be added here and in fits.
bool finite(const CResultCase::Values& v)
{
    return allFinite(v.nodeDisplacement) && allFinite(v.nodeReaction) && allFinite(v.memberEndForce)
        && allFinite(v.nodeVelocity) && allFinite(v.nodeAcceleration) && allFinite(v.stationForce)
        && allFinite(v.stationDisplacement) && allFinite(v.stationRotation) && allFinite(v.stationStress)
        && allFinite(v.memberDeformation) && allFinite(v.springForce) && allFinite(v.springDeformation)
        && allFinite(v.cableForce) && allFinite(v.cableSag) && allFinite(v.cableTension) && allFinite(v.diaphragmMotion)
        && allFinite(v.plateForce) && allFinite(v.applied) && allFinite(v.selfWeight) && allFinite(v.reactionTotal)
        && allFinite(v.storyForce[0]) && allFinite(v.storyForce[1]) && allFinite(v.storyForce[2]);
}

// The model's element type for a kind of result, used to walk the selection. Nodes are not
// elements and scan handles them before calling this. A diaphragm falls to the default, where
// scan's check of the result's kind drops the springs found.
int elementKind(CResultLayout::Kind kind)
{
    switch (kind) {
    case CResultLayout::Kind::Member:
        return eeMember;
    case CResultLayout::Kind::Cable:
        return eeCable;
    case CResultLayout::Kind::Plate:
        return eePlanar;
    default:
        return eeSpring;
    }
}

} // namespace

// The smallest and largest value seen.
struct CResultCase::Extreme
{
    // The bounds start inverted so that the first value added replaces both. min and max answer 0
    // instead of infinity when nothing was added; found tells that 0 from a real one.
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    bool found = false;

    void add(double v)
    {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        found = true;
    }
    double min() const { return found ? lo : 0.0; }
    double max() const { return found ? hi : 0.0; }
};

// The area sides' results, by area and side, with the side's ends they were worked out for.
struct CResultCase::SideCache
{
    // The ends are the side's start x, y, z and end x, y, z at the time the results were built.
    // They are compared on each lookup to notice that the side has moved.
    struct Entry
    {
        std::array<double, 6> ends{};
        std::unique_ptr<CAreaSideResults> results;
    };
    // Guards entries, which the const function areaSideResults fills on demand.
    std::mutex lock;
    std::map<std::pair<std::uint32_t, int>, Entry> entries;
};

// Pairs each value array with the array naming the source of each of its values. setGoverning
// walks this table to check lengths and indices, so a new pair of arrays must be entered here to
// be checked. Member deformations, node velocities and accelerations have no pair.
const std::pair<CResultCase::ValueArray, CResultCase::SourceArray> CResultCase::envelopeArrays[kEnvelopeArrays] = {
    {&Values::nodeDisplacement, &Governing::nodeDisplacement},
    {&Values::nodeReaction, &Governing::nodeReaction},
    {&Values::memberEndForce, &Governing::memberEndForce},
    {&Values::stationForce, &Governing::stationForce},
    {&Values::stationDisplacement, &Governing::stationDisplacement},
    {&Values::stationRotation, &Governing::stationRotation},
    {&Values::stationStress, &Governing::stationStress},
    {&Values::springForce, &Governing::springForce},
    {&Values::springDeformation, &Governing::springDeformation},
    {&Values::cableForce, &Governing::cableForce},
    {&Values::cableSag, &Governing::cableSag},
    {&Values::cableTension, &Governing::cableTension},
    {&Values::diaphragmMotion, &Governing::diaphragmMotion},
    {&Values::plateForce, &Governing::plateForce},
};

CResultCase::CResultCase(CLoadCase* owner, double time, ETResultCase type, ETResultTime timeType)
    : m_owner(owner), m_time(time), m_type(type), m_timeType(timeType), m_sides(std::make_unique<SideCache>())
{
}

// Defined here because destroying m_sides needs the complete SideCache, whose definition is in
// this file.
CResultCase::~CResultCase() = default;

// A time step is named by its time, so 0.5 gives "Time = 0.5". Other types take their name from
// the table, and a type outside it falls back to the first entry.
QString CResultCase::timeName() const
{
    if (m_timeType == ertTimeStep)
        return QStringLiteral("Time = %1").arg(m_time);
    return QString::fromLatin1(ResultTimeName[m_timeType >= 0 && m_timeType < ertCount ? m_timeType : 0]);
}

// Replaces whatever the case held. On false the case is left empty and not valid, though its name
// and types are already the new ones. The layout and values are taken by value, so they survive
// the invalidate below even if the caller passed this case's own layout.
bool CResultCase::setResults(const QString& name, std::shared_ptr<const CResultLayout> layout, Values values,
                             int combinationType, int seismicType, bool bearingPressures)
{
    invalidate();
    m_name = name;
    m_combinationType = combinationType;
    m_seismicType = seismicType;
    m_bearingPressures = bearingPressures;
    if (!layout || !fits(*layout, values) || !finite(values))
        return false;
    m_layout = std::move(layout);
    m_values = std::move(values);
    // The full size is reserved first, so the list is allocated once for all the handles.
    m_results.reserve(size_t(m_layout->nodeCount() + m_layout->memberCount() + m_layout->springCount()
                             + m_layout->cableCount() + m_layout->diaphragmCount() + m_layout->plateCount()));
    // The order of kinds must match the layout's firstOf, since result finds a handle at
    // firstOf(kind) + index. Swapping two kinds here would return handles of the wrong objects.
    for (CResultLayout::Kind kind :
         {CResultLayout::Kind::Node, CResultLayout::Kind::Member, CResultLayout::Kind::Spring,
          CResultLayout::Kind::Cable, CResultLayout::Kind::Diaphragm, CResultLayout::Kind::Plate})
        for (int i = 0; i < m_layout->count(kind); ++i)
            m_results.emplace_back(this, kind, i);
    m_valid = true;
    return true;
}

// Attaches the sources of an envelope's values. It must follow a successful setResults, as the
// lengths are compared with the stored values and a later setResults drops the sources. On false
// any sources already attached stay as they were.
bool CResultCase::setGoverning(Governing governing)
{
    // Sources are referred to by 16-bit indices; the limit of 65535 sources keeps the largest
    // index at 65534.
    if (!m_valid || governing.sources.empty() || governing.sources.size() > 0xFFFF)
        return false;
    for (const auto& [values, sources] : envelopeArrays) {
        // An empty source array is accepted and means that these values have no known source.
        // Otherwise there is one index per value, each pointing into the list of sources, so that
        // governingSource can use it without a further check.
        const std::vector<std::uint16_t>& from = governing.*sources;
        if (!from.empty() && from.size() != (m_values.*values).size())
            return false;
        if (std::any_of(from.begin(), from.end(),
                        [&](std::uint16_t k) { return std::size_t(k) >= governing.sources.size(); }))
            return false;
    }
    m_governing = std::make_unique<Governing>(std::move(governing));
    return true;
}

// Null when the case has no sources, or when the array is empty or shorter than i. The pointer
// leads into m_governing and lasts until the sources are replaced or the case is invalidated.
const CResultCase::Source* CResultCase::governingSource(SourceArray array, std::size_t i) const
{
    if (!m_governing)
        return nullptr;
    const std::vector<std::uint16_t>& from = (*m_governing).*array;
    return i < from.size() ? &m_governing->sources[from[i]] : nullptr;
}

// Empties the case and everything derived from it. CResult pointers, area side results and bearing
// pressures obtained earlier must not be used afterwards. Whatever is cached from the values has
// to be reset here, or it would outlive them.
void CResultCase::invalidate()
{
    m_valid = false;
    m_governing.reset();
    {
        const std::lock_guard<std::mutex> hold(m_sides->lock);
        m_sides->entries.clear();
    }
    m_memberSummary[0].reset();
    m_memberSummary[1].reset();
    m_bearing.reset();
    m_results.clear();
    // clear alone keeps the capacity; this asks for the memory back. Assigning a fresh Values does
    // the same for the large arrays.
    m_results.shrink_to_fit();
    m_values = Values();
    m_layout.reset();
}

CResult* CResultCase::result(const CData* object) const
{
    return object ? result(object->id()) : nullptr;
}

// Null for an object the layout does not know, such as one that was not part of the analysis, so
// callers must test the pointer.
CResult* CResultCase::result(std::uint32_t id) const
{
    if (!m_valid)
        return nullptr;
    const CResultLayout::Entry* e = m_layout->find(id);
    if (!e)
        return nullptr;
    // The layout gives the kind and the index within that kind; firstOf turns them into a place in
    // the flat list. With 10 nodes, the member of index 2 is at 12.
    return const_cast<CResult*>(&m_results[size_t(m_layout->firstOf(e->kind) + e->index)]);
}

// The result of plate k, counted from 0, among those the analysis meshed the area into. If the
// area's 5 plates start at index 12, k = 2 reads plate 14 and k = 5 gives null. With asMeshed
// given, the answer is also null unless that plate still has the corners of the analysed one, so
// results are not shown on a changed mesh.
CResult* CResultCase::meshedPlateResult(std::uint32_t areaId, int k, const CPlanar* asMeshed) const
{
    if (!m_valid)
        return nullptr;
    int first = 0;
    const int count = m_layout->platesOf(areaId, first);
    if (k < 0 || k >= count)
        return nullptr;
    const int index = first + k;
    if (asMeshed) {
        // The same plate: its corners where the analysis had them (a triangle's fourth missing or
        // repeating its first in both).
        for (int c = 0; c < 4; ++c) {
            const int at = m_layout->plateCorners(index)[size_t(c)];
            const CNode* corner = asMeshed->node(c + 1);
            if (c == 3 && (at < 0 || !corner || corner == asMeshed->node(1))) {
                // Both must be triangles. If only one side lacks a distinct fourth corner, a
                // triangle is being compared with a quadrilateral and the plates differ.
                if ((at < 0) != (!corner || corner == asMeshed->node(1)))
                    return nullptr;
                continue;
            }
            // Corners are compared in order and each coordinate on its own, so the same plate
            // numbered from another corner does not match.
            if (at < 0 || !corner || std::abs(m_layout->nodePosition(at, 0) - corner->x()) > CCoordinate::tolerance
                || std::abs(m_layout->nodePosition(at, 1) - corner->y()) > CCoordinate::tolerance
                || std::abs(m_layout->nodePosition(at, 2) - corner->z()) > CCoordinate::tolerance)
                return nullptr;
        }
    }
    return const_cast<CResult*>(&m_results[size_t(m_layout->firstOf(CResultLayout::Kind::Plate) + index)]);
}

// Builds a side's results at first request and again when its ends have changed. The cache owns
// them: the pointer is good until that side is rebuilt or the case is invalidated. Null when the
// case is not valid or the area has no such side.
const CAreaSideResults* CResultCase::areaSideResults(const CArea& area, int side) const
{
    const CAreaSide* s = m_valid ? area.areaSide(side) : nullptr;
    if (!s)
        return nullptr;
    const std::array<double, 6> ends{s->startPoint().x(), s->startPoint().y(), s->startPoint().z(),
                                     s->endPoint().x(),   s->endPoint().y(),   s->endPoint().z()};
    // Held while the results are built too, so two threads cannot build the same side at once. The
    // mutex is not recursive: the CAreaSideResults constructor must not call back into this
    // function or invalidate.
    const std::lock_guard<std::mutex> hold(m_sides->lock);
    // Creates an empty entry for a new side, hence the test for null results next. References into
    // a std::map survive other insertions, so adding a side leaves pointers to the others intact.
    SideCache::Entry& e = m_sides->entries[{area.id(), side}];
    // The ends are compared exactly, without a tolerance, so the slightest move leads to a
    // rebuild.
    if (!e.results || e.ends != ends) {
        e.results = std::make_unique<CAreaSideResults>(*this, area, *s);
        e.ends = ends;
    }
    return e.results.get();
}

// By place in the flat list, from 0, across all kinds in the order setResults built them.
CResult* CResultCase::resultAt(int i) const
{
    return m_valid && i >= 0 && i < results() ? const_cast<CResult*>(&m_results[size_t(i)]) : nullptr;
}

// Calls value(result, e) for each result of a kind; the callback decides what to add to e. Without
// selectedOnly it runs over the kind's stretch of the flat list and does not touch the model. With
// it, the model's selection is walked and objects without a result in this case are skipped. A
// case that is not valid leaves e empty.
template <class Value>
void CResultCase::scan(CResultLayout::Kind kind, bool selectedOnly, Extreme& e, Value value) const
{
    if (!m_valid)
        return;
    if (!selectedOnly) {
        const int first = m_layout->firstOf(kind);
        for (int i = 0; i < m_layout->count(kind); ++i)
            value(m_results[size_t(first + i)], e);
        return;
    }
    if (kind == CResultLayout::Kind::Node) {
        for (const CNode* n : theModel.nodes(EScope::Selected))
            if (const CResult* r = result(n))
                value(*r, e);
        return;
    }
    // The check of the kind matters because elementKind answers springs for any kind it does not
    // list.
    for (const CElement* el : theModel.elements(elementKind(kind), EScope::Selected))
        if (const CResult* r = result(el); r && r->kind() == kind)
            value(*r, e);
}

namespace {

// Over every station of a member.
template <class Value>
auto stations(Value value)
{
    return [value](const CResult& r, auto& e) {
        for (int k = 1; k <= r.locations(); ++k)
            e.add(value(r, k));
    };
}

} // namespace

// Normally over nodes, in global axes. When the selection has members but no nodes, it runs over
// the members' stations instead, whose values are in local axes. With both selected, only the
// nodes count.
CResultCase::Extreme CResultCase::displacements(int dir, bool selectedOnly) const
{
    Extreme e;
    const bool members = selectedOnly && theModel.nodes(EScope::Selected).size() == 0
        && theModel.elements(eeMember, EScope::Selected).size() > 0;
    if (members)
        scan(CResultLayout::Kind::Member, true, e,
             stations([dir](const CResult& r, int k) { return r.displacement(dir, k); }));
    else
        scan(CResultLayout::Kind::Node, selectedOnly, e,
             [dir](const CResult& r, Extreme& x) { x.add(r.displacement(dir, 0)); });
    return e;
}

CResultCase::Extreme CResultCase::reactions(int dir, bool selectedOnly) const
{
    Extreme e;
    scan(CResultLayout::Kind::Node, selectedOnly, e, [dir](const CResult& r, Extreme& x) { x.add(r.force(dir, 0)); });
    return e;
}

template <class Value>
CResultCase::Extreme CResultCase::memberStations(bool selectedOnly, Value value) const
{
    Extreme e;
    scan(CResultLayout::Kind::Member, selectedOnly, e, stations(value));
    return e;
}

// Each spring gives its single component along or about its own direction. found is false when no
// spring of the wanted sort was met, which lets the caller tell a missing result from a force of
// 0.
CResultCase::Extreme CResultCase::springs(bool rotational, bool selectedOnly, bool& found) const
{
    // Translational springs give forces, rotational ones moments.
    Extreme e;
    scan(CResultLayout::Kind::Spring, selectedOnly, e, [rotational](const CResult& r, Extreme& x) {
        if (r.resultCase()->layout()->springIsRotational(r.index()) == rotational)
            x.add(r.force(rotational ? edRX : edX, 0));
    });
    found = e.found;
    return e;
}

// The minimum and maximum functions from here on answer 0 when nothing matched. Except for member
// forces and stresses, which are kept in a summary, each call walks the results again.
double CResultCase::minimumDisplacement(int dir, bool selectedOnly) const
{
    return displacements(dir, selectedOnly).min();
}

double CResultCase::maximumDisplacement(int dir, bool selectedOnly) const
{
    return displacements(dir, selectedOnly).max();
}

double CResultCase::minimumReaction(int dir, bool selectedOnly) const
{
    return reactions(dir, selectedOnly).min();
}

double CResultCase::maximumReaction(int dir, bool selectedOnly) const
{
    return reactions(dir, selectedOnly).max();
}

// The extremes of all six member forces and all stress kinds from one walk, so that asking for
// each minimum and maximum in turn costs a single pass. selection is the selection generation it
// was made for.
struct CResultCase::MemberSummary
{
    std::uint64_t selection = 0;
    Extreme force[6];
    Extreme stress[emsCount];
};

// Keeps two summaries, one over all members and one over the selected ones. The first always
// carries generation 0 and so lasts until invalidate; the second is made again once the selection
// generation changes. The reference is good until its summary is replaced.
const CResultCase::MemberSummary& CResultCase::memberSummary(bool selectedOnly) const
{
    std::unique_ptr<MemberSummary>& kept = m_memberSummary[selectedOnly ? 1 : 0];
    const std::uint64_t selection = selectedOnly ? CData::selectionGeneration() : 0;
    if (kept && kept->selection == selection)
        return *kept;
    auto s = std::make_unique<MemberSummary>();
    s->selection = selection;
    // scan needs an Extreme to pass along, but this callback writes to the summary instead, as one
    // Extreme cannot hold all the components.
    Extreme unused;
    scan(CResultLayout::Kind::Member, selectedOnly, unused, [&s](const CResult& r, Extreme&) {
        double lo[6], hi[6];
        // forceRanges can include extremes between the stations, which a walk over the stations
        // would miss. Both ends of the range are added, and Extreme keeps whichever widens it.
        if (r.forceRanges(lo, hi))
            for (int d = 0; d < 6; ++d) {
                s->force[d].add(lo[d]);
                s->force[d].add(hi[d]);
            }
        double stress[emsCount];
        // Stresses are taken at the stations only. One call reads all kinds from the same forces,
        // which avoids recovering those forces once per kind.
        for (int k = 1; k <= r.locations(); ++k)
            if (r.stresses(k, stress))
                for (int kind = 0; kind < emsCount; ++kind)
                    s->stress[kind].add(stress[kind]);
    });
    kept = std::move(s);
    return *kept;
}

// dir is a direction bit and the summary is indexed from 0: bit 16, bending about y, reads
// force[4]. A value that is not a direction gives a negative index and the answer 0.
double CResultCase::minimumMemberResult(int dir, bool selectedOnly) const
{
    const int d = ETDirToInt(dir);
    return d >= 0 ? memberSummary(selectedOnly).force[d].min() : 0.0;
}

double CResultCase::maximumMemberResult(int dir, bool selectedOnly) const
{
    const int d = ETDirToInt(dir);
    return d >= 0 ? memberSummary(selectedOnly).force[d].max() : 0.0;
}

double CResultCase::minimumMemberStressResult(int kind, bool selectedOnly) const
{
    return kind >= 0 && kind < emsCount ? memberSummary(selectedOnly).stress[kind].min() : 0.0;
}

double CResultCase::maximumMemberStressResult(int kind, bool selectedOnly) const
{
    return kind >= 0 && kind < emsCount ? memberSummary(selectedOnly).stress[kind].max() : 0.0;
}

// Drift is measured from the straight line between the member's ends, and at stations only, so a
// peak between two stations is not seen.
double CResultCase::minimumMemberDrift(int dir, bool selectedOnly) const
{
    return memberStations(selectedOnly, [dir](const CResult& r, int k) { return r.drift(dir, k); }).min();
}

double CResultCase::maximumMemberDrift(int dir, bool selectedOnly) const
{
    return memberStations(selectedOnly, [dir](const CResult& r, int k) { return r.drift(dir, k); }).max();
}

double CResultCase::minimumSpringForceResult(bool selectedOnly, bool& found) const
{
    return springs(false, selectedOnly, found).min();
}

double CResultCase::maximumSpringForceResult(bool selectedOnly, bool& found) const
{
    return springs(false, selectedOnly, found).max();
}

double CResultCase::minimumSpringMomentResult(bool selectedOnly, bool& found) const
{
    return springs(true, selectedOnly, found).min();
}

double CResultCase::maximumSpringMomentResult(bool selectedOnly, bool& found) const
{
    return springs(true, selectedOnly, found).max();
}

// Takes the corners and the centre on both faces, ten values per plate, each in the plate's own
// axes. A stress outside psSx to psTzx leaves the Extreme empty, which reads as 0.
CResultCase::Extreme CResultCase::planarStresses(int stress, bool selectedOnly) const
{
    Extreme e;
    if (stress < psSx || stress > psTzx)
        return e;
    scan(CResultLayout::Kind::Plate, selectedOnly, e, [stress](const CResult& r, Extreme& x) {
        for (int location = 0; location < kPlanarLocations; ++location)
            for (int plane : {ppTop, ppBottom})
                x.add(r.stress(ETPlanarStress(stress), location, plane, false));
    });
    return e;
}

CResultCase::Extreme CResultCase::planarForces(int force, bool selectedOnly) const
{
    Extreme e;
    if (force < 0 || force >= kPlanarForces)
        return e;
    scan(CResultLayout::Kind::Plate, selectedOnly, e, [force](const CResult& r, Extreme& x) {
        for (int location = 0; location < kPlanarLocations; ++location)
            x.add(r.force(ETPlanarForce(force), location, false, false));
    });
    return e;
}

// Built at first use, and only for a case that was set with bearing pressures; null otherwise. The
// case owns the object and drops it in invalidate.
const CBearingPressures* CResultCase::bearingPressures() const
{
    if (!m_valid || !m_bearingPressures)
        return nullptr;
    if (!m_bearing)
        m_bearing = std::make_unique<CBearingPressures>(*this);
    return m_bearing.get();
}

CResultCase::Extreme CResultCase::planarBearingPressures(bool selectedOnly) const
{
    Extreme e;
    const CBearingPressures* bearing = bearingPressures();
    if (!bearing)
        return e;
    scan(CResultLayout::Kind::Plate, selectedOnly, e, [this, bearing](const CResult& r, Extreme& x) {
        // Plates that do not bear on the ground are left out, and so are corners without springs.
        // Adding their 0 would pull the minimum pressure down to 0. A node shared by several
        // plates is added more than once, which does not change an extreme.
        if (!bearing->bears(r.index()))
            return;
        for (int node : m_layout->plateCorners(r.index()))
            if (bearing->onSprings(node))
                x.add(bearing->atNode(node));
    });
    return e;
}

// The smallest and largest tension over the cables' stations, or that tension divided by the
// section's area: 100 over an area of 4 counts as 25.
CResultCase::Extreme CResultCase::cables(bool stress, bool selectedOnly) const
{
    // The stress needs the cable's section, so the walk goes over the model's cables.
    Extreme e;
    if (!m_valid)
        return e;
    // Cables are numbered from 1 and the walk ends at the first null.
    for (int i = 1; const CElement* cable = theModel.element(eeCable, i, selectedOnly); ++i) {
        const CResult* r = result(cable);
        if (!r || !r->isCable())
            continue;
        const double area = static_cast<const CCable*>(cable)->property().area(0);
        // Without a positive area there is no stress to give, and the division would yield an
        // infinity or a value of the wrong sign. The cable still counts when tensions are asked
        // for.
        if (stress && area <= 0.0)
            continue;
        for (int location = 1; location <= r->locations(); ++location) {
            const double tension = r->cableTensionAt(location);
            e.add(stress ? tension / area : tension);
        }
    }
    return e;
}

// With resultant each side adds one value, its total; otherwise it adds the force per length at
// each of its points. Sides without valid results are passed over.
CResultCase::Extreme CResultCase::areaSides(int kind, bool resultant, bool selectedOnly) const
{
    Extreme e;
    if (!m_valid || kind < 0 || kind >= CAreaSideResults::kKinds)
        return e;
    for (const CArea* area : theModel.areas(EScope::All)) {
        if (!area || !area->hasSideResultEntities())
            continue;
        for (int side = 1; side <= area->vertices(); ++side) {
            const CAreaSide* s = area->areaSide(side);
            // The selection applies to sides, not to areas, so all areas are walked and a selected
            // side counts even if its area is not selected.
            const CAreaSideResults* r =
                s && (!selectedOnly || s->isSelected()) ? areaSideResults(*area, side) : nullptr;
            if (!r || !r->valid())
                continue;
            if (resultant) {
                e.add(r->resultant(kind));
                continue;
            }
            for (int i = 0; i < r->points(); ++i)
                e.add(r->unitForce(kind, i));
        }
    }
    return e;
}

double CResultCase::minimumAreaUnitForce(int kind, bool selectedOnly) const
{
    return areaSides(kind, false, selectedOnly).min();
}

double CResultCase::maximumAreaUnitForce(int kind, bool selectedOnly) const
{
    return areaSides(kind, false, selectedOnly).max();
}

double CResultCase::minimumAreaResultant(int kind, bool selectedOnly) const
{
    return areaSides(kind, true, selectedOnly).min();
}

double CResultCase::maximumAreaResultant(int kind, bool selectedOnly) const
{
    return areaSides(kind, true, selectedOnly).max();
}

double CResultCase::minimumPlanarStressResult(int stress, bool selectedOnly) const
{
    return planarStresses(stress, selectedOnly).min();
}

double CResultCase::maximumPlanarStressResult(int stress, bool selectedOnly) const
{
    return planarStresses(stress, selectedOnly).max();
}

double CResultCase::minimumPlanarForceResult(int force, bool selectedOnly) const
{
    return planarForces(force, selectedOnly).min();
}

double CResultCase::maximumPlanarForceResult(int force, bool selectedOnly) const
{
    return planarForces(force, selectedOnly).max();
}

double CResultCase::minimumPlanarBearingPressureResult(bool selectedOnly) const
{
    return planarBearingPressures(selectedOnly).min();
}

double CResultCase::maximumPlanarBearingPressureResult(bool selectedOnly) const
{
    return planarBearingPressures(selectedOnly).max();
}

double CResultCase::minimumCableForce(bool selectedOnly) const
{
    return cables(false, selectedOnly).min();
}

double CResultCase::maximumCableForce(bool selectedOnly) const
{
    return cables(false, selectedOnly).max();
}

double CResultCase::minimumCableStress(bool selectedOnly) const
{
    return cables(true, selectedOnly).min();
}

double CResultCase::maximumCableStress(bool selectedOnly) const
{
    return cables(true, selectedOnly).max();
}

double CResultCase::appliedForceResultant(int dir) const
{
    const int d = ETDirToInt(dir);
    return m_valid && d >= 0 ? m_values.applied[size_t(d)] : 0.0;
}

double CResultCase::reactionResultant(int dir) const
{
    const int d = ETDirToInt(dir);
    if (!m_valid || d < 0)
        return 0.0;
    // A total delivered with the values takes precedence over summing the nodes' reactions.
    if (m_values.hasReactionTotal)
        return m_values.reactionTotal[size_t(d)];
    double sum = 0.0;
    for (int n = 0; n < m_layout->nodeCount(); ++n) {
        const double* r = &m_values.nodeReaction[6 * size_t(n)];
        if (d < 3) {
            sum += r[d];
            continue;
        }
        // Moment about the origin: the node's moment plus position x force, component d - 3.
        const int a = d - 3, b = (a + 1) % 3, c = (a + 2) % 3;
        sum += r[d] + m_layout->nodePosition(n, b) * r[c] - m_layout->nodePosition(n, c) * r[b];
    }
    return sum;
}

// The imbalance in one direction as a fraction of the forces at work. Loads of -100 carried by two
// upward reactions of 49.95 leave 0.1 over, and 0.1 / 100 gives 0.001.
double CResultCase::RelativeStaticsError(int dir) const
{
    const int d = ETDirToInt(dir);
    if (!m_valid || d < 0)
        return 0.0;
    // The error is measured against the size of the forces involved: the largest resultant of its
    // kind (forces, or moments) and the sum of the reactions' sizes, so that a case whose loads sum
    // to nothing (a temperature or a settlement) but whose reactions balance reads near 0, and a
    // direction in which nothing acts does not turn rounding into a large error. Moments are also
    // measured against the forces times the size of the model. Below a billionth of the largest
    // force a member or spring carries, a resultant is rounding.
    auto largest = [this](int first) {
        // first is 0 for the three forces and 3 for the three moments, which must not be mixed
        // since their units differ.
        double m = 0.0;
        for (int k = first; k < first + 3; ++k) {
            const int bit = IntToETDir(k);
            m = std::max({m, std::abs(appliedForceResultant(bit)), std::abs(reactionResultant(bit))});
        }
        return m;
    };
    // Adds up the length of each node's reaction vector, so opposite reactions do not cancel.
    // Reactions of 50 and -50 from a settlement have a resultant of 0 but give a scale of 100.
    auto reactions = [this](int first) {
        double sum = 0.0;
        const std::vector<double>& r = m_values.nodeReaction;
        for (size_t i = 0; i + 6 <= r.size(); i += 6)
            sum += std::hypot(r[i + size_t(first)], r[i + size_t(first) + 1], r[i + size_t(first) + 2]);
        return sum;
    };
    const double forces = std::max(largest(0), reactions(0));
    double scale = forces;
    if (d >= 3) {
        // The distance from the origin to the farthest node, because the moments are taken about
        // the origin. Forces far from it make large moments whose rounding is large as well.
        double size = 0.0;
        for (int n = 0; n < m_layout->nodeCount(); ++n)
            size = std::max(
                size,
                std::hypot(m_layout->nodePosition(n, 0), m_layout->nodePosition(n, 1), m_layout->nodePosition(n, 2)));
        scale = std::max({largest(3), reactions(3), forces * size});
    }
    double carried = 0.0;
    for (double f : m_values.memberEndForce)
        carried = std::max(carried, std::abs(f));
    for (double f : m_values.springForce)
        carried = std::max(carried, std::abs(f));
    scale = std::max(scale, 1e-9 * carried);
    // Applied loads and reactions have opposite signs at balance, so their sum is what is left
    // over. A scale of 0 means that nothing acts at all, and the answer is 0 instead of 0 divided
    // by 0.
    return scale > 0.0 ? std::abs(appliedForceResultant(dir) + reactionResultant(dir)) / scale : 0.0;
}

// Has the three translations only; a rotational direction answers 0.
double CResultCase::selfWeight(int dir) const
{
    const int d = ETDirToInt(dir);
    return m_valid && d >= 0 && d < 3 ? m_values.selfWeight[size_t(d)] : 0.0;
}

// The coordinate of the weight's centre along the given axis. It comes from the layout, not from
// this case's values.
double CResultCase::selfWeightLocation(int dir) const
{
    const int d = ETDirToInt(dir);
    return m_valid && d >= 0 && d < 3 ? m_layout->weightCentre(d) : 0.0;
}
