// The Design menu of the main frame, chosen as the user chooses its items (the item's update
// handler, then its command): what Create Design Group makes of the selection, the items' texts
// and reasons, adding and removing members and plates, Quick Design and Synchronize. Changes are
// checked on the real controller (one undo step each) and, where the order of the calls matters,
// on the recording double.
#include "shell/ShellTestSupport.h"

#include "QMTCore/gui/ProgressDialog.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Area.h"
#include "QMTData/AreaMesh.h"
#include "QMTData/Connection.h"
#include "QMTData/ConnectionGroup.h"
#include "QMTData/ConnectionManager.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/DesignMesh.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/GroupManager.h"
#include "QMTData/Material.h"
#include "QMTData/MeshManager.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ReportTable.h"
#include "QMTData/ServiceCase.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/design/DesignTestSupport.h"
#include "dialogs/design/SteelInspector.h"
#include "dialogs/inspectors/InspectorFactory.h"
#include "graphics/DesignPredicates.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/ReportView.h"
#include "shell/DesignCommands.h"
#include "shell/commands/AnalysisCommands.h"
#include "shell/commands/DesignCommands.h"

#include <functional>

using bvtest::RecordingController;
using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

// The answer of the design calls when there is no design module. SetUp reports the design software
// as installed, so the items are enabled and their commands run as far as the module. A box with
// this text therefore proves that a design or a unity check was really asked for.
const QString kNoModule = QStringLiteral("No design module is installed.");

// Boxes answered from a script that also note the progress dialog standing behind each box.
class BoxesOverProgress : public ScriptedMessageBoxes
{
public:
    // The title is noted before the base class answers from its script, while the command is still
    // waiting on the box, so entry i of progressTitles belongs to request i.
    int respond(const Request& request) override
    {
        const QDialog* progress = ProgressDialogWindow(0);
        // Three cases are kept apart: a null string when no progress dialog is active, "?" when
        // one is active but has no window, and otherwise the window's title. Titles can be read
        // only while progress windows are enabled.
        progressTitles << (IsProgressDialogActive(0) ? (progress ? progress->windowTitle() : QStringLiteral("?"))
                                                     : QString());
        return ScriptedMessageBoxes::respond(request);
    }
    // One entry per box shown. Comparing the whole list with a list of one title also checks that
    // exactly one box came up.
    QStringList progressTitles;
};

