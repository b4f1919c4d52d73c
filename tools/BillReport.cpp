/*
 * Lays out the wizard page where the user picks materials and report contents, and carries those
 * choices into the shared theBillOptions on Finish. The constructor builds the controls,
 * OnInitDialog puts the property grid in place and sets the check boxes from theBillOptions, and
 * OnWizardFinish reads them back, checks the material choice and has the prices written. The
 * take-off lists must be filled before this page finishes; building the welcome page does that.
 * Going back stores nothing.
 */
#include "tools/BillReport.h"

#include "QMTCore/gui/PropertyGrid.h"
#include "QMTData/Project.h"
#include "toolkit/PropertySheet.h"
#include "toolkit/core/MessageBox.h"
#include "tools/BillOfMaterials.h"
#include "tools/BillWelcome.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

// Pairs of a control id and its help number; the pair of zeros ends the list, so new pairs go
// before it.
const int CBillReport::smHelpContext[] = {IDC_QUANTITIES,
                                          3039,
                                          IDC_SELECTED_ONLY,
                                          3040,
                                          IDC_ESTIMATED_COST,
                                          3041,
                                          IDC_CONNECTIONS_FORMS,
                                          3043,
                                          IDC_GRID,
                                          3037,
                                          IDC_INCLUDE_GROUP,
                                          329,
                                          0,
                                          0};

CBillReport::CBillReport() : CToolPage(IDD, QStringLiteral("Bill of Materials Generator - Report"), smHelpContext)
{
    auto* outer = new QHBoxLayout(this);
    outer->addWidget(BillPicture(this), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    outer->addLayout(column, 1);
    // This label holds the grid's place in the layout and its id until OnInitDialog attaches the
    // real grid.
    column->addWidget(SetDlgCtrlID(new QLabel(QStringLiteral("Materials"), this), IDC_GRID), 1);
    auto* include = new QGroupBox(QStringLiteral("Include in report:"), this);
    auto* boxes = new QHBoxLayout(include);
    boxes->addWidget(SetDlgCtrlID(new QCheckBox(QStringLiteral("Quantities"), include), IDC_QUANTITIES));
    boxes->addWidget(SetDlgCtrlID(new QCheckBox(QStringLiteral("Estimated Cost"), include), IDC_ESTIMATED_COST));
    boxes->addWidget(SetDlgCtrlID(new QCheckBox(QStringLiteral("Selected Items Only"), include), IDC_SELECTED_ONLY));
    boxes->addWidget(
        SetDlgCtrlID(new QCheckBox(QStringLiteral("Connections and Forms"), include), IDC_CONNECTIONS_FORMS));
    column->addWidget(SetDlgCtrlID(include, IDC_INCLUDE_GROUP));
    setHelpTopicContext(kBillOfMaterialsHelpContext);
    m_grid = new CPropertyGrid(m_group, this);
    m_grid->hide();
    // The lookup by id needs the box built and numbered above, and the lambda needs m_grid set. Qt
    // emits clicked for the user's clicks, not when code calls setChecked.
    connect(dlgItem<QCheckBox>(IDC_CONNECTIONS_FORMS), &QCheckBox::clicked, this, [this] { m_grid->RedrawAll(); });
}

BOOL CBillReport::OnInitDialog()
{
    CToolPage::OnInitDialog();
    // Once the id belongs to the grid there is nothing left to attach, so a repeated
    // initialisation skips this.
    if (GetDlgItem(IDC_GRID) != m_grid)
        m_grid->AttachGrid(this, IDC_GRID);
    CheckDlgButton(IDC_ESTIMATED_COST, theBillOptions.estimatedCost ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_QUANTITIES, theBillOptions.quantities ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_CONNECTIONS_FORMS, theBillOptions.connectionsAndForms ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SELECTED_ONLY, theBillOptions.selectedOnly ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

BOOL CBillReport::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return CToolPage::OnSetActive();
}

LRESULT CBillReport::OnWizardBack()
{
    return CBillWelcome::IDD;
}

BOOL CBillReport::OnWizardFinish()
{
    // The options are stored before the material check, so a refused Finish has already changed
    // theBillOptions; the next Finish stores them afresh.
    theBillOptions.estimatedCost = IsDlgButtonChecked(IDC_ESTIMATED_COST) == BST_CHECKED;
    theBillOptions.quantities = IsDlgButtonChecked(IDC_QUANTITIES) == BST_CHECKED;
    theBillOptions.selectedOnly = IsDlgButtonChecked(IDC_SELECTED_ONLY) == BST_CHECKED;
    theBillOptions.connectionsAndForms = IsDlgButtonChecked(IDC_CONNECTIONS_FORMS) == BST_CHECKED;
    // Keeps the axis within the 0 to 2 that BillOptions allows: a direction of 3 becomes 2, and -1
    // becomes 0.
    theBillOptions.verticalAxis = std::clamp(theProject.designCriteria().getVerticalDirection(), 0, 2);
    // A model without members or plates has no material to choose: its report is the totals.
    if (!theBillMaterials.empty() && m_group.includedCount() == 0) {
        MessageBox(nullptr, QStringLiteral("Please specify at least one material to report!"),
                   QStringLiteral("Bill of Materials"), MB_OK | MB_ICONWARNING);
        // FALSE keeps the wizard open, and no price file is written on this path.
        return FALSE;
    }
    // A price file that cannot be written has given its message; the report is still shown.
    WritePriceFile();
    return TRUE;
}
