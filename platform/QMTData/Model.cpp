/*
 * Keeps the objects of a structural model in one list per type and answers for their counts,
 * lookup, naming, insertion, removal, selection and streaming. Objects enter through add() and
 * insert(), which settle identifier and name before the list takes them, and leave through
 * remove(), which calls take(). Beside the lists stand an identifier index, a node-to-elements
 * index and the spatial index, so code that changes a list must also update or drop these.
 * Positions in the lists start at 1 and 0 means absent, while meshed nodes and plates count from
 * 0. read() fills a separate model and swaps it in, so a failed read leaves this one as it was.
 */
#include "QMTData/Model.h"
#include "QMTData/ModelSpatialIndex.h"

#include "QMTCore/Plane3D.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Area.h"
#include "QMTData/AreaSide.h"
#include "QMTData/Cable.h"
#include "QMTData/ConnectionManager.h"
#include "QMTData/DataKind.h"
#include "QMTData/DataLinks.h"
#include "QMTData/Foundation.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Member.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Property.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/SharedRecords.h"
#include "QMTData/Spring.h"
#include "QMTData/Structure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_set>

// The ranges' counts, compiled here for the model's lists (ModelRange.h).
template <class T>
int TModelRange<T>::size() const
{
    return m_list->count(m_selected);
}

template <class T>
bool TModelRange<T>::empty() const
{
    // Looks only for a first object, so no count over the list is needed.
    return begin() == std::default_sentinel;
}

// size() and empty() have their bodies in this source file, so a range over a further type needs
// its own line here, or calls from other sources will not link.
template class TModelRange<CNode>;
template class TModelRange<CElement>;
template class TModelRange<CArea>;
template class TModelRange<CAreaSide>;
template class TModelRange<CRigidDiaphragm>;
template class TModelRange<CFoundation>;

namespace {

// Version 2: the elements' sections and materials are written once each (CSharedRecords).
constexpr std::uint16_t kVersion = 2;
// Fewer bytes than any written object takes (a CData record alone takes 16).
constexpr std::int64_t kMinObjectBytes = 16;

// readList() calls read() on the result without testing it, so each kind from 0 to eeCount - 1
// needs a case here.
CElement* newElement(int kind)
{
    switch (kind) {
    case eeSpring:
        return new CSpring;
    case eeMember:
        return new CMember;
    case eePlanar:
        return new CPlanar;
    case eeCable:
        return new CCable;
    default:
        return nullptr;
    }
}

template <class T>
void writeList(obfstream& out, const CObjectList<T>& list)
{
    // The count covers the whole list, selected or not, and goes first because readList() needs it
    // to know how many objects follow.
    out << std::int32_t(list.count(false));
    for (const T* object : list)
        object->write(out);
}

// Reads count objects made by make() into list; false when the stream fails.
template <class T, class Make>
bool readList(ibfstream& in, CObjectList<T>& list, Make make)
{
    std::int32_t count = 0;
    in >> count;
    // Checked before the first object is made: a count of 1000 must have room for 16000 bytes in
    // the stream. A failed stream skips the loop and makes the result false.
    if (count < 0 || !in.canHold(count, kMinObjectBytes))
        in.setFailed();
    for (int i = 0; in && i < count; ++i) {
        // Held by a unique_ptr so that an object whose read fails is deleted on the early return;
        // the list takes it over only once it is complete.
        std::unique_ptr<T> object(make());
        if (!object->read(in))
            return false;
        // Goes straight into the list, past CModel::insert(), so objects keep the identifiers and
        // names they were written with and no index learns of them here.
        list.insert(object.release(), 0);
    }
    return in.good();
}

// Widens the box min..max to take in p. While any is false the first point sets both bounds, so
// callers may pass uninitialised arrays: x values 5 and then 3 give 5..5 and then 3..5.
void grow(double min[3], double max[3], const CCoordinate& p, bool& any)
{
    for (int c = 0; c < 3; ++c) {
        const double v = p.coordinate(c);
        if (!any || v < min[c])
            min[c] = v;
        if (!any || v > max[c])
            max[c] = v;
    }
    // Set only after all three axes; set inside the loop, it would have y and z of the first point
    // compared with unset bounds.
    any = true;
}

} // namespace

CModel::CModel() = default;

// Defaulted here rather than in the header because deleting the owned objects needs their complete
// types, which the includes above supply.
CModel::~CModel() = default;

void CModel::clear()
{
    // Elements, diaphragms and foundations first: they point at nodes.
    for (auto& list : m_elements)
        list.clear();
    // The node users hold plain pointers to the elements just cleared, so they are dropped at
    // once.
    elementsChanged();
    m_diaphragms.clear();
    m_foundations.clear();
    m_sides.clear();
    m_areas.clear();
    m_nodes.clear();
    m_properties.clear();
    // The identifier index holds plain pointers too; marking it invalid makes the next idInUse()
    // build it from the lists.
    m_ids.clear();
    m_idsValid = false;
    // Forgets only what the meshed objects were made from. The objects themselves stay until the
    // next outermost meshed_lockData(), which has a special case for this.
    m_meshedFrom.clear();
    spatialIndex::reset(*this);
}

void CModel::swap(CModel& other)
{
    // The meshed objects are not exchanged, so both models forget their source and the next lock
    // builds them from the areas then held.
    m_meshedFrom.clear();
    other.m_meshedFrom.clear();
    std::swap(m_nodes, other.m_nodes);
    for (int kind = 0; kind < eeCount; ++kind)
        std::swap(m_elements[kind], other.m_elements[kind]);
    // The indexes are dropped on both sides instead of swapped. Every cache that points at objects
    // has to be treated here, or it would answer for the other model's objects.
    elementsChanged();
    other.elementsChanged();
    std::swap(m_areas, other.m_areas);
    std::swap(m_sides, other.m_sides);
    std::swap(m_diaphragms, other.m_diaphragms);
    std::swap(m_foundations, other.m_foundations);
    std::swap(m_properties, other.m_properties);
    m_ids.clear();
    m_idsValid = false;
    other.m_ids.clear();
    other.m_idsValid = false;
    spatialIndex::reset(*this);
    spatialIndex::reset(other);
}

