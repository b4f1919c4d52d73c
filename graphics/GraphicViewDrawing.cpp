// CGraphicView: the mouse drawing tools and the drag of a node or an area vertex. A figure is
// started by a left drag in a model window: members and cables are drawn from the button-down
// point to the release; plates take four corners and areas any number, one per click, the area
// closing on its first corner. Ctrl+drag moves the one selected node or area vertex. Every point
// is snapped to the model; a rubber band follows the cursor over the kept frame.
#include "graphics/GraphicView.h"

#include "BVUser/ChainOperations.h"
#include "BVUser/ChangeGroup.h"
#include "BVUser/Controller.h"
#include "QMTData/Area.h"
#include "QMTData/Cable.h"
#include "QMTData/Chain.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Ini.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/Structure.h"
#include "graphics/PickedObject.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/PrivateMessages.h"

#include <QApplication>

#include <cmath>
#include <memory>

namespace {

CCoordinate coordinate(const CPoint3D& p)
{
    return CCoordinate(p.x, p.y, p.z);
}

// With "always ask to split or combine members" on: a drawn member that passes through nodes or
// ends on members asks what becomes of them. False: the user cancelled, nothing is drawn.
bool askSplitOrCombine(const CPoint3D& start, const CPoint3D& end, CController::ETSplitMethod& split)
{
    const CController::DrawnMemberMeeting meets = theController.drawnMemberMeets(coordinate(start), coordinate(end));
    // With nothing met there is no question to ask, and split keeps the caller's value (esmAtNodes
    // from chainButtonUp).
    if (meets.nodes == 0 && meets.members == 0)
        return true;
    QStringList what;
    if (meets.nodes > 0)
        what << (meets.nodes == 1 ? QStringLiteral("passes through 1 node")
                                  : QStringLiteral("passes through %1 nodes").arg(meets.nodes));
    if (meets.members > 0)
        what << (meets.members == 1 ? QStringLiteral("ends on 1 member")
                                    : QStringLiteral("ends on %1 members").arg(meets.members));
    // The counts are joined into one sentence: 2 nodes and 1 member give "passes through 2 nodes
    // and ends on 1 member".
    const int answer = AfxMessageBox(
        QStringLiteral("The member you have drawn %1.\n\nChoose 'Yes' to split the members there into separate "
                       "members, 'No' to combine them (each member stays whole and passes through the nodes), or "
                       "'Cancel' to draw nothing.")
            .arg(what.join(QStringLiteral(" and "))),
        MB_YESNOCANCEL | MB_ICONQUESTION);
    // split is written for Yes and No alone; another answer counts as Cancel and leaves it as it
    // was.
    if (answer == IDYES)
        split = CController::esmAll;
    else if (answer == IDNO)
        split = CController::esmCombine;
    else
        return false;
    return true;
}

// All three coordinates equal within the core tolerance.
bool samePoint(const CPoint3D& a, const CPoint3D& b)
{
    return equal(a.x, b.x) && equal(a.y, b.y) && equal(a.z, b.z);
}

// Compares node pointers, not positions, so a different node at the same place does not count.
// Slots are numbered from 1.
bool usesNode(const CElement& e, const CNode* node)
{
    for (int i = 1; i <= e.nodeSlots(); ++i)
        if (e.node(i) == node)
            return true;
    return false;
}

// The vector area of a plate's corners (its triangles 1-2-3 and 1-3-4, twice their area).
void vectorArea(const CCoordinate* const corners[4], double out[3])
{
    // Sums the cross products of the two triangles, both taken from corner 1. The unit square
    // (0,0), (1,0), (1,1), (0,1) in the XY plane gives z = 1 from each triangle, so out is (0, 0,
    // 2) for an area of 1. Reversing the corner order flips the sign, which areaWithCornerAt
    // relies on.
    out[0] = out[1] = out[2] = 0;
    const auto add = [&](const CCoordinate* a, const CCoordinate* b, const CCoordinate* c) {
        // A triangle with a null corner adds nothing, so a plate with a null fourth node is
        // measured by its first triangle alone.
        if (!a || !b || !c)
            return;
        const double u[3] = {b->x() - a->x(), b->y() - a->y(), b->z() - a->z()};
        const double v[3] = {c->x() - a->x(), c->y() - a->y(), c->z() - a->z()};
        out[0] += u[1] * v[2] - u[2] * v[1];
        out[1] += u[2] * v[0] - u[0] * v[2];
        out[2] += u[0] * v[1] - u[1] * v[0];
    };
    add(corners[0], corners[1], corners[2]);
    add(corners[0], corners[2], corners[3]);
}

// The area a plate keeps when one corner moves to a point, counted against the plate's own sense:
// a corner dragged across the opposite side turns part of the plate over and the area falls to
// zero or below.
double areaWithCornerAt(const CPlanar& plate, const CNode* corner, const CCoordinate& to)
{
    const CCoordinate* before[4] = {};
    const CCoordinate* after[4] = {};
    for (int c = 0; c < 4; ++c) {
        before[c] = plate.node(c + 1);
        // The moved corner is found by node identity; the others keep their present places, so the
        // two arrays differ just where the dragged node sits.
        after[c] = before[c] == corner ? &to : before[c];
    }
    double n[3], m[3];
    vectorArea(before, n);
    vectorArea(after, m);
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A plate with no area has no sense to measure against, and the division below would be by
    // zero. The 0 makes moveDraggedNode refuse the move.
    if (length <= 0)
        return 0;
    // Projects the new vector area on the old unit normal and halves it, as both vectors are twice
    // the area. A square of side 2 at (0,0), (2,0), (2,2), (0,2) has n = 8; with its third corner
    // moved to (-1,-1) m is -4, and -4 * 8 / 8 / 2 = -2: turned over.
    return (m[0] * n[0] + m[1] * n[1] + m[2] * n[2]) / length / 2;
}

} // namespace

