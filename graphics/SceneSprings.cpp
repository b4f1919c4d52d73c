// The scene's passes for springs (a helix or a spiral along the spring's direction, with labels),
// rigid diaphragms (translucent planes), steel connections (blocks and plates coloured by their
// group's design) and the bracing marks of design-group members in design windows.
#include "graphics/GraphicScene.h"

#include "QMTCore/Units.h"
#include "QMTCore/gui/GLDrawing.h"
#include "QMTCore/gui/GLShapes.h"
#include "QMTData/ConnectionGroup.h"
#include "QMTData/ConnectionManager.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/FontSection.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Ini.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Parameters.h"
#include "QMTData/Project.h"
#include "QMTData/Property.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/Spring.h"
#include "QMTData/SubNodes.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------------------------
// Springs

namespace {
// Turns the frame's x axis onto the spring's direction.
void turnToDirection(const CSpring& spring)
{
    // DirectionAngles yields the azimuth a and the elevation e in degrees. OpenGL applies the
    // later rotation first, so the x axis is tilted up by e and then swung round z by a, and ends
    // at (cos e cos a, cos e sin a, sin e). drawSpringLabels works out the same vector by hand, so
    // a change here must be repeated there.
    double a = 0, e = 0;
    DirectionAngles(spring.cosine(0), spring.cosine(1), spring.cosine(2), a, e);
    glRotated(a, 0, 0, 1);
    glRotated(e, 0, -1, 0);
}
} // namespace

// Returns an empty list when there is nothing to show, and drawSpringLabels then skips the spring.
// Model windows can give both name and stiffness; results windows give one value at most, with
// reactions taking precedence over displacements.
QStringList CGraphicScene::springLabel(const CSpring& spring) const
{
    QStringList lines;
    const bool units = m_filter.flag(CWindowFilter::showUnits);
    const bool rotational = spring.isRotational();
    if (m_filter.windowType() == wtModel) {
        if (m_filter.flag(CWindowFilter::showSpringNames))
            lines << spring.name();
        if (m_filter.flag(CWindowFilter::showSpringStiffness))
            lines << (spring.isInfinite() ? QStringLiteral("Infinite")
                                          : Units::show(rotational ? unRotationalStiffness : unForcePerLength,
                                                        spring.stiffness(), true));
    } else if (m_filter.windowType() == wtResults) {
        // The result case may be unset, and a spring may have no result in it; both end with no
        // lines.
        const CResultCase* rc = m_filter.resultCase();
        const CResult* r = rc ? rc->result(&spring) : nullptr;
        if (!r)
            return lines;
        // One component is read, edRX for a rotational spring and edX otherwise. The unit type
        // must switch with it: moment against force, angle against small length.
        const int dir = rotational ? edRX : edX;
        if (m_filter.showSpringReactions())
            lines << Units::show(rotational ? unMoment : unForce, r->force(dir, 1), units);
        else if (m_filter.showSpringDisplacements())
            lines << Units::show(rotational ? unAngle : unSmallLength, r->displacement(dir, 1), units);
    }
    return lines;
}

// Gives the point shared by glyph and label, so that both move together. The displaced position
// needs a results window, showDisplaced and a valid result case; otherwise the node's own
// coordinates serve. A spring without a node gets a default point, so callers check the node
// first.
CPoint3D CGraphicScene::springPosition(const CSpring& spring) const
{
    const CNode* node = spring.node();
    if (!node)
        return {};
    const CResultCase* rc = m_filter.resultCase();
    if (m_filter.windowType() == wtResults && m_filter.flag(CWindowFilter::showDisplaced) && rc && rc->isValid())
        return nodePosition(*node);
    return CPoint3D(node->x(), node->y(), node->z());
}

