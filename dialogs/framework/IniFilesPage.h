#pragma once
// Preferences "Behavior::Files": timed backups, history files and their folder, saving analysis
// results with their size limit, the project's window layout, the response spectrum file, and a
// link to the user's data folder.
#include "dialogs/framework/IniPage.h"

class TIniFilesPage : public TIniPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 3404,
        IDC_DATA_FOLDER = 245,
        IDC_IGNORE_LAYOUT = 503,
        IDC_TIMED_BACKUPS = 521,
        IDC_HISTORY_DIR = 522,
        IDC_HISTORY_DIR_LABEL = 523,
        IDC_INTERVAL = 524,
        IDC_INTERVAL_LABEL = 525,
        IDC_HISTORY = 526,
        IDC_BROWSE = 527,
        IDC_HISTORY_COUNT = 530,
        IDC_HISTORY_COUNT_LABEL = 531,
        IDC_INTERVAL_UNIT = 537,
        IDC_SIZE_LIMIT = 543,
        IDC_SPECTRUM_FILE = 560,
        IDC_SPECTRUM_BROWSE = 561,
        IDC_SPECTRUM_LABEL = 562,
        IDC_SAVE_RESULTS = 855,
        IDC_SIZE_LABEL = 856,
        IDC_SIZE_UNIT = 857
    };
    static const int smHelpContext[];

    TIniFilesPage();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;

    // A folder browser from the folder typed; a chosen folder replaces it.
    void OnBrowse();
    // A file browser from the spectrum file typed; a chosen file replaces it.
    void OnBrowseSpectrum();
    // The user's data folder in the desktop's file browser.
    void OnDataFolder();
    // The folder the link shows.
    static QString dataFolder();

private:
    void follow();
};
