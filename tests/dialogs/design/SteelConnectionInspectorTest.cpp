// The connection-group inspector: its ten rows for one group and for several, the name as the
// only edit (applied with its copy flag only), and the design and report actions with and without
// the connection design module and the results the design criteria ask for.
#include "DesignInspectorSupport.h"

#include "QMTData/ConnectionGroup.h"
#include "QMTData/ConnectionManager.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "common/RecordingController.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/design/SteelConnectionInspector.h"

#include <gtest/gtest.h>

namespace {

using CI = CSteelConnectionInspector;
using bvtest::shownRows;
using bvtest::typeInto;
using Calls = std::vector<std::string>;

// Builds connection groups through theController, so that the inspector finds them in
// theConnectionManager. A test calls connections, then selectOnly, then loaded: the inspector
// takes its groups from the selection, which has to stand before Load runs.
class ConnectionInspectorTest : public bvtest::DesignInspectorTest
{
protected:
    // The design software flags sit in theController, which outlives a test. One test turns the
    // third flag on; without this reset the next test would start with that module present.
    void TearDown() override
    {
        theController.setDesignSoftware(false, false, false);
        DesignInspectorTest::TearDown();
    }
    // Connections are named after the group and alternate between m1 and m2: "C1" with count 3
    // gets C1-1 on m1, C1-2 on m2 and C1-3 on m1.
    CConnectionGroup* connections(const char* name, int tool, int count, bool weak = false)
    {
        auto* g = new CConnectionGroup(name);
        g->type(tool);
        g->setWeakAxisSupportMember(weak);
        for (int k = 0; k < count; ++k)
            g->addConnection(CConnection(QStringLiteral("%1-%2").arg(name).arg(k + 1), tool, k % 2 ? m2 : m1));
        QString why;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
        // method returns the group.
        EXPECT_TRUE(theController.add(g, &why)) << why.toStdString();
        return g;
    }
    static void selectOnly(std::initializer_list<CConnectionGroup*> groups)
    {
        // Group numbers start at 1, so the loop includes the count itself. Clearing first makes
        // the selection exactly the list passed in, whatever earlier steps selected.
        for (int i = 1; i <= theConnectionManager.groups(false); ++i)
            theConnectionManager.group(i, false)->unSelect();
        for (CConnectionGroup* g : groups)
            g->select();
    }
    static std::unique_ptr<CI> loaded()
    {
        auto i = std::make_unique<CI>();
        i->Load();
        return i;
    }
};

TEST_F(ConnectionInspectorTest, OneGroupShowsItsRows)
{
    CConnectionGroup* g = connections("C1", ectShear, 2);
    selectOnly({g});
    auto i = loaded();
    struct Row
    {
        int row;
        const char* label;
        ETCellType cell;
        QString value;
        unsigned help;
    };
    // The type and shape texts are read from the group, so the table holds whatever names the
    // model gives them; the other texts are fixed.
    const Row rows[] = {
        {1, "Information", ctSection, "", 20770},
        {2, "  Group Name", ctText, "C1", 21141},
        {3, "  Connection Type", ctReadOnly, g->typeName().trimmed(), 21142},
        {4, "  Connection Count", ctReadOnly, "2", 20770},
        {5, "  Shape", ctReadOnly, g->memberShapeName(), 20770},
        {6, "  Connection Axis", ctReadOnly, "Strong", 21147},
        {7, "  Design Status", ctReadOnly, "Not Designed", 20770},
        {8, "Actions", ctSection, "", 20770},
        {9, "  Design...", ctEllipsis, "No Design Cases", 21143},
        {10, "  Report...", ctReadOnly, "N.A.", 21144},
    };
    EXPECT_EQ(i->Count(), 1);
    EXPECT_EQ(i->RowCount(false), 10);
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "row " << r.row);
        EXPECT_EQ(i->RowLabel(r.row), QString::fromLatin1(r.label));
        EXPECT_EQ(i->CellType(r.row), r.cell);
        EXPECT_EQ(i->RowValue(r.row), r.value);
        EXPECT_EQ(i->HelpId(r.row), r.help);
        EXPECT_TRUE(i->IsRowShown(r.row));
        EXPECT_EQ(i->DropCount(r.row), -1);
        // A section answers 0 while it is expanded and 1 once collapsed; a row with nothing to
        // check answers -1.
        EXPECT_EQ(i->CheckState(r.row), r.cell == ctSection ? 0 : -1);
    }

    // A service case with results makes design cases.
    auto* dead = new CServiceCase("Dead");
    theProject.add(dead);
    // A case that exists but was never analyzed does not count, which is also why row 9 reads "No
    // Design Cases".
    EXPECT_FALSE(CI::HasDesignCases()) << "no results yet";
}

