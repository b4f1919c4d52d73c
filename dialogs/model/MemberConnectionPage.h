#pragma once
// TMemberConnectionPage: the "Connections" page of the member sheet. It chooses the member's two
// end nodes and its end releases (per end, the six local directions; a checked box is released).
// While the user clicks it keeps the releases from making an obvious mechanism: at most one end
// releases the axial force or the torsion, a shear release at one end fixes it at the other, and
// bending released at both ends fixes the shear in that plane. On OK an unstable member or two
// equal end nodes are refused with a message and the sheet stays open.
//
// Remembered releases (for a new member's sheet) are module-wide: loaded from the member edited
// alone, cleared when another project is opened, and by resetRemembered() in tests. In a group
// edit each box shows whether all, none or some selected members are released there; a box left
// indeterminate changes nothing.
//
// Copy flags: modes 1 and 2 mark 713, 714 and 715; mode 3 marks, for each box the user changed
// from the state shown, its release (700 .. 711) and the release group 712.
#include "dialogs/framework/BVPropertyPage.h"
#include "dialogs/framework/DialogMode.h"

class CMember;

class TMemberConnectionPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3130,
        IDC_AXIAL1 = 159,
        IDC_AXIAL2 = 160,
        IDC_SHEARY1 = 901,
        IDC_SHEARY2 = 902,
        IDC_SHEARZ1 = 903,
        IDC_SHEARZ2 = 904,
        IDC_TORSION1 = 1039,
        IDC_TORSION2 = 1040,
        IDC_WEAK1 = 622,
        IDC_WEAK2 = 623,
        IDC_STRONG1 = 624,
        IDC_STRONG2 = 625,
        IDC_NODE1 = 681,
        IDC_NODE1_LABEL = 682,
        IDC_NODE2 = 683,
        IDC_NODE2_LABEL = 684,
        IDC_PRESET = 770,
        IDC_PRESET_LABEL = 771,
        IDC_WARPING1 = 1085,
        IDC_WARPING2 = 1086,
    };
    static const int smHelpContext[];

    TMemberConnectionPage(CMember& member, ETDialog mode);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnApply() override;

    // The box of end (1, 2) in direction (an ETDirection bit).
    static int boxId(int end, int direction);
    static void resetRemembered();

private:
    void axialRule();
    void torsionRule();
    void shearAndBendingRule();
    void pairRule(int box1, int box2, int direction);
    bool oneWay() const;
    bool checked(int id) const;
    void clearAndDisable(int id);

    CMember& m_member;
    ETDialog m_mode;
    int m_shown[2][6] = {{-1, -1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1, -1}}; // mode 3: states shown
};
