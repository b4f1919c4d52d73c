#pragma once
// The controller library's plate mesh makers of the standard shapes: a quadrilateral plate mesh,
// a disk (or ring, or a sector of either) and a cylinder (or a part of one). Each adds its nodes
// and plates through theController as one undo step, or as part of the group change that is open;
// a refusal takes back what it had made and answers false.
//
// Nodes: a node of the model that stands at a mesh point is used, others are made like the node
// seed. Plates are made like the plate template (the plate seed when none is given), unnamed so
// that the model names them with the plate prefix. split: members of the model that mesh nodes lie
// on are split at them, so the mesh connects to the frame.
//
// Rotation: when both pointers are given, the mesh is turned by *angle (radians) about *axis
// through its base point.
#include "QMTCore/Vector3D.h"
#include "QMTData/Coordinate.h"

class CPlanar;

// The quadrilateral with corners (x[i], y[i], z[i]), i = 0 .. 3, in m parts from corner 1 to corner
// 2 and n parts from corner 1 to corner 4 (bilinear between the corners).
bool umMakePlane(const double x[4], const double y[4], const double z[4], int m, int n, const CPlanar* templ,
                 bool split);
// A disk in the plane through base normal to axis, between radii inner (0: a full disk whose
// centre ring is triangles) and outer, over the angle (2 pi: a whole ring) starting along startAxis
// (made normal to axis), in around parts round it and across parts between the radii.
bool umMakeDisk(const CCoordinate& base, const CCoordinate& axis, const CCoordinate& startAxis, double inner,
                double outer, double angle, int around, int across, const CPlanar* templ, const double* rotationAngle,
                const CVector3D* rotationAxis, bool split);
// A cylinder of the radius from base along axis over length, over the angle from startAxis, in
// along parts along it and around parts round it.
bool umMakeCylinder(const CCoordinate& base, const CCoordinate& axis, const CCoordinate& startAxis, double radius,
                    double length, double angle, int along, int around, const CPlanar* templ,
                    const double* rotationAngle, const CVector3D* rotationAxis, bool split);
