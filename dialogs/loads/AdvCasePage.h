#pragma once
// The Load Case Manager's "Advanced" page: the moving-load cases and the result superpositions,
// and the project's "Calculate envelope results?" setting.
#include "dialogs/loads/CaseListPage.h"

class CPropertySheet;

class CAdvCasePage : public CCaseListPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3044,
        IDD_LARGE = 3045,
        IDC_LIST = 567,
        IDC_CREATE_MOVING = 230,
        IDC_CREATE_SUPER = 232,
        IDC_MODIFY = 307,
        IDC_DELETE = 248,
        IDC_ENVELOPES = 329,
    };
    static const int smHelpContext[];

    explicit CAdvCasePage(CPropertySheet* sheet);

    BOOL OnInitDialog() override;
    void modify() override;
    void createMoving();
    void createSuper();

protected:
    std::vector<std::pair<CLoadCase*, QStringList>> rows() const override;
};
