/*
 * Entry functions for creating, picking, editing and designing the design groups, design meshes
 * and connection groups. The wizards and the member editor fill a local scratch object and pass
 * the outcome to CControllerHandOver, so an abandoned sheet leaves the stored objects alone.
 * Choices travel through selection flags: the pages set them on members, plates or groups, and the
 * code here reads them back once the sheet has closed. The pickers therefore return only a result
 * code, and their caller asks the manager for what is selected.
 */
#include "dialogs/entry/DesignEntries.h"

#include "QMTData/Area.h"
#include "QMTData/AreaIterator.h"
#include "QMTData/ConnectionManager.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/DesignMesh.h"
#include "QMTData/ElementIterator.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Member.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Model.h"
#include "QMTData/Planar.h"
#include "dialogs/design/ConnectionEndGroupCreatePage.h"
#include "dialogs/design/ConnectionGroupEditPage.h"
#include "dialogs/design/DesignEndGroupCreatePage.h"
#include "dialogs/design/DesignEndMeshCreatePage.h"
#include "dialogs/design/DesignGroupEditPage.h"
#include "dialogs/design/DesignMeshEditPage.h"
#include "dialogs/design/DesignPickMembersPage.h"
#include "dialogs/design/DesignPickPlatesPage.h"
#include "dialogs/design/PickConnectionGroupPage.h"
#include "dialogs/design/PickConnectionsPage.h"
#include "dialogs/design/PickElementsPage.h"
#include "dialogs/design/PickGroupPage.h"
#include "dialogs/design/PickMeshPage.h"
#include "dialogs/framework/ControllerHandOver.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/DialogInit.h"
#include "dialogs/framework/GroupChange.h"
#include "dialogs/framework/PropertySheet.h"
#include "toolkit/core/MessageBox.h"

