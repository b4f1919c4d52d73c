// The graphic view's context menus (model, results and design windows) and the quick reports of a
// double click in a results or design window.
#include "BVUser/CombineMembers.h"
#include "BVUser/Controller.h"
#include "QMTCore/GraphicGrid.h"
#include "QMTCore/GridManager.h"
#include "QMTData/Area.h"
#include "QMTData/Chain.h"
#include "QMTData/ConnectionGroup.h"
#include "QMTData/ConnectionManager.h"
#include "QMTData/DataKind.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Member.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Model.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/XInfoTip.h"
#include "graphics/DesignPredicates.h"
#include "graphics/GraphicView.h"
#include "graphics/PickNameTable.h"
#include "graphics/PickedObject.h"
#include "results/ProgramFrame.h"
#include "toolkit/CmdTarget.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/PrivateMessages.h"

#include <QApplication>
#include <QMenu>
#include <QOpenGLContext>

#include <GL/gl.h>

#include <cmath>

namespace {

// Command ids of the menu items (the main frame's commands).
enum : UINT {
    // No value here is 0, because id 0 marks a separator in the item list. fillPopupMenu passes an
    // id on to the frame's OnCommand unchanged, so a value must match the command the frame
    // handles.
    ID_WINDOW_HELP = 60031,
    ID_SPLIT_EDGE = 39154,
    ID_EDIT_COPY = 57634,
    ID_EDIT_PASTE = 57637,
    ID_GENERATE_COPIES = 32997,
    ID_EDIT_DELETE = 57633,
    ID_SHOW_PROJECT_MANAGER = 32922,
    ID_FIND = 57636,
    ID_FORMAT_PAINTER = 33086,
    ID_ZOOM_NORMAL = 38562,
    ID_ZOOM_AREA = 38563,
    ID_SAVE_CURRENT_VIEW = 32850,
    ID_CUT_VIEW = 32857,
    ID_INVERT_SELECTION = 59395,
    ID_RENAME = 39150,
    ID_CREATE_SPRINGS = 39106,
    ID_ADJUST_SPRINGS = 33169,
    ID_MOVE = 32882,
    ID_ROTATE = 32883,
    ID_COMBINE_MEMBERS = 32853,
    ID_SPLIT_MEMBERS = 39153,
    ID_EXTEND_MEMBERS = 33082,
    ID_SPLIT_CABLES = 33057,
    ID_SPLIT_PLATES = 32831,
    ID_REVERSE_AXES = 32999,
    ID_INSERT_VERTEX = 13304,
    ID_NODES_AT_VERTEX = 60018,
    ID_AREA_FROM_SELECTION = 33096,
    ID_REMOVE_HOLE = 33097,
    ID_REMOVE_CORRIDOR = 33098,
    ID_NODAL_LOADS = 39115,
    ID_MEMBER_LOADS = 39116,
    ID_PLATE_LOADS = 39117,
    ID_AREA_LOADS = 60013,
    ID_SIDE_LOADS = 60015,
    ID_CONVERT_AUTOMESH = 33151,
    ID_DIAPHRAGM_LOADS = 60016,
    ID_SCALE_LOADS = 39158,
    ID_SNAP_GRID_ORIGIN = 13303,
    ID_REPORT_SELECTED = 38579,
    ID_REPORT_WIZARD = 38580,
    ID_ANIMATE = 32855,
    ID_INFLUENCE_DIAGRAM = 33062,
    ID_MEMBER_GRAPH = 38578,
    ID_NODE_GRAPH = 33013,
    ID_CREATE_DESIGN_GROUP = 39304,
    ID_CREATE_CONNECTION_GROUP = 39508,
    ID_DESIGN = 39307,
    ID_ADD_TO_GROUP = 39308,
    ID_ADD_CONNECTIONS = 39509,
    ID_REMOVE_FROM_GROUP = 39309,
    ID_REMOVE_CONNECTIONS = 39510,
    ID_SYNCHRONIZE_DESIGN = 39320,
    ID_FOUNDATION_DESIGN = 39499,
    ID_REPORT_CHECK_SUMMARY = 33066,
};

// Collects the items of a menu. A separator is added only when an item came since the last.
class MenuItems
{
public:
    // The builder writes straight into the caller's list, which it empties first and keeps by
    // reference, so the list must outlive this object. The three menu methods pass m_menuItems,
    // which fillPopupMenu then turns into the real menu.
    explicit MenuItems(std::vector<std::pair<UINT, QString>>& items) : m_items(items) { m_items.clear(); }
    void add(UINT id, const QString& text)
    {
        m_items.emplace_back(id, text);
        m_added = true;
    }
    void add(UINT id, const char* text) { add(id, QString::fromLatin1(text)); }
    void separator()
    {
        // add() sets m_added and forceSeparator() clears it, so a group in which no condition held
        // leaves no second line behind: two calls of separator() in a row give one separator at
        // most.
        if (m_added)
            forceSeparator();
    }
    void forceSeparator()
    {
        m_items.emplace_back(0, QString());
        m_added = false;
    }
    // The window's help item and a separator.
    void help(int windowType)
    {
        // The items arrive through a callback where id 0 means a separator. Passing the others
        // through add() keeps m_added right for the separators that follow.
        AppendWindowHelpItem(
            [this](UINT id, const QString& text) {
                if (id)
                    add(id, text);
                else
                    forceSeparator();
            },
            windowType);
    }

private:
    std::vector<std::pair<UINT, QString>>& m_items;
    bool m_added = false;
};

// The counts of the selection a menu reads.
struct Selection
{
    // The sums are taken once, in the constructor, and do not follow later changes of the
    // selection, so a Selection is made anew for each menu. With 3 nodes, 2 members and 1 nodal
    // load selected, modelObjects is 5, loads is 1 and kinds is 3.
    SelectionCountData c;
    int modelObjects = 0; // nodes, elements, areas and their parts, diaphragms, foundations
    int loads = 0;        // the selected loads of the case
    int kinds = 0;        // how many kinds have a selection

