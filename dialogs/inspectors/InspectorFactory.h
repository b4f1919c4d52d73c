#pragma once
// The inspector factory of the project manager bar: the Modify tab's object types, their names,
// and the inspector each one is shown with.
//
// CreateInspector builds the inspector of a type code from a table of code to constructor; a code
// whose inspector this library does not have yet, a load type without a valid service case, the
// design-mesh type in a project without meshes and the report type without a report give null,
// and the Modify tab then falls back to the design criteria. Every inspector returned is loaded.
class CInspector;
class CReport;
class CServiceCase;
class CWindowFilter;

// The Modify tab's object types.
enum ETInspectorType : int {
    itNode = 0,
    itMember = 1,
    itPlate = 2,
    itSpring = 3,
    itDesignCriteria = 4,
    itEquationComb = 5,
    itFactoredComb = 6,
    itResponseCase = 7,
    itNodalLoad = 8,
    itMemberLoad = 9,
    itMovingLoad = 10,
    itPlateLoad = 11,
    itAreaSideLoad = 12,
    itDesignGroup = 13,
    itDesignMesh = 14,
    itObjectNode = 15,
    itRigidDiaphragm = 16,
    itCable = 17,
    itReport = 18,
    itAreaLoad = 19,
    itRigidDiaphragmLoad = 20,
    itArea = 21,
    itFoundation = 22,
    itAreaVertex = 23,
    itHoleCorridor = 24,
    itAreaSide = 25,
    itConnectionGroup = 26,
    itCount = 27
};

// The names of the types, for the Modify tab's header and its "Modify:" list.
extern const char* const InspectorTypeName[itCount];

// A new inspector of the type (owned by the caller, loaded), or null.
CInspector* CreateInspector(int type, CReport* report, CServiceCase* lc);

// The inspectors of a window rather than of selected objects; null while this library has none
// for the window (the tab then shows " Nothing selected "):
// the design criteria, the Modify tab's fallback;
CInspector* CreateDesignCriteriaInspector();
// the display filter of the window (Filter tab, and the Results tab of graph windows);
CInspector* CreateWindowInspector(CWindowFilter& filter);
// the results of a result view; hasResults tells whether its case has results for the filter;
CInspector* CreateResultInspector(CWindowFilter& filter, bool& hasResults);
// the drawing grids and cut planes (Grid tab); offers tells whether it has anything for this window.
CInspector* CreateGridInspector(CWindowFilter& filter, bool& offers);