bool CModel::isEmpty() const
{
    // Custom sections are not asked: a model that holds nothing but properties counts as empty.
    for (const auto& list : m_elements)
        if (list.count(false))
            return false;
    return !m_nodes.count(false) && !m_areas.count(false) && !m_sides.count(false) && !m_diaphragms.count(false)
        && !m_foundations.count(false);
}

// ---- nodes

int CModel::nodes(bool selectedOnly) const
{
    return m_nodes.count(selectedOnly);
}

// i runs from 1; with selectedOnly it is the position among the selected nodes, so it goes with
// the count from nodes(true).
CNode* CModel::node(int i, bool selectedOnly) const
{
    return m_nodes.at(i, selectedOnly);
}

// Counts the free directions: one for each node and each active direction in which that node is
// not fixed. With three active directions and two nodes, one of them fixed in all three, the
// result is 3.
int CModel::maximumModeShapes() const
{
    const int active = theStructure.activeDirections();
    int count = 0;
    for (int i = 1; i <= nodes(false); ++i) {
        const CNode* n = node(i, false);
        // Walks the six direction bits 1, 2, 4, 8, 16 and 32.
        for (int bit = 1; bit <= 32; bit <<= 1)
            count += (active & bit) && !n->isFixed(bit);
    }
    return count;
}

CNode* CModel::nodeByName(const QString& name) const
{
    return m_nodes.byName(name);
}

CNode* CModel::otherNodeNamed(const QString& name, const CNode* except) const
{
    return m_nodes.otherByName(name, except);
}

CNode* CModel::nodeAt(double x, double y, double z, double tol) const
{
    return nodeAt(CCoordinate(x, y, z), tol);
}

CNode* CModel::nodeAt(const CCoordinate& p, double tol) const
{
    // Zero or a negative tolerance stands for the general one.
    if (tol <= 0)
        tol = CCoordinate::tolerance;
    // The index returns true when it can answer, and then a null result is final; false sends the
    // search to the walk below.
    if (CNode* found = nullptr; spatialIndex::nodeAt(*this, p, tol, found))
        return found;
    // Takes the first node in list order within the tolerance, not the nearest one. A node exactly
    // tol away does not match.
    for (CNode* n : m_nodes)
        if (n->distanceTo(p) < tol)
            return n;
    return nullptr;
}

// ---- elements

CObjectList<CElement>& CModel::elementList(int kind)
{
    // A kind out of range is moved to the nearest valid one so that a reference can always be
    // returned. elements() and element() check the range themselves and answer 0 or null instead.
    return m_elements[std::clamp(kind, 0, eeCount - 1)];
}

const CObjectList<CElement>& CModel::elementList(int kind) const
{
    return m_elements[std::clamp(kind, 0, eeCount - 1)];
}

int CModel::elements(int kind, bool selectedOnly) const
{
    if (kind < 0 || kind >= eeCount)
        return 0;
    return m_elements[kind].count(selectedOnly);
}

CElement* CModel::element(int kind, int i, bool selectedOnly) const
{
    if (kind < 0 || kind >= eeCount)
        return nullptr;
    return m_elements[kind].at(i, selectedOnly);
}

CElement* CModel::element(int kind, const QString& name) const
{
    if (kind < 0 || kind >= eeCount)
        return nullptr;
    return m_elements[kind].byName(name);
}

// Counts the elements that end at n, from the node index when nodeUsers() offers it and otherwise
// by walking all elements. Both ways count an element once even if it holds the node in two slots.
int CModel::elementsAt(const CNode* n, EScope scope) const
{
    const bool selectedOnly = scope == EScope::Selected;
    if (const NodeUsers* users = nodeUsers(n)) {
        if (!selectedOnly)
            return int(users->ends.size());
        // Selection is not part of the index, so it is asked of each element now; selecting or
        // unselecting therefore needs no elementsChanged().
        return int(
            std::count_if(users->ends.begin(), users->ends.end(), [](const CElement* e) { return e->isSelected(); }));
    }
    int count = 0;
    for (const auto& list : m_elements)
        for (const CElement* e : list)
            if (e->usesNode(n) && (!selectedOnly || e->isSelected()))
                ++count;
    return count;
}

// Returns the i-th element at n, counted from 1, or null past the last. The index lists elements
// in the order of the walk, by kind and then by list position, so i means the same element either
// way.
CElement* CModel::elementAt(const CNode* n, int i, EScope scope) const
{
    const bool selectedOnly = scope == EScope::Selected;
    int count = 0;
    if (const NodeUsers* users = nodeUsers(n)) {
        // The counter moves only when the selection test has passed: with one unselected element
        // ahead of two selected ones, i = 2 gives the third.
        for (CElement* e : users->ends)
            if ((!selectedOnly || e->isSelected()) && ++count == i)
                return e;
        return nullptr;
    }
    for (const auto& list : m_elements)
        for (CElement* e : list)
            if (e->usesNode(n) && (!selectedOnly || e->isSelected()) && ++count == i)
                return e;
    return nullptr;
}

// Elements that hold n as a sub-node, as opposed to the nodes in their slots that elementsAt()
// deals with.
std::vector<CElement*> CModel::elementsThrough(const CNode* n) const
{
    if (const NodeUsers* users = nodeUsers(n))
        return users->through;
    std::vector<CElement*> out;
    for (const auto& list : m_elements)
        for (CElement* e : list)
            if (e->usesSubNode(n))
                out.push_back(e);
    return out;
}