    Selection(const CServiceCase* lc, bool modelOnly)
    {
        theModel.getCurrentSelectionCount(c, lc, modelOnly);
        modelObjects = c.nodes + c.members + c.planars + c.springs + c.cables + c.areas + c.areaVertices + c.areaChains
            + c.areaSides + c.rigidDiaphragms + c.foundations;
        loads = c.nodalLoads + c.memberLoads + c.planarLoads + c.movingLoads + c.areaLoads + c.rigidDiaphragmLoads
            + c.areaSideLoads;
        // The comparison adds 1 or 0, so this counts kinds and not objects. Design groups, design
        // meshes and connection groups count here although they are in neither modelObjects nor
        // loads.
        for (int n : {c.nodes,
                      c.members,
                      c.planars,
                      c.springs,
                      c.cables,
                      c.areas,
                      c.areaVertices,
                      c.areaChains,
                      c.areaSides,
                      c.rigidDiaphragms,
                      c.foundations,
                      c.nodalLoads,
                      c.memberLoads,
                      c.planarLoads,
                      c.movingLoads,
                      c.areaLoads,
                      c.rigidDiaphragmLoads,
                      c.areaSideLoads,
                      c.designGroups,
                      c.designMeshes,
                      c.connectionGroups})
            kinds += n > 0;
    }
    bool any() const { return c.total > 0; }
    // Whether everything selected is of this count's kind (and something is).
    bool only(int count) const { return count > 0 && count == c.total; }
};

bool isSpaceStructure()
{
    return theStructure.type == esSpaceTruss || theStructure.type == esSpaceFrame;
}

bool anyGridVisible()
{
    // Grids are numbered from 1, so gridCount() itself is a valid number.
    for (int g = 1; g <= theGridManager.gridCount(); ++g)
        if (theGridManager.grid(g)->isVisible())
            return true;
    return false;
}

// The pick ray through a window point with the view's matrices (current context needed).
bool pickRay(CGraphicView& view, const QPoint& point, CPoint3D& nearPoint, CPoint3D& farPoint)
{
    // Depth 0 gives the point on the near plane and depth 1 the one on the far plane. When the
    // first call fails the second is not made, so the two points may be used only after a true
    // result.
    return view.unprojectPoint(point, nearPoint, 0.0) && view.unprojectPoint(point, farPoint, 1.0);
}

// The pixel distance from a window point to a segment between two window points.
double pixelDistance(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF ab = b - a, ap = p - a;
    const double len2 = ab.x() * ab.x() + ab.y() * ab.y();
    // t is the place of the nearest point along the segment, held between its ends. For a segment
    // from (0,0) to (10,0), the point (5,3) gives t = 0.5 and distance 3; the point (14,3) gives
    // 1.4, held to 1, and distance 5. A segment of no length would divide by 0, so t is 0 and the
    // distance is to its one point.
    const double t = len2 > 0 ? std::clamp((ap.x() * ab.x() + ap.y() * ab.y()) / len2, 0.0, 1.0) : 0.0;
    const QPointF d = ap - t * ab;
    return std::hypot(d.x(), d.y());
}

// The area side under a window point (within the tolerance in pixels): the first area, in model
// order, one of whose chains passes that close; the boundary before the holes and corridors.
bool areaSideAt(const QPoint& point, int tolerance, CArea::Hit& hit)
{
    for (const CArea* area : theModel.areas(EScope::All)) {
        auto test = [&](const CChain* chain, int type, int item) {
            // A hole or corridor can come back as a null pointer; it counts as a miss and the
            // search goes on.
            if (!chain)
                return false;
            const int n = chain->points();
            for (int k = 1; k <= n; ++k) {
                const CCoordinate* a = chain->point(k);
                // The modulo closes the chain: with 4 points, edge 3 runs from point 3 to point 4,
                // and edge 4 from point 4 back to 4 % 4 + 1 = 1.
                const CCoordinate* b = chain->point(k % n + 1);
                int ax = 0, ay = 0, bx = 0, by = 0;
                // The projection needs the view's context current with its viewport and projection
                // set, which buildModelMenu does before the call. An edge with an end that can't
                // be projected is passed over, while the chain's other edges are still tested.
                if (!ProjectToWindow(CPoint3D(a->x(), a->y(), a->z()), ax, ay)
                    || !ProjectToWindow(CPoint3D(b->x(), b->y(), b->z()), bx, by))
                    continue;
                if (pixelDistance(QPointF(point), QPointF(ax, ay), QPointF(bx, by)) <= tolerance) {
                    // The item is 0 for the boundary and otherwise the hole's or corridor's
                    // number, counted from 1. The last value is the edge's number, the edge from
                    // point k to the next one.
                    hit = {area->id(), type, item, k};
                    return true;
                }
            }
            return false;
        };
        if (test(&area->boundary(), CArea::ahBoundary, 0))
            return true;
        for (int h = 1; h <= area->holes(); ++h)
            if (test(area->hole(h), CArea::ahHole, h))
                return true;
        for (int c = 1; c <= area->corridors(); ++c)
            if (test(area->corridor(c), CArea::ahCorridor, c))
                return true;
    }
    return false;
}

// Where the pick ray meets an area's plane; false when it runs along the plane.
bool rayOnAreaPlane(const CArea& area, const CPoint3D& nearPoint, const CPoint3D& farPoint, CCoordinate& out)
{
    double nx = 0, ny = 0, nz = 0;
    area.boundary().normal(nx, ny, nz);
    // The first boundary point fixes where the plane lies, as the normal gives only its direction.
    // A boundary without points has no plane, hence the false result.
    const CCoordinate* p0 = area.boundary().point(1);
    if (!p0)
        return false;
    const double dx = farPoint.x - nearPoint.x, dy = farPoint.y - nearPoint.y, dz = farPoint.z - nearPoint.z;
    // This is how far the ray travels along the normal from its near to its far point. A value
    // next to 0 means the ray runs parallel to the plane, and the division below would blow up.
    const double along = nx * dx + ny * dy + nz * dz;
    if (std::abs(along) < 1e-12)
        return false;
    // t is the share of the way from the near to the far point. For the plane z = 0 with normal
    // (0,0,1) and a ray from z = 10 to z = -10, along is -20 and the numerator is -10, so t = 0.5
    // and the point found has z = 0.
    const double t =
        (nx * (p0->x() - nearPoint.x) + ny * (p0->y() - nearPoint.y) + nz * (p0->z() - nearPoint.z)) / along;
    out = CCoordinate(nearPoint.x + t * dx, nearPoint.y + t * dy, nearPoint.z + t * dz);
    return true;
}

} // namespace

