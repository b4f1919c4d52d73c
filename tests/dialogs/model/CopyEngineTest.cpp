// The copy engine and the load copies of Generate Copies, on small models with the program's
// controller (the copies really land in the model and one undo takes them back), and with the
// recording double where the order of the calls is the point.
#include "dialogs/model/CopyEngine.h"
#include "BVUser/Controller.h"
#include "QMTCore/CoreMath.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTData/Area.h"
#include "QMTData/Chain.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "common/RecordingController.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/model/CopyTestSupport.h"
#include "dialogs/model/GenerateCopyOptions.h"
#include "dialogs/model/LoadCopies.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

using bvtest::RecordingController;
using bvtest::ScriptedMessageBoxes;

namespace {

using Place = std::tuple<long, long, long>;

Place placeOf(const CCoordinate& c)
{
    return {std::lround(c.x() * 1000), std::lround(c.y() * 1000), std::lround(c.z() * 1000)};
}

class CopyEngineTest : public bvtest::CopyModelTest
{
protected:
    void SetUp() override { CopyModelTest::SetUp(); }
    static CNode* node(double x, double y, double z) { return theController.nodeAtOrNew(CCoordinate(x, y, z)); }
    // Puts the objects (and the selected loads of lc) on the copy board, as Copy does.
    static void copy(std::initializer_list<CData*> objects, CServiceCase* lc = nullptr)
    {
        for (CNode* n : theModel.nodes(EScope::All))
            n->unSelect();
        for (CElement* e : theModel.elements(eeMember, EScope::All))
            e->unSelect();
        for (CData* o : objects)
            o->select();
        theController.copyToClipboard(lc);
    }
    static GenerateCopyOptions rectangular(int nx, int ny, int nz, double sx, double sy, double sz)
    {
        GenerateCopyOptions o;
        o.rectangular = true;
        o.countX = nx;
        o.countY = ny;
        o.countZ = nz;
        o.spacingX = sx;
        o.spacingY = sy;
        o.spacingZ = sz;
        return o;
    }
    static std::set<Place> nodePlaces()
    {
        std::set<Place> out;
        for (CNode* n : theModel.nodes(EScope::All))
            out.insert(placeOf(*n));
        return out;
    }
};

} // namespace

TEST_F(CopyEngineTest, RectangularCountsMakeAFullGridOfCopies)
{
    struct Row
    {
        int nx, ny, nz;
        int copies;
    };
    for (const Row& row : {Row{2, 0, 0, 2}, Row{2, 3, 0, 11}, Row{1, 1, 1, 7}, Row{0, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << row.nx << ", " << row.ny << ", " << row.nz);
        theController.closeProject();
        theController.openNewProject();
        theController.modify(esSpaceFrame);
        CNode* n = node(1, 2, 3);
        copy({n});
        theController.clearUndoList();
        const CopyRunResult result = GenerateRectangularCopies(rectangular(row.nx, row.ny, row.nz, 10, 20, 30));
        EXPECT_EQ(result.created, row.copies);
        EXPECT_EQ(theModel.nodes(EScope::All).size(), row.copies + 1);
        std::set<Place> expected;
        for (int i = 0; i <= row.nx; ++i)
            for (int j = 0; j <= row.ny; ++j)
                for (int k = 0; k <= row.nz; ++k)
                    expected.insert(placeOf(CCoordinate(1 + 10 * i, 2 + 20 * j, 3 + 30 * k)));
        EXPECT_EQ(nodePlaces(), expected);
        if (row.copies > 0) {
            EXPECT_EQ(theController.undoMenu(), "Generate Copies");
            ASSERT_TRUE(theController.undoLastChange());
            EXPECT_EQ(theModel.nodes(EScope::All).size(), 1) << "one undo takes every copy back";
        }
    }
}

TEST_F(CopyEngineTest, LinearCopiesShiftAlongTheVector)
{
    CMember* m = member(CCoordinate(0, 0, 0), CCoordinate(0, 10, 0));
    copy({m});
    GenerateCopyOptions o;
    o.linear = true;
    o.countX = 3;
    o.spacingX = 5;
    o.spacingZ = 2;
    GenerateLinearCopies(o);
    ASSERT_EQ(theModel.elements(eeMember, EScope::All).size(), 4);
    for (int j = 1; j <= 3; ++j) {
        const CElement* c = theModel.element(eeMember, j + 1, EScope::All);
        EXPECT_EQ(placeOf(*c->node(1)), placeOf(CCoordinate(5 * j, 0, 2 * j)));
        EXPECT_EQ(placeOf(*c->node(2)), placeOf(CCoordinate(5 * j, 10, 2 * j)));
    }
}

TEST_F(CopyEngineTest, AMemberCopiedByItsLengthConnectsAndAnOverlappingCopyIsSkipped)
{
    CMember* beam = member(CCoordinate(0, 0, 0), CCoordinate(10, 0, 0));
    CNode* lone = node(0, 5, 0);
    copy({beam, lone});
    ScriptedMessageBoxes boxes; // nothing to tell: shared nodes are used, not refused
    // By its own length: the copies join end to end; the shared nodes are used, not doubled.
    GenerateRectangularCopies(rectangular(2, 0, 0, 10, 0, 0));
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 3);
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 3 + 4);
    EXPECT_EQ(theModel.nodeAt(10, 0, 0), theModel.element(eeMember, 2, EScope::All)->node(1));
    ASSERT_TRUE(theController.undoLastChange());

    // A member of the model lies where the first Y copy would: that copy is left out; the second
    // and the lone node's copies are made.
    member(CCoordinate(0, 10, 0), CCoordinate(10, 10, 0));
    copy({beam, lone});
    GenerateRectangularCopies(rectangular(0, 2, 0, 0, 10, 0));
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 3) << "the copy at y = 10 would overlap";
    EXPECT_NE(theModel.nodeAt(0, 15, 0), nullptr);
    EXPECT_NE(theModel.nodeAt(0, 25, 0), nullptr);
    EXPECT_NE(theModel.nodeAt(10, 20, 0), nullptr);
}

