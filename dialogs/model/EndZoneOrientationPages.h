#pragma once
// The "End Zones" and "Orientation" pages of the member sheet (both left out for trusses).
//
// TMemberEndZonePage sets, per end, no end zone, a rigid zone (its width) or a flexible panel zone
// (width and percent stiffness, 1 to 200). Only the ends the user touched are written into the
// member (copy flags 717, 718). Remembered zones are module-wide: reset to none, 75 % and 1 in
// when another project is opened, loaded from a member edited alone. In a group edit an end whose
// zone types differ shows no type and the unknown-zone picture.
//
// TMemberOrientationPage sets the beta angle (space frames only; other structures show 0,
// disabled). In a group edit the box is empty when the angles differ; only an angle the user
// changed is copied (flag 1701).
#include "dialogs/framework/BVPropertyPage.h"
#include "dialogs/framework/DialogMode.h"

class CMember;
class CUnitsEditCtrl;
class QLabel;

class TMemberEndZonePage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3131,
        IDC_NODE = 689,
        IDC_NONE = 693,
        IDC_RIGID = 812,
        IDC_PANEL = 725,
        IDC_PERCENT = 726,
        IDC_PERCENT_LABEL = 727,
        IDC_WIDTH = 728,
        IDC_WIDTH_LABEL = 729,
        IDC_PICTURE = 90,
    };
    static const int smHelpContext[];

    TMemberEndZonePage(CMember& member, ETDialog mode);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnApply() override;

    QString pictureName() const { return m_picture; }
    static void resetRemembered();

private:
    void showEnd();
    void typeChosen(int type);
    void boxEdited(int which);

    CMember& m_member;
    ETDialog m_mode;
    int m_end = 0;
    bool m_changed[2] = {false, false};
    bool m_filling = false;
    CUnitsEditCtrl* m_percent;
    CUnitsEditCtrl* m_width;
    QLabel* m_pictureLabel;
    QString m_picture;
};

class TMemberOrientationPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3132,
        IDC_BETA = 162,
        IDC_BETA_LABEL = 163,
        IDC_THETA = 1027,
        IDC_PICTURE = 714,
    };
    static const int smHelpContext[];

    TMemberOrientationPage(CMember& member, ETDialog mode);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;

    static void resetRemembered();

private:
    CMember& m_member;
    ETDialog m_mode;
    CUnitsEditCtrl* m_beta;
    bool m_changed = false;
    bool m_groupShown = false; // mode 3: the box shows the angle all selected members share
    double m_shown = 0;
};