void CGraphicScene::drawSpringGeometry()
{
    const CNameFilter& names = m_filter.nameFilter(CWindowFilter::springNameFilter);
    // arrowSize is a model length that CViewCamera::updatePixelSizes derives from a size in
    // pixels. The helix is scaled by it, and drawSpringLabels uses the same length to find the
    // glyph's end.
    const double s = ini.graphics().arrowSize;
    glLineWidth(std::max(1.0f, ini.graphics().lineWidth));
    // Runs by index because the 1-based position i becomes part of the pick name.
    for (int i = 1; i <= theModel.elements(eeSpring, EScope::All).size(); ++i) {
        const auto* spring = static_cast<const CSpring*>(theModel.element(eeSpring, i, EScope::All));
        if (!spring || !spring->node() || !m_filter.isVisible(spring) || !names.passes(spring->name()))
            continue;
        const CPoint3D at = springPosition(*spring);
        // When picking, a spring is dropped only if both hit tests reject its position. The others
        // load their name before drawing, because OpenGL credits a hit to the name that is current
        // when the shape is drawn.
        if (m_picking) {
            const double p[1][3] = {{at.x, at.y, at.z}};
            if (!mayHitHull(p, 1, 0.0) && !mayHit(p[0], p[0], 50.0))
                continue;
            glLoadName(PickName(pickSpring, i));
        }
        const COLORREF c = selectionColor(kColorSpringSupports, spring->isSelected());
        SetGLColor(c);
        ApplyAmbientGLMaterial(c);
        glPushMatrix();
        glTranslated(at.x, at.y, at.z);
        turnToDirection(*spring);
        // The quarter turn is issued after turnToDirection, so it acts in the spring's own frame
        // and not about the model's z axis.
        if (spring->isRotational()) {
            glRotated(90.0, 0, 0, 1);
            DrawSpiral(3, s / 3.0);
        } else {
            DrawHelix(s, 4, s / 10.0);
        }
        glPopMatrix();
    }
}

void CGraphicScene::drawSpringLabels()
{
    if (!m_device || !m_text->isEnabled() || m_filter.windowType() == wtDesign)
        return;
    const CNameFilter& names = m_filter.nameFilter(CWindowFilter::springNameFilter);
    const double s = ini.graphics().arrowSize;
    for (CElement* element : theModel.elements(eeSpring, EScope::All)) {
        const auto* spring = static_cast<const CSpring*>(element);
        if (!spring || !spring->node() || !m_filter.isVisible(spring) || !names.passes(spring->name()))
            continue;
        const QStringList lines = springLabel(*spring);
        if (lines.isEmpty())
            continue;
        // Along the spring: from its node to the end of its glyph.
        const CPoint3D at = springPosition(*spring);
        // Must match the direction turnToDirection gives the glyph, here in radians for the C++
        // functions. With a = 90, e = 0 and s = 2 the end lies 2 along y from the node.
        double a = 0, e = 0;
        DirectionAngles(spring->cosine(0), spring->cosine(1), spring->cosine(2), a, e);
        const double ar = a * M_PI / 180.0, er = e * M_PI / 180.0;
        const CPoint3D end(at.x + s * std::cos(er) * std::cos(ar), at.y + s * std::cos(er) * std::sin(ar),
                           at.z + s * std::sin(er));
        // Both points must project to the screen, since the slope of the text comes from the line
        // between them.
        CPoint3D p1, p2;
        if (!GetScreenPtFrom3DPoint(at, &p1) || !GetScreenPtFrom3DPoint(end, &p2))
            continue;
        // Screen y grows downwards, hence the minus sign. From (100, 100) to (60, 60) the angle is
        // atan2(40, -40), or 135 degrees, and the half turn below brings it to -45, which reads
        // from left to right.
        double angle = std::atan2(-(p2.y - p1.y), p2.x - p1.x);
        if (angle > M_PI / 2 || angle < -M_PI / 2)
            angle += angle > 0 ? -M_PI : M_PI; // never upside down
        // m_text is shared between labels, so the lines of the previous spring must go before
        // these are added.
        m_text->ClearText();
        for (const QString& line : lines)
            m_text->AddLine(line);
        label({m_text->lines(), QPointF(int(p2.x), int(p2.y)), angle, m_text->hAlignment(),
               ini.color().color(kColorNodes)},
              -1.0, false, slideAlongText(angle));
    }
    m_text->ClearText();
}

void CGraphicScene::drawSprings()
{
    trace("drawSprings");
    if (!m_filter.CanShowSprings() || theModel.elements(eeSpring, EScope::All).size() == 0)
        return;
    // A results window without a result case draws neither glyphs nor labels.
    if (m_filter.windowType() == wtResults && !m_filter.resultCase())
        return;
    DisableGLLighting();
    // The pick pass leaves springs out by position and loads names, so it differs from the normal
    // drawing and bypasses drawCompiled. It draws no labels, so a spring is picked by its glyph.
    if (m_picking) {
        drawSpringGeometry();
        return;
    }
    drawCompiled(
        cpSprings, [this] { drawSpringGeometry(); }, planarPassKey(true));
    // Labels are placed from projected screen points, which change with the view, so they stay
    // outside the callback handed to drawCompiled.
    drawSpringLabels();
}