TEST_F(CopyEngineTest, AllRelatedLoadsFollowEveryCopyOnceAndTheUsersSelectionStays)
{
    // A portal: two columns and a beam, member loads in two cases, a nodal load at a knee.
    CMember* left = member(CCoordinate(0, 0, 0), CCoordinate(0, 10, 0));
    CMember* right = member(CCoordinate(20, 0, 0), CCoordinate(20, 10, 0));
    CMember* beam = member(CCoordinate(0, 10, 0), CCoordinate(20, 10, 0));
    memberLoad(dead, beam, -1);
    memberLoad(dead, beam, -2);
    memberLoad(live, beam, -3);
    nodalLoad(live, theModel.nodeAt(0, 10, 0), 5, edX);
    copy({left, right, beam});
    theController.clearUndoList();

    GenerateCopyOptions o = rectangular(3, 0, 0, 20, 0, 0);
    o.copyLoads = true;
    const CopyRunResult result = GenerateRectangularCopies(o);
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 3 + 3 * 2) << "the shared columns are not doubled";
    EXPECT_EQ(dead->elementLoads(eeMember), 2 * 4);
    EXPECT_EQ(live->elementLoads(eeMember), 4);
    // Each case's member loads come over in reverse order.
    EXPECT_DOUBLE_EQ(static_cast<CMemberLoad*>(dead->elementLoad(eeMember, 3))->magnitude(0), -2);
    EXPECT_DOUBLE_EQ(static_cast<CMemberLoad*>(dead->elementLoad(eeMember, 4))->magnitude(0), -1);
    // The nodal load at the left knee follows to every copy's left knee, once each; the right
    // knee of the last copy (where a copy's left knee is no source's left knee) stays unloaded.
    EXPECT_EQ(live->nodalLoads(), 4);
    for (int j = 1; j <= 3; ++j)
        EXPECT_NE(live->loadAt(theModel.nodeAt(20.0 * j, 10, 0), nlLoad, edX), nullptr) << j;
    EXPECT_EQ(live->loadAt(theModel.nodeAt(80, 10, 0), nlLoad, edX), nullptr);
    // Nothing was selected by the run.
    EXPECT_EQ(dead->loads(true) + live->loads(true), 0);

    EXPECT_EQ(theController.undoMenu(), "Generate Copies");
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 3);
    EXPECT_EQ(dead->loads() + live->loads(), 4);
}

