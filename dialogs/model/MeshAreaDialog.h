#pragma once
// CMeshAreaDialog ("Generate Plate Mesh"): how an area is meshed into plates: the average element
// size (first offered as a fifth of the longest plus the shortest boundary side, both shown as a
// guide), whether members along the boundary are split at the nodes made, triangles or
// quadrilaterals, and the thickness and material of the plates. OK writes the choices straight
// into the area and the plate template (the caller's working objects); Cancel leaves them alone.
// The size and the thickness must be positive: any other entry keeps the dialog open and writes
// nothing.
#include "QMTData/Material.h"
#include "dialogs/framework/BVDialog.h"

class CArea;
class CPlanar;
class CUnitsEditCtrl;

class CMeshAreaDialog : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3069,
        IDC_LONGEST = 1001,
        IDC_SHORTEST = 1002,
        IDC_SIZE = 1003,
        IDC_SPLIT = 1004,
        IDC_TRIANGLES = 1005,
        IDC_QUADS = 1006,
        IDC_THICKNESS = 1007,
        IDC_MATERIAL = 1008,
        IDC_MATERIAL_BUTTON = 1009,
    };
    static const int smHelpContext[];
    // The element size before the user confirms one (internal units).
    static constexpr double kDefaultSize = 12.0;

    CMeshAreaDialog(QWidget* parent, CArea& area, CPlanar& plate);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnChooseMaterial();

    double elementSize() const { return m_size; }

private:
    CArea& m_area;
    CPlanar& m_plate;
    double m_size = kDefaultSize;
    CUnitsEditCtrl* m_sizeEdit;
    CUnitsEditCtrl* m_thickness;
    CMaterial m_material;
};
