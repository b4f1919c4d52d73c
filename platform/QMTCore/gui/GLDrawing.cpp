/*
 * Supplies the OpenGL building blocks of the picture: colours, lighting and draw modes, solids,
 * arrows, tessellated polygons, projection between model and window, and one-dimensional textures.
 * Line arrows are first worked out as pairs of end points, then drawn at once or gathered by the
 * innermost CGLSegmentBatch, which draws them or hands them over when it is destroyed. The Start
 * and Enable functions change OpenGL state that outlives the call, and the End and Disable
 * functions undo only part of it. Polygons pass through the GLU tessellator, which either draws or
 * collects the pieces. The active batch is shared global state.
 */
#include "QMTCore/gui/GLDrawing.h"
#include "QMTCore/gui/GLArrows.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <list>

namespace {

GLfloat channel(COLORREF c, int shift)
{
    return GLfloat((c >> shift) & 0xFF) / 255.0f;
}

} // namespace

COLORREF InverseColor(COLORREF c)
{
    return RGB(255 - int(c & 0xFF), 255 - int((c >> 8) & 0xFF), 255 - int((c >> 16) & 0xFF));
}

COLORREF LightenColor(COLORREF c)
{
    const auto half = [](int v) { return v + (255 - v) / 2; };
    return RGB(half(int(c & 0xFF)), half(int((c >> 8) & 0xFF)), half(int((c >> 16) & 0xFF)));
}

COLORREF DarkenColor(COLORREF c)
{
    return RGB(int(c & 0xFF) / 2, int((c >> 8) & 0xFF) / 2, int((c >> 16) & 0xFF) / 2);
}

void SetGLColor(COLORREF c, float alpha)
{
    glColor4f(channel(c, 0), channel(c, 8), channel(c, 16), alpha);
}

void ApplyAmbientGLMaterial(COLORREF c, float alpha)
{
    const GLfloat colour[4] = {channel(c, 0), channel(c, 8), channel(c, 16), alpha};
    // While colour material is enabled, ambient and diffuse follow the current colour, so the
    // material call alone would be overridden. Setting both gives the same colour with tracking on
    // or off, and without lighting.
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, colour);
    glColor4fv(colour);
}

