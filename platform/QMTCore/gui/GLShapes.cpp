/*
 * Draws small model shapes in immediate mode, straight into the current context. The plate
 * functions pass their corners to one routine, which takes the normal from the order of the
 * corners and builds either a flat face or a closed slab about it. The span arrows share one
 * double arrow, given a quarter turn for the second direction. The glyph functions return before
 * drawing when a length, size or number of turns is not positive. The colour, normal and texture
 * coordinate that a shape sets are not put back afterwards.
 */
#include "QMTCore/gui/GLShapes.h"

#include "QMTCore/gui/GLArrows.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// Summing over all edges uses every corner, so a slightly warped quadrilateral or two equal
// corners still give a normal. For the unit square (0,0), (1,0), (1,1), (0,1) the sums are 0, 0,
// 2, twice the area, which scales to +z; the reverse order gives -z. Corners without area fall
// back to +z instead of dividing by zero.
CVector3D faceNormal(const CPoint3D* c, int n)
{
    // Newell's normal of the corners.
    double x = 0, y = 0, z = 0;
    for (int i = 0; i < n; ++i) {
        const CPoint3D& p = c[i];
        const CPoint3D& q = c[(i + 1) % n];
        x += (p.y - q.y) * (p.z + q.z);
        y += (p.z - q.z) * (p.x + q.x);
        z += (p.x - q.x) * (p.y + q.y);
    }
    const double l = std::sqrt(x * x + y * y + z * z);
    return l > 0 ? CVector3D(x / l, y / l, z / l) : CVector3D(0, 0, 1);
}

void plate(const CPoint3D* c, int n, double thickness, const double* texture)
{
    const CVector3D nv = faceNormal(c, n);
    // Places corner i shifted along the normal. The texture coordinate has to come before the
    // vertex, because glVertex takes over the coordinate current at that moment.
    const auto corner = [&](int i, double along) {
        if (texture)
            glTexCoord1d(texture[i]);
        glVertex3d(c[i].x + nv.x * along, c[i].y + nv.y * along, c[i].z + nv.z * along);
    };
    // Written as a negation so that a NaN thickness also ends in the flat face.
    if (!(thickness > 0)) {
        glBegin(GL_POLYGON);
        glNormal3d(nv.x, nv.y, nv.z);
        for (int i = 0; i < n; ++i)
            corner(i, 0.0);
        glEnd();
        return;
    }
    // Half to each side of the corners' plane: a thickness of 0.2 puts the faces at +0.1 and -0.1.
    const double h = 0.5 * thickness;
    glBegin(GL_POLYGON); // top face
    glNormal3d(nv.x, nv.y, nv.z);
    for (int i = 0; i < n; ++i)
        corner(i, h);
    glEnd();
    glBegin(GL_POLYGON); // bottom face, turned the other way
    glNormal3d(-nv.x, -nv.y, -nv.z);
    for (int i = n - 1; i >= 0; --i)
        corner(i, -h);
    glEnd();
    glBegin(GL_QUADS); // the sides
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const CVector3D edge(c[j].x - c[i].x, c[j].y - c[i].y, c[j].z - c[i].z);
        // Outward: the edge crossed with the normal (corners run anticlockwise about it).
        double ox = edge.y * nv.z - edge.z * nv.y, oy = edge.z * nv.x - edge.x * nv.z,
               oz = edge.x * nv.y - edge.y * nv.x;
        const double l = std::sqrt(ox * ox + oy * oy + oz * oz);
        // Two equal corners give an edge of no length; its normal stays zero and the quad has no
        // area.
        if (l > 0)
            ox /= l, oy /= l, oz /= l;
        glNormal3d(ox, oy, oz);
        // Both lower corners first, then back along the top, which runs anticlockwise seen from
        // outside and so agrees with the outward normal.
        corner(i, -h), corner(j, -h), corner(j, h), corner(i, h);
    }
    glEnd();
}

// A double-headed arrow along x from -half to +half, heads of the length, in the xy plane.
void doubleArrow(double half, double head, bool filled, bool alongY)
{
    // For the arrow along y the point (x, y) becomes (-y, x), a quarter turn about z, so the same
    // coordinates serve both directions.
    const auto v = [alongY](double x, double y) {
        if (alongY)
            glVertex3d(-y, x, 0.0);
        else
            glVertex3d(x, y, 0.0);
    };
    glBegin(GL_LINES);
    // The shaft stops at the bases of the heads, so it does not run through heads drawn as
    // outlines. With half 2 and head 0.6 it goes from -1.4 to 1.4.
    v(-half + head, 0), v(half - head, 0);
    glEnd();
    for (double sign : {1.0, -1.0}) {
        glBegin(filled ? GL_TRIANGLES : GL_LINE_LOOP);
        glNormal3d(0, 0, 1);
        v(sign * half, 0), v(sign * (half - head), 0.4 * head), v(sign * (half - head), -0.4 * head);
        glEnd();
    }
}

} // namespace

void DrawQuadPlate(const CPoint3D corners[4], double thickness)
{
    plate(corners, 4, thickness, nullptr);
}

