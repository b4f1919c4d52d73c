// The mouse drawing tools on a real view (members, plates and areas drawn by clicks on snapped
// points), the classification of a drawn outline against the areas of the model, and the drag of
// nodes and area vertices with its refusals.
#include "GraphicsTestSupport.h"

#include "BVUser/Controller.h"
#include "QMTCore/GraphicGrid.h"
#include "QMTCore/GridManager.h"
#include "QMTCore/gui/ChoiceDlg.h"
#include "QMTData/Area.h"
#include "QMTData/Chain.h"
#include "QMTData/Planar.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "toolkit/DlgItems.h"

#include <QDir>

#include <array>
#include <vector>

namespace {

using bvtest::click;
using bvtest::mouse;
using bvtest::pixelOf;
using bvtest::ProjectFixture;
using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;
using Points = std::vector<std::array<double, 2>>;

// The pairs become the points of a chain in the plane z = 0, in the order given. The first point
// is not repeated at the end, so a rectangle is passed as four pairs.
CChain outline(const Points& points, int type = ectArea)
{
    CChain c(type);
    for (const auto& p : points)
        c.addPoint(CCoordinate(p[0], p[1], 0));
    return c;
}

// Answers a choice dialog: checks which choice it starts with, picks one (0: none) and presses OK.
ScriptedDialogs::Step choose(int expectChecked, int pick)
{
    // The step runs later, when the dialog opens, so both numbers are captured by value;
    // references would dangle once choose() has returned.
    return [=](QDialog& d) {
        // The dialog does not say how many choices it has, so consecutive control ids are probed
        // until one is missing. The count then gives the last id of the radio group for the check
        // below.
        int count = 0;
        while (CDlgItems::find(&d, CChoiceDlg::IDC_FIRST_CHOICE + count))
            ++count;
        // Choices are numbered from 1 while the ids start at IDC_FIRST_CHOICE, hence the - 1:
        // choice 2 is IDC_FIRST_CHOICE + 1.
        EXPECT_EQ(CDlgItems::checkedRadio(&d, CChoiceDlg::IDC_FIRST_CHOICE, CChoiceDlg::IDC_FIRST_CHOICE + count - 1),
                  CChoiceDlg::IDC_FIRST_CHOICE + expectChecked - 1)
            << "the choice of the last time";
        if (pick)
            CDlgItems::click(&d, CChoiceDlg::IDC_FIRST_CHOICE + pick - 1);
        CDlgItems::click(&d, IDOK);
    };
}

// Fixture for tests that draw with synthetic mouse events. A test first builds its nodes, then
// calls showView(), and only then turns model points into pixels with at(). The remembered answers
// to the area questions are static in the view class, so they are cleared both before and after
// each test; otherwise the choice preselected in one test would depend on another.
class DrawingToolsTest : public ProjectFixture
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        CGraphicView::resetAreaQuestions();
    }
    void TearDown() override
    {
        // The view goes first, while the project it shows is still there; the base fixture is torn
        // down last.
        view.reset();
        CGraphicView::resetAreaQuestions();
        ProjectFixture::TearDown();
    }
    // The corners of a 200 x 150 rectangle (a, b, c, d) and a node that keeps the model clear of
    // the view cube's corner; then the view.
    void portalNodes(bool withD = true)
    {
        a = node(0, 0, 0);
        b = node(200, 0, 0);
        c = node(200, 150, 0);
        // Without d the pointer stays null, so the caller has to set it before using at(d).
        if (withD)
            d = node(0, 150, 0);
        node(-200, -150, 0);
    }
    // at() dereferences the view, so this must come before the first conversion of a point.
    void showView()
    {
        view = bvtest::shownView(400, 300);
        view->resetMouseState();
    }
    // The pixel comes from the view as it stands now. After a zoom or a pan the same model point
    // has another pixel, so results must not be kept across such a change.
    QPoint at(double x, double y, double z = 0) { return pixelOf(*view, x, y, z); }
    QPoint at(const CNode* n) { return at(n->x(), n->y(), n->z()); }
    // A left-button stroke: pressed at the first point, moved through the others (beyond the
    // drag threshold), released at the last.
    void stroke(const std::vector<QPoint>& points, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The detour of 30 pixels each way passes the drag threshold even if the stroke ends where
        // it began. The loop starts with the first point again, so the pointer returns there
        // before it goes on. For {a, a} the events are press at a, move away, back to a twice,
        // release at a.
        mouse(*view, QEvent::MouseButtonPress, points.front(), Qt::LeftButton, modifiers);
        mouse(*view, QEvent::MouseMove, points.front() + QPoint(30, 30), Qt::LeftButton, modifiers);
        for (const QPoint& p : points)
            mouse(*view, QEvent::MouseMove, p, Qt::LeftButton, modifiers);
        mouse(*view, QEvent::MouseButtonRelease, points.back(), Qt::LeftButton, modifiers);
    }
    // Counts the elements of one kind in the whole model. Element numbers start at 1, so the count
    // is also the last valid number in the loops and lookups below.
    int count(int kind) const { return theModel.elements(kind, EScope::All).size(); }

    // Plain pointers to nodes of the current model. Opening a new project makes them stale until
    // portalNodes() sets them again.
    CNode *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    std::unique_ptr<CGraphicView> view;
};

} // namespace