// Projects a model point to window pixels. On failure out is left untouched, so callers can put a
// fallback in it first, as startChain does with the button-down point.
bool CGraphicView::windowPointOf(const CPoint3D& p, QPoint& out, bool inPaint)
{
    // During painting the context is taken to be current already, and it must stay so: it is
    // neither made current here nor released below.
    if (!inPaint && !makeContextCurrent())
        return false;
    // The viewport and projection are set before projecting, so the result follows the present
    // camera and not whatever was last left in the GL state.
    glViewport(0, 0, m_camera.viewportWidth, m_camera.viewportHeight);
    m_camera.applyProjection();
    int x = 0, y = 0;
    const bool ok = ProjectToWindow(p, x, y);
    if (!inPaint)
        doneContext();
    if (ok)
        out = QPoint(x, y);
    return ok;
}

// Falls back on the last point that snapped, so a figure's end stays on its last good place while
// the cursor is over nothing. Until something has snapped the result can be undefined, which is
// why callers test isUndefined before using it.
CPoint3D CGraphicView::snappedOrLast(const QPoint& point)
{
    CPoint3D p;
    if (snapPoint(point, p))
        m_lastSnapped = p;
    return m_lastSnapped;
}

// Rebuilds the rubber band from the stored model points, so that it fits the present camera; the
// window points kept from before may no longer match it.
void CGraphicView::redrawChainBand(const QPoint& mouse, bool inPaint)
{
    QPoint a, b;
    // A drag shares m_chainStart and m_chainEnd with members and cables, so these three are drawn
    // as one line; plates and areas go on to the corner list.
    if ((m_interaction & ifDrag)
        || ((m_interaction & ifDrawingChain)
            && (m_filter.drawingMode() == dtMembers || m_filter.drawingMode() == dtCables))) {
        if (windowPointOf(m_chainStart, a, inPaint) && windowPointOf(m_chainEnd, b, inPaint))
            rubberBandLine(a, b);
        return;
    }
    if (!(m_interaction & ifDrawingChain) || m_corners.empty())
        return;
    std::vector<QPoint> placed;
    for (const CPoint3D& p : m_corners)
        if (windowPointOf(p, a, inPaint))
            placed.push_back(a);
    // The last entry of m_cornerWindow is the moving end, not a placed corner; followChain and
    // chainButtonUp depend on this layout.
    m_cornerWindow = placed;
    m_cornerWindow.push_back(mouse);
    rubberBandPolyline(placed, mouse);
}

