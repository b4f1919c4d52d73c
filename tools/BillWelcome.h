#pragma once
// CBillWelcome (3002): the first page of the bill of materials. Building it takes the model off
// and reads the price file (BillOfMaterials.h), so the other pages find the lists ready. The user
// chooses to edit the prices first (Next goes to the price page) or to go straight to the report
// page.
#include "tools/ToolPage.h"

class QLabel;

// The help topic of the bill of materials' pages (their template ids are those of dialogs of the
// program as well).
constexpr DWORD kBillOfMaterialsHelpContext = 21300;

class CBillWelcome : public CToolPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3002,
        IDC_PICTURE = 322,
        IDC_EDIT_PRICES = 3020,
        IDC_SHOW_REPORT = 3021,
    };
    static const int smHelpContext[];

    CBillWelcome();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
};

// The picture of the bill of materials' pages (control 322), in a label of parent.
QLabel* BillPicture(QWidget* parent);
