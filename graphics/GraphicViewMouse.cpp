// CGraphicView: the mouse handlers and the selection they make: clicks select by a fixed order of
// pick kinds, Shift and Ctrl widen a click, a Shift (or space bar) drag draws a selection box, the
// middle button pans and turns, the wheel zooms at the cursor, and the view cube takes its clicks.
#include "graphics/GraphicView.h"

#include "QMTCore/gui/HitRecordCollection.h"
#include "QMTData/Area.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaSide.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/Chain.h"
#include "QMTData/ConnectionGroup.h"
#include "QMTData/ConnectionManager.h"
#include "QMTData/DataKind.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/DesignMesh.h"
#include "QMTData/ElementLoad.h"
#include "QMTData/Foundation.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Ini.h"
#include "QMTData/Member.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Model.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/RigidDiaphragmLoad.h"
#include "QMTData/ServiceCase.h"
#include "dialogs/framework/BVHelpPane.h"
#include "dialogs/framework/ContextHelp.h"
#include "dialogs/framework/XInfoTip.h"
#include "graphics/PickedObject.h"
#include "results/ProgramFrame.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/PrivateMessages.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace {

// The program's own cursors, drawn from their images with the hot spot in the middle (or, for the
// arrows of the drawing tools, at the arrow's tip).
QCursor viewCursor(const QString& name, Qt::CursorShape fallback, bool arrow = false)
{
    // The image is drawn once into a 32 by 32 pixmap, so (16,16) is its middle and (1,1) lies at
    // the upper left corner. If the image can't be loaded, the standard Qt shape is used.
    QSvgRenderer svg(QStringLiteral(":/Brevant10/cursors/%1.svg").arg(name));
    if (!svg.isValid())
        return QCursor(fallback);
    QPixmap image(32, 32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    return arrow ? QCursor(image, 1, 1) : QCursor(image, 16, 16);
}

bool isRigidLinkOrStrut(const CData* object)
{
    const auto* member = dynamic_cast<const CMember*>(object);
    return member && (member->isARigidLink() || member->isADragStrut());
}

template <typename T>
void applyTo(int mode, T* object)
{
    // A null object is ignored, so callers can pass the result of a lookup directly.
    if (!object)
        return;
    // A mode other than select and unselect toggles.
    if (mode == CGraphicView::smSelect)
        object->select();
    else if (mode == CGraphicView::smUnselect)
        object->unSelect();
    else
        object->toggleSelect();
}

} // namespace

const QCursor& CGraphicView::toolCursor(int which)
{
    // The first call builds all nine cursors, whichever is asked for, and later calls reuse them.
    // They hold pixmaps, so that first call needs a running QApplication. As the objects are
    // static, the returned reference stays valid after the call.
    static const QCursor pan = viewCursor(QStringLiteral("234"), Qt::SizeAllCursor);
    static const QCursor turn = viewCursor(QStringLiteral("236"), Qt::ClosedHandCursor);
    static const QCursor box = viewCursor(QStringLiteral("SELECTBOX_CURSOR"), Qt::CrossCursor);
    static const QCursor zoom = viewCursor(QStringLiteral("ZOOMBOX_CURSOR"), Qt::CrossCursor);
    static const QCursor member = viewCursor(QStringLiteral("MEMBER_CURSOR"), Qt::CrossCursor, true);
    static const QCursor cable = viewCursor(QStringLiteral("CABLE_CURSOR"), Qt::CrossCursor, true);
    static const QCursor element = viewCursor(QStringLiteral("ELEMENT_CURSOR"), Qt::CrossCursor, true);
    static const QCursor area = viewCursor(QStringLiteral("AREA_CURSOR"), Qt::CrossCursor, true);
    static const QCursor dragNode = viewCursor(QStringLiteral("DRAGNODE_CURSOR"), Qt::SizeAllCursor);
    switch (which) {
    case kMemberCursor:
        return member;
    case kCableCursor:
        return cable;
    case kElementCursor:
        return element;
    case kAreaCursor:
        return area;
    case kDragNodeCursor:
        return dragNode;
    case kPanCursor:
        return pan;
    case kTurnCursor:
        return turn;
    case kSelectBoxCursor:
        return box;
    // A value not listed above ends here too and gets the zoom cursor.
    default:
        return zoom;
    }
}

// ---------------------------------------------------------------------------------------------
// Selection operations

void CGraphicView::announceSelection(bool post)
{
    HWND main = AfxGetMainWnd();
    if (!main)
        return;
    // The pointer is turned into a CView* before it becomes a number. In a class with several
    // bases the address of the view and that of its CView part can differ, so a receiver must cast
    // the number back to CView* and to nothing else.
    const auto sender = reinterpret_cast<LPARAM>(static_cast<CView*>(this));
    // Posting returns at once and the main window reacts later, when its messages are handled;
    // sending returns only after it has reacted. A click posts, while a box selection, a double
    // click and a button release send.
    if (post)
        postMessage(main, WM_SELECTION_CHANGED, 0, sender);
    else
        sendMessage(main, WM_SELECTION_CHANGED, 0, sender);
}