void CGraphicView::startChain(const QPoint& point)
{
    unselectAll();
    m_interaction &= ~ifClickPending;
    const int mode = m_filter.drawingMode();
    // A range test: it needs the four drawing tools to lie together in the enumeration, with
    // dtMembers first and dtAreas last.
    if (mode < dtMembers || mode > dtAreas)
        return;
    CPoint3D start;
    // The figure starts where the button went down, not at the present cursor position, which the
    // drag has already left.
    const bool snapped = snapPoint(m_downPoint, start);
    if (snapped)
        m_lastSnapped = start;
    else
        start = m_lastSnapped;
    if (start.isUndefined())
        return; // nothing to start from
    QPoint startWindow = m_downPoint;
    windowPointOf(start, startWindow);
    int cursor = kMemberCursor;
    if (mode == dtMembers || mode == dtCables) {
        m_chainStart = start;
        m_chainEnd = snappedOrLast(point);
        QPoint end = point;
        windowPointOf(m_chainEnd, end);
        rubberBandLine(startWindow, end);
        cursor = mode == dtMembers ? kMemberCursor : kCableCursor;
    } else {
        // m_corners holds the placed corners in model coordinates, m_cornerWindow the same corners
        // in pixels plus the moving end. The sizes start at 1 and 2, and the difference of one is
        // kept as corners are added.
        m_corners = {start};
        m_cornerWindow = {startWindow, point};
        rubberBandPolyline({startWindow}, point);
        cursor = mode == dtPlates ? kElementCursor : kAreaCursor;
    }
    // With the mouse grabbed, moves and the release still arrive when the cursor leaves the
    // widget. endChain undoes the grab.
    grabMouse(toolCursor(cursor));
    setCursor(toolCursor(cursor));
    // Set last, after the early returns, so that a start which found no point leaves no figure in
    // progress.
    m_interaction |= ifDrawingChain;
}

void CGraphicView::followChain(const QPoint& point)
{
    const int mode = m_filter.drawingMode();
    if ((m_interaction & ifDrag) || mode == dtMembers || mode == dtCables) {
        const CPoint3D end = snappedOrLast(point);
        QPoint from, to;
        // The band is redrawn only when the snapped end has changed or no band is showing; cursor
        // moves that snap to the same point cost no drawing.
        if (!samePoint(end, m_chainEnd) || m_band == bandNone) {
            m_chainEnd = end;
            if (windowPointOf(m_chainStart, from) && windowPointOf(m_chainEnd, to))
                rubberBandLine(from, to);
        }
        return;
    }
    // Without the extra entry there is no moving end to update, and back() below would overwrite a
    // placed corner or fail on an empty list.
    if (m_cornerWindow.size() <= m_corners.size())
        return;
    QPoint moving = point;
    snapWindowPoint(moving);
    m_cornerWindow.back() = moving;
    rubberBandPolyline(std::vector<QPoint>(m_cornerWindow.begin(), m_cornerWindow.end() - 1), moving);
}

// Ends the mouse handling and the band but leaves the points alone: chainButtonUp still reads
// m_chainStart afterwards, and the corner lists are cleared by the plate and area code itself.
void CGraphicView::endChain()
{
    m_interaction &= ~ifDrawingChain;
    m_chainRedraw = false;
    endRubberBand();
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    unsetCursor();
}

