// The node inspector over a real project: edits typed into its rows reach the model through the
// program's controller as one undo step "Edit Nodes" (checked against what the controller was
// asked, with the recording double, and against the model after apply, reload and undo), the
// merge offer, the per-node cylindrical and spherical edits and their all-or-nothing refusal, and
// the shown rows.
#include "common/RecordingController.h"
#include "common/ScriptedMessageBoxes.h"
#include "platform/BVUser/ControllerTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/Member.h"
#include "QMTData/NodeIterator.h"
#include "dialogs/framework/BVHelpPane.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/NodeInspector.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using Point = std::array<double, 3>;

class NodeInspectorTest : public bvtest::ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        CInspectorClassState::ResetAll();
        Units::resetToDefaults();
        theController.modify(esSpaceFrame);
        n1 = node(0, 0, 0);
        n2 = node(120, 0, 0);
        n3 = node(0, 120, 60);
        theController.clearUndoList();
        theModel.unSelectEverything();
    }
    void TearDown() override
    {
        CInspectorClassState::ResetAll();
        ControllerFixture::TearDown();
    }

    void select(std::initializer_list<CNode*> nodes)
    {
        theModel.unSelectEverything();
        for (CNode* n : nodes)
            n->select();
    }
    static Point at(const CNode* n) { return {n->x(), n->y(), n->z()}; }
    static void expectAt(const CNode* n, const Point& p)
    {
        EXPECT_NEAR(n->x(), p[0], 1e-6) << n->name().toStdString();
        EXPECT_NEAR(n->y(), p[1], 1e-6) << n->name().toStdString();
        EXPECT_NEAR(n->z(), p[2], 1e-6) << n->name().toStdString();
    }

    CNode* n1 = nullptr;
    CNode* n2 = nullptr;
    CNode* n3 = nullptr;
};

// A typed text, what the controller is asked and what the model holds afterwards.
struct TextEdit
{
    const char* what;
    std::vector<int> nodes; // 1-based among n1..n3
    int system;
    int row;
    const char* input;
    std::vector<std::string> calls; // between the group's start and end
    std::vector<int> flags;         // copy flags at the first change
    std::array<Point, 3> after;     // n1..n3
};

const double kR5 = 60.0; // 5 ft

const TextEdit kTextEdits[] = {
    {"one node's Z",
     {1},
     ecsCartesian,
     6,
     "2.5 ft",
     {"modifySelected"},
     {100},
     {{{0, 0, 30}, {120, 0, 0}, {0, 120, 60}}}},
    {"Z of two nodes keeps their X",
     {2, 3},
     ecsCartesian,
     6,
     "2.5 ft",
     {"modifySelected"},
     {104},
     {{{0, 0, 0}, {120, 0, 30}, {0, 120, 30}}}},
    {"a move in X moves both",
     {1, 2},
     ecsCartesian,
     15,
     "10 in",
     {"modifySelected"},
     {101},
     {{{10, 0, 0}, {130, 0, 0}, {0, 120, 60}}}},
    {"R about Z, node by node",
     {2, 3},
     ecsCylindricalZ,
     7,
     "5 ft",
     {"modify", "modify"},
     {107},
     {{{0, 0, 0}, {kR5, 0, 0}, {0, kR5, 60}}}},
    {"R about X, one node",
     {3},
     ecsCylindricalX,
     7,
     "5 ft",
     {"modify"},
     {105},
     {{{0, 0, 0}, {120, 0, 0}, {0, kR5 * 2 / std::sqrt(5.0), kR5 / std::sqrt(5.0)}}}},
    {"Rho, node by node",
     {2, 3},
     ecsSpherical,
     10,
     "5 ft",
     {"modify", "modify"},
     {108},
     {{{0, 0, 0}, {kR5, 0, 0}, {0, kR5 * 2 / std::sqrt(5.0), kR5 / std::sqrt(5.0)}}}},
    {"a spherical turn of Theta by 90 degrees",
     {2, 3},
     ecsSpherical,
     22,
     "90",
     {"modifySelected"},
     {108},
     {{{0, 0, 0}, {0, 120, 0}, {-120, 0, 60}}}},
    {"translational mass",
     {1, 2},
     ecsCartesian,
     33,
     "2 kip",
     {"modifySelected"},
     {1508},
     {{{0, 0, 0}, {120, 0, 0}, {0, 120, 60}}}},
    {"a new name", {1}, ecsCartesian, 1, "Apex", {"modifySelected"}, {1}, {{{0, 0, 0}, {120, 0, 0}, {0, 120, 60}}}},
};

} // namespace