// Gives the elements at a node from an index built on demand. Null means that no index is at hand
// and the caller must walk the elements; a node without elements gets the empty kNone instead. The
// pointer must not be kept across a change to the elements, which drops the index.
const CModel::NodeUsers* CModel::nodeUsers(const CNode* n) const
{
    static const NodeUsers kNone;
    // The index is good only while both counters stand still: the one kept by CElement for links
    // and the model's own, raised by elementsChanged().
    const std::pair<std::uint64_t, std::uint64_t> key{CElement::linkGeneration(), m_elementsIn};
    if (!m_nodeUsersBuilt || m_nodeUsersKey != key) {
        // Builds only when the same state is asked about twice in a row. After an addition the
        // first question finds a new key and returns null, the second finds it unchanged and
        // builds, so a loop that adds and asks once per turn never pays for an index.
        const bool steady = m_askedKey == key;
        m_askedKey = key;
        if (!steady)
            return nullptr;
        m_nodeUsers = {};
        m_nodeUsers.reserve(size_t(m_nodes.count(false)));
        for (const auto& list : m_elements)
            for (CElement* e : list) {
                for (int i = 1; i <= e->nodeSlots(); ++i)
                    if (const CNode* at = e->node(i)) {
                        // A node held in two slots (an unsound element) is listed once, as the
                        // walk over the model counts it.
                        std::vector<CElement*>& ends = m_nodeUsers[at].ends;
                        // All slots of one element are visited before the next element, so a
                        // repeat can only be the last entry and comparing with back() is enough.
                        if (ends.empty() || ends.back() != e)
                            ends.push_back(e);
                    }
                for (int i = 1; i <= e->subNodes(); ++i)
                    if (const CNode* through = e->subNode(i)) {
                        std::vector<CElement*>& list = m_nodeUsers[through].through;
                        if (list.empty() || list.back() != e)
                            list.push_back(e);
                    }
            }
        m_nodeUsersBuilt = true;
        m_nodeUsersKey = key;
    }
    const auto it = m_nodeUsers.find(n);
    return it == m_nodeUsers.end() ? &kNone : &it->second;
}

void CModel::elementsChanged()
{
    // Part of the key in nodeUsers(), so an earlier question no longer counts towards building the
    // index.
    ++m_elementsIn;
    // Let go of the buckets too: clearing a map that was large costs its buckets each time, and
    // a loop of additions comes here for each element.
    if (m_nodeUsersBuilt)
        m_nodeUsers = {};
    m_nodeUsersBuilt = false;
}

// Returns the elements that use at least one of the given nodes and have two different nodes at
// the same place. The two conditions are independent: the coinciding pair need not include a given
// node.
std::vector<const CElement*> CModel::collapsedElementsAt(const std::vector<const CNode*>& nodes) const
{
    const std::unordered_set<const CNode*> asked(nodes.begin(), nodes.end());
    std::vector<const CElement*> out;
    for (const auto& list : m_elements)
        for (const CElement* e : list) {
            bool uses = false;
            bool collapsed = false;
            for (int a = 1; a <= e->nodeSlots(); ++a) {
                const CNode* p = e->node(a);
                uses = uses || (p && asked.count(p) > 0);
                // b starts after a, so each pair is compared once, six pairs for four slots. The
                // search for pairs ends at the first hit, while the outer loop goes on because
                // uses may still be open.
                for (int b = a + 1; b <= e->nodeSlots() && !collapsed; ++b) {
                    const CNode* q = e->node(b);
                    // One node held in two slots is not a collapse; only distinct nodes at one
                    // position are.
                    collapsed = p && q && p != q && p->isAt(*q);
                }
            }
            if (uses && collapsed)
                out.push_back(e);
        }
    return out;
}

// ---- areas

int CModel::areas(bool selectedOnly) const
{
    return m_areas.count(selectedOnly);
}

CArea* CModel::area(int i, bool selectedOnly) const
{
    return m_areas.at(i, selectedOnly);
}

CArea* CModel::areaByName(const QString& name) const
{
    return m_areas.byName(name);
}

CArea* CModel::otherAreaNamed(const QString& name, const CArea* except) const
{
    return m_areas.otherByName(name, except);
}

CElement* CModel::otherElementNamed(int kind, const QString& name, const CElement* except) const
{
    if (kind < 0 || kind >= eeCount)
        return nullptr;
    return m_elements[kind].otherByName(name, except);
}

int CModel::areaChains(bool selectedOnly) const
{
    // Counts holes and corridors but not the outer boundary. The selection asked for is that of
    // the chain, not of its area.
    int count = 0;
    for (const CArea* a : m_areas) {
        for (int i = 1; i <= a->holes(); ++i)
            count += !selectedOnly || a->hole(i)->isSelected();
        for (int i = 1; i <= a->corridors(); ++i)
            count += !selectedOnly || a->corridor(i)->isSelected();
    }
    return count;
}

int CModel::areaSides(bool selectedOnly) const
{
    return m_sides.count(selectedOnly);
}

CAreaSide* CModel::areaSide(int i, bool selectedOnly) const
{
    return m_sides.at(i, selectedOnly);
}

CAreaSide* CModel::sideAt(const CCoordinate& p) const
{
    for (CAreaSide* s : m_sides)
        if (s->contains(p))
            return s;
    return nullptr;
}

CAreaSide* CModel::sideBetween(const CCoordinate& a, const CCoordinate& b) const
{
    for (CAreaSide* s : m_sides)
        if (s->joins(a, b))
            return s;
    return nullptr;
}

// Stops at the second area found, since more than one already settles the answer.
bool CModel::areaSideIsShared(const CAreaSide& side) const
{
    int count = 0;
    for (const CArea* a : m_areas)
        if (side.hasArea(*a) && ++count > 1)
            return true;
    return false;
}

// Walks the edges of every area and adds a side where none joins the two vertices. Returns the
// number of sides added.
int CModel::createMissingAreaSides()
{
    int added = 0;
    for (const CArea* a : m_areas) {
        const int n = a->vertices();
        for (int i = 1; i <= n; ++i) {
            const CCoordinate& p = *a->vertex(i);
            // The modulo closes the outline: with n = 4, i = 3 leads to vertex 4 and i = 4 back to
            // vertex 1.
            const CCoordinate& q = *a->vertex(i % n + 1);
            // Sides added earlier in this call are in m_sides already and are found as well, which
            // keeps a run from adding a side that is already there.
            if (sideBetween(p, q))
                continue;
            add(new CAreaSide(CCoordinate(p.x(), p.y(), p.z()), CCoordinate(q.x(), q.y(), q.z())));
            ++added;
        }
    }
    return added;
}

// ---- diaphragms and foundations

int CModel::rigidDiaphragms(bool selectedOnly) const
{
    return m_diaphragms.count(selectedOnly);
}

CRigidDiaphragm* CModel::rigidDiaphragm(int i, bool selectedOnly) const
{
    return m_diaphragms.at(i, selectedOnly);
}

CRigidDiaphragm* CModel::rigidDiaphragm(const QString& name) const
{
    for (int i = 1; i <= rigidDiaphragms(false); ++i)
        if (CRigidDiaphragm* r = rigidDiaphragm(i, false); r->name() == name)
            return r;
    return nullptr;
}