// Fixture with a frame of four ungrouped members: col1 from a up to b, beam from b to c, col2 from
// c down to d, and brace from a to c. The waiting list, the routing flags, the project mode and
// the design software flags are shared with other tests, so SetUp and TearDown put them back
// between them.
class DesignCommandsTest : public bvtest::CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        theController.setDesignSoftware(true, true, true);
        // The waiting list is static, so connections left over from elsewhere would shift the
        // counts and the names that waiting() derives from them.
        CConnectionGroup::clearWaitingList();
        resetRouting();
        // A portal frame standing on two fixed feet, with a brace.
        a = supported(0, 0, 0);
        b = node(0, 144);
        c = node(240, 144);
        d = supported(240, 0, 0);
        col1 = member(a, b);
        beam = member(b, c);
        col2 = member(c, d);
        brace = member(a, c);
        // The frame was added through the controller. Clearing the list here makes undoMenu()
        // speak only of what the test itself does.
        theController.clearUndoList();
    }
    void TearDown() override
    {
        CConnectionGroup::clearWaitingList();
        // One test makes the project read only. The mode is restored here as well, so that a test
        // that ends early cannot leave the next one without its commands.
        theProject.mode(pmNormal);
        resetRouting();
        theController.setDesignSoftware(true, true, false);
        CommandTest::TearDown();
    }

    // A reference to the live flags of the frame's command object. Tests read through it what an
    // update handler wrote, and also plant stale values before running a command.
    CDesignCommands::Routing& routing() const { return f->commands<CDesignCommands>()->routing(); }
    void resetRouting() const { routing() = {}; }
    // What the Create routing chose: the kind of its choice from the flags the update wrote.
    ETCreateChoice routedChoice() const
    {
        // With no flag set the answer is crMemberGroup, so crNothing cannot be told apart here.
        // Callers must first know that the item is enabled.
        if (routing().createMeshFromPlates)
            return crMeshFromPlates;
        if (routing().createMeshFromArea)
            return crMeshFromArea;
        if (routing().createConnectionGroupFromSelection)
            return crConnectionsFromSelection;
        if (routing().createConnectionGroupFromWaiting)
            return crConnectionsFromWaiting;
        return crMemberGroup;
    }

    CNode* supported(double x, double y, double z)
    {
        auto* n = new CNode(x, y, z);
        // The supports are set before the node is handed to the controller, so adding a supported
        // node is one change and not two.
        n->supportState(edAll);
        EXPECT_TRUE(theController.add(n));
        return n;
    }
    // A plate of 10 ft square at (x, y) in the XY plane at height z, on fixed nodes.
    CPlanar* plate(double x, double y, double z)
    {
        auto corner = [&](double dx, double dy) {
            // A node already at the corner is reused, so neighbouring plates share an edge:
            // plate(0, 0, 300) and plate(120, 0, 300) have the two nodes at x = 120 in common.
            CNode* n = theModel.nodeAt(x + dx, y + dy, z);
            return n ? n : supported(x + dx, y + dy, z);
        };
        // The corners go round the outline in order; swapping two of them would make the plate
        // cross itself.
        auto* p = new CPlanar(corner(0, 0), corner(120, 0), corner(120, 120), corner(0, 120));
        EXPECT_TRUE(theController.add(p));
        return p;
    }
    // An area that meshes itself into n x n plates, with its meshed plates made (as drawing the
    // model makes them).
    CArea* meshedArea(int n = 2)
    {
        // The outline is a 200 x 200 square from x = 600, well clear of the frame, which ends at x
        // = 240, and of the plates the tests place near the origin.
        CChain edge(ectArea);
        for (auto [x, y] : {std::pair{600.0, 0.0}, {800.0, 0.0}, {800.0, 200.0}, {600.0, 200.0}})
            edge.addPoint(CCoordinate(x, y, 0));
        auto* area = new CArea(edge);
        // This switch decides whether the area counts as a meshed area for the Create item. The
        // table test turns it off to take the area out of play without removing it.
        area->generatesPlates(true);
        CMaterial concrete;
        concrete.type(emtConcrete);
        area->meshMaterial(concrete);
        CAreaMesh mesh;
        // For n = 2 the step is 100, which gives 3 x 3 = 9 points and 4 plates. For n = 1 it is
        // 200, with 4 points and a single plate.
        const double step = 200.0 / n;
        // The points are stored row by row with i running fastest, so point (i, j) has the
        // zero-based index j * (n + 1) + i. The plate corners below depend on this order.
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i)
                mesh.points.emplace_back(600.0 + step * i, step * j, 0.0);
        // Each plate names its four corners by point index, round its outline. For n = 2, the
        // plate at i = 0, j = 1 gets 3, 4, 7 and 6.
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                mesh.plates.push_back(
                    {j * (n + 1) + i, j * (n + 1) + i + 1, (j + 1) * (n + 1) + i + 1, (j + 1) * (n + 1) + i});
        area->mesh(mesh);
        EXPECT_TRUE(theController.add(area));
        // This lock and unlock pair stands in for drawing. It has to follow the adding of the area
        // and come before the meshed plates are counted.
        theModel.meshed_lockData();
        theModel.meshed_unlockData();
        EXPECT_EQ(theModel.meshed_planars(), n * n);
        return area;
    }
    static CDesignGroup* group(const char* name, std::initializer_list<CMember*> members)
    {
        auto* g = new CDesignGroup(name, 6);
        // The members go in before the group is added, so the controller judges the complete group
        // and the reason for a refusal ends up in the failure message.
        for (CMember* m : members)
            g->addMember(m);
        QString why;
        EXPECT_TRUE(theController.add(g, &why)) << why.toStdString();
        return g;
    }
    static CDesignMesh* mesh(const char* name, std::initializer_list<CPlanar*> plates, CArea* area = nullptr)
    {
        auto* m = new CDesignMesh(name);
        // An area mesh is tied to its area through the parent and is passed an empty plate list. A
        // mesh of hand-made plates has no parent and lists its plates.
        if (area)
            m->setAreaParent(area);
        for (CPlanar* p : plates)
            m->addPlate(p);
        QString why;
        EXPECT_TRUE(theController.add(m, &why)) << why.toStdString();
        return m;
    }
    static CConnection* waiting(CMember* m)
    {
        // The name comes from the current count, so on an empty list three calls give C1, C2 and
        // C3. The undo test recognises the connections and their places by these names.
        auto* k =
            new CConnection(QStringLiteral("C%1").arg(CConnectionGroup::waitingListCount(false) + 1), ectShear, m);
        EXPECT_TRUE(CConnectionGroup::addToWaitingList(k));
        return k;
    }
    static void selectOnly(std::initializer_list<CData*> objects)
    {
        // Members, plates, design groups, design meshes and waiting connections each keep a
        // selected state that the item updates look at, so a leftover selection in one of them
        // could change the item's text or routing.
        theModel.unSelectEverything();
        theGroupManager.unSelectAll();
        theMeshManager.unSelectAll();
        // The waiting list is counted from 1, so the upper bound is included.
        for (int i = 1; i <= CConnectionGroup::waitingListCount(false); ++i)
            CConnectionGroup::waitingListConnection(i, false)->unSelect();
        for (CData* o : objects)
            o->select();
    }

    // Chooses the item as the menu does: its update handler, then (when enabled) its command.
    void choose(UINT id) { f->OnCommand(MAKEWPARAM(id, 0), 0); }

    // A dead load on the frame and a strength combination of it (made the first time), both
    // analysed.
    void analyse()
    {
        // The cases are made only once, so a test may call this again after its results have gone
        // without adding a second dead load.
        if (theProject.loadCases(lcService) == 0)
            addDesignCases();
        {
            ScriptedMessageBoxes boxes;
            // Whatever the analysis shows gets its default answer. The scope ends this script
            // before the test sets up one of its own.
            boxes.answerDefaults();
            f->commands<CAnalysisCommands>()->OnAnalyzeNow();
        }
        // A failed ASSERT leaves only this helper and not the calling test, which then goes on
        // without results.
        ASSERT_TRUE(theController.designCasesHaveValidResults());
    }
    void addDesignCases()
    {
        auto* dead = new CServiceCase(QStringLiteral("Dead"));
        ASSERT_TRUE(theController.add(dead));
        auto* load = new CNodalLoad;
        // The load acts at the top of the right column and points down, since the frame's height
        // runs along Y and the magnitude is negative.
        load->node(c);
        load->direction(edY);
        load->magnitude(-2.0, 0);
        // The service case is added first because the load is added to it. In the same way the
        // combination is added first, then takes the case, and only then gets a factor for it.
        ASSERT_TRUE(theController.add(dead, load));
        auto* strength = new CFactoredCase(QStringLiteral("1.4D"));
        ASSERT_TRUE(theController.add(strength));
        ASSERT_TRUE(strength->addLoadCase(dead));
        ASSERT_TRUE(strength->factor(dead, 1.4));
        // The strength type is what makes this a combination for design. The checks on the results
        // of the design cases rest on it.
        strength->setCombinationType(cmbStrength);
    }

    CNode *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    CMember *col1 = nullptr, *beam = nullptr, *col2 = nullptr, *brace = nullptr;
};

} // namespace