void ClearGLBG(float r, float g, float b)
{
    glClearColor(r, g, b, 0.0f);
    // The depth mask applies to clearing too: between EnableGLTransparency and
    // DisableGLTransparency the depth buffer would keep its contents.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ApplyDefaultGLLight()
{
    const GLfloat ambient[4] = {0.35f, 0.35f, 0.35f, 1.0f};
    const GLfloat diffuse[4] = {0.75f, 0.75f, 0.75f, 1.0f};
    const GLfloat specular[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    // A light over the viewer's right shoulder, fixed to the eye.
    const GLfloat position[4] = {0.5f, 0.7f, 1.0f, 0.0f};
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // OpenGL transforms a light position by the model-view matrix in force, so identity is loaded
    // first. The zero fourth component makes the position a direction. The matrix mode is left at
    // GL_MODELVIEW.
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glPopMatrix();
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    // Normals are brought to unit length after transformation. Scaled frames need this, and so
    // does DrawPyramid, whose normals are raw cross products.
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
}

void DisableGLLighting()
{
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
}

void EnableGLAA()
{
    // Smoothed lines carry their coverage in alpha, so the effect shows only while blending is on.
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
}

void EnableGLTransparency()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Translucent surfaces are still hidden by nearer opaque ones but do not hide each other, so
    // opaque parts have to be drawn first.
    glDepthMask(GL_FALSE);
}

void DisableGLTransparency()
{
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void StartSolidDrawing(double offset)
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes filled faces back in depth so that lines drawn on them stay visible. An offset of 2
    // gives a slope factor of 3; a greater offset lies further back.
    glPolygonOffset(GLfloat(1.0 + offset), 1.0f);
}

void EndSolidDrawing()
{
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void StartWireframeDrawing(float lineWidth)
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    // OpenGL rejects a line width of zero or less, hence the 1. EndWireframeDrawing leaves this
    // width in force.
    glLineWidth(lineWidth > 0 ? lineWidth : 1.0f);
}

void EndWireframeDrawing()
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

// The sizes are half extents about the origin. Bit 0 of a corner's index picks the side in x, bit
// 1 in y and bit 2 in z, so corner 5 is (ex, -ey, ez). The edge and face tables depend on this
// numbering.
void DrawBox(double ex, double ey, double ez, bool wire)
{
    CPoint3D c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = CPoint3D((i & 1) ? ex : -ex, (i & 2) ? ey : -ey, (i & 4) ? ez : -ez);
    if (wire) {
        static constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                              {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
        glBegin(GL_LINES);
        for (const auto& edge : kEdges)
            for (int k : edge)
                glVertex3d(c[k].x, c[k].y, c[k].z);
        glEnd();
        return;
    }
    // Six faces, each with its outward normal.
    static constexpr int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                         {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    static constexpr double kNormals[6][3] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};
    glBegin(GL_QUADS);
    for (int f = 0; f < 6; ++f) {
        glNormal3dv(kNormals[f]);
        for (int k : kFaces[f])
            glVertex3d(c[k].x, c[k].y, c[k].z);
    }
    glEnd();
}

const double gMemberPolygonOffset = 1.0;
const double gPlatePolygonOffset = 2.0;
const double gAreaPolygonOffset = 3.0;
const double gLoadPolygonOffset = 0.5;

// The apex is at the origin and the base at y = -height: a half base of 1 and a height of 2 put
// the corners at y = -2, 1 away from the axis in x and z. Zero, negative or NaN sizes draw
// nothing.
void DrawPyramid(double halfBase, double height, bool wire)
{
    if (!(halfBase > 0) || !(height > 0))
        return;
    const double b = halfBase, h = -height;
    const double base[4][3] = {{-b, h, -b}, {b, h, -b}, {b, h, b}, {-b, h, b}};
    if (wire) {
        glBegin(GL_LINES);
        for (int i = 0; i < 4; ++i) {
            glVertex3d(0, 0, 0);
            glVertex3dv(base[i]);
            glVertex3dv(base[i]);
            glVertex3dv(base[(i + 1) % 4]);
        }
        glEnd();
        return;
    }
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < 4; ++i) {
        const double* p = base[i];
        const double* q = base[(i + 1) % 4];
        // The face's normal: (q - p) x (apex - p), pointing out of the pyramid.
        const double u[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
        const double v[3] = {-p[0], -p[1], -p[2]};
        glNormal3d(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]);
        glVertex3dv(p);
        glVertex3dv(q);
        glVertex3d(0, 0, 0);
    }
    glEnd();
    glBegin(GL_QUADS);
    glNormal3d(0, -1, 0);
    for (int i = 3; i >= 0; --i)
        glVertex3dv(base[i]);
    glEnd();
}

namespace {
// A head of four strokes at tipX pointing along +x, in the xy and xz planes.
void arrowHead(double tipX, double size, std::vector<CPoint3D>& out)
{
    // A negative size turns the head round to point along -x: a tip at -4 with size -1 has its
    // barbs at x = -3.
    for (const auto& [dy, dz] : {std::pair{0.5, 0.0}, {-0.5, 0.0}, {0.0, 0.5}, {0.0, -0.5}}) {
        out.emplace_back(tipX, 0, 0);
        out.emplace_back(tipX - size, dy * size, dz * size);
    }
}

// Picks the active batch or immediate drawing. Either way the points have been copied or drawn on
// return, so callers may reuse their buffer.
void drawSegments(const std::vector<CPoint3D>& segments, float width)
{
    if (CGLSegmentBatch* batch = CGLSegmentBatch::active()) {
        // The width stays set, as drawing at once leaves it, for lines drawn after these.
        const GLfloat w = width > 0 ? width : 1.0f;
        GLfloat now = 0;
        glGetFloatv(GL_LINE_WIDTH, &now);
        if (now != w)
            glLineWidth(w);
        batch->add(segments, w);
        return;
    }
    glLineWidth(width > 0 ? width : 1.0f);
    glBegin(GL_LINES);
    for (const CPoint3D& p : segments)
        glVertex3d(p.x, p.y, p.z);
    glEnd();
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Batches of lines

namespace {

CGLSegmentBatch* gActiveBatch = nullptr;

// The inverse of a 4 x 4 matrix (column-major) by Gauss-Jordan elimination with partial pivoting;
// false when it is singular.
bool invert(const double m[16], double out[16])
{
    // The rows hold the matrix beside the identity; reducing the left half to the identity turns
    // the right half into the inverse. The index c * 4 + r reads column-major storage.
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = m[c * 4 + r];
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::abs(a[r][c]) > std::abs(a[pivot][c]))
                pivot = r;
        // The negated test catches a NaN pivot as well as a zero one. The output is then left
        // unwritten and must not be used.
        if (!(std::abs(a[pivot][c]) > 0.0))
            return false;
        std::swap(a[c], a[pivot]);
        const double d = a[c][c];
        for (double& v : a[c])
            v /= d;
        for (int r = 0; r < 4; ++r) {
            if (r == c || a[r][c] == 0.0)
                continue;
            const double f = a[r][c];
            for (int k = 0; k < 8; ++k)
                a[r][k] -= f * a[c][k];
        }
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[c * 4 + r] = a[r][c + 4];
    return true;
}

} // namespace

// The matrix in force now is the frame the points will be stored in. Batches nest through m_outer,
// so they must end in the reverse order of their start, as local variables do.
CGLSegmentBatch::CGLSegmentBatch(CGLLineRuns* keep) : m_keep(keep), m_outer(gActiveBatch)
{
    glGetDoublev(GL_MODELVIEW_MATRIX, m_start);
    m_invertible = invert(m_start, m_inverse);
    gActiveBatch = this;
}

// With a singular start matrix, points cannot be brought back to its frame, so the answer is null
// and callers draw at once. An outer batch is not tried instead.
CGLSegmentBatch* CGLSegmentBatch::active()
{
    return gActiveBatch && gActiveBatch->m_invertible ? gActiveBatch : nullptr;
}

void CGLSegmentBatch::add(const std::vector<CPoint3D>& pairs, float width)
{
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    add(pairs, width, colour);
}

void CGLSegmentBatch::add(const std::vector<CPoint3D>& pairs, float width, const float colour[4])
{
    if (pairs.size() < 2)
        return;
    // The lines' transformation relative to the batch's start: inverse(start) x now; none while
    // the matrix is still the start's (the points then go in as they would have been drawn).
    double now[16], t[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, now);
    const bool moved = !std::equal(now, now + 16, m_start);
    if (moved)
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                // With a start shifted by 10 along x and a matrix now shifted by 12, t is a shift
                // of 2, and the point (1, 0, 0) is stored as (3, 0, 0).
                double sum = 0.0;
                for (int k = 0; k < 4; ++k)
                    sum += m_inverse[k * 4 + r] * now[c * 4 + k];
                t[c * 4 + r] = sum;
            }
    auto& runs = m_lines.m_runs;
    // Lines are grouped by exact width because OpenGL cannot change it within a draw call. Colour
    // is stored with each vertex, so it does not split a run.
    auto run = std::find_if(runs.begin(), runs.end(), [width](const CGLLineRuns::Run& r) { return r.width == width; });
    if (run == runs.end()) {
        runs.push_back(CGLLineRuns::Run{width, {}});
        run = runs.end() - 1;
    }
    // Whole pairs only, as GL_LINES draws them, and each within one block (a block is drawn by
    // itself). The run grows by blocks: a large batch never copies what it has gathered.
    const size_t points = pairs.size() - pairs.size() % 2;
    // A vertex takes 7 floats, three of position and four of colour, so a block has room for 65536
    // vertices, or 32768 lines.
    constexpr size_t kBlockFloats = size_t(7) << 16;
    for (size_t i = 0; i < points; ++i) {
        // Room is checked at the first point of a pair, for the 14 floats of both ends. Filling
        // thus stays within the reserved capacity and a block is not reallocated.
        if (i % 2 == 0 && (run->blocks.empty() || run->blocks.back().size() + 14 > run->blocks.back().capacity())) {
            run->blocks.emplace_back();
            run->blocks.back().reserve(kBlockFloats);
        }
        std::vector<float>& block = run->blocks.back();
        const CPoint3D& p = pairs[i];
        if (moved)
            for (int r = 0; r < 3; ++r)
                block.push_back(float(t[r] * p.x + t[4 + r] * p.y + t[8 + r] * p.z + t[12 + r]));
        else
            block.insert(block.end(), {float(p.x), float(p.y), float(p.z)});
        block.insert(block.end(), colour, colour + 4);
    }
}

// The stored points are relative to the start matrix, and draw() uses the matrix in force, so
// without m_keep the model-view matrix must by now be back to what the constructor saw. With
// m_keep nothing is drawn: its previous lines are replaced, and it must still be alive.
CGLSegmentBatch::~CGLSegmentBatch()
{
    gActiveBatch = m_outer;
    if (m_keep) {
        // Kept for long: the last block of each run gives back the room it did not fill.
        for (CGLLineRuns::Run& run : m_lines.m_runs)
            if (!run.blocks.empty())
                run.blocks.back().shrink_to_fit();
        *m_keep = std::move(m_lines);
        return;
    }
    m_lines.draw();
}

// Runs are drawn in the order their widths first came up, so lines of different widths may not
// appear in the order they were added.
void CGLLineRuns::draw() const
{
    if (m_runs.empty())
        return;
    GLfloat colour[4], width = 1.0f;
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glGetFloatv(GL_LINE_WIDTH, &width);
    // The array setup belongs to the caller, so it is saved and put back. Normal and texture
    // arrays are turned off, since pointers left by other drawing would otherwise be read for each
    // vertex here.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    constexpr GLsizei kStride = 7 * sizeof(float);
    for (const Run& run : m_runs) {
        glLineWidth(run.width);
        for (const std::vector<float>& block : run.blocks) {
            glVertexPointer(3, GL_FLOAT, kStride, block.data());
            glColorPointer(4, GL_FLOAT, kStride, block.data() + 3);
            glDrawArrays(GL_LINES, 0, GLsizei(block.size() / 7));
        }
    }
    glPopClientAttrib();
    // The current colour is undefined after drawing with a colour array, so it is set again.
    glColor4fv(colour);
    glLineWidth(width);
}

void DrawLineSegments(const std::vector<CPoint3D>& segments, float width)
{
    drawSegments(segments, width);
}

// Appends to the output without clearing it. Length 4 to the origin gives a shaft from x = -4 to 0
// and barbs ending at x = -1. Length -4 mirrors this, as the head's size turns negative too.
void LineArrowSegments(double length, bool toOrigin, bool head, std::vector<CPoint3D>& out)
{
    // A negative length lies on the other side and points the other way.
    if (length == 0 || !std::isfinite(length))
        return;
    const double tail = toOrigin ? -length : 0.0, tip = toOrigin ? 0.0 : length;
    out.emplace_back(tail, 0, 0);
    out.emplace_back(tip, 0, 0);
    if (head)
        arrowHead(tip, 0.25 * length, out);
}

void LineMomentArrowSegments(double length, bool toOrigin, std::vector<CPoint3D>& out)
{
    // A negative length turns the other way (the glyph mirrored across the x axis).
    if (length == 0 || !std::isfinite(length))
        return;
    if (length < 0) {
        // Only the points added by this call are mirrored, as the output may already hold others.
        // The centre keeps its x, so unlike the straight arrow this glyph does not change sides.
        const size_t first = out.size();
        LineMomentArrowSegments(-length, toOrigin, out);
        for (size_t i = first; i < out.size(); ++i)
            out[i].y = -out[i].y;
        return;
    }
    const double r = 0.4 * length;
    // With length 5 to the origin, the centre is at x = -2.5 and r is 2, so the arc spans x = -4.5
    // to -0.5 and stops short of the origin.
    const double cx = toOrigin ? -0.5 * length : 0.0;
    constexpr int kSteps = 9;
    constexpr double kSweep = 1.5 * M_PI;
    for (int i = 0; i < kSteps; ++i) {
        const double a0 = kSweep * i / kSteps, a1 = kSweep * (i + 1) / kSteps;
        out.emplace_back(cx + r * std::cos(a0), r * std::sin(a0), 0);
        out.emplace_back(cx + r * std::cos(a1), r * std::sin(a1), 0);
    }
    // The head at the end of the arc, along its tangent (-sin, cos) at the end angle.
    const double ex = cx + r * std::cos(kSweep), ey = r * std::sin(kSweep);
    const double tx = -std::sin(kSweep), ty = std::cos(kSweep);
    const double size = 0.35 * r;
    for (double side : {0.5, -0.5}) {
        out.emplace_back(ex, ey, 0);
        out.emplace_back(ex - size * tx - side * size * ty, ey - size * ty + side * size * tx, 0);
    }
}

void DrawLineArrow(double length, float width, bool toOrigin, bool head)
{
    RecordGL("DrawLineArrow", {length, width, double(toOrigin), double(head)});
    // A case of many loads draws a great many arrows: their points reuse one buffer.
    static thread_local std::vector<CPoint3D> segments;
    segments.clear();
    LineArrowSegments(length, toOrigin, head, segments);
    drawSegments(segments, width);
}

void DrawLineMomentArrow(double length, float width, bool toOrigin)
{
    RecordGL("DrawLineMomentArrow", {length, width, double(toOrigin)});
    static thread_local std::vector<CPoint3D> segments;
    segments.clear();
    LineMomentArrowSegments(length, toOrigin, segments);
    drawSegments(segments, width);
}

// Draws x in red, y in green and z in blue, at once even while a batch is active, and leaves blue
// as the current colour. With length 10 and unit scales, the head is 1.5 long and 0.6 to each
// side, and the letter starts at 10.72.
void DrawOriginArrows(double length, double sx, double sy, double sz)
{
    if (!(length > 0))
        return;
    const double head = length * 0.15;
    const double letter = length * 0.12;
    glPushMatrix();
    glScaled(sx, sy, sz);
    for (int axis = 0; axis < 3; ++axis) {
        const GLfloat colour[3] = {axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f};
        glColor3fv(colour);
        double tip[3] = {0, 0, 0};
        tip[axis] = length;
        // The two directions across the arrow head.
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        glBegin(GL_LINES);
        glVertex3d(0, 0, 0);
        glVertex3dv(tip);
        for (int side : {u, v})
            for (int sign : {-1, 1}) {
                double back[3] = {0, 0, 0};
                back[axis] = length - head;
                back[side] = sign * head * 0.4;
                glVertex3dv(tip);
                glVertex3dv(back);
            }
        glEnd();
        // The axis letter past the tip, in the plane of the axis and the next one.
        double at[3] = {0, 0, 0};
        at[axis] = length + letter * 0.6;
        const auto p = [&](double a, double b) {
            double q[3] = {at[0], at[1], at[2]};
            q[axis] += a * letter;
            q[u] += b * letter;
            glVertex3dv(q);
        };
        glBegin(GL_LINES);
        if (axis == 0) { // X
            p(0, 0), p(1, 1), p(0, 1), p(1, 0);
        } else if (axis == 1) { // Y
            p(0.5, 0), p(0.5, 0.5), p(0.5, 0.5), p(0, 1), p(0.5, 0.5), p(1, 1);
        } else { // Z
            p(0, 1), p(1, 1), p(1, 1), p(0, 0), p(0, 0), p(1, 0);
        }
        glEnd();
    }
    glPopMatrix();
}

// ---------------------------------------------------------------------------------------------

namespace {

// GLU receives this as the polygon's user data. A list holds the extra vertices because its
// elements stay in place as more are added, and GLU keeps their addresses.
struct TessState
{
    // Vertices GLU makes where contours cross; they live until the polygon is drawn.
    std::list<std::array<GLdouble, 3>> extra;
    bool failed = false;
    // Set: the triangles are collected here rather than drawn.
    std::vector<CPoint3D>* triangles = nullptr;
};

void GLAPIENTRY tessBegin(GLenum type)
{
    glBegin(type);
}
void GLAPIENTRY tessEnd()
{
    glEnd();
}
void GLAPIENTRY tessVertex(void* data)
{
    glVertex3dv(static_cast<const GLdouble*>(data));
}
// The source vertices and weights are ignored because a vertex carries only its position. Without
// this callback GLU reports an error where contours cross.
void GLAPIENTRY tessCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* user)
{
    auto* state = static_cast<TessState*>(user);
    state->extra.push_back({coords[0], coords[1], coords[2]});
    *out = state->extra.back().data();
}
void GLAPIENTRY tessError(GLenum, void* user)
{
    static_cast<TessState*>(user)->failed = true;
}
void GLAPIENTRY tessCollectVertex(void* data, void* user)
{
    const auto* p = static_cast<const GLdouble*>(data);
    static_cast<TessState*>(user)->triangles->emplace_back(p[0], p[1], p[2]);
}
void GLAPIENTRY tessNoStrips(GLboolean)
{
    // Given, it makes GLU hand out separate triangles only.
}

} // namespace

