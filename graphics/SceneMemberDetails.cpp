// The member details of the scene: the marks of end releases and semi-rigid ends, and the result
// diagrams along members and cables with their extreme labels.
#include "graphics/GraphicScene.h"

#include "QMTCore/Units.h"
#include "QMTCore/gui/GLArrows.h"
#include "QMTCore/gui/GLDrawing.h"
#include "QMTData/CableFilter.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Direction.h"
#include "QMTData/FontSection.h"
#include "QMTData/Ini.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Member.h"
#include "QMTData/MemberFilter.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"
#include "QMTData/Structure.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace {
// Draws the marks of released and semi-rigid member ends, and the result diagrams with their
// extreme labels. ReleaseMarks works out where the marks go, drawReleaseGeometry turns them into
// line pairs, and drawReleaseMarks compiles these under a key. For results, diagramScale finds one
// scale for a kind of element and diagramPoints turns each result point into a base and a tip.
// Both drawDiagramGeometry and extremeLabels start from those points, so a label stands on the tip
// that was drawn. drawExtremeLabels keeps its labels until m_stamp changes but places them anew on
// each drawing. For an envelope, otherExtreme supplies the second case.
CPoint3D along(const CPoint3D& p, const CPoint3D& d, double s)
{
    return CPoint3D(p.x + d.x * s, p.y + d.y * s, p.z + d.z * s);
}

void vertex(const CPoint3D& p)
{
    glVertex3d(p.x, p.y, p.z);
}

// A vector of zero or non-finite length gives the default point instead of a division by zero.
// diagramPoints tests for zero components to see that it needs another direction.
CPoint3D unit(double x, double y, double z)
{
    const double l = std::sqrt(x * x + y * y + z * z);
    return l > 0 && std::isfinite(l) ? CPoint3D(x / l, y / l, z / l) : CPoint3D();
}
} // namespace

// ---------------------------------------------------------------------------------------------
// End releases

std::vector<CGraphicScene::SReleaseMark> CGraphicScene::ReleaseMarks(const CMember& member, double size)
{
    const CNode* a = member.node(1);
    const CNode* b = member.node(2);
    if (!a || !b)
        return {};
    // Takes the ends at the nodes themselves. drawReleaseGeometry uses the other overload, with
    // the ends as drawn.
    const CPoint3D ends[2] = {CPoint3D(a->x(), a->y(), a->z()), CPoint3D(b->x(), b->y(), b->z())};
    return ReleaseMarks(member, size, ends);
}

