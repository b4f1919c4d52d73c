#pragma once
// The report style dialogs: saving a report as a custom style (TReportSaveDialog) and the style
// manager (TReportStyleManager), which lists, renames and deletes the custom styles of
// theStyleManager. Both are plain modal dialogs.
#include "dialogs/framework/BVDialog.h"

class CBVListCtrl;
class CReport;
class QComboBox;
class QLineEdit;

// Saves a copy of the report as a custom style under the name the user gives: 1 saved, 2
// cancelled.
int ReportSaveStyleDialog(QWidget* parent, CReport& report);
// The style manager: 1 closed with Close (the styles written), 2 cancelled.
int ReportStyleManager(QWidget* parent);

class TReportSaveDialog : public CBVDialog
{
    Q_OBJECT

public:
    enum : int { IDD = 3135, IDC_NAME = 1001 };

    static const int smHelpContext[];

    TReportSaveDialog(QWidget* parent, CReport& report);

    BOOL OnInitDialog() override;
    void OnOK() override;

    QComboBox* nameBox() const { return m_name; }

private:
    CReport& m_report;
    QComboBox* m_name = nullptr;
};

class TReportStyleManager : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3136,
        IDC_LIST = 1001,
        IDC_LOCATION = 1002,
        IDC_RENAME_EDIT = 1003,
        IDC_RENAME = 1004,
        IDC_MODIFY = 1005,
        IDC_DELETE = 1006,
        IDC_IMPORT = 1007,
        IDC_EXPORT = 1008,
    };
    enum Column : int { colName, colModel, colLoads, colResults, colDesign, kColumns };

    static const int smHelpContext[];

    explicit TReportStyleManager(QWidget* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    CBVListCtrl* list() const { return m_list; }
    // The style a row shows (its position in the style manager, from 1).
    int styleOfRow(int row) const;
    // A cell's text, as the list shows it.
    static QString cellText(const CReport& style, int column);

private:
    void fillList();
    void onSelectionChanged();
    void onRename();
    void onDelete();
    // Edits the selected style's definition with the report editor, tables included.
    void onModify();
    void onColumnClick(int column);

    CBVListCtrl* m_list = nullptr;
    QLineEdit* m_rename = nullptr;
    CReport* m_current = nullptr;
};
