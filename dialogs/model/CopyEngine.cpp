/*
 * Copies the objects on the copy board in a grid, along a line or around a global axis, with their
 * loads if asked. Each public function makes a fresh CCopyRun, which opens a group change and a
 * spatial index for the length of the run, collects the sources and hands them to translate or
 * rotateOne. The dialog controller makes or adds the copies, and made() counts them in the result.
 * Load copying needs its order kept: BeginLoadCopies, then BeginCopiesOf before each source's
 * copies, then EndLoadCopies. Rotation goes through ToPolar and SetFromPolar, which share the
 * in-plane axes set by inPlane.
 */
#include "dialogs/model/CopyEngine.h"

#include "BVUser/CopyBoard.h"
#include "QMTCore/CoreMath.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTData/Area.h"
#include "QMTData/AreaSide.h"
#include "QMTData/Cable.h"
#include "QMTData/Chain.h"
#include "QMTData/DataKind.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/ModelSpatialIndex.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Spring.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/GroupChange.h"
#include "dialogs/model/GenerateCopyOptions.h"
#include "dialogs/model/LoadCopies.h"
#include "toolkit/core/MessageBox.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

using Point = std::array<double, 3>;

Point pointOf(const CCoordinate& c)
{
    return {c.x(), c.y(), c.z()};
}

// One run: the objects to copy in the current pass and the objects the pass made.
class CCopyRun
{
public:
    explicit CCopyRun(const GenerateCopyOptions& options) : m_options(options) {}

    CopyRunResult rectangular();
    CopyRunResult linear();
    CopyRunResult circular();

private:
    // Puts the board's objects (nodes, springs, members, cables, plates, areas) in the source.
    void collect();
    // One translation pass: copies 1..n of every source object, copy j shifted by j * step.
    // axisPass: the pass runs along a global axis (the area sides take over their settings).
    bool translate(int n, const Point& step, bool axisPass);
    // Returns the copy, or null when none was made. translate ignores the result, because made()
    // has already recorded it.
    CData* translateOne(CData* object, const Point& offset, bool axisPass);
    // The copies of one object turned by j * delta, j = 1..n; false when a refusal ended them.
    bool rotateOne(CData* object, int n, double delta);
    void copyExposedSubNodes(const CMember& member, const Point& offset);
    // Whether a node copy at p can be left to a node of the model standing there.
    static bool nodeStandsAt(const Point& p) { return theModel.nodeAt(p[0], p[1], p[2]) != nullptr; }
    void setProgressStep(double denominator);
    bool loads() const { return m_options.copyLoads; }
    bool selectedOnly() const { return m_options.selectedLoadsOnly; }
    Point turned(const CCoordinate& p, double angle) const;
    // Takes the controller's answer for every attempted copy, null meaning refused. Positions
    // skipped before an attempt do not come here, so they count neither as created nor as refused.
    void made(CData* object)
    {
        if (object) {
            m_results.push_back(object);
            ++m_result.created;
        } else {
            ++m_result.refused;
        }
    }

    // Held by reference: the options must live as long as the run.
    const GenerateCopyOptions& m_options;
    // Input of the current pass. Copies go into m_results and not in here, so a loop over m_source
    // is not disturbed while it makes them.
    std::vector<CData*> m_source;
    std::vector<CData*> m_results;
    CopyRunResult m_result;
};

// The order of the kinds is the order of copying, nodes first and areas last. Nodes must lead: a
// node copy is skipped where a node already stands, so end nodes made by member or cable copies
// would otherwise keep source nodes from being copied. Board indices start at 1.
void CCopyRun::collect()
{
    m_source.clear();
    m_results.clear();
    const CCopyBoard& board = DialogController().copyBoard();
    for (int kind : {cbNode, cbSpring, cbMember, cbCable, cbPlanar, cbArea})
        for (int i = 1; i <= board.objects(kind); ++i)
            if (CData* o = board.object(kind, i))
                m_source.push_back(o);
}

// Splits the dialog's second value into equal increments; with nothing to copy the increment is 0
// instead of a division by zero.
void CCopyRun::setProgressStep(double denominator)
{
    double first = 0, second = 0;
    GetProgressDialogData(&first, &second, 0);
    SetProgressDialogIncrement(denominator > 0 ? second / denominator : 0.0, 0);
}

