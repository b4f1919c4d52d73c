#pragma once
// Preferences "Behavior::Data": the node name prefix, the default spring, member and plate of new
// objects (each edited in a sheet of its object's pages and summarised on the page), and whether
// new objects take those defaults or the values edited last.
#include "QMTData/Member.h"
#include "QMTData/Planar.h"
#include "QMTData/Spring.h"
#include "dialogs/framework/IniPage.h"

class TIniDataPage : public TIniPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3405,
        IDC_MEMBER_DEFAULTS = 534,
        IDC_MEMBER_SUMMARY = 536,
        IDC_NODE_PREFIX = 538,
        IDC_PLATE_DEFAULTS = 540,
        IDC_PLATE_SUMMARY = 541,
        IDC_SPRING_DEFAULTS = 545,
        IDC_SPRING_SUMMARY = 546,
        IDC_ALWAYS_DEFAULTS = 1073
    };
    static const int smHelpContext[];

    TIniDataPage();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;
    void OnReset() override;

    // The default-object sheets: OK marks that kind changed. They answer the sheet's result.
    int OnSpringDefaults();
    int OnMemberDefaults();
    int OnPlateDefaults();

    void writeSummaries();
    const CSpring& scratchSpring() const { return m_spring; }
    const CMember& scratchMember() const { return m_member; }

private:
    bool m_springChanged = false;
    bool m_memberChanged = false;
    bool m_planarChanged = false;
    CSpring m_spring;
    CMember m_member;
    CPlanar m_planar;
};