TEST_F(DrawingToolsTest, AMemberNeedsTwoPointsAndEscapeEndsTheChain)
{
    portalNodes();
    showView();
    view->setDrawingMode(CGraphicView::dtMembers);
    stroke({at(a), at(a)});
    EXPECT_EQ(count(eeMember), 0) << "both ends on one point";
    EXPECT_FALSE(view->interactionFlags() & CGraphicView::ifDrawingChain);

    // Sent by hand instead of through stroke(), because the release has to wait until the tool has
    // been cancelled with the chain still open.
    mouse(*view, QEvent::MouseButtonPress, at(a), Qt::LeftButton);
    mouse(*view, QEvent::MouseMove, at(b), Qt::LeftButton);
    ASSERT_TRUE(view->interactionFlags() & CGraphicView::ifDrawingChain);
    view->cancelMouseTool();
    // The button comes up after the cancel. This late release must not finish the member that was
    // given up.
    mouse(*view, QEvent::MouseButtonRelease, at(b), Qt::LeftButton);
    EXPECT_EQ(count(eeMember), 0) << "Escape in the middle";
    // A grab left behind would keep sending mouse events to this view after the tool has ended.
    EXPECT_NE(QWidget::mouseGrabber(), view.get());

    // The drawing mode was not set again: cancelling ends the chain but leaves the member tool
    // active.
    stroke({at(a), at(b)});
    ASSERT_EQ(count(eeMember), 1);
    const CElement* m = theModel.element(eeMember, 1, EScope::All);
    EXPECT_EQ(m->node(1), a);
    EXPECT_EQ(m->node(2), b);
    stroke({at(b), at(c)});
    stroke({at(c), at(d)});
    EXPECT_EQ(count(eeMember), 3) << "a portal";
}

