#pragma once
// The report commands: Save Report As, report styles, the report and table properties, the report
// wizard, Report Selected and the ten quick custom styles.
#include "shell/commands/FrameCommands.h"

#include <QString>
#include <QStringList>

class CReportCommands : public CFrameCommands
{
public:
    explicit CReportCommands(CMainFrame& frame);

    // Save Report As (38306): asks for a file and kind and has the active report view write it.
    void OnSaveReportAs();
    // Report Wizard: a new report built step by step, shown when the wizard finishes.
    void OnReportWizard();
    // Save Report as Style (the active report view's report) and Manage Report Styles.
    void OnSaveReportStyle();
    void OnManageReportStyles();
    // The quick custom styles: items 60021 to 60030 show a copy of style 1 to 10.
    static constexpr UINT ID_CUSTOM_STYLE_FIRST = 60021;
    static constexpr int kCustomStyleItems = 10;
    void showCustomStyle(int i);
    // Report Selected: the active view's selection (or graph) as a new report.
    void OnReportSelected();
    // The file kinds of Save Report As, in the order of its filter.
    static QStringList reportFileFilters();
    // Writes the active report view's report in the kind of the filter entry (0 to 4); false when
    // nothing was written (the view has shown why).
    bool saveActiveReport(const QString& path, int kind);

private:
    void updateCustomStyle(CCmdUI* ui, int i);
};
