/*
 * Keeps the settings of a load case (self-weight, gravity, wind, time history) and one owned list
 * of loads per load kind, and copies, compares, writes and reads them. Loads enter through
 * insert() and leave through take(), which may put work off: an insertion waits in m_pending, and
 * a removal leaves a null hole in m_loads. settled() makes up the delayed work, so code that walks
 * a list gets it from there, calls settleAll() first or skips nulls. m_positionsValid, m_live and
 * m_selectedCounts cache positions and selections and must follow each change of a list; const
 * methods update this state too.
 */
#include "QMTData/ServiceCase.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaSide.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/ObjectsEqual.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Project.h"
#include "QMTData/RigidDiaphragmLoad.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr int kVersion = 1;

// The load kind that holds the loads of an element kind (-1: none).
int elementLoadKind(int elementKind)
{
    return elementKind == eeMember ? lkMember : elementKind == eePlanar ? lkPlanar : -1;
}
} // namespace

CServiceCase::CServiceCase() = default;

CServiceCase::CServiceCase(const QString& name) : CLoadCase(name)
{
}

// A copy takes the settings but no loads, which clone() adds; an assignment likewise leaves the
// target's own loads in place.
CServiceCase::CServiceCase(const CServiceCase& other) : CLoadCase(other)
{
    copySettings(other);
}

CServiceCase& CServiceCase::operator=(const CServiceCase& other)
{
    if (this != &other) {
        CLoadCase::operator=(other);
        copySettings(other);
    }
    return *this;
}

CServiceCase::~CServiceCase() = default;

void CServiceCase::copySettings(const CServiceCase& o)
{
    m_source = o.m_source;
    m_selfWeight = o.m_selfWeight;
    m_gravity = o.m_gravity;
    m_pattern = o.m_pattern;
    m_excluded = o.m_excluded;
    m_wind = o.m_wind;
    m_timeHistory = o.m_timeHistory;
    m_timeSteps = o.m_timeSteps;
    m_timeIncrement = o.m_timeIncrement;
    m_gamma = o.m_gamma;
    m_beta = o.m_beta;
    m_damping = o.m_damping;
    m_forcing = o.m_forcing;
}

void CServiceCase::cloneLoads(ETLoadKind kind, const CServiceCase& from)
{
    // Insertions still waiting here must be made before the clear, or the next settling would add
    // them to the new loads. The source must be another case, since clearing this list would empty
    // it too; copy() checks for that.
    settled(kind);
    auto& mine = m_loads[kind];
    mine.clear();
    loadsReordered(kind);
    for (const auto& l : from.settled(kind)) {
        mine.emplace_back(static_cast<CLoad*>(l->clone()));
        mine.back()->loadCase(*this);
        mine.back()->owner(id());
    }
}

CData* CServiceCase::clone() const
{
    auto* c = new CServiceCase(*this);
    for (int k = 0; k < kLoadKinds; ++k)
        c->cloneLoads(ETLoadKind(k), *this);
    return c;
}

void CServiceCase::onIdChanged()
{
    // Every load carries its case's id as owner, so all are given the new one. Settling first
    // brings in waiting loads and takes out null slots, which the loop could not dereference.
    settleAll();
    for (auto& list : m_loads)
        for (auto& l : list) {
            l->loadCase(*this);
            l->owner(id());
        }
}

void CServiceCase::setLoadSource(ETLoadSource source)
{
    if (IsValidLoadSource(source))
        m_source = source;
}

void CServiceCase::selfWeight(int type)
{
    if (type >= swNone && type <= swFactored)
        m_selfWeight = type;
}

double CServiceCase::gravityFactor(int axis) const
{
    return axis >= 0 && axis < 3 ? m_gravity[size_t(axis)] : 0.0;
}

void CServiceCase::gravityFactor(double x, double y, double z)
{
    m_gravity = {x, y, z};
}

// Example: with vertical direction 1, swVertical gives 0, -1, 0 for axes 0, 1, 2; swFactored with
// gravity factors 0, 0, -1.2 gives -1.2 for axis 2. Any other axis or type gives 0.
double CServiceCase::selfWeightFactor(int axis) const
{
    if (axis < 0 || axis > 2)
        return 0.0;
    switch (m_selfWeight) {
    case swVertical:
        return axis == theProject.designCriteria().getVerticalDirection() ? -1.0 : 0.0;
    case swFactored:
        return m_gravity[size_t(axis)];
    default:
        return 0.0;
    }
}

void CServiceCase::setTimeHistoryType(int type)
{
    if (type >= thNone && type <= thFileDisplacement)
        m_timeHistory = ETTimeHistory(type);
}