void CGraphicView::applySelection(int mode, CData* object)
{
    if (!object)
        return;
    // In a design window, unselecting one object first clears the selection of all the groups or
    // meshes its manager holds, and not just that of the group it belongs to. The object itself is
    // then unselected below.
    if (mode == smUnselect && windowType() == wtDesign) {
        // The group selection of the object's design manager goes first (a design group is a
        // member too).
        switch (KindOf(*object)) {
        case dkMember:
        case dkDesignGroup:
            for (int i = 1; i <= theGroupManager.groups(false); ++i)
                theGroupManager.group(i, false)->unSelect();
            break;
        case dkPlate:
        case dkArea:
            for (int i = 1; i <= theMeshManager.meshes(false); ++i)
                theMeshManager.mesh(i, false)->unSelect();
            break;
        case dkConnectionGroup:
            for (int i = 1; i <= theConnectionManager.groups(false); ++i)
                theConnectionManager.group(i, false)->unSelect();
            break;
        default:
            break;
        }
    }
    applyTo(mode, object);
}

void CGraphicView::toggleObject(CData* object)
{
    // Rigid links and drag struts can be toggled in the model window only.
    if (!object || (windowType() != wtModel && isRigidLinkOrStrut(object)))
        return;
    object->toggleSelect();
    if (windowType() != wtDesign || !m_filter.flag(CWindowFilter::toggleGroups))
        return;
    // The state is read after the toggle, and the rest of the group is brought to it instead of
    // being toggled too. If A is selected and B is not, a click on B selects B and leaves A
    // selected; toggling both would switch A off. The object itself is in its group as well, but
    // already has the wanted state.
    const bool on = object->isSelected();
    const auto follow = [on](CData* other) {
        if (other && other->isSelected() != on)
            other->toggleSelect();
    };
    switch (KindOf(*object)) {
    case dkMember:
    case dkDesignGroup: // a design group is a member too
        // A member without a group gives null here and then stands alone.
        if (CDesignGroup* group = theGroupManager.groupOf(static_cast<CMember*>(object)))
            for (int i = 1; i <= group->members(); ++i)
                follow(group->member(i));
        break;
    case dkPlate:
        if (CDesignMesh* mesh = theMeshManager.mesh(theMeshManager.isPlateMeshed(static_cast<CPlanar*>(object)), false))
            for (int i = 1; i <= mesh->plates(); ++i)
                follow(mesh->plate(i));
        break;
    case dkConnection:
        // All groups are searched and the loop does not stop at the first match, so each group
        // that holds the connection follows it.
        for (int g = 1; g <= theConnectionManager.groups(false); ++g) {
            CConnectionGroup* group = theConnectionManager.group(g, false);
            bool holds = false;
            for (int i = 1; i <= group->connectionCount() && !holds; ++i)
                holds = group->connection(i) == object;
            if (holds)
                for (int i = 1; i <= group->connectionCount(); ++i)
                    follow(group->connection(i));
        }
        break;
    default:
        break;
    }
}

void CGraphicView::toggleHits(const CHitRecordCollection& hits)
{
    // Each record toggles its object, so an object with two records ends up as it began. Use
    // toggleDistinctHits where that can happen.
    for (int i = 0; i < hits.count(); ++i)
        toggleObject(PickedRecordObject(hits.record(i), serviceCase(), *m_scene));
}

void CGraphicView::toggleDistinctHits(const CHitRecordCollection& hits)
{
    std::unordered_set<std::uint32_t> seen;
    for (int i = 0; i < hits.count(); ++i) {
        const CHitRecord& r = hits.record(i);
        // The first name of a record identifies the picked object, and only its first record is
        // used. Records without names are passed over.
        if (r.names.empty() || !seen.insert(r.names.front()).second)
            continue;
        toggleObject(PickedRecordObject(r, serviceCase(), *m_scene));
    }
}

