// The area generator on small models: what each method makes of cubes, flat frames, boxes of bays,
// selected bare nodes, skew loops, dangling members and plates; that each run is one undo step and
// a second run doubles nothing; and the two Model commands that run it.
#include "shell/ShellTestSupport.h"

#include "QMTCore/gui/ChoiceDlg.h"
#include "QMTData/Area.h"
#include "QMTData/Chain.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/WindowFilter.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "graphics/GraphicView.h"
#include "shell/AreaGenerator.h"
#include "shell/ModelCommandIds.h"
#include "shell/commands/ModelCommands.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

using Corner = std::tuple<double, double, double>;
using Corners = std::set<Corner>;

// The places of a chain's points.
Corners cornersOf(const CChain& chain)
{
    // A set drops the order, the starting point and any repeat, so two chains match whenever they
    // pass through the same places. Tests that care about a point being listed twice have to check
    // points() as well. Chain points count from 1.
    Corners out;
    for (int i = 1; i <= chain.points(); ++i)
        out.emplace(chain.point(i)->x(), chain.point(i)->y(), chain.point(i)->z());
    return out;
}

// The generator's segments as pairs of places (each pair in ascending order).
std::set<std::pair<Corner, Corner>> segmentsOf(const CAreaGenerator& g)
{
    // Segments count from 0 here, unlike chain points and the model's lists, which the tests read
    // from 1.
    std::set<std::pair<Corner, Corner>> out;
    for (int k = 0; k < g.segments(); ++k) {
        const CPoint3D& a = g.point(g.segmentStart(k));
        const CPoint3D& b = g.point(g.segmentEnd(k));
        // std::minmax returns references to the two temporary corners, which live only to the end
        // of this statement. The insert copies them in time; keeping the result in an auto
        // variable first would leave it dangling.
        out.insert(std::minmax(Corner{a.x, a.y, a.z}, Corner{b.x, b.y, b.z}));
    }
    return out;
}

// Two of these share one entry point: generate() turns selected and allPossible into the flag of
// generatePlanarAreas, while exterior has a method of its own.
enum class Method { exterior, selected, allPossible };

// Compared whole with the dialog's prompt, so the double spaces between the sentences count.
const char* const kPrompt = "Brevant will attempt to create Area objects.  Existing Areas will not be changed.  "
                            "Complex shape boundaries may not be followed correctly.  Please select a method:";

