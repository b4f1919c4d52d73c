#pragma once
// CTruckDialog ("New Truck", "Edit Truck"): defines a truck of moving loads: its name, its axle
// loads (a magnitude at an offset from the first axle, kept in ascending order of offset) and a
// uniform lane load. The axles are edited on copies; the truck, which the caller owns, is written
// only by an accepted OK, after these checks in order: a name, a name no other user truck has,
// and at least one axle or a nonzero lane load. Every refusal leaves the dialog open.
#include "QMTData/AxleLoad.h"
#include "dialogs/framework/BVDialog.h"

#include <vector>

class CTruck;
class CUnitsEditCtrl;
class QListWidget;

class CTruckDialog : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3074,
        IDC_ADD_AXLE = 1044,
        IDC_AXLES = 1045,
        IDC_MAGNITUDE = 1046,
        IDC_NAME = 1047,
        IDC_OFFSET = 1048,
        IDC_REMOVE = 1049,
        IDC_LANE_LOAD = 1050,
    };
    static const int smHelpContext[];

    // editedEntry: for an existing truck, its place (from 1) among the moving-load manager's user
    // trucks, so that it may keep its own name; 0 for a truck that is not there.
    CTruckDialog(QWidget* parent, CTruck* truck, bool newTruck, int editedEntry = 0);

    BOOL OnInitDialog() override;
    void OnOK() override;

    void AddAxleButton();
    void RemoveAxleButton();
    void AxleSelectionChange();
    void updateAxleDisplay();

    // An axle as the dialogs list it: "magnitude @ offset" in the user's units.
    static QString axleText(const CAxleLoad& axle);

    const std::vector<CAxleLoad>& axles() const { return m_axles; }

private:
    CTruck* m_truck;
    bool m_newTruck;
    int m_editedEntry;
    CUnitsEditCtrl* m_laneLoad = nullptr;
    CUnitsEditCtrl* m_magnitude = nullptr;
    CUnitsEditCtrl* m_offset = nullptr;
    QListWidget* m_list = nullptr;
    std::vector<CAxleLoad> m_axles;
};
