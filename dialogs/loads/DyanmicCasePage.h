#pragma once
// The Load Case Manager's "Dynamic" page: the response-spectrum cases and the time-history cases.
#include "dialogs/loads/CaseListPage.h"

class CPropertySheet;

class CDyanmicCasePage : public CCaseListPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3053,
        IDD_LARGE = 3054,
        IDC_LIST = 570,
        IDC_CREATE_RESPONSE = 231,
        IDC_CREATE_HISTORY = 233,
        IDC_MODIFY = 311,
        IDC_DELETE = 251,
    };
    static const int smHelpContext[];

    explicit CDyanmicCasePage(CPropertySheet* sheet);

    BOOL OnInitDialog() override;
    void modify() override;

protected:
    std::vector<std::pair<CLoadCase*, QStringList>> rows() const override;
};
