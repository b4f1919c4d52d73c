// The rigid diaphragm inspector over a real model: the rows shown for simple and advanced
// diaphragms and each plane, the Status texts, edits as a table of (selection, row, input) to the
// calls and copy flags sent, with each diaphragm keeping what was not edited, and an edit of two
// diaphragms through the program's controller that leaves the second's name and nodes alone.
#include "InspectorTestSupport.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "platform/BVUser/ControllerTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/RigidDiaphragm.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/InspectorFactory.h"
#include "dialogs/inspectors/RDInspector.h"
#include "dialogs/model/NodeListCtrl.h"
#include "dialogs/model/NodeListDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

using RI = CRDInspector;
using Calls = std::vector<std::string>;

// Every test starts from the same space frame: two advanced diaphragms, at z = 0 and z = 144, each
// on its own four corner nodes, and a simple one that also lies at z = 144. Tests pick diaphragms
// through the model's selection, so select() has to run before inspector(), which loads from what
// is selected.
class RDInspectorTest : public bvtest::ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        // Inspector class state and units are held outside the fixture, so they are put back here
        // for a test not to depend on which one ran before it.
        CInspectorClassState::ResetAll();
        Units::resetToDefaults();
        theController.modify(esSpaceFrame);
        // Both loops visit the corners in the same order, so floorNodes[k] and roofNodes[k] share
        // x and y: index 2 is (240, 240) at z = 0 and at z = 144. The nodes must exist before the
        // diaphragms that are built on them.
        for (double z : {0.0, 144.0})
            for (auto [x, y] : {std::pair{0.0, 0.0}, {240.0, 0.0}, {240.0, 240.0}, {0.0, 240.0}})
                (z == 0 ? floorNodes : roofNodes).push_back(node(x, y, z));
        floor = advanced("Floor", floorNodes);
        roof = advanced("Roof", roofNodes);
        simple = new CRigidDiaphragm(ecZ, 144.0);
        simple->defineAsSimple(ecZ, 144.0);
        simple->name(QStringLiteral("Level 2"));
        add(simple);
    }
    void TearDown() override
    {
        theModel.unSelectEverything();
        CInspectorClassState::ResetAll();
        ControllerFixture::TearDown();
    }
    static void add(CRigidDiaphragm* d)
    {
        QString why;
        // EXPECT rather than ASSERT lets the set-up go on after a refusal, with the controller's
        // reason printed.
        EXPECT_TRUE(theController.add(d, &why)) << why.toStdString();
    }
    // The plane's coordinate comes from the first node, so the list must not be empty and its
    // nodes must share one z.
    CRigidDiaphragm* advanced(const char* name, const std::vector<CNode*>& nodes)
    {
        auto* d = new CRigidDiaphragm(ecZ, nodes.front()->z());
        d->simple(false);
        for (CNode* n : nodes)
            d->addNode(n);
        d->name(QString::fromLatin1(name));
        add(d);
        return d;
    }
    static void select(std::initializer_list<CRigidDiaphragm*> diaphragms)
    {
        // Clearing first makes the selection exactly the diaphragms listed, whatever an earlier
        // step left selected.
        theModel.unSelectEverything();
        for (CRigidDiaphragm* d : diaphragms)
            d->select();
    }
    static std::unique_ptr<RI> inspector()
    {
        auto i = std::make_unique<RI>();
        i->Load();
        return i;
    }
    std::vector<CNode*> floorNodes, roofNodes;
    CRigidDiaphragm *floor = nullptr, *roof = nullptr, *simple = nullptr;
};

