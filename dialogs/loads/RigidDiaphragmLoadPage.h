#pragma once
// TRigidDiaphragmLoadPage ("Load"): the load of a rigid diaphragm: three forces and three moments
// acting at one node in the diaphragm's plane. Only the components in that plane can be given: the
// two forces along its in-plane axes and the moment about its normal. The page edits the template
// load its caller owns (mode 1 new, 2 edit one, 3 edit the selected loads, where only what the user
// typed is marked with copy flags) and never touches the model. The values last entered are offered
// again for the rest of the run (resetRemembered for tests).
#include "dialogs/framework/BVPropertyPage.h"
#include "dialogs/framework/DialogMode.h"

class CRigidDiaphragm;
class CRigidDiaphragmLoad;
class CUnitsEditCtrl;
class QComboBox;

class TRigidDiaphragmLoadPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3090,
        IDC_DIAPHRAGM = 1001,
        IDC_FX = 1002,
        IDC_FY = 1003,
        IDC_FZ = 1004,
        IDC_MX = 1005,
        IDC_MY = 1006,
        IDC_MZ = 1007,
        IDC_NODE = 1010,
        IDC_HINT = 1011,
        IDC_LABEL_FX = 1020, // + 0 .. 5
    };
    static const int smHelpContext[];

    TRigidDiaphragmLoadPage(CRigidDiaphragmLoad& load, ETDialog mode);

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

    static void resetRemembered();
    // The three components (indices 0 .. 5: Fx, Fy, Fz, Mx, My, Mz) that act outside the plane of a
    // diaphragm normal to axis 0 X, 1 Y or 2 Z.
    static bool actsInPlane(int component, int normal);

private:
    void OnDiaphragmChanged();
    CRigidDiaphragm* chosenDiaphragm() const;
    void fillNodes(const CRigidDiaphragm* diaphragm);
    void enableComponents(const CRigidDiaphragm* diaphragm);

    CRigidDiaphragmLoad& m_load;
    ETDialog m_mode;
    QComboBox* m_diaphragm = nullptr;
    QComboBox* m_node = nullptr;
    CUnitsEditCtrl* m_value[6] = {};
};