bool CGLTessellatedPolygon::Draw() const
{
    return tessellate(nullptr);
}

bool CGLTessellatedPolygon::Triangles(std::vector<CPoint3D>& out) const
{
    return tessellate(&out);
}

// Serves both Draw and Triangles: a null target draws, another has points appended, three a
// triangle. No contours count as success. After a failure, some pieces may already have been drawn
// or appended.
bool CGLTessellatedPolygon::tessellate(std::vector<CPoint3D>* triangles) const
{
    if (m_contours.empty())
        return true;
    GLUtesselator* tess = gluNewTess();
    if (!tess)
        return false;
    TessState state;
    state.triangles = triangles;
    using Callback = void(GLAPIENTRY*)();
    if (triangles) {
        // Since only separate triangles arrive in this mode, the vertices in threes are enough and
        // no begin or end callback is set.
        gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(tessCollectVertex));
        gluTessCallback(tess, GLU_TESS_EDGE_FLAG, reinterpret_cast<Callback>(tessNoStrips));
    } else {
        gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<Callback>(tessBegin));
        gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<Callback>(tessEnd));
        gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<Callback>(tessVertex));
    }
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(tessCombine));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(tessError));
    // Under the odd rule a contour inside another cuts a hole, whichever way either one runs.
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    // GLU keeps pointers to the coordinates until the polygon ends.
    std::vector<std::vector<std::array<GLdouble, 3>>> coords;
    coords.reserve(m_contours.size());
    for (const auto& contour : m_contours) {
        auto& c = coords.emplace_back();
        c.reserve(contour.size());
        for (const CPoint3D& p : contour)
            c.push_back({p.x, p.y, p.z});
    }
    gluTessBeginPolygon(tess, &state);
    for (auto& contour : coords) {
        gluTessBeginContour(tess);
        for (auto& p : contour)
            gluTessVertex(tess, p.data(), p.data());
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    return !state.failed;
}