// Finds another diaphragm that shares a node with d. d is told apart by address, so when d is a
// copy of a diaphragm in the model, the stored one has to be passed as except or it would conflict
// with its own copy.
CRigidDiaphragm* CModel::getConflictingRigidDiaphragm(const CRigidDiaphragm& d, const CRigidDiaphragm* except) const
{
    for (int i = 1; i <= rigidDiaphragms(false); ++i) {
        CRigidDiaphragm* other = rigidDiaphragm(i, false);
        if (other == &d || other == except)
            continue;
        for (int n = 1; n <= d.nodes(); ++n)
            if (other->hasNode(d.node(n)))
                return other;
    }
    return nullptr;
}

int CModel::foundations(bool selectedOnly) const
{
    return m_foundations.count(selectedOnly);
}

CFoundation* CModel::foundation(int i, bool selectedOnly) const
{
    return m_foundations.at(i, selectedOnly);
}

// ---- custom sections

int CModel::properties() const
{
    return int(m_properties.size());
}

CProperty* CModel::property(int i) const
{
    // i counts from 1 although the vector counts from 0; anything outside 1..properties() gives
    // null.
    return i >= 1 && i <= properties() ? m_properties[size_t(i - 1)].get() : nullptr;
}

// Stores a copy, so p stays with the caller. Duplicates are not looked for here;
// getMatchingProperty() can be asked beforehand.
void CModel::addProperty(const CProperty& p)
{
    m_properties.push_back(std::make_unique<CProperty>(p));
}

QStringList CModel::modelShapeNames() const
{
    QStringList names;
    for (const auto& p : m_properties)
        if (p->type() == eptCustom)
            names << p->name();
    return names;
}

// Name and shape must both agree: a section of the same name but another shape is no match.
CProperty* CModel::getMatchingProperty(const CProperty& p) const
{
    for (const auto& q : m_properties)
        if (q->name() == p.name() && q->hasSameShape(p))
            return q.get();
    return nullptr;
}

// ---- positions

int CModel::index(const CNode* n) const
{
    return m_nodes.index(n);
}

int CModel::index(const CElement* e) const
{
    // The element's own type picks the list, so the position counts among elements of that kind
    // only.
    return e ? elementList(e->elementType()).index(e) : 0;
}

int CModel::index(const CArea* a) const
{
    return m_areas.index(a);
}

int CModel::index(const CAreaSide* s) const
{
    return m_sides.index(s);
}

int CModel::index(const CRigidDiaphragm* r) const
{
    return m_diaphragms.index(r);
}

int CModel::index(const CFoundation* f) const
{
    return m_foundations.index(f);
}

// Finds the list from the object's real type. A null object fails each cast and ends at 0, like an
// object of a type the model does not list.
int CModel::index(const CData* object) const
{
    if (auto* n = dynamic_cast<const CNode*>(object))
        return index(n);
    if (auto* e = dynamic_cast<const CElement*>(object))
        return index(e);
    if (auto* a = dynamic_cast<const CArea*>(object))
        return index(a);
    if (auto* s = dynamic_cast<const CAreaSide*>(object))
        return index(s);
    if (auto* r = dynamic_cast<const CRigidDiaphragm*>(object))
        return index(r);
    if (auto* f = dynamic_cast<const CFoundation*>(object))
        return index(f);
    return 0;
}

bool CModel::contains(const CData* object) const
{
    // Asked of the lists themselves: a position would make the insertions they put off.
    if (!object)
        return false;
    // The kind must agree with the class, because the casts below are static and check nothing.
    // The four element kinds share a branch, as elementType() then picks the list.
    switch (KindOf(*object)) {
    case dkNode:
        return m_nodes.contains(static_cast<const CNode*>(object));
    case dkMember:
    case dkPlate:
    case dkSpring:
    case dkCable: {
        const auto* e = static_cast<const CElement*>(object);
        return elementList(e->elementType()).contains(e);
    }
    case dkArea:
        return m_areas.contains(static_cast<const CArea*>(object));
    case dkAreaSide:
        return m_sides.contains(static_cast<const CAreaSide*>(object));
    case dkRigidDiaphragm:
        return m_diaphragms.contains(static_cast<const CRigidDiaphragm*>(object));
    case dkFoundation:
        return m_foundations.contains(static_cast<const CFoundation*>(object));
    default:
        return false;
    }
}

// ---- ownership

bool CModel::idInUse(std::uint32_t id) const
{
    auto lookUp = [this, id] {
        auto it = m_ids.find(id);
        // Compares with the object's present identifier, since an entry may stand under one the
        // object no longer has.
        return it != m_ids.end() && it->second->id() == id;
    };
    if (m_idsValid) {
        // The index holds every object under the identifier it had when it entered the model;
        // objects in the model keep their identifiers, so a miss is final. A hit whose object now
        // carries another identifier is stale: make sure against a fresh index.
        auto it = m_ids.find(id);
        if (it == m_ids.end())
            return false;
        if (it->second->id() == id)
            return true;
    }
    // Reached when the index is invalid or its hit was stale. One pass over all lists builds it;
    // insert() and remove() then keep it up to date, so a loop of additions pays for the pass
    // once.
    m_ids.clear();
    auto enter = [this](const auto& list) {
        for (const auto* o : list)
            m_ids.emplace(o->id(), o);
    };
    for (const auto& list : m_elements)
        enter(list);
    enter(m_nodes);
    enter(m_areas);
    enter(m_sides);
    enter(m_diaphragms);
    enter(m_foundations);
    m_idsValid = true;
    return lookUp();
}

QString CModel::nextName(int kind)
{
    // The range is checked before the table is read; a kind outside it ends in the default branch
    // and gets an empty name.
    const QString prefix = kind >= 0 && kind < pkCount ? smPrefix[kind] : QString();
    switch (kind) {
    case pkNode:
        return m_nodes.nextFreeName(prefix);
    case pkMember:
        return m_elements[eeMember].nextFreeName(prefix);
    case pkSpring:
        return m_elements[eeSpring].nextFreeName(prefix);
    case pkPlanar:
        return m_elements[eePlanar].nextFreeName(prefix);
    case pkCable:
        return m_elements[eeCable].nextFreeName(prefix);
    case pkArea:
        return m_areas.nextFreeName(prefix);
    case pkAreaSide:
        return m_sides.nextFreeName(prefix);
    case pkRigidDiaphragm:
        return m_diaphragms.nextFreeName(prefix);
    case pkFoundation:
        return m_foundations.nextFreeName(prefix);
    default:
        return {};
    }
}

