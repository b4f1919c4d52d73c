/*
 * Draws the symbols and value labels of loads on nodes, rigid diaphragms, members, plates, areas,
 * area sides and moving along members. A glyph's constructor turns its load into a place and a
 * direction; draw() then makes the geometry, the label or both, as the bits in parts ask. Rows of
 * arrows work out their label anchors even when no geometry is wanted, so a pass for labels alone
 * puts them at the same places. Symbols are built in a local frame on the OpenGL matrix stack, and
 * label points are projected with the matrices then in force, so the view must be set up before
 * draw() is called.
 */
#include "graphics/LoadGlyphs.h"

#include "graphics/LabelPass.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/Units.h"
#include "QMTCore/gui/GLArrows.h"
#include "QMTCore/gui/GLDrawing.h"
#include "QMTCore/gui/GLText.h"
#include "QMTData/Area.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaSide.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/CrossSection.h"
#include "QMTData/FontSection.h"
#include "QMTData/Ini.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/RigidDiaphragmLoad.h"
#include "QMTData/WindowFilter.h"

#include <QPaintDevice>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

// Read from the settings each time one is made, so a change of settings shows at the next draw.
CLoadDrawingSizes::CLoadDrawingSizes()
{
    const CGraphicsSection& g = ini.graphics();
    LL = g.arrowSize;
    LW = g.largeWidth;
    // A line width below 1 is raised to 1: a setting of 0.5 draws with 1, a setting of 3 with 3.
    SW = std::max(1.0f, g.lineWidth);
    smallWidth = g.braceSize;
}

