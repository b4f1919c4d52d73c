#pragma once
// The valid result cases of the project, all at once: the cases CProject::resultCase(1),
// resultCase(2), ... answer, in that order, found in one pass over the load cases. A loop over a
// project's result cases by number looks through the cases before each one; a report of many
// cases takes them from here instead.
#include <vector>

class CResultCase;

// withEnvelopes: the envelope cases of each load case and the project's envelope too (as
// resultCase(i, true)).
std::vector<const CResultCase*> ProjectResultCases(bool withEnvelopes);