// Each row arranges what is still ungrouped and what is selected, then compares three views of the
// same decision: the choice function, the state of both Create items and the flags that the update
// left in the routing.
TEST_F(DesignCommandsTest, CreateDesignGroupTakesTheFirstRuleThatMatches)
{
    CPlanar* p1 = plate(0, 0, 300);
    CArea* area = meshedArea();
    CConnection* k = waiting(beam);
    // Bit values, so one number can hold several kinds: members | plates is 3, and testing it
    // against areas (4) gives 0.
    enum Has { members = 1, plates = 2, areas = 4, connections = 8 };
    const struct
    {
        const char* what;
        int free;     // kinds left ungrouped (the others are grouped, or absent for areas and connections)
        int selected; // kinds selected
        ETCreateChoice choice;
    } rows[] = {
        {"members and plates selected: a member group first", members | plates, members | plates, crMemberGroup},
        {"a selected plate", members | plates, plates, crMeshFromPlates},
        {"a selected waiting connection", members | plates | connections, connections, crConnectionsFromSelection},
        {"a selected meshed area", members | areas, areas, crMeshFromArea},
        {"a selected plate and area: neither, so any member", members | plates | areas, plates | areas, crMemberGroup},
        {"nothing selected, a free member", members | plates, 0, crMemberGroup},
        {"nothing selected, a free plate", plates | areas, 0, crMeshFromPlates},
        {"nothing selected, a meshed area", areas | connections, 0, crMeshFromArea},
        {"nothing selected, a waiting connection", connections, 0, crConnectionsFromWaiting},
        {"nothing free", 0, 0, crNothing},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Clearing both managers frees every member and plate, and the row then groups those it
        // wants out of the way. For "a waiting connection" all four members go into All, the plate
        // into Deck, the area stops generating plates, and only the connection is left to choose.
        theGroupManager.clear();
        theMeshManager.clear();
        if (!(r.free & members))
            group("All", {col1, beam, col2, brace});
        if (!(r.free & plates))
            mesh("Deck", {p1});
        area->generatesPlates((r.free & areas) != 0);
        CConnectionGroup::clearWaitingList();
        // The list has just been emptied, so k must be taken anew. Rows that select a connection
        // also have one waiting, so k is never a connection of an earlier row when it is selected
        // below.
        if (r.free & connections)
            k = waiting(beam);
        std::vector<CData*> selection;
        if (r.selected & members)
            selection.push_back(col1);
        if (r.selected & plates)
            selection.push_back(p1);
        if (r.selected & areas)
            selection.push_back(area);
        // The selection is built at run time, while selectOnly takes an initializer list, so it is
        // cleared and made by hand here.
        theModel.unSelectEverything();
        for (CData* o : selection)
            o->select();
        if (r.selected & connections)
            k->select();
        // Stale choices of an earlier menu are overwritten.
        routing().createMeshFromPlates = routing().createMeshFromArea = routing().createConnectionGroupFromSelection =
            routing().createConnectionGroupFromWaiting = true;

        EXPECT_EQ(CreateDesignGroupChoice(), r.choice);
        // Running the update handler is what rewrites the routing, so this must come before
        // routedChoice() and the sum of the flags are read.
        const State s = state(ID_CREATE_DESIGN_GROUP);
        EXPECT_EQ(s.enabled, r.choice != crNothing);
        if (r.choice == crNothing) {
            EXPECT_EQ(s.reason,
                      "Not available because there are no ungrouped elements available to add to a design "
                      "group.");
        } else {
            // Checked only for an enabled item, because routedChoice() reports a member group when
            // no flag is set.
            EXPECT_EQ(routedChoice(), r.choice);
            EXPECT_EQ(int(routing().createMeshFromPlates) + routing().createMeshFromArea
                          + routing().createConnectionGroupFromSelection + routing().createConnectionGroupFromWaiting,
                      r.choice == crMemberGroup ? 0 : 1)
                << "one choice at most";
        }
        EXPECT_EQ(state(ID_CREATE_CONNECTION_GROUP).enabled, s.enabled) << "both items share the routing";
    }
}

// The selected free member would otherwise enable the item, so each refusal comes from the one
// condition under test.
TEST_F(DesignCommandsTest, CreateDesignGroupNeedsAWritableProjectAndADesignModule)
{
    col1->select();
    theProject.mode(pmReadOnly);
    EXPECT_EQ(state(ID_CREATE_DESIGN_GROUP).reason, "Not available because the project is in a 'read only' mode.");
    // The mode goes back to normal first; otherwise the read only reason could hide what the
    // absence of the design software does.
    theProject.mode(pmNormal);
    theController.setDesignSoftware(false, false, false);
    const State s = state(ID_CREATE_DESIGN_GROUP);
    EXPECT_FALSE(s.enabled);
    EXPECT_EQ(s.reason, QString()) << "no reason without a design module";
}

// Which wizard opened is told by its window title alone. Every script has its own scope, so a
// dialog cannot be answered by the script of another step.
TEST_F(DesignCommandsTest, CreateRunsTheWizardOfTheChoice)
{
    CPlanar* p1 = plate(0, 0, 300);
    // Members: the design group wizard; cancelled, nothing is made.
    selectOnly({col1, beam});
    {
        ScriptedDialogs dialogs;
        dialogs.expect("Create New Design Group", ScriptedDialogs::press(IDCANCEL));
        choose(ID_CREATE_DESIGN_GROUP);
    }
    EXPECT_EQ(theGroupManager.groups(false), 0);
    // A plate: the design mesh wizard.
    selectOnly({p1});
    {
        ScriptedDialogs dialogs;
        dialogs.expect("Create New Design Mesh", ScriptedDialogs::press(IDCANCEL));
        choose(ID_CREATE_DESIGN_GROUP);
    }
    // A waiting connection, from the other item: the connection group wizard.
    CConnection* k = waiting(beam);
    selectOnly({k});
    {
        ScriptedDialogs dialogs;
        dialogs.expect("Create New Connection Group", ScriptedDialogs::press(IDCANCEL));
        choose(ID_CREATE_CONNECTION_GROUP);
    }
    // Checked after all three cancelled wizards: no group or mesh was made, and the connection is
    // still waiting.
    EXPECT_EQ(theMeshManager.meshes(false), 0);
    EXPECT_EQ(theConnectionManager.groups(false), 0);
    EXPECT_EQ(CConnectionGroup::waitingListCount(false), 1);
    // A meshed area: a mesh of it, without a wizard.
    CArea* area = meshedArea();
    selectOnly({area});
    // No dialog script is active here, as this choice is carried out at once and the result is
    // found through the mesh's area parent.
    choose(ID_CREATE_DESIGN_GROUP);
    ASSERT_EQ(theMeshManager.meshes(false), 1);
    EXPECT_EQ(theMeshManager.mesh(1, false)->areaParent(), area);
}

