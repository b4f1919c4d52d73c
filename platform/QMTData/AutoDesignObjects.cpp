/*
 * Keeps the automatic design, stress check and connection groups in step with the model, each kind
 * only when the project's criteria ask for it. A run first removes automatic groups left empty,
 * then lists the remaining ones as targets keyed by what their contents share, sorts the ungrouped
 * members or waiting connections into these or into new targets, and at last changes or adds the
 * groups. Every change goes through Changes, which calls the caller's handler where one is given
 * and otherwise acts on the managers directly. The count returned covers groups removed, changed
 * and added.
 */
#include "QMTData/AutoDesignObjects.h"

#include "QMTData/Connection.h"
#include "QMTData/ConnectionGroup.h"
#include "QMTData/ConnectionManager.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/DesignNames.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Material.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/Property.h"
#include "QMTData/Shape.h"

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace {

// A member lies along the vertical axis (a column) or across it (a beam) within a tenth of a
// degree; anything between is a brace.
constexpr double kAlongVertical = 0.9999985;  // cos 0.1 degree
constexpr double kAcrossVertical = 0.0017453; // sin 0.1 degree

// The changes as given, or made directly on the managers and the waiting list.
struct Changes
{
    // Only a reference is kept, so the given changes must outlive this object.
    explicit Changes(const DesignObjectChanges& given) : given(given) {}

    template <class T>
    bool add(T* object) const
    {
        // On success the group belongs to the receiver; on failure it stays with the caller, who
        // must free it.
        if (given.add)
            return given.add(object);
        if constexpr (std::is_same_v<T, CDesignGroup>)
            return theGroupManager.add(object);
        else
            return theConnectionManager.add(object);
    }
    template <class T>
    bool modify(T* object, const T& copy) const
    {
        if (given.modify)
            return given.modify(object, copy);
        // Copies only what the copy flags allow, so the caller sets them before and resets them
        // after.
        object->copy(copy);
        return true;
    }
    template <class T>
    bool remove(T* object) const
    {
        if (given.remove)
            return given.remove(object);
        std::unique_ptr<T> gone;
        // The manager gives the object up first and the pointer then deletes it; when the manager
        // does not take it out, nothing is deleted. After a successful removal the caller's
        // pointer must not be used.
        if constexpr (std::is_same_v<T, CDesignGroup>)
            gone.reset(theGroupManager.take(object) > 0 ? object : nullptr);
        else
            gone.reset(theConnectionManager.take(object) > 0 ? object : nullptr);
        return gone != nullptr;
    }
    bool takeWaiting(const CConnection* c) const
    {
        return given.takeWaiting ? given.takeWaiting(c) : CConnectionGroup::removeFromWaitingList(c);
    }

    const DesignObjectChanges& given;
};

// What members of one automatic group share.
struct MemberKey
{
    int designType = ecvNone;
    QString material;
    QString section;
    int orientation = efUnknown;
    // Compares every field, so a field added to the key splits the groups further without a change
    // to the search.
    bool operator==(const MemberKey&) const = default;
};

// Beam, column or brace: the member's framing type, else its direction against the vertical axis;
// unknown without both end nodes apart.
int orientation(const CMember& m)
{
    // A framing type set on the member wins over its geometry, so a sloping member marked as a
    // beam stays a beam.
    const int framing = m.framingType();
    if (framing == efBeam || framing == efColumn || framing == efBrace)
        return framing;
    const CNode* a = m.node(1);
    const CNode* b = m.node(2);
    if (!a || !b)
        return efUnknown;
    const double d[3] = {b->x() - a->x(), b->y() - a->y(), b->z() - a->z()};
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // Written as a negation so that a length that is not a number is turned away too.
    if (!(length > 0.0))
        return efUnknown;
    const int vertical = theProject.designCriteria().getVerticalDirection();
    // The vertical direction serves as an index into d and must be 0, 1 or 2. The absolute value
    // makes the order of the end nodes irrelevant. A member 3 high and 0.005 out of plumb gives
    // 0.9999986, a column; 0.01 out gives 0.9999944, a brace.
    const double along = std::abs(d[vertical]) / length;
    if (along >= kAlongVertical)
        return efColumn;
    return along <= kAcrossVertical ? efBeam : efBrace;
}

QString sectionName(const CProperty& section)
{
    // Serves both the grouping keys and the names of new groups, so members whose sections give
    // the same text here count as having one section.
    const QString shape = section.list(3);
    return shape.isEmpty() ? section.list(2) : shape;
}

// The key of the automatic group of the kind that would take the member; none for a member that
// none takes (not designable, without a section, without an orientation, or, for design groups,
// of a material no design type is made for).
std::optional<MemberKey> keyOf(const CMember& m, int kind)
{
    const CProperty& section = m.property(1);
    // Sections without a positive area are refused, including an area that is not a number.
    if (!m.isDesignable() || section.isRigid() || !(section.area(0) > 0.0))
        return std::nullopt;
    MemberKey key;
    key.orientation = orientation(m);
    if (key.orientation == efUnknown)
        return std::nullopt;
    // Stress checks take one generic type whatever the material, so members of a material without
    // a design type can still be grouped there. For design groups concrete braces go with the beam
    // type, though their orientation keeps them in groups of their own.
    key.designType = kind == eagStressCheck
        ? int(ecvGeneric)
        : GuessDesignType(m, key.orientation == efColumn ? ecvConcreteColumn : ecvConcreteBeam);
    if (key.designType == ecvNone)
        return std::nullopt;
    key.material = m.material().name();
    key.section = sectionName(section);
    return key;
}

QString orientationPlural(int orientation)
{
    switch (orientation) {
    case efColumn:
        return QStringLiteral("Columns");
    case efBrace:
        return QStringLiteral("Braces");
    default:
        return QStringLiteral("Beams");
    }
}

// A name no design group has and none of taken: the base, else the base with " #2", " #3", ...
template <class Find>
QString freeName(const QString& base, const std::set<QString>& taken, Find existing)
{
    // With "A Beams" in use the next tries are "A Beams #2" and "A Beams #3". Names given earlier
    // in the run are checked through taken, so uniqueness does not rest on the lookup finding
    // groups just added.
    QString name = base;
    for (int n = 2; existing(name) || taken.count(name); ++n)
        name = QStringLiteral("%1 #%2").arg(base).arg(n);
    return name;
}

int setupMemberGroups(int kind, const DesignObjectChanges& given)
{
    const Changes changes(given);
    int made = 0;
    // Automatic groups of the kind left with no member in the model go.
    std::vector<CDesignGroup*> empty;
    // Empty groups are gathered first and removed afterwards, since removing inside this loop
    // would shift the indices still to be visited.
    for (int i = 1; i <= theGroupManager.groups(false); ++i)
        if (CDesignGroup* g = theGroupManager.group(i, false); g->automaticKind() == kind && g->members() == 0)
            empty.push_back(g);
    for (CDesignGroup* g : empty)
        made += changes.remove(g) ? 1 : 0;

    // The groups that take members: the automatic ones there are (by the key of their first
    // member), then new ones.
    struct Target
    {
        MemberKey key;
        CDesignGroup* group = nullptr; // null: a new group
        std::vector<CMember*> joining;
    };
    std::vector<Target> targets;
    for (int i = 1; i <= theGroupManager.groups(false); ++i) {
        CDesignGroup* g = theGroupManager.group(i, false);
        if (g->automaticKind() != kind || g->members() == 0)
            continue;
        // The first member speaks for the whole group. When it has no key, for instance because it
        // is no longer designable, the group takes no new members but is left as it is.
        if (std::optional<MemberKey> key = keyOf(*g->member(1), kind))
            targets.push_back({*key, g, {}});
    }
    const int members = theModel.elements(eeMember, EScope::All).size();
    for (int i = 1; i <= members; ++i) {
        auto* m = static_cast<CMember*>(theModel.element(eeMember, i, EScope::All));
        // Members already in a group are passed over, so a run adds members but does not move them
        // between groups.
        if (theGroupManager.isMemberGrouped(m) > 0)
            continue;
        const std::optional<MemberKey> key = keyOf(*m, kind);
        if (!key)
            continue;
        // The first match wins: of two automatic groups with equal keys, the one earlier in the
        // manager gets the newcomers.
        auto it = std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.key == *key; });
        // The iterator is taken from insert because growing the vector can invalidate older ones.
        if (it == targets.end())
            it = targets.insert(targets.end(), Target{*key, nullptr, {}});
        it->joining.push_back(m);
    }

    std::set<QString> named;
    for (Target& t : targets) {
        // Existing groups without newcomers are not touched and do not count as changed.
        if (t.joining.empty())
            continue;
        if (t.group) {
            // The additions are made on a clone and handed over as one change, so that a handler
            // gets the group together with its wanted state.
            std::unique_ptr<CDesignGroup> copy(static_cast<CDesignGroup*>(t.group->clone()));
            for (const CMember* m : t.joining)
                copy->addMember(m, true);
            // The flags are shared by all CData copies: clearing them first keeps leftovers from
            // widening this copy to more than the members, and clearing them afterwards keeps this
            // setting out of later copies.
            CData::resetCopyFlags();
            CData::setCopyFlag(CDesignGroup::flagMembers, true);
            made += changes.modify(t.group, *copy) ? 1 : 0;
            CData::resetCopyFlags();
            continue;
        }
        QString base = QStringLiteral("%1 %2").arg(t.key.section, orientationPlural(t.key.orientation));
        if (kind == eagStressCheck)
            base += QStringLiteral(" Stress Check");
        const QString name =
            freeName(base, named, [](const QString& n) { return theGroupManager.group(n) != nullptr; });
        auto* group = new CDesignGroup(nullptr, t.key.designType);
        group->name(name);
        // The mark by which later runs find the group again, to extend it or to remove it once
        // empty.
        group->setAutomaticKind(kind);
        group->setFramingType(t.key.orientation);
        for (const CMember* m : t.joining)
            group->addMember(m, false);
        if (changes.add(group)) {
            // The name counts as taken only after the add succeeded, so a refused group does not
            // use up a number.
            named.insert(name);
            ++made;
        } else {
            delete group;
        }
    }
    return made;
}

} // namespace

