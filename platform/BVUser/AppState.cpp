#include "BVUser/AppState.h"

#include <algorithm>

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

void CAppState::enrol(CStatePart& part)
{
    if (std::find(m_parts.begin(), m_parts.end(), &part) == m_parts.end())
        m_parts.push_back(&part);
}

void CAppState::leave(CStatePart& part)
{
    std::erase(m_parts, &part);
}

void CAppState::reset()
{
    // First what stands above: the engine's background work is stopped before the project goes.
    for (CStatePart* part : m_parts)
        part->reset();
    controller.reset();
    currentLoadCase = nullptr;
    dxfImport = dxfImportData();
    dxfExport = dxfExportData();
    modelState().reset();
}
