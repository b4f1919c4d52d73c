#pragma once
// The pages of a plate element:
//
// TPlanarPropertiesPage ("Properties"): the name, the thickness and whether the plate carries
// membrane forces only. A new plate starts with the thickness last entered or shown. With the
// prefix flag the name field is a name prefix (the default-plate editor) and the sheet keeps its
// own caption; the template of meshed plates (named "@@") hides the name. Marks copy flag 1 (the
// name, when changed, modes 1 and 2), 1600 (the thickness; in mode 3 only when one was typed) and
// 1605 (membrane only). A thickness the box does not accept keeps the sheet open.
//
// TPlanarConnectionPage ("Connection"): the three or four corner nodes, from lists of the model's
// nodes, and whether the plate is a triangle. Marks 1601 to 1604. A plate of zero or negative
// area is refused with "Plate Check" and the sheet stays open. In mode 3 everything is disabled:
// the corners of a group are never edited.
#include "dialogs/framework/BVPropertyPage.h"
#include "dialogs/framework/DialogMode.h"

class CPlanar;
class CUnitsEditCtrl;

class TPlanarPropertiesPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int { IDD = 3150, IDC_NAME_LABEL = 1500, IDC_NAME = 1501, IDC_THICKNESS = 1502, IDC_MEMBRANE = 1503 };
    static const int smHelpContext[];

    TPlanarPropertiesPage(CPlanar& plate, ETDialog mode, bool prefix);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;

    // The thickness a new plate starts with (internal units).
    static double rememberedThickness() { return ms_thickness; }
    static void resetRemembered() { ms_thickness = 1.0; }

private:
    void writeCaption();
    bool isMeshTemplate() const;

    CPlanar& m_plate;
    ETDialog m_mode;
    bool m_prefix;
    CUnitsEditCtrl* m_thickness;
    // Mode 3: the selected plates' common thickness (not positive: they differ), and what the
    // thickness box showed, so that only a typed thickness is applied.
    double m_sharedThickness = 0.0;
    QString m_shownThickness;

    static double ms_thickness;
};

class TPlanarConnectionPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3151,
        IDC_NODE1 = 1511,  // to IDC_NODE1 + 3
        IDC_LABEL1 = 1521, // to IDC_LABEL1 + 3
        IDC_TRIANGLE = 1530,
    };
    static const int smHelpContext[];

    TPlanarConnectionPage(CPlanar& plate, ETDialog mode);

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    void OnTriangle();

private:
    CPlanar& m_plate;
    ETDialog m_mode;
};