bool CGraphicView::selectByName(int kind, const CNameFilter& names, int mode, bool visibleOnly)
{
    // Unselecting covers everything: kind, names and visibleOnly are not looked at in this branch.
    // unselectAll relies on that.
    if (mode == smUnselect) {
        theModel.unSelectEverything();
        // The loads of the view's case are part of what the view selects.
        if (CServiceCase* lc = serviceCase()) {
            // These lists count from 1, while the element kinds in the loop below count from 0.
            for (int i = 1; i <= lc->nodalLoads(); ++i)
                lc->nodalLoad(i)->unSelect();
            for (int k = 0; k < eeCount; ++k)
                for (int i = 1; i <= lc->elementLoads(k); ++i)
                    lc->elementLoad(k, i)->unSelect();
            for (int i = 1; i <= lc->areaLoads(); ++i)
                lc->areaLoad(i)->unSelect();
            for (int i = 1; i <= lc->areaSideLoads(); ++i)
                lc->areaSideLoad(i)->unSelect();
            for (int i = 1; i <= lc->rigidDiaphragmLoads(); ++i)
                lc->rigidDiaphragmLoad(i)->unSelect();
            for (int i = 1; i <= lc->movingLoads(); ++i)
                lc->movingLoad(i)->unSelect();
        }
        if (windowType() == wtDesign)
            unselectDesignObjects();
        return true;
    }
    const bool all = kind == pickAllKinds;
    // The two tests build on each other: shown checks for null and, if asked, for visibility in
    // this window; named adds the name filter. Diaphragms use only the first, so a name filter
    // does not hold them back.
    const auto shown = [&](const CData* object) { return object && (!visibleOnly || m_filter.isVisible(object)); };
    const auto named = [&](const CData* object) { return shown(object) && names.passes(object->name()); };
    const auto elements = [&](int elementKind) {
        for (CElement* e : theModel.elements(elementKind, EScope::All)) {
            // Outside the model window rigid links and drag struts are left out here, just as
            // toggleObject and clickSelect leave them out.
            if (!named(e) || (windowType() != wtModel && isRigidLinkOrStrut(e)))
                continue;
            applySelection(mode, e);
        }
    };
    // The areas that pass, for their own rows and their parts' rows.
    const auto areas = [&](auto each) {
        for (CArea* a : theModel.areas(EScope::All))
            if (named(a))
                each(*a);
    };
    if (all || kind == pickNode)
        for (CNode* n : theModel.nodes(EScope::All))
            if (named(n))
                applySelection(mode, n);
    if (all || kind == pickMember)
        elements(eeMember);
    if (all || kind == pickPlate)
        elements(eePlanar);
    // Meshed plates (pickMeshedPlate) are not objects of the model's own lists.
    if (all || kind == pickSpring)
        elements(eeSpring);
    if (all || kind == pickCable)
        elements(eeCable);
    if (all || kind == pickRigidDiaphragm)
        for (CRigidDiaphragm* r : theModel.rigidDiaphragms(EScope::All))
            if (shown(r))
                applySelection(mode, r);
    if (all || kind == pickArea)
        areas([&](CArea& a) { applySelection(mode, &a); });
    // Holes, corridors, vertices and sides have no name test of their own: they are taken if their
    // area passes the name and visibility tests.
    if (all || kind == pickAreaHole)
        areas([&](CArea& a) {
            for (int i = 1; i <= a.holes(); ++i)
                applySelection(mode, const_cast<CChain*>(a.hole(i)));
        });
    if (all || kind == pickAreaCorridor)
        areas([&](CArea& a) {
            for (int i = 1; i <= a.corridors(); ++i)
                applySelection(mode, const_cast<CChain*>(a.corridor(i)));
        });
    if (all || kind == pickAreaVertex)
        areas([&](CArea& a) {
            for (int i = 1; i <= a.vertices(); ++i)
                applySelection(mode, const_cast<CChain&>(a.boundary()).point(i));
        });
    // An area has as many boundary sides as vertices, so the vertex count is the limit here too.
    if (all || kind == pickAreaSide)
        areas([&](CArea& a) {
            for (int i = 1; i <= a.vertices(); ++i)
                applySelection(mode, a.areaSide(i));
        });
    if (all || kind == pickFoundation)
        for (CFoundation* f : theModel.foundations(EScope::All))
            if (named(f))
                applySelection(mode, f);
    if (all || kind == pickConnection)
        for (int i = 1; i <= theConnectionManager.groups(false); ++i)
            applySelection(mode, theConnectionManager.group(i, false));
    if (all || kind == pickWaitingConnection)
        for (int i = 1; i <= CConnectionGroup::waitingListCount(false); ++i)
            applySelection(mode, CConnectionGroup::waitingListConnection(i, false));
    // The loads come from the view's own case, so without a case there are none to select. They
    // are chosen by kind alone; the name filter and visibleOnly play no part.
    if (CServiceCase* lc = serviceCase()) {
        if (all || kind == pickNodalLoad)
            for (int i = 1; i <= lc->nodalLoads(); ++i)
                applySelection(mode, lc->nodalLoad(i));
        if (all || kind == pickMemberLoad)
            for (int i = 1; i <= lc->elementLoads(eeMember); ++i)
                applySelection(mode, lc->elementLoad(eeMember, i));
        if (all || kind == pickPlateLoad)
            for (int i = 1; i <= lc->elementLoads(eePlanar); ++i)
                applySelection(mode, lc->elementLoad(eePlanar, i));
        if (all || kind == pickAreaLoad)
            for (int i = 1; i <= lc->areaLoads(); ++i)
                applySelection(mode, lc->areaLoad(i));
        if (all || kind == pickAreaSideLoad)
            for (int i = 1; i <= lc->areaSideLoads(); ++i)
                applySelection(mode, lc->areaSideLoad(i));
        if (all || kind == pickRigidDiaphragmLoad)
            for (int i = 1; i <= lc->rigidDiaphragmLoads(); ++i)
                applySelection(mode, lc->rigidDiaphragmLoad(i));
        if (all || kind == pickMovingLoad)
            for (int i = 1; i <= lc->movingLoads(); ++i)
                applySelection(mode, lc->movingLoad(i));
    }
    return true;
}

// Covers what the model's own unselect does not take care of here: design groups, meshes,
// connection groups with their single connections, and the waiting list. The connections are
// cleared one by one, as each has a selection state apart from its group's.
void CGraphicView::unselectDesignObjects()
{
    for (int i = 1; i <= theGroupManager.groups(false); ++i)
        theGroupManager.group(i, false)->unSelect();
    for (int i = 1; i <= theMeshManager.meshes(false); ++i)
        theMeshManager.mesh(i, false)->unSelect();
    for (int g = 1; g <= theConnectionManager.groups(false); ++g) {
        CConnectionGroup* group = theConnectionManager.group(g, false);
        group->unSelect();
        for (int i = 1; i <= group->connectionCount(); ++i)
            group->connection(i)->unSelect();
    }
    for (int i = 1; i <= CConnectionGroup::waitingListCount(false); ++i)
        CConnectionGroup::waitingListConnection(i, false)->unSelect();
}

bool CGraphicView::unselectAll()
{
    // Leaves the selection empty but tells nobody and repaints nothing; the caller does both.
    return selectByName(pickAllKinds, CNameFilter(QStringLiteral("*")), smUnselect, false);
}