// The expected rows follow from the setup: col1, col2 and p1 are grouped, while beam, brace, p2
// and p3 are free. A grouped selection enables Remove and a free one enables Add.
TEST_F(DesignCommandsTest, ItemTextsAndReasonsFollowTheSelection)
{
    CPlanar* p1 = plate(0, 0, 300);
    CPlanar* p2 = plate(120, 0, 300);
    CPlanar* p3 = plate(0, 0, 500);
    // Before any design group or results.
    selectOnly({col1});
    checkRows("no groups, no results",
              {{ID_DESIGN_SELECTED_GROUP, false, "results necessary for design are not available."},
               {ID_ADD_TO_GROUP, false, "there are no valid items selected."},
               {ID_REMOVE_FROM_GROUP, false, "there are no valid items selected."},
               {ID_QUICK_DESIGN_ALL, false,
                "there are no design groups available to design.  Create a design group by first selecting members or "
                "plates in a Design View.",
                "&Quick Design All"},
               {ID_SYNCHRONIZE_DESIGN, false,
                "there are no changes to update or you do not have the design software installed."},
               {ID_MEMBER_UNITY_SUMMARY, false, nullptr}});

    // The rows before this point expect the design items to be refused for lack of results; those
    // in the table need them to be there.
    analyse();
    CDesignGroup* columns = group("Columns", {col1, col2});
    mesh("Deck", {p1});
    // One selected object gives the singular text and two give the plural. With beam, which is in
    // no group, the design item offers "A Member Group" in place of the selected one.
    const struct
    {
        std::vector<CData*> selection;
        std::vector<Row> rows;
    } cases[] = {
        {{col1},
         {{ID_DESIGN_SELECTED_GROUP, true, nullptr, "&Design Selected Group...\tF8"},
          {ID_ADD_TO_GROUP, false, "there are no ungrouped elements available to add to a design group."},
          {ID_REMOVE_FROM_GROUP, true, nullptr, "&Remove Member From Group..."}}},
        {{col1, col2}, {{ID_REMOVE_FROM_GROUP, true, nullptr, "&Remove Members From Group..."}}},
        {{beam},
         {{ID_DESIGN_SELECTED_GROUP, true, nullptr, "&Design A Member Group...\tF8"},
          {ID_ADD_TO_GROUP, true, nullptr, "&Add Member To Group..."},
          {ID_REMOVE_FROM_GROUP, false, "there are no valid items selected."}}},
        {{beam, brace}, {{ID_ADD_TO_GROUP, true, nullptr, "&Add Members To Group..."}}},
        {{p2}, {{ID_ADD_TO_GROUP, true, nullptr, "&Add Plate To Group..."}}},
        {{p2, p3}, {{ID_ADD_TO_GROUP, true, nullptr, "&Add Plates To Group..."}}},
        {{p1}, {{ID_REMOVE_FROM_GROUP, true, nullptr, "&Remove Plate From Group..."}}},
        {{columns},
         {{ID_QUICK_DESIGN_ALL, true, nullptr, "&Quick Design Selected"},
          {ID_ADD_CONNECTIONS_TO_GROUP, false, "there are no valid items selected."},
          {ID_REMOVE_CONNECTIONS_FROM_GROUP, false, "there are no valid items selected."}}},
        {{}, {{ID_QUICK_DESIGN_ALL, true, nullptr, "&Quick Design All"}, {ID_MEMBER_UNITY_SUMMARY, false, nullptr}}},
    };
    for (const auto& k : cases) {
        theModel.unSelectEverything();
        theGroupManager.unSelectAll();
        theMeshManager.unSelectAll();
        for (CData* o : k.selection)
            o->select();
        // The row is labelled with the name of the first selected object. The pointer from
        // constData() is good for this call only, because the temporary byte array lives until the
        // end of the full expression.
        checkRows(k.selection.empty() ? "nothing" : k.selection.front()->name().toUtf8().constData(), k.rows);
    }
    // A waiting connection and a grouped one.
    CConnection* free = waiting(beam);
    selectOnly({free});
    checkRows("a waiting connection", {{ID_ADD_CONNECTIONS_TO_GROUP, true, nullptr, "&Add Connections To Group..."}});
    auto* connections = new CConnectionGroup("Shear tabs");
    connections->addConnection(*waiting(col1));
    ASSERT_TRUE(theController.add(connections));
    selectOnly({connections});
    checkRows("a connection group",
              {{ID_DESIGN_SELECTED_GROUP, true, nullptr, "&Design Selected Connection Group...\tF8"},
               {ID_REMOVE_CONNECTIONS_FROM_GROUP, true, nullptr, "&Remove Connections From Group..."}});
    // The update that checkRows ran for Remove Connections leaves its choice in the routing, where
    // the command will find it.
    EXPECT_TRUE(routing().removeConnections);
}

// The items share one set of routing flags, and a command acts on what the flags say at that
// moment. The test runs updates without their commands to show which update overwrites which flag.
TEST_F(DesignCommandsTest, TheLastWriterBeforeTheChoiceRoutesTheItem)
{
    CPlanar* p1 = plate(0, 0, 300);
    CPlanar* p2 = plate(120, 0, 300);
    group("Columns", {col1});
    mesh("Deck", {p1});
    // The Add update for plates, then the Add Connections update that found waiting connections:
    // Add To Group works on members again.
    selectOnly({p2, waiting(beam)});
    // Only the update handler runs here, so the flag can be read before any command acts on it.
    state(ID_ADD_TO_GROUP);
    EXPECT_TRUE(routing().addPlates);
    state(ID_ADD_CONNECTIONS_TO_GROUP);
    EXPECT_FALSE(routing().addPlates);
    // The Remove update for plates, then Remove Connections with nothing grouped: plates stay chosen;
    // a Remove update with members selected clears the choice.
    selectOnly({p1});
    state(ID_REMOVE_FROM_GROUP);
    EXPECT_TRUE(routing().removePlates);
    state(ID_REMOVE_CONNECTIONS_FROM_GROUP);
    EXPECT_TRUE(routing().removePlates);
    // The grouped plate is still selected; adding a grouped member to the selection is enough to
    // turn the Remove item back to members.
    selectOnly({col1, p1});
    state(ID_REMOVE_FROM_GROUP);
    EXPECT_FALSE(routing().removePlates);
    // Create chose connections from the selection: the command of Add To Group (without its
    // update) adds connections, whatever else is selected.
    selectOnly({CConnectionGroup::waitingListConnection(1, false)});
    state(ID_CREATE_DESIGN_GROUP);
    ASSERT_TRUE(routing().createConnectionGroupFromSelection);
    // Cleared by hand so that the flag left by the Create update alone decides what the command
    // does.
    routing().addPlates = false;
    auto* shear = new CConnectionGroup("Shear tabs");
    ASSERT_TRUE(theController.add(shear));
    // Called directly because choose() would run the item's own update first and could rewrite the
    // routing under test.
    f->commands<CDesignCommands>()->OnAddToGroup();
    EXPECT_EQ(shear->connectionCount(), 1);
    EXPECT_EQ(CConnectionGroup::waitingListCount(false), 0);
}