TEST_F(NodeInspectorTest, TypedEditsReachTheModelAsOneUndoStep)
{
    for (const TextEdit& e : kTextEdits) {
        SCOPED_TRACE(e.what);
        CNode* all[3] = {n1, n2, n3};
        const std::array<Point, 3> before = {at(n1), at(n2), at(n3)};
        select({});
        for (int i : e.nodes)
            all[i - 1]->select();
        CNodeInspector::SetCoordinateSystem(e.system);

        // What the controller is asked.
        {
            bvtest::RecordingController recording;
            CNodeInspector inspector;
            inspector.Load();
            QString error;
            ASSERT_TRUE(inspector.SetText(e.row, QString::fromUtf8(e.input), error)) << error.toStdString();
            EXPECT_TRUE(inspector.Apply());
            std::vector<std::string> expected{"startGroupChange:Edit Nodes"};
            expected.insert(expected.end(), e.calls.begin(), e.calls.end());
            expected.push_back("endGroupChange");
            EXPECT_EQ(recording.calls(), expected);
            EXPECT_EQ(recording.flagsAt(1), e.flags);
        }

        // What the model holds, reloaded, and after undo.
        CData::resetCopyFlags();
        CNodeInspector inspector;
        inspector.Load();
        QString error;
        ASSERT_TRUE(inspector.SetText(e.row, QString::fromUtf8(e.input), error));
        EXPECT_TRUE(inspector.Apply());
        EXPECT_EQ(theController.undoMenu(), "Edit Nodes");
        for (int i = 0; i < 3; ++i)
            expectAt(all[i], e.after[std::size_t(i)]);
        inspector.Load();
        if (e.row == CNodeInspector::rowName)
            EXPECT_EQ(inspector.RowValue(e.row), "Apex");
        else if (e.row < CNodeInspector::rowMove)
            EXPECT_EQ(inspector.RowValue(e.row),
                      Units::show(ETUnit(inspector.RowUnit(e.row)),
                                  Units::parse(ETUnit(inspector.RowUnit(e.row)), e.input), true));
        else if (e.row >= CNodeInspector::rowMove && e.row < CNodeInspector::rowSupport)
            EXPECT_EQ(inspector.RowValue(e.row), Units::show(ETUnit(inspector.RowUnit(e.row)), 0.0, true));
        ASSERT_TRUE(theController.undoLastChange());
        for (int i = 0; i < 3; ++i)
            expectAt(all[i], before[std::size_t(i)]);
        EXPECT_EQ(n1->name(), "N1");
    }
}

TEST_F(NodeInspectorTest, RefusedEntriesChangeNothing)
{
    struct Case
    {
        std::vector<CNode*> nodes;
        int row;
        const char* input;
        bool withMessage;
    };
    const Case cases[] = {
        {{n1}, 7, "abc", true},       // no number
        {{n1}, 9, "3 kip", true},     // a force for a length
        {{n2, n3}, 7, "-2 ft", true}, // a negative radius (cylindrical system below)
        {{n1}, 33, "-1 kip", true},   // a negative mass
        {{n1, n2}, 1, "Twin", false}, // a name for two nodes
        {{n1}, 1, "N1", false},       // the same name
        {{n1}, 15, "2 ft", false},    // moves are for several nodes
        {{n1}, 13, "3 ft", false},    // read-only
    };
    CNodeInspector::SetCoordinateSystem(ecsCylindricalZ);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("row ") + std::to_string(c.row) + " " + c.input);
        select({});
        for (CNode* n : c.nodes)
            n->select();
        bvtest::RecordingController recording;
        CNodeInspector inspector;
        inspector.Load();
        QString error;
        EXPECT_FALSE(inspector.SetText(c.row, QString::fromUtf8(c.input), error));
        EXPECT_EQ(!error.isEmpty(), c.withMessage) << error.toStdString();
        EXPECT_FALSE(inspector.Apply()); // nothing was edited
        EXPECT_TRUE(recording.calls().empty());
    }
}

