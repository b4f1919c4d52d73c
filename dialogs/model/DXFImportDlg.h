#pragma once
// "DXF Import Options": which entity kinds and layers of a scanned drawing are imported, the units
// and scale of the drawing, the geometric options and the templates of the new objects. The
// program builds and runs it after the scan (CountDxfEntities) and imports with the application
// state's dxfImport after OK; OK writes every choice into it, Cancel writes none of the dialog's
// own fields.
//
// The templates (dxfImport's node, five member and plate templates) are taken from the
// controller's seeds at the first opening after the library is loaded, and kept for every later
// import of the run; they are not saved with the settings. Each "Set Default Properties" button
// edits a scratch copy of its template in a sheet of the object's pages ("Node Properties",
// "Member Properties", "Plate Properties"); the sheet's OK puts the copy into the template at
// once (so a later Cancel of the dialog keeps it), Cancel leaves the template as it was, and a
// page that refuses its input keeps the sheet open with its message.
#include "dialogs/framework/BVDialog.h"

class CMember;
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

    // The template editors of the seven buttons; each answers the sheet's modal result.
    int PointsButton();
    int LinesButton();
    int PolyLinesButton();
    int CirclesButton();
    int EllipsesButton();
    int ArcsButton();
    int SolidsButton();
    // The "Member Properties" sheet on a copy of one member template.
    int TemplateMemberDialog(CMember& templ);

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