// First the real controller shows the outcome and its undo, then the recording double shows the
// exact calls behind it.
TEST_F(DesignCommandsTest, AddingMembersIsOneUndoStep)
{
    CDesignGroup* g = group("Frame", {col1});
    theController.clearUndoList();
    selectOnly({beam, col2, col1});
    choose(ID_ADD_TO_GROUP);
    // col1 was there already; beam and col2 join it. The selected col1 is skipped and not added
    // twice, which gives 3.
    EXPECT_EQ(g->members(), 3);
    EXPECT_EQ(g->memberIndex(col1), 1) << "the grouped member stays where it was";
    EXPECT_EQ(theController.undoMenu(), "add members to group");
    theController.undoLastChange();
    EXPECT_EQ(g->members(), 1);
    // An empty undo text after a single undo shows that both members were added in one step.
    EXPECT_EQ(theController.undoMenu(), QString());

    // On the double: one change of the group, with the members' flag, inside one step.
    RecordingController controller;
    // The undo left only col1 in the group, so beam and brace should bring the changed group sent
    // to the controller to 3 members.
    selectOnly({beam, brace});
    choose(ID_ADD_TO_GROUP);
    EXPECT_EQ(controller.calls(),
              (std::vector<std::string>{"startGroupChange:add members to group", "modify", "endGroupChange"}));
    // Calls are counted from 0: entry 0 is the start of the step and entry 1 is the modify.
    EXPECT_EQ(controller.targetAt(1), g);
    EXPECT_EQ(controller.flagsAt(1), std::vector<int>{CDesignGroup::flagMembers});
    ASSERT_NE(controller.sent<CDesignGroup>(1), nullptr);
    EXPECT_EQ(controller.sent<CDesignGroup>(1)->members(), 3);
}

// The cancelled round runs before there are results and the second one after the analysis, so only
// the second can lead to a unity check.
TEST_F(DesignCommandsTest, AddingMembersPicksTheGroupAndChecksItWhenResultsAreValid)
{
    group("Columns", {col1});
    CDesignGroup* beams = group("Beams", {beam});
    // Two groups: the picker asks; cancelled, nothing changes.
    selectOnly({brace});
    {
        ScriptedDialogs dialogs;
        dialogs.expect("Select Group To Add Member(s) To", ScriptedDialogs::press(IDCANCEL));
        choose(ID_ADD_TO_GROUP);
    }
    EXPECT_EQ(beams->members(), 1);
    // Chosen: the group takes the member; with valid design results its unity check runs.
    analyse();
    selectOnly({brace});
    ScriptedDialogs dialogs;
    dialogs.expect("Select Group To Add Member(s) To", [&](QDialog& d) {
        bvtest::selectRows(bvtest::listOf(d, 268), {QStringLiteral("Beams")});
        CDlgItems::click(&d, IDOK);
    });
    ScriptedMessageBoxes boxes;
    // This box is the visible trace of the unity check: the check reaches the design module, which
    // is not installed.
    boxes.expect(kNoModule, IDOK);
    choose(ID_ADD_TO_GROUP);
    EXPECT_EQ(beams->members(), 2);
    EXPECT_TRUE(theController.designCasesHaveValidResults()) << "changing a group keeps the results";
}

// The model, the project and the design groups as written.
static QByteArray groupsAndModel()
{
    // The written bytes serve as a fingerprint: two equal arrays mean that nothing which is saved
    // has changed. Groups are counted from 1.
    obfstream out;
    theModel.write(out);
    theProject.write(out);
    for (int k = 1; k <= theGroupManager.groups(false); ++k)
        theGroupManager.group(k, false)->write(out);
    return out.data();
}

// The steel inspector's "Design Selection:" row shows once the design cases have results; its
// button asks the design module to design the one selected group, which without the module says
// so and changes nothing.
TEST_F(DesignCommandsTest, TheInspectorsDesignSelectionButtonNeedsResultsAndTheModule)
{
    CDesignGroup* beams = group("Beams", {beam});
    group("Columns", {col1, col2});
    selectOnly({beams});
    std::unique_ptr<CInspector> before(CreateInspector(itDesignGroup, nullptr, nullptr));
    ASSERT_TRUE(dynamic_cast<CSteelInspector*>(before.get()));
    EXPECT_FALSE(before->IsRowShown(CSteelInspector::rowDesignSelection)) << "no results yet";
    // The button returns 2 with the row hidden, just as it does further down when it reports the
    // absent module. The return value cannot tell the two apart; the message box does.
    EXPECT_EQ(before->EllipsisPressed(CSteelInspector::rowDesignSelection), 2);

    analyse();
    selectOnly({beams});
    // A second inspector is created because the first was built before the analysis.
    std::unique_ptr<CInspector> i(CreateInspector(itDesignGroup, nullptr, nullptr));
    ASSERT_NE(i, nullptr);
    ASSERT_TRUE(i->IsRowShown(CSteelInspector::rowDesignSelection));
    EXPECT_EQ(i->CellType(CSteelInspector::rowDesignSelection), ctEllipsis);
    // Taken after the analysis and the selection, so a difference could only come from the button.
    const QByteArray model = groupsAndModel();
    ScriptedMessageBoxes boxes;
    boxes.expect(kNoModule, IDOK);
    EXPECT_EQ(i->EllipsisPressed(CSteelInspector::rowDesignSelection), 2);
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_FALSE(i->Apply()) << "the button applies nothing";
    EXPECT_EQ(groupsAndModel(), model);
    EXPECT_TRUE(theController.designCasesHaveValidResults());
}

// The selection spans two groups: frame loses one of three members and stays, while bracing loses
// its only one and has to go.
TEST_F(DesignCommandsTest, RemovingTheLastMemberRemovesTheGroup)
{
    CDesignGroup* frame = group("Frame", {col1, beam, col2});
    CDesignGroup* bracing = group("Bracing", {brace});
    theController.clearUndoList();
    selectOnly({beam, brace});
    choose(ID_REMOVE_FROM_GROUP);
    EXPECT_EQ(frame->members(), 2);
    // memberIndex counts from 1, and 0 means that the member is not in the group.
    EXPECT_EQ(frame->memberIndex(beam), 0);
    EXPECT_EQ(theGroupManager.groups(false), 1) << "the emptied group goes";
    EXPECT_EQ(theController.undoMenu(), "remove members from group");
    theController.undoLastChange();
    // One undo restores both the removed group, in its second place, and the member taken out of
    // frame.
    ASSERT_EQ(theGroupManager.groups(false), 2);
    EXPECT_EQ(theGroupManager.group(2, false)->name(), "Bracing");
    EXPECT_EQ(frame->members(), 3);

    // On the double: the group that keeps members is changed, the emptied one removed, and a
    // refusal ends the step.
    bracing = theGroupManager.group(2, false);
    RecordingController controller;
    selectOnly({beam, brace});
    choose(ID_REMOVE_FROM_GROUP);
    EXPECT_EQ(
        controller.calls(),
        (std::vector<std::string>{"startGroupChange:remove members from group", "modify", "remove", "endGroupChange"}));
    // Entry 1 is the change of frame and entry 2 the removal of bracing. The flag limits the
    // change to the member list.
    EXPECT_EQ(controller.flagsAt(1), std::vector<int>{CDesignGroup::flagMembers});
    EXPECT_EQ(controller.targetAt(2), bracing);
    RecordingController refusing;
    // The first double only recorded its calls, so the groups and the selection are as before and
    // the command can run again. With modify refused, bracing must not be removed, yet the step
    // still has to be closed.
    refusing.refuse("modify");
    choose(ID_REMOVE_FROM_GROUP);
    EXPECT_EQ(refusing.calls(),
              (std::vector<std::string>{"startGroupChange:remove members from group", "modify", "endGroupChange"}));
}