void CGraphicView::chainButtonUp(const QPoint& point)
{
    const int mode = m_filter.drawingMode();
    if (mode == dtMembers || mode == dtCables) {
        // The grab is released before anything below can open a message box, which needs the mouse
        // for itself.
        endChain();
        m_chainEnd = snappedOrLast(point);
        // A click without a real drag would give a member or cable of no length; ends within 1e-5
        // of each other are dropped silently.
        if (m_chainStart.isUndefined() || m_chainEnd.isUndefined() || m_chainStart.distance_to(m_chainEnd) <= 1e-5)
            return;
        theController.resetGenerateMessageCounts();
        if (mode == dtMembers) {
            // The split used when the asking option is off or the member meets nothing;
            // askSplitOrCombine replaces it on Yes or No.
            CController::ETSplitMethod split = CController::esmAtNodes;
            if (ini.desktop().askSplitCombine && !askSplitOrCombine(m_chainStart, m_chainEnd, split))
                return;
            if (theController.generateDrawnMember(coordinate(m_chainStart), coordinate(m_chainEnd), false, split))
                update();
            return;
        }
        CCable* cable = theController.generateCable(m_chainStart.x, m_chainStart.y, m_chainStart.z, m_chainEnd.x,
                                                    m_chainEnd.y, m_chainEnd.z, nullptr, {.report = true});
        if (cable) {
            cable->select();
            // The view is cast to CView before it becomes an integer, so the message carries the
            // address of that base. A receiver must cast back to CView, not to another class of
            // the view.
            if (HWND main = AfxGetMainWnd())
                postMessage(main, WM_SELECTION_CHANGED, 0, reinterpret_cast<LPARAM>(static_cast<CView*>(this)));
            update();
        }
        return;
    }

    CPoint3D p;
    if (!snapPoint(point, p))
        return; // a click that snaps to nothing places no corner
    m_lastSnapped = p;
    QPoint at = point;
    windowPointOf(p, at);
    const int cursor = mode == dtPlates ? kElementCursor : kAreaCursor;
    // Numbered from 1, with 0 for a new point: 1 means the first corner was clicked again, 3 the
    // third.
    int repeated = 0;
    for (std::size_t i = 0; i < m_corners.size() && !repeated; ++i)
        if (samePoint(m_corners[i], p))
            repeated = int(i) + 1;
    bool closed = false;
    if (repeated) {
        // An area closes on its first corner. A plate does so only with three corners placed,
        // where the repeat stands as the fourth; clicking its first corner after two is treated as
        // any other repeat and places nothing.
        closed = repeated == 1 && (mode == dtAreas || m_corners.size() == 3);
        if (!closed) {
            // A corner placed already: the band moves to it and nothing is placed.
            if (!m_cornerWindow.empty())
                m_cornerWindow.back() = at;
            rubberBandPolyline(std::vector<QPoint>(m_cornerWindow.begin(), m_cornerWindow.end() - 1), at);
            setCursor(toolCursor(cursor));
            return;
        }
    }
    // A closing plate stores the repeated corner too: A, B, C, A reaches the size of 4 tested
    // below. A closing area does not, so its chain has no doubled end point.
    if (mode == dtPlates || !closed) {
        m_corners.push_back(p);
        // The moving end is fixed at the new corner and a fresh moving end is added on top of it.
        // With two corners placed the window list thus holds three points, the last free to follow
        // the cursor.
        if (!m_cornerWindow.empty())
            m_cornerWindow.back() = at;
        m_cornerWindow.push_back(at);
        rubberBandPolyline(std::vector<QPoint>(m_cornerWindow.begin(), m_cornerWindow.end() - 1), at);
    }
    if (mode == dtPlates && m_corners.size() == 4) {
        // Copied first, because the lists are emptied and the drawing ended before the questions
        // below; answering No then leaves no half-drawn plate.
        const std::vector<CPoint3D> corners = m_corners;
        m_corners.clear();
        m_cornerWindow.clear();
        endChain();
        theController.resetGenerateMessageCounts();
        // The split follows the structure's frame setting, unless Alt is held at the fourth click,
        // which overrides it with esmNone.
        CController::ETSplitMethod split = theStructure.frame ? CController::esmAll : CController::esmAtNodes;
        if (QApplication::queryKeyboardModifiers() & Qt::AltModifier)
            split = CController::esmNone;
        const bool threeNoded = samePoint(corners[3], corners[0]);
        // The repeated corner of a triangle is left out, or one point would be counted twice in
        // the area test.
        const int count = threeNoded ? 3 : 4;
        for (const CArea* area : theModel.areas(EScope::All)) {
            if (!area->generatesPlates())
                continue;
            int on = 0;
            for (int c = 0; c < count; ++c) {
                const int hit = area->advancedHitTest(coordinate(corners[std::size_t(c)]), nullptr, -1);
                // Corners on the area's edge or vertices count as on it; those in a hole do not.
                on += hit != CArea::ahOffPlane && hit != CArea::ahOutside && hit != CArea::ahInHole;
            }
            // Three corners on the area are enough: the whole of a triangle, or three of the four
            // of a quadrilateral. The question comes up for each such area in turn, and a single
            // No drops the plate.
            if (on > 2
                && AfxMessageBox(QStringLiteral("The plate you have drawn lies inside an area which has auto meshed "
                                                "plates.  The mesh will be removed if the manual plate is allowed. Is "
                                                "that what you want?"),
                                 MB_YESNO)
                    == IDNO) {
                update();
                return;
            }
        }
        theController.generateDrawnPlanar(coordinate(corners[0]), coordinate(corners[1]), coordinate(corners[2]),
                                          coordinate(corners[3]), threeNoded, split);
        update();
        return;
    }
    if (mode == dtAreas && closed)
        closeArea();
}