// The count is taken anew from the lists on each call, with nothing stored. It decides whether a
// click on empty ground has anything to unselect, and whether the model menu offers a cut view.
int CGraphicView::selectedObjectCount() const
{
    int count = 0;
    for (int k = 0; k < eeCount; ++k)
        count += theModel.elements(k, EScope::Selected).size();
    count += theModel.rigidDiaphragms(EScope::Selected).size() + theModel.foundations(EScope::Selected).size()
        + theModel.areas(EScope::Selected).size() + theModel.nodes(EScope::Selected).size();
    // The selected vertices of the areas' boundaries (not every vertex: an area alone must not
    // make the selection look non-empty).
    for (const CArea* a : theModel.areas(EScope::All)) {
        for (int v = 1; v <= a->vertices(); ++v)
            if (a->vertex(v)->isSelected())
                ++count;
    }
    if (const CServiceCase* lc = serviceCase())
        count += lc->elementLoads(eePlanar, true) + lc->elementLoads(eeMember, true) + lc->movingLoads(true)
            + lc->areaLoads(true) + lc->nodalLoads(true);
    // Only a design window counts connection groups, their connections and the waiting list. A
    // selected group with 2 selected connections counts as 3.
    if (windowType() == wtDesign) {
        for (int g = 1; g <= theConnectionManager.groups(false); ++g) {
            const CConnectionGroup* group = theConnectionManager.group(g, false);
            if (group->isSelected())
                ++count;
            for (int i = 1; i <= group->connectionCount(); ++i)
                if (group->connection(i)->isSelected())
                    ++count;
        }
        count += CConnectionGroup::waitingListCount(true);
    }
    return count;
}

bool CGraphicView::clickSelect(int kind, Qt::KeyboardModifiers modifiers, const CHitRecordCollection& hits)
{
    // With the space bar down a press never selects an object. OnLButtonDown then finds nothing
    // for any kind and sets ifNothingSelected, which lets a selection box start even on top of an
    // object.
    if (m_spaceDown)
        return false;
    // The hits are shared by all kinds; this call picks out the object of the one kind asked for.
    // A false result makes OnLButtonDown try the next kind.
    CData* object = PickedObject(kind, hits, serviceCase(), *m_scene);
    if (!object || (windowType() != wtModel && isRigidLinkOrStrut(object)))
        return false;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    // Without Ctrl a click on an unselected object replaces the selection. A click on an object
    // that is already selected keeps the rest: with A and B selected, a plain click on A leaves B.
    if (!ctrl && !object->isSelected())
        unselectAll();
    // Shift alone selects the visible objects of this kind that pass the window's name filter.
    // Shift with Ctrl takes those whose names begin like the clicked one's, through its prefix and
    // a star. Both select and do not toggle, so the clicked object always ends up selected if it
    // passes.
    if (shift) {
        if (!ctrl)
            selectByName(kind, nameFilter(kind), smSelect, true);
        else
            selectByName(kind, CNameFilter(object->namePrefix() + QLatin1Char('*')), smSelect, true);
    } else if ((kind == pickAreaHole || kind == pickArea) && hits.count() == 2) {
        // A hole and its area are picked together: the hole's own area, or the area's hole.
        CData* other = nullptr;
        if (kind == pickAreaHole) {
            for (int i = 0; i < hits.count() && !other; ++i) {
                int area = 0, part = 0;
                // The record's name holds the area's number next to the hole's, and areaPart takes
                // it apart, so the area can be looked up without a hit of its own.
                const CHitRecord& r = hits.record(i);
                if (!r.names.empty() && PickKindOf(r.names.front()) == pickAreaHole
                    && m_scene->pickNames().areaPart(r.names.front(), area, part))
                    other = theModel.area(area, EScope::All);
            }
        } else {
            other = PickedObject(pickAreaHole, hits, serviceCase(), *m_scene);
        }
        toggleObject(object);
        toggleObject(other);
    } else {
        // A node and an area vertex can share one place, and the pick returns just the node. The
        // vertices within TOLERANCE of it are toggled along, so that a command on the selection
        // reaches both.
        if (kind == pickNode && windowType() == wtModel) {
            const auto* node = static_cast<const CNode*>(object);
            for (CArea* a : theModel.areas(EScope::All)) {
                for (int v = 1; v <= a->vertices(); ++v) {
                    CCoordinate* p = const_cast<CChain&>(a->boundary()).point(v);
                    if (std::hypot(p->x() - node->x(), p->y() - node->y(), p->z() - node->z()) <= TOLERANCE)
                        p->toggleSelect();
                }
            }
        }
        toggleObject(object);
    }
    // The message is posted, so the main window reacts only after this press has been handled in
    // full. The repaint is scheduled in the same way.
    announceSelection(true);
    update();
    return true;
}

int CGraphicView::largeWidth()
{
    // The size serves both as the width of the pick square and as the distance the mouse must
    // travel before a press becomes a drag. The fraction is cut off and the result is at least 1:
    // 4.7 gives 4, and 0.5 gives 1.
    return std::max(1, int(ini.graphics().pointSize));
}

