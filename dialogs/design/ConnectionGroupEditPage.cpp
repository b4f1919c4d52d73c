/*
 * Runs the first step of creating a connection group on the base page's controls. OnInitDialog
 * proposes a name and a tool, puts both in the scratch group and shows them; OnSetActive shows the
 * scratch's name again and picks the wizard button; OnKillActive checks the entries and writes
 * them back. The scratch group thus holds the state that outlives a page change.
 */
#include "dialogs/design/ConnectionGroupEditPage.h"

#include "QMTData/ConnectionGroup.h"
#include "QMTData/ConnectionManager.h"
#include "QMTData/DesignNames.h"
#include "dialogs/design/DesignLists.h"
#include "dialogs/framework/DialogPicture.h"
#include "toolkit/PropertySheet.h"

#include <QLineEdit>

namespace {

bool groupNamed(const QString& name)
{
    // Groups are numbered from 1. The comparison is exact, so CG1 and cg1 count as different
    // names.
    for (int i = 1; i <= theConnectionManager.groups(false); ++i)
        if (const CConnectionGroup* g = theConnectionManager.group(i, false); g && g->name() == name)
            return true;
    return false;
}

} // namespace

TConnectionGroupEditPage::TConnectionGroupEditPage(CConnectionGroup& group, int mode)
    : TDesignDefinitionPage("design;connection group"), m_group(group), m_mode(mode)
{
}

QString TConnectionGroupEditPage::proposedName()
{
    return DesignLists::proposeName("CG", theConnectionManager.groups(false), groupNamed);
}

BOOL TConnectionGroupEditPage::OnInitDialog()
{
    TDesignDefinitionPage::OnInitDialog();
    ShowDialogPicture(m_picture, QStringLiteral("IDB_SETUP_WIZ"));
    int tool = ectShear;
    // The positive count is what lets first be dereferenced below: when no waiting connection is
    // selected, the fallback takes the first of the whole waiting list.
    if (m_mode == 1 && CConnectionGroup::waitingListCount(false) > 0) {
        const CConnection* first = CConnectionGroup::waitingListConnection(1, true);
        if (!first)
            first = CConnectionGroup::waitingListConnection(1, false);
        tool = first->connectionTool();
    }
    m_group.type(tool);
    m_group.name(proposedName());
    m_name->setText(m_group.name());
    for (int t = ectShear; t <= ectMoment; ++t)
        addType(QString::fromLatin1(ConnectionTypeName[t]), t);
    selectType(m_group.type());
    m_factor->hide();
    return TRUE;
}

BOOL TConnectionGroupEditPage::OnSetActive()
{
    m_name->setText(m_group.name());
    GetSheet()->SetWizardButtons(CConnectionGroup::waitingListCount(true) > 0 ? PSWIZB_FINISH : PSWIZB_NEXT);
    return TDesignDefinitionPage::OnSetActive();
}

// FALSE keeps the wizard on this page. The name is stored before the type is read, so a refused
// type leaves the new name in the scratch. The scratch must not be in the manager's list yet, or
// its own name would be refused as taken.
BOOL TConnectionGroupEditPage::OnKillActive()
{
    const QString name = enteredName();
    if (name.isEmpty()) {
        refuse(QStringLiteral("Please enter a name for the new connection group."));
        return FALSE;
    }
    if (groupNamed(name)) {
        refuse(QStringLiteral("Please enter a name which is not used for another connection group."));
        return FALSE;
    }
    m_group.name(name);
    int tool = ectShear;
    if (!currentType(tool)) {
        refuse(QStringLiteral("Please enter a valid design type."));
        return FALSE;
    }
    m_group.type(tool);
    return TDesignDefinitionPage::OnKillActive();
}

LRESULT TConnectionGroupEditPage::OnWizardNext()
{
    return 3013;
}