void CGraphicView::fillPopupMenu()
{
    // The menu is made on first use, belongs to the view as its Qt parent and is used again later.
    // Clearing it also deletes the actions it made for the last click, and their connections with
    // them.
    if (!m_popupMenu)
        m_popupMenu = new QMenu(this);
    m_popupMenu->clear();
    for (const auto& [id, text] : m_menuItems) {
        if (id == 0) {
            m_popupMenu->addSeparator();
            continue;
        }
        QAction* action = m_popupMenu->addAction(text);
        const UINT command = id;
        // The menu is opened without waiting, so an action fires long after this method has
        // returned. The lambda therefore keeps a copy of the id and looks the frame up at that
        // moment; if there is none, the cast gives null and no command is sent.
        connect(action, &QAction::triggered, this, [command] {
            if (auto* frame = dynamic_cast<CCmdTarget*>(CProgramFrame::get()))
                frame->OnCommand(MAKEWPARAM(command, 0), 0);
        });
    }
}

bool CGraphicView::buildModelMenu()
{
    CProgramFrame* frame = CProgramFrame::get();
    if (!frame)
        return false;
    MenuItems menu(m_menuItems);
    menu.help(windowType());
    // The case may be null here, so the load items below test it before they use it.
    CServiceCase* lc = serviceCase();
    const Selection s(lc, true);
    const SelectionCountData& c = s.c;

    // An area side under the click: it becomes the side the side commands work on.
    if (m_filter.shows(CWindowFilter::skAreas) && m_filter.flag(CWindowFilter::showAreaSides) && makeContextCurrent()) {
        // areaSideAt projects the area corners to window points, so the viewport and the
        // projection must be set first, and the context is released again as soon as the search is
        // over. m_downPoint is the point of this right click, stored by OnRButtonDown before the
        // menu is built.
        glViewport(0, 0, m_camera.viewportWidth, m_camera.viewportHeight);
        m_camera.applyProjection();
        CArea::Hit hit;
        const bool found = areaSideAt(m_downPoint, largeWidth(), hit);
        doneContext();
        if (found) {
            // The menu item carries only a command id, so the side it is meant for is left in
            // CArea before the menu opens.
            CArea::setLastHit(hit);
            menu.add(ID_SPLIT_EDGE, "&Split Edge");
            menu.separator();
        }
    }
    if (s.any())
        menu.add(ID_EDIT_COPY, "Copy");
    // The controller supplies the item's text, and an empty text means there is nothing to offer
    // for this case.
    if (const QString paste = theController.pasteMenu(lc); !paste.isEmpty())
        menu.add(ID_EDIT_PASTE, paste);
    if ((s.modelObjects > 0 || s.loads > 0) && theProject.mode() != 1)
        menu.add(ID_GENERATE_COPIES, "Generate Copies...");
    if (s.any())
        menu.add(ID_EDIT_DELETE, "Delete");
    // This item and Find exclude each other: one selected kind leads to the Project Manager, while
    // no selection or several kinds lead to Find. Each is left out when its tool is already shown.
    if (s.kinds == 1 && !frame->projectBarShown())
        menu.add(ID_SHOW_PROJECT_MANAGER, "Show Project Manager");
    if ((!s.any() || s.kinds > 1) && !frame->findToolShown())
        menu.add(ID_FIND, "Find...");
    if (c.members > 0 && theController.clipboardHasOneMember())
        menu.add(ID_FORMAT_PAINTER, "&Format Painter...");
    menu.separator();
    menu.add(ID_ZOOM_NORMAL, "Zoom Normal");
    menu.add(ID_ZOOM_AREA, "Zoom Area...");
    menu.add(ID_SAVE_CURRENT_VIEW, "Save Current View...");
    if (isSpaceStructure() && selectedObjectCount() > 0)
        menu.add(ID_CUT_VIEW, "Cut View from Selected");
    if (s.any())
        menu.add(ID_INVERT_SELECTION, "Invert Selection");
    menu.forceSeparator();

    if (s.modelObjects > 1)
        menu.add(ID_RENAME, "Rename...");
    if (c.nodes > 0)
        menu.add(ID_CREATE_SPRINGS, "Create Spring Support(s)...");
    if (c.springs > 0)
        menu.add(ID_ADJUST_SPRINGS, "Adjust Spring Stiffness...");
    menu.add(ID_MOVE, "Move...");
    menu.add(ID_ROTATE, "Rotate...");
    // The count is tested first, so the combine check is not built for fewer than two members.
    if (c.members >= 2 && CCombineMembers(false, false).CanCombine(false) == ecCanCombine)
        menu.add(ID_COMBINE_MEMBERS, "Combine Members");
    if (s.only(c.members)) {
        // Mode 2 and mode 1 give the same command with a different text; with another value there
        // is no item.
        const int mode = frame->currentSplitMembersMode();
        if (mode == 2)
            menu.add(ID_SPLIT_MEMBERS, "Split Combined Member(s)...");
        else if (mode == 1)
            menu.add(ID_SPLIT_MEMBERS, "Split Member(s)...");
    }
    if (c.members > 0)
        menu.add(ID_EXTEND_MEMBERS, "Extend Member(s)...");
    if (c.cables > 0)
        menu.add(ID_SPLIT_CABLES, "Split Cable(s)...");
    if (s.only(c.planars))
        menu.add(ID_SPLIT_PLATES, "Split Plate(s)...");
    if (c.planars > 0 || c.members > 0)
        menu.add(ID_REVERSE_AXES, "Reverse Local Axes");
    menu.separator();

    if (c.areaVertices > 0) {
        menu.add(ID_INSERT_VERTEX, "Insert Vertex");
        menu.add(ID_NODES_AT_VERTEX, "Create Node(s) at Vertex");
    }
    if (theModel.selectionLiesInPlane())
        menu.add(ID_AREA_FROM_SELECTION, "Create Area/Hole/Corridor from Selection");
    if (c.areas == 1 && makeContextCurrent()) {
        // The hole or corridor under the click is marked on the area for the command.
        glViewport(0, 0, m_camera.viewportWidth, m_camera.viewportHeight);
        m_camera.applyProjection();
        CArea* area = theModel.area(1, EScope::Selected);
        CPoint3D nearPoint, farPoint;
        CCoordinate onPlane;
        int item = 0;
        // The click is turned into a ray, the ray into a point on the area's plane, and that point
        // is tested against the area. If either of the first two steps fails, the result is 0 and
        // no item is offered. Exactly one area is selected here, so number 1 of the selected ones
        // is that area.
        const int where =
            pickRay(*this, m_downPoint, nearPoint, farPoint) && rayOnAreaPlane(*area, nearPoint, farPoint, onPlane)
            ? area->hitTest(onPlane, item)
            : 0;
        doneContext();
        if (where == 2 || where == 3) {
            // The command gets no argument, so the hole or corridor has to be marked on the area
            // before the menu opens. The results 2 and 3 of hitTest select the hole and the
            // corridor item.
            area->markItem(item);
            menu.add(where == 2 ? ID_REMOVE_HOLE : ID_REMOVE_CORRIDOR,
                     where == 2 ? "Remove Area Hole" : "Remove Area Corridor");
        }
    }
    menu.separator();

    const bool validCase = lc && theProject.isValid(lc);
    const bool moving = lc && lc->haveMovingLoads();
    // Area vertices may be selected along with the nodes, because a click on a node in the model
    // window also toggles the vertices at the same place. One node and one such vertex give a
    // total of 2, and a plain test for nodes only would hide the item.
    if (validCase && !moving && c.nodes > 0 && c.nodes + c.areaVertices == c.total)
        menu.add(ID_NODAL_LOADS, "Apply Nodal Load(s)...");
    if (validCase && !moving && s.only(c.members))
        menu.add(ID_MEMBER_LOADS, "Apply Member Load(s)...");
    if (validCase && !moving && s.only(c.planars)
        && (theStructure.canPlanarsBend() || theStructure.canPlanarsStretch()))
        menu.add(ID_PLATE_LOADS, "Apply Plate Load(s)...");
    if (validCase && !moving && s.only(c.areas))
        menu.add(ID_AREA_LOADS, "Apply &Area Load(s)...");
    if (validCase && s.only(c.areaSides))
        menu.add(ID_SIDE_LOADS, "Apply &Side Load(s)...");
    if (s.only(c.areas))
        for (int i = 1; i <= c.areas; ++i)
            if (const CArea* a = theModel.area(i, EScope::Selected); a->generatesPlates() && !a->needsMeshing()) {
                menu.add(ID_CONVERT_AUTOMESH, "Convert Auto-Mesh to Plates...");
                break;
            }
    if (validCase && !moving && s.only(c.rigidDiaphragms))
        menu.add(ID_DIAPHRAGM_LOADS, "Apply Rigid Diaphragm Load(s)...");
    if (s.loads > 0)
        menu.add(ID_SCALE_LOADS, "Scale Load(s)...");
    if (c.nodes == 1 && anyGridVisible())
        menu.add(ID_SNAP_GRID_ORIGIN, "Snap Grid Origin to Node");
    menu.separator();

    // One rigid link has no report of its own: no item then.
    if (const QString report = reportSelectedText(); !report.isEmpty())
        menu.add(ID_REPORT_SELECTED, report);
    menu.add(ID_REPORT_WIZARD, "R&eport Wizard...");
    fillPopupMenu();
    return true;
}

