#pragma once
// The Load Case Manager's "Service Cases" page: the static service cases (no moving-load and no
// time-history cases; empty ones only with "Show empty service load cases."), created, modified,
// deleted and switched in or out of the analysis.
#include "dialogs/loads/CaseListPage.h"

class CPropertySheet;

class CCasePage : public CCaseListPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3047,
        IDD_LARGE = 3048,
        IDC_LIST = 568,
        IDC_CREATE = 226,
        IDC_MODIFY = 309,
        IDC_DELETE = 249,
        IDC_SHOW_EMPTY = 907,
        IDC_INCLUDE = 133,
    };
    static const int smHelpContext[];

    explicit CCasePage(CPropertySheet* sheet);

    BOOL OnInitDialog() override;

    void create();
    void modify() override;
    void includeClicked();

protected:
    std::vector<std::pair<CLoadCase*, QStringList>> rows() const override;
    void selectionChanged() override;
};