// Both ways of finishing an area end here: a click on the first corner and a double click. The
// corners are copied before the lists are cleared, and the mouse is freed before addArea asks its
// questions.
void CGraphicView::closeArea()
{
    const std::vector<CPoint3D> corners = m_corners;
    m_corners.clear();
    m_cornerWindow.clear();
    endChain();
    theController.resetGenerateMessageCounts();
    CChain drawn(ectArea);
    for (const CPoint3D& p : corners)
        drawn.addPoint(coordinate(p));
    // addArea makes the same test but returns without a word, so the user is told here.
    if (drawn.formsAPlane())
        addArea(this, drawn);
    else
        AfxMessageBox(QStringLiteral("This area does not form a plane.  Please check the coordinates of points to "
                                     "insure they are planar."));
    // Posted whatever addArea did, even when the user backed out or the outline was refused.
    if (HWND main = AfxGetMainWnd())
        postMessage(main, WM_SELECTION_CHANGED, 0, reinterpret_cast<LPARAM>(static_cast<CView*>(this)));
    update();
}

void CGraphicView::chainDoubleClick()
{
    // A double click closes the area without returning to the first corner, but needs at least
    // three corners to enclose anything.
    if (m_filter.drawingMode() == dtAreas && m_corners.size() >= 3)
        closeArea();
}

// ---------------------------------------------------------------------------------------------
// Dragging