// ---------------------------------------------------------------------------------------------
// Rigid diaphragms

void CGraphicScene::drawDiaphragm(const CRigidDiaphragm& diaphragm) const
{
    // The plane's axes: the normal, and the two that span the plane.
    const int normal = diaphragm.normalDirection() == 1 ? 1 : diaphragm.normalDirection() == 2 ? 2 : 0;
    // Stepping in a cycle keeps u, v and the normal right-handed: normal 1 (y) gives u = 2 (z) and
    // v = 0 (x). A normal direction other than 1 or 2 counts as x.
    const int u = (normal + 1) % 3, v = (normal + 2) % 3;
    // Builds a rectangle square to the normal at the coordinate along. The corners go round its
    // edge in order; swapping two neighbours would make the outline cross itself.
    const auto quad = [&](double along, double u0, double u1, double v0, double v1) {
        CPoint3D c[4];
        const double uu[4] = {u0, u1, u1, u0}, vv[4] = {v0, v0, v1, v1};
        for (int k = 0; k < 4; ++k) {
            double p[3];
            p[normal] = along, p[u] = uu[k], p[v] = vv[k];
            c[k] = CPoint3D(p[0], p[1], p[2]);
        }
        DrawQuadPlate(c, 0.0);
    };
    const auto coord = [](const CCoordinate& p, int k) { return k == 0 ? p.x() : k == 1 ? p.y() : p.z(); };
    if (!diaphragm.simple()) {
        // A small square about each of its nodes.
        const double s = ini.graphics().symbolSize;
        // Each square has sides of 2s and sits at its node's own coordinate along the normal, not
        // at planeCoordinate. Without nodes this kind draws nothing.
        for (int i = 1; i <= diaphragm.nodes(); ++i)
            if (const CNode* n = diaphragm.node(i))
                quad(coord(*n, normal), coord(*n, u) - s, coord(*n, u) + s, coord(*n, v) - s, coord(*n, v) + s);
        return;
    }
    // One rectangle over its nodes, or over the model when it has none.
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    // The first node replaces the inverted starting limits; they stay inverted when there is no
    // node.
    for (int i = 1; i <= diaphragm.nodes(); ++i)
        if (const CNode* n = diaphragm.node(i))
            for (int k = 0; k < 3; ++k)
                lo[k] = std::min(lo[k], coord(*n, k)), hi[k] = std::max(hi[k], coord(*n, k));
    // lo above hi means that no node was met.
    if (lo[0] > hi[0]) {
        const CCoordinate a = theModel.minimumCoordinate(), b = theModel.maximumCoordinate();
        for (int k = 0; k < 3; ++k)
            lo[k] = coord(a, k), hi[k] = coord(b, k);
    }
    // Stops only when the rectangle is flat in both directions. Nodes in one line along u or v
    // leave it one dimension, and it is still drawn.
    if (!(hi[u] > lo[u]) && !(hi[v] > lo[v]))
        return;
    // The plane's own coordinate places the rectangle; the spread of the nodes along the normal
    // plays no part. With a y normal, nodes at x 0 to 120 and z 0 to 240 give u from 0 to 240 and
    // v from 0 to 120.
    quad(diaphragm.planeCoordinate(), lo[u], hi[u], lo[v], hi[v]);
}