std::vector<CGraphicScene::SReleaseMark> CGraphicScene::ReleaseMarks(const CMember& member, double size,
                                                                     const CPoint3D ends[2])
{
    std::vector<SReleaseMark> marks;
    // Written as a negated comparison so that a NaN size is refused along with zero and negative
    // ones. The nodes must exist even though the ends are passed in.
    if (!member.node(1) || !member.node(2) || !(size > 0.0))
        return marks;
    const CPoint3D* a = &ends[0];
    const CPoint3D* b = &ends[1];
    const double dx = b->x - a->x, dy = b->y - a->y, dz = b->z - a->z;
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(length > 0.0) || !std::isfinite(length))
        return marks;
    double m[3][3];
    // The rows of the matrix are the member's local axes. The marks are set along axis[0], which
    // must run from end 1 to end 2 for the sense below to point into the member.
    member.OrientationMatrix(m);
    const CPoint3D axis[3] = {CPoint3D(m[0][0], m[0][1], m[0][2]), CPoint3D(m[1][0], m[1][1], m[1][2]),
                              CPoint3D(m[2][0], m[2][1], m[2][2])};
    // Rings a little way in from the end, diamonds beyond them; on a short member both stay in
    // its end third.
    const double radius = std::min(0.5 * size, 0.08 * length);
    const double ring = std::min(1.5 * size, 0.16 * length);
    // With size 1 and length 100, the radius is 0.5, the ring stands at 1.5 and the diamond at
    // 2.75. On a short member the limits put the diamond's centre at 0.16 + 2.5 * 0.08 = 0.36 of
    // the length and its far tip at 0.44, so the marks of the two ends do not meet.
    const double diamond = ring + 2.5 * radius;
    for (int end = 1; end <= 2; ++end) {
        const double sense = end == 1 ? 1.0 : -1.0; // into the member
        const CPoint3D at = end == 1 ? *a : *b;
        const int code = member.releaseCode(end);
        // Rotations: a ring in the plane the released rotation turns in.
        struct Rotation
        {
            int direction, u, v;
        };
        static constexpr Rotation kRotations[] = {{edRX, 1, 2}, {edRY, 0, 2}, {edRZ, 0, 1}};
        for (const Rotation& r : kRotations) {
            // A semi-rigid end is asked about just for the bending rotations y and z; torsion is
            // either released or not.
            const bool semi = (r.direction == edRY || r.direction == edRZ) && member.isSemiRigid(end, r.direction);
            if (!(code & r.direction) && !semi)
                continue;
            // The third field marks a semi-rigid end. A full release in the same direction wins:
            // if the code holds the direction, the mark is a release even when the end is also
            // semi-rigid.
            marks.push_back({end, r.direction, !(code & r.direction), along(at, axis[0], sense * ring), axis[r.u],
                             axis[r.v], radius});
        }
        // Translations: a diamond in the plane of local x and the released direction.
        struct Translation
        {
            int direction, v;
        };
        // A diamond needs a second axis beside local x, so a release along x borrows local y.
        // Released x and y therefore give the same outline at the same place and differ in the
        // mark's direction alone.
        static constexpr Translation kTranslations[] = {{edX, 1}, {edY, 1}, {edZ, 2}};
        for (const Translation& t : kTranslations)
            if (code & t.direction)
                marks.push_back(
                    {end, t.direction, false, along(at, axis[0], sense * diamond), axis[0], axis[t.v], radius});
    }
    return marks;
}

// Runs inside the compiled pass and leaves the number of marks in m_releasesDrawn, which
// drawReleaseMarks needs for its key.
void CGraphicScene::drawReleaseGeometry()
{
    const double size = ini.graphics().symbolSize;
    const CNameFilter& names = m_filter.nameFilter(CWindowFilter::memberNameFilter);
    const bool highlight = m_filter.flag(CWindowFilter::highlightReport);
    const float width = std::max(1.0f, ini.graphics().lineWidth);
    glLineWidth(width);
    // Every mark's outline as line pairs in one run, kept as arrays beside the pass's list: a
    // model of many released members builds in a fraction of the time and memory of a list of
    // them.
    const CGLSegmentBatch batch(keptLines());
    std::vector<CPoint3D> points, pairs;
    int drawn = 0;
    for (int i = 1, n = theModel.elements(eeMember, EScope::All).size(); i <= n; ++i) {
        const auto* member = static_cast<const CMember*>(theModel.element(eeMember, i, EScope::All));
        if (!member || !m_filter.isVisible(member) || !names.passes(member->name())
            || (highlight && !member->isSelected()))
            continue;
        // Passes over members with nothing to mark before their ends and axes are worked out. Its
        // conditions must match those in ReleaseMarks, or a new kind of mark would be dropped
        // here.
        if (member->releaseCode(1) == 0 && member->releaseCode(2) == 0 && !member->isSemiRigid(1, edRY)
            && !member->isSemiRigid(1, edRZ) && !member->isSemiRigid(2, edRY) && !member->isSemiRigid(2, edRZ))
            continue;
        // At the member's ends as drawn (off its nodes by its offsets, or shrunk).
        CPoint3D ends[2];
        if (!memberEnds(*member, ends))
            continue;
        for (const SReleaseMark& mark : ReleaseMarks(*member, size, ends)) {
            ++drawn;
            const COLORREF colour = ini.color().color(mark.semiRigid ? kColorMemberSemiRigid : kColorMemberReleases);
            SetGLColor(colour);
            RecordGL("ReleaseMark", {double(i), double(mark.end), double(mark.direction), mark.semiRigid ? 1.0 : 0.0},
                     {mark.centre});
            points.clear();
            // Relies on the codes of the rotations being greater than those of the translations.
            if (mark.direction >= edRX) {
                constexpr int kSteps = 20;
                for (int k = 0; k < kSteps; ++k) {
                    const double t = 2.0 * M_PI * k / kSteps;
                    // Twenty points, 18 degrees apart: k = 0 lies on u, k = 5 on v.
                    points.push_back(along(along(mark.centre, mark.u, mark.radius * std::cos(t)), mark.v,
                                           mark.radius * std::sin(t)));
                }
            } else {
                // The corners go round the diamond, so neighbours in the list are joined by its
                // sides; another order would draw its diagonals.
                points.push_back(along(mark.centre, mark.u, mark.radius));
                points.push_back(along(mark.centre, mark.v, mark.radius));
                points.push_back(along(mark.centre, mark.u, -mark.radius));
                points.push_back(along(mark.centre, mark.v, -mark.radius));
            }
            // The closed loop, side by side.
            pairs.clear();
            for (size_t k = 0; k < points.size(); ++k) {
                pairs.push_back(points[k]);
                // The remainder joins the last point back to the first. A diamond gives the pairs
                // 0-1, 1-2, 2-3 and 3-0, eight points in all.
                pairs.push_back(points[(k + 1) % points.size()]);
            }
            DrawLineSegments(pairs, width);
        }
    }
    m_releasesDrawn = drawn;
}