// Each refusal has its own message, and the plate count is checked after the first two to show
// that the mesh was left alone.
TEST_F(DesignCommandsTest, AddingPlatesToAMeshSaysWhyItCannot)
{
    CPlanar* p1 = plate(0, 0, 300);
    CPlanar* p2 = plate(120, 0, 300);
    CPlanar* high = plate(0, 0, 500);
    CDesignMesh* deck = mesh("Deck", {p1});
    const QString offPlane = QStringLiteral(
        "Could not add plates to the selected design mesh. The plates do not all lie in one XY, YZ or ZX plane.");
    const QString refused = QStringLiteral(
        "Plate(s) could not be added. Make sure all plates to be added lie in the same plane as the design mesh.");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(offPlane, IDOK);
        // The plate lies at z = 500 and the mesh at z = 300: each is flat in an XY plane, but not
        // in the same one.
        selectOnly({high});
        choose(ID_ADD_TO_GROUP);
        EXPECT_EQ(boxes.requests().at(0).type & MB_ICONMASK, MB_ICONERROR);
    }
    EXPECT_EQ(deck->plates(), 1);
    {
        RecordingController controller;
        // p2 lies in the plane of the mesh and passes the command's own check, so only the
        // controller's refusal can bring up the second message.
        controller.refuse("modify");
        ScriptedMessageBoxes boxes;
        boxes.expect(refused, IDOK);
        selectOnly({p2});
        choose(ID_ADD_TO_GROUP);
        // The modify is entry 0 here: for a single mesh the command makes the change without
        // opening a group of changes around it.
        EXPECT_EQ(controller.flagsAt(0), std::vector<int>{CDesignMesh::flagPlates});
    }
    EXPECT_EQ(deck->plates(), 1);
    {
        // The routing chose plates, but none that is free is selected any more.
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("No ungrouped plate elements were selected to add to the design mesh."), IDOK);
        selectOnly({p1});
        // The flag is planted and the command called directly, since the item's update would see
        // that p1 is grouped already and not choose it.
        routing().addPlates = true;
        f->commands<CDesignCommands>()->OnAddToGroup();
    }
    selectOnly({p2});
    choose(ID_ADD_TO_GROUP);
    EXPECT_EQ(deck->plates(), 2);
    EXPECT_TRUE(deck->holdsPlate(p2));

    // A mesh of an area takes no plates made by hand.
    theMeshManager.clear();
    mesh("Slab mesh", {}, meshedArea());
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("You may not add manual plates to a 'meshed area' design mesh."), IDOK);
    // This plate is also out of the area's plane at z = 0, so the message shows that the kind of
    // mesh is checked before the plane.
    selectOnly({high});
    choose(ID_ADD_TO_GROUP);
}

// The mesh is given no plate directly, only its area. The area's one meshed plate must still count
// as grouped, which a look at listed plates alone would not find.
TEST_F(DesignCommandsTest, ThePlateOfAOnePlateAreaMeshCountsAsGrouped)
{
    CArea* slab = meshedArea(1);
    EXPECT_FALSE(HasGroupedElements(eePlanar, false));
    mesh("Slab mesh", {}, slab);
    EXPECT_TRUE(HasGroupedElements(eePlanar, false));
    EXPECT_TRUE(HasMeshedArea(false));
}

TEST_F(DesignCommandsTest, RemovingPlatesAndConnections)
{
    CPlanar* p1 = plate(0, 0, 300);
    CPlanar* p2 = plate(120, 0, 300);
    CDesignMesh* deck = mesh("Deck", {p1, p2});
    // The plates are taken out one at a time, 2 to 1 to 0, to show that the mesh survives the
    // first removal and not the last.
    selectOnly({p1});
    choose(ID_REMOVE_FROM_GROUP);
    EXPECT_EQ(deck->plates(), 1);
    selectOnly({p2});
    choose(ID_REMOVE_FROM_GROUP);
    EXPECT_EQ(theMeshManager.meshes(false), 0) << "the emptied mesh goes";

    // A selected connection leaves its group; an automatic group left empty goes, one made by the
    // user stays.
    auto* automatic = new CConnectionGroup("Auto");
    automatic->setAutomatic(true);
    automatic->addConnection(*waiting(col1));
    auto* own = new CConnectionGroup("Own");
    own->addConnection(*waiting(col2));
    // The connections were made through the waiting list. It is emptied so that only grouped
    // connections are left to be selected and removed.
    CConnectionGroup::clearWaitingList();
    ASSERT_TRUE(theController.add(automatic));
    ASSERT_TRUE(theController.add(own));
    theController.clearUndoList();
    // Both groups lose their only connection in the same command, so the automatic mark is the one
    // thing that can explain why just one of them remains.
    selectOnly({automatic->connection(1), own->connection(1)});
    choose(ID_REMOVE_CONNECTIONS_FROM_GROUP);
    ASSERT_EQ(theConnectionManager.groups(false), 1);
    EXPECT_EQ(theConnectionManager.group(1, false), own);
    EXPECT_EQ(own->connectionCount(), 0);
    EXPECT_EQ(theController.undoMenu(), "remove connection(s) from group");
}

