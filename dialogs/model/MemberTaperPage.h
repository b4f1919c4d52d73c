#pragma once
// TMemberTaperPage: the "Taper" page of the member sheet. The user chooses a taper type, the depth
// at the far end of the taper and where the taper starts and ends (from node 1); the page writes
// them into the member as the user works and shows the member's elevation to scale in a
// TTaperedViewWindow. A section without cross-section data keeps the user off the page with a
// message; negative offsets, or an end before the start (other than 0.0, the member's end or
// centre), keep the user on it.
//
// Remembered values are module-wide (resetRemembered for tests). In a group edit the page marks
// nothing until the user chooses a type; members of different lengths have the offsets disabled,
// members with different tapers show no type and no view. Copy flags: 716, and 1700 for a taper.
#include "dialogs/framework/BVPropertyPage.h"
#include "dialogs/framework/DialogMode.h"

#include <QWidget>

class CMember;
class CUnitsEditCtrl;
class QLabel;

class TTaperedViewWindow : public QWidget
{
    Q_OBJECT

public:
    TTaperedViewWindow(const CMember& member, bool group, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CMember& m_member;
    bool m_group;
};

class TMemberTaperPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3133,
        IDC_TYPE = 1000,
        IDC_TYPE_LABEL = 1002,
        IDC_SHAPE_NOTE = 1001,
        IDC_VIEW_FRAME = 897,
        IDC_DEPTH1 = 996,
        IDC_DEPTH2 = 998,
        IDC_START = 1003,
        IDC_END = 1005,
        IDC_NOTE = 1006,
        IDC_DEPTH1_LABEL = 995,
        IDC_DEPTH2_LABEL = 997,
        IDC_START_LABEL = 1004,
        IDC_END_LABEL = 1007,
    };
    static const int smHelpContext[];

    TMemberTaperPage(CMember& member, ETDialog mode);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;

    TTaperedViewWindow* view() const { return m_view; }
    static void resetRemembered();

private:
    void setUpForType();
    void typeChosen(int index);
    void depthEdited();
    void offsetsEdited();
    bool untouchedGroup() const { return m_mode == edEditSelected && !m_touched; }

    CMember& m_member;
    ETDialog m_mode;
    bool m_touched = false;
    bool m_filling = false;
    bool m_groupDiffers = false;
    CUnitsEditCtrl* m_depth1;
    CUnitsEditCtrl* m_depth2;
    CUnitsEditCtrl* m_start;
    CUnitsEditCtrl* m_end;
    TTaperedViewWindow* m_view;
};