bool CGraphicView::doubleClickObject(int kind, const CHitRecordCollection& hits)
{
    CData* object = PickedObject(kind, hits, serviceCase(), *m_scene);
    if (!object)
        return false;
    // The first click of the pair has already toggled the object, and if it was selected before,
    // that click switched it off. It is switched on again here, because the reports and the
    // project bar work on the selection. For that reason the change is sent and not posted: the
    // receivers must know it before the report starts.
    if (!object->isSelected()) {
        toggleObject(object);
        announceSelection(false);
    }
    // Override cursors form a stack, so this call must be paired with the restore below on every
    // path between them.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (windowType() == wtModel) {
        if (CProgramFrame* frame = CProgramFrame::get())
            frame->showProjectBar();
    } else if (windowType() == wtResults) {
        quickAnalysisReport(object, kind);
    } else if (windowType() == wtDesign) {
        quickDesignReport(object, kind);
    }
    QApplication::restoreOverrideCursor();
    return true;
}

void CGraphicView::boxEdgeNames(std::vector<std::uint32_t>& names)
{
    const QPoint& a = m_boxStart;
    const QPoint& b = m_boxCurrent;
    // Each strip lies along one edge of the box, is 2 pixels thick and reaches 1 pixel past the
    // corners. A box from (10,20) to (110,80) gives w = 102, h = 62 and the middle (60,50), with
    // strips at y = 20, y = 80, x = 10 and x = 110. The absolute values let the box be dragged in
    // any direction.
    const int w = std::abs(b.x() - a.x()) + 2, h = std::abs(b.y() - a.y()) + 2;
    const int midX = (a.x() + b.x()) / 2, midY = (a.y() + b.y()) / 2;
    const struct
    {
        int width, height;
        QPoint centre;
    } strips[] = {{w, 2, QPoint(midX, a.y())},
                  {w, 2, QPoint(midX, b.y())},
                  {2, h, QPoint(a.x(), midY)},
                  {2, h, QPoint(b.x(), midY)}};
    for (const auto& s : strips) {
        CHitRecordCollection hits;
        pickObjects(s.width, s.height, hits, s.centre);
        for (int i = 0; i < hits.count(); ++i)
            if (!hits.record(i).names.empty())
                names.push_back(hits.record(i).names.front());
    }
}

void CGraphicView::boxSelect()
{
    // The grab taken when the box began is released here, as OnLButtonUp leaves it alone while a
    // box is open.
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    unsetCursor();
    endRubberBand();
    const QPoint a = m_boxStart, b = m_boxCurrent;
    // The box is picked in 25 cells, and the hits of all cells are put together, so a large object
    // can appear many times.
    CHitRecordCollection gathered;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            // Multiplying before dividing makes the end of one cell the start of the next, with no
            // gaps through rounding. From x = 10 to x = 110, cell 2 runs from 50 to 70 and is
            // picked as a width of 20 around 60. The last cell ends exactly at the box's end.
            const int x0 = a.x() + (b.x() - a.x()) * i / 5, x1 = a.x() + (b.x() - a.x()) * (i + 1) / 5;
            const int y0 = a.y() + (b.y() - a.y()) * j / 5, y1 = a.y() + (b.y() - a.y()) * (j + 1) / 5;
            CHitRecordCollection cell;
            pickObjects(std::abs(x1 - x0), std::abs(y1 - y0), cell, QPoint((x0 + x1) / 2, (y0 + y1) / 2));
            gathered.append(std::move(cell));
        }
    // The direction of the drag decides: to the right, objects cut by an edge are dropped; to the
    // left, or straight up or down, objects that are merely touched stay in.
    if (a.x() < b.x()) {
        // Dragged to the right: only what lies wholly inside; whatever the edges cut is dropped.
        std::vector<std::uint32_t> edges;
        // This reads m_boxStart and m_boxCurrent itself, so both must still hold the finished box.
        boxEdgeNames(edges);
        const std::unordered_set<std::uint32_t> cut(edges.begin(), edges.end());
        gathered.removeIf([&cut](const CHitRecord& r) { return r.names.empty() || cut.count(r.names.front()); });
    }
    // Hits are toggled once per object. With plain toggling, an object found in 4 cells would end
    // up unchanged. Objects selected before are switched off by the box.
    toggleDistinctHits(gathered);
    m_interaction &= ~ifSelectionBox;
    announceSelection(false);
    update();
}

void CGraphicView::endSelectionBox()
{
    // Gives up either kind of box without selecting or zooming: the flags go, the grab and the
    // cursor are released and the band is removed. OnRButtonDown uses it.
    m_interaction &= ~(ifSelectionBox | ifZoomBox);
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    unsetCursor();
    endRubberBand();
}

// ---------------------------------------------------------------------------------------------
// Mouse handlers

bool CGraphicView::mouseEnabled() const
{
    // Mouse input needs a working context and a first finished drawing. A results window without a
    // result case takes none either.
    return m_glReady && m_drawnOnce && !(windowType() == wtResults && !m_filter.resultCase());
}

void CGraphicView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (!mouseEnabled())
        return;
    // The handlers behind this switch work in device pixels, while Qt reports logical ones, so the
    // point is converted once, here. Code that calls them directly must pass device pixels.
    const QPoint point = devicePoint(event->position());
    switch (event->button()) {
    case Qt::LeftButton:
        OnLButtonDown(event->modifiers(), point);
        break;
    case Qt::MiddleButton:
        OnMButtonDown(point);
        break;
    case Qt::RightButton:
        // A right click ends a box or zoom box without selecting and opens the context menu.
        OnRButtonDown(point);
        break;
    default:
        break;
    }
}

void CGraphicView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!mouseEnabled())
        return;
    const QPoint point = devicePoint(event->position());
    switch (event->button()) {
    case Qt::LeftButton:
        OnLButtonUp(event->modifiers(), point);
        break;
    case Qt::MiddleButton:
        OnMButtonUp(point);
        break;
    case Qt::RightButton:
        OnRButtonUp(point);
        break;
    default:
        break;
    }
}