// Runs one pass per axis with a positive count. One node with counts 2, 1, 0 gives 2 copies along
// X; the Y pass then copies all 3 nodes, which makes 5 copies and a full 3 by 2 grid.
CopyRunResult CCopyRun::rectangular()
{
    SetShowCopyMessages(true);
    CGroupChange group(QStringLiteral("Generate Copies"));
    CModelSpatialIndex index(theModel);
    BeginLoadCopies();
    collect();
    double denominator = double(m_source.size());
    // Ten sources with counts 2, 0, 3 give 10 * 3 * 1 * 4 = 120. The passes take 10 * 2 + 30 * 3 =
    // 110 steps when every copy is made, so the total is not exceeded.
    for (int n : {m_options.countX, m_options.countY, m_options.countZ})
        denominator *= n > 0 ? n + 1 : 1;
    setProgressStep(denominator);
    const std::array<int, 3> counts = {m_options.countX, m_options.countY, m_options.countZ};
    const std::array<double, 3> spacings = {m_options.spacingX, m_options.spacingY, m_options.spacingZ};
    bool first = true;
    for (int axis = 0; axis < 3 && !m_result.cancelled; ++axis) {
        // A skipped axis leaves first as it is, so the first pass that really runs takes the bare
        // sources.
        if (counts[size_t(axis)] <= 0)
            continue;
        if (!first) {
            // The next pass copies the sources and every copy made so far: a full grid.
            m_source.insert(m_source.end(), m_results.begin(), m_results.end());
            // Without this the third pass would add the first pass's copies to the sources a
            // second time.
            m_results.clear();
        }
        first = false;
        Point step = {0, 0, 0};
        step[size_t(axis)] = spacings[size_t(axis)];
        m_result.cancelled = translate(counts[size_t(axis)], step, true);
    }
    // A cancelled pass comes through here too, so BeginLoadCopies still gets its EndLoadCopies.
    m_source.clear();
    m_results.clear();
    EndLoadCopies();
    return m_result;
}

// A single pass of countX copies whose step combines all three spacings: with spacings 1, 0, 2 the
// third copy is shifted by 3, 0, 6. countY and countZ play no part.
CopyRunResult CCopyRun::linear()
{
    SetShowCopyMessages(true);
    CGroupChange group(QStringLiteral("Generate Copies"));
    CModelSpatialIndex index(theModel);
    BeginLoadCopies();
    collect();
    const int n = m_options.countX;
    setProgressStep(double(n + 1) * double(m_source.size()));
    if (n > 0)
        m_result.cancelled = translate(n, {m_options.spacingX, m_options.spacingY, m_options.spacingZ}, false);
    m_source.clear();
    m_results.clear();
    EndLoadCopies();
    return m_result;
}

// Returns true when the user cancelled. Copies made up to then stay in the model and in the
// result's count.
bool CCopyRun::translate(int n, const Point& step, bool axisPass)
{
    DialogController().resetGenerateMessageCounts();
    SetShowCopyMessages(true);
    for (CData* object : m_source) {
        if (!object)
            continue;
        BeginCopiesOf();
        for (int j = 1; j <= n; ++j) {
            if (IncrementProgressDialog(0))
                return true;
            // Computed from j each time instead of adding step to the last offset, so rounding
            // errors do not build up along the row.
            const Point offset = {j * step[0], j * step[1], j * step[2]};
            translateOne(object, offset, axisPass);
        }
    }
    return false;
}