// Sums over the edges, including the last one back to the first point. The unit square run
// counter-clockwise in the x-y plane sums to (0, 0, 2), which normalizes to +z.
CVector3D CGLFace::normal() const
{
    // Newell's normal: sound for any planar polygon, whatever its first corner.
    CVector3D n(0, 0, 0);
    const size_t count = m_points.size();
    for (size_t i = 0; i < count; ++i) {
        const CPoint3D& a = m_points[i];
        const CPoint3D& b = m_points[(i + 1) % count];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n.normalized();
}

// A filled face must be convex, as GL_POLYGON requires. Two points give a line in wire mode and
// nothing when filled.
void CGLFace::Draw(bool wire) const
{
    if (m_points.size() < 2)
        return;
    if (!wire) {
        const CVector3D n = normal();
        glNormal3d(n.x, n.y, n.z);
    }
    glBegin(wire ? GL_LINE_LOOP : GL_POLYGON);
    for (const CPoint3D& p : m_points)
        glVertex3d(p.x, p.y, p.z);
    glEnd();
}

// ---------------------------------------------------------------------------------------------

namespace {

struct Matrices
{
    GLdouble model[16], proj[16];
    GLint viewport[4];
    Matrices()
    {
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, proj);
        glGetIntegerv(GL_VIEWPORT, viewport);
    }
};

} // namespace

