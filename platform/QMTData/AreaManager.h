#pragma once
// CAreaManager (theAreaManager): the areas' services to the rest of the program: the sides of the
// model's areas, and the automatic meshing of areas into plates, which reports its progress to the
// window and message given to setupControl.
//
// Areas are meshed when the model is analysed, within the analysis; no separate meshing job is
// started here yet, so meshing is never in progress here and there is nothing to cancel.
#include "toolkit/core/Message.h"

class CAreaSide;
class CModel;

class CAreaManager
{
public:
    explicit CAreaManager(CModel& model);

    // The window that receives the meshing progress, and its message (wParam the percent done,
    // above 100 when done).
    void setupControl(HWND window, UINT progressMessage);
    HWND controlWindow() const { return m_window; }
    UINT progressMessage() const { return m_progressMessage; }

    // True while a meshing job runs.
    bool meshingInProgress() const { return m_runningJobs > 0; }
    // Stops the running meshing jobs and waits for them to end.
    void cancelMeshing();

    // The sides of the model's areas (with selectedOnly the selected ones); i from 1, null when out
    // of range.
    int areaSideCount(bool selectedOnly) const;
    CAreaSide* areaSide(int i, bool selectedOnly) const;

private:
    CModel& m_model;
    HWND m_window = nullptr;
    UINT m_progressMessage = 0;
    int m_runningJobs = 0;
};

extern CAreaManager theAreaManager;