namespace {

// The program's controller, except that it refuses the change of one node (with a reason).
class RefusingController : public CDialogController
{
public:
    explicit RefusingController(const CNode* refused) : m_program(DialogController()), m_refused(refused)
    {
        m_previous = SetDialogController(this);
    }
    ~RefusingController() override { SetDialogController(m_previous); }
    int refusals = 0;

    bool modify(CData* object, const CData& changed, QString* reason) override
    {
        if (object == m_refused) {
            ++refusals;
            if (reason)
                *reason = QStringLiteral("This node stays where it is.");
            return false;
        }
        return m_program.modify(object, changed, reason);
    }
    void startGroupChange(const QString& label) override { m_program.startGroupChange(label); }
    void endGroupChange() override { m_program.endGroupChange(); }
    bool add(CData* object, QString* reason) override { return m_program.add(object, reason); }
    bool modifySelected(const CData& templ, QString* reason) override
    {
        return m_program.modifySelected(templ, reason);
    }
    bool remove(CData* object) override { return m_program.remove(object); }
    bool merge(CNode* node, CNode* into) override { return m_program.merge(node, into); }
    bool add(CServiceCase* lc, CLoad* load, QString* reason) override { return m_program.add(lc, load, reason); }
    bool modify(CServiceCase* lc, CLoad* load, const CLoad& changed, QString* reason) override
    {
        return m_program.modify(lc, load, changed, reason);
    }
    bool modify(CServiceCase* oldCase, CLoad* load, CServiceCase* newCase, const CLoad& changed,
                QString* reason) override
    {
        return m_program.modify(oldCase, load, newCase, changed, reason);
    }
    bool modifySelected(CServiceCase* lc, const CLoad& templ, QString* reason) override
    {
        return m_program.modifySelected(lc, templ, reason);
    }
    bool remove(CServiceCase* lc, CLoad* load) override { return m_program.remove(lc, load); }
    bool modifyModelSection(int index, const CProperty& changed, QString* reason) override
    {
        return m_program.modifyModelSection(index, changed, reason);
    }
    void haveNewIniValues() override { m_program.haveNewIniValues(); }
    void gridModify() override { m_program.gridModify(); }
    void modifyProjectSettings(const std::function<void()>& apply, const QString& label) override
    {
        m_program.modifyProjectSettings(apply, label);
    }
    CChangeMark changeMark() override { return m_program.changeMark(); }
    void takeBackTo(const CChangeMark& mark) override { m_program.takeBackTo(mark); }
    bool undoLastChange() override { return m_program.undoLastChange(); }
    void resetGenerateMessageCounts() override { m_program.resetGenerateMessageCounts(); }
    CNode* generateNode(double x, double y, double z, bool report, const CNode* templ, bool check, bool splitMembers,
                        bool select, bool useExisting) override
    {
        return m_program.generateNode(x, y, z, report, templ, check, splitMembers, select, useExisting);
    }
    bool SplitMemberUp(int n, const CCoordinate* starts, const CCoordinate* ends, CMember* member, bool keepName,
                       bool keepSelection, QString* reason) override
    {
        return m_program.SplitMemberUp(n, starts, ends, member, keepName, keepSelection, reason);
    }
    bool InsertNodesInCombinedMember(CMember* member, const CCoordinate* ends, int n, QString* reason) override
    {
        return m_program.InsertNodesInCombinedMember(member, ends, n, reason);
    }
    bool SplitPlateUp(CPlanar* plate, int nx, int ny, bool splitMembers) override
    {
        return m_program.SplitPlateUp(plate, nx, ny, splitMembers);
    }
    bool addSubNode(CElement* element, CNode* node, QString* reason) override
    {
        return m_program.addSubNode(element, node, reason);
    }
    bool UnsplitCable(CCable* cable, QString* reason) override { return m_program.UnsplitCable(cable, reason); }
    void invalidateAllResults(int analysis, bool notify) override { m_program.invalidateAllResults(analysis, notify); }
    CSpring* generateSpring(double x, double y, double z, bool report, const CSpring* templ, bool check,
                            bool splitMembers, bool select) override
    {
        return m_program.generateSpring(x, y, z, report, templ, check, splitMembers, select);
    }
    CCable* generateCable(double x1, double y1, double z1, double x2, double y2, double z2, bool report,
                          const CCable* templ, bool check, bool splitMembers, bool select) override
    {
        return m_program.generateCable(x1, y1, z1, x2, y2, z2, report, templ, check, splitMembers, select);
    }
    CMember* generateMember(double x1, double y1, double z1, double x2, double y2, double z2, const CMember* templ,
                            bool report, bool select, bool check, int ends) override
    {
        return m_program.generateMember(x1, y1, z1, x2, y2, z2, templ, report, select, check, ends);
    }
    CPlanar* generatePlanar(const double x[4], const double y[4], const double z[4], bool report, const CPlanar* templ,
                            bool splitMembers, bool select, bool check, bool allowDuplicate) override
    {
        return m_program.generatePlanar(x, y, z, report, templ, splitMembers, select, check, allowDuplicate);
    }
    CArea* generateArea(double dx, double dy, double dz, bool report, const CArea* templ, bool check) override
    {
        return m_program.generateArea(dx, dy, dz, report, templ, check);
    }
    bool umMakePlane(const double x[4], const double y[4], const double z[4], int m, int n, const CPlanar* templ,
                     bool split) override
    {
        return m_program.umMakePlane(x, y, z, m, n, templ, split);
    }
    bool umMakeDisk(const CCoordinate& base, const CCoordinate& axis, const CCoordinate& startAxis, double inner,
                    double outer, double angle, int around, int across, const CPlanar* templ,
                    const double* rotationAngle, const CVector3D* rotationAxis, bool split) override
    {
        return m_program.umMakeDisk(base, axis, startAxis, inner, outer, angle, around, across, templ, rotationAngle,
                                    rotationAxis, split);
    }
    bool umMakeCylinder(const CCoordinate& base, const CCoordinate& axis, const CCoordinate& startAxis, double radius,
                        double length, double angle, int along, int around, const CPlanar* templ,
                        const double* rotationAngle, const CVector3D* rotationAxis, bool split) override
    {
        return m_program.umMakeCylinder(base, axis, startAxis, radius, length, angle, along, around, templ,
                                        rotationAngle, rotationAxis, split);
    }
    bool doesAMemberOverlap(const CCoordinate& a, const CCoordinate& b) override
    {
        return m_program.doesAMemberOverlap(a, b);
    }
    int generateMirrorCopy(const CPlane3D& plane) override { return m_program.generateMirrorCopy(plane); }
    const CCopyBoard& copyBoard() override { return m_program.copyBoard(); }
    void initializeFileSaveVariables() override { m_program.initializeFileSaveVariables(); }
    void setWithLoads(bool on) override { m_program.setWithLoads(on); }
    void setWithResults(bool on) override { m_program.setWithResults(on); }
    void setWithDesign(bool on) override { m_program.setWithDesign(on); }
    void setWithLayout(bool on) override { m_program.setWithLayout(on); }
    bool withResults() override { return m_program.withResults(); }
    bool designSoftwareIsPresent() override { return m_program.designSoftwareIsPresent(); }
    bool designGroup(CData* group, bool quiet) override { return m_program.designGroup(group, quiet); }
    bool takeWaitingConnection(const CConnection* connection) override
    {
        return m_program.takeWaitingConnection(connection);
    }
    bool doMeshUnityCheck(CData* mesh) override { return m_program.doMeshUnityCheck(mesh); }

private:
    CDialogController& m_program;
    CDialogController* m_previous = nullptr;
    const CNode* m_refused;
};

} // namespace

