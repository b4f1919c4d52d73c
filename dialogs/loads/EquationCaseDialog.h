#pragma once
// CEquationCaseDialog ("Equation Combination"): a factor for each load source, the service cases
// the equation applies to, and one case scale factor. Only the scratch combination is written,
// with the copy flags of what changed (1, 101, 400 the cases, 401 the factors, 402 the case
// factor, 403 and 404 the categories).
#include "dialogs/framework/BVDialog.h"
#include "dialogs/framework/DialogMode.h"

class CBVListCtrl;
class CFactoredSourceCase;
class CUnitsEditCtrl;

class CEquationCaseDialog : public CBVDialog
{
    Q_OBJECT

public:
    enum : int { IDD = 3015, IDC_CASE_FACTOR = 188, IDC_FACTORS = 339 };
    // Columns of the factors list and of the service-case list.
    enum : int { colFactor, colSource, kFactorColumns };
    enum : int { colName, colCaseSource, colSelfWeight, colLoads, kCaseColumns };
    static const int smHelpContext[];

    CEquationCaseDialog(QWidget* parent, CFactoredSourceCase& scratch, ETDialog mode);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CBVListCtrl* factors() const { return m_factors; }
    CBVListCtrl* cases() const { return m_cases; }
    // The factor typed into a row of the factors list (the row's load source).
    void endFactorEdit(int row, const QString& text);
    void sortFactors(int displayColumn);
    void sortCases(int displayColumn);
    // A new run of the program: sort directions and the large case factor question.
    static void resetRemembered();

private:
    CFactoredSourceCase& m_case;
    ETDialog m_mode;
    QString m_name;
    bool m_factorsChanged = false;
    CUnitsEditCtrl* m_caseFactor = nullptr;
    CBVListCtrl* m_factors = nullptr;
    CBVListCtrl* m_cases = nullptr;
};