int CServiceCase::loads(bool selectedOnly) const
{
    int n = 0;
    for (int k = 0; k < kLoadKinds; ++k)
        n += loads(ETLoadKind(k), selectedOnly);
    return n;
}

int CServiceCase::loads(ETLoadKind kind, bool selectedOnly) const
{
    if (kind < 0 || kind >= kLoadKinds)
        return 0;
    // Counted without settling: 10 slots with 2 holes and 3 waiting insertions make 11 loads.
    if (!selectedOnly)
        return int(m_loads[kind].size() - m_holes[kind] + m_pending[kind].size());
    return selectedOf(kind).count;
}

// Counts the selected loads once and keeps the result until the selection generation changes or a
// change of the list clears valid. A recount also empties the pointer list, which load() fills
// again when asked for a selected load.
CServiceCase::SelectedCount& CServiceCase::selectedOf(ETLoadKind kind) const
{
    const auto& list = settled(kind);
    SelectedCount& selected = m_selectedCounts[size_t(kind)];
    if (!selected.valid || selected.selection != CData::selectionGeneration()) {
        selected.count = int(std::count_if(list.begin(), list.end(), [](const auto& l) { return l->isSelected(); }));
        selected.selection = CData::selectionGeneration();
        selected.valid = true;
        selected.listed = false;
        selected.loads.clear();
    }
    return selected;
}

CLoad* CServiceCase::load(ETLoadKind kind, int i, bool selectedOnly) const
{
    if (kind < 0 || kind >= kLoadKinds || i < 1)
        return nullptr;
    const auto& list = settled(kind);
    if (!selectedOnly)
        return i <= int(list.size()) ? list[size_t(i - 1)].get() : nullptr;
    // The selected loads are listed at the first request, in list order, so a loop over i = 1, 2,
    // 3 and on does not search the whole list at each step.
    SelectedCount& selected = selectedOf(kind);
    if (!selected.listed) {
        selected.loads.reserve(size_t(selected.count));
        for (const auto& l : list)
            if (l->isSelected())
                selected.loads.push_back(l.get());
        selected.listed = true;
    }
    return i <= int(selected.loads.size()) ? selected.loads[size_t(i - 1)] : nullptr;
}

int CServiceCase::nodalLoads(bool selectedOnly) const
{
    return loads(lkNodal, selectedOnly);
}

CNodalLoad* CServiceCase::nodalLoad(int i, bool selectedOnly) const
{
    return static_cast<CNodalLoad*>(load(lkNodal, i, selectedOnly));
}

int CServiceCase::elementLoads(int elementKind, bool selectedOnly) const
{
    const int k = elementLoadKind(elementKind);
    return k < 0 ? 0 : loads(ETLoadKind(k), selectedOnly);
}

CElementLoad* CServiceCase::elementLoad(int elementKind, int i, bool selectedOnly) const
{
    const int k = elementLoadKind(elementKind);
    return k < 0 ? nullptr : static_cast<CElementLoad*>(load(ETLoadKind(k), i, selectedOnly));
}

int CServiceCase::areaLoads(bool selectedOnly) const
{
    return loads(lkArea, selectedOnly);
}

CAreaLoad* CServiceCase::areaLoad(int i, bool selectedOnly) const
{
    return static_cast<CAreaLoad*>(load(lkArea, i, selectedOnly));
}

int CServiceCase::areaSideLoads(bool selectedOnly) const
{
    return loads(lkAreaSide, selectedOnly);
}

CAreaSideLoad* CServiceCase::areaSideLoad(int i, bool selectedOnly) const
{
    return static_cast<CAreaSideLoad*>(load(lkAreaSide, i, selectedOnly));
}

int CServiceCase::rigidDiaphragmLoads(bool selectedOnly) const
{
    return loads(lkRigidDiaphragm, selectedOnly);
}

CRigidDiaphragmLoad* CServiceCase::rigidDiaphragmLoad(int i, bool selectedOnly) const
{
    return static_cast<CRigidDiaphragmLoad*>(load(lkRigidDiaphragm, i, selectedOnly));
}

int CServiceCase::movingLoads(bool selectedOnly) const
{
    return loads(lkMoving, selectedOnly);
}

CMovingLoad* CServiceCase::movingLoad(int i, bool selectedOnly) const
{
    return static_cast<CMovingLoad*>(load(lkMoving, i, selectedOnly));
}

