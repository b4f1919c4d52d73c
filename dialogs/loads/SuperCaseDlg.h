#pragma once
// CSuperCaseDlg ("Superposition Combination"): adds up, with factors, result sets that an analysis
// already gave (static, dynamic, time-history and moving-load results). A nonzero factor includes
// a result set; at least two must be included. Only the scratch case is written (copy flags 1,
// 400, 403, 404).
#include "dialogs/framework/BVDialog.h"
#include "dialogs/framework/DialogMode.h"

class CBVListCtrl;
class CSuperCase;

class CSuperCaseDlg : public CBVDialog
{
    Q_OBJECT

public:
    enum : int { IDD = 3103, IDC_COUNT = 257 };
    enum : int { colFactor, colCase, colResult, kColumns };
    static const int smHelpContext[];

    CSuperCaseDlg(QWidget* parent, CSuperCase& scratch, ETDialog mode);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CBVListCtrl* list() const { return m_list; }
    void endFactorEdit(int row, const QString& text);
    void sortByColumn(int displayColumn);
    static void resetSortDirections();

private:
    // Included exactly where the factor is nonzero; the count text follows.
    void rowsChanged();

    CSuperCase& m_case;
    ETDialog m_mode;
    CBVListCtrl* m_list = nullptr;
};