namespace {

constexpr double kDegrees = 180.0 / M_PI;

CPoint3D nodePoint(const CNode* n)
{
    return n ? CPoint3D(n->x(), n->y(), n->z()) : CPoint3D();
}

// The turn of a glyph built along local x (forces) or about local z (moments) to its direction:
// its angle in radians and its axis; false (no turn) for X, about Z and other codes.
bool directionTurn(int direction, double& angle, CVector3D& axis)
{
    struct Turn
    {
        int direction;
        double angle;
        CVector3D axis;
    };
    // Each turn carries the glyph's own axis onto the wanted one. For forces +90 degrees about z
    // takes x to y, and -90 about y takes x to z. For moments +90 about y takes z to x, and -90
    // about x takes z to y.
    static const Turn kTurns[] = {{edY, M_PI / 2, {0, 0, 1}},
                                  {edZ, -M_PI / 2, {0, 1, 0}},
                                  {edRX, M_PI / 2, {0, 1, 0}},
                                  {edRY, -M_PI / 2, {1, 0, 0}}};
    for (const Turn& t : kTurns)
        if (t.direction == direction) {
            angle = t.angle, axis = t.axis;
            return true;
        }
    return false;
}

// Multiplies the turn into the current matrix, so callers put it between a push and a pop;
// otherwise the turns of successive glyphs would add up.
void turnToDirection(int direction)
{
    double angle = 0;
    CVector3D axis;
    if (directionTurn(direction, angle, axis))
        glRotated(angle * kDegrees, axis.x, axis.y, axis.z);
}

// The axis (0 x, 1 y, 2 z) a direction acts along or about.
int axisOf(int direction)
{
    switch (direction) {
    case edY:
    case edRY:
        return 1;
    case edZ:
    case edRZ:
        return 2;
    default:
        return 0;
    }
}

// Answers a reference, so a caller can change one coordinate in place.
double& component(CVector3D& v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

const CBVFont& labelFont()
{
    return ini.font().font(kFontGraphicLabels);
}

// Sets the renderer's one line (none for an empty text).
void setText(CGLText* text, const QString& line)
{
    text->ClearText();
    if (!line.isEmpty())
        text->AddLine(line);
}

// Draws the renderer's text at a window point, turned, with the alignment. In a picture whose
// labels are placed together (an open label pass) the text goes there instead, ranked by the
// load's size and free to slide along its own line or stand beside it.
void drawTextAt(const QPaintDevice* device, CGLText* text, double x, double y, double angle, int alignment,
                COLORREF colour, double rank = 0.0)
{
    // Leaves before the alignment is touched, so an empty label changes nothing in the shared
    // renderer.
    if (text->lines().isEmpty())
        return;
    const CBVFont& font = labelFont();
    text->SetHAlignment(alignment);
    // Recorded ahead of the branch, so the record is the same whether the text is drawn now or
    // handed to the label pass.
    RecordGL("Text", {std::floor(x), std::floor(y), angle, double(colour)}, {}, text->lines());
    if (CLabelPass* pass = CLabelPass::current(); pass && pass->isOpen() && text->isEnabled()) {
        // The angle runs counter-clockwise but window y runs down, so the sine is negated: 90
        // degrees gives (0, -1), up the window. The label may slide 120 pixels both ways, and
        // since keep is false it is left out when its nearest places are taken.
        pass->add({text->lines(), QPointF(std::floor(x), std::floor(y)), angle, alignment, colour}, rank, false,
                  CLabelLayout::Slide{{std::cos(angle), -std::sin(angle)}, 120.0, true, true});
        return;
    }
    text->Draw(device, font.face, font.size, colour, int(std::floor(x)), int(std::floor(y)), angle, 1);
}

// The label between two anchors (current frame): at their midpoint, turned along a -> b, centred.
// The text stands clear of the segment on the side away from the loaded object's point `away` (the
// renderer centres text on its point both ways, so the segment would strike through it).
void labelBetween(const QPaintDevice* device, CGLText* text, const CPoint3D& a, const CPoint3D& b, COLORREF colour,
                  const CPoint3D& away)
{
    if (text->lines().isEmpty())
        return;
    CPoint3D wa, wb, wo;
    if (!GetScreenPtFrom3DPoint(a, &wa) || !GetScreenPtFrom3DPoint(b, &wb))
        return;
    // The y difference is negated because window y runs down: from (100, 200) to (200, 100) the
    // angle is atan2(100, 100), 45 degrees, a rising text. An angle of 135 degrees then becomes
    // -45, the same line read from the other end. The small tolerance keeps a vertical segment
    // from flipping through rounding.
    double angle = std::atan2(-(wb.y - wa.y), wb.x - wa.x);
    // Along the same line but never upside down.
    if (angle > M_PI / 2 + 1e-9)
        angle -= M_PI;
    else if (angle < -M_PI / 2 - 1e-9)
        angle += M_PI;
    double x = std::floor((wa.x + wb.x) * 0.5), y = std::floor((wa.y + wb.y) * 0.5);
    // When the away point cannot be projected there is no side to choose, and the text stays on
    // the segment's midpoint.
    if (GetScreenPtFrom3DPoint(away, &wo)) {
        // Half a line's height and a little, across the segment.
        const double dpi = device ? device->logicalDpiY() * device->devicePixelRatioF() : 96.0;
        // The font size is turned from points into pixels. Size 12 at 96 dpi and a print scale of
        // 1 gives 0.5 * 12 * 96 / 72 = 8, and 2 more make a shift of 10 pixels.
        const double shift = 0.5 * labelFont().size * dpi / 72.0 * text->printScale() + 2.0;
        double nx = std::sin(angle), ny = std::cos(angle); // across the segment, window y down
        // For level text the normal is (0, 1), down the window. An away point below the midpoint
        // makes the product positive, so the normal is reversed and the text moves up, away from
        // the loaded object.
        if (nx * (wo.x - x) + ny * (wo.y - y) > 0)
            nx = -nx, ny = -ny;
        x = std::floor(x + nx * shift), y = std::floor(y + ny * shift);
    }
    drawTextAt(device, text, x, y, angle, CGLText::alignCenter, colour);
    // The renderer keeps its alignment from one text to the next, so it is put back to left for
    // whoever uses it after this.
    text->SetHAlignment(CGLText::alignLeft);
}

// A null renderer counts as values switched off, so callers may use text without another test once
// this has answered true.
bool showValues(const CWindowFilter& filter, const CGLText* text)
{
    return text && filter.flag(CWindowFilter::showLoadValues);
}

// One row of arrows along a stretch (member and side loads): in global directions the arrows at
// p0 + axis * step * i, their heads LW short of the axis, and an outline through their tails.
struct GlobalRow
{
    CPoint3D p0;
    CVector3D axis, localX, localY;
    int direction = 2;
    // h0 and h1 are the signed arrow lengths at the start and the end of the stretch, step the
    // spacing between arrows. L is the length a fraction of 1 stands for; it divides in fraction()
    // and so must not be 0.
    double span = 0, step = 0, h0 = 0, h1 = 0, L = 1, LW = 0;
    int n = 0;
    bool point = false, wavy = false;
    float w = 1;

    // The length at arrow i, interpolated between the ends, as a part of L. With h0 = 2, h1 = 4,
    // span = 10, step = 2.5 and L = 4, arrow 2 gives (2 + 0.2 * 5) / 4 = 0.75. A row without a
    // span takes h0 alone, which avoids dividing by zero.
    double fraction(int i) const { return span > 0 ? (h0 + (h1 - h0) / span * step * i) / L : h0 / L; }

    // One arrow of fraction s at the origin, turned to the direction, its head LW short of the
    // origin (of the member's axis, or beside it along local y for an axial load).
    void arrow(double s, bool axial) const
    {
        // The turn has to come before the shift: for a force, local x then runs along the load,
        // and the shift moves the head back along the arrow itself.
        turnToDirection(direction);
        glTranslated(-sign(s) * LW, 0, 0);
        if (axial)
            glTranslated(0, LW, 0);
        if (isRotation(direction)) {
            DrawLineMomentArrow(s * L, w, false);
            return;
        }
        // The shaft loses the length the head was moved back by, so the tail stays s * L from the
        // axis. With L = 10, s = 0.5 and LW = 1 the head is 1 away, the shaft is 4 long and the
        // tail is at 5, where the outline passes.
        const double len = s * L - sign(s) * LW;
        if (wavy)
            DrawWiggleLine(len, w, 10);
        else
            DrawLineArrow(len, w, true, true);
    }

    // Draws the row (geometry) and answers the label's anchors (model points).
    void run(bool geometry, CPoint3D& anchor1, CPoint3D& anchor2)
    {
        const bool rotation = isRotation(direction);
        // A global load parallel to the stretch would draw its arrows on top of it, so the whole
        // row moves LW to the side along local y. This changes p0 of the row itself, so run() is
        // meant to be called once for a row.
        if ((direction == edX && localX.is_parallel(CVector3D(1, 0, 0)))
            || (direction == edY && localX.is_parallel(CVector3D(0, 1, 0)))
            || (direction == edZ && localX.is_parallel(CVector3D(0, 0, 1))))
            p0 = p0 + localY * LW;
        // A point row has n = 1 and starts at 1, which gives one arrow at p0. Other rows run from
        // 0 to n and give n + 1 arrows, one of them at each end of the stretch.
        if (geometry)
            for (int i = point ? 1 : 0; i <= n; ++i) {
                const CPoint3D at = p0 + axis * (step * (point ? 0 : i));
                glPushMatrix();
                glTranslated(at.x, at.y, at.z);
                arrow(fraction(i), false);
                glPopMatrix();
            }
        CVector3D P0(0, 0, 0);
        CVector3D P1 = localX * span;
        const int a = axisOf(direction);
        // Tails lie against the load: a downward Y load with h0 = -10 puts its tail at +10, above
        // the stretch. P0 and P1 are relative to p0, which is why the outline below is drawn after
        // a translation to p0.
        component(P0, a) -= h0;
        component(P1, a) -= h1;
        CVector3D lift(0, 0, 0);
        // The anchors stand a twentieth of L from the tails, towards the positive axis whatever
        // the load's sign. With L = 10 and h0 = 10 the tail is at -10 and the anchor at -9.5.
        component(lift, a) = 0.05 * L;
        anchor1 = p0 + P0 + lift;
        anchor2 = p0 + P1 + lift;
        if (geometry && !rotation) {
            glPushMatrix();
            glTranslated(p0.x, p0.y, p0.z);
            DrawLines({CPoint3D(P0.x, P0.y, P0.z), CPoint3D(P1.x, P1.y, P1.z)});
            glPopMatrix();
        }
    }
};

// The local y axis of a straight stretch as a member along it would have it: in the vertical
// plane through the stretch (global Y up), or along global X... for a vertical stretch, with local
// z along global Z.
CVector3D localYOf(const CVector3D& x)
{
    // For x along global X the cross product gives z = (0, 0, 1) and then y = (0, 1, 0). For a
    // stretch pointing straight up the product vanishes, normalize() fails and z is set to global
    // Z, which makes y = (-1, 0, 0).
    CVector3D z = x.cross(CVector3D(0, 1, 0));
    if (!z.normalize(MEMBER_VERTICAL_TOLERANCE))
        z = CVector3D(0, 0, 1);
    CVector3D y = z.cross(x);
    y.normalize();
    return y;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Nodal loads

CNodalLoadGlyph::CNodalLoadGlyph(const CNodalLoad* l) : load(l)
{
    // A null load leaves the glyph unset, and draw() then does nothing.
    if (!load)
        return;
    position = nodePoint(load->node());
    direction = load->direction();
    const bool negative = load->magnitude(0) < 0;
    // X and about Z need no turn for a positive load, yet they still get the y axis: the half turn
    // for a negative load needs an axis that reverses both the arrow's x and the moment's z.
    double angle = 0;
    if (directionTurn(direction, angle, turnAxis))
        turnAngle = float(angle);
    else if (direction == edX || direction == edRZ)
        turnAxis = CVector3D(0, 1, 0), turnAngle = 0;
    else
        return; // another code: no turn
    // The sign is shown by half a turn more, not by a negative length. A Z load has -90 degrees
    // about y; when negative this becomes +90, and the arrow points along -Z.
    if (negative)
        turnAngle += float(M_PI);
}

void CNodalLoadGlyph::draw(const QPaintDevice* device, const CWindowFilter& filter, CGLText* text, int parts) const
{
    if (!load || !load->node())
        return;
    const CLoadDrawingSizes sz;
    const float width = 2 * sz.SW;
    const double length = 2 * sz.LL;
    const double offset = sz.LW;
    const bool values = filter.flag(CWindowFilter::showLoadValues);
    const bool translation = isTranslation(direction);
    // Null when labels are not asked for or values are switched off; the tests on it below then
    // skip all label work.
    CGLText* labels = (parts & gpLabel) && values ? text : nullptr;
    if (labels) {
        // The text keeps the sign of the magnitude although the glyph is already turned by it. A
        // load is shown as force or moment and a settlement as length or angle; another type
        // leaves the line empty, and setText() then clears the renderer.
        const double m = load->magnitude(0);
        QString line;
        if (load->type() == nlLoad)
            line = Units::show(translation ? unForce : unMoment, m, 1);
        else if (load->type() == nlSettlement)
            line = Units::show(translation ? unSmallLength : unAngle, m, 1);
        setText(labels, line);
    }
    const COLORREF colour =
        ini.color().color(load->type() == nlSettlement && values ? kColorSettlementLabels : kColorNodalLoads);
    const CBVFont& font = labelFont();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Moved to the node first and turned afterwards, so the turn is about the node and not about
    // the model's origin.
    glTranslated(position.x, position.y, position.z);
    if (!turnAxis.is_zero())
        glRotated(turnAngle * kDegrees, turnAxis.x, turnAxis.y, turnAxis.z);
    if (translation) {
        // This shift follows the turn and so runs back along the arrow: the head stops short of
        // the node by the offset, and the label moves with it.
        glTranslated(-offset, 0, 0);
        if (parts & gpGeometry)
            DrawLineArrow(length, width, true, true);
        if (labels)
            DrawArrowLabel(length, device, labels, font.face, font.size, colour);
    } else {
        // The moment arrow is drawn with a null renderer, so it brings no text of its own and the
        // label stays under the control of gpLabel.
        if (parts & gpGeometry)
            DrawSolidMomentArrow(length, width, device, nullptr, font.face, font.size, colour);
        if (labels)
            DrawMomentLabel(length, device, labels, font.face, font.size, colour);
    }
    glPopMatrix();
}

// ---------------------------------------------------------------------------------------------
// Rigid-diaphragm loads

namespace {
struct DiaphragmComponent
{
    int direction;
    const char* prefix;
};
constexpr DiaphragmComponent kComponents[] = {{edX, "FX: "},  {edY, "FY: "},  {edZ, "FZ: "},
                                              {edRX, "RX: "}, {edRY, "RY: "}, {edRZ, "RZ: "}};
} // namespace

CDiaphragmLoadGlyph::CDiaphragmLoadGlyph(const CRigidDiaphragmLoad* l) : load(l)
{
    if (!load)
        return;
    // The load acts at its location node; without one at the centroid of the diaphragm's nodes.
    if (const CNode* at = load->location()) {
        position = nodePoint(at);
        placed = true;
        return;
    }
    const CRigidDiaphragm* d = load->diaphragm();
    // Nodes are numbered from 1. Those not found are left out of both the sum and the count, so
    // the mean is over the nodes that exist.
    int count = 0;
    CVector3D sum(0, 0, 0);
    for (int i = 1; d && i <= d->nodes(); ++i)
        if (const CNode* n = d->node(i)) {
            sum += CVector3D(n->x(), n->y(), n->z());
            ++count;
        }
    // With no diaphragm or no node found the load stays unplaced, which also avoids dividing by a
    // zero count; both drawing methods test placed and draw nothing.
    if (count > 0) {
        position = CPoint3D(sum.x / count, sum.y / count, sum.z / count);
        placed = true;
    }
}

void CDiaphragmLoadGlyph::drawArrows() const
{
    if (!load || !placed)
        return;
    const CLoadDrawingSizes sz;
    const double length = sz.LL;
    const float width = sz.SW + 2;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslated(position.x, position.y, position.z);
    for (const DiaphragmComponent& c : kComponents) {
        // Components that are zero get no arrow. The others share one length, so their size and
        // sign can be read from the labels alone.
        if (zero(load->rdl_magnitude(c.direction)))
            continue;
        // Pushed for each component, so that every turn starts from the load's place and not from
        // the direction of the component before.
        glPushMatrix();
        turnToDirection(c.direction);
        if (isTranslation(c.direction))
            DrawLineArrow(length, width, true, true);
        else
            DrawLineMomentArrow(length, width, false);
        glPopMatrix();
    }
    glPopMatrix();
}

void CDiaphragmLoadGlyph::draw(const QPaintDevice* device, const CWindowFilter& filter, CGLText* text, int parts) const
{
    if (parts & gpGeometry)
        drawArrows();
    if (!load || !placed || !text || !(parts & gpLabel) || !filter.flag(CWindowFilter::showLoadValues))
        return;
    const double length = CLoadDrawingSizes().LL;
    const COLORREF colour = ini.color().color(kColorNodalLoads);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslated(position.x, position.y, position.z);
    for (const DiaphragmComponent& c : kComponents) {
        // The same test for zero as in drawArrows(), so labels and arrows go in pairs even when
        // they are drawn in separate passes.
        const double value = load->rdl_magnitude(c.direction);
        if (zero(value))
            continue;
        glPushMatrix();
        turnToDirection(c.direction);
        CPoint3D a, b;
        // In the turned frame the arrow's head is at the origin and its tail at -length. The text
        // is right-aligned at the tail and turned along tail to head, so it ends where the arrow
        // begins.
        if (GetScreenPtFrom3DPoint(CPoint3D(0, 0, 0), &a) && GetScreenPtFrom3DPoint(CPoint3D(-length, 0, 0), &b)) {
            setText(text,
                    QString::fromLatin1(c.prefix)
                        + Units::show(isTranslation(c.direction) ? unForce : unMoment, value, 1));
            drawTextAt(device, text, b.x, b.y, std::atan2(-(a.y - b.y), a.x - b.x), CGLText::alignRight, colour);
            text->SetHAlignment(CGLText::alignLeft);
        }
        glPopMatrix();
    }
    glPopMatrix();
}

// ---------------------------------------------------------------------------------------------
// Member loads

CMemberLoadGlyph::CMemberLoadGlyph(const CMemberLoad* l) : load(l)
{
    if (!load)
        return;
    member = load->member();
    direction = load->direction();
    type = load->type();
    if (!member || !member->node(1) || !member->node(2))
        return;
    double m[3][3];
    member->OrientationMatrix(m);
    // The rows of the matrix are the member's local axes. OpenGL reads a matrix column by column,
    // so storing row r at r * 4 makes it column r, and the matrix carries local coordinates to
    // model directions.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            orientation[r * 4 + c] = m[r][c];
    const CVector3D y(m[1][0], m[1][1], m[1][2]), z(m[2][0], m[2][1], m[2][2]);
    // The offsets run along the member's local y and z, not the global axes. The axis below is
    // taken from the nodes alone, as one shift for both ends does not change the direction.
    start = nodePoint(member->node(1)) + y * member->centerlineOffset(edY) + z * member->centerlineOffset(edZ);
    axis = nodePoint(member->node(2)) - nodePoint(member->node(1));
    axis.normalize(TOLERANCE);
}

// Works out the spacing and the signed lengths of the arrows, then draws a global load through
// GlobalRow::run() and a local one in the member's frame. Either way it sets anchor1 and anchor2,
// so it must run before the label even when geometry is false.
void CMemberLoadGlyph::drawArrowRow(double LL, float SW, double LW, bool geometry)
{
    // No sizes yet (no frame drawn): nothing to scale by.
    if (!load || !member || !(LL > 0))
        return;
    const double a = load->offset(0), b = load->offset(1);
    const CPoint3D p0 = start + axis * a;
    // A concentrated load stands at its offset alone (its end offset means nothing).
    const double span = type == mlPoint ? 0.0 : std::abs(b - a);
    // Wind as wavy lines; ice as wavy lines too when it has a thickness, else as a denser row of
    // thinner arrows.
    const bool wavy = type == mlWind || (type == mlIce && load->iceThickness() > 0);
    double f = 1.5;
    float w = SW;
    int k = 1;
    if (type == mlIce) {
        f = 2.5, w = 0.8f * SW, k = 2;
    }
    const bool point = type == mlPoint;
    // About 1.5 arrow gaps for each arrow length, held between 3 and 10. A span of 10 with LL = 2
    // gives floor(5 * 1.5) = 7 gaps. For ice the factor is 2.5 and the limits are 6 and 20, so the
    // same span gives 12. The lower limit also keeps the division for step from being by zero.
    int n = LL > 0 ? int(std::floor(std::abs(span / LL) * f)) : 10 * k;
    n = std::clamp(n, 3 * k, 10 * k);
    float step = float(span / n);
    if (point)
        n = 1, step = 0;
    // Point and uniform loads are described by their first magnitude; the second is overwritten so
    // that whatever it holds cannot change the scale.
    double m0 = load->magnitude(0), m1 = load->magnitude(1);
    if (type == mlPoint || type == mlUniform)
        m1 = m0;
    const double M = std::max(std::abs(m0), std::abs(m1));
    const double L = point ? 1.5 * LL : LL;
    // Scaled so that the larger end gets the full length L: m0 = -2 and m1 = 4 with L = 10 give h0
    // = -5 and h1 = 10. The test for zero comes first because M is 0 when both magnitudes are, and
    // the division would then be 0 / 0.
    const double h0 = equal(m0, 0.0) ? 0.0 : m0 * L / M;
    const double h1 = equal(m1, 0.0) ? 0.0 : m1 * L / M;
    glLineWidth(SW);
    GlobalRow row;
    row.p0 = p0;
    row.axis = axis;
    row.localX = CVector3D(orientation[0], orientation[1], orientation[2]);
    row.localY = CVector3D(orientation[4], orientation[5], orientation[6]);
    row.direction = direction;
    row.span = span, row.step = step, row.h0 = h0, row.h1 = h1, row.L = L, row.LW = LW;
    row.n = n, row.point = point, row.wavy = wavy, row.w = w;
    // A global row is laid out in model axes, so it is drawn before the member's orientation is
    // multiplied in.
    if (load->isGlobal()) {
        row.run(geometry, anchor1, anchor2);
        return;
    }
    // Local directions, in the member's frame.
    const bool rotation = isRotation(direction);
    if (geometry) {
        glPushMatrix();
        glTranslated(p0.x, p0.y, p0.z);
        // From here x runs along the member, with its origin at the start of the load, so an arrow
        // is placed by a shift along x alone.
        glMultMatrixd(orientation);
        for (int i = point ? 1 : 0; i <= n; ++i) {
            glPushMatrix();
            glTranslated(point ? 0.0 : step * i, 0, 0);
            row.arrow(row.fraction(i), direction == edX);
            glPopMatrix();
        }
        // The outline joins the tails across the member. Moments have none, and the arrows of an
        // axial load lie along the member, so no line is drawn for them.
        if (!rotation && direction != edX) {
            glPushMatrix();
            if (direction == edZ)
                glRotated(90.0, 1, 0, 0);
            // Built in the x-y plane with the tails at -h. For a local Z load the turn of 90
            // degrees about x just above takes y to z, so the same points serve both directions.
            DrawLines({CPoint3D(0, -h0, 0), CPoint3D(span, -h1, 0)});
            glPopMatrix();
        }
        glPopMatrix();
    }
    // The anchors in model coordinates: (x, y, 0) of the frame, turned by +90 degrees about x
    // (y -> z) for local z.
    const CVector3D X(orientation[0], orientation[1], orientation[2]);
    const CVector3D Y(orientation[4], orientation[5], orientation[6]);
    const CVector3D Z(orientation[8], orientation[9], orientation[10]);
    const CVector3D across = direction == edZ ? Z : Y;
    // The label is projected after the member's frame has been popped, so its anchors have to be
    // model points. They repeat the outline's -h, moved by 0.05 * L as in GlobalRow::run().
    anchor1 = p0 + across * (0.05 * L - h0);
    anchor2 = p0 + X * span + across * (0.05 * L - h1);
}

void CMemberLoadGlyph::drawThermal(bool pictureView, double LL, float SW, double smallWidth, bool geometry)
{
    if (!load || !member)
        return;
    CPoint3D ends[2];
    for (int e = 0; e < 2; ++e) {
        ends[e] = nodePoint(member->node(e + 1));
        ends[e].y += member->centerlineOffset(edY);
        ends[e].z += member->centerlineOffset(edZ);
    }
    // Set before the test for geometry and for a zero magnitude, because the label needs its
    // anchors in those cases too.
    anchor1 = ends[0];
    anchor2 = ends[1];
    const double m = load->magnitude(0);
    if (!geometry || m == 0)
        return;
    const CPoint3D c((ends[0].x + ends[1].x) / 2, (ends[0].y + ends[1].y) / 2, (ends[0].z + ends[1].z) / 2);
    glPushMatrix();
    glTranslated(c.x, c.y, c.z);
    glMultMatrixd(orientation);
    double sg = m > 0 ? 1.0 : -1.0;
    // A temperature change has one pair of arrows; a gradient has two, the second with the
    // opposite sign.
    const int pairs = type == mlTempGradient ? 2 : 1;
    const double depth = pictureView ? CCrossSection(*member).depthValue() : 0.0;
    for (int j = 0; j < pairs; ++j) {
        glPushMatrix();
        if (type == mlTempGradient)
            turnToDirection(direction);
        if (j == 1) {
            glRotated(180.0, 0, 1, 0);
            sg = -sg;
        }
        const double gap = pictureView ? 2 * depth : 2 * smallWidth;
        // Both signs fill the same stretch, from LL to 2 * LL off the centre. A positive arrow has
        // its head at 2 * LL and points outwards; a negative one has its head at LL and its tail
        // at 2 * LL, so it points inwards.
        const double off = sg > 0 ? 2 * LL : LL;
        glTranslated(off, gap, 0);
        DrawLineArrow(sg * LL, SW, true, true);
        // Back to the centre before the half turn, so that the second arrow mirrors the first
        // about the member's middle. The turn is about y and therefore leaves the gap beside the
        // member as it was.
        glTranslated(-off, 0, 0);
        glRotated(180.0, 0, 1, 0);
        glTranslated(off, 0, 0);
        DrawLineArrow(sg * LL, SW, true, true);
        glPopMatrix();
    }
    glPopMatrix();
}

void CMemberLoadGlyph::draw(const CWindowFilter& filter, const QPaintDevice* device, CGLText* text, bool forced,
                            int parts)
{
    if (!load || !member)
        return;
    const CLoadDrawingSizes sz;
    const bool geometry = parts & gpGeometry;
    bool shown = false;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    switch (type) {
    case mlPoint:
    case mlUniform:
    case mlLinear: {
        // Indexed by the load type, so the order of the switches has to match the values of
        // mlPoint, mlUniform and mlLinear, which must be 0, 1 and 2.
        static constexpr int kSwitch[] = {CWindowFilter::showMemberPointLoads, CWindowFilter::showMemberUniformLoads,
                                          CWindowFilter::showMemberLinearLoads};
        // Forced loads are those an area load generated: they are drawn even when the switch for
        // their type is off. Their text below still follows the switch, so an arrow row may stand
        // without a label.
        shown = forced || filter.flag(kSwitch[type]);
        // Called without geometry as well, since this call sets the anchors the label is placed
        // between.
        if (shown)
            drawArrowRow(sz.LL, sz.SW, sz.LW, geometry);
        break;
    }
    case mlTempChange:
    case mlTempGradient:
        shown = filter.flag(CWindowFilter::showMemberThermalLoads);
        if (shown)
            drawThermal(filter.flag(CWindowFilter::pictureView), sz.LL, sz.SW, sz.smallWidth, geometry);
        break;
    case mlWind:
    case mlIce:
        shown = filter.flag(CWindowFilter::showIceWindLoads);
        if (shown)
            drawArrowRow(sz.LL, sz.SW, sz.LW, geometry);
        break;
    default:
        break;
    }
    glPopMatrix();
    // A load that was not shown has no fresh anchors, so it gets no label.
    if (!shown || !(parts & gpLabel) || !showValues(filter, text))
        return;
    const bool translation = isTranslation(direction);
    QString line;
    switch (type) {
    case mlPoint:
        if (filter.flag(CWindowFilter::showMemberPointLoads))
            line = Units::show(translation ? unForce : unMoment, load->magnitude(0), 1);
        break;
    case mlUniform:
        if (filter.flag(CWindowFilter::showMemberUniformLoads))
            line = Units::show(translation ? unForcePerLength : unMomentPerLength, load->magnitude(0), 1);
        break;
    case mlLinear:
        if (filter.flag(CWindowFilter::showMemberLinearLoads)) {
            const ETUnit unit = translation ? unForcePerLength : unMomentPerLength;
            // Both end values are given, for instance 2 -> 4 with their units, in the order of the
            // load's start and end.
            line = Units::show(unit, load->magnitude(0), 1) + QStringLiteral(" -> ")
                + Units::show(unit, load->magnitude(1), 1);
        }
        break;
    case mlTempChange:
        line = Units::show(unTemperatureChange, load->magnitude(0), 1);
        break;
    case mlTempGradient:
        line = Units::show(unTemperatureGradient, load->magnitude(0), 1);
        break;
    default:
        line = load->list(7, -1, 0, 0, 1);
        break;
    }
    // An empty line stays empty and is not made into a label consisting of the suffix alone.
    if (!line.isEmpty() && load->onProjectedLength())
        line += QStringLiteral(" (proj.)");
    setText(text, line);
    // The away point is the load's start on the member's axis, so the text goes to the far side of
    // the tails and clears the arrows.
    if (member->length() > 0)
        labelBetween(device, text, anchor1, anchor2, ini.color().color(kColorMemberLoads),
                     start + axis * load->offset(0));
}

// ---------------------------------------------------------------------------------------------
// Plate loads

CPlateLoadGlyph::CPlateLoadGlyph(const CPlanarLoad* l)
{
    if (l)
        load = l;
}

void CPlateLoadGlyph::draw(const CWindowFilter& filter, const QPaintDevice* device, CGLText* text, bool forced,
                           int parts)
{
    const CPlanar* plate = load ? load->planar() : nullptr;
    if (!plate || !plate->node(1) || !plate->node(2) || !plate->node(3))
        return;
    const CLoadDrawingSizes sz;
    // A fourth node that is missing or repeats the first makes the plate a triangle; P[3] then
    // only fills the array, as the loops stop at corners.
    const bool quad = plate->node(4) && plate->node(4) != plate->node(1);
    const int corners = quad ? 4 : 3;
    CPoint3D P[4] = {nodePoint(plate->node(1)), nodePoint(plate->node(2)), nodePoint(plate->node(3)), CPoint3D()};
    P[3] = quad ? nodePoint(plate->node(4)) : P[2];
    double l[4] = {};
    double mx = 0;
    for (int i = 0; i < corners; ++i) {
        const double m = load->magnitude(i);
        if (std::abs(m) > std::abs(mx))
            mx = m;
        // First scaled by LL and then divided by the largest magnitude without its sign, so signs
        // are kept. Magnitudes 2, 4, 4, 2 with LL = 10 become 20, 40, 40, 20 and then 5, 10, 10,
        // 5.
        l[i] = float(sz.LL) * m;
    }
    // An unloaded plate has no largest magnitude; 1 stands in for it so that the division below
    // leaves the lengths at about zero.
    if (zero(mx))
        mx = 1;
    double avg = 0;
    for (int i = 0; i < corners; ++i) {
        l[i] /= std::abs(mx);
        avg += l[i];
    }
    avg /= corners;
    // The normal comes from the first three corners. When they lie on one line the product is zero
    // and cannot be normalized, so global X is taken instead.
    CVector3D n = (P[1] - P[0]).cross(P[2] - P[0]);
    if (zero(n.length()))
        n = CVector3D(1, 0, 0);
    n.normalize();
    labelOffset = n * -avg;
    if (parts & gpGeometry) {
        GLfloat saved = 1;
        // The line width is global OpenGL state, so it is read here and put back after the last
        // edge.
        glGetFloatv(GL_LINE_WIDTH, &saved);
        glLineWidth(sz.SW);
        for (int i = 0; i < corners; ++i) {
            const int j = (i + 1) % corners;
            const CPoint3D A = P[i], B = P[j];
            // The same spacing rule as for members, used for each edge by itself: an edge of 12
            // with LL = 3 gives floor(4 * 1.5) = 6 gaps and up to 7 arrows.
            int k = sz.LL > 0 ? int(std::floor(std::abs(A.distance_to(B) / sz.LL) * 1.5)) : 10;
            k = std::clamp(k, 3, 10);
            // Start at the corners themselves: an end with zero load draws no arrow, and the line
            // through the tails then runs down to the corner.
            CPoint3D firstTail = A, lastTail = B;
            for (int t = 0; t <= k; ++t) {
                const double v = l[i] + (l[j] - l[i]) * t / k;
                if (zero(v))
                    continue;
                // The cast matters, because t / k in whole numbers would be 0 for every arrow but
                // the last.
                const CPoint3D base = A + (B - A) * (double(t) / k);
                const CPoint3D tail = base - n * std::abs(v);
                DrawLineArrow(base, tail, v, sz.SW);
                if (t == 0)
                    firstTail = tail;
                if (t == k)
                    lastTail = tail;
            }
            // Two separate lines, the edge from A to B and the line through the outer tails.
            DrawLines({A, B, firstTail, lastTail});
        }
        glLineWidth(saved);
    }
    if (!(parts & gpLabel) || !showValues(filter, text))
        return;
    QString line;
    const int type = load->type();
    // Forced turns both kinds on. A type that matches no branch leaves the line empty, and the
    // test on the renderer's lines below then ends the label.
    const bool pressure = forced || filter.flag(CWindowFilter::showPlatePressureLoads);
    const bool thermal = forced || filter.flag(CWindowFilter::showPlateThermalLoads);
    if (type == plUniform && pressure)
        line = Units::show(unPressure, load->magnitude(0), 1);
    else if ((type == plLinear || type == plHydrostatic) && pressure)
        line = Units::show(unPressure, load->magnitude(0), 1) + QStringLiteral(" -> ")
            + Units::show(unPressure, load->magnitude(1), 1);
    else if (type == plTempChange && thermal)
        line = Units::show(unTemperatureChange, load->magnitude(0), 1);
    else if (type == plTempGradient && thermal)
        line = Units::show(unTemperatureGradient, load->magnitude(0), 1);
    setText(text, line);
    double cx = 0, cy = 0, cz = 0;
    plate->centroid(cx, cy, cz);
    const CPoint3D anchor = CPoint3D(cx, cy, cz) + labelOffset;
    double T[3][3];
    plate->transformationMatrix(T);
    CPoint3D w;
    if (text->lines().isEmpty() || !GetScreenPtFrom3DPoint(anchor, &w))
        return;
    // Ranked by the first magnitude without its sign, so when two labels want one place a strong
    // suction counts as much as an equal pressure.
    drawTextAt(device, text, w.x, w.y, std::atan2(T[0][1], T[0][0]), CGLText::alignCenter,
               ini.color().color(kColorTitleText), std::abs(load->magnitude(0)));
    text->SetHAlignment(CGLText::alignLeft);
}

// ---------------------------------------------------------------------------------------------
// Area loads

void CAreaLoadGlyph::draw(const QPaintDevice* device, const CWindowFilter& filter, CGLText* text, int parts) const
{
    if (!load)
        return;
    // With generated loads switched on they replace the area's own symbol. When they are out of
    // date nothing is drawn for this load, so the picture cannot show arrows of an earlier state.
    if (filter.flag(CWindowFilter::showGeneratedLoads)) {
        // The generated loads, drawn in the pass's colour, without pick names of their own.
        if (!load->generatedLoadsAreUpToDate())
            return;
        for (int i = 0; i < load->generatedMemberLoadCount(); ++i)
            CMemberLoadGlyph(load->generatedMemberLoad(i)).draw(filter, device, text, true, parts);
        for (int i = 0; i < load->generatedPlanarLoadCount(); ++i)
            CPlateLoadGlyph(load->generatedPlanarLoad(i)).draw(filter, device, text, true, parts);
        return;
    }
    const CArea* area = load->area();
    if (!area || !area->formsAPlane())
        return;
    const CLoadDrawingSizes sz;
    const CChain& boundary = area->boundary();
    const int b = boundary.points();
    if (b < 3)
        return;
    // One element more than there are points, because the boundary is numbered from 1 and the
    // lengths use the same index.
    std::vector<double> l(size_t(b) + 1, 0.0);
    double mx = 0;
    for (int i = 1; i <= b; ++i) {
        const double m = load->nodeChainMagnitude(i);
        if (std::abs(m) > std::abs(mx))
            mx = m;
        l[size_t(i)] = sz.LL * m;
    }
    // Compared with the area loads' own tolerance; a load below it counts as none, and dividing by
    // 1 avoids blowing tiny values up to full arrows.
    if (zero(mx, CAreaLoad::ALTOL))
        mx = 1;
    for (int i = 1; i <= b; ++i)
        l[size_t(i)] /= std::abs(mx);
    CVector3D d = load->loadDirection();
    d.normalize(TOLERANCE);
    // Reversed, so that d leads from the area to the tails and the arrows come in along the load's
    // direction.
    d = -d;
    const auto point = [&](int i) {
        const CCoordinate* p = boundary.point(i);
        return p ? CPoint3D(p->x(), p->y(), p->z()) : CPoint3D();
    };
    CVector3D sum(0, 0, 0);
    for (int i = 1; i <= b; ++i)
        sum += point(i) - CPoint3D();
    // The mean of the boundary points, not the centre of the enclosed area; it serves as the place
    // of the label.
    const CPoint3D centroid = CPoint3D() + sum / b;
    if (parts & gpGeometry) {
        DisableGLTransparency();
        for (int i = 1; i <= b; ++i) {
            // Wraps the last edge to the first point: with b = 4, i = 4 gives j = 1.
            const int j = i % b + 1;
            const CPoint3D A = point(i), B = point(j);
            // Four arrows at 0, 1/4, 1/2 and 3/4 of the edge. The one at its end is left to the
            // next edge, which starts there, so no corner is drawn twice.
            for (int t = 0; t < 4; ++t) {
                const double v = l[size_t(i)] + (l[size_t(j)] - l[size_t(i)]) * t / 4;
                if (zero(v, CAreaLoad::ALTOL))
                    continue;
                const CPoint3D base = A + (B - A) * (t / 4.0);
                DrawLineArrow(base, base + d * std::abs(v), v, sz.SW);
            }
        }
        if (!g_bDrawWireframe) {
            // The band along the edges and the load surface through the tails, translucent.
            EnableGLTransparency();
            GLfloat colour[4] = {1, 1, 1, 1};
            // The translucent faces take the pass's current colour with an alpha of 0.35; the same
            // colour is set opaque again at the end, or whatever is drawn next would be
            // translucent too.
            glGetFloatv(GL_CURRENT_COLOR, colour);
            glColor4f(colour[0], colour[1], colour[2], 0.35f);
            std::vector<CPoint3D> tails;
            for (int i = 1; i <= b; ++i) {
                const int j = i % b + 1;
                const CPoint3D A = point(i), B = point(j);
                const double li = l[size_t(i)], lj = l[size_t(j)];
                const CPoint3D tA = A + d * li, tB = B + d * lj;
                // Each corner's tail enters the contour once: the first edge adds its start, and
                // every edge but the last adds its end. With b = 4 the order is 1, 2, 3, 4.
                if (i == 1)
                    tails.push_back(tA);
                if (j != 1)
                    tails.push_back(tB);
                if (sign(li) != sign(lj)) {
                    // The band crosses the edge where the load changes sign.
                    const double f = std::abs(li) + std::abs(lj) > 0 ? std::abs(li) / (std::abs(li) + std::abs(lj)) : 0;
                    const CPoint3D Z = A + (B - A) * f;
                    if (!zero(li)) {
                        RecordGL("Face", {}, {A, Z, tA});
                        CGLFace({A, Z, tA}).Draw(false);
                    }
                    if (!zero(lj)) {
                        RecordGL("Face", {}, {Z, B, tB});
                        CGLFace({Z, B, tB}).Draw(false);
                    }
                } else if (!zero(li) || !zero(lj)) {
                    // Both ends lie on one side, so a single quad does; its corners go round the
                    // outline, since A, B, tA, tB would cross over.
                    RecordGL("Face", {}, {A, B, tB, tA});
                    CGLFace({A, B, tB, tA}).Draw(false);
                }
            }
            CGLTessellatedPolygon surface;
            // The outer contour goes in first, followed by one contour for each hole.
            surface.addContour(tails);
            for (int h = 1; h <= area->holes(); ++h) {
                const CChain* hole = area->hole(h);
                if (!hole)
                    continue;
                std::vector<CPoint3D> moved;
                for (int i = 1; i <= hole->points(); ++i) {
                    const CCoordinate* p = hole->point(i);
                    // The load is evaluated at the hole's point, since the lengths in l belong to
                    // the boundary alone. It is scaled by the same LL and largest magnitude as the
                    // boundary.
                    const double m = load->magnitudeAtPoint(p->x(), p->y(), p->z());
                    moved.push_back(CPoint3D(p->x(), p->y(), p->z()) + d * std::abs(sz.LL * m / std::abs(mx)));
                }
                surface.addContour(moved);
            }
            RecordGL("Surface", {double(area->holes())}, tails);
            surface.Draw();
            DisableGLTransparency();
            glColor4f(colour[0], colour[1], colour[2], 1.0f);
        }
    }
    if (!(parts & gpLabel) || !showValues(filter, text))
        return;
    QString line = Units::show(unPressure, load->magnitude(0), 1);
    if (load->loadType() == CAreaLoad::altLinear)
        line += QStringLiteral(" -> ") + Units::show(unPressure, load->magnitude(1), 1);
    setText(text, line);
    double sx = 0, sy = 0, sz2 = 0;
    area->spanDirection(sx, sy, sz2);
    // A second point along the span direction, needed to find how that direction runs in the
    // window: the text is turned along the line between the two projected points. The distance of
    // 100 does not affect the angle in a parallel view.
    const CPoint3D c2 = centroid + CVector3D(sx, sy, sz2) * 100.0;
    CPoint3D wc, w2;
    if (!GetScreenPtFrom3DPoint(centroid, &wc) || !GetScreenPtFrom3DPoint(c2, &w2))
        return;
    drawTextAt(device, text, wc.x, wc.y, std::atan2(-(w2.y - wc.y), w2.x - wc.x), CGLText::alignCenter,
               ini.color().color(kColorTitleText), std::abs(load->magnitude(0)));
    text->SetHAlignment(CGLText::alignLeft);
}

// ---------------------------------------------------------------------------------------------
// Area-side loads

CSideLoadGlyph::CSideLoadGlyph(const CAreaSideLoad* l) : load(l)
{
    const CAreaSide* side = load ? load->side() : nullptr;
    if (!side)
        return;
    // Set once the side is found; draw() tests it, because without a side the place and direction
    // below are not filled in.
    hasSide = true;
    direction = load->direction();
    const CCoordinate& a = side->startPoint();
    const CCoordinate& b = side->endPoint();
    start = CPoint3D(a.x(), a.y(), a.z());
    axis = CPoint3D(b.x(), b.y(), b.z()) - start;
    axis.normalize(TOLERANCE);
    // A side has no orientation of its own as a member has, so its local y is derived from its
    // direction.
    localY = localYOf(axis);
    length = side->length();
}

void CSideLoadGlyph::draw(const QPaintDevice* device, const CWindowFilter& filter, CGLText* text, int parts)
{
    // Written as not greater than zero so that a length that is not a number is turned away as
    // well.
    if (!load || !hasSide || !(length > 0))
        return;
    const CLoadDrawingSizes sz;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    if (filter.CanShowAreaSideLoads()) {
        GlobalRow row;
        row.p0 = start;
        row.axis = axis;
        row.localX = axis;
        row.localY = localY;
        row.direction = direction;
        row.span = length;
        // A side of 8 with LL = 2 gives floor(4 * 1.5) = 6 gaps and so 7 arrows, within the limits
        // of 3 and 10.
        int n = sz.LL > 0 ? int(std::floor(std::abs(length / sz.LL) * 1.5)) : 10;
        row.n = std::clamp(n, 3, 10);
        row.step = float(length / row.n);
        const double m = load->magnitude(0);
        // One magnitude serves the whole side, so there is nothing to scale against: the arrows
        // have the full length and take only their direction from the sign.
        row.h0 = row.h1 = equal(m, 0.0) ? 0.0 : sz.LL * sign(m);
        row.L = sz.LL;
        row.LW = sz.LW;
        row.w = sz.SW;
        glLineWidth(sz.SW);
        row.run(parts & gpGeometry, anchor1, anchor2);
    }
    glPopMatrix();
    if (!(parts & gpLabel) || !showValues(filter, text))
        return;
    setText(text, Units::show(isTranslation(direction) ? unForce : unMoment, load->magnitude(0), 1));
    // The side's start lies on the loaded edge itself, so the text is put beyond the tails.
    labelBetween(device, text, anchor1, anchor2, ini.color().color(kColorAreaSideLoads), start);
}

// ---------------------------------------------------------------------------------------------
// Moving loads

CMovingLoadGlyph::CMovingLoadGlyph(const CMovingLoad* l) : load(l)
{
    member = load ? load->member() : nullptr;
    if (!member || !member->node(1) || !member->node(2))
        return;
    double m[3][3];
    member->OrientationMatrix(m);
    // Stored like a member load's orientation, with the local axes as OpenGL columns;
    // turnBackToGlobal() relies on this layout.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            frame[r * 4 + c] = m[r][c];
    position = nodePoint(member->node(1));
    position.y += member->centerlineOffset(edY);
    position.z += member->centerlineOffset(edZ);
    memberDirection = nodePoint(member->node(2)) - nodePoint(member->node(1));
    memberDirection.normalize(TOLERANCE);
}

namespace {
// Back to the global axes from the member's frame, then the load direction's turn negated (a Y
// load's arrows point along -Y).
void turnBackToGlobal(const double frame[16], int direction)
{
    // The transpose of the frame. Its axes are perpendicular unit vectors, so the transpose is
    // also the inverse: it cancels the turn multiplied in before and keeps the place reached so
    // far.
    const double back[16] = {frame[0], frame[4], frame[8],  0, frame[1], frame[5], frame[9], 0,
                             frame[2], frame[6], frame[10], 0, 0,        0,        0,        1};
    glMultMatrixd(back);
    if (direction == edY)
        glRotated(-90.0, 0, 0, 1);
}

// The parameter range [t0, t1] of the segment from a to b (window points) within the viewport
// grown by margin pixels; false when none of it is.
bool visibleRange(const CPoint3D& a, const CPoint3D& b, double margin, double& t0, double& t1)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double lo[2] = {viewport[0] - margin, viewport[1] - margin};
    const double hi[2] = {viewport[0] + viewport[2] + margin, viewport[1] + viewport[3] + margin};
    // Each window direction is handled in turn, and the range is narrowed to the part of the
    // segment inside both.
    const double p[2] = {a.x, a.y}, d[2] = {b.x - a.x, b.y - a.y};
    t0 = 0, t1 = 1;
    for (int k = 0; k < 2; ++k) {
        // A segment without extent in this direction is wholly inside or outside; it is settled
        // here because the division below would be by zero.
        if (d[k] == 0) {
            if (p[k] < lo[k] || p[k] > hi[k])
                return false;
            continue;
        }
        // The parameters at which the segment meets the two borders. With borders at -20 and 820,
        // a start at -1000 and an end at 1000, they are 980 / 2000 = 0.49 and 1820 / 2000 = 0.91.
        // A segment running the other way meets them in reverse order, hence the swap.
        double u0 = (lo[k] - p[k]) / d[k], u1 = (hi[k] - p[k]) / d[k];
        if (u0 > u1)
            std::swap(u0, u1);
        t0 = std::max(t0, u0), t1 = std::min(t1, u1);
    }
    // The range is empty when the segment leaves one pair of borders before it enters the other.
    return t0 <= t1;
}
} // namespace

// Expects the current matrix to be at the member's first node and in its frame, as draw() sets it,
// so that x runs along the member from 0 to its length.
void CMovingLoadGlyph::drawSymbols(const CWindowFilter& filter) const
{
    if (!load || !member)
        return;
    const CLoadDrawingSizes sz;
    const double LL = sz.LL;
    const double r = 0.25 * LL;
    const double len = member->length();
    if (!(len > 0))
        return;
    // The section's depth is worked out for the picture view alone; otherwise the symbols are
    // placed from the member's line.
    const double d = filter.flag(CWindowFilter::pictureView) ? CCrossSection(*member).depthValue() : 0.0;
    const double mid = 0.5 * len;
    const int direction = load->direction();
    if (load->truck().axleLoads() >= 1) {
        glPushMatrix();
        if (load->reversible()) {
            // A reversible load gets two arrows pointing away from the middle, with their heads at
            // mid - 2 * LL and mid + 2 * LL. The second shift is 4 * LL because it starts from the
            // first arrow's place.
            glTranslated(mid - 2 * LL, 4 * r, 0);
            DrawLineArrow(-LL, sz.SW, true, true);
            glTranslated(4 * LL, 0, 0);
            DrawLineArrow(LL, sz.SW, true, true);
        } else {
            glTranslated(mid - 0.5 * LL, 4 * r, 0);
            DrawLineArrow(LL, sz.SW, true, true);
        }
        glPopMatrix();
        glPushMatrix();
        // The centre is one radius beyond the depth, so the circle's edge just reaches d from the
        // member's line.
        glTranslated(mid, d + r, 0);
        turnBackToGlobal(frame, direction);
        DrawSolidCircle(r, sz.SW);
        // One radius back along the arrow, so that its head meets the edge of the circle and not
        // its centre.
        glTranslated(-r, 0, 0);
        DrawLineArrow(LL, sz.SW, true, true);
        glPopMatrix();
    }
    if (!load->hasUniformLoad())
        return;
    const double w = load->uniformLoad();
    // Limited to 1.0e9 while still a double, since converting a larger one to int is undefined. At
    // least three gaps are used, so a short member still shows a row.
    int k = LL > 0 ? int(std::min(std::floor(std::abs(len / LL)), 1.0e9)) : 3;
    if (k <= 2)
        k = 3;
    const float step = float(len / k);
    // Only the arrows in the view (grown by two arrow lengths) are drawn: a zoomed-in long member
    // would otherwise draw arrows by the million.
    // A row that cannot be projected is not in the view either.
    CPoint3D wa, wb, wl;
    if (!GetScreenPtFrom3DPoint(CPoint3D(0, 0, 0), &wa) || !GetScreenPtFrom3DPoint(CPoint3D(len, 0, 0), &wb)
        || !GetScreenPtFrom3DPoint(CPoint3D(LL, 0, 0), &wl))
        return;
    // wl is one arrow length along the member from wa, so their distance is that length in pixels
    // at the present zoom. The margin keeps arrows whose base is just outside the view but whose
    // shaft reaches into it.
    const double margin = 2 * std::hypot(wl.x - wa.x, wl.y - wa.y) + 2;
    double t0 = 0, t1 = 1;
    if (!visibleRange(wa, wb, margin, t0, t1))
        return;
    // The visible range is turned into arrow numbers and widened by one on both sides against
    // rounding, then held within 0 to k.
    const int first = std::max(0, int(std::floor(t0 * k)) - 1);
    const int last = std::min(k, int(std::ceil(t1 * k)) + 1);
    for (int i = first; i <= last; ++i) {
        glPushMatrix();
        glTranslated(step * i, w < 0 ? d : -d, 0);
        turnBackToGlobal(frame, direction);
        DrawLineArrow(LL, sz.SW, true, true);
        glPopMatrix();
    }
}

QString CMovingLoadGlyph::labelText() const
{
    if (!load)
        return {};
    QString line;
    const CTruck& truck = load->truck();
    for (int i = 1; i <= truck.axleLoads(); ++i) {
        line += QStringLiteral("Axle ") + QString::asprintf("%i", i);
        // An axle that is not found keeps its number in the text, without a value.
        if (const CAxleLoad* axle = truck.getAxleLoad(i))
            line += Units::show(unForce, axle->magnitude, 1);
        line += QLatin1Char(' ');
    }
    line += load->reversible() ? QStringLiteral("Reversible ") : QStringLiteral("One-way ");
    if (load->hasUniformLoad())
        line += QStringLiteral("Lane Load ") + Units::show(unForcePerLength, load->uniformLoad(), 1) + QLatin1Char(' ');
    return line;
}

void CMovingLoadGlyph::draw(const CWindowFilter& filter, const QPaintDevice* device, CGLText* text, int parts) const
{
    if (!load || !member || !member->node(1) || !member->node(2))
        return;
    if (parts & gpGeometry) {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        // The place first, the frame second: drawSymbols() then measures along the member from its
        // first node.
        glTranslated(position.x, position.y, position.z);
        glMultMatrixd(frame);
        drawSymbols(filter);
        glPopMatrix();
    }
    if (!(parts & gpLabel) || !showValues(filter, text))
        return;
    setText(text, labelText());
    // Between the member's nodes, on the side away from the truck's arrows.
    const CPoint3D a = nodePoint(member->node(1)), b = nodePoint(member->node(2));
    const CVector3D up(frame[4], frame[5], frame[6]);
    const CPoint3D mid((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
    // The truck's arrows stand on the side of local y, so a point LL that way from the middle is
    // given as the one to keep away from, and the text goes to the opposite side.
    labelBetween(device, text, b, a, ini.color().color(kColorNodalLoads), mid + up * CLoadDrawingSizes().LL);
}
