#pragma once
// The program-wide state of model checks, analyses and result validations, kept by the main
// frame's analysis commands and engine notifications.
#include <QString>
#include <QStringList>

// Diagnostic lines collected during a model check, an analysis or a result validation; shown as
// the "Analysis Diagnostics" summary. Emptied at the start of each run and when the program exits.
extern QStringList gAnalysisDiagnostics;
// True from the moment an analysis has passed its waits until the engine's analysis returns.
extern bool gAnalysisRunning;
// True while the check manager runs a model check or a result validation.
extern bool gModelChecking;
// The highest progress (0 to 1) the engine has reported in the current analysis.
extern double gAnalysisProgress;
// The last non-empty progress text the engine sent.
extern QString gAnalysisProgressText;

// Back to the state before any run (program exit, test fixtures).
void ResetAnalysisState();
