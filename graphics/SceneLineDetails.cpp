// Members and cables as they are placed and labelled: where a member is drawn (its centreline
// offsets), the hanging shape and section of a cable, the labels of members and cables by the
// filter's label switches, and the rings of scissor nodes.
#include "graphics/GraphicScene.h"

#include "QMTCore/Units.h"
#include "QMTCore/gui/GLArrows.h"
#include "QMTCore/gui/GLDrawing.h"
#include "QMTCore/gui/GLShapes.h"
#include "QMTData/Cable.h"
#include "QMTData/FontSection.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Ini.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Structure.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {
CPoint3D pointOf(const CNode& n)
{
    return CPoint3D(n.x(), n.y(), n.z());
}

void vertex(const CPoint3D& p)
{
    glVertex3d(p.x, p.y, p.z);
}

// The comparison is exact on purpose of its callers: an end that was not moved is a plain copy of
// its node's coordinates, so it compares equal without a tolerance.
bool samePoint(const CPoint3D& a, const CPoint3D& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// A unit vector, or (0, 0, 0) for none.
CPoint3D unit(double x, double y, double z)
{
    const double l = std::sqrt(x * x + y * y + z * z);
    // A zero length or one that is not finite gives exact zeros, which is what isZero tests for;
    // callers must make that test before they use the result as a direction.
    return l > 0 && std::isfinite(l) ? CPoint3D(x / l, y / l, z / l) : CPoint3D();
}

// The right-handed product a x b. Parallel inputs give zero, which the cable code below uses to
// notice a cable standing upright.
CPoint3D cross(const CPoint3D& a, const CPoint3D& b)
{
    return CPoint3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

CPoint3D unit(const CPoint3D& p)
{
    return unit(p.x, p.y, p.z);
}

bool isZero(const CPoint3D& p)
{
    return p.x == 0 && p.y == 0 && p.z == 0;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Where members and cables are drawn

bool CGraphicScene::offsetEnds(const CMember& member, CPoint3D ends[2]) const
{
    // False means a node is missing and ends is left untouched. Every other path fills both ends,
    // with the bare node positions when no offset applies.
    const CNode* a = member.node(1);
    const CNode* b = member.node(2);
    if (!a || !b)
        return false;
    ends[0] = pointOf(*a);
    ends[1] = pointOf(*b);
    // The offset counts only when the member has one, the window's switch is on and the structure
    // is not a truss.
    if (!member.hasCenterlineOffset() || !m_filter.flag(CWindowFilter::showCenterlineOffset) || theStructure.truss)
        return true;
    double m[3][3];
    member.OrientationMatrix(m);
    // Rows 1 and 2 of the matrix are the member's local y and z axes in model terms, so the shift
    // is oy times one plus oz times the other. With oy = 0, oz = 0.5 and a local z of (0, 0, 1) it
    // is (0, 0, 0.5).
    const double oy = member.centerlineOffset(edY), oz = member.centerlineOffset(edZ);
    const double d[3] = {m[1][0] * oy + m[2][0] * oz, m[1][1] * oy + m[2][1] * oz, m[1][2] * oy + m[2][2] * oz};
    // A shift that is not finite is dropped as a whole, and the member stays on its nodes.
    if (!std::isfinite(d[0]) || !std::isfinite(d[1]) || !std::isfinite(d[2]))
        return true;
    // Both ends take the same shift, so the drawn line keeps the member's length and direction.
    for (int e = 0; e < 2; ++e)
        ends[e] = CPoint3D(ends[e].x + d[0], ends[e].y + d[1], ends[e].z + d[2]);
    return true;
}

// The ends as drawn: first the offset, then the shrinking along the line already moved. Lines,
// axes and labels outside result windows all take their position from here, so they stay together.
bool CGraphicScene::memberEnds(const CMember& member, CPoint3D ends[2]) const
{
    if (!offsetEnds(member, ends))
        return false;
    if (membersShrunk()) {
        // Each end a tenth of the length in towards the middle.
        const CPoint3D a = ends[0], b = ends[1];
        // Both formulas need the unshrunk ends, hence the copies: ends[0] is overwritten before
        // ends[1] is worked out. For ends at 0 and 10 the results are 1 and 9, eight tenths of the
        // length with the middle unmoved.
        ends[0] = CPoint3D(0.9 * a.x + 0.1 * b.x, 0.9 * a.y + 0.1 * b.y, 0.9 * a.z + 0.1 * b.z);
        ends[1] = CPoint3D(0.1 * a.x + 0.9 * b.x, 0.1 * a.y + 0.9 * b.y, 0.1 * a.z + 0.9 * b.z);
    }
    return true;
}

// Result windows ignore the shrink switch. memberEnds and emitMemberLine both ask here, so the
// shortened line and the missing ties cannot disagree.
bool CGraphicScene::membersShrunk() const
{
    return m_filter.flag(CWindowFilter::shrinkMembers) && m_filter.windowType() != wtResults;
}

// Sends vertices in pairs without opening a primitive: the caller must be between
// glBegin(GL_LINES) and glEnd. A member sends none, one pair, or up to three with its ties.
void CGraphicScene::emitMemberLine(const CMember& member) const
{
    CPoint3D ends[2];
    if (!memberEnds(member, ends))
        return;
    vertex(ends[0]);
    vertex(ends[1]);
    // A member off its nodes is tied to them by a short line at each end (not when members are
    // drawn shrunk, clear of their nodes).
    if (membersShrunk())
        return;
    // The nodes can be dereferenced because memberEnds has succeeded. An end still exactly on its
    // node gets no tie, which avoids a line of no length.
    for (int e = 0; e < 2; ++e)
        if (const CPoint3D at = pointOf(*member.node(e + 1)); !samePoint(at, ends[e])) {
            vertex(at);
            vertex(ends[e]);
        }
}

bool CGraphicScene::lineElementShown(const CElement& element, const CNameFilter& names) const
{
    if (!m_filter.isVisible(&element) || !names.passes(element.name()))
        return false;
    // The element type is tested before the cast, so only a member is ever read as a CMember.
    // Cables and ordinary members pass here at once; rigid links also need their own switch.
    return element.elementType() != eeMember || !static_cast<const CMember&>(element).isARigidLink()
        || m_filter.flag(CWindowFilter::showRigidLinks);
}

// Samples the catenary at equal steps of its parameter from 0 to 1, giving segments + 1 points: 4
// segments are sampled at 0, 0.25, 0.5, 0.75 and 1. The result is empty when a node is missing or
// segments is below 1.
std::vector<CPoint3D> CGraphicScene::CableShape(const CCable& cable, int segments)
{
    std::vector<CPoint3D> points;
    const CNode* a = cable.node(1);
    const CNode* b = cable.node(2);
    if (!a || !b || segments < 1)
        return points;
    points.reserve(size_t(segments) + 1);
    for (int k = 0; k <= segments; ++k) {
        const CCoordinate c = cable.catenaryLocation(double(k) / segments);
        // One bad sample discards the points gathered so far, since a partly valid curve would
        // show a break. The result then has two points whatever segments was, so callers must go
        // by its size.
        if (!std::isfinite(c.x()) || !std::isfinite(c.y()) || !std::isfinite(c.z()))
            return {pointOf(*a), pointOf(*b)}; // a shape that cannot be worked out: the chord
        points.emplace_back(c.x(), c.y(), c.z());
    }
    // The ends are the nodes themselves.
    points.front() = pointOf(*a);
    // Overwriting the computed ends removes any rounding difference, so the cable meets its nodes
    // exactly. At least one segment means that the first and last points are distinct entries.
    points.back() = pointOf(*b);
    return points;
}

// Tries the sources of a diameter in turn: the round dimension of a standard section, the
// property's width, then its area. The negated comparisons also let a NaN fall through to the next
// source.
double CGraphicScene::CableRadius(const CCable& cable)
{
    const CProperty& p = cable.property();
    double d = p.type() == eptStandard ? p.dimension(esdRoundDiameter) : 0.0;
    if (!(d > 0))
        d = p.width();
    // The diameter of the solid circle of the same area: an area of pi gives 2, and so a radius of
    // 1.
    if (!(d > 0) && p.area(0) > 0)
        d = 2.0 * std::sqrt(p.area(0) / M_PI);
    // Zero stands for no usable size, and emitCableTube draws nothing for it.
    return d > 0 && std::isfinite(d) ? 0.5 * d : 0.0;
}

// Sweeps a ring of corners along the cable's shape and sends the wall as separate triangles with
// normals. The caller must have GL_TRIANGLES open. The two ends of the tube are left open.
void CGraphicScene::emitCableTube(const CCable& cable, double radius)
{
    const std::vector<CPoint3D> points = CableShape(cable, kCableSegments);
    if (points.size() < 2 || !(radius > 0))
        return;
    const CPoint3D& a = points.front();
    const CPoint3D& b = points.back();
    const CPoint3D chord = unit(b.x - a.x, b.y - a.y, b.z - a.z);
    // Nodes at the same place give no chord, and without it there is no plane to build the rings
    // from.
    if (isZero(chord))
        return;
    // The cable hangs in the upright plane through its chord: that plane's normal is square to
    // every tangent of it, so the rings do not twist.
    CPoint3D up;
    // An axis number outside 0 to 2 falls back to 1, the y axis; CableAxes uses the same rule.
    const int v = CCable::verticalAxis >= 0 && CCable::verticalAxis < 3 ? CCable::verticalAxis : 1;
    (v == 0 ? up.x : v == 1 ? up.y : up.z) = 1.0;
    CPoint3D u = unit(cross(chord, up));
    if (isZero(u)) // an upright cable
        u = unit(cross(chord, CPoint3D(1, 0, 0)));
    // Reached when the chord also runs along x, as with a vertical axis of 0; crossing with z then
    // always gives a direction.
    if (isZero(u))
        u = unit(cross(chord, CPoint3D(0, 0, 1)));
    constexpr int kSides = 12;
    const size_t n = points.size();
    // Each ring's directions out from the axis (the normals too).
    std::vector<CPoint3D> out(n * kSides);
    for (size_t k = 0; k < n; ++k) {
        // The tangent at a ring runs from the point before to the point after, which halves the
        // bend between the two neighbouring segments. At the first and last ring the point itself
        // replaces the missing neighbour.
        const CPoint3D& p = points[k == 0 ? 0 : k - 1];
        const CPoint3D& q = points[k + 1 < n ? k + 1 : n - 1];
        CPoint3D t = unit(q.x - p.x, q.y - p.y, q.z - p.z);
        // Neighbours that coincide give no tangent, so the chord's direction is used instead.
        if (isZero(t))
            t = chord;
        // Square to both the tangent and u, so u and w span the ring's plane. The same u serves
        // every ring, which keeps corner j in line from one ring to the next.
        const CPoint3D w = unit(cross(t, u));
        for (int j = 0; j < kSides; ++j) {
            const double angle = 2.0 * M_PI * j / kSides;
            const double c = std::cos(angle), s = std::sin(angle);
            // u and w are unit vectors at right angles, so each direction has unit length and can
            // serve as the normal unscaled. Corner 0 points along u and corner 3, a quarter turn
            // on, along w.
            out[k * kSides + size_t(j)] = CPoint3D(c * u.x + s * w.x, c * u.y + s * w.y, c * u.z + s * w.z);
        }
    }
    // The side index wraps, so j + 1 = 12 comes back to corner 0 and closes the ring. The ring
    // index does not wrap and must stay below n. The normal goes first because glVertex3d takes
    // the current one.
    auto corner = [&](size_t k, int j) {
        const CPoint3D& d = out[k * kSides + size_t(j % kSides)];
        glNormal3d(d.x, d.y, d.z);
        glVertex3d(points[k].x + radius * d.x, points[k].y + radius * d.y, points[k].z + radius * d.z);
    };
    // Two triangles per side between neighbouring rings, turning counter-clockwise seen from
    // outside.
    for (size_t k = 0; k + 1 < n; ++k)
        for (int j = 0; j < kSides; ++j) {
            corner(k, j), corner(k + 1, j + 1), corner(k + 1, j);
            corner(k, j), corner(k, j + 1), corner(k + 1, j + 1);
        }
}

// Fills the rows with the cable's local x, y and z in model terms: x along the chord, y in the
// upright plane on the upper side, z square to both. A cable without two separate nodes keeps the
// identity set first.
void CGraphicScene::CableAxes(const CCable& cable, double m[3][3])
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = i == j ? 1.0 : 0.0;
    const CNode* a = cable.node(1);
    const CNode* b = cable.node(2);
    if (!a || !b)
        return;
    const CPoint3D x = unit(b->x() - a->x(), b->y() - a->y(), b->z() - a->z());
    if (isZero(x))
        return;
    const int v = CCable::verticalAxis >= 0 && CCable::verticalAxis < 3 ? CCable::verticalAxis : 1;
    CPoint3D up;
    (v == 0 ? up.x : v == 1 ? up.y : up.z) = 1.0;
    // For a chord along x with y vertical this gives z = (0, 0, 1), and the cross product below
    // then gives y = (0, 1, 0).
    CPoint3D z = unit(cross(x, up));
    // Within about 0.00004 radians of upright the cross product is too small to give a steady
    // direction, so z starts from the model axis after the vertical one: model z when y is
    // vertical, model x when z is.
    if (isZero(z) || std::abs(x.x * up.x + x.y * up.y + x.z * up.z) > 1.0 - 1e-9) {
        z = CPoint3D();
        const int next = (v + 1) % 3;
        (next == 0 ? z.x : next == 1 ? z.y : z.z) = 1.0;
    }
    // The starting z may be slightly off square for a nearly upright cable. Taking y from it and
    // then z again from x and y leaves a right-handed set at right angles.
    const CPoint3D y = unit(cross(z, x));
    z = cross(x, y);
    const CPoint3D rows[3] = {x, y, z};
    for (int i = 0; i < 3; ++i)
        m[i][0] = rows[i].x, m[i][1] = rows[i].y, m[i][2] = rows[i].z;
}

// ---------------------------------------------------------------------------------------------
// Local axes of members and cables

void CGraphicScene::drawLocalAxesGeometry(int kind)
{
    const CGraphicsSection& g = ini.graphics();
    const double length = 2.0 * g.symbolSize;
    const bool highlight = m_filter.flag(CWindowFilter::highlightReport);
    const CNameFilter& names =
        m_filter.nameFilter(kind == eeMember ? CWindowFilter::memberNameFilter : CWindowFilter::cableNameFilter);
    glLineWidth(std::max(1.0f, g.lineWidth));
    SetGLColor(ini.color().color(kColorMemberAxes));
    for (int i = 1, n = theModel.elements(kind, EScope::All).size(); i <= n; ++i) {
        const CElement* e = theModel.element(kind, i, EScope::All);
        // With the highlight switch on, only selected elements get axes. The node test comes first
        // because the positions below depend on both nodes.
        if (!e || !e->node(1) || !e->node(2) || !lineElementShown(*e, names) || (highlight && !e->isSelected()))
            continue;
        // At the middle of the element as drawn, along its local axes.
        double m[3][3];
        CPoint3D at;
        if (kind == eeMember) {
            const auto& member = *static_cast<const CMember*>(e);
            CPoint3D ends[2];
            if (!memberEnds(member, ends) || samePoint(ends[0], ends[1]))
                continue;
            member.OrientationMatrix(m);
            at = CPoint3D(0.5 * (ends[0].x + ends[1].x), 0.5 * (ends[0].y + ends[1].y), 0.5 * (ends[0].z + ends[1].z));
        } else {
            const auto& cable = *static_cast<const CCable*>(e);
            const std::vector<CPoint3D> shape = CableShape(cable, kCableSegments);
            if (shape.size() < 2 || samePoint(shape.front(), shape.back()))
                continue;
            CableAxes(cable, m);
            // A point on the hanging curve, not the middle of the chord, so the arrows sit on the
            // cable as drawn.
            at = shape[shape.size() / 2];
        }
        RecordGL(kind == eeMember ? "MemberAxes" : "CableAxes", {double(i), length},
                 {at, CPoint3D(m[0][0], m[0][1], m[0][2]), CPoint3D(m[1][0], m[1][1], m[1][2]),
                  CPoint3D(m[2][0], m[2][1], m[2][2])});
        // The push and pop keep each element's placement from adding to the next one's.
        glPushMatrix();
        glTranslated(at.x, at.y, at.z);
        // OpenGL reads matrices column by column, so each row of m lands in a column and the drawn
        // x, y and z arrows point along the local axes. The translation came first, so the arrows
        // turn about their own origin and not the model's.
        const GLdouble frame[16] = {m[0][0], m[0][1], m[0][2], 0, m[1][0], m[1][1], m[1][2], 0,
                                    m[2][0], m[2][1], m[2][2], 0, 0,       0,       0,       1};
        glMultMatrixd(frame);
        DrawLocalAxesArrows(length, true, true, false);
        glPopMatrix();
    }
}

void CGraphicScene::drawLocalAxes(int kind)
{
    if (m_picking || m_filter.windowType() == wtResults
        || !m_filter.flag(kind == eeMember ? CWindowFilter::showMemberLocalAxes : CWindowFilter::showCableLocalAxes))
        return;
    DisableGLLighting();
    // Sized by the zoom, so a zoom rebuilds this pass alone.
    const CGraphicsSection& g = ini.graphics();
    // Members and cables have separate compiled passes. The key names the settings that the
    // geometry reads from the ini; a further setting used there must be added to it, or the stored
    // drawing would go stale.
    drawCompiled(
        kind == eeMember ? cpMemberAxes : cpCableAxes, [this, kind] { drawLocalAxesGeometry(kind); },
        passKey({g.lineWidth, g.symbolSize}, {kColorMemberAxes}));
}

// ---------------------------------------------------------------------------------------------
// Scissor nodes

void CGraphicScene::drawScissorRings()
{
    if (m_picking)
        return;
    const CGraphicsSection& g = ini.graphics();
    // Used below as the ring's radius in pixels: a point size of 4 gives 8, and sizes under 1
    // count as 1.
    const double pixels = 2.0 * std::max(1.0f, g.pointSize);
    const CNameFilter& names = m_filter.nameFilter(CWindowFilter::nodeNameFilter);
    // The window's right and up in model terms: the first two rows of the model-view turn.
    GLdouble mv[16];
    // The matrix comes back column by column, so a row is made of elements 0, 4, 8 or 1, 5, 9.
    // Making the rows unit vectors takes out any scale in the view.
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    const CPoint3D right = unit(mv[0], mv[4], mv[8]), up = unit(mv[1], mv[5], mv[9]);
    if (isZero(right) || isZero(up))
        return;
    bool started = false;
    for (const CNode* node : theModel.nodes(EScope::All)) {
        if (!node || !node->isScissor() || !m_filter.isVisible(node) || !names.passes(node->name()))
            continue;
        // The ring is twice the point size across the window, whatever the zoom.
        const CPoint3D at = nodePosition(*node);
        CPoint3D w0, w1;
        if (!GetScreenPtFrom3DPoint(at, &w0)
            || !GetScreenPtFrom3DPoint(CPoint3D(at.x + right.x, at.y + right.y, at.z + right.z), &w1))
            continue;
        // Pixels per model unit at this node, measured by projecting the node and a point one unit
        // to its right. At 50 pixels per unit, a radius of 8 pixels becomes 0.16 model units.
        const double perUnit = std::hypot(w1.x - w0.x, w1.y - w0.y);
        if (!(perUnit > 0) || !std::isfinite(perUnit))
            continue;
        const double radius = pixels / perUnit;
        // The line state is set only once a ring is really to be drawn, so a model without visible
        // scissor nodes leaves it alone.
        if (!started) {
            DisableGLLighting();
            glLineWidth(std::max(1.0f, g.lineWidth));
            started = true;
        }
        SetGLColor(selectionColor(kColorNodes, node->isSelected()));
        glBegin(GL_LINE_LOOP);
        constexpr int kSteps = 24;
        for (int k = 0; k < kSteps; ++k) {
            const double t = 2.0 * M_PI * k / kSteps;
            const double c = radius * std::cos(t), s = radius * std::sin(t);
            // Built from the window's right and up, the ring faces the viewer and stays round
            // however the model is turned. The line loop joins the last step to the first.
            glVertex3d(at.x + c * right.x + s * up.x, at.y + c * right.y + s * up.y, at.z + c * right.z + s * up.z);
        }
        glEnd();
    }
}

// ---------------------------------------------------------------------------------------------
// Labels

QStringList CGraphicScene::memberLabel(const CMember& member) const
{
    // The window type narrows the label in stages: names in any window, the design group except in
    // result windows, and the rest in model windows alone. The counts test in drawLineLabels
    // mirrors these stages, so change both together.
    QStringList lines;
    const int type = m_filter.windowType();
    const bool units = m_filter.flag(CWindowFilter::showUnits);
    if (m_filter.flag(CWindowFilter::showMemberNames))
        lines << member.name();
    if (type == wtResults)
        return lines;
    if (m_filter.flag(CWindowFilter::showGroupNames))
        if (const CDesignGroup* group = theGroupManager.groupOf(&member))
            lines << group->name();
    if (type != wtModel)
        return lines;
    // A rigid link shows fixed text for its property and leaves out material, weight and stiffness
    // factors; orientation, length and one-way action still apply.
    const bool rigid = member.isARigidLink();
    if (m_filter.flag(CWindowFilter::showMemberProperty)) {
        if (rigid) {
            lines << QStringLiteral("Rigid Link");
        } else {
            // A section of no name (a plain standard section) adds no line.
            const QString start = member.property(1).name(), end = member.property(2).name();
            // The second name is added only when it differs: A and A give "A", A and B give "A -
            // B".
            const QString text = end.isEmpty() || end == start ? start : QStringLiteral("%1 - %2").arg(start, end);
            if (!text.isEmpty())
                lines << text;
        }
    }
    if (m_filter.flag(CWindowFilter::showMemberMaterial) && !rigid && !member.material().name().isEmpty())
        lines << member.material().name();
    // The short values share one line, joined by spaces, while names, section and material have
    // lines of their own.
    QStringList values;
    if (m_filter.flag(CWindowFilter::showMemberOrientation))
        values << QStringLiteral("Beta=%1").arg(Units::show(unAngle, member.property(1).beta(), units));
    if (m_filter.flag(CWindowFilter::showMemberLength))
        values << QStringLiteral("L=%1").arg(Units::show(unLength, member.length(), units));
    if (m_filter.flag(CWindowFilter::showMemberWeight) && !rigid)
        values << QStringLiteral("W=%1").arg(Units::show(unForce, member.weight(), units));
    if (m_filter.flag(CWindowFilter::showOneWayAction) && member.oneWayAction() != eowTwoWay)
        values << QString::fromLatin1(OneWayOptionName[member.oneWayAction()]);
    if (m_filter.flag(CWindowFilter::showIFactors) && !rigid) {
        const CProperty& p = member.property(1);
        // Factors are shown as percentages with up to four significant digits: 0.35 becomes 35.
        // Coordinate 0 is J, 1 is Iy and 2 is Iz.
        auto percent = [&p](int coord) { return QString::number(100.0 * p.stiffnessFactor(coord), 'g', 4); };
        // The percent signs before Iz, Iy and J are not followed by a digit, so QString::arg keeps
        // them as text, as in "%Iz=35 %Iy=100 %J=100".
        values << QStringLiteral("%Iz=%1 %Iy=%2 %J=%3").arg(percent(2), percent(1), percent(0));
    }
    if (!values.isEmpty())
        lines << values.join(QLatin1Char(' '));
    return lines;
}

QStringList CGraphicScene::cableLabel(const CCable& cable) const
{
    QStringList lines;
    const bool units = m_filter.flag(CWindowFilter::showUnits);
    if (m_filter.flag(CWindowFilter::showCableNames))
        lines << cable.name();
    if (m_filter.windowType() != wtModel)
        return lines;
    if (m_filter.flag(CWindowFilter::showCableProperty)) {
        const CProperty& p = cable.property();
        // A standard section is labelled by its diameter even if it has a name; other types show
        // their name, or no line when it is empty.
        if (p.type() == eptStandard)
            lines << QStringLiteral("D=%1").arg(Units::show(unSmallLength, p.dimension(esdRoundDiameter), units));
        else if (!p.name().isEmpty())
            lines << p.name();
    }
    if (m_filter.flag(CWindowFilter::showCableMaterial) && !cable.material().name().isEmpty())
        lines << cable.material().name();
    QStringList values;
    if (m_filter.flag(CWindowFilter::showCatenaryLength))
        values << QStringLiteral("Lc=%1").arg(Units::show(unLength, cable.catenaryLength(), units));
    if (m_filter.flag(CWindowFilter::showStraightLength))
        values << QStringLiteral("L=%1").arg(Units::show(unLength, cable.length(), units));
    if (m_filter.flag(CWindowFilter::showCableWeight))
        values << QStringLiteral("W=%1").arg(Units::show(unForce, cable.weight(), units));
    if (!values.isEmpty())
        lines << values.join(QLatin1Char(' '));
    return lines;
}

void CGraphicScene::drawLineLabels(int kind)
{
    if (m_picking || !m_device || !m_text->isEnabled())
        return;
    // Nothing to do unless a label switch of the kind is on.
    static constexpr int kMemberSwitches[] = {
        CWindowFilter::showMemberNames,    CWindowFilter::showGroupNames,        CWindowFilter::showMemberProperty,
        CWindowFilter::showMemberMaterial, CWindowFilter::showMemberOrientation, CWindowFilter::showMemberLength,
        CWindowFilter::showMemberWeight,   CWindowFilter::showOneWayAction,      CWindowFilter::showIFactors};
    static constexpr int kCableSwitches[] = {CWindowFilter::showCableNames,     CWindowFilter::showCableProperty,
                                             CWindowFilter::showCableMaterial,  CWindowFilter::showCatenaryLength,
                                             CWindowFilter::showStraightLength, CWindowFilter::showCableWeight};
    // Result windows label with the name alone, design windows with the name and (members) the
    // design group; the rest of the switches only count in model windows.
    const int type = m_filter.windowType();
    // Tells whether a switch has any effect in this window type, so that switches left on for
    // model windows do not start a pass over the elements that would make no label.
    const auto counts = [&](int sw) {
        if (type == wtResults)
            return sw == CWindowFilter::showMemberNames || sw == CWindowFilter::showCableNames;
        if (type != wtModel)
            return sw == CWindowFilter::showMemberNames || sw == CWindowFilter::showGroupNames
                || sw == CWindowFilter::showCableNames;
        return true;
    };
    bool any = false;
    // The one-way action (on by default) labels only the members that are not two-way: with no
    // other switch on, the rest are passed over before their labels are made.
    bool oneWayOnly = false;
    if (kind == eeMember) {
        for (int sw : kMemberSwitches)
            if (sw != CWindowFilter::showOneWayAction)
                any = any || (counts(sw) && m_filter.flag(sw));
        // With one-way action as the only effective switch this is true and two-way members are
        // skipped early. Once names are on as well, any is true and all members go through.
        oneWayOnly = !any && type == wtModel && m_filter.flag(CWindowFilter::showOneWayAction);
    } else {
        for (int sw : kCableSwitches)
            any = any || (counts(sw) && m_filter.flag(sw));
    }
    if (!any && !oneWayOnly)
        return;
    const bool highlight = m_filter.flag(CWindowFilter::highlightReport);
    const CBVFont& font = ini.font().font(kFontGraphicLabels);
    const CNameFilter& names =
        m_filter.nameFilter(kind == eeMember ? CWindowFilter::memberNameFilter : CWindowFilter::cableNameFilter);
    // The alignment belongs to the shared text object. The loop leaves an element only by
    // continue, so the reset after it is always reached.
    m_text->SetHAlignment(CGLText::alignCenter);
    for (int i = 1, n = theModel.elements(kind, EScope::All).size(); i <= n; ++i) {
        const CElement* e = theModel.element(kind, i, EScope::All);
        // The cast is sound because oneWayOnly is set only when kind is eeMember.
        if (!e || (oneWayOnly && static_cast<const CMember*>(e)->oneWayAction() == eowTwoWay))
            continue;
        if (!e->node(1) || !e->node(2) || !lineElementShown(*e, names) || (highlight && !e->isSelected()))
            continue;
        const QStringList lines = kind == eeMember ? memberLabel(*static_cast<const CMember*>(e))
                                                   : cableLabel(*static_cast<const CCable*>(e));
        if (lines.isEmpty())
            continue;
        // The line the label stands by: its ends and its middle as drawn.
        CPoint3D ends[2], middle;
        if (type == wtResults) {
            // Result windows place the label on the stored result line and not on the model
            // position; an element without such a line of at least two points gets no label.
            const CGraphicsMember* g = resultGraphics(kind, i);
            if (!g || g->points().size() < 2)
                continue;
            const std::vector<CPoint3D>& p = g->points();
            ends[0] = p.front(), ends[1] = p.back();
            // With 5 points k is 2, the middle point itself; with 4 points k is 1 and the middle
            // lies halfway between points 1 and 2.
            const size_t k = (p.size() - 1) / 2;
            middle = p.size() % 2
                ? p[k]
                : CPoint3D(0.5 * (p[k].x + p[k + 1].x), 0.5 * (p[k].y + p[k + 1].y), 0.5 * (p[k].z + p[k + 1].z));
        } else if (kind == eeMember) {
            // The return value can be ignored: both nodes were checked above, and a missing node
            // is the only failure.
            memberEnds(*static_cast<const CMember*>(e), ends);
            middle =
                CPoint3D(0.5 * (ends[0].x + ends[1].x), 0.5 * (ends[0].y + ends[1].y), 0.5 * (ends[0].z + ends[1].z));
        } else {
            const std::vector<CPoint3D> shape = CableShape(*static_cast<const CCable*>(e), kCableSegments);
            ends[0] = shape.front(), ends[1] = shape.back();
            middle = shape[shape.size() / 2];
        }
        CPoint3D window, w0, w1;
        if (!GetScreenPtFrom3DPoint(middle, &window))
            continue;
        // Turned with the line as it shows on the window, never upside down.
        double angle = 0.0;
        // If an end cannot be projected, or both fall on the same window point, the angle stays 0
        // and the label is level. The minus sign is there because window y grows downward: a line
        // going 10 right and 10 up gives 45 degrees.
        if (GetScreenPtFrom3DPoint(ends[0], &w0) && GetScreenPtFrom3DPoint(ends[1], &w1)
            && (w0.x != w1.x || w0.y != w1.y))
            angle = std::atan2(-(w1.y - w0.y), w1.x - w0.x);
        // Brings the angle into the half turn from just above -90 up to 90 degrees: 135 becomes
        // -45. Straight down, -90, becomes 90, so upright lines read the same way whichever end
        // comes first; the small tolerance absorbs rounding there.
        if (angle > M_PI / 2 + 1e-9 || angle < -M_PI / 2 + 1e-9)
            angle += angle > 0 ? -M_PI : M_PI;
        m_text->ClearText();
        for (const QString& line : lines)
            m_text->AddLine(line);
        // The block stands beside the line, on its upper side, clear of it by a few pixels.
        const double half = 0.5 * m_text->boundingRect(m_device, font.face, font.size, 0, 0).height() + 3.0;
        // Moves the block's place square to the line: at 0 degrees straight up by half, at 90
        // degrees to the left by half.
        const double x = window.x - std::sin(angle) * half, y = window.y - std::cos(angle) * half;
        label({m_text->lines(), QPointF(std::lround(x), std::lround(y)), angle, m_text->hAlignment(),
               ini.color().color(kColorTitleText)},
              -1.0, false, slideAlongText(angle));
    }
    m_text->SetHAlignment(CGLText::alignLeft);
    m_text->ClearText();
}