// Fixture that builds small grid models, runs the generator on them and reads the areas back as
// sets of places.
class AreaGeneratorTest : public bvtest::CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        // The command keeps its last choice in static state that outlives a test, so it is put
        // back to the first choice on both sides of each test. Otherwise the result would depend
        // on which test ran before.
        CModelCommands::areaGenerationChoice() = 0;
        theController.clearUndoList();
    }
    void TearDown() override
    {
        CModelCommands::areaGenerationChoice() = 0;
        CommandTest::TearDown();
    }

    // Grid places are small whole multiples of 120, which a double holds exactly. That is why the
    // tests may compare coordinates for equality, with no tolerance.
    static constexpr double w = 120.0; // a bay, inches

    // The nodes of a box of bays x by y by z (w each way), by their grid place; members along
    // every grid line between neighbours.
    std::vector<CNode*> box(int bx, int by, int bz)
    {
        std::vector<CNode*> nodes;
        // The index runs fastest along x, then y, then z. In box(2, 1, 1) the node at i = 1, j =
        // 0, k = 1 is (1 * 2 + 0) * 3 + 1 = 7. Tests that pick nodes by number, such as nodes[6]
        // or box(1, 1, 0)[3], rely on this order.
        const auto at = [&](int i, int j, int k) { return nodes[size_t((k * (by + 1) + j) * (bx + 1) + i)]; };
        for (int k = 0; k <= bz; ++k)
            for (int j = 0; j <= by; ++j)
                for (int i = 0; i <= bx; ++i)
                    nodes.push_back(node(i * w, j * w, k * w));
        // A second pass, because each member reaches to a neighbour further along, which exists
        // only once all nodes are made. Joining forward only gives each grid line one member:
        // box(2, 1, 1) gets 8 along x, 6 along y and 6 along z, 20 in all.
        for (int k = 0; k <= bz; ++k)
            for (int j = 0; j <= by; ++j)
                for (int i = 0; i <= bx; ++i) {
                    if (i < bx)
                        member(at(i, j, k), at(i + 1, j, k));
                    if (j < by)
                        member(at(i, j, k), at(i, j + 1, k));
                    if (k < bz)
                        member(at(i, j, k), at(i, j, k + 1));
                }
        return nodes;
    }
    // Leaving out the fourth node makes a triangular plate.
    CPlanar* plate(CNode* a, CNode* b, CNode* c, CNode* d = nullptr)
    {
        auto* p = new CPlanar(a, b, c, d);
        EXPECT_TRUE(theController.add(p));
        return p;
    }
    static void selectAll(const std::vector<CNode*>& nodes)
    {
        // Adds to the selection and leaves what was already selected as it is.
        for (CNode* n : nodes)
            n->select();
    }
    static void selectMembers()
    {
        for (CElement* e : theModel.elements(eeMember, EScope::All))
            e->select();
    }
    // An empty model again, with no undo steps.
    static void clearModel()
    {
        // The size is read afresh on each turn, since every removal shortens the list and the next
        // area becomes number 1. The assertion also ends the loop if a removal fails, which would
        // otherwise repeat for ever. It returns from this helper only; the calling test carries on
        // with the failure recorded.
        while (theModel.areas(EScope::All).size() > 0)
            ASSERT_TRUE(theController.remove(theModel.area(1, EScope::All)));
        // Members and plates are not removed by name, so the model is empty afterwards only
        // because they go with their nodes.
        while (theModel.nodes(EScope::All).size() > 0)
            ASSERT_TRUE(theController.remove(theModel.node(1, EScope::All)));
        // Comes last because the removals above go through the controller too.
        theController.clearUndoList();
    }
    static void generate(Method method, CGraphicView* view = nullptr)
    {
        // Each call has a generator of its own, so a second run knows of earlier areas only
        // through the model. Tests that need no view pass null.
        CAreaGenerator generator(view);
        if (method == Method::exterior)
            generator.generateExteriorAreas();
        else
            generator.generatePlanarAreas(method == Method::selected);
    }
    static std::vector<Corners> areaCorners()
    {
        std::vector<Corners> out;
        for (CArea* a : theModel.areas(EScope::All))
            out.push_back(cornersOf(a->boundary()));
        return out;
    }
    static int elements()
    {
        // Members and plates together; compared before and after a run to show that the generator
        // adds and removes neither.
        return theModel.elements(eeMember, EScope::All).size() + theModel.elements(eePlanar, EScope::All).size();
    }
};

} // namespace