void CModel::nameIfUnnamed(CData* object)
{
    if (object->name().isEmpty())
        object->name(nextName(object->prefixKind()));
}

// Both numbers are additions to what is there: 100 nodes in the model and nodes = 20 reserve room
// for 120. kind matters only when elements is above 0.
void CModel::reserve(std::size_t nodes, int kind, std::size_t elements)
{
    m_nodes.reserve(size_t(m_nodes.count(false)) + nodes);
    if (elements > 0) {
        CObjectList<CElement>& list = elementList(kind);
        list.reserve(size_t(list.count(false)) + elements);
    }
    m_ids.reserve(m_ids.size() + nodes + elements);
}

bool CModel::add(CData* object)
{
    return insert(object, 0);
}

// Puts an object into the list of its type. False means that nothing was inserted, because the
// object is null, already present or of a type not listed here, and the object stays with the
// caller.
bool CModel::insert(CData* object, int position)
{
    if (!object || contains(object))
        return false;
    auto place = [&](auto& list, auto* typed) {
        // Done before the object enters its list, so it cannot clash with itself. The call also
        // leaves the identifier index valid, which lets the single entry below keep it complete.
        if (idInUse(object->id()))
            object->newId();
        // Only an empty name is filled in; a name that another object already has is kept as
        // given.
        if (object->name().isEmpty())
            nameIfUnnamed(object);
        list.insert(typed, position);
        // Assignment rather than emplace, so that a stale entry under this identifier is replaced.
        m_ids[object->id()] = object;
        spatialIndex::added(*this, object);
        return true;
    };
    if (auto* n = dynamic_cast<CNode*>(object))
        return place(m_nodes, n);
    if (auto* e = dynamic_cast<CElement*>(object)) {
        // The node index would lack the new element, so it is dropped before the element goes in.
        elementsChanged();
        return place(elementList(e->elementType()), e);
    }
    if (auto* a = dynamic_cast<CArea*>(object))
        return place(m_areas, a);
    if (auto* s = dynamic_cast<CAreaSide*>(object))
        return place(m_sides, s);
    if (auto* r = dynamic_cast<CRigidDiaphragm*>(object))
        return place(m_diaphragms, r);
    if (auto* f = dynamic_cast<CFoundation*>(object))
        return place(m_foundations, f);
    return false;
}

bool CModel::isNodeUsed(const CNode* n) const
{
    // The index covers elements only, so diaphragms and foundations are walked below in either
    // case.
    if (const NodeUsers* users = nodeUsers(n)) {
        if (!users->ends.empty() || !users->through.empty())
            return true;
    } else {
        for (const auto& list : m_elements)
            for (const CElement* e : list)
                if (e->usesNode(n) || e->usesSubNode(n))
                    return true;
    }
    for (const CRigidDiaphragm* r : m_diaphragms)
        if (r->hasNode(n))
            return true;
    for (const CFoundation* f : m_foundations)
        if (f->hasNode(n))
            return true;
    return false;
}

// Collects every node in use in one pass, which suits questions about many nodes better than
// isNodeUsed() for each.
std::unordered_set<const CNode*> CModel::usedNodes() const
{
    std::unordered_set<const CNode*> used;
    used.reserve(m_nodes.count(false));
    for (const auto& list : m_elements)
        for (const CElement* e : list) {
            for (int i = 1; i <= e->nodeSlots(); ++i)
                if (const CNode* n = e->node(i))
                    used.insert(n);
            // Null sub-nodes and null diaphragm or foundation nodes may get into the set here; one
            // erase at the end takes them out.
            for (int i = 1; i <= e->subNodes(); ++i)
                used.insert(e->subNode(i));
        }
    for (const CRigidDiaphragm* r : m_diaphragms)
        for (int i = 1; i <= r->nodes(); ++i)
            used.insert(r->node(i));
    for (const CFoundation* f : m_foundations)
        for (int i = 1; i <= f->nodes(); ++i)
            used.insert(f->node(i));
    used.erase(nullptr);
    return used;
}

// A cable is enough by itself; any other element counts when it does not act both ways.
bool CModel::hasNonlinearElements() const
{
    if (elements(eeCable, false) > 0)
        return true;
    for (const auto& list : m_elements)
        for (const CElement* e : list)
            if (e->oneWayAction() != eowTwoWay)
                return true;
    return false;
}

// Returns the position the object had, or 0 if it was not removed. The object is still alive after
// take(), as its identifier is needed to clean up the indexes.
int CModel::remove(CData* object)
{
    const int at = take(object);
    if (at > 0) {
        spatialIndex::taken(*this, object);
        auto it = m_ids.find(object->id());
        // Erases the entry only if it leads to this object; another one may be registered under
        // the same identifier.
        if (it != m_ids.end() && it->second == object)
            m_ids.erase(it);
    }
    return at;
}

// Takes the object out of its list but leaves the identifier and spatial indexes to remove(). A
// node still in use is refused with 0, so that no element, diaphragm or foundation is left
// pointing at it.
int CModel::take(CData* object)
{
    if (auto* n = dynamic_cast<CNode*>(object))
        return isNodeUsed(n) ? 0 : m_nodes.take(n);
    if (auto* e = dynamic_cast<CElement*>(object)) {
        const int at = elementList(e->elementType()).take(e);
        // The node index is corrected in place, not dropped, so a loop of removals keeps its use.
        // The key stays unchanged, and std::erase keeps the order of the remaining elements, on
        // which elementAt() depends.
        if (at > 0 && m_nodeUsersBuilt) {
            auto drop = [&](const CNode* n, bool end) {
                const auto it = m_nodeUsers.find(n);
                if (it != m_nodeUsers.end())
                    std::erase(end ? it->second.ends : it->second.through, e);
            };
            // An empty slot does no harm: null is never entered as a key, so the lookup finds
            // nothing.
            for (int i = 1; i <= e->nodeSlots(); ++i)
                drop(e->node(i), true);
            for (int i = 1; i <= e->subNodes(); ++i)
                drop(e->subNode(i), false);
        }
        return at;
    }
    if (auto* a = dynamic_cast<CArea*>(object))
        return m_areas.take(a);
    if (auto* s = dynamic_cast<CAreaSide*>(object))
        return m_sides.take(s);
    if (auto* r = dynamic_cast<CRigidDiaphragm*>(object))
        return m_diaphragms.take(r);
    if (auto* f = dynamic_cast<CFoundation*>(object))
        return m_foundations.take(f);
    return 0;
}