bool CGraphicView::startDrag()
{
    // Ids and an index are kept rather than pointers; the object is looked up again at the drop,
    // where one that no longer exists ends the move quietly. A zero id means nothing of that kind
    // is dragged.
    m_draggedNode = m_draggedVertexArea = 0;
    m_draggedVertex = 0;
    // A drag moves one thing: more than one selected node, or more than one selected vertex
    // counted over the areas, refuses it.
    if (theModel.nodes(EScope::Selected).size() > 1)
        return false;
    int selectedVertices = 0;
    for (const CArea* area : theModel.areas(EScope::All)) {
        for (int v = 1; v <= area->vertices(); ++v)
            if (area->vertex(v)->isSelected())
                ++selectedVertices;
    }
    if (selectedVertices > 1)
        return false;
    // With one node and one vertex both selected, the node is the one dragged.
    if (CNode* node = theModel.node(1, EScope::Selected)) {
        m_draggedNode = node->id();
    } else {
        for (const CArea* area : theModel.areas(EScope::All)) {
            for (int v = 1; v <= area->vertices(); ++v)
                if (area->vertex(v)->isSelected()) {
                    // The loops need no early exit, since the count above has left at most one
                    // selected vertex.
                    m_draggedVertexArea = area->id();
                    m_draggedVertex = v;
                }
        }
        if (!m_draggedVertexArea)
            return false;
    }
    // Must follow the search above, as the selection is what tells which object to drag.
    unselectAll();
    m_interaction |= ifDrag;
    m_interaction &= ~ifClickPending;
    grabMouse(toolCursor(kDragNodeCursor));
    setCursor(toolCursor(kDragNodeCursor));
    m_chainStart = snappedOrLast(m_downPoint);
    if (m_chainStart.isUndefined()) {
        // Nothing snapped yet: the drag starts at the dragged object itself.
        const CCoordinate* at = m_draggedNode ? static_cast<const CCoordinate*>(modelLookup::node(m_draggedNode))
                                              : modelLookup::area(m_draggedVertexArea)->vertex(m_draggedVertex);
        m_chainStart = CPoint3D(at->x(), at->y(), at->z());
    }
    // Start and end begin equal; if they still agree at the drop, the move functions change
    // nothing.
    m_chainEnd = m_chainStart;
    QPoint from = m_downPoint;
    windowPointOf(m_chainStart, from);
    rubberBandLine(from, m_downPoint + QPoint(largeWidth(), largeWidth()));
    update();
    return true;
}

void CGraphicView::endDrag(const QPoint& point)
{
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    unsetCursor();
    // The drag is over before the move is tried, since the move can open message boxes and must
    // not leave the mouse grabbed or the band showing.
    m_interaction &= ~ifDrag;
    endRubberBand();
    m_chainEnd = snappedOrLast(point);
    if (m_draggedNode) {
        // At most one of these comes back true, because moveDraggedNode returns at the first rule
        // broken; so one refused drop gives one message.
        bool onMember = false, cross = false, degenerate = false;
        moveDraggedNode(onMember, cross, degenerate);
        if (onMember)
            AfxMessageBox(QStringLiteral("You have moved the node so that it lies on another node or member.  This is "
                                         "not allowed."),
                          MB_OK | MB_ICONERROR);
        if (cross)
            AfxMessageBox(
                QStringLiteral("You have moved the node to a snappedPoint where connected members cross other "
                               "members or nodes in the model.  This is not allowed."),
                MB_OK | MB_ICONERROR);
        if (degenerate)
            AfxMessageBox(QStringLiteral("You have moved the node to a snappedPoint where connected plates have poorly "
                                         "defined areas.  This is not allowed."),
                          MB_OK | MB_ICONERROR);
    } else if (m_draggedVertexArea) {
        moveDraggedVertex();
    }
    update();
}

