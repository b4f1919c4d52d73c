#include "graphics/ViewCube.h"

#include "QMTCore/AABB.h"
#include "QMTCore/CoreMath.h"
#include "QMTCore/gui/GLDrawing.h"
#include "QMTCore/gui/HitRecordCollection.h"
#include "QMTCore/gui/OpenGLFormat.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Ini.h"
#include "graphics/PickNameTable.h"

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

struct Part
{
    double elevation, azimuth; // degrees
};

// The target angles of the 26 parts: 6 faces, 8 corners, 12 edges.
constexpr std::array<Part, CViewCube::kParts> kTargets = {{
    {0, 0},     {0, 180},   {90, 0},    {270, 0},  {0, 90},   {0, 270},   // faces
    {45, 45},   {45, 315},  {315, 315}, {315, 45}, {45, 135}, {45, 225},  // corners
    {315, 135}, {315, 225},                                               //
    {45, 0},    {315, 0},   {0, 45},    {0, 315},  {45, 180}, {315, 180}, // edges
    {0, 135},   {0, 225},   {45, 90},   {45, 270}, {315, 90}, {315, 270}, //
}};

// The standard views: the top face, the four side faces and four true isometric views from above
// (the elevation whose tangent is one over the square root of two shows the three axes equally
// foreshortened; the cube's corners look down at 45 degrees instead).
constexpr double kIsometric = 35.26438968275465;
struct StandardView
{
    const char* name;
    double elevation, azimuth; // degrees
};
constexpr StandardView kStandardViews[] = {
    {"Plan", 90, 0},
    {"Front Elevation", 0, 0},
    {"Back Elevation", 0, 180},
    {"Left Elevation", 0, 90},
    {"Right Elevation", 0, 270},
    {"Isometric: Front Left", kIsometric, 45},
    {"Isometric: Front Right", kIsometric, 315},
    {"Isometric: Back Left", kIsometric, 135},
    {"Isometric: Back Right", kIsometric, 225},
};

// The corners (signs of x, y, z) of parts 6 to 13.
constexpr int kCorners[8][3] = {{-1, 1, 1},  {1, 1, 1},  {1, -1, 1},   {-1, -1, 1},
                                {-1, 1, -1}, {1, 1, -1}, {-1, -1, -1}, {1, -1, -1}};
// The edges of parts 14 to 25: the fixed signs of two axes (0 x, 1 y, 2 z); the third runs.
struct Edge
{
    int axisA, signA, axisB, signB;
};
constexpr Edge kEdges[12] = {{1, 1, 2, 1},   {1, -1, 2, 1}, {0, -1, 2, 1}, {0, 1, 2, 1}, {1, 1, 2, -1},  {1, -1, 2, -1},
                             {0, -1, 2, -1}, {0, 1, 2, -1}, {1, 1, 0, -1}, {1, 1, 0, 1}, {1, -1, 0, -1}, {1, -1, 0, 1}};
// The faces of parts 0 to 5: axis and sign of the outward normal.
constexpr int kFaces[6][2] = {{2, 1}, {2, -1}, {1, 1}, {1, -1}, {0, -1}, {0, 1}};

// The angle brought into (-pi, pi].
double wrap(double a)
{
    if (a > M_PI)
        a -= 2 * M_PI;
    else if (a <= -M_PI)
        a += 2 * M_PI;
    return a;
}

void colour(double r, double g, double b)
{
    glColor3d(r, g, b);
}

} // namespace

CViewCube::CViewCube() : m_text(ini.graphics().textureFonts ? static_cast<CGLText*>(&m_textureText) : &m_outlineText)
{
}

CPoint3D CViewCube::target(int index)
{
    if (index < 0 || index >= kParts)
        return CPoint3D();
    return CPoint3D(M_PI * kTargets[size_t(index)].elevation / 180.0, M_PI * kTargets[size_t(index)].azimuth / 180.0,
                    0.0);
}

int CViewCube::standardViews()
{
    return int(std::size(kStandardViews));
}