void CGraphicView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this event in place of the second press, so a double click arrives as press,
    // release, double click, release. The handler therefore does what it needs of a press itself,
    // such as storing the point.
    event->accept();
    if (!mouseEnabled())
        return;
    const QPoint point = devicePoint(event->position());
    switch (event->button()) {
    case Qt::LeftButton:
        OnLButtonDblClk(event->modifiers(), point);
        break;
    case Qt::MiddleButton:
        if (deviceRect().contains(point))
            zoomExtents(false);
        break;
    case Qt::RightButton:
        if (m_tip)
            m_tip->Hide();
        // A second quick right click opens no menu; the click is only counted.
        ++m_clicks;
        break;
    default:
        break;
    }
}

void CGraphicView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (!mouseEnabled())
        return;
    OnMouseMove(event->modifiers(), devicePoint(event->position()));
}

void CGraphicView::wheelEvent(QWheelEvent* event)
{
    event->accept();
    // Only the active view zooms, even though the event has been accepted in any case.
    if (!m_active || !mouseEnabled())
        return;
    BVHelpPane.updateActiveWindow(windowType());
    const QPoint point = devicePoint(event->position());
    const int turn = event->angleDelta().y();
    if (!deviceRect().contains(point) || turn == 0)
        return;
    // With Ctrl or Shift the wheel would scroll the window, which always shows the whole view.
    if (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))
        return;
    // A zoom moves the picture under a chain or a drag that is under way. The flag makes the next
    // mouse move draw the band anew before it follows the mouse.
    if (m_interaction & (ifDrawingChain | ifDrag)) {
        setRedrawDuringInteraction();
        m_chainRedraw = true;
    }
    // Turned away from the user: in.
    if (turn > 0)
        zoomInAt(point);
    else
        zoomOutAt(point);
}

void CGraphicView::OnLButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    if (!hasFocus())
        setFocus();
    if (m_tip)
        m_tip->Hide();
    if (m_interaction & (ifZoomBox | ifMiddleDrag))
        return;
    // While plates or areas are being drawn, a press does nothing and is not counted; the corner
    // is handled on release, through chainButtonUp. Member and cable chains go on below.
    if ((m_interaction & ifDrawingChain) && (m_filter.drawingMode() == dtPlates || m_filter.drawingMode() == dtAreas))
        return;
    ++m_clicks;
    m_downPoint = m_previousPoint = point;
    // From here the first taker wins: view cube, title, legend, an armed zoom box, and last the
    // objects. A click in the cube's area ends here even if it turned nothing, so it never reaches
    // an object behind the cube.
    if (m_cube.inCubeArea(deviceRect(), point)) {
        if (makeContextCurrent()) {
            const bool turned = m_cube.click(m_camera.angles, point, deviceRect(), largeWidth());
            doneContext();
            if (turned)
                update();
        }
        return;
    }
    if (m_filter.flag(CWindowFilter::showTitle) && m_titleBlock.PointIsOver(point.x(), point.y())) {
        m_interaction |= ifTitleDrag;
        return;
    }
    if (windowType() == wtResults || windowType() == wtDesign) {
        // The bar found is kept in m_legendGrab for the moves and the release; null means no bar
        // is there.
        if ((m_legendGrab = m_scene->legendBarAt(point.x(), point.y()))) {
            m_interaction |= ifLegendDrag;
            return;
        }
    }
    if (m_interaction & ifZoomBoxArmed) {
        m_interaction &= ~ifZoomBoxArmed;
        m_interaction |= ifZoomBox;
        m_boxStart = point;
        // The band starts at 20 by 20 pixels so that it can be seen at once. That is below the 25
        // that OnLButtonUp asks for, so a click without a move zooms in at the point instead of
        // into a tiny rectangle.
        m_boxCurrent = point + QPoint(20, 20);
        rubberBandRect(m_boxStart.x(), m_boxStart.y(), m_boxCurrent.x(), m_boxCurrent.y());
        return;
    }
    m_interaction |= ifClickPending;
    CHitRecordCollection hits;
    pickObjects(largeWidth(), largeWidth(), hits, point);
    // The pick kinds are tried in the order of their numbers, and the first with an object at the
    // point takes the click. Changing that order changes what a click on overlapping objects
    // selects.
    for (int kind = 0; kind <= pickWaitingConnection; ++kind) {
        if (kind == pickMeshedPlate && windowType() == wtModel)
            continue;
        if (clickSelect(kind, modifiers, hits))
            return;
    }
    // Nothing was hit: this flag is what allows a Shift or space bar drag to become a selection
    // box. A Shift press on an object returns above, so no box starts there.
    m_interaction |= ifNothingSelected;
    // A click on empty ground clears the selection unless Ctrl is held. A press that brings
    // m_clicks to just 1 leaves the selection as it is.
    if (!(modifiers & Qt::ControlModifier) && selectedObjectCount() >= 1 && m_clicks > 1) {
        unselectAll();
        update();
    }
}