// "Always ask to split or combine members": off, a drawn member splits at the nodes on it without
// a word; on, a member that passes through nodes or ends on a member asks, and Yes splits, No
// combines and Cancel draws nothing. Rows: setting, answer, what the model shows.
TEST_F(DrawingToolsTest, AskingToSplitOrCombineDecidesWhatADrawnMemberDoes)
{
    // Both questions end in the same words. The leading full stop closes the first sentence, which
    // differs between them.
    const QString tail = QStringLiteral(".\n\nChoose 'Yes' to split the members there into separate members, 'No' to "
                                        "combine them (each member stays whole and passes through the nodes), or "
                                        "'Cancel' to draw nothing.");
    const QString throughNode = QStringLiteral("The member you have drawn passes through 1 node") + tail;
    const QString onMember = QStringLiteral("The member you have drawn ends on 1 member") + tail;
    struct Row
    {
        const char* name;
        bool ask;
        int answer; // 0: no question expected
        // Each row starts with one member, c-d. Off: a-b splits at mid into two and mid-e adds
        // one, 1 + 2 + 1 = 4, while c-d stays whole. Yes also splits c-d at e, which makes 5. No
        // leaves c-d, a-b and mid-e, 3 in all. Cancel leaves only c-d.
        int members;
        // Whether some member holds mid (on a-b) or e (on c-d) as a node it passes through. Both
        // are false after a split, where the node is an end, and also in the off row, where c-d is
        // neither split nor combined at e.
        bool abCombined, cdCombined;
    };
    const Row rows[] = {
        {"off: split at nodes, nothing asked", false, 0, 4, false, false},
        {"on, Yes: split", true, IDYES, 5, false, false},
        {"on, No: combine", true, IDNO, 3, true, true},
        {"on, Cancel: nothing drawn", true, IDCANCEL, 1, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The view of the previous row is dropped before its project is replaced.
        view.reset();
        theController.openNewProject();
        ini.desktop().askSplitCombine = row.ask;
        portalNodes();
        // mid lies halfway along a-b and e halfway along c-d, so the first stroke passes through a
        // node and the second ends on a member.
        CNode* mid = node(100, 0, 0);
        CNode* e = node(100, 150, 0);
        member(c, d);
        showView();
        view->setDrawingMode(CGraphicView::dtMembers);
        {
            // Each stroke has its own scripted boxes in its own scope, so the two questions cannot
            // be mixed up. With answer 0 nothing is scripted, as no question should come.
            ScriptedMessageBoxes boxes;
            if (row.answer)
                boxes.expect(throughNode, row.answer);
            stroke({at(a), at(b)});
        }
        // After Cancel the second stroke is left out, so the count shows only what the cancelled
        // one did.
        if (row.answer != IDCANCEL) {
            ScriptedMessageBoxes boxes;
            if (row.answer)
                boxes.expect(onMember, row.answer);
            stroke({at(mid), at(e)});
        }
        EXPECT_EQ(count(eeMember), row.members);
        // The members are searched as a whole because their numbers depend on whether the row
        // split or combined them.
        bool ab = false, cd = false;
        for (int i = 1; i <= count(eeMember); ++i) {
            const CElement* m = theModel.element(eeMember, i, EScope::All);
            ab = ab || m->containsExposedSubNode(mid);
            cd = cd || m->containsExposedSubNode(e);
        }
        EXPECT_EQ(ab, row.abCombined);
        EXPECT_EQ(cd, row.cdCombined);
    }
    // The setting belongs to the desktop settings and not to the project, so a new project does
    // not put it back for the tests that follow.
    ini.desktop().askSplitCombine = false;
}

TEST_F(DrawingToolsTest, AFourthCornerOnTheFirstMakesATriangleAndRepeatedCornersAreIgnored)
{
    portalNodes();
    showView();
    view->setDrawingMode(CGraphicView::dtPlates);
    // The stroke places two corners, one at the press and one at the release; each click after it
    // adds one more.
    stroke({at(a), at(b)});
    click(*view, at(c));
    ASSERT_EQ(view->placedCorners().size(), 3u);
    // A plate is finished by its fourth click. As this one falls on the first corner, only three
    // different corners remain and the plate becomes a triangle.
    click(*view, at(a));
    ASSERT_EQ(count(eePlanar), 1);
    EXPECT_EQ(static_cast<const CPlanar*>(theModel.element(eePlanar, 1, EScope::All))->nodes(), 3);
    EXPECT_FALSE(view->interactionFlags() & CGraphicView::ifDrawingChain);
    // Taking the triangle back lets the second half count plates from zero.
    ASSERT_TRUE(theController.undoLastChange());

    stroke({at(a), at(b)});
    click(*view, at(c));
    // Neither click may count as the fourth corner: that would end the plate at once with a
    // doubled node.
    click(*view, at(b));
    click(*view, at(c));
    EXPECT_EQ(view->placedCorners().size(), 3u) << "the second and third corners again";
    EXPECT_EQ(count(eePlanar), 0);
    click(*view, at(300, 280)); // snaps to nothing
    EXPECT_EQ(view->placedCorners().size(), 3u);
    click(*view, at(d));
    ASSERT_EQ(count(eePlanar), 1);
    const auto* plate = static_cast<const CPlanar*>(theModel.element(eePlanar, 1, EScope::All));
    EXPECT_EQ(plate->nodes(), 4);
    EXPECT_EQ(plate->node(4), d);
}

TEST_F(DrawingToolsTest, ADoubleClickClosesAnAreaOfThreeCornersButNoPlate)
{
    portalNodes();
    showView();
    // Qt reports a double click as press, release, double click, release. click() supplies the
    // first two events and the lines after it the others.
    const auto doubleClick = [&](const QPoint& p) {
        click(*view, p);
        mouse(*view, QEvent::MouseButtonDblClick, p, Qt::LeftButton);
        mouse(*view, QEvent::MouseButtonRelease, p, Qt::LeftButton);
    };
    view->setDrawingMode(CGraphicView::dtPlates);
    stroke({at(a), at(b)});
    doubleClick(at(c));
    EXPECT_EQ(view->placedCorners().size(), 3u) << "a plate takes its corners one by one";
    EXPECT_EQ(count(eePlanar), 0);
    // The three corners are still waiting for a fourth; they are dropped before the next tool
    // starts.
    view->cancelMouseTool();

    view->setDrawingMode(CGraphicView::dtAreas);
    stroke({at(a), at(b)});
    // Only the second half of a double click is sent, because the stroke has just released the
    // button at b and so stands in for the first click.
    mouse(*view, QEvent::MouseButtonDblClick, at(b), Qt::LeftButton);
    mouse(*view, QEvent::MouseButtonRelease, at(b), Qt::LeftButton);
    EXPECT_EQ(theModel.areas(EScope::All).size(), 0) << "two corners close nothing";
    EXPECT_EQ(view->placedCorners().size(), 2u);
    doubleClick(at(c));
    ASSERT_EQ(theModel.areas(EScope::All).size(), 1);
    EXPECT_EQ(theModel.area(1, EScope::All)->vertices(), 3) << "closed at its first corner";
    EXPECT_FALSE(view->interactionFlags() & CGraphicView::ifDrawingChain);
    EXPECT_EQ(count(eePlanar), 0);
}

TEST_F(DrawingToolsTest, AnOutlineOutOfOnePlaneGivesTheMessageAndNoArea)
{
    portalNodes(false);
    // Three points are coplanar whatever their heights, so it takes a fourth corner to leave the
    // plane: a, b and c are at z = 0 and d at z = 80.
    d = node(0, 150, 80);
    showView();
    view->setDrawingMode(CGraphicView::dtAreas);
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("This area does not form a plane.  Please check the coordinates of points to insure "
                                "they are planar."),
                 IDOK);
    stroke({at(a), at(b)});
    click(*view, at(c));
    click(*view, at(d));
    // An area has no fixed number of corners and closes only on a click at its first one. The
    // plane is checked then, so the message is expected here and not at the click on d.
    click(*view, at(a));
    EXPECT_EQ(theModel.areas(EScope::All).size(), 0);
    EXPECT_TRUE(view->placedCorners().empty());
}

