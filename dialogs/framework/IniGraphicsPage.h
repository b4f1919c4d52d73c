#pragma once
// Preferences "Appearance::Graphics": the quality of the 3-D views and their OpenGL switches.
// Hardware acceleration and anti-aliased text take effect at the next start (the user is told
// so once on Apply); the anti-aliased-text switch is off and disabled where the graphics card
// gives no multisampled context. The pixel format the switches give is shown beside them.
#include "dialogs/framework/IniPage.h"

class QSlider;

class TIniGraphicsPage : public TIniPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3412,
        IDC_QUALITY = 449,
        IDC_TRANSPARENCY = 451,
        IDC_LIGHTING = 447,
        IDC_RUBBER_BAND = 448,
        IDC_BLEND = 168,
        IDC_TEXTURE_FONTS = 1071,
        IDC_HARDWARE = 1072,
        IDC_ANTI_ALIASED = 1073,
        IDC_PIXEL_LABEL = 30014,
        IDC_PIXEL_FORMAT = 30015,
    };

    TIniGraphicsPage();

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    // The page gives no context help of its own.
    BOOL OnHelpInfo(HELPINFO* pHelpInfo) override { return CPropertyPage::OnHelpInfo(pHelpInfo); }

    QSlider* quality() const { return m_quality; }
    bool restartNeeded() const { return m_restart; }

private:
    // A switch that needs a restart changed.
    void restartChange();
    void showPixelFormat();

    QSlider* m_quality = nullptr;
    bool m_restart = false;
};
