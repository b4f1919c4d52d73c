#pragma once
// A sortable list of nodes: the name and the X, Y and Z coordinates of each (in the user's length
// unit). A click on a heading sorts by that column and turns the column's direction round for the
// next click: names A to Z first (plain character-code order), coordinates largest first. The
// directions are shared by every node list for the rest of the run.
#include "dialogs/framework/BVListCtrl.h"

class CNode;
class CNodePtrArray;

class CNodeListCtrl : public CBVListCtrl
{
    Q_OBJECT

public:
    // The column bits of the mask.
    enum : int { colName = 1, colX = 2, colY = 4, colZ = 8 };

    explicit CNodeListCtrl(QWidget* parent = nullptr);

    // Lists the nodes, in the array's order, with the columns of the mask.
    void fill(const CNodePtrArray& nodes);
    // The nodes of the selected rows, in list order (the array is emptied first).
    void selectedNodes(CNodePtrArray& nodes) const;
    // Selects the rows of the array's nodes; the other rows keep their state.
    void selectNodes(const CNodePtrArray& nodes);
    // Sorts by the column at display position sub (as a heading click does).
    void sortByColumn(int sub);

    int columnMask() const { return m_mask; }
    // The node of a row, or null.
    CNode* nodeAt(int row) const;

    // Sets every column's direction back to +1 (tests).
    static void resetSortDirections();

private:
    int m_mask = colName | colX | colY | colZ;
    // The logical column (0 name, 1 X, 2 Y, 3 Z) of each list column.
    int m_kinds[4] = {0, 1, 2, 3};
    int m_columns = 0;

    static int ms_direction[4];
};