void CGraphicScene::drawReleaseMarks()
{
    if (m_picking || m_filter.windowType() == wtResults || !m_filter.flag(CWindowFilter::showMemberEndReleases))
        return;
    DisableGLLighting();
    // The marks are sized in model units for the zoom: a zoom rebuilds this pass alone, and only
    // when it drew any.
    const auto key = [this] {
        const CGraphicsSection& g = ini.graphics();
        // With no marks drawn the size counts as zero, so zooming a model without releases leaves
        // the key unchanged.
        return passKey({g.lineWidth, m_releasesDrawn ? g.symbolSize : 0.0f},
                       {kColorMemberReleases, kColorMemberSemiRigid});
    };
    drawCompiled(
        cpReleases, [this] { drawReleaseGeometry(); }, key());
    // The key passed above was made with the count of the earlier build. If that count was 0 and
    // this build drew 5 marks, the symbol size now belongs in the key; without this line the next
    // frame would see a different key and build again.
    if (m_compiled[cpReleases].list)
        m_compiled[cpReleases].key = key(); // the count of the build just made
}

// ---------------------------------------------------------------------------------------------
// Result diagrams

int CGraphicScene::DiagramAxis(int type)
{
    // Gives the row of the orientation matrix that the diagram stands off along: 2, local z, for
    // the types listed and 1, local y, for the others. A new type that belongs to z must be added
    // to the list.
    switch (type) {
    case emrMomentY:
    case emrShearZ:
    case emrDeflectionZ:
    case emrBendingStressYPlusZ:
    case emrBendingStressYMinusZ:
    case emrSlopeY:
        return 2;
    default:
        return 1;
    }
}

// Turns the direction and not the value, so a moment of 50 about z is drawn towards -y and still
// labelled 50.
double CGraphicScene::DiagramSign(int type)
{
    // A positive moment about z stretches the -y side; one about y the +z side.
    return type == emrMomentZ ? -1.0 : 1.0;
}

// A result type of 0 counts as none chosen, and a mode shape has no diagram. The cables' test
// below is the same on their own filter, so either kind can show its diagram without the other.
bool CGraphicScene::memberDiagramOn() const
{
    const CResultCase* rc = m_filter.resultCase();
    return m_filter.windowType() == wtResults && rc && rc->type() != ercModeShape
        && m_filter.memberFilter().resultType != 0 && m_filter.memberFilter().diagram;
}

