/*
 * Answers influence questions by solving the open project once for a group of loaded members and
 * reading each answer from the kept results. influence() looks in m_sets for a set that holds the
 * loaded member at the same station count, and calls solve() when there is none; prepare() fills
 * m_sets ahead, so that several members share one set. A set works on a snapshot and does not
 * follow later edits of the project: forget() must be called before a changed model is analysed
 * anew.
 */
#include "QMTEngineering/InfluenceLines.h"

#include "QMTData/Member.h"
#include "QMTData/Node.h"
#include "QMTEngineering/ModelMapper.h"
#include "QMTEngineering/fea/LinearStaticAnalysis.h"

#include <algorithm>
#include <unordered_map>

// loaded and firstCase run in parallel, though firstCase stays shorter when solve() gives up
// early.
struct CInfluenceLines::Set
{
    int stations = 0;
    std::vector<std::uint32_t> loaded; // member ids
    std::vector<int> firstCase;        // of each loaded member
    std::vector<double> length;        // of each model member, between its ends
    std::unordered_map<std::uint32_t, int> nodeIndex, memberIndex;
    std::unique_ptr<CAnalysisSnapshot> snapshot;
    std::unique_ptr<CLinearStaticAnalysis> analysis;
    // Stays false when solve() returns before the analysis has run; influence() then answers false
    // for every loaded member of the set.
    bool ok = false;
};

namespace {
// Turns a single direction bit into its index, 0 to 5: 4 gives 2. Zero or several bits at once,
// such as 3, give -1, which influence() refuses.
int axisOf(int direction)
{
    for (int a = 0; a < 6; ++a)
        if (direction == 1 << a)
            return a;
    return -1;
}
} // namespace

CInfluenceLines::CInfluenceLines() = default;
CInfluenceLines::~CInfluenceLines() = default;

void CInfluenceLines::forget()
{
    m_sets.clear();
}

void CInfluenceLines::prepare(const std::vector<const CMember*>& loaded, int stations)
{
    std::vector<const CMember*> todo;
    // Skips nulls, repeats and members already held at this station count, failed sets included,
    // so that only new members cost an analysis.
    for (const CMember* m : loaded)
        if (m && !find(m->id(), stations) && std::find(todo.begin(), todo.end(), m) == todo.end())
            todo.push_back(m);
    if (!todo.empty())
        solve(todo, stations);
}

CInfluenceLines::Set* CInfluenceLines::find(std::uint32_t loaded, int stations) const
{
    for (const auto& s : m_sets)
        if (s->stations == stations && std::find(s->loaded.begin(), s->loaded.end(), loaded) != s->loaded.end())
            return s.get();
    return nullptr;
}

