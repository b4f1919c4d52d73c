#pragma once
// CExtendMemberDialog ("Extend Members"): extends every selected member forward (beyond its node
// 2), backward (beyond its node 1) or both by a length, optionally only as far as the first member
// it would cross, and optionally combines each member with its extensions. OK does the work, as
// the one undo step "Extend Members". The choices are remembered for the whole run.
//
// An end can be extended when nothing but the member meets at its node, or when no other member
// there continues it in a straight line (a duplicate on the very same line does not count).
#include "toolkit/Dialog.h"

class CLine3D;
class CMember;
class CUnitsEditCtrl;

class CExtendMemberDialog : public CDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 211,
        IDC_LENGTH = 1089,
        IDC_STOP = 1090,
        IDC_COMBINE = 1091,
        IDC_BACKWARD = 1094,
        IDC_FORWARD = 1098,
    };
    // The remembered settings (at program start: forward by 100 in, stop and combine).
    struct Settings
    {
        bool forward = true;
        bool backward = false;
        bool stop = true;
        bool combine = true;
        double length = 100.0;
    };
    static Settings& settings();
    static void resetSettings() { settings() = Settings(); }

    explicit CExtendMemberDialog(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // Whether the member can be extended beyond its node end (1 start, 2 end).
    static bool canExtendAt(const CMember& member, int end);
    // The first crossing of another member with line (which runs from the member's far end through
    // the end being extended to the end of the extension): distance from line's first point, past
    // the member and 0.5 beyond its end. False when there is none.
    static bool findFirstCrossing(const CMember& member, const CLine3D& line, double& distance);

private:
    CUnitsEditCtrl* m_length = nullptr;
};