TEST_F(DrawingToolsTest, AreasAreDrawnAndTheQuestionsOfferTheLastAnswer)
{
    portalNodes();
    // A 100 x 50 rectangle well inside the outer one. Its corners are nodes, so the clicks have
    // points to snap to.
    const std::vector<CNode*> inner = {node(50, 50, 0), node(150, 50, 0), node(150, 100, 0), node(50, 100, 0)};
    showView();
    view->setDrawingMode(CGraphicView::dtAreas);
    const auto drawInner = [&] {
        stroke({at(inner[0]), at(inner[1])});
        click(*view, at(inner[2]));
        click(*view, at(inner[3]));
        click(*view, at(inner[0]));
    };
    stroke({at(a), at(b)});
    click(*view, at(c));
    click(*view, at(d));
    click(*view, at(a));
    ASSERT_EQ(theModel.areas(EScope::All).size(), 1) << "a new area without a question";
    CArea* outer = theModel.area(1, EScope::All);
    EXPECT_EQ(outer->vertices(), 4);
    EXPECT_TRUE(outer->isSelected());
    EXPECT_TRUE(view->filter().flag(CWindowFilter::showAreas));
    view->update();
    view->grabFramebuffer();
    {
        ScriptedDialogs dialogs;
        // The first question starts with choice 1, as the fixture has cleared the remembered
        // answers. Choice 2 makes the outline a corridor.
        dialogs.then(choose(1, 2));
        drawInner();
    }
    EXPECT_EQ(outer->corridors(), 1);
    {
        ScriptedDialogs dialogs;
        // The corridor answer was kept and is now preselected. Choice 4 draws nothing, so the
        // corridor count stays at 1.
        dialogs.then(choose(2, 4));
        drawInner();
    }
    EXPECT_EQ(outer->corridors(), 1) << "Oops";
    ScriptedDialogs dialogs;
    // Even the choice that draws nothing is remembered. With 0 no radio button is clicked, so OK
    // confirms the preselected 4 and the model stays as it was.
    dialogs.then(choose(4, 0));
    // Passes the outline straight to the step that classifies it, without the mouse; the question
    // has to come all the same.
    view->addArea(view.get(), outline({{50, 50}, {150, 50}, {150, 100}, {50, 100}}));
    EXPECT_EQ(theModel.areas(EScope::All).size(), 1);
}

