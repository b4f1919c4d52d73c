#pragma once
// Shapes of the planar drawing and the small glyphs: plates (flat or with their thickness, plain
// or coloured through the result texture), span arrows of areas, local axes, the helix of a
// displacement spring and the spiral of a rotational one. Each draws in the current model-view
// frame with the current colour and drawing state (outlines between StartWireframeDrawing and
// EndWireframeDrawing).
#include "QMTCore/Point3D.h"

// A quadrilateral (or triangular) plate through the corners; with a thickness above 0 the slab
// of that thickness centred on the corners' plane (both faces and the sides), else the flat face.
// Each face carries its normal.
void DrawQuadPlate(const CPoint3D corners[4], double thickness);
void DrawTriPlate(const CPoint3D corners[3], double thickness);
// The same, each corner with its coordinate in the bound one-dimensional texture.
void DrawTexturedQuadPlate(const CPoint3D corners[4], double thickness, const double texture[4]);
void DrawTexturedTriPlate(const CPoint3D corners[3], double thickness, const double texture[3]);

// The span arrow of a one-way area: a double-headed arrow along x of length 4 size centred on the
// origin, with filled heads (or their outlines) in the xy plane.
void DrawSpanArrow(double size, bool filled);
// The span arrows of a two-way area: the one-way arrow along x and along y.
void DrawTwoWaySpanArrow(double size, bool filled);

// Three arrows of the length along the frame's x, y and z from the origin; with heads, and in red,
// green and blue when coloured (else in the current colour); with letters at the tips.
void DrawLocalAxesArrows(double length, bool heads, bool letters, bool coloured);

// A helix along x from the origin to length, of the turns and radius, with short straight leads at
// both ends (a displacement spring).
void DrawHelix(double length, int turns, double radius);
// A flat spiral of the turns in the xz plane about the y axis, growing to the radius, with a
// straight stem along y from its centre (a rotational spring).
void DrawSpiral(int turns, double radius);

// The angles that turn the frame's x axis onto the direction (dx, dy, dz), in degrees: the
// azimuth a = atan2(dy, dx) about z, then the elevation e = atan2(dz, hypot(dx, dy)) about the
// turned frame's -y axis.
void DirectionAngles(double dx, double dy, double dz, double& azimuth, double& elevation);
