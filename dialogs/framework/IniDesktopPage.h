#pragma once
// Preferences "Behavior::Desktop": the warnings, splitting members while drawing, landscape
// printing, the start-up project, the keyboard shortcuts and the reset of every preference.
#include "dialogs/framework/IniPage.h"

class TIniDesktopPage : public TIniPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3403,
        IDC_ASK_SPLIT = 520,
        IDC_WARN_DELETE = 529,
        IDC_HOT_KEYS = 532,
        IDC_WARN_RESULTS = 542,
        IDC_RESTORE_DEFAULTS = 809,
        IDC_STARTUP = 955,
        IDC_LANDSCAPE = 30000
    };
    static const int smHelpContext[];

    TIniDesktopPage();

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

    void OnHotKeys();
    // Asks; on Yes every preference takes its default and the sheet ends as OK, so that the
    // defaults are saved and applied.
    void OnRestoreDefaults();
};