QString CViewCube::standardViewName(int index)
{
    return index >= 0 && index < standardViews() ? QString::fromLatin1(kStandardViews[size_t(index)].name) : QString();
}

CPoint3D CViewCube::standardViewAngles(int index)
{
    if (index < 0 || index >= standardViews())
        return CPoint3D();
    const StandardView& v = kStandardViews[size_t(index)];
    return CPoint3D(M_PI * v.elevation / 180.0, M_PI * v.azimuth / 180.0, 0.0);
}

bool CViewCube::northTurn(int vertical, int north, double& degrees)
{
    // Rows: the vertical direction; columns: the north axis; a north along the vertical has none.
    constexpr double kNone = 1e9;
    static constexpr double kTurns[3][6] = {
        {kNone, kNone, 180, 0, -90, 90}, {-90, 90, kNone, kNone, 180, 0}, {180, 0, -90, 90, kNone, kNone}};
    if (vertical < 0 || vertical > 2 || north < 0 || north > 5 || kTurns[vertical][north] == kNone)
        return false;
    degrees = kTurns[vertical][north];
    return true;
}

void CViewCube::setPixelRatio(double ratio)
{
    m_ratio = ratio > 0.0 ? ratio : 1.0;
    m_viewportSize = int(std::lround(kSquare * m_ratio));
}

double CViewCube::halfSize() const
{
    return zero(m_cubeSize) ? 0.1 : 0.5 * double(m_cubeSize);
}

CViewCamera CViewCube::camera(const CPoint3D& angles) const
{
    // The cube's own square, with the default vertical axis: the cube's y stands for the model's
    // vertical axis. The box fitted is centred on the cube, twice its size, so any turn of the
    // cube stays inside the square.
    const double s = m_cubeSize;
    CViewCamera c;
    c.fitExtents(CAABB(s, s, s));
    c.viewportWidth = c.viewportHeight = m_viewportSize;
    c.setAspect(m_viewportSize, m_viewportSize);
    c.fitBox(CAABB(CPoint3D(-s, -s, -s), CPoint3D(s, s, s)));
    c.setAngles(angles);
    return c;
}

