#pragma once
// Preferences "Behavior::Analysis": the default static analysis type, whether dynamic mode
// shapes are calculated and how many (1 to 200), and member shear deformations.
#include "dialogs/framework/IniPage.h"

class QScrollBar;

class TIniAnalysisPage : public TIniPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3401,
        IDC_STATIC_TYPE = 247,
        IDC_MODE_SHAPES = 140,
        IDC_MODE_COUNT = 143,
        IDC_MODE_SPIN = 621,
        IDC_SHEAR = 1070
    };
    static constexpr int kMaxModeShapes = 200;
    static const int smHelpContext[];

    TIniAnalysisPage();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;

    // The scroll bar's line up (+1) and line down (-1): the count in the edit moves by one while
    // it stays within 1 to 200; otherwise a beep. False when it did not move.
    bool stepModeCount(int delta);

private:
    void followModeShapes();

    int m_type;
    bool m_modeShapes;
    int m_count;
    bool m_shear;
    QScrollBar* m_spin = nullptr;
};
