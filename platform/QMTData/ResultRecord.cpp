/*
 * Saves the valid result cases of a project to a stream and brings them back into a matching
 * project. write() puts down a version and a signature of the model, then the layouts, the cases
 * that refer to them by number, and last the project's envelope, leaving out envelope values that
 * the cases already give. read() fills only the record and checks counts and indices as it goes;
 * apply() then hands the content to a project if the signature and identifiers still agree.
 * write() and read() must match field by field, so a change to the format needs a higher kVersion
 * and a version test in read().
 */
#include "QMTData/ResultRecord.h"
#include "QMTData/WorkShares.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Element.h"
#include "QMTData/Envelope.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/RigidDiaphragm.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <optional>
#include <thread>
#include <unordered_set>

// One result case as read, held until apply() passes it to the project. layout is a place in
// m_layouts; type and timeType stay plain integers until read() has checked their range and
// apply() casts them to their enums.
struct CResultRecord::Case
{
    std::uint32_t loadCase = 0;
    double time = 0;
    int type = 0, timeType = 0;
    QString name;
    int combinationType = 0, seismicType = 0;
    bool bearing = false;
    std::uint32_t layout = 0;
    CResultCase::Values values;
};

// The project's envelope: its maximum and minimum with the cases each value came from.
struct CResultRecord::Envelope
{
    std::uint32_t layout = 0;
    // Index 0 is the maximum and 1 the minimum, one less than the argument of resultCase(). The
    // governing entry of the same index tells where the values came from.
    CResultCase::Values values[2];
    CResultCase::Governing governing[2];
};

