/*
 * Draws load glyphs as OpenGL primitives in the current model-view frame and sets text labels
 * beside them in window coordinates. A shape is reported to RecordGL before it is drawn, so one
 * turned away for a zero length is still recorded. The labelled variants draw the shape, then
 * project a point of it to the window to place the text. Straight segments go to the active line
 * batch when there is one, while arcs, waves and disks are sent to OpenGL at once. The recorder
 * and its base matrix are shared globals.
 */
#include "QMTCore/gui/GLArrows.h"

#include "QMTCore/Matrix44.h"
#include "QMTCore/gui/GLDrawing.h"
#include "QMTCore/gui/GLText.h"

#include <GL/gl.h>

#include <cmath>

bool g_bDrawWireframe = false;

namespace {
// Not owned: whoever sets a recorder must set null, or another one, before it is destroyed.
CGLRecorder* gRecorder = nullptr;
double gRecorderBase[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Applies a column-major matrix, whose translation is in elements 12 to 14. The fourth row is left
// out, so this suits affine matrices only.
CPoint3D transformed(const double m[16], const CPoint3D& p)
{
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}
} // namespace

// Goes to eye coordinates with the recorded matrix, then back with the inverse taken when the
// recorder was set. If that frame was shifted by 5 along x and the record's by 7, the local origin
// answers x = 2.
CPoint3D CGLRecord::toBase(const CPoint3D& local) const
{
    return transformed(base, transformed(modelView, local));
}

// The pointers lead into records, so they go stale once a record is added or the list is cleared.
std::vector<const CGLRecord*> CGLRecorder::of(const QString& primitive) const
{
    std::vector<const CGLRecord*> out;
    for (const CGLRecord& r : records)
        if (r.primitive == primitive)
            out.push_back(&r);
    return out;
}

void SetGLRecorder(CGLRecorder* recorder)
{
    gRecorder = recorder;
    if (!recorder)
        return;
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    CMatrix44(m).Inverse().toOpenGL(gRecorderBase);
}

CGLRecorder* GLRecorder()
{
    return gRecorder;
}

namespace {
// Callers test gRecorder first, as it is used here unchecked. Matrix, stack depth and colour are
// read back from OpenGL, so this must not run between glBegin and glEnd.
void record(const char* primitive, std::initializer_list<double> args, const CPoint3D* points, size_t count,
            const QStringList& text)
{
    CGLRecord r;
    r.primitive = QString::fromLatin1(primitive);
    r.args.assign(args.begin(), args.end());
    r.points.assign(points, points + count);
    r.text = text;
    glGetDoublev(GL_MODELVIEW_MATRIX, r.modelView);
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    r.stackDepth = depth;
    glGetFloatv(GL_CURRENT_COLOR, r.colour);
    std::copy(std::begin(gRecorderBase), std::end(gRecorderBase), std::begin(r.base));
    gRecorder->records.push_back(std::move(r));
}
} // namespace

void RecordGL(const char* primitive, std::initializer_list<double> args, std::initializer_list<CPoint3D> points,
              const QStringList& text)
{
    if (gRecorder)
        record(primitive, args, points.begin(), points.size(), text);
}

void RecordGL(const char* primitive, std::initializer_list<double> args, const std::vector<CPoint3D>& points,
              const QStringList& text)
{
    if (gRecorder)
        record(primitive, args, points.data(), points.size(), text);
}

namespace {
// Draws the renderer's lines at the window point of a local point, pushed away from another local
// point (the glyph's head) by a few pixels; the text stays level.
void labelBeside(const CPoint3D& at, const CPoint3D& awayFrom, const QPaintDevice* device, CGLText* text,
                 const QString& face, int size, COLORREF colour)
{
    if (!text || text->lines().isEmpty())
        return;
    CPoint3D a, b;
    if (!GetScreenPtFrom3DPoint(at, &a) || !GetScreenPtFrom3DPoint(awayFrom, &b))
        return;
    double dx = a.x - b.x, dy = a.y - b.y;
    const double d = std::hypot(dx, dy);
    if (d > 0)
        dx /= d, dy /= d;
    constexpr double kGap = 4.0;
    const int x = int(std::lround(a.x + kGap * dx));
    const int y = int(std::lround(a.y + kGap * dy));
    const int alignment = text->hAlignment();
    // The text grows away from the glyph. For a point at (100, 50) with the head at (60, 50), dx
    // is 1, so x is 104 and the text is left-aligned. Near-vertical directions, and points that
    // coincide in the window, are centred.
    text->SetHAlignment(std::abs(dx) < 0.3 ? CGLText::alignCenter : dx < 0 ? CGLText::alignRight : CGLText::alignLeft);
    RecordGL("Text", {double(x), double(y), 0.0, double(colour)}, {at}, text->lines());
    text->Draw(device, face, size, colour, x, dy < -0.3 ? y - size : y, 0.0, 1);
    text->SetHAlignment(alignment);
}
} // namespace

void DrawLineArrow(const CPoint3D& from, const CPoint3D& to, double length, float width)
{
    RecordGL("DrawLineArrow2", {length, width}, {from, to});
    const CVector3D v = to - from;
    const double span = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // The negated test also turns away a NaN span, which the division below would spread to the
    // head's points.
    if (!(span > 0) || length == 0 || !std::isfinite(length))
        return;
    // The head at from for a positive length, else at to; the head strokes in the plane of the
    // shaft and the most perpendicular axis.
    const CPoint3D& tip = length > 0 ? from : to;
    const CPoint3D& tail = length > 0 ? to : from;
    const CVector3D back = (tail - tip) * (1.0 / span);
    // Starts from an axis that is not nearly parallel to the shaft, then takes away its part along
    // the shaft. With |back.x| below 0.9, more than 0.4 of the x axis is left, so the division by
    // a is not by zero.
    CVector3D across = std::abs(back.x) < 0.9 ? CVector3D(1, 0, 0) : CVector3D(0, 1, 0);
    across = across - back * (across.x * back.x + across.y * back.y + across.z * back.z);
    const double a = std::sqrt(across.x * across.x + across.y * across.y + across.z * across.z);
    across = across * (1.0 / a);
    const double head = 0.25 * span;
    std::vector<CPoint3D> pairs = {tail, tip};
    for (double side : {0.5, -0.5}) {
        pairs.push_back(tip);
        pairs.push_back(tip + back * head + across * (side * head));
    }
    DrawLineSegments(pairs, width);
}

void DrawArrowLabel(double length, const QPaintDevice* device, CGLText* text, const QString& face, int size,
                    COLORREF colour)
{
    // This is the tail of an arrow ending at the origin: length 3 puts the label at x = -3, length
    // -3 at x = 3.
    labelBeside(CPoint3D(-length, 0, 0), CPoint3D(0, 0, 0), device, text, face, size, colour);
}

void DrawLineArrow(double length, float width, const QPaintDevice* device, CGLText* text, const QString& face, int size,
                   COLORREF colour)
{
    DrawLineArrow(length, width, true, true);
    DrawArrowLabel(length, device, text, face, size, colour);
}

void DrawLineArrow(const CPoint3D& from, const CPoint3D& to, double length, float width, const QPaintDevice* device,
                   CGLText* text, const QString& face, int size, COLORREF colour)
{
    DrawLineArrow(from, to, length, width);
    // The label sits at the second point for either sign of length; only the head changes ends.
    labelBeside(to, from, device, text, face, size, colour);
}

void DrawMomentLabel(double length, const QPaintDevice* device, CGLText* text, const QString& face, int size,
                     COLORREF colour)
{
    // Beyond the arc on the side away from its head.
    const double r = 0.4 * std::abs(length);
    labelBeside(CPoint3D(r, 0, 0), CPoint3D(0, 0, 0), device, text, face, size, colour);
}

void DrawSolidMomentArrow(double length, float width, const QPaintDevice* device, CGLText* text, const QString& face,
                          int size, COLORREF colour)
{
    RecordGL("DrawSolidMomentArrow", {length, width});
    if (length != 0 && std::isfinite(length)) {
        const double r = 0.4 * std::abs(length);
        const double turn = length > 0 ? 1.0 : -1.0; // the sense: the arc is mirrored in y
        constexpr int kSteps = 18;
        constexpr double kSweep = 1.5 * M_PI;
        glLineWidth(width > 0 ? width : 1.0f);
        glBegin(GL_LINE_STRIP);
        for (int i = 0; i <= kSteps; ++i) {
            const double a = kSweep * i / kSteps;
            glVertex3d(r * std::cos(a), turn * r * std::sin(a), 0);
        }
        glEnd();
        // A filled head along the arc's tangent at its end.
        const double ex = r * std::cos(kSweep), ey = turn * r * std::sin(kSweep);
        // At 270 degrees the tangent is (1, 0). With length 5, r is 2 and h is 0.9, so the tip is
        // at (0.54, -2) and the rear corners at x = -0.36, 0.36 above and below the arc's end.
        const double tx = -std::sin(kSweep), ty = turn * std::cos(kSweep);
        const double h = 0.45 * r;
        glBegin(GL_TRIANGLES);
        glVertex3d(ex + tx * h * 0.6, ey + ty * h * 0.6, 0);
        glVertex3d(ex - tx * h * 0.4 - ty * h * 0.4, ey - ty * h * 0.4 + tx * h * 0.4, 0);
        glVertex3d(ex - tx * h * 0.4 + ty * h * 0.4, ey - ty * h * 0.4 - tx * h * 0.4, 0);
        glEnd();
    }
    DrawMomentLabel(length, device, text, face, size, colour);
}

void DrawWiggleLine(double length, float width, int waves)
{
    RecordGL("DrawWiggleLine", {length, width, double(waves)});
    if (length == 0 || !std::isfinite(length))
        return;
    if (waves < 1)
        waves = 1;
    const double amplitude = 0.04 * std::abs(length);
    // Eight steps a wave put a point on each crest and zero crossing; 3 waves take 24 steps.
    const int steps = waves * 8;
    glLineWidth(width > 0 ? width : 1.0f);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        glVertex3d(-length * (1.0 - t), amplitude * std::sin(2 * M_PI * waves * t), 0);
    }
    glEnd();
}