// ---- selection

void CModel::getCurrentSelectionCount(SelectionCountData& c, const CServiceCase* lc, bool modelOnly) const
{
    // Starts from a fresh record, because areaVertices is added up below and the load counts are
    // left alone without a service case.
    c = SelectionCountData();
    c.nodes = nodes(true);
    c.springs = elements(eeSpring, true);
    c.members = elements(eeMember, true);
    c.planars = elements(eePlanar, true);
    c.cables = elements(eeCable, true);
    c.areas = areas(true);
    c.areaSides = areaSides(true);
    c.areaChains = areaChains(true);
    for (const CArea* a : m_areas)
        for (int i = 1; i <= a->vertices(); ++i)
            c.areaVertices += a->vertex(i)->isSelected();
    c.rigidDiaphragms = rigidDiaphragms(true);
    c.foundations = foundations(true);
    if (lc) {
        c.nodalLoads = lc->nodalLoads(true);
        c.memberLoads = lc->elementLoads(eeMember, true);
        c.planarLoads = lc->elementLoads(eePlanar, true);
        c.movingLoads = lc->movingLoads(true);
        c.areaLoads = lc->areaLoads(true);
        c.rigidDiaphragmLoads = lc->rigidDiaphragmLoads(true);
        c.areaSideLoads = lc->areaSideLoads(true);
    }
    // Groups and meshes belong to global managers, not to this model, so modelOnly leaves them
    // out.
    if (!modelOnly) {
        c.designGroups = theGroupManager.groups(true);
        c.designMeshes = theMeshManager.meshes(true);
        c.connectionGroups = theConnectionManager.groups(true);
    }
    // A count added to the record must be added here too, or isSomethingSelected() will not see
    // it.
    c.total = c.nodes + c.springs + c.members + c.planars + c.cables + c.areas + c.areaSides + c.areaChains
        + c.areaVertices + c.rigidDiaphragms + c.foundations + c.nodalLoads + c.memberLoads + c.planarLoads
        + c.movingLoads + c.areaLoads + c.rigidDiaphragmLoads + c.areaSideLoads + c.designGroups + c.designMeshes
        + c.connectionGroups;
}

// True where exactly four members meet at a node and form two straight lines through it. Unit
// directions (1,0,0), (-1,0,0), (0,1,0) and (0,-1,0) pass: each has a dot product of -1 with one
// other and 0 with the rest.
bool CModel::isAScissorCandidate(const CCoordinate& p) const
{
    const CNode* at = nodeAt(p);
    if (!at)
        return false;
    // The far ends of the members that end at the node, as unit directions from it.
    std::vector<std::array<double, 3>> ways;
    for (const CElement* e : m_elements[eeMember]) {
        // The end that is not at the node, or null for a member that does not end there or lacks
        // its other node; such members are skipped.
        const CNode* far = e->node(1) == at ? e->node(2) : e->node(2) == at ? e->node(1) : nullptr;
        if (!far)
            continue;
        // A fifth member settles the answer, so the search ends here.
        if (ways.size() == 4)
            return false;
        const double d[3] = {far->x() - at->x(), far->y() - at->y(), far->z() - at->z()};
        const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        // Too short to have a direction, and dividing by a zero length would spoil the dot
        // products.
        if (length <= CCoordinate::tolerance)
            return false;
        ways.push_back({d[0] / length, d[1] / length, d[2] / length});
    }
    if (ways.size() != 4)
        return false;
    // Each member needs exactly one partner running straight on through the node.
    constexpr double straight = 1e-6;
    for (std::size_t i = 0; i < 4; ++i) {
        int partners = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            if (i == j)
                continue;
            const double dot = ways[i][0] * ways[j][0] + ways[i][1] * ways[j][1] + ways[i][2] * ways[j][2];
            // Opposite unit vectors have a dot product of -1; the margin accepts values up to
            // -0.999999, a bend of about 0.08 degrees.
            partners += dot <= -1.0 + straight;
        }
        // Two members lying on each other would give an opposite one two partners, and that is
        // refused as well as none.
        if (partners != 1)
            return false;
    }
    return true;
}

// Clears the selection of the model's own objects. Loads and the managers' groups, which
// getCurrentSelectionCount() can also count, are not touched here.
void CModel::unSelectEverything()
{
    for (CNode* n : m_nodes)
        n->unSelect();
    for (auto& list : m_elements)
        for (CElement* e : list)
            e->unSelect();
    for (CArea* a : m_areas) {
        a->unSelect();
        // The chains are parts of the area: their selection is changed in place.
        auto& boundary = const_cast<CChain&>(a->boundary());
        boundary.unSelect();
        for (int i = 1; i <= boundary.points(); ++i)
            boundary.point(i)->unSelect();
        for (int i = 1; i <= a->holes(); ++i)
            const_cast<CChain*>(a->hole(i))->unSelect();
        for (int i = 1; i <= a->corridors(); ++i)
            const_cast<CChain*>(a->corridor(i))->unSelect();
    }
    for (CAreaSide* s : m_sides)
        s->unSelect();
    for (CRigidDiaphragm* r : m_diaphragms)
        r->unSelect();
    for (CFoundation* f : m_foundations)
        f->unSelect();
}

bool CModel::isSomethingSelected() const
{
    SelectionCountData c;
    // The default arguments of the call decide whether loads and groups count as something
    // selected.
    getCurrentSelectionCount(c);
    return c.total > 0;
}