// OpenGL's window y grows upwards, the answer's downwards: in a viewport at 0 with height 600, wy
// = 450 becomes 150. A null window only asks whether the point can be projected, and on failure it
// is left unchanged.
bool GetScreenPtFrom3DPoint(const CPoint3D& model, CPoint3D* window)
{
    const Matrices m;
    GLdouble wx = 0, wy = 0, wz = 0;
    if (gluProject(model.x, model.y, model.z, m.model, m.proj, m.viewport, &wx, &wy, &wz) != GL_TRUE)
        return false;
    if (window)
        *window = CPoint3D(wx, m.viewport[1] + m.viewport[3] - wy, wz);
    return true;
}

// Undoes GetScreenPtFrom3DPoint with the same flip of y. z is the window depth, 0 at the near
// plane and 1 at the far one in the default depth range. It fails when the matrices cannot be
// inverted.
bool Get3DPointFromScreen(double x, double y, double z, CPoint3D* model)
{
    const Matrices m;
    GLdouble mx = 0, my = 0, mz = 0;
    if (gluUnProject(x, m.viewport[1] + m.viewport[3] - y, z, m.model, m.proj, m.viewport, &mx, &my, &mz) != GL_TRUE)
        return false;
    if (model)
        *model = CPoint3D(mx, my, mz);
    return true;
}

