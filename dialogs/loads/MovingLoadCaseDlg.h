#pragma once
// CMovingLoadCaseDlg ("Moving Load Case"): a moving-load case: its name, whether it is analysed,
// the chain of members a truck travels along (the members selected in the list, which must form
// one straight chain with their local axes along it), the truck and whether it also travels back.
// OK rebuilds the case's moving loads, one per member of the chain in travel order, each named
// after the case (the name as typed in this OK); only the scratch case is written (copy flags 1,
// 101, 1802).
//
// The dialog also keeps the project's user trucks (theMovingLoadManager) through the truck dialog:
// create, edit and delete act at once, outside undo, and mark the project changed. The truck list
// holds the two standard trucks, then the user trucks in the manager's order (entry k >= 2 is user
// truck k - 1); every user truck may be edited or deleted.
#include "QMTData/Truck.h"
#include "dialogs/framework/BVDialog.h"
#include "dialogs/framework/DialogMode.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBVListCtrl;
class CMember;
class CServiceCase;

class CMovingLoadCaseDlg : public CBVDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3072,
        IDC_NAME = 187,
        IDC_STATUS = 190,
        IDC_ADD_TRUCK = 234,
        IDC_DELETE_TRUCK = 252,
        IDC_EDIT_TRUCK = 317,
        IDC_INCLUDE = 515,
        IDC_DIRECTION = 635,
        IDC_LOADED = 637,
        IDC_REVERSIBLE = 638,
        IDC_TRUCK = 639,
        IDC_TRUCK_TEXT = 640,
        IDC_MEMBERS = 704,
    };
    enum : int { colMember, colPreselected, colNode1, colNode2, kColumns };
    static const int smHelpContext[];

    CMovingLoadCaseDlg(QWidget* parent, CServiceCase& lc, ETDialog mode);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // Rebuilds the case's moving loads from the selected members and the truck in use, under the
    // name given; false (after a message) when the selection is not one chain.
    bool UpdateLCWithData(const QString& name);

    void OnItemChanged();
    void OnColumnClick(int displayColumn);
    void OnTruckSelect();
    void OnAddTruckSelect();
    void OnEditTruckSelect();
    void OnDeleteTruckSelect();
    // Refills the truck list and selects the entry (from 0) given, or entry 0.
    void ResetTruckCombo(int entry);
    void SetTruckDescription();
    void UpdateTruckEditButtons();

    // "Loaded Member(s):" of a list of member names: "none", or the names joined by ", " and
    // cut after 30 characters with "...".
    static QString loadedMembersText(const std::vector<QString>& names);
    // The status of a selection of members (none, one, a chain or not), whether OK may be used
    // and, when it may, the names of the chain's members in travel order.
    static QString selectionStatus(const std::vector<CMember*>& members, bool* valid = nullptr,
                                   std::vector<QString>* chain = nullptr);
    // The name of the moving load on member of case caseName.
    static QString movingLoadName(const QString& caseName, const CMember& member);
    static void resetSortDirections();

    CBVListCtrl* list() const { return m_list; }
    const CTruck& truckInUse() const { return m_truck; }

private:
    std::vector<CMember*> selectedMembers() const;
    int selectedTruckEntry() const;
    // The truck dialog on truck, a new one (replaces 0) or a copy of user truck replaces; on OK the
    // truck goes to the manager and is the truck in use.
    void runTruckDialog(std::unique_ptr<CTruck> truck, int replaces);

    CServiceCase& m_case;
    ETDialog m_mode;
    QString m_name;
    CTruck m_truck{trHS20};
    CBVListCtrl* m_list = nullptr;
};
