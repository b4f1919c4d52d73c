#pragma once
// TMemberSplitDialog ("Split Members"): divides the highlighted members of its list into pieces,
// evenly, at fractions of their length or at given lengths from node 1, as separate members or as
// one combined member through new nodes (one undo step "Split Members"); or attaches the nodes that
// lie on a member without being connected to it (one undo step "Fix Nodes On Members"). Rigid
// links and drag struts are not listed. A bad entry is refused by its edit or with a message; the
// dialog then stays open and nothing changes.
#include "dialogs/framework/BVDialog.h"

#include <vector>

class CBVListCtrl;
class CMember;
class CUnitsEditCtrl;

class TMemberSplitDialog : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3123,
        IDC_LIST = 1001,
        IDC_EVEN = 1002,
        IDC_FRACTIONS = 1003,
        IDC_LENGTHS = 1004,
        IDC_FIX = 1005,
        IDC_PARTS = 1006,
        IDC_PARTS_LABEL = 1007,
        IDC_FRACTION_EDIT = 1008,
        IDC_LENGTH_EDIT = 1009,
        IDC_HINT = 1010,
        IDC_COMBINED = 1011,
    };
    enum ETMethod : int { smEven = 0, smFractions = 1, smLengths = 2 };
    // The list's columns and sort kinds: 0 name, 1 length, 2 name descending.
    enum : int { colName = 0, colLength = 1 };
    static const int smHelpContext[];
    // The sort direction of each sort kind (1: the next click sorts descending), kept while the
    // program runs.
    static int smSortState[3];

    explicit TMemberSplitDialog(QWidget* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnEven();
    void OnFractions();
    void OnLengths();
    void OnFix();
    void OnColumnClick(int displayColumn);

    // The split points of a member of length, as fractions of it strictly between 0 and 1 in
    // increasing order: n pieces even, the fractions given (duplicates dropped, sorted), or the
    // pieces of the lengths given from node 1 (a length that reaches or passes node 2 ends the
    // last piece there, the rest of the member is the last piece).
    static std::vector<double> splitFractions(ETMethod method, int pieces, const std::vector<double>& values,
                                              double length);
    // The members highlighted in the list, in list order.
    std::vector<CMember*> highlightedMembers() const;

private:
    void showMethod(bool parts, bool fractions, bool lengths, const QString& hint);
    void split(ETMethod method, int pieces, const std::vector<double>& values);
    void fixNodes();

    CBVListCtrl* m_list = nullptr;
    CUnitsEditCtrl* m_parts = nullptr;
    CUnitsEditCtrl* m_fractions = nullptr;
    CUnitsEditCtrl* m_lengths = nullptr;
    int m_pieces = 2;
};
