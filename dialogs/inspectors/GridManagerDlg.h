#pragma once
// CGridManagerDlg: the "Grid Manager" dialog. It adds drawing grids by type (a choice in the
// combo box adds one at once), removes the selected grid (never the first, never the last one
// left) and renames grids by editing their names in place in the list. Every change is made at
// once in theGridManager, so Close and Enter both keep the changes; after each refill of the list
// the main frame is told (WM_FILTER_CHANGED, wParam 2) so the Grid tab and the views follow.
//
// GridManagerDialog runs it modally with the 1-based list position to select at the start (below
// 1: none) and answers the dialog's result (1 Enter, 2 Close, 0 when it could not run).
#include "dialogs/framework/BVDialog.h"

class CListCtrl;
class QComboBox;
class QWidget;

int GridManagerDialog(QWidget* parent, int selection);

class CGridManagerDlg : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3041,
        IDC_GRID_TYPE = 118,
        IDC_GRID_LIST = 457,
        IDC_REMOVE_GRID = 796,
        IDC_CLOSE = 193,
    };
    static const int smHelpContext[];

    CGridManagerDlg(QWidget* parent, int selection);
    BOOL OnInitDialog() override;

private:
    void fillList();
    void select(int position);
    void addChosenType();
    void removeSelected();
    void nameEdited(int position, const QString& text, bool* accept);
    void updateRemoveButton();
    int selectedPosition() const;

    int m_selection;
    QComboBox* m_types = nullptr;
    CListCtrl* m_list = nullptr;
};