void DrawTriPlate(const CPoint3D corners[3], double thickness)
{
    plate(corners, 3, thickness, nullptr);
}

void DrawTexturedQuadPlate(const CPoint3D corners[4], double thickness, const double texture[4])
{
    plate(corners, 4, thickness, texture);
}

void DrawTexturedTriPlate(const CPoint3D corners[3], double thickness, const double texture[3])
{
    plate(corners, 3, thickness, texture);
}

void DrawSpanArrow(double size, bool filled)
{
    if (!(size > 0))
        return;
    RecordGL("DrawSpanArrow", {size, double(filled)});
    doubleArrow(2.0 * size, 0.6 * size, filled, false);
}

void DrawTwoWaySpanArrow(double size, bool filled)
{
    if (!(size > 0))
        return;
    RecordGL("DrawTwoWaySpanArrow", {size, double(filled)});
    doubleArrow(2.0 * size, 0.6 * size, filled, false);
    doubleArrow(2.0 * size, 0.6 * size, filled, true);
}

void DrawLocalAxesArrows(double length, bool heads, bool letters, bool coloured)
{
    if (!(length > 0))
        return;
    RecordGL("DrawLocalAxesArrows", {length, double(heads), double(letters), double(coloured)});
    const double head = 0.2 * length, letter = 0.12 * length;
    for (int axis = 0; axis < 3; ++axis) {
        if (coloured)
            glColor3f(axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f);
        double tip[3] = {0, 0, 0};
        tip[axis] = length;
        // The other two axes in cyclic order: for y (1) they are z (2) and x (0).
        const int u = (axis + 1) % 3, w = (axis + 2) % 3;
        glBegin(GL_LINES);
        glVertex3d(0, 0, 0);
        glVertex3dv(tip);
        if (heads)
            for (int side : {u, w})
                for (int sign : {-1, 1}) {
                    // Four strokes run back from the tip, two in each plane through the axis, so
                    // the head shows from any side. At length 10 they end at 8 along the axis and
                    // 0.7 beside it.
                    double back[3] = {0, 0, 0};
                    back[axis] = length - head;
                    back[side] = sign * head * 0.35;
                    glVertex3dv(tip);
                    glVertex3dv(back);
                }
        if (letters) {
            // x, y or z as strokes past the tip, in the plane of the axis and the next one.
            const auto p = [&](double a, double b) {
                double q[3] = {0, 0, 0};
                // The letter starts half its size beyond the tip: at length 10 it covers 10.6 to
                // 11.8.
                q[axis] = length + letter * (0.5 + a);
                q[u] = b * letter;
                glVertex3dv(q);
            };
            if (axis == 0)
                p(0, 0), p(1, 1), p(0, 1), p(1, 0);
            else if (axis == 1)
                p(0.5, 0), p(0.5, 0.5), p(0.5, 0.5), p(0, 1), p(0.5, 0.5), p(1, 1);
            else
                p(0, 1), p(1, 1), p(1, 1), p(0, 0), p(0, 0), p(1, 0);
        }
        glEnd();
    }
}

void DrawHelix(double length, int turns, double radius)
{
    if (!(length > 0) || turns < 1)
        return;
    RecordGL("DrawHelix", {length, double(turns), radius});
    // A tenth of the length is straight at each end, leaving the coil the middle 80 percent: for
    // length 10 it lies between 1 and 9.
    const double lead = 0.1 * length;
    const int steps = 16 * turns;
    glBegin(GL_LINE_STRIP);
    glVertex3d(0, 0, 0);
    glVertex3d(lead, 0, 0);
    // The bound is inclusive so that the last point closes a whole turn: 3 turns take 48 steps and
    // 49 points.
    for (int k = 0; k <= steps; ++k) {
        const double t = double(k) / steps;
        const double angle = 2.0 * M_PI * turns * t;
        glVertex3d(lead + t * (length - 2 * lead), radius * std::sin(angle), radius * std::cos(angle));
    }
    glVertex3d(length, 0, 0);
    glEnd();
}

void DrawSpiral(int turns, double radius)
{
    if (turns < 1 || !(radius > 0))
        return;
    RecordGL("DrawSpiral", {double(turns), radius});
    const int steps = 24 * turns;
    glBegin(GL_LINE_STRIP);
    glVertex3d(0, -radius, 0);
    glVertex3d(0, 0, 0);
    for (int k = 0; k <= steps; ++k) {
        const double t = double(k) / steps;
        const double angle = 2.0 * M_PI * turns * t;
        // Radius and angle both grow with t: with 2 turns, step 24 of 48 has made one turn at half
        // the radius.
        glVertex3d(radius * t * std::cos(angle), 0, radius * t * std::sin(angle));
    }
    glEnd();
}

void DirectionAngles(double dx, double dy, double dz, double& azimuth, double& elevation)
{
    azimuth = std::atan2(dy, dx) * 180.0 / M_PI;
    // The hypotenuse is never negative, so the elevation stays within -90 to 90. Straight up (0,
    // 0, 1) gives azimuth 0 and elevation 90; a zero vector gives 0 for both.
    elevation = std::atan2(dz, std::hypot(dx, dy)) * 180.0 / M_PI;
}