void DrawSolidCircle(double radius, float width)
{
    RecordGL("DrawSolidCircle", {radius, width});
    if (!(radius > 0))
        return;
    constexpr int kSteps = 24;
    glBegin(GL_TRIANGLE_FAN);
    glVertex3d(0, 0, 0);
    // The fan repeats its first rim point to close, while the line loop below closes itself and
    // stops a step earlier.
    for (int i = 0; i <= kSteps; ++i) {
        const double a = 2 * M_PI * i / kSteps;
        glVertex3d(radius * std::cos(a), radius * std::sin(a), 0);
    }
    glEnd();
    glLineWidth(width > 0 ? width : 1.0f);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < kSteps; ++i) {
        const double a = 2 * M_PI * i / kSteps;
        glVertex3d(radius * std::cos(a), radius * std::sin(a), 0);
    }
    glEnd();
}

void DrawLines(const std::vector<CPoint3D>& pairs)
{
    RecordGL("Lines", {}, pairs);
    // No width is passed in, so the batch is given the line width in force, which drawing at once
    // would use.
    if (CGLSegmentBatch* batch = CGLSegmentBatch::active()) {
        GLfloat width = 1.0f;
        glGetFloatv(GL_LINE_WIDTH, &width);
        batch->add(pairs, width);
        return;
    }
    glBegin(GL_LINES);
    for (const CPoint3D& p : pairs)
        glVertex3d(p.x, p.y, p.z);
    glEnd();
}