TEST_F(NodeInspectorTest, ARefusalInANodeByNodeEditLeavesEveryNodeWhereItWas)
{
    const std::array<Point, 3> before = {at(n1), at(n2), at(n3)};
    for (int system : {int(ecsCylindricalZ), int(ecsSpherical)}) {
        SCOPED_TRACE(system);
        select({n1, n2, n3});
        CNodeInspector::SetCoordinateSystem(system);
        RefusingController controller(n3); // n1 and n2 are changed first
        CNodeInspector inspector;
        inspector.Load();
        QString error;
        ASSERT_TRUE(inspector.SetText(system == ecsSpherical ? 10 : 7, QStringLiteral("5 ft"), error));
        EXPECT_FALSE(inspector.Apply());
        EXPECT_EQ(controller.refusals, 1);
        expectAt(n1, before[0]);
        expectAt(n2, before[1]);
        expectAt(n3, before[2]);
        EXPECT_FALSE(theController.undoLastChange()) << "an undo step was left";
    }
}

// Several nodes edited at once (together or node by node) never leave a member of theirs with both
// ends at one place, even when only one of its ends was selected; a move of both ends that passes
// one through the other's place is taken.
TEST_F(NodeInspectorTest, SeveralNodesNeverLeaveTheirMemberWithoutLength)
{
    QWidget window;
    BVHelpPane.Create(&window);
    CMember* m = member(n1, n2);
    m->name(QStringLiteral("Tie"));
    theController.clearUndoList();
    struct Case
    {
        const char* what;
        std::vector<CNode*> nodes;
        int system;
        int row;
        const char* input;
        bool taken;
        std::array<Point, 3> after; // n1..n3
    };
    const Point p1{0, 0, 0}, p2{120, 0, 0}, p3{0, 120, 60};
    const Case cases[] = {
        {"both ends to one X", {n1, n2}, ecsCartesian, CNodeInspector::rowX, "5 ft", false, {p1, p2, p3}},
        {"one end onto the other", {n1, n3}, ecsCartesian, CNodeInspector::rowX, "10 ft", false, {p1, p2, p3}},
        {"both ends to one radius, node by node", {n1, n2}, ecsCylindricalZ, CNodeInspector::rowX + 3, "0", false,
         {p1, p2, p3}},
        {"both ends moved through each other's place", {n1, n2}, ecsCartesian, CNodeInspector::rowMoveX, "10 ft",
         true, {{{120, 0, 0}, {240, 0, 0}, p3}}},
        {"nodes without a member between them", {n2, n3}, ecsCartesian, CNodeInspector::rowX + 2, "0", true,
         {{p1, p2, {0, 120, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BVHelpPane.showTempTip(QStringLiteral("Nothing yet."), false);
        const std::array<Point, 3> before = {at(n1), at(n2), at(n3)};
        select({});
        for (CNode* n : c.nodes)
            n->select();
        CNodeInspector::SetCoordinateSystem(c.system);
        CNodeInspector inspector;
        inspector.Load();
        QString error;
        ASSERT_TRUE(inspector.SetText(c.row, QString::fromUtf8(c.input), error)) << error.toStdString();
        EXPECT_EQ(inspector.Apply(), c.taken);
        expectAt(n1, c.after[0]);
        expectAt(n2, c.after[1]);
        expectAt(n3, c.after[2]);
        EXPECT_GT(m->length(), 1.0);
        if (!c.taken) {
            EXPECT_TRUE(BVHelpPane.text().contains(QStringLiteral("member Tie would have two of its nodes")))
                << BVHelpPane.text().toStdString();
            EXPECT_FALSE(theController.undoLastChange()) << "a refused edit left an undo step";
            continue;
        }
        ASSERT_TRUE(theController.undoLastChange());
        expectAt(n1, before[0]);
        expectAt(n2, before[1]);
        expectAt(n3, before[2]);
    }
}

TEST_F(NodeInspectorTest, MergeOfferedWhenOneNodeIsTypedOntoAnother)
{
    // No: nothing changes.
    {
        select({n1});
        bvtest::ScriptedMessageBoxes boxes;
        boxes.expect("Node N2 exists at the same location.  Would you like to merge this node (N1) with it?", IDNO);
        CNodeInspector inspector;
        inspector.Load();
        QString error;
        ASSERT_TRUE(inspector.SetText(4, QStringLiteral("10 ft"), error));
        EXPECT_FALSE(inspector.Apply());
        expectAt(n1, {0, 0, 0});
        EXPECT_EQ(theModel.nodes(EScope::All).size(), 3);
        EXPECT_TRUE(theController.undoMenu().isEmpty());
    }
    // Yes: the node goes into the other, which is selected then.
    auto* m = member(n1, n3);
    theController.clearUndoList();
    select({n1});
    bvtest::ScriptedMessageBoxes boxes;
    boxes.expect("Node N2 exists at the same location.  Would you like to merge this node (N1) with it?", IDYES);
    CNodeInspector inspector;
    inspector.Load();
    QString error;
    ASSERT_TRUE(inspector.SetText(4, QStringLiteral("10 ft"), error));
    EXPECT_TRUE(inspector.Apply());
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 2);
    EXPECT_EQ(theModel.nodeByName(QStringLiteral("N1")), nullptr);
    EXPECT_TRUE(n2->isSelected());
    EXPECT_EQ(m->node(1), n2);
    inspector.Load();
    EXPECT_EQ(inspector.Count(), 1);
    EXPECT_EQ(inspector.RowValue(CNodeInspector::rowName), "N2");
}

TEST_F(NodeInspectorTest, ShownRowsFollowTheSelectionTheStructureAndTheSystem)
{
    struct Case
    {
        const char* what;
        int structure;
        std::vector<CNode*> nodes;
        int system;
        std::vector<int> shown;
        std::vector<int> hidden;
    };
    const Case cases[] = {
        {"one node",
         esSpaceFrame,
         {n1},
         ecsCartesian,
         {1, 2, 3, 4, 5, 6, 24, 25, 26, 31, 32, 33},
         {7, 10, 13, 14, 15, 34, 35, 36}},
        {"two nodes", esSpaceFrame, {n1, n2}, ecsCartesian, {13, 14, 15, 16, 17}, {1, 18, 21, 34}},
        {"three nodes", esSpaceFrame, {n1, n2, n3}, ecsCartesian, {14}, {1, 13}},
        {"cylindrical", esSpaceFrame, {n1, n2}, ecsCylindricalX, {7, 8, 9, 18, 19, 20}, {4, 10, 15, 21}},
        {"spherical", esSpaceFrame, {n1, n2}, ecsSpherical, {10, 11, 12, 21, 22, 23}, {4, 7, 15, 18}},
        {"a plane truss", esPlaneTruss, {n1, n2}, ecsSpherical, {4, 5, 15, 16, 26, 27}, {3, 6, 10, 17, 28, 29, 30, 31}},
        {"a plane frame", esPlaneFrame, {n1}, ecsCartesian, {26, 27, 31}, {28, 29, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        theStructure.setType(c.structure);
        select({});
        for (CNode* n : c.nodes)
            n->select();
        CNodeInspector::SetCoordinateSystem(c.system);
        CNodeInspector inspector;
        inspector.Load();
        for (int row : c.shown)
            EXPECT_TRUE(inspector.IsRowShown(row)) << row;
        for (int row : c.hidden)
            EXPECT_FALSE(inspector.IsRowShown(row)) << row;
    }
    theStructure.setType(esSpaceFrame);
    CNodeInspector::SetCoordinateSystem(ecsCylindricalX);
    select({n1, n2});
    CNodeInspector inspector;
    inspector.Load();
    EXPECT_EQ(inspector.RowLabel(9), "   X:");
    EXPECT_EQ(inspector.RowLabel(20), "   Move X:");
    EXPECT_EQ(inspector.DropCurrent(CNodeInspector::rowSystem), ecsCylindricalX + 1);
    // Choosing a system applies nothing and shows its rows.
    EXPECT_FALSE(inspector.SelectDropItem(CNodeInspector::rowSystem, ecsCylindricalY + 1));
    EXPECT_EQ(inspector.RowLabel(9), "   Y:");
    EXPECT_EQ(inspector.RowValue(CNodeInspector::rowDistance), Units::show(unLength, 120.0, true));
}

TEST_F(NodeInspectorTest, SupportsOfSeveralNodesFlagOnlyWhatTheyShare)
{
    n1->fixSupport(edAll);
    n2->fixSupport(edX);
    select({n1, n2});
    struct Case
    {
        const char* what;
        void (*edit)(CNodeInspector&);
        std::vector<int> flags;
    };
    const Case cases[] = {
        {"Y fixed on both: X and Y are shared now",
         [](CNodeInspector& i) { EXPECT_TRUE(i.SetCheck(27, 1)); },
         {1501, 1502, 1503}},
        {"a support type sets every direction",
         [](CNodeInspector& i) { EXPECT_TRUE(i.SelectDropItem(CNodeInspector::rowSupportType, 2)); },
         {1501, 1502, 1503, 1504, 1505, 1506, 1507}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bvtest::RecordingController recording;
        CNodeInspector inspector;
        inspector.Load();
        EXPECT_EQ(inspector.CellType(27), ctTriState);
        EXPECT_EQ(inspector.CheckState(27), 2);
        EXPECT_EQ(inspector.CellType(26), ctCheck);
        EXPECT_EQ(inspector.RowValue(CNodeInspector::rowSupportType), "Varies");
        c.edit(inspector);
        EXPECT_TRUE(inspector.Apply());
        EXPECT_EQ(recording.lastFlags(), c.flags);
    }
    // Back to "Varies": nothing to apply.
    CNodeInspector inspector;
    inspector.Load();
    EXPECT_FALSE(inspector.SetCheck(27, 2));
    EXPECT_EQ(inspector.RowValue(27), "Varies");
}

TEST_F(NodeInspectorTest, CollapsedSectionsStayCollapsedForTheNextInspector)
{
    select({n1, n2});
    {
        CNodeInspector inspector;
        inspector.Load();
        EXPECT_FALSE(inspector.SetCheck(CNodeInspector::rowSupport, 1)); // no change to apply
        EXPECT_FALSE(inspector.IsRowShown(CNodeInspector::rowSupportType));
        EXPECT_TRUE(inspector.IsRowShown(CNodeInspector::rowSupport));
        EXPECT_EQ(inspector.CheckState(CNodeInspector::rowSupport), 1);
    }
    select({n3});
    CNodeInspector next;
    next.Load();
    EXPECT_FALSE(next.IsRowShown(CNodeInspector::rowSupportType));
    EXPECT_FALSE(next.IsRowShown(CNodeInspector::rowFixity));
    EXPECT_TRUE(next.IsRowShown(CNodeInspector::rowX));
}

TEST_F(NodeInspectorTest, ScissorRowsOnlyWhereTwoStraightLinesCross)
{
    // Two diagonals crossing at a middle node, each of two members.
    CNode* mid = node(60, 60, 0);
    CNode* c1 = node(120, 120, 0);
    CNode* c2 = node(0, 120, 0);
    member(n1, mid);
    member(mid, c1);
    member(n2, mid);
    auto* last = member(mid, c2);
    select({mid});
    CNodeInspector inspector;
    inspector.Load();
    EXPECT_TRUE(inspector.IsRowShown(CNodeInspector::rowScissor));
    EXPECT_EQ(inspector.RowValue(CNodeInspector::rowScissor), "No");
    EXPECT_TRUE(theModel.isAScissorCandidate(*mid));
    // A bent pair is no crossing.
    theController.remove(last);
    member(mid, n3);
    inspector.Load();
    EXPECT_FALSE(inspector.IsRowShown(CNodeInspector::rowScissor));
    EXPECT_FALSE(inspector.IsRowShown(CNodeInspector::rowSpecial));
    EXPECT_FALSE(theModel.isAScissorCandidate(*n1));
}

// A place the model cannot hold (a coordinate of 1e300, whose square overflows) is refused: the
// tip names the coordinate, and no node moves.
TEST_F(NodeInspectorTest, ACoordinateBeyondTheModelsReachIsRefused)
{
    QWidget window;
    BVHelpPane.Create(&window);
    const struct
    {
        const char* what;
        std::vector<CNode*> nodes;
        int row;
        const char* input;
        const char* says;
    } cases[] = {
        {"X of one node", {n1}, CNodeInspector::rowX, "1e300", "The X coordinate"},
        {"Z of two nodes", {n1, n2}, CNodeInspector::rowX + 2, "-1e17 in", "The Z coordinate"},
        {"a move of two nodes", {n2, n3}, CNodeInspector::rowMoveX + 1, "1e300", "The Y coordinate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Point before[3] = {at(n1), at(n2), at(n3)};
        select({});
        for (CNode* n : c.nodes)
            n->select();
        CNodeInspector::SetCoordinateSystem(ecsCartesian);
        CNodeInspector inspector;
        inspector.Load();
        QString error;
        if (inspector.SetText(c.row, QString::fromUtf8(c.input), error))
            EXPECT_FALSE(inspector.Apply());
        const QString said = error.isEmpty() ? BVHelpPane.text() : error;
        EXPECT_TRUE(said.contains(QString::fromLatin1(c.says))) << said.toStdString();
        expectAt(n1, before[0]);
        expectAt(n2, before[1]);
        expectAt(n3, before[2]);
        EXPECT_FALSE(theController.undoLastChange()) << "a refused edit left an undo step";
    }
}