TEST_F(CopyEngineTest, SelectedLoadsOnlyReachTheDirectCopiesOfTheBoardObjects)
{
    CMember* beam = member(CCoordinate(0, 0, 0), CCoordinate(10, 0, 0));
    CMemberLoad* chosen = memberLoad(dead, beam, -1);
    memberLoad(dead, beam, -7); // not selected
    memberLoad(live, beam, -9); // in another case
    chosen->select();
    copy({beam}, dead);
    chosen->unSelect();
    ASSERT_EQ(theController.copyBoard().loads(), 1);

    GenerateCopyOptions o = rectangular(1, 1, 0, 20, 20, 0);
    o.copyLoads = true;
    o.selectedLoadsOnly = true;
    GenerateRectangularCopies(o);
    ASSERT_EQ(theModel.elements(eeMember, EScope::All).size(), 4);
    // Only the X copy and the Y copy of the beam itself carry the chosen load; the Y copy of the
    // X copy gets none; the other loads stay on the beam.
    EXPECT_EQ(dead->elementLoads(eeMember), 2 + 2);
    EXPECT_EQ(live->elementLoads(eeMember), 1);
    std::multiset<double> magnitudes;
    for (int i = 3; i <= dead->elementLoads(eeMember); ++i)
        magnitudes.insert(static_cast<CMemberLoad*>(dead->elementLoad(eeMember, i))->magnitude(0));
    EXPECT_EQ(magnitudes, (std::multiset<double>{-1, -1}));
}

TEST_F(CopyEngineTest, CircularCopiesTurnAboutTheAxisAndAWholeTurnIsNotAttempted)
{
    CNode* n = node(10, 0, 5);
    CNode* onAxis = node(0, 0, 8);
    copy({n, onAxis});
    GenerateCopyOptions o;
    o.rotationAxis = 2;
    o.circularCount = 4;
    o.totalAngle = 2 * M_PI;
    ScriptedMessageBoxes boxes; // none: nothing is refused
    const CopyRunResult result = GenerateCircularCopies(o);
    EXPECT_EQ(result.refused, 0);
    EXPECT_EQ(nodePlaces(),
              (std::set<Place>{placeOf(CCoordinate(10, 0, 5)), placeOf(CCoordinate(0, 10, 5)),
                               placeOf(CCoordinate(-10, 0, 5)), placeOf(CCoordinate(0, -10, 5)),
                               placeOf(CCoordinate(0, 0, 8))}));

    // Nothing at all for a zero angle or a count below 1: no undo step.
    theController.clearUndoList();
    o.totalAngle = 0;
    GenerateCircularCopies(o);
    o.totalAngle = M_PI;
    o.circularCount = 0;
    GenerateCircularCopies(o);
    EXPECT_TRUE(theController.undoMenu().isEmpty());
}

// A one-way floor that spans along its first side (a span direction of its own) still does in its
// turned copy; a global span axis stays the axis it names.
TEST_F(CopyEngineTest, ACircularCopyOfAOneWayAreaTurnsItsOwnSpanDirection)
{
    for (const bool global : {false, true}) {
        SCOPED_TRACE(global ? "global X span" : "span of its own along X");
        theController.openNewProject();
        CArea* floor = bvtest::oneWayFloor(100.0, global);
        ASSERT_NE(floor, nullptr);
        copy({floor});
        GenerateCopyOptions o;
        o.rotationAxis = 2;
        o.circularCount = 1;
        o.totalAngle = M_PI / 2;
        ScriptedMessageBoxes boxes; // none: nothing is refused
        EXPECT_EQ(GenerateCircularCopies(o).refused, 0);
        ASSERT_EQ(theModel.areas(EScope::All).size(), 2);
        const CArea* turned =
            theModel.area(1, EScope::All) == floor ? theModel.area(2, EScope::All) : theModel.area(1, EScope::All);
        const CCoordinate& a = *turned->vertex(1);
        const CCoordinate& b = *turned->vertex(2);
        const double side[3] = {(b.x() - a.x()) / 240.0, (b.y() - a.y()) / 240.0, (b.z() - a.z()) / 240.0};
        EXPECT_NEAR(std::abs(side[1]), 1.0, 1e-9) << "the copy's first side runs along Y";
        const CVector3D span = turned->spanDirection();
        EXPECT_EQ(turned->usesGlobalSpanDirection(), global);
        EXPECT_NEAR(span.x, global ? 1.0 : side[0], 1e-9);
        EXPECT_NEAR(span.y, global ? 0.0 : side[1], 1e-9);
        EXPECT_NEAR(span.z, 0.0, 1e-9);
    }
}

TEST_F(CopyEngineTest, ACircularRefusalEndsOnlyThatObjectsCopiesAndIsCounted)
{
    // The quarter turn of the first member would overlap a member of the model.
    CMember* blocked = member(CCoordinate(10, 0, 0), CCoordinate(20, 0, 0));
    member(CCoordinate(0, 10, 0), CCoordinate(0, 20, 0));
    CMember* free = member(CCoordinate(10, 0, 30), CCoordinate(20, 0, 30));
    copy({blocked, free});
    GenerateCopyOptions o;
    o.rotationAxis = 2;
    o.circularCount = 3;
    o.totalAngle = 3 * M_PI / 2;
    const int before = theModel.elements(eeMember, EScope::All).size();
    ScriptedMessageBoxes boxes;
    boxes.expect("1 of the circular copies could not be generated; the later copies of each of those objects were "
                 "not attempted.",
                 IDOK);
    const CopyRunResult result = GenerateCircularCopies(o);
    EXPECT_EQ(result.refused, 1);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), before + 3) << "the free member's three copies are made";
}