// Null covers two outcomes: a refusal by the controller, which is counted, and a copy not
// attempted because a node is missing or the place is taken, which is not.
CData* CCopyRun::translateOne(CData* object, const Point& offset, bool axisPass)
{
    CDialogController& controller = DialogController();
    auto shifted = [&](const CCoordinate& c) { return Point{c.x() + offset[0], c.y() + offset[1], c.z() + offset[2]}; };
    switch (KindOf(*object)) {
    case dkNode: {
        auto* node = static_cast<CNode*>(object);
        const Point p = shifted(*node);
        // The node already there serves as the copy. It gets no loads from the source node.
        if (nodeStandsAt(p))
            return nullptr;
        CNode* copy = controller.generateNode(p[0], p[1], p[2], true, node, true, true, false, false);
        made(copy);
        if (copy && loads())
            CopyNodalLoads(*node, copy, selectedOnly());
        return copy;
    }
    case dkSpring: {
        auto* spring = static_cast<CSpring*>(object);
        if (!spring->node())
            return nullptr;
        const Point p = shifted(*spring->node());
        CSpring* copy = controller.generateSpring(p[0], p[1], p[2], true, spring, true, false, false);
        made(copy);
        if (copy && loads())
            CopyNodalLoads(*spring->node(), copy->node(), selectedOnly());
        return copy;
    }
    case dkCable: {
        auto* cable = static_cast<CCable*>(object);
        if (!cable->node(1) || !cable->node(2))
            return nullptr;
        const Point a = shifted(*cable->node(1)), b = shifted(*cable->node(2));
        CCable* copy = controller.generateCable(a[0], a[1], a[2], b[0], b[1], b[2], true, cable, true, false, false);
        made(copy);
        if (copy && loads()) {
            CopyNodalLoads(*cable->node(1), copy->node(1), selectedOnly());
            CopyNodalLoads(*cable->node(2), copy->node(2), selectedOnly());
        }
        return copy;
    }
    case dkMember: {
        auto* member = static_cast<CMember*>(object);
        if (!member->node(1) || !member->node(2))
            return nullptr;
        // Comes before the overlap test, so the sub-nodes are copied even where an existing member
        // keeps this one from being copied.
        if (member->hasExposedSubNodes())
            copyExposedSubNodes(*member, offset);
        const Point a = shifted(*member->node(1)), b = shifted(*member->node(2));
        if (controller.doesAMemberOverlap(CCoordinate(a[0], a[1], a[2]), CCoordinate(b[0], b[1], b[2])))
            return nullptr;
        CMember* copy = controller.generateMember(a[0], a[1], a[2], b[0], b[1], b[2], member, true, false, true, 0);
        made(copy);
        if (copy && loads()) {
            CopyNodalLoads(*member->node(1), copy->node(1), selectedOnly());
            CopyNodalLoads(*member->node(2), copy->node(2), selectedOnly());
            CopyMemberLoads(*member, copy, selectedOnly());
        }
        return copy;
    }
    case dkPlate: {
        auto* plate = static_cast<CPlanar*>(object);
        double x[4], y[4], z[4];
        for (int k = 0; k < 4; ++k) {
            // A plate with three nodes has no fourth one; its first corner is repeated there, so
            // the generator still gets four points. Without a first node to fall back on, the
            // plate is skipped.
            const CNode* corner = plate->node(k + 1) ? plate->node(k + 1) : plate->node(1);
            if (!corner)
                return nullptr;
            const Point p = shifted(*corner);
            x[k] = p[0];
            y[k] = p[1];
            z[k] = p[2];
        }
        CPlanar* copy = controller.generatePlanar(x, y, z, true, plate, false, false, true, false);
        made(copy);
        if (copy && loads()) {
            // Tests the real nodes, not the repeated corner, so a three-node plate does not pass
            // on the first node's loads twice.
            for (int k = 1; k <= 4; ++k)
                if (plate->node(k) && copy->node(k))
                    CopyNodalLoads(*plate->node(k), copy->node(k), selectedOnly());
            CopyPlateLoads(*plate, copy, selectedOnly());
        }
        return copy;
    }
    case dkArea: {
        auto* area = static_cast<CArea*>(object);
        // Takes the shift itself, unlike the other kinds, whose points are shifted here first.
        CArea* copy = controller.generateArea(offset[0], offset[1], offset[2], true, area, true);
        made(copy);
        if (!copy)
            return nullptr;
        if (loads())
            CopyAreaLoads(*area, copy, selectedOnly());
        if (axisPass)
            // Each side of the copy takes the support of the source's side with the same index.
            for (int i = 1; i <= area->vertices(); ++i) {
                const CAreaSide* from = area->areaSide(i);
                CAreaSide* to = copy->areaSide(i);
                // A side shared by source and copy is one object and already has the right
                // support.
                if (!from || !to || to == from)
                    continue;
                // The edit is made on a local side and handed to the controller only if it
                // differs, so sides that already match cause no modification.
                CAreaSide changed(*to);
                changed.support() = from->support();
                changed.overridesNodeSupport(from->overridesNodeSupport());
                if (!changed.isEqual(*to))
                    controller.modify(to, changed, nullptr);
            }
        return copy;
    }
    default:
        return nullptr;
    }
}

// Each sub-node serves as the pattern for its own copy. The results are not passed to made(), so
// these nodes appear neither in the counts nor among the next pass's sources.
void CCopyRun::copyExposedSubNodes(const CMember& member, const Point& offset)
{
    const TPointerArray<CNode> subs = member.exposedSubNodes(false);
    for (int k = 1; k <= subs.count; ++k) {
        const CNode* sub = subs[k];
        DialogController().generateNode(sub->x() + offset[0], sub->y() + offset[1], sub->z() + offset[2], true, sub,
                                        true, false, false, true);
    }
}

