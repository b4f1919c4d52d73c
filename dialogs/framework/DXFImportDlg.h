#pragma once
// "DXF Import Options": which entity kinds and layers of a scanned drawing are imported, the units
// and scale of the drawing, the geometric options and the templates of the new objects. The
// program builds and runs it after the scan (CountDxfEntities) and imports with g_dxfData after
// OK; OK writes every choice into g_dxfData, Cancel writes nothing.
#include "dialogs/framework/BVDialog.h"

class CUnitsEditCtrl;
class QCheckBox;
class QComboBox;
class QListWidget;

class CDXFImportDlg : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3231,
        // The seven kinds, in the order points, lines, polylines, circles, ellipses, arcs, solids;
        // their template buttons follow from IDC_TEMPLATE in the same order.
        IDC_KIND = 1001,
        IDC_TEMPLATE = 1011,
        IDC_USE_LAYER_NAMES = 1020,
        IDC_LAYERS = 1021,
        IDC_ALL_LAYERS = 1022,
        IDC_UNITS = 1023,
        IDC_MULTIPLIER = 1024,
        IDC_SWAP = 1025,
        IDC_CONNECT = 1026,
        IDC_PAPER_SPACE = 1027,
        IDC_DIVISIONS = 1028,
    };
    // The kinds, in the order of their boxes.
    static constexpr int kPoints = 0, kLines = 1, kPolylines = 2, kCircles = 3, kEllipses = 4, kArcs = 5, kSolids = 6,
                         kKinds = 7;
    static const int smHelpContext[];

    CDXFImportDlg();
    ~CDXFImportDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // Enables each template button with its kind, and the divisions with arcs or circles.
    void UpdateChecks();
    void ImportAllCheck();

    // The templates are taken from the controller's seeds again at the next opening (the state of
    // a freshly loaded library).
    static void resetTemplates();

private:
    QCheckBox* m_kinds[kKinds] = {};
    QListWidget* m_layers = nullptr;
    QComboBox* m_units = nullptr;
    CUnitsEditCtrl* m_multiplier = nullptr;
    CUnitsEditCtrl* m_divisions = nullptr;
};
