/*
 * Checks the global model and its results and gathers the findings as messages with a level.
 * CheckModel() and ValidateResults() run their checks one after another, and each check appends to
 * one shared list through add(). Both return whether the list grew during the call, so findings
 * from several runs pile up until reset() is called. The result checks compare the result cases
 * with limits, one of which is scaled by the size of the model.
 */
#include "QMTData/CheckManager.h"

#include "QMTCore/CoreMath.h"
#include "QMTData/Cable.h"
#include "QMTData/DataKind.h"
#include "QMTData/Load.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

// Indexed by Level, whose values start at 1, hence the empty first entry. A new level needs its
// word here.
const char* const kLevelWord[] = {"", "PROBLEM", "WARNING", "INFORMATION"};

// The codes are single bits, the same ones checkStatics() loops over; 32 is the one that reaches
// the default branch.
const char* directionName(int dir)
{
    switch (dir) {
    case 1:
        return "X";
    case 2:
        return "Y";
    case 4:
        return "Z";
    case 8:
        return "about X";
    case 16:
        return "about Y";
    default:
        return "about Z";
    }
}

double distance(const CNode& a, const CNode& b)
{
    return std::sqrt((a.x() - b.x()) * (a.x() - b.x()) + (a.y() - b.y()) * (a.y() - b.y())
                     + (a.z() - b.z()) * (a.z() - b.z()));
}

bool unsectioned(const CProperty& p)
{
    // Written as a negated comparison so that an area that is not a number also counts as missing.
    // Only the axial area is looked at.
    return !p.isRigid() && !(p.area(0) > 0.0);
}

QString loadKindName(int kind)
{
    // The names are picked by the load kind's number, so their order must follow ETLoadKind.
    static const char* const names[kLoadKinds] = {"nodal load",     "member load",          "plate load", "area load",
                                                  "area side load", "rigid diaphragm load", "moving load"};
    return QString::fromLatin1(kind >= 0 && kind < kLoadKinds ? names[kind] : "load");
}

} // namespace

void CCheckManager::reset()
{
    m_messages.clear();
}

void CCheckManager::add(int level, const QString& text)
{
    // Both values go into one arg() call, which replaces the markers in a single pass; a "%1"
    // inside an object's name therefore stays as it is.
    m_messages.push_back({level, QStringLiteral("%1: %2").arg(QLatin1String(kLevelWord[level]), text)});
}

QStringList CCheckManager::checkMessages(int level) const
{
    QStringList out;
    for (const Message& m : m_messages)
        if (m.level <= level)
            out << m.text;
    return out;
}

bool CCheckManager::CheckModel(int)
{
    const std::size_t before = m_messages.size();
    checkFreeNodes();
    checkCoincidentNodes();
    checkElements();
    checkDuplicateMembers();
    checkLoads();
    return m_messages.size() > before;
}

bool CCheckManager::ValidateResults()
{
    const std::size_t before = m_messages.size();
    checkStatics();
    checkDisplacements();
    return m_messages.size() > before;
}

bool CCheckManager::CheckResultsForLargeDisplacementsAndStaticsProblems(QString* buffer, int size)
{
    // Marks where this run's messages begin, so the buffer leaves out older ones that are still in
    // the list.
    const std::size_t before = m_messages.size();
    const bool found = ValidateResults();
    if (buffer) {
        buffer->clear();
        for (std::size_t i = before; i < m_messages.size(); ++i)
            *buffer += m_messages[i].text + QLatin1Char('\n');
        // A negative size means no limit. The cut may fall inside a line, but it touches only the
        // buffer; the kept messages stay whole.
        if (size >= 0 && buffer->size() > size)
            buffer->truncate(size);
    }
    return found;
}

