#pragma once
// CDeleteViewsDialog ("Delete Saved Views"): lists every saved view, the project's and the
// program-wide ones, and removes those selected on OK.
#include "toolkit/Dialog.h"

class CDeleteViewsDialog : public CDialog
{
    Q_OBJECT

public:
    enum : int { IDD = 251, IDC_SAVED_NAMES = 1146 };

    explicit CDeleteViewsDialog(QWidget* parent = nullptr);
    ~CDeleteViewsDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
};

// Runs the dialog; IDOK when it was closed with OK.
int DeleteViewsDialog(QWidget* parent);
