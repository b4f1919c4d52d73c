/*
 * Runs the design group wizard, the group picker and the design calls, and passes each resulting
 * change or calculation to the controller. Creation works on a scratch group that is copied into a
 * new object only after the wizard is finished. Designing an existing group may go through
 * PickGroupDialog first; the choice comes back through the selection flags in theGroupManager, not
 * through a return value.
 */
#include "dialogs/framework/DesignEntries.h"

#include "QMTData/DesignGroup.h"
#include "QMTData/DesignMesh.h"
#include "QMTData/ElementIterator.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Member.h"
#include "dialogs/design/DesignEndGroupCreatePage.h"
#include "dialogs/design/DesignGroupEditPage.h"
#include "dialogs/design/DesignPickMembersPage.h"
#include "dialogs/design/PickGroupPage.h"
#include "dialogs/framework/ControllerHandOver.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/DialogInit.h"
#include "dialogs/framework/PropertySheet.h"
#include "toolkit/core/MessageBox.h"

namespace {

constexpr DWORD kWizardFlags = PSH_PROPSHEETPAGE | PSH_WIZARD | PSH_HASHELP;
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
    // Lives outside run because make still reads it after the sheet and its pages are destroyed.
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
    // Called after the wizard has closed, so it takes the member selection as it stands then. The
    // new group is a copy of the scratch, and addNew deletes it if the controller refuses it.
    auto make = [&]() -> CData* {
        // A member belongs to one design group at most: those that a group holds stay there.
        for (CElementIterator it(eeMember, true); it; ++it)
            if (auto* m = static_cast<CMember*>(*it); theGroupManager.isMemberGrouped(m) == 0)
                scratch.addMember(m, false);
        auto* group = new CDesignGroup(nullptr, -1);
        *group = scratch;
        group->select();
        return group;
    };
    return CControllerHandOver::addNew(run, make, CControllerHandOver::StopWhenRefused);
}

// Uses a single selected group directly. With none or several selected, PickGroupDialog first
// reduces the selection to one, and group(1, true) then reads the result.
int designGroup(QWidget* parent)
{
    if (theGroupManager.groups(false) < 1)
        return 0;
    CDesignGroup* group = nullptr;
    if (theGroupManager.groups(true) == 1)
        group = theGroupManager.group(1, true);
    else if (PickGroupDialog(parent, QStringLiteral("Select Group To Design"), false, false) == IDOK)
        group = theGroupManager.group(1, true);
    if (!group)
        return IDCANCEL;
    return DialogController().designGroup(group, false) ? IDOK : IDCANCEL;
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
    if (theGroupManager.groups(false) == 1) {
        theGroupManager.group(1, false)->select();
        return IDOK;
    }
    // Old flags must go first, since the count below should reflect only groups reached through
    // selected members. If five selected members all belong to one group, that count is 1 and the
    // picker is skipped unless force is set.
    theGroupManager.unSelectAll();
    for (CElementIterator it(eeMember, true); it; ++it)
        if (CDesignGroup* group = theGroupManager.groupOf(static_cast<CMember*>(*it)))
            group->select();
    if (theGroupManager.groups(true) == 1 && !force)
        return IDOK;
    TPickGroupPage page(multiSelect);
    return runPicker(parent, caption, page);
}

void doMeshUnityChecks(CDesignMesh* mesh)
{
    UseDialogResources();
    // A null mesh is ignored, and the controller's answer is not passed on.
    if (mesh)
        DialogController().doMeshUnityCheck(mesh);
}