// The same group and selection are tried twice. Between the tries only the group's type and its
// automatic mark change, so the type accounts for the different outcome.
TEST_F(DesignCommandsTest, AddingConnectionsTakesThoseTheGroupAccepts)
{
    auto* moment = new CConnectionGroup("Moment");
    moment->type(ectMoment);
    ASSERT_TRUE(theController.add(moment));
    CConnection* shear = waiting(beam);
    selectOnly({shear});
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("No connections were added.  Make sure and select a connection group that is "
                                    "consistent with the connection you want to add."),
                     IDOK);
        choose(ID_ADD_CONNECTIONS_TO_GROUP);
    }
    EXPECT_EQ(moment->connectionCount(), 0);
    EXPECT_EQ(CConnectionGroup::waitingListCount(false), 1) << "the refused connection keeps waiting";
    // Now the type matches the waiting shear connection, which is still selected, so the command
    // can run without a new selection. The group keeps its name, Moment.
    moment->type(ectShear);
    moment->setAutomatic(true);
    theController.clearUndoList();
    choose(ID_ADD_CONNECTIONS_TO_GROUP);
    EXPECT_EQ(moment->connectionCount(), 1);
    EXPECT_FALSE(moment->isAutomatic()) << "a group the user added to is the user's";
    EXPECT_EQ(CConnectionGroup::waitingListCount(false), 0);
    EXPECT_EQ(theController.undoMenu(), "add connection to connection group");
}

TEST_F(DesignCommandsTest, UndoPutsGroupedConnectionsBackOnTheWaitingList)
{
    // Connections leave the waiting list for a group, by Add Connections To Group or by the
    // connection group wizard's Finish, in the command's undo step: undo brings them back in their
    // places, redo groups them again.
    struct Row
    {
        const char* what;
        // Runs the command and returns the group, so both ways of grouping go through the same
        // checks below.
        std::function<CConnectionGroup*()> group; // the group that takes them
        const char* undoLabel;
    };
    const Row rows[] = {
        {"Add Connections To Group",
         [this] {
             auto* shear = new CConnectionGroup("Shear tabs");
             EXPECT_TRUE(theController.add(shear));
             // The empty group must exist before the command. Clearing the list keeps its creation
             // out of the step under test, so undo empties this group but does not remove it.
             theController.clearUndoList();
             choose(ID_ADD_CONNECTIONS_TO_GROUP);
             return shear;
         },
         "add connection to connection group"},
        {"the connection group wizard's Finish",
         [this] {
             ScriptedDialogs dialogs;
             dialogs.expect("Create New Connection Group", [](QDialog& d) { CDlgItems::click(&d, ID_WIZFINISH); });
             choose(ID_CREATE_CONNECTION_GROUP);
             // The managers were cleared at the start of the row, so the new group is number 1.
             return theConnectionManager.group(1, false);
         },
         "Add Connection Group"},
    };
    const auto waitingNames = [] {
        QStringList out;
        for (int i = 1; i <= CConnectionGroup::waitingListCount(false); ++i)
            out << CConnectionGroup::waitingListConnection(i, false)->name();
        return out;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        theConnectionManager.clear();
        CConnectionGroup::clearWaitingList();
        CConnection* c1 = waiting(beam);
        waiting(col1);
        CConnection* c3 = waiting(beam);
        // The first and the third are taken and C2 stays behind. If undo merely appended them, the
        // list would read C2, C1, C3, so the names show that their places are kept.
        selectOnly({c1, c3});
        theController.clearUndoList();

        CConnectionGroup* group = row.group();
        ASSERT_NE(group, nullptr);
        // The name is kept because undo may take the group away. From here on the group is looked
        // up by name and not through the pointer.
        const QString name = group->name();
        EXPECT_EQ(group->connectionCount(), 2);
        EXPECT_EQ(waitingNames(), QStringList{"C2"});
        EXPECT_EQ(theController.undoMenu(), row.undoLabel);

        ASSERT_TRUE(theController.undoLastChange());
        EXPECT_EQ(waitingNames(), (QStringList{"C1", "C2", "C3"})) << "back in their places";
        EXPECT_EQ(CConnectionGroup::waitingListConnection(1, false), c1) << "the connection itself";
        EXPECT_EQ(CConnectionGroup::waitingListConnection(3, false)->member(), beam);
        const CConnectionGroup* undone = theConnectionManager.group(name);
        // Both outcomes are allowed: the group that existed before is left with no connections,
        // while the wizard's group is gone altogether and counts as 0.
        EXPECT_EQ(undone ? undone->connectionCount() : 0, 0);
        EXPECT_EQ(theController.undoMenu(), QString()) << "one step";

        ASSERT_TRUE(theController.redoLastUndo());
        ASSERT_NE(theConnectionManager.group(name), nullptr);
        EXPECT_EQ(theConnectionManager.group(name)->connectionCount(), 2);
        EXPECT_EQ(waitingNames(), QStringList{"C2"});
    }
}

// Before the analysis both design items must refuse. Afterwards the progress title tells how many
// groups a run covers, although without a module no group gets designed.
TEST_F(DesignCommandsTest, QuickDesignNeedsResultsOfTheDesignCases)
{
    group("Columns", {col1, col2});
    CDesignGroup* beams = group("Beams", {beam});
    group("Bracing", {brace});
    // A design combination without results: the item says so, and the command refuses with the
    // long message, designing nothing.
    auto* strength = new CFactoredCase(QStringLiteral("1.2D"));
    ASSERT_TRUE(theController.add(strength));
    strength->setCombinationType(cmbStrength);
    EXPECT_EQ(state(ID_QUICK_DESIGN_ALL).reason,
              "Not available because results necessary for design are not available.");
    EXPECT_EQ(state(ID_DESIGN_SELECTED_GROUP).reason,
              "Not available because results necessary for design are not available.");
    {
        ScriptedMessageBoxes boxes;
        // Two boxes are expected, one for each of the two commands.
        boxes.expect(QString::fromLatin1(kDesignCasesWithoutResults), IDOK);
        boxes.expect(QString::fromLatin1(kDesignCasesWithoutResults), IDOK);
        // Called directly, because choose() does not reach the command of a disabled item, and the
        // command's own refusal is what is tested.
        f->commands<CDesignCommands>()->OnQuickDesignAll();
        f->commands<CDesignCommands>()->OnDesignSelectedGroup();
        EXPECT_EQ(boxes.requests().at(0).type & MB_ICONMASK, MB_ICONEXCLAMATION);
    }
    // Removed so that analyse() finds only its own 1.4D combination among the design cases.
    ASSERT_TRUE(theController.remove(strength));

    // With results: one selected group still counts every group; the design calls answer that no
    // design module is installed.
    analyse();
    // The progress windows are shown, so that their titles can be read.
    struct ProgressWindows
    {
        // The member initializer runs before the constructor's body, so the old setting is saved
        // before it is changed. The destructor puts it back even when a failed assertion leaves
        // the test.
        bool was = ProgressDialogWindowsEnabled();
        ProgressWindows() { SetProgressDialogWindowsEnabled(true); }
        ~ProgressWindows() { SetProgressDialogWindowsEnabled(was); }
    } windows;
    // No selection and a single selected group both give all 3 groups; only from two selected
    // groups on does the run narrow to the selection, here to 2.
    const struct
    {
        std::vector<CDesignGroup*> selected;
        const char* title;
    } rows[] = {
        {{}, "Quick Design 3 Groups"},
        {{beams}, "Quick Design 3 Groups"},
        {{beams, theGroupManager.group(1, false)}, "Quick Design 2 Groups"},
    };
    for (const auto& r : rows) {
        theGroupManager.unSelectAll();
        for (CDesignGroup* g : r.selected)
            g->select();
        BoxesOverProgress boxes;
        boxes.expect(kNoModule, IDOK);
        choose(ID_QUICK_DESIGN_ALL);
        EXPECT_EQ(boxes.progressTitles, QStringList{QString::fromLatin1(r.title)});
    }
    // Every run must have closed its progress dialog, even though it ended with a refusal.
    EXPECT_FALSE(IsProgressDialogActive(0));
    // Design Selected Group: the groups of the selected members.
    selectOnly({beam});
    BoxesOverProgress boxes;
    boxes.expect(kNoModule, IDOK);
    choose(ID_DESIGN_SELECTED_GROUP);
    EXPECT_EQ(boxes.progressTitles, QStringList{QStringLiteral("Designing 0 Group")});
}

