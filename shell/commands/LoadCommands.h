#pragma once
// The Load menu: new loads of every kind on the selection, the load case commands and Scale Loads.
// Loads go into the current load case, the service case shown in the active model window.
#include "shell/commands/FrameCommands.h"

#include <functional>

class CServiceCase;

class CLoadCommands : public CFrameCommands
{
public:
    explicit CLoadCommands(CMainFrame& frame);

    void OnNewNodalLoads();
    void OnNewMemberLoads();
    void OnNewPlateLoads();
    void OnNewAreaLoads();
    void OnNewAreaSideLoads();
    void OnNewRigidDiaphragmLoads();
    void OnEditLoadCase();
    void OnScaleLoads();
    // The current load case follows the active graphic view: with one in model mode it becomes
    // the view's service case (null when it shows another kind of case); without one it stays.
    void refreshCurrentLoadCase();

private:
    // The not-a-moving-load-case rule of the new-load commands: 7074 when the active model view
    // shows a moving-load case.
    UINT movingCaseReason() const;
    // Runs a New ... Loads entry function on the current case, or tells the user there is none.
    void newLoads(const std::function<void(CServiceCase*)>& open);
};