TEST_F(AreaGeneratorTest, EachMethodOnSmallModelsMakesTheAreasItShould)
{
    enum Shape { cube, flatFrame, boxOfTwoBays, rectangleNodes, triangleNodes, skewLoop, squareWithTail };
    struct Case
    {
        const char* what;
        Shape shape;
        Method method;
        int areas;
        const char* message; // the exterior method's count, else none
    };
    // The long sides of the two-bay box come out as one area each, not one per bay, so its
    // exterior is 6; all possible adds the wall between the bays for 7. The flat frame expects no
    // message at all from the exterior method, which differs from a run that reports a count of 0.
    const Case cases[] = {
        {"a cube, exterior", cube, Method::exterior, 6, "6 surface area(s) created"},
        {"a cube, all possible", cube, Method::allPossible, 6, nullptr},
        {"a cube, all selected", cube, Method::selected, 6, nullptr},
        {"a flat frame, exterior", flatFrame, Method::exterior, 0, nullptr},
        {"a flat frame, all possible", flatFrame, Method::allPossible, 1, nullptr},
        {"a box of two bays, exterior", boxOfTwoBays, Method::exterior, 6, "6 surface area(s) created"},
        {"a box of two bays, all possible", boxOfTwoBays, Method::allPossible, 7, nullptr},
        {"four selected corners of a rectangle", rectangleNodes, Method::selected, 1, nullptr},
        {"three selected nodes (a lone triangle)", triangleNodes, Method::selected, 0, nullptr},
        {"a skew loop of four members, selected", skewLoop, Method::selected, 0, nullptr},
        {"a skew loop of four members, all possible", skewLoop, Method::allPossible, 0, nullptr},
        {"a square with a member hanging from it, selected", squareWithTail, Method::selected, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearModel();
        switch (c.shape) {
        case cube:
            // Three cases share this cube. Nodes and members are both selected for the sake of the
            // selected method.
            selectAll(box(1, 1, 1));
            selectMembers();
            break;
        case flatFrame:
            box(2, 1, 0);
            // Zero bays in z still gives one layer of nodes, because the loops in box() include
            // the upper bound: 6 nodes and 7 members at z = 0.
            break;
        case boxOfTwoBays:
            box(2, 1, 1);
            break;
        case rectangleNodes:
            selectAll({node(0, 0), node(2 * w, 0), node(2 * w, w), node(0, w)});
            break;
        case triangleNodes:
            selectAll({node(0, 0), node(w, 0), node(0, w)});
            break;
        case skewLoop: {
            // A square with one corner lifted out of its plane.
            CNode* a = node(0, 0);
            CNode* b = node(w, 0);
            // The other three corners lie at z = 0, so no single plane holds all four and neither
            // planar method may make an area.
            CNode* d = node(w, w, 30);
            CNode* e = node(0, w);
            for (CMember* m : {member(a, b), member(b, d), member(d, e), member(e, a)})
                m->select();
            break;
        }
        case squareWithTail: {
            const std::vector<CNode*> square = box(1, 1, 0);
            // Corner 3 of the square is (w, w, 0). The tail runs out diagonally in the same plane,
            // so only its free end, not its position, keeps it out of the area.
            member(square[3], node(2 * w, 2 * w));
            selectMembers();
            break;
        }
        }
        // Building the model leaves steps of its own. Without this the closing check for an empty
        // undo menu would count them.
        theController.clearUndoList();
        const int nodes = theModel.nodes(EScope::All).size(), before = elements();

        ScriptedMessageBoxes boxes;
        if (c.message)
            boxes.expect(QString::fromLatin1(c.message), IDOK);
        generate(c.method);
        EXPECT_EQ(theModel.areas(EScope::All).size(), c.areas);
        // Checks both directions: the expected message was shown, and a case without one showed
        // nothing.
        EXPECT_EQ(boxes.texts(), c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{});
        EXPECT_EQ(theModel.nodes(EScope::All).size(), nodes);
        EXPECT_EQ(elements(), before);
        for (int i = 1; i <= theModel.areas(EScope::All).size(); ++i)
            EXPECT_TRUE(theModel.area(i, EScope::All)->formsAPlane()) << "area " << i;
        // Whatever was made is one step.
        if (c.areas > 0) {
            // One undo has to take away all the areas, and the menu must then be empty, which
            // together mean exactly one step. Cases that make no area skip the undo and go
            // straight to the empty menu, so a fruitless run must not leave a step behind.
            ASSERT_TRUE(theController.undoLastChange());
            EXPECT_EQ(theModel.areas(EScope::All).size(), 0);
        }
        EXPECT_TRUE(theController.undoMenu().isEmpty());
    }
}

TEST_F(AreaGeneratorTest, TheAreasFollowTheModelsOutlines)
{
    // A cube's exterior: six squares, each facing out of the cube.
    box(1, 1, 1);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("6 surface area(s) created"), IDOK);
        generate(Method::exterior);
    }
    ASSERT_EQ(theModel.areas(EScope::All).size(), 6);
    std::set<Corners> faces;
    for (int i = 1; i <= 6; ++i) {
        const CChain& b = theModel.area(i, EScope::All)->boundary();
        EXPECT_EQ(b.points(), 4);
        double n[3];
        b.normal(n[0], n[1], n[2]);
        const CCoordinate centre = b.centroid();
        // The dot product of the face's normal with the line from the cube's centre to the face's
        // centre. For the face at x = w that line is (60, 0, 0), so the sum is positive when the
        // normal points along +x and negative when it points inwards.
        const double out = n[0] * (centre.x() - w / 2) + n[1] * (centre.y() - w / 2) + n[2] * (centre.z() - w / 2);
        EXPECT_GT(out, 0) << "area " << i << " faces into the cube";
        faces.insert(cornersOf(b));
    }
    // Six different sets of corners, so no face was made twice in place of another.
    EXPECT_EQ(faces.size(), 6u);

    // A box of two bays, every plane: the six sides with all their nodes, and the wall between.
    clearModel();
    box(2, 1, 1);
    generate(Method::allPossible);
    const std::vector<Corners> areas = areaCorners();
    ASSERT_EQ(areas.size(), 7u);
    std::vector<size_t> sizes;
    for (const Corners& a : areas)
        sizes.push_back(a.size());
    // The order in which the areas are made is not part of the test, so only the sorted sizes are
    // compared.
    std::sort(sizes.begin(), sizes.end());
    // The two ends and the middle wall have 4 nodes each. The four long sides measure 2w by w and
    // have nodes at 0, w and 2w along both long edges, so 6 each; the nodes in the middle of an
    // edge stay in the boundary.
    EXPECT_EQ(sizes, (std::vector<size_t>{4, 4, 4, 6, 6, 6, 6}));
    const Corners wall{{w, 0, 0}, {w, w, 0}, {w, 0, w}, {w, w, w}};
    EXPECT_NE(std::find(areas.begin(), areas.end(), wall), areas.end());
    // The level search leaves no node or member selected.
    EXPECT_EQ(theModel.nodes(EScope::Selected).size(), 0);
    EXPECT_EQ(theModel.elements(eeMember, EScope::Selected).size(), 0);

    // Four selected corners of a rectangle: one area through the four.
    clearModel();
    selectAll({node(0, 0), node(2 * w, 0), node(2 * w, w), node(0, w)});
    generate(Method::selected);
    ASSERT_EQ(theModel.areas(EScope::All).size(), 1);
    EXPECT_EQ(areaCorners().front(), (Corners{{0, 0, 0}, {2 * w, 0, 0}, {2 * w, w, 0}, {0, w, 0}}));
    EXPECT_EQ(theModel.nodes(EScope::Selected).size(), 4) << "the selected method leaves the selection as it was";
}