void CViewCube::drawGeometry() const
{
    const double h = halfSize();
    glDepthRange(0.0, 0.5);
    glDisable(GL_LIGHTING);
    for (int i = 0; i < 8; ++i) {
        const bool hovered = m_hover == 6 + i;
        glPointSize(float((hovered ? 10.0 : 6.0) * m_ratio));
        hovered ? colour(0.1, 0.1, 1.0) : colour(0.4, 0.4, 0.4);
        glLoadName(PickName(pickViewCube, 6 + i));
        glBegin(GL_POINTS);
        glVertex3d(kCorners[i][0] * h, kCorners[i][1] * h, kCorners[i][2] * h);
        glEnd();
    }
    glLineWidth(std::min(float(4.0 * m_ratio), std::max(1.0f, gMaxGLLineWidth)));
    for (int i = 0; i < 12; ++i) {
        const Edge& e = kEdges[i];
        const int run = 3 - e.axisA - e.axisB;
        double a[3], b[3];
        a[e.axisA] = b[e.axisA] = e.signA * h;
        a[e.axisB] = b[e.axisB] = e.signB * h;
        a[run] = -h, b[run] = h;
        m_hover == 14 + i ? colour(0.2, 0.2, 1.0) : colour(0.7, 0.7, 0.7);
        glLoadName(PickName(pickViewCube, 14 + i));
        glBegin(GL_LINES);
        glVertex3dv(a);
        glVertex3dv(b);
        glEnd();
    }
    StartSolidDrawing(2.0);
    for (int i = 0; i < 6; ++i) {
        const int axis = kFaces[i][0], sign = kFaces[i][1];
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        m_hover == i ? colour(0.4, 0.4, 1.0) : colour(0.9, 0.9, 0.9);
        glLoadName(PickName(pickViewCube, i));
        glBegin(GL_QUADS);
        for (const auto& corner : {std::array<int, 2>{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
            double p[3];
            p[axis] = sign * h;
            p[u] = corner[0] * h;
            p[v] = corner[1] * h;
            glVertex3dv(p);
        }
        glEnd();
    }
    EndSolidDrawing();
    glDepthRange(0.0, 1.0);
}

void CViewCube::drawCaptions(const QPaintDevice* device)
{
    if (!m_text || !device)
        return;
    const double d = 0.5 * m_cubeSize * 1.1;
    glDepthRange(0.0, 0.5);
    m_text->SetHAlignment(CGLText::alignCenter);
    const struct
    {
        const char* caption;
        double angle;
        double x, y;
    } faces[] = {
        {"Front", 0, 0, 1}, {"Back", 180, 0, 1}, {"Left", -90, 0, 1}, {"Right", 90, 0, 1}, {"Bottom", 90, 1, 0}};
    for (const auto& f : faces) {
        glPushMatrix();
        glRotated(f.angle, f.x, f.y, 0);
        glTranslated(0, 0, d);
        m_text->ClearText();
        m_text->AddLine(QString::fromLatin1(f.caption));
        m_text->Draw3D(device, QStringLiteral("Arial"), 20, 0x333333);
        glPopMatrix();
    }
    m_text->ClearText();
    m_text->SetHAlignment(CGLText::alignLeft);
    glDepthRange(0.0, 1.0);
}

void CViewCube::drawNorthArrow(const QPaintDevice* device, const CDesignCriteria& criteria)
{
    double turn = 0;
    if (!northTurn(criteria.getVerticalDirection(), int(criteria.getNorthAxis()), turn))
        return;
    const double d = 0.5 * m_cubeSize * 1.1;
    const double L = 1.6 * d, W = 1.3 * d;
    glDepthRange(0.0, 0.5);
    glPushMatrix();
    glRotated(-90, 1, 0, 0);
    glRotated(turn, 0, 0, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    StartSolidDrawing(10.0);
    glColor4d(1.0, 0.0, 0.0, 0.5);
    const double outline[7][2] = {{0, L / 2},       {W / 2, L / 6},  {W / 4, L / 6}, {W / 4, -L / 2},
                                  {-W / 4, -L / 2}, {-W / 4, L / 6}, {-W / 2, L / 6}};
    std::vector<CPoint3D> points;
    for (const auto& p : outline)
        points.emplace_back(p[0], p[1], d);
    CGLTessellatedPolygon arrow;
    arrow.addContour(points);
    arrow.Draw();
    EndSolidDrawing();
    glDisable(GL_BLEND);
    if (m_text && device) {
        // Upright on the side the arrow points to, above that face's own caption, read from
        // outside: text x along -x, text up along the vertical (z here), facing the arrow's way.
        glPushMatrix();
        const GLdouble onFace[16] = {-1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, d, 0.5 * d, 1};
        glMultMatrixd(onFace);
        m_text->SetHAlignment(CGLText::alignCenter);
        m_text->ClearText();
        m_text->AddLine(QStringLiteral("North"));
        m_text->Draw3D(device, QStringLiteral("Arial"), 20, 0x333333);
        m_text->ClearText();
        m_text->SetHAlignment(CGLText::alignLeft);
        glPopMatrix();
    }
    glPopMatrix();
    glDepthRange(0.0, 1.0);
}

void CViewCube::draw(const CPoint3D& viewAngles, const QPaintDevice* device, const CDesignCriteria& criteria)
{
    const CViewCamera c = camera(viewAngles);
    glViewport(0, 0, m_viewportSize, m_viewportSize);
    c.applyProjection();
    drawGeometry();
    drawCaptions(device);
    drawNorthArrow(device, criteria);
}

int CViewCube::pick(const CPoint3D& angles, const QPoint& point, const QRect& client, int pickSize) const
{
    static std::uint32_t buffer[8192];
    std::memset(buffer, 0, sizeof buffer);
    CViewCamera c = camera(angles);
    glViewport(0, 0, m_viewportSize, m_viewportSize);
    c.beginPick(point.x(), point.y() - client.height() + m_viewportSize, pickSize, pickSize, 8192, buffer);
    drawGeometry();
    CHitRecordCollection hits;
    c.endPick(buffer, hits);
    const int nearest = hits.nearest();
    if (nearest < 0 || hits.record(nearest).names.empty())
        return -1;
    // A corner or an edge stands on the faces it bounds, at their depth: the user points at the
    // dot or the line drawn there, so among the parts at the nearest depth a corner goes before an
    // edge and an edge before a face.
    const double depth = hits.record(nearest).nearDepth;
    const auto rank = [](int part) { return part >= 6 && part < 14 ? 0 : part >= 14 ? 1 : 2; };
    int best = -1;
    for (int i = 0; i < hits.count(); ++i) {
        const CHitRecord& r = hits.record(i);
        if (r.names.empty() || r.nearDepth > depth + 1e-3)
            continue;
        const std::uint32_t name = r.names.front();
        if (PickKindOf(name) != pickViewCube || PickIndexOf(name) >= kParts)
            continue;
        const int part = int(PickIndexOf(name));
        if (best < 0 || rank(part) < rank(best))
            best = part;
    }
    return best;
}

bool CViewCube::hover(const CPoint3D& viewAngles, const QPoint& point, const QRect& client, int pickSize)
{
    m_hover = kNoHover;
    const int part = pick(viewAngles, point, client, pickSize);
    if (part < 0)
        return false;
    m_hover = part;
    return true;
}

bool CViewCube::click(CPoint3D& viewAngles, const QPoint& point, const QRect& client, int pickSize)
{
    const int part = pick(viewAngles, point, client, pickSize);
    if (part < 0)
        return false;
    turnTo(viewAngles, target(part));
    return true;
}

void CViewCube::turnTo(CPoint3D& viewAngles, const CPoint3D& to)
{
    m_start = CPoint3D(wrap(viewAngles.x), wrap(viewAngles.y), viewAngles.z);
    viewAngles = CPoint3D(to.x, to.y, 0.0);
    m_target = CPoint3D(wrap(viewAngles.x), wrap(viewAngles.y), 0.0);
    if (m_start.x != m_target.x || m_start.y != m_target.y) {
        // The short way round: the start within a whole turn of the target.
        while (m_start.x - m_target.x > 2 * M_PI)
            m_start.x -= 2 * M_PI;
        while (m_target.x - m_start.x > 2 * M_PI)
            m_start.x += 2 * M_PI;
        while (m_start.y - m_target.y > 2 * M_PI)
            m_start.y -= 2 * M_PI;
        while (m_target.y - m_start.y > 2 * M_PI)
            m_start.y += 2 * M_PI;
        m_timer.start();
        m_turning = true;
        m_safetyCount = 0;
    }
}

bool CViewCube::isTurning()
{
    if (!m_turning) {
        m_safetyCount = 0;
        return false;
    }
    if (m_safetyCount++ > 10000) {
        m_turning = false;
        m_safetyCount = 0;
        return false;
    }
    return true;
}

qint64 CViewCube::elapsed() const
{
    if (m_testElapsed >= 0)
        return m_testElapsed;
    return m_timer.isValid() ? m_timer.elapsed() : kTurnTime;
}

void CViewCube::turnAngles(CPoint3D& out)
{
    const double t = std::min(1.0, double(elapsed()) / kTurnTime);
    out = CPoint3D(m_start.x + wrap(m_target.x - m_start.x) * t, m_start.y + wrap(m_target.y - m_start.y) * t, 0.0);
    if (t >= 1.0)
        m_turning = false;
}

bool CViewCube::inCubeArea(const QRect& client, const QPoint& point) const
{
    return point.x() <= m_viewportSize && point.y() >= client.height() - m_viewportSize;
}