TEST_F(ConnectionInspectorTest, SeveralGroupsShowWhatTheyShareAndNoActions)
{
    CConnectionGroup* first = connections("C1", ectShear, 2);
    // Differs from the first group in name, count (3 against 2) and axis, but not in type. The
    // differing rows read "Varies", while type and status still show the common value.
    CConnectionGroup* second = connections("C2", ectShear, 3, true);
    selectOnly({first, second});
    auto i = loaded();
    EXPECT_EQ(i->Count(), 2);
    EXPECT_EQ(i->RowValue(CI::rowName), "Varies");
    EXPECT_EQ(i->CellType(CI::rowName), ctReadOnly);
    EXPECT_EQ(i->RowValue(CI::rowType), first->typeName().trimmed());
    EXPECT_EQ(i->RowValue(CI::rowConnections), "Varies");
    EXPECT_EQ(i->RowValue(CI::rowAxis), "Varies");
    EXPECT_EQ(i->RowValue(CI::rowStatus), "Not Designed");
    EXPECT_EQ(i->RowValue(CI::rowDesign), "N.A.");
    EXPECT_EQ(i->CellType(CI::rowDesign), ctReadOnly) << "one design never stands for several groups";
    EXPECT_EQ(i->RowValue(CI::rowReport), "N.A.");
    EXPECT_EQ(i->CellType(CI::rowReport), ctReadOnly);
    bvtest::RecordingController controller;
    // 2 is the value of IDCANCEL: pressing the button of a row that is read-only for several
    // groups runs nothing.
    EXPECT_EQ(i->EllipsisPressed(CI::rowDesign), 2);
    EXPECT_FALSE(typeInto(*i, CI::rowName, "One"));
    EXPECT_FALSE(i->Apply()) << "nothing edited, nothing applied";
    EXPECT_TRUE(controller.calls().empty());
}

TEST_F(ConnectionInspectorTest, RenamingAppliesTheNameOnlyAndUndoTakesItBack)
{
    CConnectionGroup* g = connections("C1", ectShear, 2);
    selectOnly({g});
    auto i = loaded();
    {
        // The recorder lives in this block only. Once it is gone, the rename below reaches the
        // real controller and can be undone.
        bvtest::RecordingController controller;
        ASSERT_TRUE(typeInto(*i, CI::rowName, "C1")) << "the same name is taken again";
        EXPECT_TRUE(i->Apply());
        EXPECT_EQ(controller.calls(), Calls{"modify"});
        bvtest::expectFlags(controller, 0, {1});
    }
    // The first apply was only recorded, so the inspector is loaded again to start the next edit
    // from the group as the model holds it.
    i->Load();
    ASSERT_TRUE(typeInto(*i, CI::rowName, "Beam shear"));
    EXPECT_TRUE(i->Apply());
    EXPECT_EQ(g->name(), "Beam shear");
    EXPECT_EQ(g->connectionCount(), 2);
    ASSERT_TRUE(theController.undoLastChange());
    // Looked up by its old name instead of through g, so the check does not depend on undo keeping
    // the same object.
    EXPECT_NE(theConnectionManager.group(QStringLiteral("C1")), nullptr);
    EXPECT_FALSE(typeInto(*i, CI::rowName, "")) << "a group needs a name";
}

TEST_F(ConnectionInspectorTest, SectionsCollapseForEveryLaterInspector)
{
    CConnectionGroup* g = connections("C1", ectShear, 1);
    selectOnly({g});
    auto i = loaded();
    // False although the section does collapse: the return value tells whether there is an edit to
    // apply, and collapsing is none.
    EXPECT_FALSE(i->SetCheck(CI::rowActions, 1));
    EXPECT_EQ(i->CheckState(CI::rowActions), 1);
    auto later = loaded();
    // Collapsing Actions hides rows 9 and 10 but keeps its header, row 8. Collapsing Information
    // as well leaves just the two headers, 1 and 8.
    EXPECT_EQ(shownRows(*later), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(later->SetCheck(CI::rowInformation, 1));
    EXPECT_EQ(shownRows(*later), (std::set<int>{1, 8}));
}

TEST_F(ConnectionInspectorTest, DesignWithoutTheModuleSaysSoAndChangesNothing)
{
    CConnectionGroup* g = connections("C1", ectShear, 1);
    selectOnly({g});
    auto i = loaded();
    const QByteArray before = bvtest::modelSnapshot();
    bvtest::ScriptedMessageBoxes boxes;
    boxes.expect(CI::NoConnectionModule, IDOK);
    EXPECT_EQ(i->EllipsisPressed(CI::rowDesign), 2);
    EXPECT_EQ(bvtest::modelSnapshot(), before);
    EXPECT_EQ(i->EllipsisPressed(CI::rowReport), 2) << "no report without the module";
}

TEST_F(ConnectionInspectorTest, DesignNeedsTheResultsTheCriteriaAskFor)
{
    // With the third flag on, the design button gets past the missing-module message and goes on
    // to check the results.
    theController.setDesignSoftware(false, false, true);
    CConnectionGroup* g = connections("C1", ectShear, 1);
    selectOnly({g});
    auto i = loaded();
    struct Case
    {
        const char* name;
        int results; // the design criteria's connection results
        const char* message;
    };
    const Case cases[] = {
        {"service results, none analyzed", 0, CI::NoServiceResults},
        {"factored results, no strength combination", 1, CI::NoStrengthResults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        theProject.designCriteria().connectionResults = c.results;
        // A new script for each case, so that a box expected by one case cannot stand in for the
        // next.
        bvtest::ScriptedMessageBoxes boxes;
        boxes.expect(c.message, IDOK);
        EXPECT_EQ(i->EllipsisPressed(CI::rowDesign), 2);
    }
    auto* lrfd = new CFactoredCase("LRFD");
    lrfd->setCombinationType(cmbStrength);
    theProject.add(lrfd);
    // The strength combination now exists but has no results, so it yields no design load case and
    // the message stays the same.
    EXPECT_EQ(theProject.designLoadCases(1, true), 0);
    bvtest::ScriptedMessageBoxes boxes;
    // The criteria still hold 1 from the last pass of the loop, hence the strength message and not
    // the service one.
    boxes.expect(CI::NoStrengthResults, IDOK);
    EXPECT_EQ(i->EllipsisPressed(CI::rowDesign), 2) << "a combination without results";
}

} // namespace