bool CGraphicView::buildResultsMenu()
{
    CProgramFrame* frame = CProgramFrame::get();
    if (!frame)
        return false;
    MenuItems menu(m_menuItems);
    menu.help(windowType());
    const Selection s(serviceCase(), true);
    const SelectionCountData& c = s.c;
    if (!frame->findToolShown())
        menu.add(ID_FIND, "Show Find Tool");
    menu.add(ID_ZOOM_NORMAL, "Zoom Normal");
    menu.add(ID_ZOOM_AREA, "Zoom Area...");
    menu.add(ID_SAVE_CURRENT_VIEW, "Save Current View...");
    int planeKind = 0;
    double planeAt = 0;
    // The plane's kind and position are filled in by the call but not used here; only the answer
    // whether the selection defines a plane counts.
    if (isSpaceStructure() && s.any() && theModel.SelectedDefineAPlane(planeKind, planeAt))
        menu.add(ID_CUT_VIEW, "Cut View from Selected");
    if (c.nodes + c.members + c.cables + c.planars + c.springs + c.areaSides > 0)
        menu.add(ID_INVERT_SELECTION, "Invert Selection");
    CLoadCase* lc = loadCase();
    CResultCase* rc = m_filter.resultCase();
    // Animation needs a load case, a result case in the filter and valid results at that result
    // case's time. The order of the tests guards the two pointers.
    if (lc && rc && lc->areResultsValid(rc->time()))
        menu.add(ID_ANIMATE, "Animate Results View...");
    menu.separator();

    // Remembers that the selected member already brought the influence item, so that a node
    // selected along with it does not add the same command again.
    bool influence = false;
    if (c.members > 0 && lc && lc->resultCaseCount() >= 1) {
        if (c.members == 1) {
            const auto* member = static_cast<const CMember*>(theModel.element(eeMember, 1, EScope::Selected));
            if (member && !member->isARigidLink()) {
                if (lc->haveMovingLoads()) {
                    menu.add(ID_INFLUENCE_DIAGRAM, "Influence Diagram");
                    influence = true;
                }
                menu.add(ID_MEMBER_GRAPH, "Member Graph");
            }
        } else if (CCombineMembers(true, false).CanCombine(false) == ecCanCombine) {
            menu.add(ID_MEMBER_GRAPH, "Multi-Member Graph");
        }
    }
    if (c.nodes == 1 && lc && (lc->isTimeStep() || lc->haveMovingLoads())) {
        // With moving loads a single node gets the influence item, unless a selected member has
        // already taken it; then the node's graph is offered in its place. A time step case
        // without moving loads goes to the graph as well.
        if (lc->haveMovingLoads() && !influence)
            menu.add(ID_INFLUENCE_DIAGRAM, "Influence Diagram");
        else
            menu.add(ID_NODE_GRAPH, "Graph Node Results");
    }
    menu.separator();
    if (const QString report = reportSelectedText(); !report.isEmpty())
        menu.add(ID_REPORT_SELECTED, report);
    menu.add(ID_REPORT_WIZARD, "Report Wizard...");
    fillPopupMenu();
    return true;
}