// For the whole model, nodes and area vertices are enough, as elements, diaphragms and foundations
// stand on nodes. For the selection, their nodes are added too, since a selected element may have
// unselected nodes. Returns false if no point was found.
bool CModel::boundingBox(double min[3], double max[3], EScope scope) const
{
    const bool selectedOnly = scope == EScope::Selected;
    bool any = false;
    for (const CNode* n : m_nodes)
        if (!selectedOnly || n->isSelected())
            grow(min, max, *n, any);
    for (const CArea* a : m_areas)
        for (int i = 1; i <= a->vertices(); ++i)
            if (!selectedOnly || a->isSelected() || a->vertex(i)->isSelected())
                grow(min, max, *a->vertex(i), any);
    if (selectedOnly) {
        auto growNodes = [&](const auto* object, int count) {
            if (object->isSelected())
                for (int i = 1; i <= count; ++i)
                    if (const CNode* n = object->node(i))
                        grow(min, max, *n, any);
        };
        for (const auto& list : m_elements)
            for (const CElement* e : list)
                growNodes(e, e->nodeSlots());
        for (const CRigidDiaphragm* r : m_diaphragms)
            growNodes(r, r->nodes());
        for (const CFoundation* f : m_foundations)
            growNodes(f, f->nodes());
    }
    // Gives an empty result defined bounds, so minimumCoordinate() and maximumCoordinate() return
    // the origin.
    if (!any)
        for (int c = 0; c < 3; ++c)
            min[c] = max[c] = 0;
    return any;
}

CCoordinate CModel::minimumCoordinate() const
{
    double min[3], max[3];
    boundingBox(min, max);
    return CCoordinate(min[0], min[1], min[2]);
}

CCoordinate CModel::maximumCoordinate() const
{
    double min[3], max[3];
    boundingBox(min, max);
    return CCoordinate(max[0], max[1], max[2]);
}

// ---- reading and writing

void CModel::write(obfstream& out) const
{
    // Not named again, but it must live until the last list is written: the objects share their
    // section and material records through it.
    CSharedRecords shared;
    out << kVersion << std::int32_t(m_properties.size());
    for (const auto& p : m_properties)
        p->write(out);
    // The order here is the format: nodes, elements by kind, areas, sides, diaphragms,
    // foundations. readLists() must follow the same order.
    writeList(out, m_nodes);
    for (const auto& list : m_elements)
        writeList(out, list);
    writeList(out, m_areas);
    writeList(out, m_sides);
    writeList(out, m_diaphragms);
    writeList(out, m_foundations);
}

bool CModel::readLists(ibfstream& in)
{
    // Fills this model directly and leaves it half full on failure, which is why read() calls it
    // on a fresh model.
    std::uint16_t version = 0;
    std::int32_t count = 0;
    in >> version >> count;
    if (version < 1 || version > kVersion || count < 0 || !in.canHold(count, kMinObjectBytes))
        in.setFailed();
    // Made only for version 2 streams, as version 1 has no shared records. It stays alive until
    // the last list has been read.
    std::optional<CSharedRecords> shared;
    if (version >= 2)
        shared.emplace();
    for (int i = 0; in && i < count; ++i) {
        auto p = std::make_unique<CProperty>();
        if (!p->read(in))
            return false;
        m_properties.push_back(std::move(p));
    }
    if (!in || !readList(in, m_nodes, [] { return new CNode; }))
        return false;
    // readList() bypasses insert(), so the change to the elements has to be announced here.
    elementsChanged();
    for (int kind = 0; kind < eeCount; ++kind)
        if (!readList(in, m_elements[kind], [kind] { return newElement(kind); }))
            return false;
    // The first list that fails ends the chain, and the later ones are not attempted.
    return readList(in, m_areas, [] { return new CArea; }) && readList(in, m_sides, [] { return new CAreaSide; })
        && readList(in, m_diaphragms, [] { return new CRigidDiaphragm; })
        && readList(in, m_foundations, [] { return new CFoundation; });
}

bool CModel::read(ibfstream& in, QString* error)
{
    CModel fresh;
    bool ok = false;
    {
        // Spans the whole reading and ends with the inner block, so its destructor has run before
        // the result is judged and the lists are swapped.
        CDataLinks scope;
        ok = in.good() && fresh.readLists(in);
    }
    if (!ok) {
        in.setFailed();
        if (error)
            *error = QStringLiteral("The model could not be read: the data is damaged or incomplete.");
        // Empties the partial model in the order of clear(), with elements before the nodes they
        // point at.
        fresh.clear();
        return false;
    }
    swap(fresh);
    // After the swap this holds the former contents, which are let go in the same order.
    fresh.clear();
    return true;
}

// Looks for a coordinate plane shared by all selected nodes. Nodes at (0,0,3), (4,0,3) and (0,5,3)
// give kind 0 and coordinate 3. On false, kind and coordinate are left unchanged.
bool CModel::SelectedDefineAPlane(int& kind, double& coordinate) const
{
    std::vector<const CNode*> selected;
    for (const CNode* n : m_nodes)
        if (n->isSelected())
            selected.push_back(n);
    if (selected.size() < 3)
        return false;
    // Plane kinds 0, 1, 2 keep z, x and y constant.
    static constexpr int axes[3] = {2, 0, 1};
    // The first plane that fits wins: three nodes in a row along x share both y and z and give
    // kind 0.
    for (int k = 0; k < 3; ++k) {
        const double c = selected.front()->coordinate(axes[k]);
        bool inPlane = true;
        for (const CNode* n : selected)
            inPlane = inPlane && equal(n->coordinate(axes[k]), c);
        if (inPlane) {
            kind = k;
            coordinate = c;
            return true;
        }
    }
    return false;
}

namespace {

// The selected nodes in model order, then the nodes of the selected members and plates, each once.
std::vector<const CNode*> selectionNodes(const CModel& model)
{
    std::vector<const CNode*> nodes;
    std::unordered_set<const CNode*> seen;
    const auto take = [&](const CNode* n) {
        // insert() reports whether the node was new, which drops repeats while the vector keeps
        // the order.
        if (n && seen.insert(n).second)
            nodes.push_back(n);
    };
    for (int i = 1; i <= model.nodes(true); ++i)
        take(model.node(i, true));
    for (const int kind : {int(eeMember), int(eePlanar)})
        for (int i = 1; i <= model.elements(kind, true); ++i) {
            const CElement* e = model.element(kind, i, true);
            // Asks for four nodes of members and plates alike; take() ignores the null ones.
            for (int k = 1; k <= 4; ++k)
                take(e->node(k));
        }
    return nodes;
}

CPoint3D pointOf(const CNode* n)
{
    return {n->x(), n->y(), n->z()};
}

} // namespace