namespace {

// Makes the texture when it is 0 (its name written back) and fills it with width texels of the
// format, one level, the filter both ways and the wrap along s.
void FillTexture1D(unsigned& texture, GLenum format, int width, const unsigned char* texels, GLint filter, GLint wrap)
{
    if (!texture) {
        GLuint name = 0;
        glGenTextures(1, &name);
        texture = name;
    }
    if (!texture)
        return;
    glBindTexture(GL_TEXTURE_1D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage1D(GL_TEXTURE_1D, 0, GLint(format), width, 0, format, GL_UNSIGNED_BYTE, texels);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, filter);
    // Only level 0 is filled, so the minifying filter has to be one without mipmaps; OpenGL's
    // default would leave the texture incomplete and unused.
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, wrap);
    glBindTexture(GL_TEXTURE_1D, 0);
}

} // namespace

void SetupGradientTexture(unsigned& texture, const unsigned char* colours, int n, bool blend)
{
    if (!colours || n < 1)
        return;
    // A power of two wide, each band taking the same number of texels.
    int width = 1;
    while (width < n)
        width *= 2;
    std::vector<unsigned char> texels(size_t(width) * 3);
    for (int i = 0; i < width; ++i)
        for (int c = 0; c < 3; ++c)
            texels[size_t(i) * 3 + size_t(c)] = colours[size_t(i * n / width) * 3 + size_t(c)];
    FillTexture1D(texture, GL_RGB, width, texels.data(), blend ? GL_LINEAR : GL_NEAREST, GL_CLAMP_TO_EDGE);
}