double CCheckManager::modelSize()
{
    const int n = theModel.nodes(EScope::All).size();
    // Without nodes the box below would keep its inverted start values and give a meaningless
    // diagonal.
    if (n == 0)
        return 0.0;
    // The limits start inverted so that the first node sets both. Nodes at (0, 0, 0) and (3, 4, 0)
    // give a size of 5.
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (int i = 1; i <= n; ++i) {
        const CNode* node = theModel.node(i, EScope::All);
        const double c[3] = {node->x(), node->y(), node->z()};
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], c[k]);
            hi[k] = std::max(hi[k], c[k]);
        }
    }
    return std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1])
                     + (hi[2] - lo[2]) * (hi[2] - lo[2]));
}

void CCheckManager::checkFreeNodes()
{
    const std::unordered_set<const CNode*> used = theModel.usedNodes();
    for (const CNode* n : theModel.nodes(EScope::All))
        if (!used.contains(n))
            add(clWarning, QStringLiteral("Node %1 is not connected to any element.").arg(n->name()));
}

void CCheckManager::checkCoincidentNodes()
{
    // Nodes in cells of the tolerance's size: two nodes closer than the tolerance lie in the same
    // or in neighbouring cells.
    const double tol = std::max(theProject.designCriteria().nodeTolerance(), TOLERANCE);
    struct Cell
    {
        long long x, y, z;
        bool operator<(const Cell& o) const { return std::tie(x, y, z) < std::tie(o.x, o.y, o.z); }
    };
    // Rounding down keeps all cells equally wide across zero. With a tolerance of 0.1, x = 0.05
    // falls in cell 0 and x = -0.05 in cell -1, while a plain cast would put both in 0.
    const auto cellOf = [tol](const CNode& n) {
        return Cell{(long long)std::floor(n.x() / tol), (long long)std::floor(n.y() / tol),
                    (long long)std::floor(n.z() / tol)};
    };
    std::map<Cell, std::vector<const CNode*>> cells;
    for (const CNode* n : theModel.nodes(EScope::All)) {
        // The node's own cell and its 26 neighbours are searched, which spares comparing every
        // pair in the model.
        const Cell c = cellOf(*n);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy)
                for (long long dz = -1; dz <= 1; ++dz) {
                    auto it = cells.find(Cell{c.x + dx, c.y + dy, c.z + dz});
                    if (it == cells.end())
                        continue;
                    for (const CNode* other : it->second)
                        if (distance(*n, *other) < tol)
                            add(clProblem,
                                QStringLiteral("Nodes %1 and %2 are at the same location.")
                                    .arg(other->name(), n->name()));
                }
        // The node is stored only after its search, so it never meets itself and each pair is
        // reported once, with the earlier node named first. Three nodes at one place give three
        // messages.
        cells[c].push_back(n);
    }
}

void CCheckManager::checkElements()
{
    for (int kind : {int(eeMember), int(eeCable)}) {
        const QString word = kind == eeMember ? QStringLiteral("Member") : QStringLiteral("Cable");
        for (const CElement* e : theModel.elements(kind, EScope::All)) {
            const CNode* a = e->node(1);
            const CNode* b = e->node(2);
            // A missing end node skips only the length check; the section is still examined. The
            // limit is the fixed TOLERANCE, not the node tolerance from the design criteria.
            if (a && b && distance(*a, *b) < TOLERANCE)
                add(clProblem, QStringLiteral("%1 %2 has zero length.").arg(word, e->name()));
            bool noSection = false;
            // The kind decides which static_cast is valid, so a new kind of element needs its own
            // case before its section is checked.
            switch (KindOf(*e)) {
            case dkMember:
            case dkDesignGroup: { // a design group is a member too
                const auto* m = static_cast<const CMember*>(e);
                // A member has a property at each end, and one without a section is enough for a
                // message.
                noSection = unsectioned(m->property(1)) || unsectioned(m->property(2));
                break;
            }
            case dkCable:
                noSection = unsectioned(static_cast<const CCable*>(e)->property());
                break;
            default:
                break;
            }
            if (noSection)
                add(clProblem, QStringLiteral("%1 %2 has no section.").arg(word, e->name()));
        }
    }
}

