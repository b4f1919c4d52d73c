#include "QMTData/ModelState.h"

#include "QMTData/Data.h"

namespace {
CModelState gModelState;
} // namespace

// The familiar names: references into the one state, constant-initialised (bound before any
// constructor of any library runs), so that code run while the libraries start may name them.
constinit CIni& ini = gModelState.ini;
constinit CModel& theModel = gModelState.model;
constinit CStructure& theStructure = gModelState.structure;
constinit CGridManager& theGridManager = gModelState.grids;
constinit CGroupManager& theGroupManager = gModelState.groups;
constinit CMeshManager& theMeshManager = gModelState.meshes;
constinit CConnectionManager& theConnectionManager = gModelState.connections;
constinit CMovingLoadManager& theMovingLoadManager = gModelState.movingLoads;
constinit CLayerManager& theLayerManager = gModelState.layers;
constinit CCheckManager& theCheckManager = gModelState.checks;
constinit CAreaManager& theAreaManager = gModelState.areas;
constinit CProject& theProject = gModelState.project;
constinit ShapeDB::CShapeDatabase& ShapeDB::g_ShapeDatabase = gModelState.shapes;
constinit MatDB::CMaterialDatabase& MatDB::g_MaterialDatabase = gModelState.materials;

CModelState& modelState()
{
    return gModelState;
}

CModelState::CModelState() : areas(model)
{
}

CModelState::~CModelState() = default;

void CModelState::reset()
{
    // Meshing works on copies of the model's areas: stop it before the areas go.
    areas.cancelMeshing();
    checks.reset();
    layers.clear();
    model.clear();
    // A new project also clears the design objects and trucks and sets the meshing's element
    // count and the dynamic-analysis settings back.
    project.newProject();
    structure = CStructure();
    grids.reset();
    ini = CIni();
    CData::resetCopyFlags();
    // Last: what the model referred to is gone.
    shapes.reset();
    materials.reset();
}