CopyRunResult CCopyRun::circular()
{
    const int n = m_options.circularCount;
    // Returns before the group change is opened, so a run with no copies or no angle leaves no
    // empty change behind.
    if (n < 1 || m_options.totalAngle == 0.0)
        return m_result;
    SetShowCopyMessages(true);
    CGroupChange group(QStringLiteral("Generate Copies"));
    CModelSpatialIndex index(theModel);
    BeginLoadCopies();
    collect();
    // The angles are in radians and the last copy lands on the total angle. A total of pi with 2
    // copies puts them at 90 and 180 degrees.
    const double delta = m_options.totalAngle / n;
    setProgressStep(double(m_source.size()));
    for (CData* object : m_source) {
        // Progress moves once per source and not once per copy, so a cancel takes effect between
        // objects.
        if (IncrementProgressDialog(0)) {
            m_result.cancelled = true;
            break;
        }
        // The answer is not used: a refusal ends the copies of this object only, and the run goes
        // on with the next.
        if (object)
            rotateOne(object, n, delta);
    }
    m_source.clear();
    EndLoadCopies();
    return m_result;
}

// Starting q as a copy of p keeps the coordinate along the axis, which SetFromPolar leaves alone.
// About the third axis with the centre at the origin, (2, 0, 5) turned by 90 degrees has r = 2,
// theta = 0 and becomes (0, 2, 5).
Point CCopyRun::turned(const CCoordinate& p, double angle) const
{
    double r = 0, theta = 0;
    ToPolar(m_options.rotationAxis, p, m_options.centre, r, theta);
    CCoordinate q(p.x(), p.y(), p.z());
    SetFromPolar(m_options.rotationAxis, r * std::cos(theta + angle), r * std::sin(theta + angle), m_options.centre, q);
    return pointOf(q);
}

