#pragma once
// CAnalysisState: the state of model checks, analyses and result validations, kept by the main
// frame's analysis commands (CAnalysisCommands::analysisState()) as they run them and as the
// engine's notifications arrive.
#include <QString>
#include <QStringList>

struct CAnalysisState
{
    // Diagnostic lines collected during a model check, an analysis or a result validation; shown
    // as the "Analysis Diagnostics" summary. Emptied at the start of each run.
    QStringList diagnostics;
    // True from the moment an analysis has passed its waits until the engine's analysis returns.
    bool running = false;
    // True while the check manager runs a model check or a result validation.
    bool checking = false;
    // The highest progress (0 to 1) the engine has reported in the current analysis.
    double progress = 0.0;
    // The last non-empty progress text the engine sent.
    QString progressText;
};