TEST_F(AreaGeneratorTest, SegmentsOfSelectedBareNodesSkipCollinearOverlaps)
{
    // A row of three nodes and one above its middle, in two orders: the first order joins the
    // row by its short pairs, the second by its long one.
    struct Case
    {
        const char* what;
        std::vector<Corner> nodes; // in model (and selection) order
        std::set<std::pair<Corner, Corner>> segments;
        int areas;
    };
    const Corner a{0, 0, 0}, b{w, 0, 0}, c{2 * w, 0, 0}, top{w, w, 0};
    const std::vector<Case> cases = {
        {"middle of the row second", {a, b, c, top}, {{a, b}, {a, top}, {b, c}, {b, top}, {c, top}}, 1},
        // The pair from the top to the middle stays at first, but the middle then hangs by it alone.
        {"middle of the row last", {a, c, top, b}, {{a, c}, {a, top}, {c, top}}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        clearModel();
        for (const auto& [x, y, z] : k.nodes)
            node(x, y, z)->select();
        CAreaGenerator generator(nullptr);
        // The geometry must be collected before segments can be read or areas searched for. The
        // first argument limits it to the selection.
        generator.collectGeometry(true, true);
        std::set<std::pair<Corner, Corner>> expected;
        for (const auto& [p, q] : k.segments)
            expected.insert(std::minmax(p, q));
        // Both sides hold each pair in ascending order, so the direction in which a segment was
        // stored does not matter.
        EXPECT_EQ(segmentsOf(generator), expected);
        EXPECT_EQ(generator.findPlaneAreas(), k.areas);
        EXPECT_EQ(theModel.areas(EScope::All).size(), k.areas);
    }
    // The pair test alone, on a row of four and a node above its first: the row is joined by its
    // short pairs, so a pair over one of them, or the same again, is refused.
    clearModel();
    for (double x : {0.0, w, 2 * w, 3 * w})
        node(x, 0)->select();
    node(0, w)->select();
    CAreaGenerator generator(nullptr);
    generator.collectGeometry(true, true);
    // Five nodes give 10 pairs. The row contributes its 3 short ones, and the 3 longer pairs that
    // cover them are refused; the node above adds 4, making 7.
    EXPECT_EQ(generator.segments(), 7);
    EXPECT_FALSE(generator.isNewSegment(1, 3)) << "over a shorter one";
    EXPECT_FALSE(generator.isNewSegment(2, 4)) << "over two";
    EXPECT_FALSE(generator.isNewSegment(2, 3)) << "the same one";
}

TEST_F(AreaGeneratorTest, DanglingMembersAndPlateSidesMakeTheSegments)
{
    struct Case
    {
        const char* what;
        std::function<void()> build;
        bool selectedOnly;
        int segments;
    };
    // Members hanging in a row from a square's far corner.
    const auto squareWithTail = [this](int tail) {
        // The tail is captured by value because the returned function runs later, when
        // squareWithTail has already ended.
        return [this, tail] {
            CNode* last = box(1, 1, 0)[3];
            for (int i = 0; i < tail; ++i) {
                // Each node lies a further w along both x and y, so a tail of two goes from (w, w)
                // through (2w, 2w) to (3w, 3w).
                CNode* next = node(last->x() + w, last->y() + w, 0);
                member(last, next);
                last = next;
            }
        };
    };
    // A quadrilateral plate up at z = 5w.
    const auto quadrilateral = [this] {
        // Returns the corners in order round the plate, so neighbours in the list share a side.
        // The height keeps it clear of the square at z = 0.
        std::vector<CNode*> c;
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {w, 0.0}, {w, w}, {0.0, w}})
            c.push_back(node(x, y, 5 * w));
        plate(c[0], c[1], c[2], c[3]);
        return c;
    };
    // Dangling segments are dropped in one sweep, not until none is left: the square with two
    // hanging members starts with 6, loses the outermost and keeps 5, although the inner one then
    // hangs free itself.
    const std::vector<Case> cases = {
        {"a square", squareWithTail(0), false, 4},
        {"a member hanging from it", squareWithTail(1), false, 4},
        {"two members hanging in a row: the outer goes", squareWithTail(2), false, 5},
        {"a triangular plate alone", [this] { plate(node(0, 0), node(w, 0), node(0, w)); }, false, 3},
        {"a member along a plate side",
         [&, this] {
             const std::vector<CNode*> c = quadrilateral();
             // Runs against the direction of the plate's side, and still counts as the same
             // segment: 4, not 5.
             member(c[1], c[0]);
         },
         false, 4},
        {"a plate with three of its nodes selected, beside a selected square",
         [&, this] {
             box(1, 1, 0);
             selectMembers();
             const std::vector<CNode*> c = quadrilateral();
             // Selecting nodes does not select the plate, so its sides stay out. With members
             // selected, these three nodes are not paired with each other either, and only the
             // square's 4 segments remain.
             for (CNode* n : {c[0], c[1], c[2]})
                 n->select();
         },
         true, 4},
        {"the same plate selected",
         [&, this] {
             box(1, 1, 0);
             selectMembers();
             quadrilateral();
             // Number 1 is the only plate in the model. None of its nodes is selected, yet its 4
             // sides join the square's 4.
             theModel.element(eePlanar, 1, EScope::All)->select();
         },
         true, 8},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        clearModel();
        k.build();
        CAreaGenerator generator(nullptr);
        generator.collectGeometry(k.selectedOnly, true);
        EXPECT_EQ(generator.segments(), k.segments);
        // The points cover every node of the model, even when only the selection supplies segments
        // or a node's only segment was dropped.
        EXPECT_EQ(generator.points(), theModel.nodes(EScope::All).size());
    }
}

