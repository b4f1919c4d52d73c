#pragma once
// CModelMapper: turns the open project (theModel, theStructure, theProject) into a snapshot for a
// static analysis, on the user-interface thread.
//
//  - Nodes: their positions and the fixity of the directions the structure type uses.
//  - Members: the section at end 1 (area, moments of inertia and torsion constant times the
//    section's stiffness factors), the material's moduli, weight density and thermal coefficient,
//    the member's own local axes (beta included), end releases, end zones (a rigid zone over its
//    whole width; a flexible panel zone with its percentage of the stiffness over its width),
//    centreline offsets (unless the project ignores them; beams framed with their top at the
//    nodes hang half their depth below them). Members of truss structures carry axial force only
//    and have neither end zones nor offsets. Rigid links get a section far stiffer than any other
//    member's.
//  - Springs: springs to the ground along or about their direction, finite or infinitely stiff.
//  - One-way members and springs act in tension or compression only, unless the project
//    neglects nonlinear effects; the design criteria's static method (first order, P-delta,
//    second order) and the project's nonlinear tolerances and the settings' iteration limit go
//    with the model. With one-way elements or P-delta, combinations are solved as load sets.
//  - Rigid diaphragms: a simple one ties every node in its plane, an advanced one its own nodes;
//    a diaphragm load is a load on its location node (moved rigidly to the diaphragm's first node
//    when the location is not one of the diaphragm's nodes).
//  - Loads of every service case that is analysed (not ignored, neither a time history nor a
//    moving-load case): nodal forces, moments and settlements; member point, uniform and linear
//    loads in local or global directions (global distributed loads also per projected length),
//    temperature changes and gradients, wind and ice; the structure's self weight.
//  - Combinations (by case, by load source, and superpositions of first-order static results)
//    become factored sums of the analysed service cases.
//  - Member result stations: the project's section counts for members without loads, with
//    full-span loads, with partial-span loads and with concentrated loads.
//
//  - Cables: elastic catenaries of their catenary length as given, under their own weight in
//    every case.
//
// Objects the analysis cannot take yet (plates, cables through nodes, areas meshed into plates, tapered
// members, semi-rigid ends, plate, area, side and moving loads) stop the analysis with a problem that names them; the
// first problem with area loads is also the area load generator's last error message. Cases it leaves without results
// (time histories, moving loads, mode shapes, response spectra, combinations of such cases) are
// noted.
#include "QMTEngineering/AnalysisProgress.h"
#include "QMTEngineering/AnalysisSnapshot.h"

#include <memory>

class CLoadCase;

class CModelMapper
{
public:
    // The snapshot of the project as it is now. With a progress, tells it how far it has come and
    // answers null when it asks to stop.
    static std::unique_ptr<CAnalysisSnapshot> snapshot(CAnalysisProgress* progress = nullptr);
    // True when a case that the static analysis gives results lacks valid ones.
    static bool isAnalysisNeeded();
    // A service case whose static loads the analysis takes.
    static bool isStaticServiceCase(const CLoadCase* lc);
};