TEST_F(DesignCommandsTest, SynchronizeAsksBeforeItDestroysResultsAndPutsThePreferenceBack)
{
    CDesignGroup* beams = group("Beams", {beam});
    // A design chose another section than the beam has.
    beams->setCheckResults(QStringLiteral("W12X26"), true);
    ASSERT_TRUE(theGroupManager.hasDesignChanged());
    EXPECT_TRUE(state(ID_SYNCHRONIZE_DESIGN).enabled);
    ini.desktop().warnResults = true;
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Results will be destroyed and you will need to re-analyze if you continue.  Is "
                                    "that what you want to do?"),
                     IDNO);
        // The flag does not silence the warning about results, which has a preference of its own.
        // It must also be dropped when the user answers No.
        routing().syncWithoutAsking = true;
        choose(ID_SYNCHRONIZE_DESIGN);
        EXPECT_EQ(boxes.requests().at(0).caption, "Corvane");
    }
    EXPECT_TRUE(ini.desktop().warnResults);
    EXPECT_FALSE(routing().syncWithoutAsking) << "the choice of Quick Design holds for one run";
    ini.desktop().warnResults = false;
    // The answer was No, so the changed design is still there. The item is now disabled by the
    // missing software alone.
    theController.setDesignSoftware(false, false, false);
    EXPECT_EQ(state(ID_SYNCHRONIZE_DESIGN).reason,
              "Not available because there are no changes to update or you do not have the design software installed.");
}

// The question depends on whether results existed before the new sections went in. The first row
// must come first, as it relies on no analysis having been run yet.
TEST_F(DesignCommandsTest, SynchronizeOffersToAnalyseWithTheQuestionForTheResultsThereWere)
{
    const QString fresh = QStringLiteral("Would you like to analyze now to see design checks?");
    const QString again =
        QStringLiteral("Results have been removed.  Would you like to re-analyze now and update the design checks?");
    ini.desktop().warnResults = false;
    const struct
    {
        bool analysedBefore;
        bool withoutAsking; // as Quick Design leaves it
        const QString* question;
        int answer;
    } rows[] = {
        {false, false, &fresh, IDNO},
        {true, false, &again, IDYES},
        {true, false, &again, IDNO},
        {true, true, nullptr, 0},
    };
    CDesignGroup* beams = group("Beams", {beam});
    for (const auto& r : rows) {
        SCOPED_TRACE(r.question ? r.question->toStdString() : "without asking");
        if (r.analysedBefore)
            analyse();
        // The beam and its group have the columns' section again, and a design chose another.
        for (CMember* m : {static_cast<CMember*>(beam), static_cast<CMember*>(beams)})
            for (int end : {1, 2})
                m->property(col1->property(end), end);
        beams->setCheckResults(QStringLiteral("W12X26"), true);
        ASSERT_TRUE(theGroupManager.hasDesignChanged());
        routing().syncWithoutAsking = r.withoutAsking;
        {
            ScriptedMessageBoxes boxes;
            // The expected question is scripted before the defaults, so it gets the row's answer
            // and the defaults take only the boxes that follow.
            if (r.question)
                boxes.expect(*r.question, r.answer);
            boxes.answerDefaults(); // what the analysis may show
            choose(ID_SYNCHRONIZE_DESIGN);
            // The defaults would quietly answer an unwanted question, so the boxes are searched to
            // make sure it was not asked.
            if (!r.question)
                for (const auto& request : boxes.requests())
                    EXPECT_NE(request.text, again);
        }
        // The new section is taken over in every row; the answer decides only about the analysis.
        EXPECT_EQ(beam->property(1).name(), "W12X26");
        EXPECT_FALSE(routing().syncWithoutAsking);
        // Without a question the analysis runs at once, as it does after Yes, so results are valid
        // in both cases. After No there are none.
        EXPECT_EQ(theController.hasValidResults(-1), !r.question || r.answer == IDYES)
            << "the new sections are analysed only when the user agrees";
    }
}

TEST_F(DesignCommandsTest, MemberUnitySummaryShowsTheUnityTable)
{
    EXPECT_FALSE(state(ID_MEMBER_UNITY_SUMMARY).enabled) << "needs a later design module";
    beam->select();
    // Called directly, since the item is disabled and choose() would not get to the command.
    f->commands<CDesignCommands>()->OnMemberUnitySummary();
    const CReport& shown = f->windows().activeGraphicFrame()->reportView()->report();
    EXPECT_EQ(shown.name(), "Member Unity Summary");
    EXPECT_EQ(shown.elementOption(eeMember), 1);
    // The count is asserted before the first object is fetched. Report objects are counted from 0,
    // unlike the groups and meshes of the managers.
    ASSERT_EQ(shown.objects(), 1);
    const auto* table = dynamic_cast<const CReportTable*>(shown.object(0));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->code(), kMemberUnitySummaryTable);
}