void CGraphicScene::drawDiaphragmGeometry()
{
    const bool highlight = m_filter.flag(CWindowFilter::highlightReport);
    const int n = theModel.rigidDiaphragms(EScope::All).size();
    // Pass 0 draws the outlines and pass 1 the fills. Picking starts at pass 1, so a diaphragm is
    // hit over its area and drawn once.
    for (int pass = m_picking ? 1 : 0; pass < 2; ++pass) {
        const bool wire = pass == 0;
        if (wire)
            StartWireframeDrawing(std::max(1.0f, ini.graphics().lineWidth));
        else
            StartSolidDrawing(gPlatePolygonOffset);
        const bool translucent = !wire && ini.graphics().transparency;
        if (translucent)
            EnableGLTransparency();
        for (int i = 1; i <= n; ++i) {
            const CRigidDiaphragm* d = theModel.rigidDiaphragm(i, EScope::All);
            if (!d || !m_filter.isVisible(d))
                continue;
            if (m_picking)
                glLoadName(PickName(pickRigidDiaphragm, i));
            // With highlightReport on the test is reversed: s marks the diaphragms that are not
            // selected, and these take the unhighlighted colour below.
            const bool s = highlight ? !d->isSelected() : d->isSelected();
            COLORREF c = ini.color().color(kColorRigidDiaphragms);
            // Without highlighting, an unselected diaphragm has an inverse outline round a plain
            // fill, and a selected one a plain outline round a fill in the selection colour.
            if (wire)
                c = s ? c : InverseColor(c);
            else if (s)
                c = selectedColor(c);
            if (highlight && s)
                c = ini.color().color(kColorUnHighlighted);
            // Only the fill is see-through, and only when the transparency setting is on; the
            // outline keeps full opacity.
            SetGLColor(c, translucent ? 0.35f : 1.0f);
            ApplyAmbientGLMaterial(c, translucent ? 0.35f : 1.0f);
            drawDiaphragm(*d);
        }
        // Transparency goes off before the matching End call, the reverse of the order in which
        // the pass was set up.
        if (translucent)
            DisableGLTransparency();
        if (wire)
            EndWireframeDrawing();
        else
            EndSolidDrawing();
    }
}

void CGraphicScene::drawRigidDiaphragms()
{
    trace("drawRigidDiaphragms");
    if (!m_filter.flag(CWindowFilter::showRigidDiaphragms) || theModel.rigidDiaphragms(EScope::All).size() == 0)
        return;
    if (m_filter.windowType() == wtResults && !m_filter.resultCase())
        return;
    DisableGLLighting();
    if (m_picking) {
        drawDiaphragmGeometry();
        return;
    }
    drawCompiled(
        cpDiaphragms, [this] { drawDiaphragmGeometry(); }, planarPassKey(true));
}

// ---------------------------------------------------------------------------------------------
// Steel connections

namespace {

// The end (1 or 2) at which a connection's member frames into another member: the end whose node
// another member uses (end 1 when both or neither do), and that other member.
int framedEnd(const CMember& member, const CMember** other)
{
    *other = nullptr;
    // End 1 is tried first, so it wins when both ends are shared. When no other member is found,
    // other stays null, and the caller must test it before use.
    for (int end = 1; end <= 2; ++end) {
        const CNode* node = member.node(end);
        if (!node)
            continue;
        // The elements at a node can be of other types and can include the member itself, so both
        // tests are needed.
        for (int k = 1; k <= theModel.elementsAt(node, EScope::All); ++k) {
            const CElement* e = theModel.elementAt(node, k, EScope::All);
            if (e && e != &member && e->elementType() == eeMember) {
                *other = static_cast<const CMember*>(e);
                return end;
            }
        }
    }
    return 1;
}

// A box between local corners (x0, y0, z0) and (x1, y1, z1) of a member's frame at a point.
void localBox(const double m[3][3], const CPoint3D& at, double x0, double x1, double y0, double y1, double z0,
              double z1, bool wire)
{
    // Moves to the point, turns to the member's axes, then shifts to the middle of the box along
    // those axes. The push and pop keep this from reaching the next shape.
    glPushMatrix();
    glTranslated(at.x, at.y, at.z);
    // OpenGL reads the 16 values column by column, so the rows of m become the axes of the frame:
    // m[0] is the direction of local x, m[1] of y and m[2] of z. drawBraceMark builds the same
    // matrix.
    const GLdouble frame[16] = {m[0][0], m[0][1], m[0][2], 0, m[1][0], m[1][1], m[1][2], 0,
                                m[2][0], m[2][1], m[2][2], 0, 0,       0,       0,       1};
    glMultMatrixd(frame);
    glTranslated(0.5 * (x0 + x1), 0.5 * (y0 + y1), 0.5 * (z0 + z1));
    // DrawBox takes half sizes about the origin. The absolute values matter because drawConnection
    // passes falling x values for end 2: -6 and -12 give a centre at -9 and a half length of 3.
    DrawBox(0.5 * std::abs(x1 - x0), 0.5 * std::abs(y1 - y0), 0.5 * std::abs(z1 - z0), wire);
    glPopMatrix();
}

} // namespace

