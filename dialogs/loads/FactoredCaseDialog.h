#pragma once
// CFactoredCaseDialog ("Factored Combination"): a factor for each service case. The factor is
// edited in the list (double-click a row); a nonzero factor includes the case, zero takes it out.
// Only the scratch combination is written, with the copy flags of what changed (1 name, 101
// include in analysis, 400 and 401 the cases and factors, 403 and 404 the categories).
#include "dialogs/framework/BVDialog.h"
#include "dialogs/framework/DialogMode.h"

class CBVListCtrl;
class CFactoredCase;

class CFactoredCaseDialog : public CBVDialog
{
    Q_OBJECT

public:
    enum : int { IDD = 3016, IDC_PROMPT = 1100 };
    // The list's columns: factor, service case name, source, self weight, loads.
    enum : int { colFactor, colName, colSource, colSelfWeight, colLoads, kColumns };
    static const int smHelpContext[];

    CFactoredCaseDialog(QWidget* parent, CFactoredCase& scratch, ETDialog mode);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CBVListCtrl* list() const { return m_list; }
    // The factor typed into row's cell, as if the user ended the edit with text.
    void endFactorEdit(int row, const QString& text);
    // A click on the heading of a display column.
    void sortByColumn(int displayColumn);
    // Forgets the sort directions (a new run of the program).
    static void resetSortDirections();

private:
    QString cellText(LPARAM data, int column) const;

    CFactoredCase& m_case;
    ETDialog m_mode;
    QString m_name;
    bool m_factorsChanged = false;
    CBVListCtrl* m_list = nullptr;
};
