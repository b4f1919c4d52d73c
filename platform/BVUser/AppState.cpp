#include "BVUser/AppState.h"

namespace {
CAppState gAppState;
} // namespace

// References into the one state, constant-initialised (see QMTData/ModelState.cpp).
constinit CController& theController = gAppState.controller;
constinit CServiceCase*& gCurrentLoadCase = gAppState.currentLoadCase;

CAppState& appState()
{
    return gAppState;
}

void CAppState::reset()
{
    controller.reset();
    currentLoadCase = nullptr;
    dxfImport = dxfImportData();
    dxfExport = dxfExportData();
    modelState().reset();
}
