#pragma once
// The Analyze menu: model check, analysis, result validation, discarding results, the analysis
// options and the record of runs.
#include "shell/AnalysisState.h"
#include "shell/commands/FrameCommands.h"

// The values of the Advanced Analysis Options as the dialog hands them back.
struct AnalysisOptionValues
{
    bool autoModeShapes = false;
    int modeShapeCount = 0;
    double forceTolerance = 0.001;
    double displacementTolerance = 0.001;
    double steppingPoints = 10.0; // moving-load stepping points per member, rounded when applied
};

class CAnalysisCommands : public CFrameCommands
{
public:
    explicit CAnalysisCommands(CMainFrame& frame);

    // Check Model for Errors: the "Check Model Report", or a box that nothing was found.
    void OnCheckModel();
    // Runs runAnalysis; when it answers true the active graphic window shows its results tab when
    // valid results exist, else its model tab.
    void OnAnalyzeNow();
    // Runs an analysis when one is needed, under the analysis progress dialog; when the engine's
    // background set-up of this very model is still at work, the run waits for it there as long
    // as it takes (Cancel leaves the set-up at work and the project as it was). True when nothing
    // more stands in the way of showing results (also when nothing was run or the user
    // cancelled); false when a report (analysis diagnostics or result validation) was shown
    // instead.
    bool runAnalysis();
    // Result Validation Checks.
    void OnResultValidation();
    // The result checks; true when problems were found and the "Result Validation Report" shown.
    bool validateResults();
    // Toss All Results: the controller asks, then every result is discarded.
    void OnTossResults();
    // Clear Analysis History: the project forgets its record of analysis runs (one undo step).
    void OnClearAnalysisHistory();
    // Applies the Advanced Analysis Options read back from their dialog; results are discarded
    // (and the project marked changed) only when a value changed. Answers whether one did.
    bool applyAnalysisOptions(const AnalysisOptionValues& values);
    // Advanced Analysis Options and Performance vs. Accuracy, each one undo step.
    void OnAnalysisOptions();
    void OnPerformance();
    // Whether an analysis ending with this code leaves results. A run that found values that are
    // not numbers has none, whatever it stored.
    static bool analysisLeftResults(int code);

    // The analysis engine's notifications, which the frame passes on (replies as the frame's
    // message table gives them), and the progress dialog's request to stop.
    LRESULT OnEngineModeShapes(WPARAM flags, LPARAM);
    LRESULT OnEngineState(WPARAM result, LPARAM);
    LRESULT OnEngineDiagnostic(WPARAM clear, LPARAM text);
    LRESULT OnEngineResultsReady(WPARAM, LPARAM);
    LRESULT OnEngineProgress(WPARAM progress, LPARAM text);
    LRESULT OnEngineStepDone(WPARAM stored, LPARAM);
    LRESULT OnCancelAnalysis(WPARAM, LPARAM);

    // The state of the running check, analysis or validation and the diagnostics of the last one.
    CAnalysisState& analysisState() { return m_analysis; }

private:
    // Check Model and Analyze Now: not read-only, a project open, elements in the model.
    void updateNeedsElements(CCmdUI* ui);

    CAnalysisState m_analysis;
};