bool CGraphicScene::cableDiagramOn() const
{
    const CResultCase* rc = m_filter.resultCase();
    return m_filter.windowType() == wtResults && rc && rc->type() != ercModeShape
        && m_filter.cableFilter().resultType != 0 && m_filter.cableFilter().diagram;
}

const CResultCase* CGraphicScene::otherExtreme() const
{
    const CResultCase* rc = m_filter.resultCase();
    if (!rc || rc->type() != ercEnvelope || !rc->owner())
        return nullptr;
    // The maximum looks for the minimum and the minimum for the maximum. Any other time gives 0.0,
    // which the next line takes as no partner, so the two special times must be negative.
    const double time = rc->time() == kEnvelopeMaxResultTime ? kEnvelopeMinResultTime
        : rc->time() == kEnvelopeMinResultTime               ? kEnvelopeMaxResultTime
                                                             : 0.0;
    const CResultCase* other = time < 0.0 ? rc->owner()->resultCase(time) : nullptr;
    // The partner must share the layout, because both cases are drawn over the same elements at
    // the same points.
    return other && other != rc && other->isValid() && other->layout() == rc->layout() ? other : nullptr;
}

double CGraphicScene::diagramScale(int kind) const
{
    // The ranges lie in pairs: entries 0 and 1 belong to members, 2 and 3 to cables.
    const size_t first = kind == eeCable ? 2 : 0;
    // An envelope's diagrams of both extremes share one scale.
    const size_t other = kind == eeCable ? 2 : 0;
    const double largest = std::max({std::abs(m_resultRanges[first]), std::abs(m_resultRanges[first + 1]),
                                     std::abs(m_otherRanges[other]), std::abs(m_otherRanges[other + 1])});
    double lo[3], hi[3];
    // A scale of 0 is a valid answer for callers: the tips then fall on the bases and the diagram
    // lies flat on the element.
    if (!(largest > 0.0) || !std::isfinite(largest) || !theModel.boundingBox(lo, hi))
        return 0.0;
    const double size = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
    // The largest value stands off a tenth of the model's longest side. For a box of 40 by 20 by
    // 10 and a largest value of 200, the scale is 0.1 * 40 / 200 = 0.02, and a value of 150 is
    // drawn 3 long.
    const double scale = 0.1 * size / largest;
    return scale > 0.0 && std::isfinite(scale) ? scale : 0.0;
}

std::vector<CGraphicScene::SDiagramPoint> CGraphicScene::diagramPoints(int kind, int index) const
{
    return diagramPoints(kind, index, diagramScale(kind));
}

// Loops over many elements pass the scale in, so it is worked out once for all of them.
std::vector<CGraphicScene::SDiagramPoint> CGraphicScene::diagramPoints(int kind, int index, double scale) const
{
    return diagramPoints(kind, index, scale, m_filter.resultCase());
}