TEST_F(CopyEngineTest, TheBetaRuleTurnsCopiesAlongTheAxisOfRotation)
{
    CMember* column = member(CCoordinate(10, 0, 0), CCoordinate(10, 0, 10));
    CMember* beam = member(CCoordinate(10, 0, 10), CCoordinate(20, 0, 10));
    copy({column, beam});
    GenerateCopyOptions o;
    o.rotationAxis = 2;
    o.circularCount = 2;
    o.totalAngle = M_PI;
    o.rotateMemberBeta = true;
    GenerateCircularCopies(o);
    ASSERT_EQ(theModel.elements(eeMember, EScope::All).size(), 6);
    std::vector<double> columnBetas, beamBetas;
    for (int i = 3; i <= 6; ++i) {
        const auto* m = static_cast<CMember*>(theModel.element(eeMember, i, EScope::All));
        const bool vertical = std::fabs(m->node(1)->z() - m->node(2)->z()) > 1;
        (vertical ? columnBetas : beamBetas).push_back(m->property(1).beta());
    }
    ASSERT_EQ(columnBetas.size(), 2u);
    EXPECT_NEAR(columnBetas[0], M_PI / 2, 1e-12);
    EXPECT_NEAR(columnBetas[1], M_PI, 1e-12);
    EXPECT_EQ(beamBetas, (std::vector<double>{0.0, 0.0})) << "a member across the axis keeps its beta";
}

TEST(CopyEngineGeometry, ToPolarMatchesAtan2OnEveryAxisAndHandlesTheAxisItself)
{
    const CCoordinate centre(1, 2, 3);
    struct Row
    {
        int axis;
        double d1, d2; // in-plane offsets from the centre
        double angle;
    };
    const Row rows[] = {
        {2, 3, 4, std::atan2(4, 3)},
        {2, -3, -4, std::atan2(-4, -3)},
        {2, 0, 5, M_PI / 2},
        {2, 0, -5, -M_PI / 2},
        {2, 0, 0, 0},
        {0, 3, 4, std::atan2(4, 3)},
        {0, 0, 2, M_PI / 2},
        {0, 0, -2, -M_PI / 2},
        {1, 3, 4, std::atan2(4, 3)},
        {1, 5, 0, 0},
        {1, -5, 0, M_PI},
        {1, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "axis " << row.axis << " (" << row.d1 << ", " << row.d2 << ")");
        CCoordinate p(centre.x(), centre.y(), centre.z());
        SetFromPolar(row.axis, row.d1, row.d2, centre, p);
        double r = 0, angle = 0;
        ToPolar(row.axis, p, centre, r, angle);
        EXPECT_NEAR(r, std::hypot(row.d1, row.d2), 1e-12);
        EXPECT_NEAR(angle, row.angle, 1e-12);
    }
    // The in-plane pairs: X turns Y towards Z, Y turns Z towards X, Z turns X towards Y.
    CCoordinate p(0, 0, 0);
    SetFromPolar(0, 1, 2, CCoordinate(0, 0, 0), p);
    EXPECT_EQ(placeOf(p), placeOf(CCoordinate(0, 1, 2)));
    SetFromPolar(1, 1, 2, CCoordinate(0, 0, 0), p);
    EXPECT_EQ(placeOf(p), placeOf(CCoordinate(2, 1, 1)));
    CChain chain;
    chain.addPoint(CCoordinate(5, 0, 7));
    chain.addPoint(CCoordinate(0, 5, 7));
    RotateChain(chain, 2, CCoordinate(0, 0, 0), M_PI / 2);
    EXPECT_EQ(placeOf(*chain.point(1)), placeOf(CCoordinate(0, 5, 7)));
    EXPECT_EQ(placeOf(*chain.point(2)), placeOf(CCoordinate(-5, 0, 7)));
}

namespace {
// The recording double, which cancels the progress dialog at the third node it generates.
class CancellingController : public RecordingController
{
public:
    CNode* generateNode(double x, double y, double z, bool report, const CNode* templ, bool check, bool splitMembers,
                        bool select, bool useExisting) override
    {
        if (++m_nodes == 3)
            CancelProgressDialog(0);
        return RecordingController::generateNode(x, y, z, report, templ, check, splitMembers, select, useExisting);
    }

private:
    int m_nodes = 0;
};
} // namespace