TEST_F(AreaGeneratorTest, EachRunIsOneStepAndASecondRunDoublesNothing)
{
    const std::vector<CNode*> nodes = box(1, 1, 1);
    theController.clearUndoList();
    {
        // The messages are expected in this order: the second run still reports, but with a count
        // of 0.
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("6 surface area(s) created"), IDOK)
            .expect(QStringLiteral("0 surface area(s) created"), IDOK);
        generate(Method::exterior);
        EXPECT_EQ(theController.undoMenu(), QStringLiteral("Generate Areas"));
        generate(Method::exterior);
    }
    EXPECT_EQ(theModel.areas(EScope::All).size(), 6) << "the second run stacks nothing on the first";
    // A single undo clears the areas and empties the menu, which could not happen if the second
    // run had recorded a step.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theModel.areas(EScope::All).size(), 0);
    EXPECT_TRUE(theController.undoMenu().isEmpty()) << "the second run left no step";

    // The planar methods through the view: the new areas are selected and the view shows areas.
    view()->filter().setFlag(CWindowFilter::showAreas, false);
    // The flag was switched off just above, so finding it on afterwards shows that the run itself
    // did it.
    generate(Method::allPossible, view());
    EXPECT_EQ(theModel.areas(EScope::All).size(), 6);
    EXPECT_EQ(theModel.areas(EScope::Selected).size(), 6);
    EXPECT_TRUE(view()->filter().flag(CWindowFilter::showAreas));
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Generating Planes"));
    generate(Method::allPossible, view());
    EXPECT_EQ(theModel.areas(EScope::All).size(), 6);
    // The same six faces once more, now by way of the selection; the existing areas must stop this
    // method from doubling them too.
    selectAll(nodes);
    generate(Method::selected, view());
    EXPECT_EQ(theModel.areas(EScope::All).size(), 6);
    EXPECT_EQ(theModel.nodes(EScope::Selected).size(), 8);
    // Three planar runs have gone by, and one undo still returns to no areas: only the first of
    // them left a step.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theModel.areas(EScope::All).size(), 0);
    EXPECT_TRUE(theController.undoMenu().isEmpty());
}

