#pragma once
// The copy engine of Generate Copies: copies of the model objects on the controller's copy board
// (nodes, springs, members, cables, plates and areas, in that order, each kind in board order) in
// a rectangular pattern (up to three passes along the global axes, a full grid of
// (nX + 1)(nY + 1)(nZ + 1) positions), a linear pattern (shifts along one vector) or a circular
// pattern (turns about a global axis through a centre). Each run is one undo step "Generate
// Copies". The copies are made through DialogController()'s generate functions; with copy loads
// set the related loads follow each copy (LoadCopies.h).
//
// Translation passes: a refused copy is skipped; a copy of a node where a node of the model
// stands already is not made (the objects copied there use that node); a member that would
// overlap one of the model is not made. Circular pattern: a copy at a whole turn (which would lie
// on its source) is not attempted, and a refused copy ends the copies of its object only; the run
// then says how many copies were refused. Cancel in the progress dialog stops the run; what was
// made stays and is the undo step.
#include <QString>

class CChain;
class CCoordinate;
struct GenerateCopyOptions;

// What a run did.
struct CopyRunResult
{
    int created = 0; // objects made
    int refused = 0; // copies the controller refused
    bool cancelled = false;
};

CopyRunResult GenerateRectangularCopies(const GenerateCopyOptions& options);
CopyRunResult GenerateLinearCopies(const GenerateCopyOptions& options);
CopyRunResult GenerateCircularCopies(const GenerateCopyOptions& options);

// The polar position of a point about the global axis (0 X, 1 Y, 2 Z) through the centre: the
// radius, and the angle from the first in-plane axis towards the second (axis X: Y to Z; axis Y:
// Z to X; axis Z: X to Y).
void ToPolar(int axis, const CCoordinate& point, const CCoordinate& centre, double& radius, double& angle);
// Sets the target's two in-plane coordinates to the centre's plus (a, b); the axial one stays.
void SetFromPolar(int axis, double a, double b, const CCoordinate& centre, CCoordinate& target);
// Turns every point of the chain by angle about the axis through the centre.
void RotateChain(CChain& chain, int axis, const CCoordinate& centre, double angle);
