#pragma once
// Settings of an analysis run that are not part of the model: result stations along members,
// the tolerances of the factorisation, the penalty of rigid springs, the length of the
// diagnostics list, and element kinds beyond those of the analysis model's own lists.
#include <functional>
#include <memory>
#include <vector>

class CElementKind;

struct CAnalysisOptions
{
    int memberStations = 11;              // result stations along every member, ends included
    std::vector<int> memberStationCounts; // per member (at least 2 each), replacing memberStations
    double pivotTolerance = 1e-11;        // pivot / diagonal below this marks a mechanism
    double rigidFactor = 1e8;             // penalty of infinitely stiff springs, x the largest diagonal
    int maxDiagnostics = 100;             // problems listed before the list is cut short
    // Iteration of elements with a state (one-way elements, members under P-delta): at most this
    // many solutions per load step; converged when no element changes between active and slack
    // and both the change of the displacements and the change of the element forces are within
    // their tolerance, as fractions of the displacements and forces. A load step that does not
    // converge is tried again as two halves, down to 1 / 2^maxHalvings of the load.
    int iterationLimit = 10;
    // The same limit where elements change with their displacements (P-delta, cables), whose
    // iteration may need more solutions than one-way elements.
    int geometricIterationLimit = 50;
    double forceTolerance = 0.001;
    double displacementTolerance = 0.001;
    int maxHalvings = 5;
    // Further kinds of elements, set up after the standard ones (CElementKind::standardKinds) in
    // this order; each call makes a fresh kind for one set-up.
    std::vector<std::function<std::unique_ptr<CElementKind>()>> extraKinds;
    // Asked now and then while the stiffness is factored (from any of the factorisation's
    // threads) with the fraction of the factorisation done; false stops it, and factor() then
    // answers TASK_TIME_ABORT.
    std::function<bool(double)> factorProgress;
};