bool CGraphicView::buildDesignMenu()
{
    CProgramFrame* frame = CProgramFrame::get();
    if (!frame)
        return false;
    MenuItems menu(m_menuItems);
    menu.help(windowType());
    // This menu asks for the counts with modelOnly off, unlike the other two, and reads the design
    // group and connection group counts from them.
    const Selection s(serviceCase(), false);
    const SelectionCountData& c = s.c;

    bool designCommand = false;
    // Adds the item if its condition holds and returns that condition, so calls can be chained to
    // offer just the first that fits. It also records that some design command was offered, which
    // the check summary item below depends on.
    auto offer = [&](bool when, UINT id, const char* text) {
        if (when) {
            menu.add(id, text);
            designCommand = true;
        }
        return when;
    };
    // At most one of the three create items appears: mesh is tried only if group was refused, and
    // connection group only if both were. The add and remove pairs for members and plates below
    // work the same way, sharing one command id per pair.
    if (!offer(CanCreateDesignGroup(), ID_CREATE_DESIGN_GROUP, "Create Design Group..."))
        if (!offer(CanCreateDesignMesh(), ID_CREATE_DESIGN_GROUP, "Create Design Mesh..."))
            offer(CanCreateConnectionGroup(), ID_CREATE_CONNECTION_GROUP, "Create Connection Group...");
    offer(CanDesignMemberGroups() || CanDesignMeshes() || CanDesignConnectionGroups(), ID_DESIGN, "Design...");
    if (!offer(CanAddMembersToGroup(), ID_ADD_TO_GROUP, "Add Member(s) To Group..."))
        offer(CanAddPlatesToMesh(), ID_ADD_TO_GROUP, "Add Plate(s) To Mesh...");
    offer(CanAddConnectionsToGroup(), ID_ADD_CONNECTIONS, "Add Connection(s) To Group...");
    if (!offer(CanRemoveMembersFromGroup(), ID_REMOVE_FROM_GROUP, "Remove Member(s) From Group..."))
        offer(CanRemovePlatesFromMesh(), ID_REMOVE_FROM_GROUP, "Remove Plate(s) From Mesh...");
    offer(CanRemoveConnectionsFromGroup(), ID_REMOVE_CONNECTIONS, "Remove Connection(s) From Group...");
    offer(theGroupManager.hasDesignChanged() || theMeshManager.hasDesignChanged(), ID_SYNCHRONIZE_DESIGN,
          "Synchronize Design Changes");
    // The foundation program is not part of this installation: no Foundation Design item.
    menu.separator();
    if (c.designGroups > 0) {
        menu.add(ID_EDIT_COPY, "Copy");
        menu.add(ID_EDIT_DELETE, "Delete Design Group(s)");
    } else if (c.connectionGroups > 0) {
        menu.add(ID_EDIT_DELETE, "Delete Connection Group(s)");
    }
    if (c.designGroups > 0 && CanFormatPaint())
        menu.add(ID_FORMAT_PAINTER, "Format Painter");
    menu.separator();
    if (!frame->findToolShown())
        menu.add(ID_FIND, "Show Find Tool");
    menu.add(ID_ZOOM_NORMAL, "Zoom Normal");
    menu.add(ID_ZOOM_AREA, "Zoom Area...");
    menu.add(ID_SAVE_CURRENT_VIEW, "Save Current View...");
    menu.forceSeparator();
    // The summary is offered when a design command applies or a design group is selected, while
    // the two report items after it are added in every case.
    if (designCommand || c.designGroups > 0)
        menu.add(ID_REPORT_CHECK_SUMMARY, "Report Check Summary");
    menu.add(ID_REPORT_SELECTED, "Report Design Checks");
    menu.add(ID_REPORT_WIZARD, "Report Wizard...");
    fillPopupMenu();
    return true;
}