TEST_F(AreaGeneratorTest, TheModelCommandsRunTheGeneratorAsTheUserChooses)
{
    // A row gives a command, whether it should be available, and the reason reported when it is
    // not.
    const auto check = [this](const char* what, const std::vector<Row>& rows) { checkRows(what, rows); };
    const char* const noNodes = "there are no nodes in the project.";
    const char* const notInPlane = "there are no plates or members selected.";
    check("an empty model",
          {{ID_CREATE_AREAS_AUTOMATICALLY, false, noNodes}, {ID_CREATE_AREA_THROUGH_SELECTED, false, notInPlane}});
    const std::vector<CNode*> nodes = box(2, 1, 1);
    check("a box of bays, nothing selected",
          {{ID_CREATE_AREAS_AUTOMATICALLY, true, nullptr}, {ID_CREATE_AREA_THROUGH_SELECTED, false, notInPlane}});
    for (CNode* n : {nodes[0], nodes[1], nodes[6], nodes[7]}) // a bay's wall at y = 0
        n->select();
    check("a wall's corners selected",
          {{ID_CREATE_AREAS_AUTOMATICALLY, true, nullptr}, {ID_CREATE_AREA_THROUGH_SELECTED, true, nullptr}});
    // Node 3 is at (0, w, 0), away from the plane y = 0 of the other four, so one area can no
    // longer pass through the whole selection.
    nodes[3]->select();
    check("and a node off the wall", {{ID_CREATE_AREA_THROUGH_SELECTED, false, notInPlane}});
    nodes[3]->unSelect();
    // The wall's corners are still selected, so both commands would be available but for the mode.
    // It has to be set back before the commands are run below.
    theProject.mode(pmReadOnly);
    check("read only",
          {{ID_CREATE_AREAS_AUTOMATICALLY, false, "the project is in a 'read only' mode."},
           {ID_CREATE_AREA_THROUGH_SELECTED, false, "the project is in a 'read only' mode."}});
    theProject.mode(pmNormal);

    // Through the selection: the bay's wall.
    run(ID_CREATE_AREA_THROUGH_SELECTED);
    ASSERT_EQ(theModel.areas(EScope::All).size(), 1);
    EXPECT_EQ(areaCorners().front(), (Corners{{0, 0, 0}, {w, 0, 0}, {0, 0, w}, {w, 0, w}}));
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theModel.areas(EScope::All).size(), 0);

    // With a selection four methods are offered; all possible is the third. The areas are one
    // step, and the next showing offers the same choice again.
    view()->filter().setFlag(CWindowFilter::showAreas, false);
    {
        // The wall's four nodes are still selected after the undo, and that is what brings in the
        // choice for the selected objects and moves Cancel to the fourth place.
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Brevant"), [](QDialog& d) {
            EXPECT_EQ(CDlgItems::text(&d, CChoiceDlg::IDC_PROMPT), QString::fromLatin1(kPrompt));
            EXPECT_EQ(CDlgItems::text(&d, CChoiceDlg::IDC_FIRST_CHOICE + 1),
                      QStringLiteral("Generate an Area for the selected objects."));
            EXPECT_EQ(CDlgItems::text(&d, CChoiceDlg::IDC_FIRST_CHOICE + 3), QStringLiteral("Cancel area generation!"));
            // The choice at offset 2 is all possible. Pressing OK makes the command remember the
            // offset, which the second half of this test depends on.
            CDlgItems::click(&d, CChoiceDlg::IDC_FIRST_CHOICE + 2);
            CDlgItems::click(&d, IDOK);
        });
        run(ID_CREATE_AREAS_AUTOMATICALLY);
    }
    EXPECT_EQ(theModel.areas(EScope::All).size(), 7);
    EXPECT_TRUE(view()->filter().flag(CWindowFilter::showAreas));
    // The flag has to reach the frame's model filter as well as the filter of the open view.
    EXPECT_TRUE(f->modelFilter().flag(CWindowFilter::showAreas));
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Generating Planes"));
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theModel.areas(EScope::All).size(), 0);
    // The undo removes the areas alone: the box keeps its 3 * 2 * 2 = 12 nodes and its 8 + 6 + 6 =
    // 20 members.
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 12);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 20);

    // Without a selection three are offered: the remembered third is now Cancel, and the second
    // is all possible; cancelling the dialog makes nothing either.
    ASSERT_EQ(theModel.nodes(EScope::Selected).size(), 0);
    {
        // Three handlers for three runs, used up in this order: accept the remembered choice,
        // press Cancel, then choose all possible.
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Brevant"), [](QDialog& d) {
            // What is remembered is the position, not the method. Position 2 meant all possible in
            // the longer list and means Cancel in this one, so accepting it unchanged makes
            // nothing.
            EXPECT_EQ(CDlgItems::checkedRadio(&d, CChoiceDlg::IDC_FIRST_CHOICE, CChoiceDlg::IDC_FIRST_CHOICE + 2),
                      CChoiceDlg::IDC_FIRST_CHOICE + 2);
            EXPECT_EQ(CDlgItems::text(&d, CChoiceDlg::IDC_FIRST_CHOICE + 2), QStringLiteral("Cancel area generation!"));
            CDlgItems::click(&d, IDOK);
        });
        dialogs.then(ScriptedDialogs::press(IDCANCEL));
        dialogs.then([](QDialog& d) {
            // With nothing selected the list is one shorter, and offset 1, which stood for the
            // selected objects before, is now all possible.
            CDlgItems::click(&d, CChoiceDlg::IDC_FIRST_CHOICE + 1);
            CDlgItems::click(&d, IDOK);
        });
        run(ID_CREATE_AREAS_AUTOMATICALLY);
        // Checked after each run, so that areas made by the first or second could not be mistaken
        // for the work of the third.
        EXPECT_EQ(theModel.areas(EScope::All).size(), 0);
        run(ID_CREATE_AREAS_AUTOMATICALLY);
        EXPECT_EQ(theModel.areas(EScope::All).size(), 0);
        run(ID_CREATE_AREAS_AUTOMATICALLY);
    }
    EXPECT_EQ(theModel.areas(EScope::All).size(), 7);
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Generating Planes"));
}