namespace {

// 2: cables in the layout and their tensions and sags in every case. 3: rigid diaphragms and
// their motion. 4: the cables' tension along them. 5: plates (axes and thickness in the layout,
// forces per length in every case).
// 6: the nodes' velocities and accelerations; 7: sections along members; 8: a response case's
// combined reactions; 9: and its combined story forces; 10: the project's envelope; 11: the
// envelope's arrays whose values the cases above give are read back from them
constexpr std::uint16_t kVersion = 11;

static_assert(std::endian::native == std::endian::little, "the record's arrays are written as the machine holds them");

void writeArray(obfstream& out, const std::vector<double>& v)
{
    out << std::uint32_t(v.size());
    out.write(v.data(), std::int64_t(v.size() * sizeof(double)));
}

// Values along the members, in single precision: they are many, and a report or a drawing shows
// them to far fewer digits.
void writeSingles(obfstream& out, const std::vector<double>& v)
{
    // Narrowing halves the size and keeps about seven significant digits. readSingles() widens the
    // floats again, so a value may come back slightly changed.
    std::vector<float> f(v.begin(), v.end());
    out << std::uint32_t(f.size());
    out.write(f.data(), std::int64_t(f.size() * sizeof(float)));
}

bool readSingles(ibfstream& in, std::vector<double>& v)
{
    std::uint32_t n = 0;
    in >> n;
    // The count is tested against what the stream can hold before the buffer is sized, so a
    // damaged count fails the stream instead of asking for a huge allocation. A count of 1000 is
    // tested as 1000 items of 4 bytes.
    if (!in || !in.canHold(n, sizeof(float))) {
        in.setFailed();
        return false;
    }
    std::vector<float> f(n);
    in.read(f.data(), std::int64_t(n) * std::int64_t(sizeof(float)));
    v.assign(f.begin(), f.end());
    return bool(in);
}

bool readArray(ibfstream& in, std::vector<double>& v)
{
    std::uint32_t n = 0;
    in >> n;
    if (!in || !in.canHold(n, sizeof(double))) {
        in.setFailed();
        return false;
    }
    v.resize(n);
    in.read(v.data(), std::int64_t(n) * std::int64_t(sizeof(double)));
    return bool(in);
}

void writeIndices(obfstream& out, const std::vector<std::uint16_t>& v)
{
    out << std::uint32_t(v.size());
    out.write(v.data(), std::int64_t(v.size() * sizeof(std::uint16_t)));
}

bool readIndices(ibfstream& in, std::vector<std::uint16_t>& v)
{
    std::uint32_t n = 0;
    in >> n;
    if (!in || !in.canHold(n, sizeof(std::uint16_t))) {
        in.setFailed();
        return false;
    }
    v.resize(n);
    in.read(v.data(), std::int64_t(n) * std::int64_t(sizeof(std::uint16_t)));
    return bool(in);
}

// The arrays of an envelope's values kept in single precision (those along the members).
bool alongMembers(CResultCase::ValueArray a)
{
    using V = CResultCase::Values;
    // write(), read() and compare() all ask this one test, so the precision of an envelope's array
    // is settled here. A different answer changes the stream, and records already written would be
    // misread.
    return a == &V::stationForce || a == &V::stationDisplacement || a == &V::stationRotation || a == &V::stationStress;
}

// Whether two values are written as the same bytes (in single precision for values along the
// members).
bool sameWritten(double a, double b, bool single)
{
    // Bits are compared, not values: 0.0 and -0.0 differ, while two NaNs of the same pattern
    // match. 1.0 and 1.0 + 1e-12 match in single precision, where both round to 1.0f, but not in
    // double.
    if (single)
        return std::bit_cast<std::uint32_t>(float(a)) == std::bit_cast<std::uint32_t>(float(b));
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Which arrays of an envelope's maximum and minimum the result cases written before it give value
// for value: every value of such an array is, as written, the value that the case it came from
// holds at the same place, so the reader takes it from there and the record keeps only where
// each value came from. The members' stresses are not written with the cases (the reader works
// them out from the forces) and are always written.
class EnvelopeFromCases
{
public:
    // Starts by assuming that an array can be taken from the cases and lets compare() strike it
    // out at the first mismatch. The sizes must agree because the reader sizes the values by the
    // number of source indices. governing() must not be null for either extreme, which write()
    // tests beforehand.
    explicit EnvelopeFromCases(const CEnvelopeResultCase* envelope) : m_envelope(envelope)
    {
        for (int k = 0; k < 2; ++k) {
            const CResultCase& rc = *envelope->resultCase(k + 1);
            m_written[k].assign(rc.governing()->sources.size(), false);
            for (int a = 0; a < CResultCase::kEnvelopeArrays; ++a) {
                const auto [values, sources] = CResultCase::envelopeArrays[a];
                m_from[k][a] = values != &CResultCase::Values::stationStress
                    && (rc.values().*values).size() == (rc.governing()->*sources).size();
            }
        }
    }

    // A case as written: its values, and those along the members as worked out for writing.
    void compare(const CResultCase& rc, const std::vector<double>* stations[3])
    {
        using V = CResultCase::Values;
        for (int k = 0; k < 2; ++k) {
            const CResultCase& extreme = *m_envelope->resultCase(k + 1);
            const CResultCase::Governing& g = *extreme.governing();
            // Finds the source that stands for this case, by load case and exact time. A case that
            // is not among the sources governs no value of this extreme and is passed over.
            std::size_t s = 0;
            while (s < g.sources.size()
                   && !(g.sources[s].loadCase == rc.owner()->id() && g.sources[s].time == rc.time()))
                ++s;
            if (s == g.sources.size())
                continue;
            m_written[k][s] = true;
            for (int a = 0; a < CResultCase::kEnvelopeArrays; ++a) {
                const auto [values, sources] = CResultCase::envelopeArrays[a];
                if (!m_from[k][a])
                    continue;
                // Values along the members come from the arrays worked out for writing, because
                // the case itself may keep results only at the member ends and have empty station
                // arrays.
                const std::vector<double>& mine = values == &V::stationForce ? *stations[0]
                    : values == &V::stationDisplacement                      ? *stations[1]
                    : values == &V::stationRotation                          ? *stations[2]
                                                                             : rc.values().*values;
                const std::vector<double>& theirs = extreme.values().*values;
                const std::vector<std::uint16_t>& from = g.*sources;
                const bool single = alongMembers(values);
                // Only the places this case governs are compared, and the loop stops once the
                // array is struck out. With indices 0, 1, 0 and s = 0, places 0 and 2 are checked
                // and place 1 is left to the case of source 1. The size test comes first so that
                // mine[j] stays in range.
                for (std::size_t j = 0; j < from.size() && m_from[k][a]; ++j)
                    if (from[j] == s && (mine.size() != theirs.size() || !sameWritten(mine[j], theirs[j], single)))
                        m_from[k][a] = false;
            }
        }
    }

    // After every case: whether array a of extreme k (0 the maximum, 1 the minimum) is given by
    // the cases written.
    bool fromCases(int k, int a) const
    {
        // Having no mismatch is not enough: a source whose case was not written would leave the
        // reader nothing to take, so each index in use must point at a source that compare() has
        // marked. An empty array passes.
        if (!m_from[k][a])
            return false;
        const auto sources = CResultCase::envelopeArrays[a].second;
        const std::vector<std::uint16_t>& from = m_envelope->resultCase(k + 1)->governing()->*sources;
        return std::all_of(from.begin(), from.end(),
                           [&](std::uint16_t s) { return s < m_written[k].size() && m_written[k][s]; });
    }

private:
    const CEnvelopeResultCase* m_envelope;
    std::vector<bool> m_written[2];
    bool m_from[2][CResultCase::kEnvelopeArrays] = {};
};

// FNV-1a over the bytes of values.
struct Hash
{
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n)
    {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    // Hashes the object's own bytes, so the width of the type affects the result; signature()
    // casts its enums and counters to 32 bits to fix that width. Use it only for types without
    // padding.
    template <class T>
    void add(T v)
    {
        bytes(&v, sizeof v);
    }
    void add(const QString& s) { bytes(s.utf16(), std::size_t(s.size()) * 2); }
};

// The values at every station of the members of a case that keeps them only at the members'
// ends (worked out through the layout's member recovery), on a few threads: the members are
// independent and the recovery only reads.
struct Stations
{
    std::vector<double> force, displacement, rotation;
};

void fillStations(const CResultCase& rc, Stations& out)
{
    const CResultCase::Values& v = rc.values();
    const CResultLayout* layout = rc.layout();
    const CMemberRecovery* recovery = layout ? layout->memberRecovery() : nullptr;
    // A case that keeps station values is copied as it is. So is one with no recovery to work them
    // out, such as a case restored by apply(), since read() gives its layouts none; its arrays may
    // then be empty.
    if (!v.stationForce.empty() || !recovery || layout->stationCount() == 0) {
        out.force = v.stationForce;
        out.displacement = v.stationDisplacement;
        out.rotation = v.stationRotation;
        return;
    }
    const CMemberRecovery::Case c{v.nodeDisplacement.data(), v.memberEndForce.data(), v.memberDeformation.data(),
                                  &v.memberLoads};
    const std::size_t n = std::size_t(layout->stationCount());
    // A station has six force values, three of displacement and three of rotation, so station 5
    // holds forces 30 to 35 and displacements 15 to 17. Sizing comes before the work is shared
    // out: members own separate runs of stations, so the shares write to different elements and
    // none reallocates.
    out.force.resize(6 * n);
    out.displacement.resize(3 * n);
    out.rotation.resize(3 * n);
    const auto members = [&](int from, int to) {
        for (int m = from; m < to; ++m)
            for (int k = 0; k < layout->memberStations(m); ++k) {
                const std::size_t s = std::size_t(layout->memberFirstStation(m) + k);
                const double x = layout->stationPosition(m, k);
                recovery->forces(c, m, x, &out.force[6 * s]);
                recovery->displacements(c, m, x, &out.displacement[3 * s], &out.rotation[3 * s]);
            }
    };
    RunInShares(layout->memberCount(), 2000, members);
}

} // namespace

CResultRecord::CResultRecord() = default;
CResultRecord::~CResultRecord() = default;

// Drops everything, the signature included. read() calls it at the start and on failure, and
// apply() after handing the values over, so a failed or used record is empty.
void CResultRecord::clear()
{
    m_signature = 0;
    m_layouts.clear();
    m_cases.clear();
    m_envelope.reset();
}

bool CResultRecord::isEmpty() const
{
    // The cases alone decide: a record with layouts but no cases counts as empty, and apply()
    // refuses it as well.
    return m_cases.empty();
}

// Covers the structure type, the nodes with their positions, the elements with their kind and
// nodes, and the load cases with their kind and name. Nothing else about an element or a load case
// is fed in, so other changes leave the signature as it was. The order in which the objects are
// listed counts too.
std::uint64_t CResultRecord::signature(const CModel& model, const CProject& project, int structureType)
{
    Hash h;
    h.add(std::int32_t(structureType));
    for (int i = 1; const CNode* n = model.node(i, false); ++i) {
        h.add(n->id());
        h.add(n->x());
        h.add(n->y());
        h.add(n->z());
    }
    for (int kind = 0; kind < eeCount; ++kind)
        for (int i = 1; const CElement* e = model.element(kind, i, false); ++i) {
            h.add(std::int32_t(kind));
            h.add(e->id());
            // An empty slot adds a 0, so slots holding 5, none, 7 hash differently from 5, 7,
            // none.
            for (int k = 1; k <= e->nodeSlots(); ++k)
                h.add(e->node(k) ? e->node(k)->id() : 0u);
        }
    for (int i = 1; const CLoadCase* lc = project.anyLoadCase(i); ++i) {
        h.add(lc->id());
        h.add(std::int32_t(lc->kind()));
        h.add(lc->name());
    }
    return h.h;
}

bool CResultRecord::hasResults(const CProject& project)
{
    return project.haveAnyResults();
}

void CResultRecord::write(obfstream& out, const CModel& model, const CProject& project, int structureType,
                          std::int64_t limit)
{
    // Past the limit the stream fails, and nothing more is written or worked out.
    auto full = [&] {
        // A negative limit means no limit, and a stream exactly at the limit may go on. The answer
        // is also true when the stream had already failed for another reason.
        if (limit >= 0 && out.size() > limit)
            out.setFailed();
        return !out;
    };
    out << kVersion << signature(model, project, structureType);
    // The layouts, each once, in the order the cases first use them.
    std::map<const CResultLayout*, std::uint32_t> index;
    std::vector<const CResultLayout*> layouts;
    std::vector<const CResultCase*> cases;
    // The cases are gathered before they are written because the layouts go first and need their
    // numbers. count(true) takes in the two envelopes of each load case.
    for (int i = 1; const CLoadCase* lc = project.anyLoadCase(i); ++i)
        for (int k = 1; k <= lc->results().count(true); ++k) {
            const CResultCase* rc = lc->results().at(k);
            if (!rc || !rc->isValid() || !rc->layout())
                continue;
            cases.push_back(rc);
            // emplace() leaves an existing entry alone, so a layout is numbered at its first use:
            // cases with layouts A, B, A get 0, 1, 0, and two layouts are listed.
            if (index.emplace(rc->layout(), std::uint32_t(layouts.size())).second)
                layouts.push_back(rc->layout());
        }
    const CEnvelopeResultCase* envelope = project.envelope().envelopeCase();
    // Both extremes need their sources, which are dereferenced below without another test. The
    // maximum's layout serves for both and joins the list if no case has brought it in.
    const bool withEnvelope =
        envelope->isValid() && envelope->maximum()->governing() && envelope->minimum()->governing();
    if (withEnvelope && index.emplace(envelope->maximum()->layout(), std::uint32_t(layouts.size())).second)
        layouts.push_back(envelope->maximum()->layout());
    out << std::uint32_t(layouts.size());
    for (const CResultLayout* l : layouts) {
        if (full())
            return;
        out << std::uint32_t(l->nodeCount());
        for (int i = 0; i < l->nodeCount(); ++i)
            out << l->nodeId(i) << l->nodePosition(i, 0) << l->nodePosition(i, 1) << l->nodePosition(i, 2);
        out << std::uint32_t(l->memberCount());
        for (int i = 0; i < l->memberCount(); ++i) {
            out << l->memberId(i);
            for (int a = 0; a < 3; ++a)
                for (int c = 0; c < 3; ++c)
                    out << l->memberAxis(i, a, c);
            out << std::uint32_t(l->memberStations(i));
            for (int k = 0; k < l->memberStations(i); ++k)
                out << l->stationPosition(i, k);
            const CResultLayout::Section& s = l->memberSection(i);
            out << s.area << s.syPlusZ << s.syMinusZ << s.szPlusY << s.szMinusY;
            // The section at each station where it varies along the member.
            const bool varies = l->hasStationSections(i);
            // A count of 0 says that one section holds for the whole member; otherwise the count
            // equals the stations, and read() accepts no other number.
            out << std::uint32_t(varies ? l->memberStations(i) : 0);
            for (int k = 0; varies && k < l->memberStations(i); ++k) {
                const CResultLayout::Section& t = l->memberSection(i, k);
                out << t.area << t.syPlusZ << t.syMinusZ << t.szPlusY << t.szMinusY;
            }
        }
        out << std::uint32_t(l->springCount());
        for (int i = 0; i < l->springCount(); ++i)
            out << l->springId(i) << l->springIsRotational(i);
        out << std::uint32_t(l->cableCount());
        for (int i = 0; i < l->cableCount(); ++i)
            out << l->cableId(i);
        out << std::uint32_t(l->diaphragmCount());
        for (int i = 0; i < l->diaphragmCount(); ++i)
            out << l->diaphragmId(i);
        out << std::uint32_t(l->plateCount());
        for (int i = 0; i < l->plateCount(); ++i) {
            out << l->plateId(i) << l->plateThickness(i);
            for (int a = 0; a < 3; ++a)
                for (int c = 0; c < 3; ++c)
                    out << l->plateAxis(i, a, c);
            for (int k : l->plateCorners(i))
                out << std::int32_t(k);
        }
        out << l->weight() << l->weightCentre(0) << l->weightCentre(1) << l->weightCentre(2);
    }
    std::optional<EnvelopeFromCases> givenByCases;
    if (withEnvelope)
        givenByCases.emplace(envelope);
    out << std::uint32_t(cases.size());
    for (const CResultCase* rc : cases) {
        if (full())
            return;
        out << rc->owner()->id() << rc->time() << std::int32_t(rc->type()) << std::int32_t(rc->timeType()) << rc->name()
            << std::int32_t(rc->combinationType()) << std::int32_t(rc->seismicType()) << rc->hasBearingPressures()
            << index[rc->layout()];
        const CResultCase::Values& v = rc->values();
        // Worked out for one case at a time and dropped at the end of the pass, so the full
        // station values of all cases are not held in memory together.
        Stations stations;
        fillStations(*rc, stations);
        for (const std::vector<double>* a : {&v.nodeDisplacement, &v.nodeReaction, &v.memberEndForce})
            writeArray(out, *a);
        for (const std::vector<double>* a : {&stations.force, &stations.displacement, &stations.rotation})
            writeSingles(out, *a);
        if (givenByCases) {
            const std::vector<double>* along[3] = {&stations.force, &stations.displacement, &stations.rotation};
            givenByCases->compare(*rc, along);
        }
        for (const std::vector<double>* a :
             {&v.springForce, &v.springDeformation, &v.cableForce, &v.cableSag, &v.diaphragmMotion, &v.cableTension,
              &v.plateForce, &v.nodeVelocity, &v.nodeAcceleration})
            writeArray(out, *a);
        for (double d : v.applied)
            out << d;
        for (double d : v.selfWeight)
            out << d;
        out << v.hasReactionTotal;
        for (double d : v.reactionTotal)
            out << d;
        for (const std::vector<double>& a : v.storyForce)
            writeArray(out, a);
    }
    // The flag is written even without an envelope, because read() looks for it in every record
    // from version 10 on.
    out << withEnvelope;
    if (full() || !withEnvelope)
        return;
    out << index[envelope->maximum()->layout()];
    for (int k = 1; k <= 2; ++k) {
        const CResultCase& rc = *envelope->resultCase(k);
        const CResultCase::Governing& g = *rc.governing();
        out << std::uint32_t(g.sources.size());
        for (const CResultCase::Source& from : g.sources)
            out << from.loadCase << from.time << from.name;
        for (int a = 0; a < CResultCase::kEnvelopeArrays; ++a) {
            const auto [values, sources] = CResultCase::envelopeArrays[a];
            // compare() has seen every case by now, so the answer is final. For an array the cases
            // give, only the flag and the source indices are written; the indices follow in either
            // event, since the reader picks the values by them.
            const bool given = givenByCases->fromCases(k - 1, a);
            out << given;
            if (!given && alongMembers(values))
                writeSingles(out, rc.values().*values);
            else if (!given)
                writeArray(out, rc.values().*values);
            writeIndices(out, g.*sources);
        }
    }
    full();
}

// Answers whether the whole record was read. On failure the record is left empty and the stream
// failed, and no project is touched before apply(). A version above kVersion is refused, since its
// fields are not known here.
bool CResultRecord::read(ibfstream& in)
{
    clear();
    std::uint16_t version = 0;
    in >> version;
    if (!in || version < 1 || version > kVersion) {
        in.setFailed();
        return false;
    }
    in >> m_signature;
    std::uint32_t layouts = 0;
    in >> layouts;
    if (!in || !in.canHold(layouts, 16)) {
        in.setFailed();
        clear();
        return false;
    }
    for (std::uint32_t l = 0; l < layouts && in; ++l) {
        auto layout = std::make_shared<CResultLayout>();
        std::uint32_t nodes = 0;
        in >> nodes;
        // 28 bytes make one node: a 4-byte identifier and three 8-byte coordinates. Breaking off
        // here leaves the layout out of m_layouts, and the size test after the loop then fails the
        // read.
        if (!in.canHold(nodes, 28))
            break;
        for (std::uint32_t i = 0; i < nodes && in; ++i) {
            std::uint32_t id = 0;
            double x = 0, y = 0, z = 0;
            in >> id >> x >> y >> z;
            if (in && (layout->find(id) || id == 0))
                in.setFailed();
            if (in)
                layout->addNode(id, x, y, z);
        }
        std::uint32_t members = 0;
        in >> members;
        if (!in.canHold(members, 120))
            break;
        for (std::uint32_t i = 0; i < members && in; ++i) {
            std::uint32_t id = 0, stations = 0;
            double axes[3][3];
            in >> id;
            for (auto& row : axes)
                for (double& d : row)
                    in >> d;
            in >> stations;
            // find() looks through every kind, so a member may not reuse a node's identifier. A
            // member without stations is refused, as addMember() expects at least one.
            if (!in || stations == 0 || !in.canHold(stations, 8) || layout->find(id) || id == 0) {
                in.setFailed();
                break;
            }
            std::vector<double> at(stations);
            for (double& d : at)
                in >> d;
            CResultLayout::Section s;
            in >> s.area >> s.syPlusZ >> s.syMinusZ >> s.szPlusY >> s.szMinusY;
            std::vector<CResultLayout::Section> along;
            if (version >= 7) {
                std::uint32_t count = 0;
                in >> count;
                // With 5 stations only 0 and 5 pass. addMember() would take any other length as a
                // section that does not vary.
                if (in && count != 0 && count != stations) {
                    in.setFailed();
                    break;
                }
                along.resize(count);
                for (CResultLayout::Section& t : along)
                    in >> t.area >> t.syPlusZ >> t.syMinusZ >> t.szPlusY >> t.szMinusY;
            }
            if (in)
                layout->addMember(id, axes, at, s, along);
        }
        std::uint32_t springs = 0;
        in >> springs;
        if (!in.canHold(springs, 5))
            break;
        for (std::uint32_t i = 0; i < springs && in; ++i) {
            std::uint32_t id = 0;
            bool rotational = false;
            in >> id >> rotational;
            if (in && (layout->find(id) || id == 0))
                in.setFailed();
            if (in)
                layout->addSpring(id, rotational);
        }
        // Objects known by identifier alone, written by the versions from since on: cables (2),
        // rigid diaphragms (3).
        const auto readIds = [&](std::uint16_t since, int (CResultLayout::*add)(std::uint32_t)) {
            // Stays 0 for a record older than since, so the layout gets none of these objects. A
            // false answer means the count cannot fit; other failures show in the state of the
            // stream.
            std::uint32_t count = 0;
            if (version >= since) {
                in >> count;
                if (!in.canHold(count, 4))
                    return false;
            }
            for (std::uint32_t i = 0; i < count && in; ++i) {
                std::uint32_t id = 0;
                in >> id;
                if (in && (layout->find(id) || id == 0))
                    in.setFailed();
                if (in)
                    (layout.get()->*add)(id);
            }
            return true;
        };
        if (!readIds(2, &CResultLayout::addCable) || !readIds(3, &CResultLayout::addDiaphragm))
            break;
        std::uint32_t plates = 0;
        if (version >= 5)
            in >> plates;
        // 100 bytes make one plate: 4 for the identifier, 8 for the thickness, 72 for the axes and
        // 16 for the corners. Below version 5 the count stays 0.
        if (!in.canHold(plates, 100))
            break;
        for (std::uint32_t i = 0; i < plates && in; ++i) {
            std::uint32_t id = 0;
            double thickness = 0.0, axes[3][3] = {};
            in >> id >> thickness;
            for (auto& row : axes)
                for (double& x : row)
                    in >> x;
            std::array<int, 4> corners{};
            for (int k = 0; k < 4; ++k) {
                // Corners 3, 4, 5, -1 pass as a triangle, while a -1 in one of the first three
                // places fails. The nodes come before the plates in the stream, so the node count
                // is complete here.
                std::int32_t c = -1;
                in >> c;
                // Three corners at least, each a node of the layout.
                if (c < (k == 3 ? -1 : 0) || c >= layout->nodeCount())
                    in.setFailed();
                corners[size_t(k)] = c;
            }
            if (in && (layout->find(id) || id == 0))
                in.setFailed();
            if (in)
                layout->addPlate(id, axes, thickness, corners);
        }
        double weight = 0, cx = 0, cy = 0, cz = 0;
        in >> weight >> cx >> cy >> cz;
        layout->setWeight(weight, cx, cy, cz);
        m_layouts.push_back(std::move(layout));
    }
    std::uint32_t cases = 0;
    // A layout loop that broke off has stored fewer layouts than announced, so the sizes reveal it
    // even where the stream itself reports no failure.
    if (in && m_layouts.size() == layouts)
        in >> cases;
    else
        in.setFailed();
    if (!in || !in.canHold(cases, 100)) {
        in.setFailed();
        clear();
        return false;
    }
    for (std::uint32_t k = 0; k < cases && in; ++k) {
        Case c;
        std::int32_t type = 0, timeType = 0, combination = 0, seismic = 0;
        in >> c.loadCase >> c.time >> type >> timeType >> c.name >> combination >> seismic >> c.bearing >> c.layout;
        c.type = type;
        c.timeType = timeType;
        c.combinationType = combination;
        c.seismicType = seismic;
        CResultCase::Values& v = c.values;
        // The fields come in the order write() puts them. Each version test passes over arrays
        // that an older record does not have, and these stay empty. The single reads are not
        // checked one by one, because a failed stream is caught below before the case is kept.
        for (std::vector<double>* a : {&v.nodeDisplacement, &v.nodeReaction, &v.memberEndForce})
            readArray(in, *a);
        for (std::vector<double>* a : {&v.stationForce, &v.stationDisplacement, &v.stationRotation})
            readSingles(in, *a);
        for (std::vector<double>* a : {&v.springForce, &v.springDeformation})
            readArray(in, *a);
        if (version >= 2)
            for (std::vector<double>* a : {&v.cableForce, &v.cableSag})
                readArray(in, *a);
        if (version >= 3)
            readArray(in, v.diaphragmMotion);
        if (version >= 4)
            readArray(in, v.cableTension);
        if (version >= 5)
            readArray(in, v.plateForce);
        if (version >= 6)
            for (std::vector<double>* a : {&v.nodeVelocity, &v.nodeAcceleration})
                readArray(in, *a);
        for (double& d : v.applied)
            in >> d;
        for (double& d : v.selfWeight)
            in >> d;
        if (version >= 8) {
            in >> v.hasReactionTotal;
            for (double& d : v.reactionTotal)
                in >> d;
        }
        if (version >= 9)
            for (std::vector<double>& a : v.storyForce)
                readArray(in, a);
        // apply() uses layout as an index and casts both types to enums without testing them
        // again, so all three must be in range before the case is stored.
        if (!in || c.layout >= m_layouts.size() || type < ercStatic || type > ercTimeHistory || timeType < 0
            || timeType >= ertCount) {
            in.setFailed();
            break;
        }
        m_cases.push_back(std::move(c));
    }
    bool withEnvelope = false;
    if (in && version >= 10)
        in >> withEnvelope;
    if (in && withEnvelope) {
        auto e = std::make_unique<Envelope>();
        in >> e->layout;
        if (in && e->layout >= m_layouts.size())
            in.setFailed();
        for (int k = 0; k < 2 && in; ++k) {
            std::uint32_t sources = 0;
            in >> sources;
            // The indices into the sources are 16 bits wide, which bounds how many there may be.
            // An extreme without any source is refused.
            if (!in || sources == 0 || sources > 0xFFFF || !in.canHold(sources, 16)) {
                in.setFailed();
                break;
            }
            e->governing[k].sources.resize(sources);
            for (CResultCase::Source& from : e->governing[k].sources)
                in >> from.loadCase >> from.time >> from.name;
            for (const auto& [values, indices] : CResultCase::envelopeArrays) {
                // Stays false for version 10, whose envelopes hold every array in full.
                bool given = false;
                if (version >= 11)
                    in >> given;
                if (!given && alongMembers(values))
                    readSingles(in, e->values[k].*values);
                else if (!given)
                    readArray(in, e->values[k].*values);
                readIndices(in, e->governing[k].*indices);
                // Runs after the indices are read, since they tell which case gives each value and
                // how many values there are. It also needs m_cases to be complete. A false answer
                // fails the whole record, not just the envelope.
                if (in && given && !valuesFromCases(e->governing[k], indices, values, e->values[k]))
                    in.setFailed();
            }
        }
        m_envelope = std::move(e);
    }
    if (!in) {
        clear();
        return false;
    }
    return true;
}

// Rebuilds an array that was left out of the record: value j is taken from place j of the case
// that index j names. Indices 1, 0 give the first value of source 1's case, then the second value
// of source 0's case.
bool CResultRecord::valuesFromCases(const CResultCase::Governing& governing, CResultCase::SourceArray indices,
                                    CResultCase::ValueArray values, CResultCase::Values& envelope) const
{
    // The case each source stands for, among those read.
    std::vector<const Case*> cases(governing.sources.size(), nullptr);
    // Times are compared exactly, just as compare() matched them for writing. A source without a
    // case stays null, which matters only if an index points at it. If several cases match, the
    // last one is used.
    for (std::size_t s = 0; s < cases.size(); ++s)
        for (const Case& c : m_cases)
            if (c.loadCase == governing.sources[s].loadCase && c.time == governing.sources[s].time)
                cases[s] = &c;
    const std::vector<std::uint16_t>& from = governing.*indices;
    std::vector<double>& out = envelope.*values;
    out.resize(from.size());
    for (std::size_t j = 0; j < from.size(); ++j) {
        const Case* c = from[j] < cases.size() ? cases[from[j]] : nullptr;
        // The lengths must agree, or place j would not stand for the same quantity in the case and
        // in the envelope.
        if (!c || (c->values.*values).size() != from.size())
            return false;
        out[j] = (c->values.*values)[j];
    }
    return true;
}

// Answers true when every case has gone into the project. The early exits leave project and record
// as they were; once cases are being handed over, the record is cleared whatever the outcome, so
// another attempt needs a new read().
bool CResultRecord::apply(const CModel& model, CProject& project, int structureType)
{
    if (m_cases.empty() || signature(model, project, structureType) != m_signature)
        return false;
    // Every object of the layouts and every case must be there.
    std::unordered_set<std::uint32_t> ids;
    // Identifiers of all kinds go into one set, so the test below asks whether an identifier
    // exists, not whether it still names the same kind of object.
    for (int i = 1; const CNode* n = model.node(i, false); ++i)
        ids.insert(n->id());
    for (int kind = 0; kind < eeCount; ++kind)
        for (int i = 1; const CElement* e = model.element(kind, i, false); ++i)
            ids.insert(e->id());
    for (int i = 1; const CRigidDiaphragm* d = model.rigidDiaphragm(i, false); ++i)
        ids.insert(d->id());
    for (const auto& l : m_layouts)
        for (auto kind : {CResultLayout::Kind::Node, CResultLayout::Kind::Member, CResultLayout::Kind::Spring,
                          CResultLayout::Kind::Cable, CResultLayout::Kind::Diaphragm, CResultLayout::Kind::Plate})
            for (int i = 0; i < l->count(kind); ++i)
                if (!ids.count(l->id(kind, i)))
                    return false;
    // Both checks finish before the first case is set, so a missing object or load case cannot
    // leave the project partly filled.
    for (const Case& c : m_cases)
        if (!project.loadCaseById(c.loadCase))
            return false;
    bool ok = true;
    for (Case& c : m_cases) {
        CLoadCase* lc = project.loadCaseById(c.loadCase);
        CResultCase* rc = lc->results().obtain(c.time, ETResultCase(c.type), ETResultTime(c.timeType));
        if (!rc
            || !rc->setResults(c.name, m_layouts[c.layout], std::move(c.values), c.combinationType, c.seismicType,
                               c.bearing)) {
            // One refused case invalidates all results, those set in earlier passes included, so
            // the project does not end up with only part of the record.
            project.invalidateAllResults();
            ok = false;
            break;
        }
    }
    // An envelope that does not fit its layout is left out; the results it was taken over stay.
    if (ok && m_envelope)
        project.envelope().restore(m_layouts[m_envelope->layout], std::move(m_envelope->values[0]),
                                   std::move(m_envelope->governing[0]), std::move(m_envelope->values[1]),
                                   std::move(m_envelope->governing[1]));
    // The values now belong to the project.
    clear();
    return ok;
}