CInfluenceLines::Set* CInfluenceLines::solve(const std::vector<const CMember*>& loaded, int stations)
{
    auto set = std::make_unique<Set>();
    set->stations = stations;
    for (const CMember* m : loaded)
        set->loaded.push_back(m->id());
    Set* s = set.get();
    // Stored before the work starts, so that an early return below leaves a failed set that find()
    // still meets; the same question is then not analysed again until forget().
    m_sets.push_back(std::move(set));
    ++m_analyses;

    s->snapshot = CModelMapper::snapshot();
    CAnalysisSnapshot& snap = *s->snapshot;
    if (snap.problemCode() != TASK_SUCCESS)
        return s;
    CAnalysisModel& model = snap.model;
    for (size_t i = 0; i < snap.nodeIds.size(); ++i)
        s->nodeIndex[snap.nodeIds[i]] = int(i);
    for (size_t i = 0; i < snap.memberIds.size(); ++i)
        s->memberIndex[snap.memberIds[i]] = int(i);
    s->length.resize(model.members.size(), 0.0);
    for (size_t i = 0; i < model.members.size(); ++i) {
        const auto& m = model.members[i];
        if (m.node1 >= 0 && m.node2 >= 0)
            s->length[i] =
                (model.nodes[size_t(m.node2)].position + m.offset2 - model.nodes[size_t(m.node1)].position - m.offset1)
                    .norm();
    }

    // The unit load at every station of every loaded member: one load case each.
    model.loadCases.clear();
    // The snapshot carries the project's own method, which may be P-delta or second order; only
    // this copy is changed.
    model.staticMethod = CAnalysisModel::StaticMethod::FirstOrder;
    const int vertical = std::clamp(model.verticalAxis, 0, 2);
    for (std::uint32_t id : s->loaded) {
        s->firstCase.push_back(int(model.loadCases.size()));
        const auto it = s->memberIndex.find(id);
        if (it == s->memberIndex.end())
            return s; // a member the analysis does not take (a cable, a deleted member)
        const double L = s->length[size_t(it->second)];
        for (int k = 0; k < stations; ++k) {
            CAnalysisModel::LoadCase lc;
            lc.name = "Unit load " + std::to_string(k + 1);
            CAnalysisModel::MemberLoad ml;
            ml.member = it->second;
            ml.type = CAnalysisModel::MemberLoadType::Point;
            ml.direction = 1u << vertical;
            ml.global = true;
            ml.fullSpan = false;
            ml.value1 = -1.0;
            // With L = 12 and 5 stations the loads stand at 0, 3, 6, 9 and 12; a single station
            // stands at the member's start, which also avoids a division by zero.
            ml.start = stations > 1 ? L * k / (stations - 1) : 0.0;
            lc.memberLoads.push_back(ml);
            model.loadCases.push_back(std::move(lc));
        }
    }

    CLinearStaticAnalysis::Options options;
    options.memberStationCounts = snap.stationCounts;
    options.forceTolerance = std::max(snap.forceTolerance, 1e-10);
    options.displacementTolerance = std::max(snap.displacementTolerance, 1e-10);
    options.iterationLimit = snap.iterationLimit;
    s->analysis = std::make_unique<CLinearStaticAnalysis>(model, options);
    const ETTaskError e = s->analysis->run();
    s->ok = taskErrorLeavesResults(e);
    return s;
}

bool CInfluenceLines::influence(ETResponse response, const CMember* member, const CNode* node, double distance,
                                int direction, const CMember& loaded, int stations, std::vector<double>& out)
{
    out.clear();
    if (stations < 1)
        return false;
    Set* s = find(loaded.id(), stations);
    if (!s)
        s = solve({&loaded}, stations);
    if (!s->ok)
        return false;
    const size_t which = size_t(std::find(s->loaded.begin(), s->loaded.end(), loaded.id()) - s->loaded.begin());
    if (which >= s->firstCase.size())
        return false;
    const int first = s->firstCase[which];
    const int axis = axisOf(direction);
    const CAnalysisResults& r = s->analysis->results();

    int index = -1;
    double x = 0.0;
    if (response == irMemberDisplacement || response == irMemberForce) {
        const auto it = member ? s->memberIndex.find(member->id()) : s->memberIndex.end();
        // Displacements along a member are answered for the translations only, axes 0 to 2, while
        // member forces take all six.
        if (it == s->memberIndex.end() || axis < 0 || (response == irMemberDisplacement && axis > 2))
            return false;
        index = it->second;
        x = std::clamp(distance, 0.0, s->length[size_t(index)]);
    } else {
        const auto it = node ? s->nodeIndex.find(node->id()) : s->nodeIndex.end();
        if (it == s->nodeIndex.end() || axis < 0)
            return false;
        index = it->second;
    }
    out.resize(size_t(stations));
    for (int k = 0; k < stations; ++k) {
        // Counting from 0, with 5 stations the second loaded member's cases start at 5, so its
        // station 2 is case 7.
        const int c = first + k;
        // One missing or invalid case empties out, so that a false return never hands over part of
        // a line.
        if (c >= r.caseCount() || !r.resultCase(c).valid) {
            out.clear();
            return false;
        }
        switch (response) {
        case irMemberDisplacement:
            out[size_t(k)] = r.memberDisplacementAt(c, index, x)(axis);
            break;
        case irMemberForce:
            out[size_t(k)] = r.internalForcesAt(c, index, x)(axis);
            break;
        case irNodeDisplacement:
            out[size_t(k)] = r.displacement(c, index)(axis);
            break;
        case irNodeReaction:
            out[size_t(k)] = r.reaction(c, index)(axis);
            break;
        }
    }
    return true;
}