TEST_F(RDInspectorTest, RowsAndStatusPerDiaphragm)
{
    select({simple});
    auto i = inspector();
    // The two row sets in this test differ in two places: row 2 is shown for the simple diaphragm
    // and not the advanced one, row 5 the other way round. Row 9 is missing from both, as both
    // planes are normal to Z.
    EXPECT_EQ(bvtest::shownRows(*i), (std::set<int>{1, 2, 3, 4, 6, 7, 8, 10}));
    EXPECT_EQ(i->RowValue(RI::rowPlane), "XY (Z normal)");
    EXPECT_EQ(i->RowValue(RI::rowType), "Simple");
    EXPECT_EQ(i->CellType(RI::rowCoordinate), ctText);
    EXPECT_EQ(i->RowValue(RI::rowStatus), "OK");

    select({floor});
    i = inspector();
    EXPECT_EQ(bvtest::shownRows(*i), (std::set<int>{1, 3, 4, 5, 6, 7, 8, 10}));
    EXPECT_EQ(i->CellType(RI::rowCoordinate), ctReadOnly);
    EXPECT_EQ(i->RowValue(RI::rowNodes), "4 nodes");

    // A plane normal to X hides the mass location along X.
    CRigidDiaphragm wall(ecX, 0.0);
    // The wall and the next diaphragm are locals that are not added to the model; Status judges
    // the object it is given, without a selection or an inspector.
    wall.defineAsSimple(ecX, 0.0);
    EXPECT_EQ(RI::Status(wall), "OK");
    CRigidDiaphragm two(ecZ, 0.0);
    two.simple(false);
    two.addNode(floorNodes[0]);
    two.addNode(floorNodes[1]);
    EXPECT_EQ(RI::Status(two), "<3 Nodes!");
    // The third node lies at z = 144 while the first two lie at z = 0, so the count is now enough
    // and the text moves on to the plane.
    two.addNode(roofNodes[2]);
    EXPECT_EQ(RI::Status(two), "Not Planar!");

    // Two selected: the first one's values, its name read-only.
    select({floor, roof});
    i = inspector();
    EXPECT_EQ(i->Count(), 2);
    // The floor's 0 is expected, not the roof's 144, which shows that the first one selected
    // supplies the values.
    EXPECT_EQ(i->RowValue(RI::rowCoordinate), Units::show(unLength, 0.0, true));
    EXPECT_EQ(i->CellType(RI::rowName), ctReadOnly);
    EXPECT_EQ(i->CellType(RI::rowNodes), ctReadOnly);
}

