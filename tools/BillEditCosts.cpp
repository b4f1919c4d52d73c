/*
 * Runs the wizard step where material prices are edited. The constructor lays out the text and a
 * placeholder label and creates the grid hidden; OnInitDialog then attaches the grid under the
 * placeholder's id. Each activation redraws the grid, and the Back and Next handlers answer with
 * the id of the page to show.
 */
#include "tools/BillEditCosts.h"

#include "QMTCore/gui/PropertyGrid.h"
#include "toolkit/PropertySheet.h"
#include "tools/BillReport.h"
#include "tools/BillWelcome.h"

#include <QLabel>
#include <QVBoxLayout>

const int CBillEditCosts::smHelpContext[] = {IDC_GRID, 327, IDC_TEXT, 327, 0, 0};

CBillEditCosts::CBillEditCosts() : CToolPage(IDD, QStringLiteral("Bill of Materials - Edit"), smHelpContext)
{
    auto* column = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Edit the default cost of each material and the unit cost of each member "
                                           "section and plate thickness. Steel and other materials are priced per "
                                           "pound, wood per board foot."),
                            this);
    text->setWordWrap(true);
    column->addWidget(SetDlgCtrlID(text, IDC_TEXT));
    column->addWidget(SetDlgCtrlID(new QLabel(this), IDC_GRID), 1);
    setHelpTopicContext(kBillOfMaterialsHelpContext);
    m_grid = new CPropertyGrid(m_group, this);
    m_grid->hide();
}

BOOL CBillEditCosts::OnInitDialog()
{
    CToolPage::OnInitDialog();
    // Once the grid itself answers to IDC_GRID, a repeated initialisation skips the attachment.
    if (GetDlgItem(IDC_GRID) != m_grid)
        m_grid->AttachGrid(this, IDC_GRID);
    return TRUE;
}

BOOL CBillEditCosts::OnSetActive()
{
    // Both buttons are enabled, since this page has a neighbour on either side.
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    m_grid->RedrawAll();
    return CToolPage::OnSetActive();
}

LRESULT CBillEditCosts::OnWizardBack()
{
    return CBillWelcome::IDD;
}

LRESULT CBillEditCosts::OnWizardNext()
{
    return CBillReport::IDD;
}