void CGraphicView::OnRButtonDown(const QPoint& point)
{
    // A right click ends a pending left click and a middle drag. A box being drawn is closed by
    // endSelectionBox, which selects nothing.
    m_interaction &= ~(ifNothingSelected | ifClickPending | ifMiddleDrag);
    if (m_interaction & (ifSelectionBox | ifZoomBox))
        endSelectionBox();
    ++m_clicks;
    // This must come before the menu is built, since buildModelMenu looks for area sides, holes
    // and corridors at m_downPoint.
    m_downPoint = m_previousPoint = point;
    if (m_tip)
        m_tip->Hide();
    // The old items go first, so that a window type without a menu, or a builder that finds no
    // frame, does not leave the last click's items behind.
    m_menuItems.clear();
    if (m_popupMenu)
        m_popupMenu->clear();
    bool built = false;
    switch (windowType()) {
    case wtModel:
        built = buildModelMenu();
        break;
    case wtResults:
        built = buildResultsMenu();
        break;
    case wtDesign:
        built = buildDesignMenu();
        break;
    default:
        break;
    }
    // With the property set, the menu and its item list are built but not shown. The click is in
    // device pixels while mapToGlobal expects Qt's logical ones: at a pixel ratio of 1.5 the point
    // (300,150) becomes (200,100).
    if (built && !property("noMenuPopup").toBool())
        m_popupMenu->popup(mapToGlobal(QPointF(point) / pixelRatio()).toPoint());
}

