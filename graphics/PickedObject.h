#pragma once
// Decoding picks: the model object of a kind under the hits of a pick, the snapping of a window
// point to a model point, and the projection of model points into the window.
#include "QMTCore/Point3D.h"

class CData;
class CGraphicScene;
class CHitRecordCollection;
class CServiceCase;
class CWindowFilter;
struct CHitRecord;

// The object of the pick kind under the hits, or null. Each kind has its rule: nodes take the
// first hit of a node; members, foundations, plate, moving and area loads and meshed plates only
// the nearest hit of all; plates the nearest plate; the other kinds their first hit (for loads the
// first whose load exists). The loads are those of the service case lc (none without one). The
// scene gives the window type and the names of its pick passes.
CData* PickedObject(int kind, const CHitRecordCollection& hits, CServiceCase* lc, const CGraphicScene& scene);
// The object a single record stands for by its kind (as a box selection takes each of its hits).
CData* PickedRecordObject(const CHitRecord& record, CServiceCase* lc, const CGraphicScene& scene);

// The model point nearest to the pick ray through a window point (with the current matrices):
// an area vertex of a shown area or a node that the filter shows and names; among equal
// distances the later one, so nodes win over vertices. False when there is no candidate.
bool FindSnapPoint(CPoint3D& out, const CWindowFilter& filter, double windowX, double windowY);

// Where a member line snaps for a parameter t along it (0 first end, 1 second end): the nearest
// of its ends and quarter points.
double MemberSnapParameter(double t);

// The window point of a model point (x right, y down) with the current matrices and viewport,
// truncated to whole pixels; false without a current context or when it cannot be projected.
bool ProjectToWindow(const CPoint3D& model, int& x, int& y);
