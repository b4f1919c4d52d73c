#pragma once
// CPasteMemberProperties ("Paste Member Properties"): copies the chosen property groups of one
// source member (the member on the clipboard) onto every selected member, in one undo step: its
// section, its material, its beta angle, and "Additional Properties" (end releases, one-way action
// and centerline offsets). OK with nothing chosen changes nothing. A refusal by the controller is
// shown and the dialog stays open.
#include "toolkit/Dialog.h"

class CMember;

class CPasteMemberProperties : public CDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3085,
        IDC_SHAPE = 1101,
        IDC_MATERIAL = 1102,
        IDC_BETA = 1103,
        IDC_ADDITIONAL = 1104,
        IDC_SHAPE_TEXT = 1105,
        IDC_MATERIAL_TEXT = 1106,
        IDC_BETA_TEXT = 1107,
        IDC_ADDITIONAL_TEXT = 1108,
    };

    CPasteMemberProperties(QWidget* parent, const CMember& source);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The summary of the source's releases, one-way action and offsets.
    static QString additionalSummary(const CMember& member);

private:
    const CMember& m_source;
};
