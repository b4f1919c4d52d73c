/*
 * Edits an object's name in a single text field. OnInitDialog loads the field, and both leaving
 * the page and applying it write the text straight into the object, which is held by reference and
 * so has to outlive the page.
 */
#include "dialogs/model/NamesPage.h"

#include "QMTData/Data.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Pairs of a control and its help number, closed by zeros.
const int TNamesPage::smHelpContext[] = {IDC_PREFIX, 21915, 0, 0};

TNamesPage::TNamesPage(CData& object)
    : CBVPropertyPage(IDD, QStringLiteral("Name Prefix"), smHelpContext, "name prefix"), m_object(object)
{
    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Name &Prefix:"), this);
    row->addWidget(label);
    auto* edit = new QLineEdit(this);
    label->setBuddy(edit);
    row->addWidget(SetDlgCtrlID(edit, IDC_PREFIX), 1);
    top->addLayout(row);
    top->addStretch(1);
}

BOOL TNamesPage::OnInitDialog()
{
    SetDlgItemText(IDC_PREFIX, m_object.name());
    return TRUE;
}

BOOL TNamesPage::OnKillActive()
{
    m_object.name(GetDlgItemText(IDC_PREFIX).left(49));
    return CBVPropertyPage::OnKillActive();
}

BOOL TNamesPage::OnApply()
{
    m_object.name(GetDlgItemText(IDC_PREFIX).left(79));
    return TRUE;
}
