/*
 * Starts the bill of materials wizard by filling the shared take-off lists and asking where to go
 * next. The constructor does the data work, so this page has to be built before the other pages
 * use the lists; the button handlers then only route the user.
 */
#include "tools/BillWelcome.h"

#include "dialogs/framework/DialogPicture.h"
#include "toolkit/PropertySheet.h"
#include "tools/BillEditCosts.h"
#include "tools/BillOfMaterials.h"
#include "tools/BillReport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

const int CBillWelcome::smHelpContext[] = {IDC_EDIT_PRICES, 325, IDC_SHOW_REPORT, 326, IDD, 3042, 0, 0};

// Shared by the wizard's pages, so the frame, the picture and the control id are the same on each
// that calls it.
QLabel* BillPicture(QWidget* parent)
{
    QLabel* picture = DialogPictureLabel(parent);
    picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ShowDialogPicture(picture, QStringLiteral("IDB_BILL_OF_MATERIALS"));
    CDlgItems::setId(picture, CBillWelcome::IDC_PICTURE);
    return picture;
}

CBillWelcome::CBillWelcome() : CToolPage(IDD, QStringLiteral("Bill of Materials Generator"), smHelpContext)
{
    auto* outer = new QHBoxLayout(this);
    outer->addWidget(BillPicture(this), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    outer->addLayout(column, 1);
    column->addWidget(new QLabel(QStringLiteral("Welcome to the Bill of Materials report generator!"), this));
    column->addSpacing(12);
    column->addWidget(SetDlgCtrlID(new QRadioButton(QStringLiteral("Edit material/member price information."), this),
                                   IDC_EDIT_PRICES));
    column->addWidget(SetDlgCtrlID(
        new QRadioButton(QStringLiteral("Customize and display bill of materials report."), this), IDC_SHOW_REPORT));
    column->addStretch(1);

    setHelpTopicContext(kBillOfMaterialsHelpContext);
    // The order matters: TakeOffModel empties the price lists, ReadPriceFile then fills them and
    // merges the prices into the take-off, and the sort comes last, over the finished lists.
    TakeOffModel();
    ReadPriceFile();
    SortTakeOff();
}

BOOL CBillWelcome::OnInitDialog()
{
    CToolPage::OnInitDialog();
    // The first two arguments bound the radio group and the third is the button checked, so the
    // report is the default.
    CheckRadioButton(IDC_EDIT_PRICES, IDC_SHOW_REPORT, IDC_SHOW_REPORT);
    return TRUE;
}

BOOL CBillWelcome::OnSetActive()
{
    GetSheet()->SetWizardButtons(PSWIZB_NEXT);
    return CToolPage::OnSetActive();
}

LRESULT CBillWelcome::OnWizardNext()
{
    // The page is named by its id, so the route does not depend on the order in which the pages
    // were added to the sheet.
    return IsDlgButtonChecked(IDC_SHOW_REPORT) == BST_CHECKED ? LRESULT(CBillReport::IDD)
                                                              : LRESULT(CBillEditCosts::IDD);
}