// Picks three selected nodes that are not in line: the first, the next at another position, and
// the next off their line. For (0,0,0), (1,0,0), (2,0,0), (0,1,0) these are the first, second and
// fourth. On false all three results are null.
bool CModel::selectionPlaneDefinition(const CNode*& first, const CNode*& second, const CNode*& third) const
{
    first = second = third = nullptr;
    const std::vector<const CNode*> nodes = selectionNodes(*this);
    if (nodes.size() < 3)
        return false;
    const CNode* a = nodes.front();
    const CNode* b = nullptr;
    for (const CNode* n : nodes) {
        if (!b) {
            if (pointOf(n) != pointOf(a))
                b = n;
            continue;
        }
        if (!CLine3D(pointOf(a), pointOf(b)).is_on_line(pointOf(n))) {
            first = a;
            second = b;
            third = n;
            return true;
        }
    }
    return false;
}

// False also when no plane is defined, that is with fewer than three nodes or all of them in one
// line.
bool CModel::selectionLiesInPlane() const
{
    const CNode *a = nullptr, *b = nullptr, *c = nullptr;
    if (!selectionPlaneDefinition(a, b, c))
        return false;
    const CPlane3D plane(pointOf(a), pointOf(b), pointOf(c));
    for (const CNode* n : selectionNodes(*this))
        if (!plane.is_in_plane(pointOf(n)))
            return false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Meshed nodes and plates

void CModel::meshed_lockData() const
{
    // Locks nest: only the outermost call compares and builds, so the meshed objects keep their
    // addresses while any lock is held. Each call needs its meshed_unlockData().
    if (m_meshedLocks++ > 0)
        return;
    // What the meshed objects are made from: each area's identifier, thickness and material, and
    // a hash of its mesh's points and plates.
    std::vector<double> from;
    for (int i = 1; i <= areas(false); ++i) {
        const CArea* a = area(i, false);
        if (!a || !a->generatesPlates() || a->mesh().isEmpty())
            continue;
        const CAreaMesh& mesh = a->mesh();
        std::uint64_t h = 1469598103934665603ull;
        const auto mix = [&h](const void* data, size_t n) {
            const auto* p = static_cast<const unsigned char*>(data);
            // Each byte is mixed in before the multiplication, so the order of points and corners
            // counts as well as their values.
            for (size_t k = 0; k < n; ++k)
                h = (h ^ p[k]) * 1099511628211ull;
        };
        for (const CCoordinate& p : mesh.points) {
            // Copied into a plain array so that only the three coordinates are hashed, not other
            // bytes of the object.
            const double xyz[3] = {p.x(), p.y(), p.z()};
            mix(xyz, sizeof xyz);
        }
        for (const auto& corners : mesh.plates)
            mix(corners.data(), sizeof(int) * corners.size());
        // Seven numbers per area. The hash is cut to 53 bits because a double holds integers of
        // that size exactly, so equal hashes compare equal and no rounding blurs different ones.
        from.insert(from.end(),
                    {double(a->id()), double(mesh.plates.size()), double(mesh.points.size()),
                     double(h & ((1ull << 53) - 1)), a->meshThickness(), a->meshMaterial().modulusOfElasticity(),
                     double(a->meshMaterial().color())});
    }
    // Unchanged sources keep the present objects. The exception is an empty list with plates still
    // there: after clear() both lists are empty and equal, yet the old plates have to go.
    if (from == m_meshedFrom && !(from.empty() && !m_meshedPlates.empty()))
        return;
    m_meshedFrom = std::move(from);
    // Plates go before the nodes they point at.
    m_meshedPlates.clear();
    m_meshedNodes.clear();
    for (int i = 1; i <= areas(false); ++i) {
        const CArea* a = area(i, false);
        // An unsound mesh yields no objects, though it is part of the comparison above, so its
        // repair is noticed.
        if (!a || !a->generatesPlates() || a->mesh().isEmpty() || !a->mesh().isSound())
            continue;
        const CAreaMesh& mesh = a->mesh();
        // Corners are numbered within their own mesh. If nine nodes exist already, corner 2 of the
        // next area is node 11 of the common vector.
        const size_t first = m_meshedNodes.size();
        for (const CCoordinate& p : mesh.points)
            m_meshedNodes.push_back(std::make_unique<CNode>(p.x(), p.y(), p.z()));
        for (const auto& corners : mesh.plates) {
            CNode* n[4] = {};
            // A negative corner means no node. The plates may keep these pointers while the vector
            // grows, since it moves only the unique_ptrs, not the nodes.
            for (int k = 0; k < 4; ++k)
                n[k] = corners[size_t(k)] >= 0 ? m_meshedNodes[first + size_t(corners[size_t(k)])].get() : nullptr;
            auto plate = std::make_unique<CPlanar>(n[0], n[1], n[2], n[3]);
            plate->thickness(a->meshThickness());
            plate->material(a->meshMaterial());
            // The area's identifier leads from a plate back to its area; it is in the comparison
            // above, so a changed identifier rebuilds the plates.
            plate->owner(a->id());
            m_meshedPlates.push_back(std::move(plate));
        }
    }
}

// Frees nothing: the objects stay for the next lock, which reuses them if the meshes are the same.
// A surplus call leaves the count at 0.
void CModel::meshed_unlockData() const
{
    if (m_meshedLocks > 0)
        --m_meshedLocks;
}

// i counts from 0 here, unlike in node(), and a value out of range gives null.
const CNode* CModel::meshed_node(int i) const
{
    return i >= 0 && i < meshed_nodes() ? m_meshedNodes[size_t(i)].get() : nullptr;
}

const CPlanar* CModel::meshed_planar(int i) const
{
    return i >= 0 && i < meshed_planars() ? m_meshedPlates[size_t(i)].get() : nullptr;
}

// Tells whether each area that generates plates has a sound, non-empty mesh; without such areas it
// is true. The nodes and plates already built are not compared.
bool CModel::meshed_isCurrent() const
{
    for (int i = 1; i <= areas(false); ++i)
        if (const CArea* a = area(i, false); a && a->generatesPlates() && (a->mesh().isEmpty() || !a->mesh().isSound()))
            return false;
    return true;
}