COLORREF CGraphicScene::connectionColor(const CConnectionGroup* group)
{
    const COLORREF steel = ini.color().color(kColorSteelConnections);
    // drawConnectionGeometry passes a null group for connections on the waiting list.
    if (!group)
        return LightenColor(steel);
    // A valid design of the group without a unity value of its own keeps the steel colour.
    return steel;
}

void CGraphicScene::drawConnection(const CConnection& connection, const CConnectionGroup* group, bool selected)
{
    const CMember* member = connection.member();
    // Both nodes are required: framedEnd can answer 1 without having found another member, and the
    // node of the returned end is used below without a further test.
    if (!member || !member->node(1) || !member->node(2))
        return;
    COLORREF c = connectionColor(group);
    if (selected)
        c = selectedColor(c);
    const bool waiting = group == nullptr;
    glLineWidth(selected ? 4.0f : 1.0f);
    // A waiting connection is dashed and unlit. Lighting is not switched on again here, so waiting
    // connections have to be drawn after the grouped ones, as drawConnectionGeometry does.
    if (waiting) {
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(4, 0xAAAA);
        glDisable(GL_LIGHTING);
    }
    SetGLColor(c);
    ApplyAmbientGLMaterial(c);
    double m[3][3];
    member->OrientationMatrix(m);
    const CMember* other = nullptr;
    const int end = framedEnd(*member, &other);
    const CNode* node = member->node(end);
    const CPoint3D at(node->x(), node->y(), node->z());
    // The lower limit of 1 keeps the shape visible when the section has no depth or width.
    const double depth = std::max(member->property(1).depth(), 1.0), width = std::max(member->property(1).width(), 1.0);
    const bool rendered = m_filter.flag(CWindowFilter::pictureView);
    for (bool wire : {true, false}) {
        // Leaving before StartSolidDrawing keeps the Start and End calls paired.
        if (!wire && waiting)
            break; // a waiting connection is its outline only
        if (!wire)
            StartSolidDrawing(gMemberPolygonOffset);
        // A shear connection is a block centred on the node, 2 long and reaching a full depth and
        // width to each side, so it stands out beyond the section.
        if (connection.connectionTool() == ectShear) {
            localBox(m, at, -1.0, 1.0, -depth, depth, -width, width, wire);
        } else {
            // A plate along the member from its end, clear of the member it frames into.
            double o = rendered && other ? 0.5 * other->property(1).depth() : 0.0;
            // The plate is 6 long. In picture view it starts clear of the other member: a depth of
            // 12 there gives o = 6 and a plate from 6 to 12. Otherwise it starts at the node.
            double x0 = o, x1 = o + 6.0;
            // Local x runs from node 1 to node 2, so at end 2 the plate must extend towards
            // negative x to lie on the member.
            if (end == 2)
                x0 = -x0, x1 = -x1;
            // With beam tops at the nodes the section hangs below the node line, so the plate
            // moves down by half a depth: a depth of 10 puts it from -9 to -1 in local y instead
            // of -4 to 4.
            const double centre = theProject.beamTopAtNodes() ? -0.5 * depth : 0.0;
            localBox(m, at, x0, x1, centre - 0.4 * depth, centre + 0.4 * depth, -0.25, 0.25, wire);
        }
        if (!wire)
            EndSolidDrawing();
    }
    // Stipple and line width are global OpenGL state and would carry over to whatever is drawn
    // next.
    if (waiting)
        glDisable(GL_LINE_STIPPLE);
    glLineWidth(std::max(1.0f, ini.graphics().lineWidth));
}

void CGraphicScene::drawConnectionGeometry()
{
    // With toggleGroups on, a selected group makes each of its connections look selected.
    const bool groupSelection = m_filter.flag(CWindowFilter::toggleGroups);
    for (int g = 1; g <= theConnectionManager.groups(false); ++g) {
        const CConnectionGroup* group = theConnectionManager.group(g, false);
        if (!group)
            continue;
        for (int k = 1; k <= group->connectionCount(); ++k) {
            const CConnection* c = group->connection(k);
            if (!c)
                continue;
            if (m_picking) {
                // The pick name stands for group and position together. Without a name the
                // connection is not drawn, since its hits would be credited to the name loaded
                // before it.
                const std::uint32_t name = m_pickNames.connectionName(g, k);
                if (!name)
                    continue;
                glLoadName(name);
            }
            drawConnection(*c, group, c->isSelected() || (groupSelection && group->isSelected()));
        }
    }
    for (int k = 1; k <= CConnectionGroup::waitingListCount(false); ++k) {
        const CConnection* c = CConnectionGroup::waitingListConnection(k, false);
        if (!c)
            continue;
        // With no group to tell them apart, the position in the waiting list alone makes the name.
        if (m_picking)
            glLoadName(PickName(pickWaitingConnection, k));
        drawConnection(*c, nullptr, c->isSelected());
    }
}

