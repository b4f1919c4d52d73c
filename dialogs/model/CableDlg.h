#pragma once
// CCableDlg ("Cable Edit"): the name, section, material and total (catenary) length of one cable
// or of every selected cable. The section is a round bar of a diameter or a shape of the shape
// database (its equivalent diameter 2 sqrt(A / pi) shown); the straight distance between the
// nodes is shown beside the length. Marks copy flags 1700 (the section), 2202 (the length, only
// when it was changed) and 300 (the material, when one was chosen), so that a group edit leaves
// each cable's own length unless a new one is typed. An entry the boxes do not accept keeps the
// dialog open and writes nothing.
#include "QMTData/Property.h"
#include "dialogs/framework/BVDialog.h"
#include "dialogs/framework/DialogMode.h"

class CCable;
class CUnitsEditCtrl;

class CCableDlg : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3003,
        IDC_NAME = 1001,
        IDC_DATABASE = 1002,
        IDC_ROUND = 1003,
        IDC_SHAPE = 1004,
        IDC_SHAPE_BUTTON = 1005,
        IDC_DIAMETER = 1006,
        IDC_MATERIAL = 1007,
        IDC_MATERIAL_BUTTON = 1008,
        IDC_LENGTH = 1009,
        IDC_STRAIGHT = 1010,
    };
    static const int smHelpContext[];

    CCableDlg(CCable& cable, ETDialog mode, QWidget* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDatabase();
    void OnRound();
    void OnChooseShape();
    void OnChooseMaterial();

    // The equivalent diameter of a section of area a: 2 sqrt(a / pi).
    static double equivalentDiameter(double a);

private:
    // Shows the database shape's name and, when its area is positive, its equivalent diameter.
    void showShape();

    CCable& m_cable;
    ETDialog m_mode;
    CProperty m_property;
    double m_diameter = 1.0;
    QString m_shownLength;
    CUnitsEditCtrl* m_diameterEdit;
    CUnitsEditCtrl* m_length;
};