TEST_F(RDInspectorTest, EditsSendOnlyTheRowEditedToEachDiaphragm)
{
    // One edit and what it must send. The order of the selected diaphragms is also the order of
    // the modify calls expected, and check receives the sent copies in that order.
    struct Case
    {
        const char* what;
        std::vector<CRigidDiaphragm*> selected;
        std::function<bool(RI&)> edit;
        std::vector<int> flags;
        std::function<void(const std::vector<const CRigidDiaphragm*>&)> check;
    };
    const std::vector<Case> cases = {
        {"mass of two",
         {floor, roof},
         [](RI& i) { return bvtest::typeInto(i, RI::rowMass, "5"); },
         {CRigidDiaphragm::flagMass},
         [this](const std::vector<const CRigidDiaphragm*>& sent) {
             // An ASSERT inside a lambda leaves only the lambda; here it keeps the indexing below
             // from running past a short list.
             ASSERT_EQ(sent.size(), 2u);
             EXPECT_EQ(sent[0]->name(), "Floor");
             EXPECT_EQ(sent[1]->name(), "Roof");
             EXPECT_EQ(sent[1]->node(1), roofNodes[0]);
             for (const CRigidDiaphragm* d : sent)
                 EXPECT_DOUBLE_EQ(d->mass(), Units::parse(unMass, "5"));
         }},
        {"mass X of two keeps each one's Y",
         {floor, roof},
         [this](RI& i) {
             // The roof gets a mass location of its own, (1, 2, 144), so the two diaphragms differ
             // in Y before X is typed. This change goes to the program's controller, not the
             // recording one, and so is absent from the recorded calls.
             CRigidDiaphragm moved = *roof;
             moved.massLocation(1, 2, 144);
             // Copy flags are class-wide state; they are reset so that flags from an earlier edit
             // don't decide what this modify copies.
             CData::resetCopyFlags();
             EXPECT_TRUE(theController.modify(roof, &moved));
             // The inspector was loaded before the roof changed, so it has to read the model again
             // before the edit.
             i.Load();
             return bvtest::typeInto(i, RI::rowMassX, "10");
         },
         {CRigidDiaphragm::flagMassLocation},
         [](const std::vector<const CRigidDiaphragm*>& sent) {
             ASSERT_EQ(sent.size(), 2u);
             EXPECT_DOUBLE_EQ(sent[0]->massLocation().x(), Units::parse(unLength, "10"));
             EXPECT_DOUBLE_EQ(sent[1]->massLocation().x(), Units::parse(unLength, "10"));
             EXPECT_DOUBLE_EQ(sent[1]->massLocation().y(), 2.0);
         }},
        {"name of one",
         {floor},
         [](RI& i) { return bvtest::typeInto(i, RI::rowName, "Ground"); },
         {CData::flagName},
         [](const std::vector<const CRigidDiaphragm*>& sent) { EXPECT_EQ(sent.at(0)->name(), "Ground"); }},
        {"plane of a simple one takes the nodes of the new plane",
         {simple},
         [this](RI& i) {
             // The simple diaphragm keeps its coordinate of 144 when its normal turns from Z to X,
             // so these three nodes at x = 144 are the ones it should find; the corner nodes lie
             // at x = 0 and 240. They stay for the later cases, but at z = 10 and 70 they are off
             // both levels, so the floor's plane still holds four.
             for (auto [y, z] : {std::pair{10.0, 10.0}, {90.0, 10.0}, {50.0, 70.0}})
                 node(144.0, y, z);
             return i.SelectDropItem(RI::rowPlane, 1);
         },
         {CRigidDiaphragm::flagNormal, CRigidDiaphragm::flagType, CRigidDiaphragm::flagCoordinate,
          CRigidDiaphragm::flagNodes},
         [](const std::vector<const CRigidDiaphragm*>& sent) {
             const CRigidDiaphragm* d = sent.at(0);
             EXPECT_EQ(d->normalDirection(), int(ecX));
             EXPECT_EQ(d->nodes(), 3);
             for (int k = 1; k <= d->nodes(); ++k)
                 EXPECT_NEAR(d->node(k)->x(), 144.0, 1e-9);
         }},
        {"an advanced one made simple",
         {floor},
         [](RI& i) { return i.SelectDropItem(RI::rowType, 1); },
         {CRigidDiaphragm::flagNormal, CRigidDiaphragm::flagType, CRigidDiaphragm::flagCoordinate,
          CRigidDiaphragm::flagNodes},
         [](const std::vector<const CRigidDiaphragm*>& sent) {
             EXPECT_TRUE(sent.at(0)->simple());
             EXPECT_EQ(sent.at(0)->nodes(), 4) << "the nodes of its plane";
         }},
        {"a simple one made advanced keeps its nodes",
         {simple},
         [](RI& i) { return i.SelectDropItem(RI::rowType, 2); },
         {CRigidDiaphragm::flagNormal, CRigidDiaphragm::flagType, CRigidDiaphragm::flagCoordinate,
          CRigidDiaphragm::flagNodes},
         [this](const std::vector<const CRigidDiaphragm*>& sent) {
             EXPECT_FALSE(sent.at(0)->simple());
             // The expected count is read from the model's own diaphragm, not written as a number,
             // as a simple one takes its nodes from its plane.
             EXPECT_EQ(sent.at(0)->nodes(), simple->nodes());
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        theModel.unSelectEverything();
        for (CRigidDiaphragm* d : k.selected)
            d->select();
        auto i = inspector();
        // A new recorder for each case starts with no calls, so positions in the list count from
        // this edit alone. It is made after the inspector has loaded.
        bvtest::RecordingController controller;
        ASSERT_TRUE(k.edit(*i));
        ASSERT_TRUE(i->Apply());
        // Two diaphragms give startGroupChange, modify, modify, endGroupChange; a single one gives
        // just modify, with no group around it.
        Calls expected;
        if (k.selected.size() > 1)
            expected.push_back("startGroupChange:" + std::string(RI::UndoLabel));
        for (std::size_t n = 0; n < k.selected.size(); ++n)
            expected.push_back("modify");
        if (k.selected.size() > 1)
            expected.push_back("endGroupChange");
        ASSERT_EQ(controller.calls(), expected);
        std::vector<const CRigidDiaphragm*> sent;
        // The index is a position among all calls, while sent counts only the modifies. With two
        // selected, calls 1 and 2 belong to selected[0] and selected[1].
        for (std::size_t call = 0; call < expected.size(); ++call)
            if (expected[call] == "modify") {
                sent.push_back(controller.sent<CRigidDiaphragm>(call));
                // Stops before a null copy reaches check, which dereferences what it is given.
                ASSERT_TRUE(sent.back());
                EXPECT_EQ(controller.targetAt(call), k.selected[sent.size() - 1]);
                bvtest::expectFlags(controller, call, k.flags);
            }
        k.check(sent);
    }
}

TEST_F(RDInspectorTest, AnEditOfTwoLeavesTheSecondsNameAndNodes)
{
    select({floor, roof});
    // The factory gets no object here; the inspector works from the selection made above.
    std::unique_ptr<CInspector> i(CreateInspector(itRigidDiaphragm, nullptr, nullptr));
    ASSERT_TRUE(dynamic_cast<RI*>(i.get()));
    ASSERT_TRUE(bvtest::typeInto(*i, RI::rowMass, "2"));
    ASSERT_TRUE(i->Apply());
    EXPECT_EQ(theController.undoMenu(), RI::UndoLabel);
    EXPECT_EQ(roof->name(), "Roof");
    ASSERT_EQ(roof->nodes(), 4);
    EXPECT_EQ(roof->node(1), roofNodes[0]);
    // Had the floor's plane been copied along with the mass, this would read 0.
    EXPECT_DOUBLE_EQ(roof->planeCoordinate(), 144.0);
    EXPECT_DOUBLE_EQ(roof->mass(), floor->mass());
    EXPECT_GT(roof->mass(), 0.0);
    // A single undo has to clear both masses, which holds only if the two modifies were grouped
    // into one step.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(roof->mass(), 0.0);
    EXPECT_EQ(floor->mass(), 0.0);
}

TEST_F(RDInspectorTest, NodesPickedInTheDialogAreAppliedOnceInOneStep)
{
    select({floor});
    auto i = inspector();
    ASSERT_EQ(i->CellType(RI::rowNodes), ctEllipsis);
    // Picks nodes in the dialog that opens, which starts on the diaphragm's own.
    const auto pick = [](const std::vector<CNode*>& nodes) {
        // The nodes are captured by value because the dialog runs later, when the list passed to
        // pick is already gone.
        return [nodes](QDialog& d) {
            CNodeListCtrl& list = *static_cast<CNodeListDlg&>(d).list();
            CNodePtrArray preselected;
            list.selectedNodes(preselected);
            EXPECT_EQ(preselected.count, 4);
            CNodePtrArray chosen;
            for (CNode* n : nodes)
                chosen.Add(n);
            // Without this the four preselected rows would stay selected, and picking three of
            // them would still give four.
            for (int row = 0; row < list.GetItemCount(); ++row)
                list.SetItemState(row, 0, LVIS_SELECTED); // a fresh choice
            list.selectNodes(chosen);
            CDlgItems::click(&d, IDOK);
        };
    };
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect("Select nodes with the same Z coordinate", [](QDialog& d) { CDlgItems::click(&d, IDCANCEL); });
        EXPECT_EQ(i->EllipsisPressed(RI::rowNodes), IDCANCEL);
    }
    EXPECT_FALSE(i->Apply()) << "a cancelled dialog changes nothing";
    {
        // The recorder lives only in this block, so the apply after it reaches the program's
        // controller.
        bvtest::RecordingController controller;
        bvtest::ScriptedDialogs dialogs;
        dialogs.then(pick({floorNodes[0], floorNodes[1], floorNodes[2]}));
        ASSERT_EQ(i->EllipsisPressed(RI::rowNodes), 1);
        EXPECT_TRUE(controller.calls().empty()) << "nothing is applied before the Modify tab applies";
        // The row already shows the picked count while the diaphragm itself still waits for Apply.
        EXPECT_EQ(i->RowValue(RI::rowNodes), "3 nodes");
        ASSERT_TRUE(i->Apply());
        EXPECT_EQ(controller.calls(), Calls{"modify"});
        bvtest::expectFlags(controller, 0, {CRigidDiaphragm::flagNodes});
    }
    // Through the program's controller: one undo step.
    i = inspector();
    bvtest::ScriptedDialogs dialogs;
    // The dialog must again open with four nodes preselected, so the recorded apply above has left
    // the model's floor as it was.
    dialogs.then(pick({floorNodes[1], floorNodes[2], floorNodes[3]}));
    ASSERT_EQ(i->EllipsisPressed(RI::rowNodes), 1);
    // Clearing after the pick and before the apply drops the steps of the set-up, so an empty undo
    // menu after one undo proves that the apply made exactly one.
    theController.clearUndoList();
    ASSERT_TRUE(i->Apply());
    ASSERT_EQ(floor->nodes(), 3);
    EXPECT_EQ(floor->node(1), floorNodes[1]);
    EXPECT_EQ(floor->name(), "Floor");
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(floor->nodes(), 4);
    EXPECT_TRUE(theController.undoMenu().isEmpty()) << "one step";
}

TEST_F(RDInspectorTest, BadEntriesChangeNothing)
{
    select({floor});
    // Taken after the floor is selected; the same selection is restored before the comparison at
    // the end, so the selection cannot account for a difference.
    const QByteArray before = bvtest::modelSnapshot();
    bvtest::RecordingController controller;
    auto i = inspector();
    QString error;
    EXPECT_FALSE(i->SetText(RI::rowMass, "-1", error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(i->SetText(RI::rowCoordinate, "12", error)) << "an advanced diaphragm's plane is its nodes'";
    EXPECT_FALSE(i->SetText(RI::rowMassX, "wide", error));
    EXPECT_FALSE(i->SetText(RI::rowMassX + 2, "1", error)) << "along the normal: hidden";
    EXPECT_FALSE(i->SetText(RI::rowNodes, "3", error));
    EXPECT_FALSE(i->SelectDropItem(RI::rowType, 2)) << "the type it has";
    // The refused entries must leave nothing pending, or this Apply would find something to send.
    EXPECT_FALSE(i->Apply());
    select({floor, roof});
    i = inspector();
    EXPECT_FALSE(i->SetText(RI::rowName, "Both", error));
    EXPECT_FALSE(i->Apply());
    EXPECT_TRUE(controller.calls().empty());
    select({floor});
    EXPECT_EQ(bvtest::modelSnapshot(), before);
}

} // namespace