std::vector<CGraphicScene::SDiagramPoint> CGraphicScene::diagramPoints(int kind, int index, double scale,
                                                                       const CResultCase* rc) const
{
    std::vector<SDiagramPoint> out;
    const CGraphicsMember* g = resultGraphics(kind, index);
    const CElement* e = theModel.element(kind, index, EScope::All);
    const CResult* r = rc && e ? rc->result(e) : nullptr;
    // An empty list tells callers there is nothing to draw. A single point is refused too, as it
    // gives neither a chord nor a piece to fill.
    if (!g || !r || !g->hasResult() || g->points().size() < 2)
        return out;
    const int type = kind == eeCable ? m_filter.cableFilter().GetGraphType() : m_filter.memberFilter().GetGraphType();
    // The direction the diagram stands off in: a member's local axis; for a cable, up across its
    // chord (or along x or z for an upright cable).
    CPoint3D off;
    if (kind == eeMember) {
        double m[3][3];
        static_cast<const CMember*>(e)->OrientationMatrix(m);
        const int a = DiagramAxis(type);
        const double s = DiagramSign(type);
        off = CPoint3D(s * m[a][0], s * m[a][1], s * m[a][2]);
    } else {
        const CPoint3D& p = g->points().front();
        const CPoint3D& q = g->points().back();
        const CPoint3D c = unit(q.x - p.x, q.y - p.y, q.z - p.z);
        double up[3] = {0, 0, 0};
        // The clamp keeps the index inside the array whatever the criteria hold.
        up[std::clamp(theProject.designCriteria().getVerticalDirection(), 0, 2)] = 1.0;
        double dot = up[0] * c.x + up[1] * c.y + up[2] * c.z;
        // Taking away the part of up that lies along the chord leaves a direction square to the
        // cable. For a chord of (0.6, 0, 0.8) with z up, dot is 0.8, the rest is (-0.48, 0, 0.36),
        // and its unit vector is (-0.8, 0, 0.6).
        off = unit(up[0] - dot * c.x, up[1] - dot * c.y, up[2] - dot * c.z);
        // Nothing is left when the chord runs along up. The same step is then done with x, or with
        // z when x is the vertical.
        if (off.x == 0 && off.y == 0 && off.z == 0) {
            const double other[3] = {up[0] == 1.0 ? 0.0 : 1.0, 0.0, up[0] == 1.0 ? 1.0 : 0.0};
            dot = other[0] * c.x + other[1] * c.y + other[2] * c.z;
            off = unit(other[0] - dot * c.x, other[1] - dot * c.y, other[2] - dot * c.z);
        }
        // The sag hangs below the chord.
        if (type == ecrSag)
            off = CPoint3D(-off.x, -off.y, -off.z);
    }
    out.reserve(g->points().size());
    for (size_t k = 0; k < g->points().size(); ++k) {
        SDiagramPoint d;
        d.base = g->points()[k];
        d.value = g->pointValue(*r, type, k);
        // A value that is not finite is drawn as zero, so the diagram touches the element there
        // instead of sending a broken point into the triangles and labels.
        if (!std::isfinite(d.value))
            d.value = 0.0;
        d.tip = along(d.base, off, d.value * scale);
        out.push_back(d);
    }
    return out;
}

