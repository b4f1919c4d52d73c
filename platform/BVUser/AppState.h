#pragma once
// CAppState (appState()): the program's state in one object. It holds the model state
// (QMTData/ModelState.h: the model, structure, project, grids, managers and settings), the
// controller through which every change of them goes, the load case that the loads commands work
// in, and the choices of DXF imports and exports, which last for the program run. The familiar
// names (theController, gCurrentLoadCase and those of the model state) are references into it,
// bound before any code runs.
//
// reset() returns everything to what a fresh program holds, the controller first (its undo steps
// refer to the model). Tests call it instead of clearing the objects one by one.
//
// State owned by a library above this one (the analysis engine's, QMTEngineering/EngineState.h)
// enrols as a CStatePart; reset() resets the enrolled parts before anything else.

#include "BVUser/Controller.h"
#include "BVUser/DxfExportData.h"
#include "BVUser/DxfImportData.h"
#include "QMTData/ModelState.h"

#include <vector>

class CServiceCase;

// A part of the program's state owned by a library above this one, reset with the rest.
class CStatePart
{
public:
    // Back to a fresh program's state, telling no one.
    virtual void reset() = 0;

protected:
    ~CStatePart() = default;
};

class CAppState
{
public:
    CAppState() = default;
    CAppState(const CAppState&) = delete;
    CAppState& operator=(const CAppState&) = delete;

    // Back to a fresh program's state, telling no one (the controller keeps the frame it tells).
    void reset();

    CModelState& data() { return modelState(); }

    // A part owned above this library enrols while it lives (it leaves before it goes).
    void enrol(CStatePart& part);
    void leave(CStatePart& part);

    CController controller;
    // The service case the loads commands add to; null when none (checked against the project
    // before use).
    CServiceCase* currentLoadCase = nullptr;
    // What DXF imports take from a drawing and how (the scan of the last drawing and the import
    // options), and what exports write (and the counts of the last one).
    dxfImportData dxfImport;
    dxfExportData dxfExport;

private:
    std::vector<CStatePart*> m_parts;
};

// The program's one application state.
CAppState& appState();