void CGraphicView::OnMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    BVHelpPane.updateActiveWindow(windowType());
    if (m_tip && IsContextHelpUp())
        m_tip->Hide();
    // Both distances must be taken before m_previousPoint is overwritten. The one from the press
    // decides whether the mouse has really moved; the step drives panning, turning and the title
    // and legend drags.
    const QPoint fromDown = point - m_downPoint;
    const QPoint step = point - m_previousPoint;
    m_previousPoint = point;
    if (m_interaction & ifMiddleDrag) {
        // This runs on each move of the drag and is ended by the release handlers of the left and
        // middle buttons.
        m_scene->beginInteractiveDrawing();
        if (!(modifiers & (Qt::ShiftModifier | Qt::ControlModifier))) {
            setCursor(toolCursor(kPanCursor));
            pan(step.x(), step.y());
        } else {
            setCursor(toolCursor(kTurnCursor));
            // The turn follows the mouse's travel on the screen, whatever its pixel ratio.
            const double factor = ini.filter().turnFactor / pixelRatio();
            m_camera.dragRotate(step.x() * factor, step.y() * factor);
            update();
        }
        if (m_interaction & (ifDrawingChain | ifDrag)) {
            // The picture moved under the band: the frame is drawn anew and the band projected
            // again from its model points.
            setRedrawDuringInteraction();
            m_chainRedraw = true;
        }
        return;
    }
    // The status bar follows the snapped point.
    if (m_active) {
        CPoint3D snapped;
        // The snapped point often stays the same over many moves, and the status bar is written
        // only when it changes. The point is compared before the chain's start is taken off.
        if (snapPoint(point, snapped) && !(snapped == m_shownCoordinates)) {
            m_shownCoordinates = snapped;
            // During a chain: from the chain's start (members, cables) or its last corner.
            CPoint3D from(0, 0, 0);
            if ((m_interaction & ifDrawingChain)
                && (m_filter.drawingMode() == dtMembers || m_filter.drawingMode() == dtCables))
                from = m_chainStart;
            else if ((m_interaction & ifDrawingChain) && !m_corners.empty())
                from = m_corners.back();
            showCursorCoordinates(CPoint3D(snapped.x - from.x, snapped.y - from.y, snapped.z - from.z));
        }
    }
    if (m_interaction & ifTitleDrag) {
        m_filter.setTitlePosition(m_filter.titleX() + step.x(), m_filter.titleY() + step.y());
        setRedrawDuringInteraction();
        update();
        return;
    }
    if ((m_interaction & ifLegendDrag) && m_legendGrab) {
        m_legendGrab->drag(step.x(), step.y());
        update();
        return;
    }
    if (m_interaction & ifZoomBox) {
        m_boxCurrent = point;
        rubberBandRect(m_boxStart.x(), m_boxStart.y(), m_boxCurrent.x(), m_boxCurrent.y());
    } else {
        const int large = largeWidth();
        // One direction is enough to count as moved, and the limit itself does not: with a size of
        // 6, a travel of 6 is still a click and 7 is a drag.
        const bool moved = std::abs(fromDown.x()) > large || std::abs(fromDown.y()) > large;
        if (moved && ((modifiers & Qt::ShiftModifier) || m_spaceDown) && (m_interaction & ifNothingSelected)
            && !(m_interaction & ifDrawingChain)) {
            // Clearing this flag keeps the start from running again on the next move. The box
            // begins at the press and not at the present point, so the first few pixels of travel
            // are part of it.
            m_interaction &= ~ifNothingSelected;
            m_interaction |= ifSelectionBox;
            m_boxStart = m_downPoint;
            grabMouse(toolCursor(kSelectBoxCursor));
        }
        if (m_interaction & ifSelectionBox) {
            m_boxCurrent = point;
            rubberBandRect(m_boxStart.x(), m_boxStart.y(), m_boxCurrent.x(), m_boxCurrent.y());
        }
        const bool ctrl = modifiers & Qt::ControlModifier;
        const bool shift = modifiers & Qt::ShiftModifier;
        // A press that has moved becomes an edit only in the model window, outside project mode 1
        // and with no selection box open: with Ctrl a drag, without Ctrl, Shift or space bar a new
        // chain.
        if (moved && (m_interaction & ifClickPending) && !(m_interaction & ifSelectionBox) && windowType() == wtModel
            && theProject.mode() != 1) {
            if (ctrl) {
                // When nothing can be dragged the pending click is dropped, so that the attempt is
                // not made again on each further move.
                if (!startDrag())
                    m_interaction &= ~ifClickPending;
            } else if (!shift && !m_spaceDown) {
                startChain(point);
            }
        }
        if (m_interaction & (ifDrawingChain | ifDrag)) {
            // Set when the view was zoomed, panned or turned under the band; the band is then
            // drawn anew once before it follows the mouse.
            if (m_chainRedraw) {
                m_chainRedraw = false;
                redrawChainBand(point);
            }
            followChain(point);
        }
    }
    // The view cube shows the part under the mouse.
    if (m_cube.inCubeArea(deviceRect(), point) || m_cube.hoverIndex() != CViewCube::kNoHover) {
        if (makeContextCurrent()) {
            const int before = m_cube.hoverIndex();
            m_cube.hover(m_camera.angles, point, deviceRect(), largeWidth());
            doneContext();
            if (m_cube.hoverIndex() != before)
                update();
        }
    }
}