void StartGLGradientTexture(unsigned texture, bool blend)
{
    if (!texture)
        return;
    // Lighting would shade the band colours, and the current colour multiplies them, so lighting
    // goes off and white is set. EndGLTextureMode does not turn lighting on again.
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_1D);
    glBindTexture(GL_TEXTURE_1D, texture);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, blend ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, blend ? GL_LINEAR : GL_NEAREST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor3f(1.0f, 1.0f, 1.0f);
}

void SetupDashTexture(unsigned& texture)
{
    const unsigned char texels[8] = {255, 255, 255, 255, 255, 255, 255, 0};
    // One opaque and one transparent texel repeat along s, so each unit of s is half dash and half
    // gap. Nearest filtering keeps the edges sharp.
    FillTexture1D(texture, GL_RGBA, 2, texels, GL_NEAREST, GL_REPEAT);
}

void StartGLDashTexture(unsigned texture)
{
    if (!texture)
        return;
    glEnable(GL_TEXTURE_1D);
    glBindTexture(GL_TEXTURE_1D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_ALPHA_TEST);
    // Gap fragments are discarded rather than blended, so they write no depth. The texel's alpha
    // is multiplied by the current colour's, so a line with alpha 0.5 or less disappears whole.
    glAlphaFunc(GL_GREATER, 0.5f);
}