bool CServiceCase::contains(const CLoad* l) const
{
    // Asked without making the insertions put off.
    return l && l->loadKind() >= 0 && l->loadKind() < kLoadKinds
        && (slotOf(l) != 0 || m_pendingLoads[size_t(l->loadKind())].count(l) != 0);
}

int CServiceCase::index(const CLoad* l) const
{
    if (!l)
        return 0;
    const int kind = l->loadKind();
    if (kind < 0 || kind >= kLoadKinds)
        return 0;
    // Waiting insertions are made because they shift positions, but holes may stay: with slots A,
    // hole, C, D the load D has slot 4, and counting the live slots up to it gives position 3.
    settled(kind, true);
    const int slot = slotOf(l);
    return slot == 0 || m_holes[size_t(kind)] == 0 ? slot : m_live[size_t(kind)].upTo(size_t(slot - 1));
}

// Gives the slot of a load from 1, holes included, or 0 when it is not in m_loads. The caller must
// pass a non-null load of a valid kind. The numbers are stored in the loads and renewed only when
// m_positionsValid is off, so a lookup with valid numbers needs no search.
int CServiceCase::slotOf(const CLoad* l) const
{
    const int kind = l->loadKind();
    const auto& list = m_loads[size_t(kind)];
    if (!m_positionsValid[size_t(kind)]) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i])
                list[i]->m_casePosition.value = int(i) + 1;
        m_positionsValid[size_t(kind)] = true;
    }
    // A load of another case (or of none) may hold any number: only the load at that place is
    // this one.
    const int slot = l->m_casePosition.value;
    return slot >= 1 && slot <= int(list.size()) && list[size_t(slot - 1)].get() == l ? slot : 0;
}

const std::vector<std::unique_ptr<CLoad>>& CServiceCase::settled(int kind, bool insertionsOnly) const
{
    auto& list = m_loads[size_t(kind)];
    auto& pending = m_pending[size_t(kind)];
    std::size_t& holes = m_holes[size_t(kind)];
    if (pending.empty() && (holes == 0 || insertionsOnly))
        return list;
    // Holes go first, because insert() worked out the waiting positions from a count without them.
    // m_live describes the list with its holes and is cleared with them.
    if (holes != 0) {
        std::erase_if(list, [](const std::unique_ptr<CLoad>& p) { return !p; });
        holes = 0;
        m_live[size_t(kind)].clear();
    }
    MakeInsertions(list, pending);
    m_pendingLoads[size_t(kind)].clear();
    loadsReordered(kind);
    return list;
}

void CServiceCase::settleAll() const
{
    for (int k = 0; k < kLoadKinds; ++k)
        settled(k);
}

bool CServiceCase::add(CLoad* l)
{
    return insert(l, 0);
}

// Takes ownership only when it returns true; otherwise the load stays with the caller. Position
// counts from 1, and a position below 1 or past the end appends.
bool CServiceCase::insert(CLoad* l, int position)
{
    if (!l || contains(l))
        return false;
    l->loadCase(*this);
    l->owner(id());
    l->editDummy(false);
    const int kind = l->loadKind();
    auto& list = m_loads[size_t(kind)];
    m_selectedCounts[size_t(kind)].valid = false;
    // Only an append to a list without holes or waiting insertions is made at once. Earlier
    // insertions must keep their turn, and m_live was sized for the list as it stood at the first
    // hole, so an append behind holes waits as well.
    if (m_holes[size_t(kind)] != 0 || !m_pending[size_t(kind)].empty()
        || (position >= 1 && position <= int(list.size()))) {
        // Put off: the positions are those of the list with the earlier insertions made.
        const int held = loads(ETLoadKind(kind));
        // With 5 loads held, position 3 stays 3, while 0 or 9 becomes 6.
        m_pending[size_t(kind)].emplace_back(std::unique_ptr<CLoad>(l),
                                             position < 1 || position > held ? held + 1 : position);
        m_pendingLoads[size_t(kind)].insert(l);
    } else {
        list.emplace_back(l);
        if (m_positionsValid[size_t(kind)])
            l->m_casePosition.value = int(list.size());
    }
    return true;
}

CLoad* CServiceCase::take(CLoad* l)
{
    if (!contains(l))
        return nullptr;
    const int kind = l->loadKind();
    // A load still waiting has no slot, so insertions are made first; after this slotOf() cannot
    // give 0.
    settled(kind, true);
    auto& list = m_loads[size_t(kind)];
    const auto slot = size_t(slotOf(l) - 1);
    CLoad* p = list[slot].release();
    // The cached pointer list may name this load, which the caller is free to delete.
    m_selectedCounts[size_t(kind)].valid = false;
    std::size_t& holes = m_holes[size_t(kind)];
    if (holes == 0 && slot + 1 == list.size()) {
        list.pop_back(); // the loads before the last keep their places
    } else {
        // Taking B from A, B, C, D leaves A, null, C, D with one hole: the others keep their slots
        // and numbers, and a run of removals does not move the list each time. m_live starts with
        // all slots live at the first hole.
        if (holes == 0)
            m_live[size_t(kind)].fill(list.size());
        m_live[size_t(kind)].add(slot, -1);
        ++holes;
    }
    p->owner(0);
    return p;
}

