#pragma once
// CSaveViewDialog ("Save This View"): keeps the active window's filter (with its camera) under a
// name, as a project view (filters, zoom, rotation, layers) or as a program-wide style (filters
// only, reusable). The shown kinds of objects are only listed for information: the filter is kept
// as it is. A name that a saved view already has is replaced after a question.
#include "toolkit/Dialog.h"

#include <QStringList>

class CWindowFilter;

class CSaveViewDialog : public CDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 250,
        IDC_PROJECT_VIEW = 1011,
        IDC_GLOBAL_STYLE = 1012,
        IDC_NAME = 1013,
        IDC_SAVED_NAMES = 1146,
        IDC_WINDOW_TYPE = 1147,
        IDC_SHOWS_NODES = 1148,
        IDC_SHOWS_MEMBERS = 1149,
        IDC_SHOWS_PLATES = 1150,
        IDC_SHOWS_SPRINGS = 1151,
        IDC_SHOWS_SUPPORTS = 1152,
        IDC_SHOWS_CABLES = 1153,
        IDC_SHOWS_AREAS = 1154,
    };
    // The longest name kept.
    static constexpr int kMaxNameLength = 49;

    // The filter is not owned; after OK it carries the name it was saved under.
    explicit CSaveViewDialog(CWindowFilter& filter, QWidget* parent = nullptr);
    ~CSaveViewDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CWindowFilter& m_filter;
};

// The names of every saved view, the project's first, as the named-view dialogs list them.
QStringList SavedViewNames();

// Runs the dialog on the filter; IDOK when the view was saved.
int SaveViewDialog(QWidget* parent, CWindowFilter& filter);
