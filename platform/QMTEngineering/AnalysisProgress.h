#pragma once
// CAnalysisProgress: how an analysis reports how far it has come and learns that it should stop.
// The engine gives a job one while it prepares, solves and stores; a job calls report() between
// its steps (never inside a step that cannot be interrupted) and stops when it answers false.
#include <QString>

class CAnalysisProgress
{
public:
    virtual ~CAnalysisProgress() = default;

    // How far the current part of the work has come (0 to 1), with an optional text for the user;
    // false when the analysis is to stop.
    virtual bool report(double fraction, const QString& text = QString()) = 0;
    // True once the analysis has been asked to stop.
    virtual bool cancelled() const = 0;
};
