#pragma once
// TPlateSplitDialog ("Split Plate(s)"): divides the highlighted plates of its list, all of one
// kind: quadrilaterals into a grid of x by y plates, triangles by a number of new nodes on each
// side; members along the plates' edges can be split at the new nodes too. One undo step
// "Split Plate(s)". Counts out of range are refused with a message and the dialog stays open. The
// counts are remembered while the program runs.
#include "dialogs/framework/BVDialog.h"

#include <vector>

class CBVListCtrl;
class CPlanar;
class CUnitsEditCtrl;

class TPlateSplitDialog : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3124,
        IDC_PICTURE = 1001,
        IDC_X = 1002,
        IDC_Y = 1003,
        IDC_X_LABEL = 1004,
        IDC_Y_LABEL = 1005,
        IDC_SIDE = 1006,
        IDC_SIDE_LABEL = 1007,
        IDC_LIST = 1008,
        IDC_MEMBERS = 1009,
    };
    // The list's columns and sort kinds: 0 name, 1 area, 2 name descending.
    enum : int { colName = 0, colArea = 1 };
    static constexpr int kMaxDivisions = 100;
    static const int smHelpContext[];
    static int smSortState[3];
    // The counts of the last accepted split.
    static int smPartsX, smPartsY, smSideNodes;

    // triangles: the dialog splits three-noded plates, else four-noded ones.
    TPlateSplitDialog(QWidget* parent, bool triangles);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnColumnClick(int displayColumn);

    std::vector<CPlanar*> highlightedPlates() const;

private:
    bool m_triangles;
    CBVListCtrl* m_list = nullptr;
    CUnitsEditCtrl* m_x = nullptr;
    CUnitsEditCtrl* m_y = nullptr;
    CUnitsEditCtrl* m_side = nullptr;
};