void CGraphicView::OnLButtonUp(Qt::KeyboardModifiers, const QPoint& point)
{
    // A box keeps its grab here because its own branch below, or boxSelect, releases it together
    // with the cursor and the band.
    if (QWidget::mouseGrabber() == this && !(m_interaction & (ifSelectionBox | ifZoomBox)))
        releaseMouse();
    m_scene->endInteractiveDrawing();
    // These flags are cleared before the branches, whichever of them is taken. The flags for the
    // title, legend, zoom box, selection box, chain and drag stay until their branch has used
    // them.
    m_interaction &= ~(ifZoomBoxArmed | ifNothingSelected | ifClickPending | ifMiddleDrag);
    ++m_clicks;
    if (m_interaction & ifTitleDrag) {
        m_interaction &= ~ifTitleDrag;
        update();
        return;
    }
    if (m_interaction & ifLegendDrag) {
        m_interaction &= ~ifLegendDrag;
        if (m_legendGrab) {
            // The bands outside the handles turn grey: the texture is made again.
            const bool current = makeContextCurrent();
            m_legendGrab->endDrag();
            if (current)
                doneContext();
            // The pointer is only good for this one drag and must not be used by a later move.
            m_legendGrab = nullptr;
        }
        update();
        return;
    }
    if (m_interaction & ifZoomBox) {
        m_interaction &= ~ifZoomBox;
        if (QWidget::mouseGrabber() == this)
            releaseMouse();
        unsetCursor();
        endRubberBand();
        // Only a box dragged at least 25 pixels both to the right and down zooms to its rectangle.
        // A smaller one, or one dragged left or up, zooms in at the release point.
        if (m_boxCurrent.x() >= m_boxStart.x() + 25 && m_boxCurrent.y() >= m_boxStart.y() + 25)
            zoomRect(QRect(m_boxStart, m_boxCurrent));
        else
            zoomInAt(point);
        return;
    }
    if (m_interaction & ifSelectionBox) {
        // The release may lie past the last move, so the box's end is set before boxSelect reads
        // it.
        m_boxCurrent = point;
        boxSelect();
        return;
    }
    if (m_interaction & ifDrawingChain) {
        chainButtonUp(point);
        return;
    }
    if (m_interaction & ifDrag) {
        endDrag(point);
        return;
    }
    // Reached after a plain click, when no drag, box or chain took the release; the main window
    // handles the change before this call returns.
    announceSelection(false);
    if (m_filter.drawingMode() == dtNone)
        m_interaction &= ~(0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40 | 0x80);
}

void CGraphicView::OnLButtonDblClk(Qt::KeyboardModifiers, const QPoint& point)
{
    if (m_tip)
        m_tip->Hide();
    ++m_clicks;
    m_downPoint = m_previousPoint = point;
    if (m_interaction & (ifZoomBox | ifMiddleDrag))
        return;
    setFocus();
    // With a drawing tool in use, a double click belongs to the chain and reaches neither the
    // legend nor the objects.
    if ((m_interaction & ifDrawingChain) && m_filter.drawingMode() != dtNone) {
        chainDoubleClick();
        return;
    }
    if (windowType() == wtResults || windowType() == wtDesign) {
        if (CGraphicsContourBar* bar = m_scene->legendBarAt(point.x(), point.y())) {
            // A double click on a legend switches between blended and banded colours and puts
            // the bar's handles back.
            ini.graphics().blendResultColors = !ini.graphics().blendResultColors;
            const bool current = makeContextCurrent();
            bar->resetHandles();
            if (current)
                doneContext();
            // Any legend drag is dropped, so the release that follows this double click does not
            // end a drag on the bar just reset.
            m_interaction &= ~ifLegendDrag;
            m_legendGrab = nullptr;
            update();
            return;
        }
    }
    // In project mode 1, and on the view cube, a double click opens no report and no project bar.
    if (theProject.mode() == 1 || m_cube.inCubeArea(deviceRect(), point))
        return;
    CHitRecordCollection hits;
    pickObjects(largeWidth(), largeWidth(), hits, point);
    // The same order of kinds as for a single click, so the pair works on the object that has
    // precedence at the point.
    for (int kind = 0; kind <= pickWaitingConnection; ++kind)
        if (doubleClickObject(kind, hits)) {
            update();
            return;
        }
}

void CGraphicView::OnMButtonDown(const QPoint& point)
{
    if (m_tip)
        m_tip->Hide();
    ++m_clicks;
    m_interaction |= ifMiddleDrag;
    m_downPoint = m_previousPoint = point;
    // The grab keeps the moves coming when the mouse leaves the view, until OnMButtonUp releases
    // it. Panning is the first cursor; OnMouseMove changes it to the turning one when Shift or
    // Ctrl is held.
    grabMouse(toolCursor(kPanCursor));
}

void CGraphicView::OnMButtonUp(const QPoint& point)
{
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    // Ends what OnMouseMove began on each step of the drag; the update below then draws the view
    // once more in its normal state.
    m_scene->endInteractiveDrawing();
    m_interaction &= ~ifMiddleDrag;
    update();
    ++m_clicks;
    unsetCursor();
    m_previousPoint = point;
}

void CGraphicView::OnRButtonUp(const QPoint& point)
{
    // The flags were already cleared by the press, but a left or middle press in between may have
    // set them again.
    m_interaction &= ~(ifNothingSelected | ifClickPending | ifMiddleDrag);
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    ++m_clicks;
    m_previousPoint = point;
}

void CGraphicView::focusOutEvent(QFocusEvent* event)
{
    // Once the focus is gone, the release of the space bar goes to another widget. Without this
    // line the view would think the bar still held, and clicks would select nothing.
    m_spaceDown = false;
    if (m_tip)
        m_tip->Hide();
    QOpenGLWidget::focusOutEvent(event);
}
