#pragma once
// CMultipleNodeDialog ("Multiple Node Generation"): a table of node names and coordinates typed or
// pasted into a grid (CMyGridWnd); OK creates the nodes as the one undo step "Create Multiple
// Nodes", reports how many were added and which positions and names were taken already, and asks
// whether to keep them. No takes them all back and leaves the table as it was for another try.
//
// The rows read are those from row 1 down to the first row whose X cell is empty. A coordinate
// that is no number (a formula in error, or text) stops OK with a message naming its cell.
#include "toolkit/Dialog.h"

#include <QString>

#include <vector>

class CMyGridWnd;

class CMultipleNodeDialog : public CDialog
{
    Q_OBJECT

public:
    enum : int { IDD = 10115, IDC_GRID = 2384, IDC_CREATE = 1145 };
    static constexpr int kRows = 1000;

    explicit CMultipleNodeDialog(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CMyGridWnd* grid() const { return m_grid; }

    // One row of the table: a name (empty: none) and a position in internal units.
    struct NodeRow
    {
        QString name;
        double x = 0;
        double y = 0;
        double z = 0;
    };
    // What OK made of the rows.
    struct Outcome
    {
        int added = 0;
        int duplicatePositions = 0;
        int duplicateNames = 0;
        QString positions; // the duplicated positions, as listed in the report
        QString names;     // the duplicated names
        QString report() const;
    };

    // The number of rows to read.
    int countNodeRows() const;
    // Reads rows 1 to count; false, with the message, when a coordinate is no number.
    bool readNodeRows(int count, std::vector<NodeRow>& rows, QString& message) const;
    // Creates the nodes of the rows as one undo step (nothing when no node is made).
    static Outcome createNodes(const std::vector<NodeRow>& rows);

private:
    CMyGridWnd* m_grid = nullptr;
};
