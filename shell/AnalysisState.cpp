/*
 * Holds the shared analysis values and puts them back to idle: nothing running, zero progress,
 * empty texts.
 */
#include "shell/AnalysisState.h"

QStringList gAnalysisDiagnostics;
bool gAnalysisRunning = false;
bool gModelChecking = false;
double gAnalysisProgress = 0.0;
QString gAnalysisProgressText;

void ResetAnalysisState()
{
    gAnalysisDiagnostics.clear();
    gAnalysisRunning = false;
    gModelChecking = false;
    gAnalysisProgress = 0.0;
    gAnalysisProgressText.clear();
}