// Every copy is turned from the source and not from the copy before it. A source with a missing
// node ends with true, as nothing was refused.
bool CCopyRun::rotateOne(CData* object, int n, double delta)
{
    CDialogController& controller = DialogController();
    const int axis = m_options.rotationAxis;
    const ETDataKind kind = KindOf(*object);
    if (kind == dkSpring || kind == dkPlate)
        controller.resetGenerateMessageCounts();
    BeginCopiesOf();
    for (int j = 1; j <= n; ++j) {
        const double angle = j * delta;
        // A copy turned by a whole turn would lie on its source: it is not attempted.
        const double turns = angle / (2 * M_PI);
        // With a total of 2 pi and 4 copies, j = 4 gives turns = 1 and is left out, so 3 copies
        // join the source. The second test keeps very small angles: turns = 1e-10 rounds to 0,
        // which is no whole turn.
        if (std::fabs(turns - std::round(turns)) < 1e-9 && std::round(turns) != 0)
            continue;
        switch (kind) {
        case dkNode: {
            auto* node = static_cast<CNode*>(object);
            const Point p = turned(*node, angle);
            // Moves on to the next angle without counting anything; only a refused node ends the
            // series.
            if (nodeStandsAt(p))
                continue;
            CNode* copy = controller.generateNode(p[0], p[1], p[2], true, node, true, true, false, false);
            made(copy);
            if (!copy)
                return false;
            if (loads())
                CopyNodalLoads(*node, copy, selectedOnly());
            break;
        }
        case dkSpring: {
            auto* spring = static_cast<CSpring*>(object);
            if (!spring->node())
                return true;
            const Point p = turned(*spring->node(), angle);
            CSpring* copy = controller.generateSpring(p[0], p[1], p[2], true, spring, true, false, false);
            made(copy);
            if (!copy)
                return false;
            break;
        }
        case dkCable: {
            auto* cable = static_cast<CCable*>(object);
            if (!cable->node(1) || !cable->node(2))
                return true;
            const Point a = turned(*cable->node(1), angle), b = turned(*cable->node(2), angle);
            CCable* copy =
                controller.generateCable(a[0], a[1], a[2], b[0], b[1], b[2], true, cable, false, true, false);
            made(copy);
            if (!copy)
                return false;
            if (loads()) {
                CopyNodalLoads(*cable->node(1), copy->node(1), selectedOnly());
                CopyNodalLoads(*cable->node(2), copy->node(2), selectedOnly());
            }
            break;
        }
        case dkMember: {
            auto* member = static_cast<CMember*>(object);
            if (!member->node(1) || !member->node(2))
                return true;
            const Point a = turned(*member->node(1), angle), b = turned(*member->node(2), angle);
            CMember* copy =
                controller.generateMember(a[0], a[1], a[2], b[0], b[1], b[2], member, false, false, false, 0);
            made(copy);
            if (!copy)
                return false;
            if (m_options.rotateMemberBeta) {
                // A copy along the axis of rotation turns about its own axis: its beta angle is
                // the copy's rotation.
                Point d = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
                const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
                // The sine of the angle between the copy and the axis of rotation. Below 0.1,
                // about 5.7 degrees, the copy counts as lying along the axis: a direction of (0.5,
                // 0, 10) about the third axis gives 0.05. A copy of no length gets 1 and keeps its
                // beta.
                const double across =
                    length > 0 ? std::sqrt(length * length - d[size_t(axis)] * d[size_t(axis)]) / length : 1;
                if (across < 0.1) {
                    CMember changed(*copy);
                    changed.changePropertyAttributes(&angle, nullptr, nullptr, nullptr);
                    controller.modify(copy, changed, nullptr);
                }
            }
            if (loads()) {
                CopyNodalLoads(*member->node(1), copy->node(1), selectedOnly());
                CopyNodalLoads(*member->node(2), copy->node(2), selectedOnly());
                CopyMemberLoads(*member, copy, selectedOnly());
            }
            break;
        }
        case dkPlate: {
            auto* plate = static_cast<CPlanar*>(object);
            double x[4], y[4], z[4];
            for (int k = 0; k < 4; ++k) {
                const CNode* corner = plate->node(k + 1) ? plate->node(k + 1) : plate->node(1);
                if (!corner)
                    return true;
                const Point p = turned(*corner, angle);
                x[k] = p[0];
                y[k] = p[1];
                z[k] = p[2];
            }
            CPlanar* copy = controller.generatePlanar(x, y, z, true, plate, true, false, false, false);
            made(copy);
            if (!copy)
                return false;
            if (loads()) {
                for (int k = 1; k <= 4; ++k)
                    if (plate->node(k) && copy->node(k))
                        CopyNodalLoads(*plate->node(k), copy->node(k), selectedOnly());
                CopyPlateLoads(*plate, copy, selectedOnly());
            }
            break;
        }
        case dkArea: {
            auto* area = static_cast<CArea*>(object);
            auto* copy = static_cast<CArea*>(area->clone());
            // The clone must become an object of its own before it is added: a new id, no name and
            // not selected.
            copy->newId();
            copy->name(QString());
            copy->unSelect();
            CChain boundary = copy->boundary();
            RotateChain(boundary, axis, m_options.centre, angle);
            copy->boundary(boundary);
            // Holes and corridors are copied and turned completely before the old ones are
            // removed, so nothing reads a chain of the area after its removal.
            std::vector<CChain> holes, corridors;
            for (int k = 1; k <= copy->holes(); ++k) {
                holes.push_back(*copy->hole(k));
                RotateChain(holes.back(), axis, m_options.centre, angle);
            }
            for (int k = 1; k <= copy->corridors(); ++k) {
                corridors.push_back(*copy->corridor(k));
                RotateChain(corridors.back(), axis, m_options.centre, angle);
            }
            // Removing the first one until none is left avoids indices that shift during the
            // removal.
            while (copy->holes() > 0)
                copy->removeHole(1);
            while (copy->corridors() > 0)
                copy->removeCorridor(1);
            for (const CChain& c : holes)
                copy->addHole(c);
            for (const CChain& c : corridors)
                copy->addCorridor(c);
            if (!copy->usesGlobalSpanDirection()) {
                // A span direction of the area's own turns with it; a global axis stays what it names.
                const CVector3D span = copy->spanDirection();
                CChain tip;
                tip.addPoint(CCoordinate(span.x, span.y, span.z));
                // A direction is turned about the origin, not about the centre. Turned by 90
                // degrees about the third axis, (1, 0, 0) becomes (0, 1, 0); with a centre at (10,
                // 0, 0) it would become (10, -9, 0).
                RotateChain(tip, axis, CCoordinate(0, 0, 0), angle);
                copy->spanDirection(tip.point(1)->x(), tip.point(1)->y(), tip.point(1)->z());
            }
            QString message;
            if (controller.add(copy, &message)) {
                made(copy);
                if (loads())
                    CopyAreaLoads(*area, copy, selectedOnly());
            } else {
                // A copy the controller did not take still belongs to this function. After the
                // refusal is counted, the loop goes on with the next angle.
                delete copy;
                made(nullptr);
            }
            ShowCopyRefusal(message);
            break;
        }
        default:
            break;
        }
    }
    return true;
}

} // namespace

