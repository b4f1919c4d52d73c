#pragma once
// The "About Brevant" box: the program's version, and the way to the system information.
#include "toolkit/Dialog.h"

class CAboutDlg : public CDialog
{
    Q_OBJECT

public:
    enum : int { IDD = 231, IDC_VERSION = 1125, IDC_INFO = 1127, IDC_SYSTEM_INFO = 1128 };

    explicit CAboutDlg(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    // "&System Info...": the "About My System" box.
    void OnSystemInfo();
};
