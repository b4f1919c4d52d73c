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
    int memberStations = 11;        // result stations along every member, ends included
    std::vector<int> memberStationCounts; // per member (at least 2 each), replacing memberStations
    double pivotTolerance = 1e-11;  // pivot / diagonal below this marks a mechanism
    double rigidFactor = 1e8;       // penalty of infinitely stiff springs, x the largest diagonal
    int maxDiagnostics = 100;       // problems listed before the list is cut short
    // Further kinds of elements, set up after the standard ones (CElementKind::standardKinds) in
    // this order; each call makes a fresh kind for one set-up.
    std::vector<std::function<std::unique_ptr<CElementKind>()>> extraKinds;
};