namespace {

constexpr DWORD kWizardFlags = PSH_PROPSHEETPAGE | PSH_WIZARD | PSH_HASHELP;
// The pickers close with OK or Cancel and have no Apply button, while the wizard flags above give
// Back, Next and Finish, which ends in ID_WIZFINISH instead of IDOK.
constexpr DWORD kPickerFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_HASHELP;

int runPicker(QWidget* parent, const QString& caption, CPropertyPage& page)
{
    TPropertySheet sheet(caption, parent);
    sheet.AddPage(&page);
    sheet.m_psh.dwFlags = kPickerFlags;
    return int(sheet.DoModal());
}

int createDesignGroup(QWidget* parent)
{
    // Shared by reference between the two lambdas: the definition page in `run` edits it, then
    // `make` adds the members and copies it.
    CDesignGroup scratch(nullptr, -1);
    auto run = [&] {
        TPropertySheet sheet(QStringLiteral("Create New Design Group"), parent);
        TDesignGroupEditPage definition(scratch, 1);
        TDesignPickMembersPage members;
        TDesignEndGroupCreatePage end;
        sheet.AddPage(&definition);
        sheet.AddPage(&members);
        sheet.AddPage(&end);
        sheet.m_psh.dwFlags = kWizardFlags;
        return int(sheet.DoModal());
    };
    auto make = [&]() -> CData* {
        // A member belongs to one design group at most: those that a group holds stay there.
        for (CElement* e : theModel.elements(eeMember, EScope::Selected))
            if (auto* m = static_cast<CMember*>(e); theGroupManager.isMemberGrouped(m) == 0)
                scratch.addMember(m, false);
        // The scratch group dies with this function, so the object handed over is a separate one
        // on the heap.
        auto* group = new CDesignGroup(nullptr, -1);
        *group = scratch;
        group->select();
        return group;
    };
    return CControllerHandOver::addNew(run, make, CControllerHandOver::StopWhenRefused);
}

int designGroup(QWidget* parent)
{
    if (theGroupManager.groups(false) < 1)
        return 0;
    // The argument of `groups` and `group` chooses between all groups (false) and selected ones
    // (true), and the index starts at 1. With two groups selected the count is not 1, so the
    // picker decides, and its choice is read back as selected group 1.
    CDesignGroup* group = nullptr;
    if (theGroupManager.groups(true) == 1)
        group = theGroupManager.group(1, true);
    else if (PickGroupDialog(parent, QStringLiteral("Select Group To Design"), false, false) == IDOK)
        group = theGroupManager.group(1, true);
    // Reached with null after a cancelled picker, and also when the picker was confirmed with no
    // group selected.
    if (!group)
        return IDCANCEL;
    return DialogController().designGroup(group, false) ? IDOK : IDCANCEL;
}

int createDesignMesh(QWidget* parent)
{
    CDesignMesh scratch(nullptr);
    auto run = [&] {
        TPropertySheet sheet(QStringLiteral("Create New Design Mesh"), parent);
        TDesignMeshEditPage definition(scratch);
        TDesignPickPlatesPage plates;
        TDesignEndMeshCreatePage end;
        sheet.AddPage(&definition);
        sheet.AddPage(&plates);
        sheet.AddPage(&end);
        sheet.m_psh.dwFlags = kWizardFlags;
        return int(sheet.DoModal());
    };
    auto make = [&]() -> CData* {
        // The plates come from the model's selection as the wizard's pages left it, so they are
        // gathered only here, after the sheet has run.
        for (CElement* element : theModel.elements(eePlanar, EScope::Selected))
            scratch.addPlate(static_cast<CPlanar*>(element));
        // The wall or slab is checked at the thickness it has until a design or the user
        // chooses another.
        if (const CPlanar* first = scratch.plate(1))
            scratch.setDesignThickness(first->thickness());
        auto* mesh = new CDesignMesh(nullptr);
        *mesh = scratch;
        mesh->select();
        return mesh;
    };
    return CControllerHandOver::addNew(run, make, CControllerHandOver::StopWhenRefused);
}

int createAreaMeshes()
{
    // Gathered first: each mesh handed over changes what the manager knows.
    std::vector<CArea*> areas;
    for (CAreaIterator it(true); it; ++it)
        if (CArea* area = *it;
            area->generatesPlates() && area->meshMaterial().isConcrete() && !theMeshManager.isAreaMeshed(area))
            areas.push_back(area);
    bool made = false;
    for (CArea* area : areas) {
        // `|=` does not short-circuit, so each area gets its attempt. If the first of three is
        // added and the second refused, the third is still tried and the answer is ID_WIZFINISH.
        made |= CControllerHandOver::addObject([area]() -> CData* {
            auto* mesh = new CDesignMesh(nullptr);
            mesh->setAreaParent(area);
            mesh->setDesignThickness(area->meshThickness());
            mesh->name(QStringLiteral("%1 Mesh").arg(area->name()));
            mesh->designType(ecvConcreteSlab);
            mesh->select();
            return mesh;
        });
    }
    return made ? ID_WIZFINISH : 0;
}

int createConnectionGroup(QWidget* parent)
{
    // Here the sheet is run directly instead of through `addNew`, because adding the group and
    // emptying the waiting list must share one undo step.
    CConnectionGroup scratch(nullptr);
    TPropertySheet sheet(QStringLiteral("Create New Connection Group"), parent);
    TConnectionGroupEditPage definition(scratch, 1);
    TPickConnectionsPage connections(scratch);
    TConnectionEndGroupCreatePage end;
    sheet.AddPage(&definition);
    sheet.AddPage(&connections);
    sheet.AddPage(&end);
    sheet.m_psh.dwFlags = kWizardFlags;
    const int result = int(sheet.DoModal());
    if (result != ID_WIZFINISH)
        return result;
    // The group takes the waiting connections of its own tool only; the others keep waiting.
    std::vector<const CConnection*> taken;
    // Positions on the waiting list count from 1, so a count of 3 visits 3, 2, 1. The list itself
    // is left as it is here; accepted connections are only noted in `taken`.
    for (int i = CConnectionGroup::waitingListCount(true); i >= 1; --i) {
        const CConnection* c = CConnectionGroup::waitingListConnection(i, true);
        if (c && scratch.addConnection(*c, false))
            taken.push_back(c);
    }
    // Nothing has been handed over yet, so leaving here keeps the waiting list whole. The caller
    // still receives ID_WIZFINISH.
    if (scratch.connectionCount() < 1) {
        AfxMessageBox(QStringLiteral("Could not create a new connection group.  There would be no connections in it.  "
                                     "Make sure and select the correct connection type that is compatible with what "
                                     "is selected."),
                      MB_OK | MB_ICONINFORMATION);
        return result;
    }
    // The new group and the connections leaving the waiting list are one step: undo puts them back
    // on the list.
    const CGroupChange step(QStringLiteral("Add Connection Group"));
    const bool added = CControllerHandOver::addObject([&scratch]() -> CData* {
        auto* group = new CConnectionGroup(nullptr);
        *group = scratch;
        group->select();
        return group;
    });
    // The connections leave the list only once the group has been added; after a refusal they go
    // on waiting.
    if (added)
        for (const CConnection* c : taken)
            DialogController().takeWaitingConnection(c);
    return result;
}

} // namespace

int DesignGroupDialog(QWidget* parent, ETDialog mode, bool, bool)
{
    UseDialogResources();
    switch (mode) {
    case edNew:
        return createDesignGroup(parent);
    case edEditSelected:
        return designGroup(parent);
    default:
        return 0;
    }
}