TEST_F(CopyEngineTest, CancelKeepsWhatWasMadeAsOneStep)
{
    CancellingController controller;
    CNode a(0, 0, 0), b(0, 5, 0);
    controller.board().addObjects({&a, &b});
    ASSERT_TRUE(StartProgressDialog(QStringLiteral("Generate Rectangular Copy"), true, false, false, nullptr, 0));
    SetProgressDialogData(0, 1, 0);
    const CopyRunResult result = GenerateRectangularCopies(rectangular(5, 0, 0, 10, 0, 0));
    KillProgressDialog(0);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.created, 3);
    const std::vector<std::string>& calls = controller.calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "startGroupChange:Generate Copies");
    EXPECT_EQ(calls.back(), "endGroupChange");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "generateNode"), 3);
}

TEST_F(CopyEngineTest, LoadsCopiedToObjectsAndCasesFollowTheTickedKinds)
{
    CNode* n1 = node(0, 0, 0);
    CNode* n2 = node(10, 0, 0);
    CNode* n3 = node(20, 0, 0);
    CNode* n4 = node(30, 0, 0);
    CMember* m = member(*n1, *n2);
    CNodalLoad* source = nodalLoad(dead, n1, 3);
    nodalLoad(dead, n3, 1); // an equal load (type and direction) is there already
    // One nodal load to three nodes, factor 2.
    for (CData* o : {static_cast<CData*>(m), static_cast<CData*>(n1)})
        o->unSelect();
    source->select();
    theController.copyToClipboard(dead);
    source->unSelect();
    GenerateCopyOptions o;
    o.nodal = true;
    o.loadFactor = 2;
    EXPECT_EQ(CopyBoardLoads(o, {n2, n3, n4}), 2);
    ASSERT_EQ(dead->nodalLoads(), 4);
    EXPECT_DOUBLE_EQ(dead->loadAt(n2, nlLoad, edY)->magnitude(), 6);
    EXPECT_DOUBLE_EQ(dead->loadAt(n3, nlLoad, edY)->magnitude(), 1) << "the load there stays alone";
    EXPECT_DOUBLE_EQ(dead->loadAt(n4, nlLoad, edY)->magnitude(), 6);
    EXPECT_EQ(theController.undoMenu(), "Generate Copies");

    // Two member loads and a nodal load into two other cases: the ticked kinds only, every load
    // of each.
    auto* wind = new CServiceCase(QStringLiteral("Wind"));
    ASSERT_TRUE(theController.add(wind));
    CMemberLoad* l1 = memberLoad(dead, m, -1);
    CMemberLoad* l2 = memberLoad(dead, m, -2);
    for (CLoad* l : std::initializer_list<CLoad*>{l1, l2, source})
        l->select();
    theController.copyToClipboard(dead);
    for (CLoad* l : std::initializer_list<CLoad*>{l1, l2, source})
        l->unSelect();
    GenerateCopyOptions cases;
    cases.copyToCases = true;
    cases.nodal = cases.member = true;
    EXPECT_EQ(CopyBoardLoads(cases, {live, wind}), 6);
    EXPECT_EQ(live->loads(), 3);
    EXPECT_EQ(wind->loads(), 3);
    cases.nodal = false;
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(CopyBoardLoads(cases, {live, wind}), 4) << "the nodal kind was not ticked";
    EXPECT_EQ(live->nodalLoads(), 0);
}

TEST_F(CopyEngineTest, NoToARefusalSilencesThatRunOnly)
{
    RecordingController controller;
    CNode at(0, 0, 0);
    CNodalLoad load;
    load.node(&at);
    load.loadCase(dead);
    controller.board().addLoad(load, dead->id());
    controller.refuse("addLoad", 3, QStringLiteral("That load cannot go there."));
    GenerateCopyOptions o;
    o.copyToCases = true;
    o.nodal = true;
    ScriptedMessageBoxes boxes;
    const QString text = "That load cannot go there.\nWould you like to keep seeing these error messages?";
    boxes.expect(text, IDNO);
    auto* other = new CServiceCase(QStringLiteral("Other"));
    ASSERT_TRUE(theController.add(other));
    EXPECT_EQ(CopyBoardLoads(o, {live, other}), 0);
    boxes.expect(text, IDYES);
    EXPECT_EQ(CopyBoardLoads(o, {live}), 0) << "a new run shows its refusals again";
}
