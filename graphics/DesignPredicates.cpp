/*
 * Answers whether design actions are possible for the current project and selection. The Has
 * functions check that the design software for the kind is present and then search the model or
 * the managers; the Can functions join them with the state of the project and, for running a
 * design, with valid results. Nothing is stored between calls except the identifier of the format
 * painter's source member.
 */
#include "graphics/DesignPredicates.h"

#include "BVUser/Controller.h"
#include "QMTData/Area.h"
#include "QMTData/Connection.h"
#include "QMTData/ConnectionGroup.h"
#include "QMTData/ConnectionManager.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Member.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Model.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"

namespace {

// Kinds other than members and plates give false, which stops the two element searches before they
// reach the casts in isGrouped.
bool designPresent(int kind)
{
    return kind == eeMember ? theController.beamDesignSoftwareIsPresent()
                            : kind == eePlanar && theController.plateDesignSoftwareIsPresent();
}

// Whether an element of the kind is in a design group (members) or design mesh (plates).
bool isGrouped(const CElement* e, int kind)
{
    // The casts are unchecked, and whatever is not eeMember is treated as a plate, so the kind
    // must be the element's real one.
    return kind == eeMember ? theGroupManager.isMemberGrouped(static_cast<const CMember*>(e)) > 0
                            : theMeshManager.isPlateMeshed(static_cast<const CPlanar*>(e)) >= 1;
}

int groupCount(int kind)
{
    return kind == eeMember ? theGroupManager.groups(false) : theMeshManager.meshes(false);
}

// Mode 1 counts as not writable. The open test comes first, so the mode is not read without an
// open project.
bool openAndWritable()
{
    return theController.isProjectOpen() && theProject.mode() != 1;
}

} // namespace

bool HasUngroupedElements(int kind, bool selectedOnly)
{
    if (!designPresent(kind))
        return false;
    const int n = theModel.elements(kind, selectedOnly);
    // Must precede the test for no groups: otherwise an empty selection would count as holding
    // ungrouped elements.
    if (n == 0)
        return false;
    // Without any group every element is ungrouped, so three members and no groups give true
    // without a search.
    if (groupCount(kind) == 0)
        return true;
    for (int i = 1; i <= n; ++i)
        if (!isGrouped(theModel.element(kind, i, selectedOnly), kind))
            return true;
    return false;
}

// The plates generated from areas are searched only when the whole model is asked about. With
// selectedOnly, a selection of nothing but areas gives false, and callers that care about areas
// must ask HasMeshedArea or HasMeshableArea as well.
bool HasGroupedElements(int kind, bool selectedOnly)
{
    if (!designPresent(kind) || groupCount(kind) == 0)
        return false;
    const int n = theModel.elements(kind, selectedOnly);
    for (int i = 1; i <= n; ++i)
        if (isGrouped(theModel.element(kind, i, selectedOnly), kind))
            return true;
    // Plates of meshed areas are meshed plates, not model plates.
    if (kind == eePlanar && !selectedOnly)
        for (int i = 0; i < theModel.meshed_planars(); ++i) // 0-based
            if (theMeshManager.isPlateMeshed(theModel.meshed_planar(i)) >= 1)
                return true;
    return false;
}

bool HasMeshedArea(bool selectedOnly)
{
    if (!theController.plateDesignSoftwareIsPresent() || theModel.meshed_planars() == 0)
        return false;
    for (int i = 1; i <= theModel.areas(selectedOnly); ++i)
        if (theMeshManager.isAreaMeshed(theModel.area(i, selectedOnly)))
            return true;
    return false;
}

bool HasMeshableArea(bool selectedOnly)
{
    if (!theController.plateDesignSoftwareIsPresent() || theModel.meshed_planars() == 0)
        return false;
    // An area counts when it generates plates and has at least one; whether it already belongs to
    // a design mesh is not asked.
    for (int i = 1; i <= theModel.areas(selectedOnly); ++i)
        if (const CArea* a = theModel.area(i, selectedOnly); a->generatesPlates() && a->autoMeshPlateCount() > 0)
            return true;
    return false;
}

bool HasSelectedConnections()
{
    if (!theController.connectionDesignSoftwareIsPresent())
        return false;
    // A selected group is enough by itself; only without one are the single connections of all
    // groups searched.
    if (theConnectionManager.groups(true) > 0)
        return true;
    for (int g = 1; g <= theConnectionManager.groups(false); ++g) {
        const CConnectionGroup* group = theConnectionManager.group(g, false);
        for (int i = 1; i <= group->connectionCount(); ++i)
            if (group->connection(i)->isSelected())
                return true;
    }
    return false;
}

bool HasWaitingConnections(bool selectedOnly)
{
    return theController.connectionDesignSoftwareIsPresent() && CConnectionGroup::waitingListCount(selectedOnly) > 0;
}

bool CanCreateDesignGroup()
{
    return openAndWritable() && HasUngroupedElements(eeMember, true);
}

bool CanCreateDesignMesh()
{
    return openAndWritable() && (HasUngroupedElements(eePlanar, true) || HasMeshableArea(true));
}

bool CanCreateConnectionGroup()
{
    return openAndWritable() && HasWaitingConnections(true);
}

bool CanDesignMemberGroups()
{
    return openAndWritable() && theController.designCasesHaveValidResults() && HasGroupedElements(eeMember, true);
}

bool CanDesignMeshes()
{
    // Plates must be selected to count, but a meshed area counts anywhere in the model.
    return openAndWritable() && theController.designCasesHaveValidResults()
        && (HasGroupedElements(eePlanar, true) || HasMeshedArea(false));
}

bool CanDesignConnectionGroups()
{
    // Needs a whole group selected; a selected connection inside a group is not enough here,
    // though it is for removal.
    return openAndWritable() && theController.designCasesHaveValidResults() && theConnectionManager.groups(true) > 0;
}

bool CanAddMembersToGroup()
{
    return theGroupManager.groups(false) > 0 && HasUngroupedElements(eeMember, true);
}

bool CanAddPlatesToMesh()
{
    return openAndWritable() && theMeshManager.haveMeshesWithManualPlates() && HasUngroupedElements(eePlanar, true);
}

bool CanAddConnectionsToGroup()
{
    return theConnectionManager.groups(false) > 0 && HasWaitingConnections(true);
}

bool CanRemoveMembersFromGroup()
{
    return openAndWritable() && HasGroupedElements(eeMember, true);
}

bool CanRemovePlatesFromMesh()
{
    return openAndWritable() && HasGroupedElements(eePlanar, true);
}

bool CanRemoveConnectionsFromGroup()
{
    return openAndWritable() && HasSelectedConnections();
}

namespace {
// The identifier of the format painter's source member (0: none).
std::uint32_t gFormatPainterSource = 0;
} // namespace

// Keeping the identifier instead of a pointer means a member deleted later leaves nothing
// dangling; passing 0 clears the source.
void SetFormatPainterSource(std::uint32_t memberId)
{
    gFormatPainterSource = memberId;
}

CMember* FormatPainterSource()
{
    if (gFormatPainterSource == 0)
        return nullptr;
    // Searched anew at each call, so a source that has left the model gives null.
    for (CElement* e : theModel.elements(eeMember, EScope::All)) {
        if (e->id() == gFormatPainterSource)
            return dynamic_cast<CMember*>(e);
    }
    return nullptr;
}

bool CanFormatPaint()
{
    // Needs both a source that still exists and at least one selected member that is in a design
    // group.
    return FormatPainterSource() && HasGroupedElements(eeMember, true);
}