TEST_F(DrawingToolsTest, AnOutlineIsClassifiedAgainstTheAreaItMeets)
{
    const Points rectangle = {{0, 0}, {200, 0}, {200, 150}, {0, 150}};
    struct Case
    {
        const char* what;
        Points drawn;
        int questionChoices; // 0 none, else the number of choices of the question asked
        int answer;
        int areas;
        // These three describe the original area, not a new one. It starts with 4 points, 1 hole
        // and no corridor.
        int outerPoints, holes, corridors;
        const char* message;
    };
    const char* contact =
        "This new hole contacts an existing hole. New holes must be isolated and cannot contact an existing one.";
    // Subtracting 0..100 x 75..150 replaces the corner (0, 150) by three points, 4 - 1 + 3 = 6.
    // Merging 200..300 gives one rectangle 300 wide, still 4 points. The refused outline, 160..190
    // x 30..60, overlaps the hole at 150..180 x 20..40. The chord y = 0.75x leaves a triangle of 3
    // points; at x = 150 it runs at 112.5, well above the hole, so the hole stays with that half.
    const Case cases[] = {
        {"the area's own outline again: nothing, unasked", rectangle, 0, 0, 1, 4, 1, 0, nullptr},
        {"apart: a new area", {{300, 0}, {400, 0}, {400, 100}, {300, 100}}, 0, 0, 2, 4, 1, 0, nullptr},
        {"inside, as a hole", {{50, 50}, {150, 50}, {150, 100}, {50, 100}}, 4, 1, 1, 4, 2, 0, nullptr},
        {"inside, as a corridor", {{50, 50}, {150, 50}, {150, 100}, {50, 100}}, 4, 2, 1, 4, 1, 1, nullptr},
        {"inside, embedded: also a hole", {{50, 50}, {150, 50}, {150, 100}, {50, 100}}, 4, 3, 2, 4, 2, 0, nullptr},
        {"inside, Oops", {{50, 50}, {150, 50}, {150, 100}, {50, 100}}, 4, 4, 1, 4, 1, 0, nullptr},
        {"over the hole: refused", {{160, 30}, {190, 30}, {190, 60}, {160, 60}}, 4, 1, 1, 4, 1, 0, contact},
        {"touching, merged", {{200, 0}, {300, 0}, {300, 150}, {200, 150}}, 3, 1, 1, 4, 1, 0, nullptr},
        {"touching, a new area", {{200, 0}, {300, 0}, {300, 150}, {200, 150}}, 3, 2, 2, 4, 1, 0, nullptr},
        {"cutting, subtracted", {{0, 75}, {100, 75}, {100, 150}, {0, 150}}, 4, 1, 1, 6, 1, 0, nullptr},
        {"cutting, a corridor", {{0, 75}, {100, 75}, {100, 150}, {0, 150}}, 4, 2, 1, 4, 1, 1, nullptr},
        {"a chord through it, embedded: the area is split", {{0, 0}, {200, 150}, {0, 150}}, 4, 3, 2, 3, 1, 0, nullptr},
    };
    for (const Case& c : cases) {
        // Each case starts from a model that holds nothing but the rectangle and its hole, with no
        // remembered answer.
        theController.closeProject();
        theController.openNewProject();
        CGraphicView::resetAreaQuestions();
        auto* area = new CArea(outline(rectangle));
        area->addHole(outline({{150, 20}, {180, 20}, {180, 40}, {150, 40}}, ectHole));
        ASSERT_TRUE(theController.add(area));
        // Hides the fixture's view on purpose. It is not shown, since the outline is handed to
        // addArea() directly and no pixels are needed.
        CGraphicView view;
        ScriptedDialogs dialogs;
        ScriptedMessageBoxes boxes;
        // Where no question is due nothing is scripted. The step may capture by reference, because
        // it runs inside addArea() below while the case is still in scope.
        if (c.questionChoices)
            dialogs.then([&](QDialog& d) {
                // The last expected choice must exist and the next id must not. For 4 choices
                // these are IDC_FIRST_CHOICE + 3 and + 4.
                EXPECT_TRUE(CDlgItems::find(&d, CChoiceDlg::IDC_FIRST_CHOICE + c.questionChoices - 1)) << c.what;
                EXPECT_FALSE(CDlgItems::find(&d, CChoiceDlg::IDC_FIRST_CHOICE + c.questionChoices)) << c.what;
                CDlgItems::click(&d, CChoiceDlg::IDC_FIRST_CHOICE + c.answer - 1);
                CDlgItems::click(&d, IDOK);
            });
        if (c.message)
            boxes.expect(QString::fromLatin1(c.message), IDOK);
        view.addArea(nullptr, outline(c.drawn));
        EXPECT_EQ(theModel.areas(EScope::All).size(), c.areas) << c.what;
        EXPECT_EQ(area->vertices(), c.outerPoints) << c.what;
        EXPECT_EQ(area->holes(), c.holes) << c.what;
        EXPECT_EQ(area->corridors(), c.corridors) << c.what;
    }
}

TEST_F(DrawingToolsTest, ACableIsSelectedAndNothingStartsInAReadOnlyProject)
{
    portalNodes();
    showView();
    view->setDrawingMode(CGraphicView::dtCables);
    stroke({at(a), at(c)});
    ASSERT_EQ(count(eeCable), 1);
    EXPECT_TRUE(theModel.element(eeCable, 1, EScope::All)->isSelected()) << "the new cable";

    theProject.mode(pmReadOnly);
    // Selection is cleared before each snapshot, so that a click which merely selects something
    // does not show up as a change of the model.
    theModel.unSelectEverything();
    const QByteArray before = bvtest::modelSnapshot();
    view->setDrawingMode(CGraphicView::dtMembers);
    stroke({at(a), at(b)});
    theModel.unSelectEverything();
    // With Ctrl held the stroke drags the node at its start instead of drawing, so this covers the
    // second way to change the model.
    stroke({at(a), at(100, 75)}, Qt::ControlModifier);
    theModel.unSelectEverything();
    EXPECT_EQ(bvtest::modelSnapshot(), before) << "neither a member nor a drag";
    // The project mode is put back before the fixture closes down.
    theProject.mode(pmNormal);
}