bool CServiceCase::remove(CLoad* l)
{
    CLoad* p = take(l);
    delete p;
    return p != nullptr;
}

void CServiceCase::removeAllLoads()
{
    // Without this, loads still waiting would enter the cleared lists later, and the hole counts
    // would not match them.
    settleAll();
    for (auto& list : m_loads)
        list.clear();
    for (int k = 0; k < kLoadKinds; ++k)
        loadsReordered(k);
}

void CServiceCase::selectAllLoads(bool selected)
{
    settleAll();
    for (auto& list : m_loads)
        for (auto& l : list)
            selected ? l->select() : l->unSelect();
}

CNodalLoad* CServiceCase::loadAt(const CNode* node, int type, int direction) const
{
    if (!node)
        return nullptr;
    for (const auto& l : settled(lkNodal)) {
        auto* n = static_cast<CNodalLoad*>(l.get());
        if (n->objectId() == node->id() && n->type() == type && n->direction() == direction)
            return n;
    }
    return nullptr;
}

CAreaSideLoad* CServiceCase::loadAt(const CAreaSide* side, int type, int direction) const
{
    if (!side)
        return nullptr;
    for (const auto& l : settled(lkAreaSide)) {
        auto* s = static_cast<CAreaSideLoad*>(l.get());
        if (s->objectId() == side->id() && s->type() == type && s->direction() == direction)
            return s;
    }
    return nullptr;
}

bool CServiceCase::isEmpty() const
{
    // A file of accelerations or displacements counts as content even without loads; a harmonic
    // history with no loads and no self-weight still leaves the case empty.
    const bool groundMotion = m_timeHistory == thFileAcceleration || m_timeHistory == thFileDisplacement;
    return loads() == 0 && m_selfWeight == swNone && !groundMotion;
}

// The base part is copied from any source, the rest only from another service case and by the copy
// flags. Of the loads, only the moving ones are replaced here; the other kinds stay.
void CServiceCase::copy(const CData& src)
{
    CLoadCase::copy(src);
    auto* s = dynamic_cast<const CServiceCase*>(&src);
    if (!s)
        return;
    if (copies(flagTimeSteps))
        m_timeSteps = s->m_timeSteps;
    if (copies(flagTimeIncrement))
        m_timeIncrement = s->m_timeIncrement;
    if (copies(flagGamma))
        m_gamma = s->m_gamma;
    if (copies(flagBeta))
        m_beta = s->m_beta;
    if (copies(flagDamping))
        m_damping = s->m_damping;
    if (copies(flagForcingFunction))
        m_forcing = s->m_forcing;
    if (copies(flagTimeHistoryType))
        m_timeHistory = s->m_timeHistory;
    if (copies(flagLoadSource))
        m_source = s->m_source;
    // The factors go with the type, since selfWeightFactor() reads them for swFactored.
    if (copies(flagSelfWeight)) {
        m_selfWeight = s->m_selfWeight;
        m_gravity = s->m_gravity;
    }
    if (copies(flagBuildingCode))
        m_excluded = s->m_excluded;
    if (copies(flagWindDesign))
        m_wind = s->m_wind;
    if (copies(flagLiveLoadPattern))
        m_pattern = s->m_pattern;
    // The moving loads are the content of a moving-load case: only their own flag replaces them.
    if (isCopyFlagSet(flagMovingLoads) && s != this)
        cloneLoads(lkMoving, *s);
}

bool CServiceCase::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CServiceCase*>(&other);
    if (!o || !CLoadCase::isEqual(other) || m_source != o->m_source || m_selfWeight != o->m_selfWeight
        || m_gravity != o->m_gravity || m_pattern != o->m_pattern || m_excluded != o->m_excluded
        || !(m_wind == o->m_wind) || m_timeHistory != o->m_timeHistory || m_timeSteps != o->m_timeSteps
        || m_timeIncrement != o->m_timeIncrement || m_gamma != o->m_gamma || m_beta != o->m_beta
        || m_damping != o->m_damping || !(m_forcing == o->m_forcing))
        return false;
    // Settled lists are compared, so two cases do not differ merely because one still has holes or
    // waiting insertions.
    for (int k = 0; k < kLoadKinds; ++k)
        if (!objectsEqual(settled(k), o->settled(k)))
            return false;
    return true;
}

