#pragma once
// Behaviour of the desktop: warnings, start-up project, printing, mode shapes, shear deformation,
// the service cases of new projects and the project manager's colours.
#include "QMTData/IniField.h"

class CDesktopSection
{
public:
    CDesktopSection();

    // The first two flags: warnings before an edit discards analysis results and before objects
    // are deleted.
    bool warnResults = true;
    bool warnDelete = true;
    bool askSplitCombine = false; // always ask to split or combine members when drawing
    bool printLandscape = false;  // print in landscape by default
    // 0 none, 1 to 4 a new project of that structure type, 5 last opened, 6 quick start wizard.
    int startupProject = 6;
    bool calculateModeShapes = false; // calculate dynamic mode shapes
    int modeShapes = 5;               // number of mode shapes (0 to 200)
    bool shearDeformation = false;    // include member shear deformations (shear areas)
    int generateServiceCases = 0;     // service cases of a new project (index of 4 names)
    bool brightProjectManager = true; // bright colours in the project manager grids
    bool showAnalysisReport = true;   // show the analysis report after each analysis
    // Threads the analysis engine may use; 0 lets it use every processor.
    int analysisThreads = 0;

    bool read(const QString& base = {});
    bool write(const QString& base = {}) const;
    void restoreDefaults();
    bool operator==(const CDesktopSection&) const = default;

    template <class S, class V>
    static void fields(S& s, V& v)
    {
        v.flag(QStringLiteral("WarnResults"), s.warnResults, true);
        v.flag(QStringLiteral("WarnDelete"), s.warnDelete, true);
        v.flag(QStringLiteral("AskSplitCombine"), s.askSplitCombine, false);
        v.flag(QStringLiteral("PrintLandscape"), s.printLandscape, false);
        v.integer(QStringLiteral("StartupProject"), s.startupProject, 6, 0, 6);
        v.flag(QStringLiteral("CalculateModeShapes"), s.calculateModeShapes, false);
        v.integer(QStringLiteral("ModeShapes"), s.modeShapes, 5, 0, 200);
        v.flag(QStringLiteral("ShearDeformation"), s.shearDeformation, false);
        v.integer(QStringLiteral("GenerateServiceCases"), s.generateServiceCases, 0, 0, 3);
        v.flag(QStringLiteral("BrightProjectManager"), s.brightProjectManager, true);
        v.flag(QStringLiteral("ShowAnalysisReport"), s.showAnalysisReport, true);
        v.integer(QStringLiteral("AnalysisThreads"), s.analysisThreads, 0, 0, 1024);
    }
};
