#pragma once
// "DXF Export Options": which objects are written as a DXF drawing (nodes as points, members as
// lines, plates as solids, names as text), on which layers, the selection only or everything, and
// the units, scale and axis swap of the drawing. The program builds and runs it before the export;
// OK writes the choices into the application state's dxfExport, Cancel writes nothing.
#include "dialogs/framework/BVDialog.h"

class CUnitsEditCtrl;
class QComboBox;

class CDXFSaveDlg : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3232,
        // Nodes, members, plates, text; their layer edits follow from IDC_LAYER in the same order.
        IDC_WRITE = 1001,
        IDC_LAYER = 1011,
        IDC_SELECTED = 1020,
        IDC_UNITS = 1023,
        IDC_MULTIPLIER = 1024,
        IDC_SWAP = 1025,
    };
    static const int smHelpContext[];

    explicit CDXFSaveDlg(QWidget* parent);
    ~CDXFSaveDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    // Counts what would be written (the selection only when that box is checked) and offers the
    // kinds there are.
    void UpdateChecks();

private:
    QComboBox* m_units = nullptr;
    CUnitsEditCtrl* m_multiplier = nullptr;
};