// Collects the diagrams first and then draws all the fills before all the lines, so each colour
// and state is set once.
void CGraphicScene::drawDiagramGeometry(int kind)
{
    const CNameFilter& names =
        m_filter.nameFilter(kind == eeMember ? CWindowFilter::memberNameFilter : CWindowFilter::cableNameFilter);
    const int n = theModel.elements(kind, EScope::All).size();
    std::vector<std::vector<SDiagramPoint>> diagrams;
    diagrams.reserve(size_t(n));
    const double scale = diagramScale(kind);
    // An envelope draws the diagrams of its maximum and its minimum.
    const CResultCase* other = otherExtreme();
    for (int i = 1; i <= n; ++i) {
        const CElement* e = theModel.element(kind, i, EScope::All);
        if (!e || !m_filter.isVisible(e) || !names.passes(e->name()))
            continue;
        // For a case other than an envelope, other is null and its turn yields an empty diagram,
        // which is skipped.
        for (const CResultCase* rc : {static_cast<const CResultCase*>(m_filter.resultCase()), other}) {
            std::vector<SDiagramPoint> d = rc ? diagramPoints(kind, i, scale, rc) : std::vector<SDiagramPoint>{};
            if (d.empty())
                continue;
            std::vector<CPoint3D> tips;
            for (const SDiagramPoint& p : d)
                tips.push_back(p.tip);
            RecordGL(rc == other ? "OtherExtremeDiagram" : "Diagram", {double(kind), double(i)}, tips);
            diagrams.push_back(std::move(d));
        }
    }
    // The fill, pushed back behind the lines; a piece whose ends lie on both sides of the
    // element is cut where the diagram crosses it.
    DisableGLLighting();
    StartSolidDrawing(gLoadPolygonOffset);
    SetGLColor(ini.color().color(kColorMemberDiagramFill));
    glBegin(GL_TRIANGLES);
    for (const auto& d : diagrams)
        for (size_t k = 0; k + 1 < d.size(); ++k) {
            const SDiagramPoint& p = d[k];
            const SDiagramPoint& q = d[k + 1];
            if ((p.value > 0 && q.value < 0) || (p.value < 0 && q.value > 0)) {
                // The share of the piece at which the value reaches zero. From 30 to -10 it is 30
                // / 40 = 0.75, three quarters of the way along. The signs differ here, so the
                // divisor cannot be zero.
                const double t = p.value / (p.value - q.value);
                const CPoint3D c(p.base.x + (q.base.x - p.base.x) * t, p.base.y + (q.base.y - p.base.y) * t,
                                 p.base.z + (q.base.z - p.base.z) * t);
                // One triangle on each side of the element, meeting at the cut. Filled as a single
                // four-sided piece, it would cross itself.
                vertex(p.base), vertex(c), vertex(p.tip);
                vertex(c), vertex(q.base), vertex(q.tip);
                continue;
            }
            // Two triangles make up the piece between the bases and the tips. Where one end's
            // value is zero, one of them has no area and the other fills the piece.
            vertex(p.base), vertex(q.base), vertex(q.tip);
            vertex(p.base), vertex(q.tip), vertex(p.tip);
        }
    glEnd();
    EndSolidDrawing();
    // The outline and an ordinate at each result point.
    glLineWidth(std::max(1.0f, 0.5f * ini.graphics().lineWidth));
    SetGLColor(ini.color().color(kColorMemberDiagramLine));
    glBegin(GL_LINES);
    for (const auto& d : diagrams)
        for (size_t k = 0; k < d.size(); ++k) {
            // Each point adds its ordinate, and each but the last a line to the next tip, so 5
            // points give 9 lines.
            vertex(d[k].base), vertex(d[k].tip);
            if (k + 1 < d.size())
                vertex(d[k].tip), vertex(d[k + 1].tip);
        }
    glEnd();
    // Puts the full line width back after the thinner lines of the diagram.
    glLineWidth(std::max(1.0f, ini.graphics().lineWidth));
}

std::vector<CGraphicScene::SExtremeLabel> CGraphicScene::extremeLabels(int kind, int index) const
{
    return extremeLabels(kind, index, diagramScale(kind));
}

// Gives at most two labels, the highest value and the lowest, with the one of larger size marked
// as the element's extreme. They are found even when just a contour is shown.
std::vector<CGraphicScene::SExtremeLabel> CGraphicScene::extremeLabels(int kind, int index, double scale) const
{
    std::vector<SExtremeLabel> labels;
    const bool diagram = kind == eeMember ? memberDiagramOn() : cableDiagramOn();
    std::vector<SDiagramPoint> d = diagramPoints(kind, index, scale);
    if (d.empty())
        return labels;
    // An envelope's labels are the largest and smallest over both its extremes.
    const std::size_t stations = d.size();
    if (const CResultCase* other = otherExtreme()) {
        const std::vector<SDiagramPoint> o = diagramPoints(kind, index, scale, other);
        d.insert(d.end(), o.begin(), o.end());
    }
    size_t lo = 0, hi = 0;
    // Strict comparisons keep the first station among equal values. If all are equal, both indexes
    // stay at 0 and the value is labelled once.
    for (size_t k = 1; k < d.size(); ++k) {
        if (d[k].value < d[lo].value)
            lo = k;
        if (d[k].value > d[hi].value)
            hi = k;
    }
    const int type = kind == eeCable ? m_filter.cableFilter().GetGraphType() : m_filter.memberFilter().GetGraphType();
    const ETUnit unit = ETUnit(kind == eeCable ? CableResultUnit(type) : MemberResultUnit(type));
    const bool units = m_filter.flag(CWindowFilter::showUnits);
    const double largest =
        std::max({std::abs(m_resultRanges[kind == eeCable ? 2 : 0]), std::abs(m_resultRanges[kind == eeCable ? 3 : 1]),
                  std::abs(m_otherRanges[kind == eeCable ? 2 : 0]), std::abs(m_otherRanges[kind == eeCable ? 3 : 1])});
    const CPoint3D start = d.front().base, end = d[stations - 1].base;
    const double length = start.distance_to(end);
    // The highest goes first, so it is the one marked when both are equally large. Values of 0, 12
    // and 0 give one label, 12, because the lowest is zero.
    for (size_t k : {hi, lo}) {
        // Values that are zero against the case's largest are not labelled.
        if (std::abs(d[k].value) <= 1e-9 * largest || (k == lo && lo == hi) || (k == lo && d[lo].value == d[hi].value))
            continue;
        SExtremeLabel label;
        // Without a diagram the label stands on the element itself, where the contour is.
        label.at = diagram ? d[k].tip : d[k].base;
        label.value = d[k].value;
        label.text = Units::show(unit, d[k].value, units);
        label.start = start;
        label.end = end;
        // Measured straight from the start as a share of the chord: a station 2.5 from the start
        // of a chord of 10 is at 0.25. Coinciding ends give 0.
        label.position = length > 0.0 ? start.distance_to(d[k].base) / length : 0.0;
        labels.push_back(label);
    }
    // The element's extreme: the larger of its values (the first on a tie).
    if (!labels.empty()) {
        auto largest = labels.begin();
        for (auto it = labels.begin(); it != labels.end(); ++it)
            if (std::abs(it->value) > std::abs(largest->value))
                largest = it;
        largest->extreme = true;
    }
    return labels;
}

