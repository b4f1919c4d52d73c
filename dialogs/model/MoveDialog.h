#pragma once
// TMoveDialog ("Move Model"): shifts the whole model, or the selected objects, by three distances,
// or moves the whole model so that the one selected node lands on the origin. OK does the work as
// one undo step "Move Model": the nodes move (members, plates, springs and cables follow them) and
// the areas' points with them. Zero distances are refused; a change the controller refuses is
// taken back whole, its reason shown, and the dialog stays open. No node is selected afterwards.
// The distances are remembered while the program runs.
#include "dialogs/framework/BVDialog.h"

class CUnitsEditCtrl;

class TMoveDialog : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3121,
        IDC_ENTIRE = 1001,
        IDC_SELECTED = 1002,
        IDC_ORIGIN = 1003,
        IDC_X = 1004,
        IDC_Y = 1005,
        IDC_Z = 1006,
    };
    static const int smHelpContext[];
    // The distances (inches), kept while the program runs.
    static double mX, mY, mZ;

    explicit TMoveDialog(QWidget* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnMoveButton();

private:
    // Moves the nodes and areas; false (with the reason) when the controller refused.
    bool move(bool selectedOnly, QString& reason);

    CUnitsEditCtrl* m_edits[3] = {};
    bool m_somethingSelected = false;
};
