/*
 * Runs the first step of creating a design group: it names the scratch group, guesses a design
 * type from the selection and takes a reduction factor. OnInitDialog fills the scratch before the
 * controls, since the controls are loaded from it; OnKillActive goes the other way and lets the
 * page go only when name, type and factor all pass. m_factorShown links the two, as the text to
 * compare with on leaving.
 */
#include "dialogs/design/DesignGroupEditPage.h"

#include "QMTCore/CoreMath.h"
#include "QMTData/AutoDesignObjects.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/DesignNames.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Material.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Property.h"
#include "QMTData/Shape.h"
#include "dialogs/design/DesignLists.h"
#include "dialogs/framework/DialogPicture.h"
#include "toolkit/PropertySheet.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

bool groupNamed(const QString& name)
{
    for (int i = 1; i <= theGroupManager.groups(false); ++i)
        if (const CDesignGroup* g = theGroupManager.group(i, false); g && g->name() == name)
            return true;
    return false;
}

bool anySelectedMember()
{
    return theModel.elements(eeMember, EScope::Selected).size() > 0;
}

// Whether finishing now would group a member: a selected member that no group holds.
bool anySelectedFreeMember()
{
    for (CElement* e : theModel.elements(eeMember, EScope::Selected))
        if (theGroupManager.isMemberGrouped(static_cast<const CMember*>(e)) == 0)
            return true;
    return false;
}

} // namespace

TDesignGroupEditPage::TDesignGroupEditPage(CDesignGroup& group, int mode)
    : TDesignDefinitionPage("design;group"), m_group(group), m_mode(mode)
{
}

QString TDesignGroupEditPage::proposedName()
{
    return DesignLists::proposeName("DG", theGroupManager.groups(false), groupNamed);
}

int TDesignGroupEditPage::guessDesignType(const CMember& member, int keep)
{
    // A concrete member is a beam when its ends lie at one height in Y, else a column.
    int concrete = keep;
    // Only this legacy type gets the beam or column test; for another material keep goes on to
    // GuessDesignType unchanged.
    if (member.material().guessLegacyType() == -4) {
        const CNode* a = member.node(1);
        const CNode* b = member.node(2);
        if (!a || !b)
            return keep;
        // Ends both at y = 10 give a beam, whatever their x and z.
        concrete = equal(a->y(), b->y(), 1.0) ? ecvConcreteBeam : ecvConcreteColumn;
    }
    return GuessDesignType(member, concrete);
}

BOOL TDesignGroupEditPage::OnInitDialog()
{
    TDesignDefinitionPage::OnInitDialog();
    ShowDialogPicture(m_picture, QStringLiteral("IDB_SETUP_WIZ"));
    m_group.name(proposedName());
    m_name->setText(m_group.name());

    int type = ecvNone;
    if (m_mode == 1 && anySelectedMember()) {
        // The scratch's own type is passed as keep, so it must be read here, before the assignment
        // below replaces it.
        if (const auto* first = dynamic_cast<const CMember*>(theModel.element(eeMember, 1, EScope::Selected)))
            type = guessDesignType(*first, m_group.designType());
    }
    m_group.designType(type);

    for (int t = 0; t < ecvCount; ++t)
        if (t != ecvSteelEarlier && !IsPlateDesign(t))
            addType(CorvaneName(t), t);
    // A type that has no entry makes the first entry current, and that entry's type is then stored
    // on leaving unless the user picks another.
    selectType(m_group.designType());

    // A factor of 0.12345 shows as 0.123 after two blanks. OnKillActive compares the whole text
    // with this one, so leaving it alone keeps 0.12345.
    m_factorShown = QString::asprintf("%7.3f", m_group.reductionFactor());
    m_factor->setText(m_factorShown);
    return TRUE;
}

BOOL TDesignGroupEditPage::OnSetActive()
{
    m_name->setText(m_group.name());
    GetSheet()->SetWizardButtons(anySelectedFreeMember() ? PSWIZB_FINISH : PSWIZB_NEXT);
    return TDesignDefinitionPage::OnSetActive();
}

// Name and type are stored as they pass, so a refused factor leaves both new values in the
// scratch.
BOOL TDesignGroupEditPage::OnKillActive()
{
    const QString name = enteredName();
    if (name.isEmpty()) {
        refuse(QStringLiteral("Please enter a name for the new group."));
        return FALSE;
    }
    if (groupNamed(name)) {
        refuse(QStringLiteral("Please enter a name which is not used for another group."));
        return FALSE;
    }
    m_group.name(name);

    int type = ecvNone;
    if (!currentType(type)) {
        refuse(QStringLiteral("Please enter a valid design type."));
        return FALSE;
    }
    m_group.designType(type);

    double factor = 0.0;
    if (!enteredFactor(factor)) {
        refuse(QStringLiteral("Please enter a valid live load reduction factor."));
        return FALSE;
    }
    // The edit shows the factor rounded; an untouched text keeps the group's own factor.
    if (m_factor->text() != m_factorShown)
        m_group.reductionFactor(factor);
    return TDesignDefinitionPage::OnKillActive();
}

LRESULT TDesignGroupEditPage::OnWizardNext()
{
    return 3013;
}