TEST_F(DrawingToolsTest, TheBandStaysOnItsPointsWhenTheViewZoomsOrPansMidChain)
{
    portalNodes();
    showView();
    // Without this setting no band is kept and there would be no points to compare.
    ASSERT_TRUE(ini.graphics().rubberBand);
    // The band's first points against the window points of the model points they stand for.
    const auto expectBandOn = [&](const std::vector<const CNode*>& nodes, const char* what) {
        const std::vector<QPoint>& band = view->rubberBandPoints();
        ASSERT_GE(band.size(), nodes.size()) << what;
        // at() is evaluated again on each call, so the band is compared with where the nodes are
        // now. Two pixels are allowed for rounding. The band may hold more points than are
        // checked.
        for (std::size_t i = 0; i < nodes.size(); ++i)
            EXPECT_LE((band[i] - at(nodes[i])).manhattanLength(), 2)
                << what << ": point " << i << " at " << band[i].x() << "," << band[i].y();
    };
    for (const int mode : {int(CGraphicView::dtMembers), int(CGraphicView::dtAreas)}) {
        view->setDrawingMode(mode);
        // The button stays down for a member, so its second band point is the snapped pointer at
        // b. For an area the release places b as a corner and the chain stays open. Either way the
        // band starts with a, b.
        mouse(*view, QEvent::MouseButtonPress, at(a), Qt::LeftButton);
        mouse(*view, QEvent::MouseMove, at(a) + QPoint(30, 30), Qt::LeftButton);
        mouse(*view, QEvent::MouseMove, at(b), Qt::LeftButton);
        if (mode == CGraphicView::dtAreas)
            mouse(*view, QEvent::MouseButtonRelease, at(b), Qt::LeftButton); // a second corner
        ASSERT_TRUE(view->interactionFlags() & CGraphicView::ifDrawingChain);
        const std::vector<const CNode*> placed = {a, b};
        expectBandOn(placed, "drawn");

        // An angle delta of 120 is one notch of an ordinary wheel. The pointer is off the centre
        // of the 400 x 300 view.
        QWheelEvent wheel(QPointF(300, 200), view->mapToGlobal(QPointF(300, 200)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &wheel);
        // Forces a repaint, so that the comparison sees the view as drawn after the zoom.
        view->grabFramebuffer();
        expectBandOn(placed, "zoomed in");

        mouse(*view, QEvent::MouseButtonPress, QPoint(200, 150), Qt::MiddleButton);
        // Pans by 30 pixels left and 20 up. The band is checked while the middle button is still
        // down, in the midst of the pan.
        mouse(*view, QEvent::MouseMove, QPoint(170, 130), Qt::MiddleButton);
        view->grabFramebuffer();
        expectBandOn(placed, "panned");
        mouse(*view, QEvent::MouseButtonRelease, QPoint(170, 130), Qt::MiddleButton);

        view->cancelMouseTool();
        EXPECT_TRUE(view->rubberBandPoints().empty());
        EXPECT_EQ(count(eeMember), 0);
        EXPECT_EQ(theModel.areas(EScope::All).size(), 0);
        // Undoes the zoom and pan, so the second mode starts with the nodes in view again.
        view->zoomExtents(false);
    }
}

TEST_F(DrawingToolsTest, APlateOverAnAutoMeshedAreaAsksFirst)
{
    portalNodes();
    auto* area = new CArea(outline({{0, 0}, {200, 0}, {200, 150}, {0, 150}}));
    area->generatesPlates(true);
    ASSERT_TRUE(theController.add(area));
    showView();
    view->setDrawingMode(CGraphicView::dtPlates);
    const QString question =
        QStringLiteral("The plate you have drawn lies inside an area which has auto meshed plates.  "
                       "The mesh will be removed if the manual plate is allowed. Is that what you "
                       "want?");
    // No comes first: it must leave the mesh in place, or the second pass would have nothing to
    // ask about. After Yes the mesh is gone, so the order cannot be turned round.
    for (const int answer : {IDNO, IDYES}) {
        ScriptedMessageBoxes boxes;
        boxes.expect(question, answer);
        stroke({at(a), at(b)});
        click(*view, at(c));
        click(*view, at(d));
        EXPECT_EQ(count(eePlanar), answer == IDYES ? 1 : 0);
        EXPECT_TRUE(view->placedCorners().empty());
    }
}

// ---------------------------------------------------------------------------------------------
// Dragging

TEST_F(DrawingToolsTest, TwoSelectedNodesStartNoDragAndADropAtTheStartChangesNothing)
{
    portalNodes();
    member(a, b);
    showView();
    // The comma operator clears the selection first and then takes the snapshot, which lets the
    // result be const.
    const QByteArray before = (theModel.unSelectEverything(), bvtest::modelSnapshot());
    // With b already selected, the Ctrl press on a makes two selected nodes, and a drag needs a
    // single one.
    b->select();
    stroke({at(a), at(100, 75)}, Qt::ControlModifier);
    EXPECT_FALSE(view->interactionFlags() & CGraphicView::ifDrag);
    EXPECT_DOUBLE_EQ(a->x(), 0.0) << "a and b were selected: nothing moves";
    theModel.unSelectEverything();
    // Goes out beyond c and back to a. The node really is under way here, unlike in the stroke
    // above, but its drop leaves the model unchanged.
    stroke({at(a), at(c) + QPoint(30, 0), at(a)}, Qt::ControlModifier);
    theModel.unSelectEverything();
    EXPECT_EQ(bvtest::modelSnapshot(), before) << "dropped where it started";
}

TEST_F(DrawingToolsTest, ANodeDroppedOnAnotherOffersTheMergeAsOneStep)
{
    portalNodes();
    member(a, b);
    member(c, d);
    showView();
    theModel.unSelectEverything();
    const QByteArray before = bvtest::modelSnapshot();
    const QString question =
        QStringLiteral("The two overlapping nodes can be merged into one, would you like to do that?");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(question, IDNO);
        // Answering No must also put d back where it was, and not leave two nodes on one point;
        // the snapshot below covers both.
        stroke({at(d), at(a)}, Qt::ControlModifier);
    }
    theModel.unSelectEverything();
    EXPECT_EQ(bvtest::modelSnapshot(), before) << "No";
    const int nodes = theModel.nodes(EScope::All).size();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(question, IDYES);
        stroke({at(d), at(a)}, Qt::ControlModifier);
    }
    EXPECT_EQ(theModel.nodes(EScope::All).size(), nodes - 1);
    // The move and the merge have to be undone together. Two separate steps would leave d lying on
    // a after this one.
    ASSERT_TRUE(theController.undoLastChange());
    theModel.unSelectEverything();
    EXPECT_EQ(bvtest::modelSnapshot(), before) << "one undo step";
}