void CGraphicScene::drawConnections()
{
    trace("drawConnections");
    if (!m_filter.flag(CWindowFilter::showSteelConnections)
        || (theConnectionManager.groups(false) == 0 && CConnectionGroup::waitingListCount(false) == 0))
        return;
    if (m_filter.windowType() == wtResults && !m_filter.resultCase())
        return;
    // Lighting needs both picture view and the setting. It is applied only after the pick branch,
    // since selection records names and depths, not colours.
    const bool lit = m_filter.flag(CWindowFilter::pictureView) && ini.graphics().lighting;
    DisableGLLighting();
    if (m_picking) {
        drawConnectionGeometry();
        return;
    }
    if (lit)
        ApplyDefaultGLLight();
    drawCompiled(
        cpConnections, [this] { drawConnectionGeometry(); }, planarPassKey(false));
    DisableGLLighting();
}

// ---------------------------------------------------------------------------------------------
// Bracing

std::vector<double> CGraphicScene::BracePoints(int type, double length, double lu, const std::vector<double>& fractions,
                                               const std::vector<double>& nodes)
{
    // The results are fractions of the length from node 1, one for each mark. Types 1, 4, 5 and 6
    // set a number of equal bays and share the loop at the end; the others return directly.
    std::vector<double> at;
    int bays = 0;
    switch (type) {
    case 1:
        // A length of 240 with lu = 100 gives 2.4, rounded up to 3 bays, so that no bay is longer
        // than lu. The 1e-9 keeps an exact division such as 240 / 80 at 3 bays when rounding
        // leaves it slightly above. A zero or negative lu gives no marks.
        bays = lu > 0 && length > 0 ? int(std::ceil(length / lu - 1e-9)) : 0;
        break;
    case 2:
        // Fractions at or beyond the member's ends are dropped.
        for (double f : fractions)
            if (f > 0 && f < 1)
                at.push_back(f);
        return at;
    case 3:
        return {0.4}; // continuous: one double-headed mark
    case 4:
        bays = 3;
        break;
    case 5:
        bays = 4;
        break;
    case 6:
        bays = 2;
        break;
    case 7:
        // Passed on as they are, so a node clamped to 0 or 1 by drawBracingGeometry is marked too.
        return nodes;
    default:
        return at;
    }
    // Bays have one inner point fewer than their number: 4 bays give 0.25, 0.5 and 0.75, and a
    // single bay gives none.
    for (int b = 1; b < bays && bays >= 2; ++b)
        at.push_back(double(b) / bays);
    return at;
}