void CGraphicView::moveDraggedNode(bool& onMember, bool& membersCross, bool& platesDegenerate)
{
    onMember = membersCross = platesDegenerate = false;
    CNode* node = modelLookup::node(m_draggedNode);
    // Cleared before the early returns, so a refused or empty drop leaves no node marked as
    // dragged.
    m_draggedNode = 0;
    if (!node || m_chainEnd.isUndefined() || samePoint(m_chainStart, m_chainEnd))
        return;
    // A temporary node at the target, used for measuring only; the model's node stays put until
    // the modify at the end.
    const CNode to(m_chainEnd.x, m_chainEnd.y, m_chainEnd.z);
    const double tolerance = theProject.designCriteria().nodeTolerance();

    CNode* overlap = nullptr;
    for (CNode* other : theModel.nodes(EScope::All))
        if (other != node && other->distanceTo(to) < tolerance) {
            overlap = other;
            break;
        }
    // Comes before the member tests, since a node dropped on a member's end would also lie on that
    // member and be refused instead of offered for merging. Either answer ends the drag; after No
    // the node stays where it was.
    if (overlap) {
        if (AfxMessageBox(
                QStringLiteral("The two overlapping nodes can be merged into one, would you like to do that?"),
                MB_YESNO)
            == IDYES)
            theController.merge(node, overlap);
        return;
    }

    const auto members = theModel.elements(eeMember, EScope::All);
    // Members joined to the dragged node are skipped, as they move with it; the target must not
    // lie on another one.
    for (const CElement* m : members)
        if (!usesNode(*m, node) && m->node(1) && m->node(2) && to.isOnLine(*m->node(1), *m->node(2))) {
            onMember = true;
            return;
        }

    // A member of the node, moved, must neither pass over another node nor cross another member.
    const auto crosses = [&](const CCoordinate& a, const CCoordinate& b, const CElement& m) {
        // The dragged node is left out because the model still has it at its old place, and the
        // member's own ends because they naturally lie on the line.
        for (const CNode* other : theModel.nodes(EScope::All))
            if (other != node && other != m.node(1) && other != m.node(2) && other->isOnLine(a, b))
                return true;
        for (const CElement* e : members) {
            const auto* other = static_cast<const CMember*>(e);
            CCoordinate at;
            // A crossing within tolerance of either end counts as members meeting at a joint,
            // which is allowed; only one farther along the member refuses the move.
            if (!usesNode(*other, node) && MembersCross(a, b, *other, at) && at.distanceTo(a) > tolerance
                && at.distanceTo(b) > tolerance)
                return true;
        }
        return false;
    };
    for (const CElement* m : members) {
        if (!usesNode(*m, node) || !m->node(1) || !m->node(2))
            continue;
        // Rebuilds the member as it would be after the move: the dragged end at the target, the
        // other end unchanged.
        const CCoordinate a = m->node(1) == node ? CCoordinate(to) : CCoordinate(*m->node(1));
        const CCoordinate b = m->node(2) == node ? CCoordinate(to) : CCoordinate(*m->node(2));
        if (crosses(a, b, *m)) {
            membersCross = true;
            return;
        }
    }

    for (const CElement* e : theModel.elements(eePlanar, EScope::All)) {
        const auto* plate = static_cast<const CPlanar*>(e);
        if (!usesNode(*plate, node))
            continue;
        const double left = areaWithCornerAt(*plate, node, to);
        // Zero or below means the plate has collapsed or folded over. zero() also catches a sliver
        // whose area is positive but negligible.
        if (left <= 0 || zero(left)) {
            platesDegenerate = true;
            return;
        }
    }

    std::unique_ptr<CNode> copy(static_cast<CNode*>(node->clone()));
    copy->set(to.x(), to.y(), to.z());
    CChangeGroup step(QStringLiteral("Drag a Node"));
    // The copy flags are shared by later changes too, so they are narrowed to the location for
    // this modify and reset straight after it.
    CData::resetCopyFlags();
    CData::setCopyFlag(CCoordinate::flagLocation);
    theController.modify(node, copy.get());
    CData::resetCopyFlags();
}

bool CGraphicView::moveDraggedVertex()
{
    CArea* area = modelLookup::area(m_draggedVertexArea);
    const int index = m_draggedVertex;
    m_draggedVertexArea = 0;
    m_draggedVertex = 0;
    CCoordinate* vertex = area ? area->vertex(index) : nullptr;
    if (!vertex || m_chainEnd.isUndefined() || samePoint(m_chainStart, m_chainEnd))
        return false;
    // The changed vertex is a local copy; the area's own vertex is altered only through the
    // controller, which may refuse and give a reason.
    CCoordinate copy(*vertex);
    copy.set(m_chainEnd.x, m_chainEnd.y, m_chainEnd.z);
    QString reason;
    bool done = false;
    {
        // The inner scope closes the change group before the message box opens, so the step does
        // not stay open while the user reads.
        CChangeGroup step(QStringLiteral("Drag an Area Vertex"));
        done = theController.modify(vertex, &copy, &reason);
    }
    if (!done && !reason.isEmpty())
        AfxMessageBox(reason, MB_OK | MB_ICONERROR);
    return done;
}