TEST_F(DrawingToolsTest, ANodeIsMovedOrRefusedWithItsMessage)
{
    portalNodes();
    // Members b-c at x = 200 and a-d at x = 0, a free one at x = 100 from y = 100 to 300, and a
    // plate on a, b, c, d. Dragging a or d therefore moves both a member and a plate.
    member(b, c);
    member(a, d);
    member(node(100, 100, 0), node(100, 300, 0));
    auto* plate = new CPlanar(a, b, c, d);
    ASSERT_TRUE(theController.add(plate));
    // Points to drop on that are no nodes: the vertices of two small areas.
    auto* targets = new CArea(outline({{100, -100}, {-50, 200}, {-100, 250}}));
    // (100, -100) and (-50, 200) are dropped on below; the third vertex only completes the
    // triangle.
    ASSERT_TRUE(theController.add(targets));
    ASSERT_TRUE(theController.add(new CArea(outline({{200, 200}, {260, 200}, {260, 260}}))));
    node(250, 300, 0); // the targets inside the view
    showView();
    // The drop points are area vertices, so the areas are switched on in the view.
    view->filter().setFlag(CWindowFilter::showAreas, true);
    theModel.unSelectEverything();
    const QByteArray before = bvtest::modelSnapshot();
    struct Case
    {
        const char* what;
        CNode* node;
        std::array<double, 2> to;
        const char* message;
    };
    // Case 1: (200, 75) is the middle of b-c. Case 2: a-d would run from (200, 200) to (0, 150)
    // and pass x = 100 at y = 175, on the free member. Case 3: the plate edge from c (200, 150) to
    // (100, -100) would cut a-b at x = 140, so the outline would cross itself.
    const Case cases[] = {
        {"onto the middle of a member it does not use",
         a,
         {200, 75},
         "You have moved the node so that it lies on another node or member.  This is not allowed."},
        {"its member a-d would cross the member at x = 100",
         a,
         {200, 200},
         "You have moved the node to a snappedPoint where connected members cross other members or nodes in the "
         "model.  This is not allowed."},
        {"a plate corner across the opposite side",
         d,
         {100, -100},
         "You have moved the node to a snappedPoint where connected plates have poorly defined areas.  This is not "
         "allowed."},
    };
    for (const Case& c : cases) {
        ScriptedMessageBoxes boxes;
        boxes.expect(QString::fromLatin1(c.message), IDOK);
        // The start pixel is taken from where the node is now. That works for each case because a
        // refused drag puts the node back.
        stroke({at(c.node), at(c.to[0], c.to[1])}, Qt::ControlModifier);
        theModel.unSelectEverything();
        EXPECT_EQ(bvtest::modelSnapshot(), before) << c.what;
    }
    // The allowed move: a-d then runs up to (-50, 200), away from the other members, and the plate
    // outline does not cross itself.
    stroke({at(d), at(-50, 200)}, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(d->x(), -50.0);
    EXPECT_DOUBLE_EQ(d->y(), 200.0);
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Drag a Node"));
    ASSERT_TRUE(theController.undoLastChange());
    theModel.unSelectEverything();
    EXPECT_EQ(bvtest::modelSnapshot(), before) << "one undo step";
}

TEST_F(DrawingToolsTest, AVertexIsDraggedUnlessItsAreaWouldLeaveItsPlane)
{
    auto* area = new CArea(outline({{0, 0}, {200, 0}, {200, 150}, {0, 150}}));
    ASSERT_TRUE(theController.add(area));
    // The area lies at z = 0. Moving one of its four corners to z = 80 would take it out of its
    // plane, while the node at z = 0 is a valid target.
    CNode* high = node(300, 0, 80);
    CNode* level = node(250, 200, 0);
    node(-200, -150, 0);
    showView();
    view->filter().setFlag(CWindowFilter::showAreas, true);
    view->filter().setFlag(CWindowFilter::showAreaVertices, true);
    view->update();
    view->grabFramebuffer();
    theModel.unSelectEverything();
    const QByteArray before = bvtest::modelSnapshot();
    {
        ScriptedMessageBoxes boxes;
        // Any text is accepted, since the wording comes from the controller; the test only asks
        // that exactly one box appears.
        boxes.answer(IDOK);
        stroke({at(200, 150), at(high)}, Qt::ControlModifier);
        EXPECT_EQ(boxes.requests().size(), 1u) << "the controller's reason is shown";
    }
    theModel.unSelectEverything();
    EXPECT_EQ(bvtest::modelSnapshot(), before) << "out of the area's plane";
    stroke({at(200, 150), at(level)}, Qt::ControlModifier);
    // Vertices count from 1, so vertex 3 is the corner that was at (200, 150).
    EXPECT_DOUBLE_EQ(area->vertex(3)->x(), 250.0);
    EXPECT_DOUBLE_EQ(area->vertex(3)->y(), 200.0);
    EXPECT_EQ(theController.undoMenu(), QStringLiteral("Drag an Area Vertex"));
}

// ---------------------------------------------------------------------------------------------
// Trial: a new user draws on the grid of a new project.

TEST_F(DrawingToolsTest, ANewUserDrawsAPortalAPlateAndAnAreaWithAHoleAndMergesTwoNodes)
{
    // The first strokes have no nodes to snap to, only the grid. The corners drawn below are
    // multiples of 50 and so fall on its points.
    CGraphicGrid* grid = theGridManager.addGrid(ggtRectXY, QStringLiteral("Grid"));
    grid->setOrigin(CPoint3D(-50, -50, 0));
    grid->setSpacing(CPoint3D(50, 50, 50));
    grid->setDivisions(CPoint3D(11, 9, 0));
    // Far corners keep the drawing in view and clear of the view cube.
    node(-250, -200, 0);
    node(500, 400, 0);
    view = bvtest::shownView(800, 600);
    view->resetMouseState();
    view->zoomExtents(false);
    view->grabFramebuffer();
    const QString screenshots = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
    // Pictures are saved only when the environment variable names a directory; otherwise the test
    // runs the same steps without them.
    const auto shoot = [&](const char* name) {
        if (!screenshots.isEmpty())
            EXPECT_TRUE(view->grabFramebuffer().save(QDir(screenshots).filePath(QString::fromLatin1(name))));
    };

    view->setDrawingMode(CGraphicView::dtMembers);
    stroke({at(0, 0), at(0, 150)});
    EXPECT_EQ(count(eeMember), 1);
    // Starts on the end of the first member, so the two share a node, as the third will with this
    // one.
    stroke({at(0, 150), at(200, 150)});
    EXPECT_EQ(count(eeMember), 2);
    stroke({at(200, 150), at(200, 0)});
    EXPECT_EQ(count(eeMember), 3) << "the portal";

    view->setDrawingMode(CGraphicView::dtPlates);
    stroke({at(250, 0), at(350, 0)});
    click(*view, at(350, 100));
    // The fourth corner completes the plate by itself. The area below needs one more click, on its
    // first corner.
    click(*view, at(250, 100));
    EXPECT_EQ(count(eePlanar), 1);

    view->setDrawingMode(CGraphicView::dtAreas);
    stroke({at(0, 200), at(200, 200)});
    click(*view, at(200, 350));
    click(*view, at(0, 350));
    click(*view, at(0, 200));
    ASSERT_EQ(theModel.areas(EScope::All).size(), 1);
    {
        ScriptedDialogs dialogs;
        // It is the first question of this test, so choice 1 is preselected, and choice 1 makes
        // the outline a hole.
        dialogs.then(choose(1, 1));
        stroke({at(50, 250), at(150, 250)});
        click(*view, at(150, 300));
        // Moves the pointer with no button down, so that the picture shows the chain half drawn;
        // no corner is placed by this.
        mouse(*view, QEvent::MouseMove, at(100, 320), Qt::NoButton);
        shoot("drawing-tools-chain.png");
        click(*view, at(50, 300));
        click(*view, at(50, 250));
    }
    EXPECT_EQ(theModel.area(1, EScope::All)->holes(), 1) << "the hole";

    view->setDrawingMode(CGraphicView::dtMembers);
    // A member beside the plate. Its upper end at (400, 100) is one grid step from the plate
    // corner at (350, 100).
    stroke({at(400, 0), at(400, 100)});
    CNode* loose = theModel.nodeAt(CCoordinate(400, 100, 0));
    ASSERT_TRUE(loose);
    const int nodes = theModel.nodes(EScope::All).size();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("The two overlapping nodes can be merged into one, would you like to do that?"),
                     IDYES);
        // The member tool is still active; Ctrl turns the stroke into a node drag, so no member is
        // drawn between the two points.
        stroke({at(400, 100), at(350, 100)}, Qt::ControlModifier);
    }
    EXPECT_EQ(theModel.nodes(EScope::All).size(), nodes - 1) << "merged";
    view->setDrawingMode(CGraphicView::dtNone);
    view->update();
    shoot("drawing-tools.png");
}