int GuessDesignType(const CMember& member, int concreteType)
{
    // The material decides first; only steel also looks at the section, where a database shape
    // with an associated file means cold-formed. Steel without a database shape is plain steel,
    // and concrete returns the type the caller passed.
    switch (member.material().guessLegacyType()) {
    case -2:
        return ecvWood;
    case -4:
        return concreteType;
    case -1: {
        const ShapeDB::CShape* shape = member.property(1).GetDBShape();
        return shape && !shape->GetAssociatedFile().isEmpty() ? ecvColdFormed : ecvSteel;
    }
    case -3:
        return ecvAluminum;
    default:
        return ecvNone;
    }
}

int SetupAutoDesignGroups(const DesignObjectChanges& changes)
{
    // With the setting off nothing at all is done: automatic groups left empty stay as well.
    if (!theProject.designCriteria().autoCreateDesignGroups())
        return 0;
    return setupMemberGroups(eagDesign, changes);
}

int SetupAutoStressCheckGroups(const DesignObjectChanges& changes)
{
    if (!theProject.designCriteria().autoCreateStressCheckGroups())
        return 0;
    return setupMemberGroups(eagStressCheck, changes);
}

int SetupAutoConnections(const DesignObjectChanges& given)
{
    if (!theProject.designCriteria().autoCreateConnectionGroups())
        return 0;
    const Changes changes(given);
    int made = 0;
    std::vector<CConnectionGroup*> empty;
    // As with member groups, gathered before any is removed, because removal shifts the indices.
    for (int i = 1; i <= theConnectionManager.groups(false); ++i)
        if (CConnectionGroup* g = theConnectionManager.group(i, false); g->isAutomatic() && g->connectionCount() == 0)
            empty.push_back(g);
    for (CConnectionGroup* g : empty)
        made += changes.remove(g) ? 1 : 0;

    // Connections of one tool on members of one section go together.
    struct Target
    {
        int tool = ectShear;
        QString section;
        CConnectionGroup* group = nullptr; // null: a new group
        std::vector<CConnection*> joining;
    };
    std::vector<Target> targets;
    for (int i = 1; i <= theConnectionManager.groups(false); ++i)
        if (CConnectionGroup* g = theConnectionManager.group(i, false); g->isAutomatic())
            for (int k = 1; k <= g->connectionCount(); ++k)
                if (const CMember* m = g->connection(k)->member()) {
                    // The first connection that still has a member gives the group its section; a
                    // group with none becomes no target and takes nothing.
                    targets.push_back({g->type(), sectionName(m->property(1)), g, {}});
                    break;
                }
    for (int i = 1; i <= CConnectionGroup::waitingListCount(false); ++i) {
        CConnection* c = CConnectionGroup::waitingListConnection(i, false);
        const CMember* m = c ? c->member() : nullptr;
        // Without a member there is no section to group by, so the connection stays on the waiting
        // list.
        if (!m)
            continue;
        const QString section = sectionName(m->property(1));
        auto it = std::find_if(targets.begin(), targets.end(),
                               [&](const Target& t) { return t.tool == c->connectionTool() && t.section == section; });
        if (it == targets.end())
            it = targets.insert(targets.end(), Target{c->connectionTool(), section, nullptr, {}});
        // Only noted here; the waiting list is not changed while it is being walked by index.
        it->joining.push_back(c);
    }

    std::set<QString> named;
    for (Target& t : targets) {
        if (t.joining.empty())
            continue;
        // Holds the clone or the new group, so that leaving the loop early frees it; only a
        // successful add gives it away.
        std::unique_ptr<CConnectionGroup> group(t.group ? static_cast<CConnectionGroup*>(t.group->clone())
                                                        : new CConnectionGroup);
        if (!t.group) {
            // Set before the name is built, since typeName() below is read from the group.
            group->type(t.tool);
            group->setAutomatic(true);
            const QString base = QStringLiteral("%1 %2").arg(group->typeName().trimmed(), t.section);
            group->name(
                freeName(base, named, [](const QString& n) { return theConnectionManager.group(n) != nullptr; }));
        }
        std::vector<CConnection*> taken;
        for (CConnection* c : t.joining)
            if (group->addConnection(*c, true))
                taken.push_back(c);
        // When the group accepted none of them, no empty group is added and the connections go on
        // waiting.
        if (taken.empty())
            continue;
        bool done = false;
        if (t.group) {
            CData::resetCopyFlags();
            CData::setCopyFlag(CConnectionGroup::flagConnections, true);
            done = changes.modify(t.group, *group);
            CData::resetCopyFlags();
        } else {
            // Read before the add, after which the group belongs to the receiver.
            const QString name = group->name();
            done = changes.add(group.get());
            if (done) {
                group.release();
                named.insert(name);
            }
        }
        // After a failure the originals stay on the waiting list, where a later run finds them
        // again.
        if (!done)
            continue;
        ++made;
        // The group holds copies now: the waiting originals go.
        for (const CConnection* c : taken)
            changes.takeWaiting(c);
    }
    return made;
}