CopyRunResult GenerateRectangularCopies(const GenerateCopyOptions& options)
{
    return CCopyRun(options).rectangular();
}

CopyRunResult GenerateLinearCopies(const GenerateCopyOptions& options)
{
    return CCopyRun(options).linear();
}

CopyRunResult GenerateCircularCopies(const GenerateCopyOptions& options)
{
    const CopyRunResult result = CCopyRun(options).circular();
    // Only the circular run reports refusals in a message of its own; the other two leave the
    // count to the caller. Whole turns and places taken by a node are not in the number.
    if (result.refused > 0)
        AfxMessageBox(QStringLiteral("%1 of the circular copies could not be generated; the later copies of each of "
                                     "those objects were not attempted.")
                          .arg(result.refused),
                      MB_OK | MB_ICONINFORMATION);
    return result;
}

namespace {
// The two in-plane coordinates (first, second) of a point about a global axis.
void inPlane(int axis, const CCoordinate& p, double& first, double& second)
{
    // The pairs run y-z, z-x and x-y, so a positive angle follows the right-hand rule about each
    // axis. SetFromPolar relies on the same order. Any axis other than 0 and 1 is treated as the
    // third.
    switch (axis) {
    case 0:
        first = p.y();
        second = p.z();
        break;
    case 1:
        first = p.z();
        second = p.x();
        break;
    default:
        first = p.x();
        second = p.y();
        break;
    }
}
} // namespace

// The angle runs from the first in-plane coordinate towards the second. About axis 1 with the
// centre at the origin, x = 3 and z = 4 give d1 = 4, d2 = 3, a radius of 5 and an angle of
// atan2(3, 4) = 0.6435. A point on the axis gets angle 0.
void ToPolar(int axis, const CCoordinate& point, const CCoordinate& centre, double& radius, double& angle)
{
    double p1 = 0, p2 = 0, c1 = 0, c2 = 0;
    inPlane(axis, point, p1, p2);
    inPlane(axis, centre, c1, c2);
    const double d1 = p1 - c1, d2 = p2 - c2;
    radius = std::sqrt(d1 * d1 + d2 * d2);
    if (axis == 1) {
        // Settles the half turn at +pi: for a negative d1, atan2 alone would give -pi when d2 is a
        // negative zero or just below zero.
        if (equal(d2, 0.0))
            angle = (equal(d1, 0.0) || d1 > 0) ? 0.0 : M_PI;
        else
            angle = std::atan2(d2, d1);
    } else {
        if (equal(d1, 0.0))
            angle = equal(d2, 0.0) ? 0.0 : (d2 > 0 ? M_PI / 2 : -M_PI / 2);
        else
            angle = std::atan2(d2, d1);
    }
}

// Here a and b are the in-plane offsets from the centre, r cos and r sin, not a radius and an
// angle. The target's coordinate along the axis is kept.
void SetFromPolar(int axis, double a, double b, const CCoordinate& centre, CCoordinate& target)
{
    double c1 = 0, c2 = 0;
    inPlane(axis, centre, c1, c2);
    switch (axis) {
    case 0:
        target.set(target.x(), c1 + a, c2 + b);
        break;
    case 1:
        // Undoes the z-x order of inPlane: the second offset belongs to x and the first to z.
        target.set(c2 + b, target.y(), c1 + a);
        break;
    default:
        target.set(c1 + a, c2 + b, target.z());
        break;
    }
}

// Turns the points in place, so callers pass a chain of their own. Points count from 1 and the
// vector from 0, hence the i - 1. An empty chain stays empty.
void RotateChain(CChain& chain, int axis, const CCoordinate& centre, double angle)
{
    std::vector<std::pair<double, double>> polar(size_t(chain.points()));
    for (int i = 1; i <= chain.points(); ++i)
        ToPolar(axis, *chain.point(i), centre, polar[size_t(i - 1)].first, polar[size_t(i - 1)].second);
    for (int i = 1; i <= chain.points(); ++i) {
        const auto [r, theta] = polar[size_t(i - 1)];
        SetFromPolar(axis, r * std::cos(theta + angle), r * std::sin(theta + angle), centre, *chain.point(i));
    }
}