void CCheckManager::checkDuplicateMembers()
{
    std::map<std::pair<std::uint32_t, std::uint32_t>, const CElement*> seen;
    for (const CElement* e : theModel.elements(eeMember, EScope::All)) {
        const CNode* a = e->node(1);
        const CNode* b = e->node(2);
        if (!a || !b)
            continue;
        const std::uint32_t ia = a->id(), ib = b->id();
        // The smaller id goes first in the key, so a member from node 7 to node 3 matches one from
        // 3 to 7. emplace() keeps the first member found, so a third on the same nodes is reported
        // against the first, not the second.
        auto [it, fresh] = seen.emplace(std::pair(std::min(ia, ib), std::max(ia, ib)), e);
        if (!fresh)
            add(clProblem,
                QStringLiteral("Members %1 and %2 join the same two nodes.").arg(it->second->name(), e->name()));
    }
}

void CCheckManager::checkLoads()
{
    // Load cases and loads are numbered from 1, and a null pointer ends each loop.
    for (int i = 1; const CLoadCase* lc = theProject.loadCase(lcService, i); ++i) {
        const auto* sc = dynamic_cast<const CServiceCase*>(lc);
        if (!sc)
            continue;
        for (int kind = 0; kind < kLoadKinds; ++kind)
            for (int k = 1; const CLoad* load = sc->load(ETLoadKind(kind), k); ++k)
                if (!load->hasObject())
                    add(clProblem,
                        QStringLiteral("Load case %1: a %2 is on an object that is no longer in the model.")
                            .arg(sc->name(), loadKindName(kind)));
    }
}

void CCheckManager::checkStatics()
{
    for (int i = 1; const CResultCase* rc = theProject.resultCase(i, false); ++i)
        for (int dir : {1, 2, 4, 8, 16, 32}) {
            // Directions in which the nodes cannot displace are left out, as is any case without a
            // statics check.
            if (!rc->hasStaticsCheck() || !theStructure.canNodesDisplace(dir))
                continue;
            const double error = rc->RelativeStaticsError(dir);
            // The negated test also reports an error that is not a number, which a plain "greater
            // than" would let through. An error of 0.0025 exceeds the 0.001 limit and is shown as
            // 0.25 %.
            if (!(error <= kStaticsTolerance))
                add(clProblem,
                    QStringLiteral("%1: the reactions do not balance the applied loads %2 (error %3 %).")
                        .arg(rc->name(), QLatin1String(directionName(dir)))
                        .arg(error * 100.0, 0, 'g', 3));
        }
}

void CCheckManager::checkDisplacements()
{
    const double limit = kDisplacementRatio * modelSize();
    // A model with no nodes, or with all of them at one place, has size 0; every movement would
    // then exceed the limit, so the check is skipped.
    if (!(limit > 0.0))
        return;
    for (int i = 1; const CResultCase* rc = theProject.resultCase(i, false); ++i) {
        const CResult* largest = nullptr;
        double most = 0.0;
        for (int k = 0; k < rc->results(); ++k) {
            const CResult* r = rc->resultAt(k);
            if (!r || !r->isNode())
                continue;
            const double d = r->globalDisplacement(0).length();
            // The strict comparison keeps the first of several equal displacements and leaves
            // largest null when nothing moves.
            if (d > most) {
                most = d;
                largest = r;
            }
        }
        // Each result case gives at most one warning, for the node that moves most, however many
        // exceed the limit.
        if (largest && most > limit) {
            // The result holds only an id, and the lookup may find no node for it; the message
            // then shows "?" as the name.
            const CNode* n = modelLookup::node(largest->objectId());
            // Multiplying the limit by 10 gives back the model's size: a size of 300 sets the
            // limit at 30, and the text shows 300. This factor and the words "a tenth" both depend
            // on kDisplacementRatio being 0.1, so they must change together.
            add(clWarning,
                QStringLiteral("%1: node %2 moves %3 in, more than a tenth of the model's size (%4 in); "
                               "check the supports and sections.")
                    .arg(rc->name(), n ? n->name() : QStringLiteral("?"))
                    .arg(most, 0, 'g', 4)
                    .arg(limit * 10.0, 0, 'g', 4));
        }
    }
}