// Filled by drawExtremeLabels. Labels it has put in m_pendingExtremes are not yet in this list
// when it returns.
const std::vector<CGraphicScene::SExtremeLabel>& CGraphicScene::drawnExtremeLabels(int kind) const
{
    return m_drawnExtremeLabels[kind == eeCable ? 1 : 0];
}

void CGraphicScene::drawExtremeLabels(int kind)
{
    const bool on = kind == eeMember ? m_filter.flag(CWindowFilter::showMemberExtremeLabels)
                                     : m_filter.flag(CWindowFilter::showCableExtremeLabels);
    const bool shown = kind == eeMember ? memberDiagramOn() || memberContourOn() : cableDiagramOn() || cableContourOn();
    std::vector<SExtremeLabel>& drawn = m_drawnExtremeLabels[kind == eeCable ? 1 : 0];
    // Cleared before the tests below, so turning the labels off also empties the list. Picking
    // leaves the list of the last drawing as it is.
    if (!m_picking)
        drawn.clear();
    if (!on || !shown || !m_device || !m_text->isEnabled() || m_picking)
        return;
    auto& cache = m_extremeLabels[kind == eeCable ? 1 : 0];
    std::uint64_t& stamp = m_extremeLabelsStamp[kind == eeCable ? 1 : 0];
    // The kept labels answer to m_stamp alone. Whatever changes them, such as the filter, the
    // results or the selection, must change the stamp too, or old labels stay.
    if (stamp != m_stamp) {
        cache.clear();
        const CNameFilter& names =
            m_filter.nameFilter(kind == eeMember ? CWindowFilter::memberNameFilter : CWindowFilter::cableNameFilter);
        const bool highlight = m_filter.flag(CWindowFilter::highlightReport);
        const double scale = diagramScale(kind);
        for (int i = 1, n = theModel.elements(kind, EScope::All).size(); i <= n; ++i) {
            const CElement* e = theModel.element(kind, i, EScope::All);
            if (!e || !m_filter.isVisible(e) || !names.passes(e->name()) || (highlight && !e->isSelected()))
                continue;
            for (SExtremeLabel& label : extremeLabels(kind, i, scale))
                cache.push_back(std::move(label));
        }
        // The largest values first: they take the room when labels would cover each other.
        std::stable_sort(cache.begin(), cache.end(), [](const SExtremeLabel& a, const SExtremeLabel& b) {
            // Compares sizes without sign, so -40 goes before 25. The sort is stable, so equal
            // values keep the order of their elements from one build to the next.
            return std::abs(a.value) > std::abs(b.value);
        });
        stamp = m_stamp;
        // The boxes match the labels by index, so a rebuilt list must be measured again. An
        // emptied font name differs from the one made below and brings that about.
        m_extremeLabelsFont[kind == eeCable ? 1 : 0].clear();
    }
    const CBVFont& font = ini.font().font(kFontGraphicLabels);
    const COLORREF colour = ini.color().color(kColorMemberLegendLabels);
    m_text->SetHAlignment(CGLText::alignCenter);
    std::vector<QRect>& boxes = m_extremeLabelBoxes[kind == eeCable ? 1 : 0];
    const QString measuredIn = QStringLiteral("%1/%2").arg(font.face).arg(font.size);
    if (m_extremeLabelsFont[kind == eeCable ? 1 : 0] != measuredIn) {
        boxes.clear();
        boxes.reserve(cache.size());
        for (const SExtremeLabel& label : cache) {
            m_text->ClearText();
            m_text->AddLine(label.text);
            // Measured at the origin, as the size does not depend on the view. This is why boxes
            // can be kept while the model is turned or zoomed.
            boxes.push_back(m_text->boundingRect(m_device, font.face, font.size, 0, 0));
        }
        m_extremeLabelsFont[kind == eeCable ? 1 : 0] = measuredIn;
    }
    GLdouble model[16], proj[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const auto window = [&](const CPoint3D& p, QPointF& out) {
        GLdouble wx = 0, wy = 0, wz = 0;
        // A depth outside 0 to 1 lies before the near plane or beyond the far one, and such a
        // point counts as not in the window.
        if (gluProject(p.x, p.y, p.z, model, proj, viewport, &wx, &wy, &wz) != GL_TRUE || wz < 0.0 || wz > 1.0)
            return false;
        // OpenGL counts y from the bottom and the labels from the top: in a viewport 600 high
        // starting at 0, a wy of 450 becomes 150.
        out = QPointF(wx, viewport[1] + viewport[3] - wy);
        return true;
    };
    // Each label may slide along its element, away from the joint at the end it stands at (both
    // ways from a point inside the element), up to the element's far end, and stand to either
    // side; a label that has no room there is left out, the element's extreme before none.
    const int kindIndex = kind == eeCable ? 1 : 0;
    for (size_t k = 0; k < cache.size(); ++k) {
        const SExtremeLabel& label = cache[k];
        QPointF at, a, b;
        if (!window(label.at, at))
            continue;
        CLabelLayout::Slide slide;
        // If either end cannot be projected, the slide keeps its defaults.
        if (window(label.start, a) && window(label.end, b)) {
            // Points away from the nearer end: a label in the second half slides towards the
            // start, one in the first half towards the end.
            const QPointF run = label.position > 0.5 ? a - b : b - a;
            slide.direction = run;
            const bool atEnd = label.position < 0.1 || label.position > 0.9;
            slide.bothWays = !atEnd;
            // For an element 200 pixels long, a label within a tenth of either end may slide 180
            // one way, and one further in may slide 100 both ways.
            slide.length = std::hypot(run.x(), run.y()) * (atEnd ? 0.9 : 0.5);
        }
        const int number = this->label({QStringList{label.text}, at, 0.0, CGLText::alignCenter, colour},
                                       std::abs(label.value), label.extreme, slide, QRectF(boxes[k]));
        // A number of zero or more means the label's fate is still open, so it is noted with its
        // index in the cache. The index holds as long as the cache is not rebuilt. A negative
        // number counts the label as drawn at once.
        if (number >= 0)
            m_pendingExtremes.push_back({number, kindIndex, k});
        else
            drawn.push_back(label);
    }
    // The text object is shared with other drawing, so its alignment is set back to the left and
    // its lines are cleared.
    m_text->SetHAlignment(CGLText::alignLeft);
    m_text->ClearText();
}
