#pragma once
// CModelState (modelState()): the one owner of the open project's data and of the settings the
// program reads with it: the model, the structure, the project, the drawing grids, the managers of
// layers, areas, design groups, meshes, connections, checks and moving loads, the settings (`ini`)
// and the shape and material databases. The program's familiar names (theModel, theProject,
// theStructure, theGroupManager, ShapeDB::g_ShapeDatabase, ...) are references into it, bound
// before any code runs, so that every call site reads as before.
//
// reset() returns all of it to what a fresh program holds: tests call it instead of clearing the
// objects one by one. The controller, which stands above this library, is held with this object by
// the application state (BVUser/AppState.h), whose reset() resets both.

#include "QMTCore/GridManager.h"
#include "QMTData/AreaManager.h"
#include "QMTData/CheckManager.h"
#include "QMTData/ConnectionManager.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Ini.h"
#include "QMTData/LayerManager.h"
#include "QMTData/MaterialDatabase.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Model.h"
#include "QMTData/MovingLoadManager.h"
#include "QMTData/Project.h"
#include "QMTData/ShapeDatabase.h"
#include "QMTData/Structure.h"

class CModelState
{
public:
    CModelState();
    ~CModelState();
    CModelState(const CModelState&) = delete;
    CModelState& operator=(const CModelState&) = delete;

    // Back to a fresh program's state: no model objects, a new project, the default structure,
    // grids and settings, no layers, design objects, checks or trucks, no running meshing, and the
    // databases of the shared data folder (loaded on their first query).
    void reset();

    // Declared in the order they are built: the databases and the model before what refers to them.
    ShapeDB::CShapeDatabase shapes{true};
    MatDB::CMaterialDatabase materials{true};
    CIni ini;
    CModel model;
    CStructure structure;
    CGridManager grids;
    CGroupManager groups;
    CMeshManager meshes;
    CConnectionManager connections;
    CMovingLoadManager movingLoads;
    CLayerManager layers;
    CCheckManager checks;
    CAreaManager areas;
    CProject project;
};

// The program's one model state.
CModelState& modelState();