// ---------------------------------------------------------------------------------------------
// Quick reports

namespace {

void sendQuickReport(CGraphicView& view, const QString& name)
{
    CReport report(name, 1);
    view.reportSelection(report);
    // The report lives on this function's stack and only its address is sent, so the message must
    // be sent and not posted: sendMessage returns after the receiver has finished. The receiver
    // must not keep the pointer.
    if (HWND main = AfxGetMainWnd())
        sendMessage(main, WM_SHOW_QUICK_REPORT, 0, reinterpret_cast<LPARAM>(&report));
}

} // namespace

bool CGraphicView::quickAnalysisReport(CData* object, int kind)
{
    // Only these pick kinds have a quick analysis report. For a member the cast also catches a
    // null object, and a rigid link is refused; the test after the switch covers null for the
    // other kinds.
    switch (kind) {
    case pickNode:
    case pickPlate:
    case pickSpring:
    case pickCable:
    case pickAreaSide:
    case pickMeshedPlate:
        break;
    case pickMember:
        if (auto* m = dynamic_cast<CMember*>(object); !m || m->isARigidLink())
            return false;
        break;
    default:
        return false;
    }
    if (!object)
        return false;
    // The repaint is only scheduled here, since update() returns at once; the report is then sent.
    update();
    sendQuickReport(*this, QStringLiteral("Quick Analysis Results"));
    return true;
}

bool CGraphicView::quickDesignReport(CData* object, int kind)
{
    // A design group is a member too.
    const ETDataKind of = object ? KindOf(*object) : dkNone;
    bool reported = false;
    // The data kind is checked before the cast, so the casts below are made only on an object of a
    // fitting class. A report is made only for an object that belongs to a design group or mesh: a
    // grouped member, a meshed plate or a meshed area.
    if (kind == pickMember)
        reported = (of == dkMember || of == dkDesignGroup)
            && theGroupManager.isMemberGrouped(static_cast<CMember*>(object)) > 0;
    else if (kind == pickPlate || kind == pickMeshedPlate)
        reported = of == dkPlate && theMeshManager.isPlateMeshed(static_cast<CPlanar*>(object)) >= 1;
    else if (kind == pickArea)
        reported = of == dkArea && theMeshManager.isAreaMeshed(static_cast<CArea*>(object));
    if (!reported)
        return false;
    update();
    sendQuickReport(*this, QStringLiteral("Quick Design Results"));
    return true;
}