void EndGLDashTexture()
{
    glDisable(GL_ALPHA_TEST);
    EndGLTextureMode();
}

void EndGLTextureMode()
{
    glBindTexture(GL_TEXTURE_1D, 0);
    glDisable(GL_TEXTURE_1D);
}

// A negative length draws nothing here, unlike in the line version. With length 10, r is 4 and the
// ribbon runs from radius 3.4 to 4.6.
void DrawSolidMomentArrow(double length, float width, bool toOrigin)
{
    if (!(length > 0))
        return;
    const double r = 0.4 * length;
    const double half = 0.06 * length;
    const double cx = toOrigin ? -0.5 * length : 0.0;
    constexpr int kSteps = 18;
    constexpr double kSweep = 1.5 * M_PI;
    // The ribbon, then its head: a triangle along the tangent at the end of the arc.
    glNormal3d(0, 0, 1);
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= kSteps; ++i) {
        const double a = kSweep * i / kSteps;
        glVertex3d(cx + (r - half) * std::cos(a), (r - half) * std::sin(a), 0);
        glVertex3d(cx + (r + half) * std::cos(a), (r + half) * std::sin(a), 0);
    }
    glEnd();
    const double ex = cx + r * std::cos(kSweep), ey = r * std::sin(kSweep);
    const double tx = -std::sin(kSweep), ty = std::cos(kSweep);
    const double size = 0.35 * r;
    glBegin(GL_TRIANGLES);
    // With length 10, the tip lies 1.4 beyond the arc's end and the base reaches 1.5 to each side,
    // wider than the ribbon's 0.6.
    glVertex3d(ex + size * tx, ey + size * ty, 0);
    glVertex3d(ex + 2.5 * half * std::cos(kSweep), ey + 2.5 * half * std::sin(kSweep), 0);
    glVertex3d(ex - 2.5 * half * std::cos(kSweep), ey - 2.5 * half * std::sin(kSweep), 0);
    glEnd();
    // The arc's middle line, so that a small arrow still shows.
    glLineWidth(std::max(1.0f, width));
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i <= kSteps; ++i) {
        const double a = kSweep * i / kSteps;
        glVertex3d(cx + r * std::cos(a), r * std::sin(a), 0);
    }
    glEnd();
}