QString CServiceCase::list(int field, int a, int b, int c, int d) const
{
    switch (field) {
    case 200:
        return QString::fromLatin1(LoadSourceName[m_source]);
    case 204:
        return QString::number(loads());
    case 207: {
        static const char* const names[3] = {"None", "Vertical", "Factored"};
        return QString::fromLatin1(names[m_selfWeight]);
    }
    case 328: {
        if (!isTimeStep())
            return {};
        // Example: 100 steps of 0.01 with a harmonic of Ao 2 and omega 5 read "100 steps of 0.01
        // s, Ao * sin( w * t ), Ao = 2, w = 5".
        QString text = QStringLiteral("%1 steps of %2 s, ").arg(m_timeSteps).arg(m_timeIncrement, 0, 'g', 4);
        if (m_timeHistory == thHarmonic)
            text += QStringLiteral("Ao * sin( w * t ), Ao = %1, w = %2")
                        .arg(m_forcing.Ao(), 0, 'g', 4)
                        .arg(m_forcing.omega(), 0, 'g', 4);
        else
            text += QStringLiteral("%1 from %2")
                        .arg(QLatin1String(ForcingFunctionName[m_forcing.kind()]), m_forcing.fileName());
        return text;
    }
    default:
        return CLoadCase::list(field, a, b, c, d);
    }
}

void CServiceCase::write(obfstream& out) const
{
    CLoadCase::write(out);
    writeVersion(out, kVersion);
    out << std::int32_t(m_source) << std::int32_t(m_selfWeight) << m_gravity[0] << m_gravity[1] << m_gravity[2]
        << std::int32_t(m_pattern) << m_excluded;
    m_wind.write(out);
    out << std::int32_t(m_timeHistory) << std::int32_t(m_timeSteps) << m_timeIncrement << m_gamma << m_beta
        << m_damping;
    m_forcing.write(out);
    // The number of kinds goes before the lists, so read() can accept a stream with fewer kinds
    // than kLoadKinds.
    out << std::int32_t(kLoadKinds);
    // Each count must equal the records that follow, and a null slot could not be written.
    settleAll();
    for (const auto& list : m_loads) {
        out << std::int32_t(list.size());
        for (const auto& l : list)
            l->write(out);
    }
}

bool CServiceCase::read(ibfstream& in)
{
    if (!CLoadCase::read(in) || !readVersion(in, kVersion))
        return false;
    // These values are read into locals and stored only after the range test, so their members
    // never take an out-of-range value from the stream.
    std::int32_t source = 0, selfWeight = 0, pattern = 0, timeHistory = 0, steps = 0, kinds = 0;
    in >> source >> selfWeight >> m_gravity[0] >> m_gravity[1] >> m_gravity[2] >> pattern >> m_excluded;
    m_wind.read(in);
    in >> timeHistory >> steps >> m_timeIncrement >> m_gamma >> m_beta >> m_damping;
    m_forcing.read(in);
    in >> kinds;
    if (!in || !IsValidLoadSource(source) || selfWeight < swNone || selfWeight > swFactored || pattern < 0
        || timeHistory < thNone || timeHistory > thFileDisplacement || steps < 1 || kinds < 0 || kinds > kLoadKinds) {
        in.setFailed();
        return false;
    }
    m_source = source;
    m_selfWeight = selfWeight;
    m_pattern = pattern;
    m_timeHistory = ETTimeHistory(timeHistory);
    m_timeSteps = steps;

    // Settles and empties every list, which lets the loop push straight into m_loads; a kind the
    // stream does not hold stays empty.
    removeAllLoads();
    for (int k = 0; k < kinds && in; ++k) {
        std::int32_t count = 0;
        in >> count;
        // Every load record holds at least its CData and CLoad headers.
        if (count < 0 || !in.canHold(count, 24)) {
            in.setFailed();
            break;
        }
        for (int i = 0; i < count && in; ++i) {
            std::unique_ptr<CLoad> l(CLoad::create(ETLoadKind(k)));
            if (!l->read(in))
                break;
            l->loadCase(*this);
            l->owner(id());
            m_loads[size_t(k)].push_back(std::move(l));
        }
        loadsReordered(k);
    }
    if (!in) {
        // A stream that fails among the loads leaves the case with none rather than with some of
        // them.
        removeAllLoads();
        return false;
    }
    return true;
}
