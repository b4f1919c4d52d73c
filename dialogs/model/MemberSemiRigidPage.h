#pragma once
// TMemberSemiRigidPage: the "Semi-Rigid" page of the member sheet. Each end of the member gets,
// about local rz (and, in a space frame, ry), a semi-rigid connection: a constant stiffness, a
// bilinear law or the three-parameter power model; or none (rigid or released by the connection
// page). Only the slots the user touched are written (copy flags 722 .. 725).
//
// Slot values are module-wide and belong to one project, so a new member starts with the values
// typed last (resetRemembered for tests). In a group edit a slot whose connections differ shows
// no kind and the "varies" picture, and is left as it is unless the user sets it. One-way members
// cannot open the page. The power model's shape factor is a whole number from 2 to 19.
#include "dialogs/framework/BVPropertyPage.h"
#include "dialogs/framework/DialogMode.h"

class CMember;
class CUnitsEditCtrl;
class QLabel;

class TMemberSemiRigidPage : public CBVPropertyPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3134,
        IDC_SLOT = 1200,
        IDC_SLOT_LABEL = 1201,
        IDC_NORMAL = 1202,
        IDC_CONSTANT = 1203,
        IDC_BILINEAR = 1204,
        IDC_POWER = 1205,
        IDC_LABEL1 = 1206,
        IDC_LABEL2 = 1207,
        IDC_LABEL3 = 1208,
        // The value edits: row 1 constant, R1, n; row 2 R2, power initial; row 3 moment break, Mu.
        IDC_CONSTANT_K = 1210,
        IDC_BILINEAR_K1 = 1211,
        IDC_POWER_N = 1212,
        IDC_BILINEAR_K2 = 1213,
        IDC_POWER_K = 1214,
        IDC_BILINEAR_M = 1215,
        IDC_POWER_MU = 1216,
        IDC_PICTURE = 1217,
    };
    static const int smHelpContext[];

    TMemberSemiRigidPage(CMember& member, ETDialog mode);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnApply() override;

    QString pictureName() const { return m_picture; }
    static void resetRemembered();

private:
    int slot() const { return m_direction + 2 * m_end; }
    void showSlot();
    void kindChosen(int kind); // -1 normal, else the connection type
    void valueEdited(int index);

    CMember& m_member;
    ETDialog m_mode;
    int m_end = 0;
    int m_direction = 0;
    bool m_changed[4] = {false, false, false, false};
    bool m_updating = false;
    CUnitsEditCtrl* m_edit[7];
    QLabel* m_pictureLabel;
    QString m_picture;
};