void CGraphicScene::drawBraceMark(const CMember& member, int location, double offset, double a, bool both) const
{
    // The nodes are used without a test, so the caller must have checked them, as
    // drawBracingGeometry does.
    const CNode* n1 = member.node(1);
    const CNode* n2 = member.node(2);
    double m[3][3];
    member.OrientationMatrix(m);
    const double dx = n2->x() - n1->x(), dy = n2->y() - n1->y(), dz = n2->z() - n1->z();
    glPushMatrix();
    glTranslated(n1->x() + dx * offset, n1->y() + dy * offset, n1->z() + dz * offset);
    const GLdouble frame[16] = {m[0][0], m[0][1], m[0][2], 0, m[1][0], m[1][1], m[1][2], 0,
                                m[2][0], m[2][1], m[2][2], 0, 0,       0,       0,       1};
    glMultMatrixd(frame);
    if (location == 0 || location == 1) {
        // Top and bottom flange bracing: across the member, off its axis to one side or the other.
        glTranslated(0, location == 0 ? a : -a, 0);
        // The two turns lay the shaft along local z and spread the head along the member.
        glRotated(90.0, 0, 0, 1);
        glRotated(90.0, 0, 1, 0);
    } else {
        // Other locations stay on the member's axis, with the shaft coming in along local y.
        glRotated(90.0, 0, 0, 1);
    }
    const double L = a;
    const float w = std::max(1.0f, ini.graphics().lineWidth);
    StartSolidDrawing(5.0);
    glBegin(GL_TRIANGLES);
    // The tip is at the origin, so the arrow touches the brace point, and the shaft below runs
    // back from it to -L.
    glVertex3d(0, 0, 0), glVertex3d(-0.4 * L, -0.3 * L, 0), glVertex3d(-0.4 * L, 0.3 * L, 0);
    glEnd();
    EndSolidDrawing();
    glLineWidth(1.5f * w);
    glBegin(GL_LINES);
    glVertex3d(-L, 0, 0), glVertex3d(0, 0, 0);
    glEnd();
    if (both) {
        glLineWidth(w);
        glBegin(GL_LINES);
        // Two open heads pointing outwards. For L = 10 the head at 7.5 has strokes ending at 5.5,
        // 1.5 to either side.
        for (double x : {0.75 * L, -0.75 * L}) {
            const double s = x > 0 ? 1.0 : -1.0;
            glVertex3d(x, 0, 0), glVertex3d(x - s * 0.2 * L, 0.15 * L, 0);
            glVertex3d(x, 0, 0), glVertex3d(x - s * 0.2 * L, -0.15 * L, 0);
        }
        glEnd();
    }
    glLineWidth(w);
    glPopMatrix();
}

void CGraphicScene::drawBracingGeometry()
{
    const bool rendered = m_filter.flag(CWindowFilter::pictureView);
    const double brace = ini.graphics().braceSize;
    // Set once for the whole pass, since drawBraceMark sets no colour itself.
    SetGLColor(ini.color().color(kColorMemberBracing));
    ApplyAmbientGLMaterial(ini.color().color(kColorMemberBracing));
    for (int g = 1; g <= theGroupManager.groups(false); ++g) {
        const CDesignGroup* group = theGroupManager.group(g, false);
        const CParameters* parameters = group ? group->parameters() : nullptr;
        if (!parameters)
            continue;
        for (int k = 1; k <= group->members(); ++k) {
            const CMember* member = group->member(k);
            if (!member || !member->node(1) || !member->node(2) || !m_filter.isVisible(member)
                || member->material().isConcrete())
                continue;
            const double length = member->length();
            // The negated comparison also skips a NaN length, which would spoil the division
            // below.
            if (!(length > 0))
                continue;
            // The member's nodes between its ends, as fractions of its length.
            std::vector<double> nodes;
            const TPointerArray<CNode> sub = member->exposedSubNodes(false);
            // GetAt counts from 1 and a null ends the loop. A node 60 from node 1 on a member 240
            // long becomes 0.25; the clamp holds rounding errors within the member.
            for (int s = 1; const CNode* n = sub.GetAt(s); ++s)
                nodes.push_back(std::clamp(n->distanceTo(*member->node(1)) / length, 0.0, 1.0));
            for (int location = 0; location < eblCount; ++location) {
                const CBracing& b = parameters->bracing(location);
                // The mark follows the section in picture view and braceSize otherwise. Locations
                // 0 and 1, which are moved off the axis by a, get more: a depth of 20 gives 15,
                // raised to 17.25, and a braceSize of 2 gives 6, doubled to 12.
                double a = rendered ? 0.75 * member->property(1).depth() : 3.0 * brace;
                if (location < 2)
                    a *= rendered ? 1.15 : 2.0;
                if (!(a > 0))
                    continue;
                // Type 3 is the continuous case, for which BracePoints returns a single point.
                const bool both = b.braceType() == 3;
                for (double at : BracePoints(b.braceType(), length, b.lu(), b.getFractions(), nodes))
                    drawBraceMark(*member, location, at, a, both);
            }
        }
    }
}

void CGraphicScene::drawBracing()
{
    trace("drawBracing");
    // Bracing is drawn in design windows only, and its marks load no pick names.
    if (m_filter.windowType() != wtDesign || !m_filter.flag(CWindowFilter::showBraceLocations)
        || theGroupManager.groups(false) == 0)
        return;
    DisableGLLighting();
    drawCompiled(
        cpBracing, [this] { drawBracingGeometry(); }, planarPassKey(true));
}