int PickGroupDialog(QWidget* parent, const QString& caption, bool multiSelect, bool force)
{
    UseDialogResources();
    // A single group leaves nothing to choose, so this shortcut comes before `force` is looked at.
    if (theGroupManager.groups(false) == 1) {
        theGroupManager.group(1, false)->select();
        return IDOK;
    }
    // Old selections are cleared first so that the count below reflects the selected members
    // alone. Members from two groups select both, the count is 2, and the sheet opens with both
    // preselected.
    theGroupManager.unSelectAll();
    for (CElement* e : theModel.elements(eeMember, EScope::Selected))
        if (CDesignGroup* group = theGroupManager.groupOf(static_cast<CMember*>(e)))
            group->select();
    if (theGroupManager.groups(true) == 1 && !force)
        return IDOK;
    TPickGroupPage page(multiSelect);
    return runPicker(parent, caption, page);
}

int DesignMeshDialog(QWidget* parent, ETDialog mode, bool fromAreas, bool, bool)
{
    UseDialogResources();
    if (mode != edNew)
        return 0;
    return fromAreas ? createAreaMeshes() : createDesignMesh(parent);
}

int DesignGroupMembersDialog(QWidget* parent, const CDesignGroup& group)
{
    UseDialogResources();
    CDesignGroup scratch(nullptr, -1);
    scratch = group;
    // The model's member selection, put back whatever happens.
    std::vector<std::pair<CMember*, bool>> remembered;
    // The page works on the model's own member selection, so that is borrowed to show the group.
    // Every member's flag is saved before it is overwritten, in the same pass.
    for (CElement* element : theModel.elements(eeMember, EScope::All)) {
        auto* m = static_cast<CMember*>(element);
        remembered.emplace_back(m, m->isSelected());
        // Member positions count from 1; zero or less means the member is not in the group.
        if (group.memberIndex(m) > 0)
            m->select();
        else
            m->unSelect();
    }
    auto run = [&] {
        TPropertySheet sheet(QStringLiteral("Select Design Group Members"), parent);
        TPickElementsPage page;
        sheet.AddPage(&page);
        sheet.m_psh.dwFlags = kPickerFlags;
        const int result = int(sheet.DoModal());
        if (result == IDOK) {
            // The list is rebuilt from the selection instead of merged, so members the user
            // unselected drop out.
            scratch.removeAllMembers();
            for (CElementIterator it(eeMember, true); it; ++it)
                scratch.addMember(static_cast<CMember*>(*it), false);
            // The copy flags are static and so shared by all CData objects. They are reset before
            // the member flag is set, so that settings from an earlier change do not carry over.
            CData::resetCopyFlags();
            CData::setCopyFlag(CDesignGroup::flagMembers, true);
        }
        return result;
    };
    // The group is the model's own: the change goes through the controller.
    const int result = CControllerHandOver::modifyOnce(run, const_cast<CDesignGroup&>(group), scratch);
    // Must follow the hand-over above, because `run` reads the selection when the sheet closes.
    // Both states are written back, since the page may have selected members as well as unselected
    // them.
    for (const auto& [m, selected] : remembered)
        if (selected)
            m->select();
        else
            m->unSelect();
    return result;
}

int DesignConnectionGroupMembersDialog(QWidget* parent, const CDesignGroup& group)
{
    return DesignGroupMembersDialog(parent, group);
}

int PickMeshDialog(QWidget* parent, const QString& caption, bool multiSelect, bool force)
{
    UseDialogResources();
    if (theMeshManager.meshes(false) == 1) {
        theMeshManager.mesh(1, false)->select();
        return IDOK;
    }
    theMeshManager.unSelectAll();
    // The answer of `isPlateMeshed` serves as the index of the plate's mesh among all meshes; the
    // null test skips a plate for which no mesh is found.
    for (CElement* e : theModel.elements(eePlanar, EScope::Selected))
        if (CDesignMesh* mesh = theMeshManager.mesh(theMeshManager.isPlateMeshed(static_cast<CPlanar*>(e)), false))
            mesh->select();
    if (theMeshManager.meshes(true) == 1 && !force)
        return IDOK;
    TPickMeshPage page(multiSelect);
    return runPicker(parent, caption, page);
}

int DesignConnectionGroupDialog(QWidget* parent, ETDialog mode, bool, bool)
{
    UseDialogResources();
    return mode == edNew ? createConnectionGroup(parent) : 0;
}

int PickConnectionGroupDialog(QWidget* parent, const QString& caption, int tool, bool multiSelect, bool force)
{
    UseDialogResources();
    if (theConnectionManager.groups(false) == 1) {
        theConnectionManager.group(1, false)->select();
        return IDOK;
    }
    // Nothing is preselected here, so with several groups the user is always asked.
    theConnectionManager.unSelectAll();
    (void)force;
    // The tool goes to the page, which limits the groups it offers by it.
    TPickConnectionGroupPage page(tool, multiSelect);
    return runPicker(parent, caption, page);
}

void doMeshUnityChecks(CDesignMesh* mesh)
{
    UseDialogResources();
    // A null mesh is accepted and starts no check.
    if (mesh)
        DialogController().doMeshUnityCheck(mesh);
}
