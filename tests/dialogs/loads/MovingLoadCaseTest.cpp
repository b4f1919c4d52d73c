// The moving load case dialog and the truck dialog, driven as the user drives them: rows of the
// member list selected, trucks made and edited, OK or Cancel pressed; the controller's calls
// recorded, or, where undo and the Load Case Manager matter, the program's own controller.
#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/MovingLoadManager.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "QMTData/Truck.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/entry/LoadCaseEntries.h"
#include "dialogs/framework/BVListCtrl.h"
#include "dialogs/framework/PropertySheet.h"
#include "dialogs/loads/AdvCasePage.h"
#include "dialogs/loads/CaseListPage.h"
#include "dialogs/loads/MovingLoadCaseDlg.h"
#include "dialogs/loads/TruckDialog.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <gtest/gtest.h>

using bvtest::RecordingController;
using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

using Dlg = CMovingLoadCaseDlg;
using Truck = CTruckDialog;

// The cast gives null when the control is missing or is of another class. selectMembers stops on
// that null, while selectedMembers uses the pointer unchecked.
CBVListCtrl* memberList(QDialog& d)
{
    return qobject_cast<CBVListCtrl*>(CDlgItems::find(&d, Dlg::IDC_MEMBERS));
}

// Selects exactly the rows of the members named (the user clicks and shift-clicks them).
void selectMembers(QDialog& d, const QStringList& names)
{
    // The ASSERT macros can be used here because the helper returns void. A failure leaves this
    // helper but not the dialog step that called it, so that step runs on with the old selection.
    CBVListCtrl* list = memberList(d);
    ASSERT_NE(list, nullptr);
    // Each row is written, not just the named ones. State 0 under the LVIS_SELECTED mask deselects
    // a row, so the new selection replaces the previous one. A name with no row in the list is
    // passed over silently, and the order of the names has no effect.
    for (int row = 0; row < list->GetItemCount(); ++row)
        list->SetItemState(row, names.contains(list->GetItemText(row, 0)) ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

// Walks the selected rows from the top, so the names come back in row order whatever order they
// were picked in. Starting from -1 includes row 0, and a negative result ends the walk.
QStringList selectedMembers(QDialog& d)
{
    QStringList names;
    CBVListCtrl* list = memberList(d);
    for (int row = list->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list->GetNextItem(row, LVNI_SELECTED))
        names << list->GetItemText(row, 0);
    return names;
}

// The names are returned in combo order, which the truck tests compare exactly: the standard
// trucks first, then the user trucks.
QStringList truckEntries(QDialog& d)
{
    QStringList names;
    auto* combo = qobject_cast<QComboBox*>(CDlgItems::find(&d, Dlg::IDC_TRUCK));
    for (int i = 0; i < combo->count(); ++i)
        names << combo->itemText(i);
    return names;
}

// Picks a truck by its text, not by a fixed index, because indices shift when user trucks are
// renamed or deleted. An unknown name fails the check and leaves the selection as it was.
void chooseTruck(QDialog& d, const QString& name)
{
    auto* combo = qobject_cast<QComboBox*>(CDlgItems::find(&d, Dlg::IDC_TRUCK));
    const int at = combo->findText(name);
    ASSERT_GE(at, 0) << name.toStdString();
    EXPECT_TRUE(CDlgItems::choose(&d, Dlg::IDC_TRUCK, at));
}

// Reads the axle list as displayed text, top to bottom, so a comparison with axleText checks the
// order of the rows as well as their values.
QStringList axleRows(QDialog& d)
{
    QStringList rows;
    auto* list = qobject_cast<QListWidget*>(CDlgItems::find(&d, Truck::IDC_AXLES));
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

// The user types an axle and presses "Add axle load >>".
void addAxle(QDialog& d, const QString& magnitude, const QString& offset)
{
    // Both fields are filled before the button is pressed, since the press reads them. The click
    // is expected to succeed even for an axle that the dialog then refuses with a message, so
    // callers check the rows or the message boxes to see whether it was added.
    CDlgItems::type(&d, Truck::IDC_MAGNITUDE, magnitude);
    CDlgItems::type(&d, Truck::IDC_OFFSET, offset);
    EXPECT_TRUE(CDlgItems::click(&d, Truck::IDC_ADD_AXLE));
}

// Builds the expected row through the same Units reports the program has, so the tests don't
// hard-code a number format. Lengths are held in inches, hence the factor 12: 14 ft is reported
// from 168. Trimming drops any padding around the two numbers.
QString axleText(double kips, double feet)
{
    return Units::report(unForce, kips).trimmed() + " @ " + Units::report(unLength, feet * 12.0).trimmed();
}

// A new two-axle truck named name, typed into the truck dialog and accepted.
ScriptedDialogs::Step newTruck(const QString& name)
{
    // The name is captured by value because the step runs later, when the truck dialog opens, and
    // by then the caller's argument is gone.
    return [name](QDialog& t) {
        CDlgItems::type(&t, Truck::IDC_NAME, name);
        addAxle(t, "-8 kip", "0");
        addAxle(t, "-32 kip", "14 ft");
        EXPECT_TRUE(CDlgItems::click(&t, IDOK));
    };
}

// A space frame along X: nodes 0..3 in a line (members M1, M2, M3 in a chain), a member R from
// node 4 back to node 3 (its axis against the chain) and a member B bending up from node 3.
class MovingLoadCase : public testing::Test
{
protected:
    // Besides the frame, this resets state that outlives a test: copy flags, sort directions, the
    // manager's state and the case counter. Without the counter at 1, a test expecting "Moving
    // Case 1" would depend on which tests ran before it. The project is opened first because nodes
    // and members are added to it.
    void SetUp() override
    {
        theController.openNewProject();
        theController.modify(esSpaceFrame);
        CData::resetCopyFlags();
        Dlg::resetSortDirections();
        LoadCaseManagerState::reset();
        MovingCaseCounter() = 1;
        // Nodes 0 to 4 stand 120 apart on the X axis. Their positions in the vector are the
        // indices that member() takes, so inserting a node here would rewire the frame.
        for (double x : {0.0, 120.0, 240.0, 360.0, 480.0}) {
            nodes.push_back(new CNode(x, 0, 0));
            ASSERT_TRUE(theController.add(nodes.back()));
        }
        // Node 5 lies 120 to the side of node 3 in Y, so B leaves the chain at a right angle.
        nodes.push_back(new CNode(360.0, 120.0, 0));
        ASSERT_TRUE(theController.add(nodes.back()));
        // The order matters: movingCase and several tests take members[0] to members[2] to be M1
        // to M3.
        member("M1", 0, 1);
        member("M2", 1, 2);
        member("M3", 2, 3);
        // Start and end are swapped compared with the chain, from X = 480 back to 360. R is in
        // line with M3 and shares node 3, so its direction is the one thing that spoils a chain
        // with it.
        member("R", 4, 3);
        member("B", 3, 5);
        for (CMember* m : members)
            m->unSelect();
    }
    // The copy flags are cleared here as well as in SetUp, so a test that sets them leaves nothing
    // behind for tests outside this fixture.
    void TearDown() override
    {
        CData::resetCopyFlags();
        theController.closeProject();
    }
    // a is the start node and b the end node, which sets the direction of the member's local axis.
    // The member is recorded only after the controller has accepted it.
    void member(const char* name, int a, int b)
    {
        auto* m = new CMember(nodes[std::size_t(a)], nodes[std::size_t(b)]);
        m->name(QString::fromLatin1(name));
        ASSERT_TRUE(theController.add(m));
        members.push_back(m);
    }
    // A moving case on M1..M3 with a user truck, made without the dialog.
    CServiceCase* movingCase(const QString& name, bool ignored)
    {
        // The case is fully built before it goes to the controller, so adding it is a single
        // change. Callers that want to record calls create their RecordingController afterwards,
        // which keeps this add out of the record.
        auto* lc = new CServiceCase(name);
        lc->ignoreFlag(ignored);
        CTruck truck(trHS15);
        for (int i = 0; i < 3; ++i) {
            // The name comes from the dialog's own function, so the stored loads look like those
            // that an accepted dialog would have made.
            auto* load = new CMovingLoad(Dlg::movingLoadName(name, *members[std::size_t(i)]), *members[std::size_t(i)]);
            load->setTruck(truck);
            load->setReversible(true);
            lc->add(load);
        }
        // EXPECT is used instead of ASSERT because an ASSERT cannot stand in a function that
        // returns a value. The same holds in userTruck.
        EXPECT_TRUE(theController.add(lc));
        return lc;
    }
    // Registers a truck with one axle of -10 at offset 0 directly with the moving load manager,
    // without the controller. The order of calls fixes the truck's place: the first one made is
    // number 1, the second number 2.
    static CTruck* userTruck(const QString& name, double laneLoad)
    {
        auto* t = new CTruck(trUser);
        t->name(name);
        t->addAxleLoad(-10.0, 0.0);
        t->uniformLoad(laneLoad);
        EXPECT_TRUE(theMovingLoadManager.addTruck(t));
        return t;
    }
    std::vector<CNode*> nodes;
    std::vector<CMember*> members;
};

// --- the truck dialog --------------------------------------------------------------------------

TEST_F(MovingLoadCase, AxlesAreKeptInOrderOfOffsetAndRemovedBySelection)
{
    CTruck truck(trUser);
    truck.name(QStringLiteral("Lorry"));
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    // The two refusals are scripted in the order they will occur: first the axle of zero
    // magnitude, then the second axle at 10 ft.
    boxes.expect("You must specify a magnitude which is not zero to add this axle.", IDOK);
    boxes.expect("You cannot add this axle because one already exists at this offset.", IDOK);
    dialogs.expect("New Truck", [&](QDialog& d) {
        EXPECT_FALSE(CDlgItems::isEnabled(&d, Truck::IDC_REMOVE)) << "nothing selected to remove";
        // The offsets are typed as 14, 0 and 10 ft and must be listed as 0, 10 and 14, so neither
        // appending nor prepending would pass.
        addAxle(d, "-20 kip", "14 ft");
        addAxle(d, "-5 kip", "0");
        addAxle(d, "-10 kip", "10 ft");
        EXPECT_EQ(axleRows(d), (QStringList{axleText(-5, 0), axleText(-10, 10), axleText(-20, 14)}));
        addAxle(d, "0", "20 ft");
        addAxle(d, "-3 kip", "10 ft");
        EXPECT_EQ(axleRows(d).size(), 3) << "refused axles are not added";
        auto* list = qobject_cast<QListWidget*>(CDlgItems::find(&d, Truck::IDC_AXLES));
        // The first and last rows are selected, leaving a gap. Removing by index from the top
        // would shift the last row after the first removal, so this checks that exactly the axle
        // at 10 ft survives.
        list->item(0)->setSelected(true);
        list->item(2)->setSelected(true);
        EXPECT_TRUE(CDlgItems::click(&d, Truck::IDC_REMOVE));
        EXPECT_EQ(axleRows(d), QStringList{axleText(-10, 10)});
        // An offset smaller than the remaining one shows that the order is still kept after a
        // removal: 4 ft becomes axle 1 at 48 in, and 10 ft becomes axle 2 at 120 in.
        addAxle(d, "-4 kip", "4 ft");
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    CTruckDialog dialog(nullptr, &truck, true);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Axles are numbered from 1 in the truck, unlike the list rows above, which count from 0.
    ASSERT_EQ(truck.axleLoads(), 2);
    EXPECT_DOUBLE_EQ(truck.getAxleLoad(1)->offset, 48.0);
    EXPECT_DOUBLE_EQ(truck.getAxleLoad(1)->magnitude, -4.0);
    EXPECT_DOUBLE_EQ(truck.getAxleLoad(2)->offset, 120.0);
    EXPECT_EQ(truck.name(), "Lorry");
}

// OK checks the name, then that no other user truck has it, then that the truck carries
// something; a refusal leaves the dialog open and the truck as it was.
TEST_F(MovingLoadCase, TruckOkChecksInOrder)
{
    // "Taken" is registered first and "Mine" second, which makes "Mine" truck number 2. That
    // number is passed to the dialog below for the edited cases.
    userTruck(QStringLiteral("Taken"), 0.0);
    CTruck* edited = userTruck(QStringLiteral("Mine"), 0.5);
    struct Case
    {
        const char* what;
        bool isNew;
        const char* name;
        bool axle;
        const char* lane;
        // A "?" stands for a refusal whose wording is not checked: some message must be answered,
        // but its text is left open.
        const char* message; // null: accepted
    };
    // Cases with two faults at once prove the order of the checks. An empty name on an empty truck
    // must give the name message, and "Taken" without any load must give the duplicate message,
    // not the one about loads.
    const Case cases[] = {
        {"empty name", true, "", false, "0", "Please specify a unique truck name."},
        {"empty name before an empty truck", false, "", false, "0", "Please specify a unique truck name."},
        {"new truck, taken name", true, "Taken", true, "0",
         "The truck name you used has already been used.  You must supply a unique name."},
        {"edited truck, another's name", false, "Taken", true, "0",
         "The truck name you used has already been used.  You must supply a unique name."},
        {"name checked before the loads", true, "Taken", false, "0",
         "The truck name you used has already been used.  You must supply a unique name."},
        {"no axle, no lane load", true, "Fresh", false, "0",
         "You must specify either an axle load or have a nonzero lane load."},
        {"no axle, a lane load", true, "Fresh", false, "0.64 kip/ft", nullptr},
        {"edited truck keeps its own name", false, "Mine", true, "0", nullptr},
        {"bad lane load", true, "Fresh", true, "heavy", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dialog works on a local truck. For an edit it is a copy of "Mine", so the registered
        // truck keeps its values and each case starts from the same state.
        CTruck truck(trUser);
        if (!c.isNew)
            truck = *edited;
        const CTruck before = truck;
        ScriptedDialogs dialogs;
        ScriptedMessageBoxes boxes;
        if (c.message && QString::fromLatin1(c.message) != "?")
            boxes.expect(QString::fromLatin1(c.message), IDOK);
        else if (c.message)
            boxes.answer(IDOK);
        dialogs.expect(c.isNew ? "New Truck" : "Edit Truck", [&](QDialog& d) {
            CDlgItems::setText(&d, Truck::IDC_NAME, QString::fromLatin1(c.name));
            // An edited truck arrives with the axle from userTruck. It is removed first, so that
            // the case's axle flag alone decides whether the truck has one.
            if (!c.isNew) {
                auto* list = qobject_cast<QListWidget*>(CDlgItems::find(&d, Truck::IDC_AXLES));
                list->selectAll();
                CDlgItems::click(&d, Truck::IDC_REMOVE);
            }
            if (c.axle)
                addAxle(d, "-12 kip", "0");
            CDlgItems::type(&d, Truck::IDC_LANE_LOAD, QString::fromLatin1(c.lane));
            CDlgItems::click(&d, IDOK);
            if (c.message) {
                EXPECT_TRUE(d.isVisible() || d.result() != IDOK) << "the dialog stays open";
                // A refused OK doesn't end the modal loop, so the step must cancel, or DoModal
                // would not return.
                CDlgItems::click(&d, IDCANCEL);
            }
        });
        // The last argument is the truck's number in the manager, 0 for a new one. With 2, "Mine"
        // is not counted as a clash with itself, while "Taken", number 1, still is.
        CTruckDialog dialog(nullptr, &truck, c.isNew, c.isNew ? 0 : 2);
        const int result = int(dialog.DoModal());
        EXPECT_EQ(result, c.message ? IDCANCEL : IDOK);
        if (c.message) {
            // The name is compared separately, so the check doesn't depend on whether isEqual
            // covers it.
            EXPECT_TRUE(truck.isEqual(before)) << "a refused truck is unchanged";
            EXPECT_EQ(truck.name(), before.name());
        } else {
            EXPECT_EQ(truck.name(), QString::fromLatin1(c.name));
        }
    }
}

// --- the member chain --------------------------------------------------------------------------

// The status, OK and "Loaded Member(s)" follow the selection: a valid chain names the members
// that OK would load, in travel order; any other selection loads none.
TEST_F(MovingLoadCase, ChainStatusFollowsTheSelection)
{
    struct Case
    {
        const char* what;
        QStringList members;
        QString status;
        bool ok;
        QString loaded;
    };
    const QString invalid =
        "Please select a valid chain of members. (The selected members may have a discontinuity, may "
        "not be 'straight', or may have reversed local axes.)";
    // The cases run one after another in the same open dialog, so each also tests the change from
    // the previous selection, such as a valid chain turning into a broken one. M1 with M3 leaves a
    // gap between nodes 1 and 2. R and B both touch M3, and fail by direction and by angle.
    const std::vector<Case> cases = {
        {"connected",
         {"M1", "M2", "M3"},
         "3 members are selected to receive the load. (They form a valid load chain.)",
         true,
         "M1, M2, M3"},
        {"connected, picked out of order",
         {"M3", "M1", "M2"},
         "3 members are selected to receive the load. (They form a valid load chain.)",
         true,
         "M1, M2, M3"},
        {"broken", {"M1", "M3"}, invalid, false, "none"},
        {"two in a row",
         {"M2", "M3"},
         "2 members are selected to receive the load. (They form a valid load chain.)",
         true,
         "M2, M3"},
        {"reversed", {"M2", "M3", "R"}, invalid, false, "none"},
        {"bent", {"M2", "M3", "B"}, invalid, false, "none"},
        {"one member",
         {"M2"},
         "Just 1 member is selected to receive the load, which does not work in Brevant.  You will need to load "
         "multiple members (or split this member into parts).",
         false,
         "none"},
        {"none", {}, "No members are selected. Please select the members to receive the load.", false, "none"},
    };
    RecordingController controller;
    ScriptedDialogs dialogs;
    dialogs.expect("Moving Load Case", [&](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_LOADED), "none");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            selectMembers(d, c.members);
            EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_STATUS), c.status);
            EXPECT_EQ(CDlgItems::isEnabled(&d, IDOK), c.ok);
            EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_LOADED), c.loaded);
        }
        CDlgItems::click(&d, IDCANCEL);
    });
    // The entry function returns 1 when the case was accepted, 2 when it was cancelled or the
    // controller refused it, and 0 when there was no case to edit. The tests below rely on the
    // same codes.
    EXPECT_EQ(MovingCaseDialog(nullptr, edNew, nullptr), 2);
    EXPECT_TRUE(controller.calls().empty());
}

TEST_F(MovingLoadCase, MovingLoadNamesAndLoadedMembersText)
{
    // The case name is padded on the left to ten characters: "Bridge" has six and gets four
    // spaces. A name of exactly ten gets none, and a longer one is not cut.
    const struct
    {
        QString caseName;
        QString expected;
    } names[] = {
        {"Bridge", "    Bridge:M2"},
        {"Ten chars!", "Ten chars!:M2"},
        {"A longer case name", "A longer case name:M2"},
    };
    for (const auto& n : names)
        EXPECT_EQ(Dlg::movingLoadName(n.caseName, *members[1]), n.expected);

    // No members gives the word "none", and three names are shown in full. With four, the first
    // three are followed by an ellipsis.
    const struct
    {
        std::vector<QString> members;
        QString expected;
    } loaded[] = {
        {{}, "none"},
        {{"M1", "M2", "M3"}, "M1, M2, M3"},
        {{"Girder-1", "Girder-2", "Girder-3", "Girder-4"}, "Girder-1, Girder-2, Girder-3, ..."},
    };
    for (const auto& l : loaded)
        EXPECT_EQ(Dlg::loadedMembersText(l.members), l.expected);
}

// --- the entry function ------------------------------------------------------------------------

TEST_F(MovingLoadCase, NewCaseIsOneChainOfLoadsNamedAfterTheCase)
{
    // While this object exists the dialog's calls are recorded here, so the test can inspect the
    // case that was sent.
    RecordingController controller;
    ScriptedDialogs dialogs;
    // The first run is cancelled: its number goes to the next case.
    dialogs.expect("Moving Load Case", [](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_NAME), "Moving Case 1");
        CDlgItems::click(&d, IDCANCEL);
    });
    dialogs.expect("Moving Load Case", [](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_NAME), "Moving Case 1");
        EXPECT_EQ(CDlgItems::checkState(&d, Dlg::IDC_INCLUDE), BST_CHECKED) << "a new case is analysed";
        EXPECT_FALSE(CDlgItems::isEnabled(&d, Dlg::IDC_DIRECTION));
        EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_DIRECTION), "FY");
        // The rows are named out of order on purpose; the loads checked below must still run M1,
        // M2, M3.
        selectMembers(d, {"M3", "M1", "M2"});
        chooseTruck(d, CTruck(trHS15).name());
        CDlgItems::setCheckState(&d, Dlg::IDC_REVERSIBLE, BST_CHECKED);
        // The name is changed last, after members and truck are chosen. Load names built any
        // earlier than OK would still carry "Moving Case 1".
        CDlgItems::type(&d, Dlg::IDC_NAME, "Lane 1");
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    // The case made uses its number up.
    dialogs.expect("Moving Load Case", [](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_NAME), "Moving Case 2");
        CDlgItems::click(&d, IDCANCEL);
    });
    // The scripted dialogs are used up in the order they were expected, so these three calls match
    // cancel, accept, cancel. The counter moves only on the accepted one.
    EXPECT_EQ(MovingCaseDialog(nullptr, edNew, nullptr), 2);
    EXPECT_EQ(MovingCaseDialog(nullptr, edNew, nullptr), 1);
    EXPECT_EQ(MovingCaseDialog(nullptr, edNew, nullptr), 2);
    // One "add" for three runs shows that the cancelled ones sent nothing, and that the case goes
    // over whole, not load by load.
    ASSERT_EQ(controller.calls(), std::vector<std::string>{"add"});
    const auto* made = controller.sent<CServiceCase>(0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Lane 1");
    EXPECT_FALSE(made->ignoreFlag());
    ASSERT_EQ(made->movingLoads(), 3);
    // Loads are numbered from 1 and the fixture's members from 0, hence the i - 1.
    for (int i = 1; i <= 3; ++i) {
        const CMovingLoad* load = made->movingLoad(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(load->member(), members[std::size_t(i - 1)]) << "in travel order";
        EXPECT_EQ(load->name(), "    Lane 1:M" + QString::number(i)) << "named after the name typed in this OK";
        EXPECT_EQ(load->truck().type(), trHS15);
        EXPECT_TRUE(load->reversible());
        EXPECT_EQ(load->direction(), edY);
    }
}

TEST_F(MovingLoadCase, EditShowsTheCaseAndRenamesItsLoads)
{
    CServiceCase* excluded = movingCase(QStringLiteral("Span"), true);
    // Both passes can start from the same stored case because the recording controller notes the
    // change without applying it. The second pass therefore still finds "Span" with three loads.
    for (const bool refuse : {false, true}) {
        SCOPED_TRACE(refuse ? "refused" : "accepted");
        RecordingController controller;
        if (refuse)
            controller.refuse("modify");
        ScriptedDialogs dialogs;
        dialogs.expect("Moving Load Case", [](QDialog& d) {
            EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_NAME), "Span");
            EXPECT_EQ(CDlgItems::checkState(&d, Dlg::IDC_INCLUDE), BST_UNCHECKED) << "shown as stored";
            EXPECT_EQ(selectedMembers(d), (QStringList{"M1", "M2", "M3"}));
            EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_LOADED), "M1, M2, M3");
            EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_TRUCK), CTruck(trHS15).name());
            EXPECT_EQ(CDlgItems::checkState(&d, Dlg::IDC_REVERSIBLE), BST_CHECKED);
            CDlgItems::type(&d, Dlg::IDC_NAME, "Span B");
            selectMembers(d, {"M2", "M3"});
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        // A change refused by the controller is reported as 2, just like a cancel, although OK was
        // pressed and the call was made.
        EXPECT_EQ(MovingCaseDialog(nullptr, edEdit, excluded), refuse ? 2 : 1);
        ASSERT_EQ(controller.calls(), std::vector<std::string>{"modify"});
        EXPECT_EQ(controller.targetAt(0), excluded);
        const auto* sent = controller.sent<CServiceCase>(0);
        ASSERT_NE(sent, nullptr);
        EXPECT_TRUE(sent->ignoreFlag()) << "OK leaves an excluded case excluded";
        EXPECT_EQ(sent->name(), "Span B");
        // The shorter selection replaces the three loads with two, and both take the new name:
        // "Span B" has six characters, so four spaces precede it.
        ASSERT_EQ(sent->movingLoads(), 2);
        EXPECT_EQ(sent->movingLoad(1)->name(), "    Span B:M2");
        EXPECT_EQ(sent->movingLoad(2)->name(), "    Span B:M3");
        EXPECT_EQ(excluded->movingLoads(), 3) << "only the controller changes the case";
    }
    // No dialog is scripted here: editing without a case must return 0 before any window opens.
    ScriptedDialogs none;
    EXPECT_EQ(MovingCaseDialog(nullptr, edEdit, nullptr), 0);
}

// A selection that is not one chain cannot be accepted: OK is disabled and, pressed anyway,
// refused with the path message; nothing reaches the controller.
TEST_F(MovingLoadCase, BrokenChainIsRefusedAndChangesNothing)
{
    RecordingController controller;
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    boxes.expect("Please select members that form a valid moving load path.", IDOK);
    dialogs.expect("Moving Load Case", [](QDialog& d) {
        selectMembers(d, {"M1", "M3"});
        EXPECT_FALSE(CDlgItems::isEnabled(&d, IDOK));
        // The handler is called directly because the button is disabled. This reaches the check
        // inside OK itself, which must hold even if the button's state were wrong.
        static_cast<CDialog&>(d).OnOK();
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    EXPECT_EQ(MovingCaseDialog(nullptr, edNew, nullptr), 2);
    EXPECT_TRUE(controller.calls().empty());
}

// --- trucks kept from the case dialog ----------------------------------------------------------

TEST_F(MovingLoadCase, EveryUserTruckCanBeEditedAndDeleted)
{
    userTruck(QStringLiteral("First"), 0.1);
    userTruck(QStringLiteral("Second"), 0.2);
    RecordingController controller;
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    // The names are read from trucks built on the spot, so the test doesn't repeat their text. In
    // the combo the HS20 truck comes before the HS15 one.
    const QString standard1 = CTruck(trHS20).name(), standard2 = CTruck(trHS15).name();
    dialogs.expect("Moving Load Case", [&](QDialog& d) {
        EXPECT_EQ(truckEntries(d), (QStringList{standard1, standard2, "First", "Second"}));
        chooseTruck(d, standard2);
        EXPECT_FALSE(CDlgItems::isEnabled(&d, Dlg::IDC_EDIT_TRUCK)) << "standard trucks are not edited";
        EXPECT_FALSE(CDlgItems::isEnabled(&d, Dlg::IDC_DELETE_TRUCK));
        chooseTruck(d, "First");
        EXPECT_TRUE(CDlgItems::isEnabled(&d, Dlg::IDC_EDIT_TRUCK)) << "the first user truck too";
        // Renamed to the other truck's name: refused; then to a free one.
        EXPECT_TRUE(CDlgItems::click(&d, Dlg::IDC_EDIT_TRUCK));
        // The renamed truck moves to the end of the list: "First" stood before "Second", while
        // "Primo" comes after it. The selection follows the truck to its new place.
        EXPECT_EQ(truckEntries(d), (QStringList{standard1, standard2, "Second", "Primo"}));
        EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_TRUCK), "Primo");
        // One axle comes from userTruck and the other is the -6 kip axle added in the edit step,
        // which makes two.
        EXPECT_TRUE(CDlgItems::text(&d, Dlg::IDC_TRUCK_TEXT).startsWith("# Axles: 2\n"));
        chooseTruck(d, "Second");
        EXPECT_TRUE(CDlgItems::click(&d, Dlg::IDC_DELETE_TRUCK));
        EXPECT_EQ(truckEntries(d), (QStringList{standard1, standard2, "Primo"}));
        // "Second" was entry 2, counting from 0, so the selection falls back to entry 1, the last
        // standard truck.
        EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_TRUCK), standard2) << "the entry before it";
        chooseTruck(d, "Primo");
        EXPECT_TRUE(CDlgItems::click(&d, Dlg::IDC_DELETE_TRUCK));
        EXPECT_EQ(truckEntries(d), (QStringList{standard1, standard2}));
        CDlgItems::click(&d, IDCANCEL);
    });
    // This step runs nested, while the case dialog's step is still inside its click on the edit
    // button. It is registered further down but before MovingCaseDialog is called, which is what
    // counts.
    dialogs.expect("Edit Truck", [](QDialog& t) {
        EXPECT_EQ(CDlgItems::text(&t, Truck::IDC_NAME), "First");
        CDlgItems::type(&t, Truck::IDC_NAME, "Second");
        // This OK is refused because "Second" is taken. The dialog stays open, so the next lines
        // go on in the same window with a free name.
        CDlgItems::click(&t, IDOK);
        CDlgItems::type(&t, Truck::IDC_NAME, "Primo");
        addAxle(t, "-6 kip", "9 ft");
        EXPECT_TRUE(CDlgItems::click(&t, IDOK));
    });
    boxes.expect("The truck name you used has already been used.  You must supply a unique name.", IDOK);
    boxes.expect("Are you sure you want to delete this truck?", IDYES);
    boxes.expect("Are you sure you want to delete this truck?", IDYES);
    EXPECT_EQ(MovingCaseDialog(nullptr, edNew, nullptr), 2);
    EXPECT_EQ(theMovingLoadManager.truckCount(), 0) << "truck changes stand even when the case is cancelled";
    EXPECT_TRUE(controller.calls().empty());
}

// Trucks are changed outside undo: each change marks the project as needing saving.
TEST_F(MovingLoadCase, TruckChangesMarkTheProjectChanged)
{
    // A second new project is needed because SetUp has already added nodes and members, which are
    // changes themselves. The fixture's node and member pointers belong to the earlier project and
    // are not used in this test.
    theController.openNewProject();
    ASSERT_TRUE(theController.isProjectSaved());
    ScriptedDialogs dialogs;
    dialogs.expect("Moving Load Case", [](QDialog& d) {
        EXPECT_TRUE(CDlgItems::click(&d, Dlg::IDC_ADD_TRUCK));
        // The case is cancelled, so the new truck is the only change that can make the project
        // unsaved.
        CDlgItems::click(&d, IDCANCEL);
    });
    dialogs.expect("New Truck", newTruck(QStringLiteral("Two Axle")));
    EXPECT_EQ(MovingCaseDialog(nullptr, edNew, nullptr), 2);
    EXPECT_EQ(theMovingLoadManager.truckCount(), 1);
    EXPECT_FALSE(theController.isProjectSaved());
}

// The user's way: the Load Case Manager creates the case with a new truck, reopens it, excludes it
// from the analysis, and one undo takes the case back.
TEST_F(MovingLoadCase, CreatedAndExcludedThroughTheManager)
{
    ScriptedDialogs dialogs;
    QImage shot;
    // The page must be made active before it is fetched, since GetActivePage returns whichever
    // page is showing and the cast doesn't check its type.
    const auto onAdvanced = [](QDialog& d) -> CAdvCasePage& {
        auto& sheet = static_cast<CPropertySheet&>(d);
        EXPECT_TRUE(sheet.SetActivePage(3));
        return *static_cast<CAdvCasePage*>(sheet.GetActivePage());
    };
    dialogs.expect("Load Case Manager", [&](QDialog& d) {
        auto& advanced = onAdvanced(d);
        // The click returns only after the nested case and truck dialogs have closed, so the new
        // row can be checked on the next line.
        EXPECT_TRUE(CDlgItems::click(&advanced, CAdvCasePage::IDC_CREATE_MOVING));
        ASSERT_EQ(advanced.list()->GetItemCount(), 1);
        EXPECT_EQ(advanced.list()->GetItemText(0, 0), "Moving Case 1");
        advanced.list()->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_TRUE(CDlgItems::click(&advanced, CAdvCasePage::IDC_MODIFY));
        // The row is selected again before the second Modify, so the step doesn't depend on the
        // selection surviving the first one.
        advanced.list()->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_TRUE(CDlgItems::click(&advanced, CAdvCasePage::IDC_MODIFY));
        // The manager is closed with Cancel, yet the case is expected to remain in the project:
        // its changes were made when the inner dialogs were accepted.
        CDlgItems::click(&d, IDCANCEL);
    });
    dialogs.expect("Moving Load Case", [](QDialog& d) {
        selectMembers(d, {"M1", "M2", "M3"});
        EXPECT_TRUE(CDlgItems::click(&d, Dlg::IDC_ADD_TRUCK));
        EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_TRUCK), "Two Axle");
        EXPECT_TRUE(CDlgItems::isEnabled(&d, Dlg::IDC_EDIT_TRUCK));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    dialogs.expect("New Truck", newTruck(QStringLiteral("Two Axle")));
    // The first reopening excludes the case and accepts; the second finds it excluded, so the flag
    // has made the round trip through the project.
    dialogs.expect("Moving Load Case", [&](QDialog& d) {
        EXPECT_EQ(selectedMembers(d), (QStringList{"M1", "M2", "M3"}));
        EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_TRUCK), "Two Axle");
        EXPECT_EQ(CDlgItems::checkState(&d, Dlg::IDC_INCLUDE), BST_CHECKED);
        CDlgItems::setCheckState(&d, Dlg::IDC_INCLUDE, BST_UNCHECKED);
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    dialogs.expect("Moving Load Case", [&](QDialog& d) {
        EXPECT_EQ(CDlgItems::checkState(&d, Dlg::IDC_INCLUDE), BST_UNCHECKED) << "found excluded on reopening";
        EXPECT_EQ(CDlgItems::text(&d, Dlg::IDC_LOADED), "M1, M2, M3");
        EXPECT_TRUE(CDlgItems::click(&d, Dlg::IDC_EDIT_TRUCK));
        // Pictures are saved only when the environment variable names a directory; an ordinary run
        // skips this.
        const QString screenshots = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
        if (!screenshots.isEmpty()) {
            d.resize(760, 560);
            EXPECT_TRUE(d.grab().save(QDir(screenshots).filePath("moving-load-case.png")));
        }
        CDlgItems::click(&d, IDCANCEL);
    });
    dialogs.expect("Edit Truck", [&](QDialog& t) {
        // The clashing truck is registered while the edit dialog is already open, so the name
        // check has to look at the manager when OK is pressed. Adding it here also keeps it out of
        // the earlier steps.
        userTruck(QStringLiteral("Taken"), 0.3);
        CDlgItems::type(&t, Truck::IDC_NAME, "Taken");
        CDlgItems::click(&t, IDOK);
        const QString screenshots = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
        if (!screenshots.isEmpty())
            EXPECT_TRUE(t.grab().save(QDir(screenshots).filePath("moving-load-truck.png")));
        // Cancelling after the refusal leaves the truck as "Two Axle", which the lookup at the end
        // of the test confirms.
        CDlgItems::click(&t, IDCANCEL);
    });
    ScriptedMessageBoxes boxes;
    boxes.expect("The truck name you used has already been used.  You must supply a unique name.", IDOK);
    EXPECT_EQ(LoadCaseManagerDialog(nullptr), IDCANCEL);

    // The excluded case is still counted here; the same count drops to 0 after the undo below.
    ASSERT_EQ(theProject.movingLoadCases(false), 1);
    auto* lc = static_cast<CServiceCase*>(theProject.loadCase(lcService, 1));
    // The pointer is tested first, so a missing case fails the assertion instead of being read
    // through null.
    ASSERT_TRUE(lc && lc->haveMovingLoads());
    EXPECT_TRUE(lc->ignoreFlag());
    ASSERT_EQ(lc->movingLoads(), 3);
    EXPECT_EQ(lc->movingLoad(1)->truck().name(), "Two Axle");
    EXPECT_EQ(lc->movingLoad(1)->truck().axleLoads(), 2);
    ASSERT_NE(theMovingLoadManager.truck(QStringLiteral("Two Axle")), nullptr);
    // One undo must take back the creation and the later exclusion together. If each inner OK were
    // its own step, the case would still be there and the last count would be 1.
    EXPECT_TRUE(theController.undoLastChange()) << "the manager's run is one undo step";
    EXPECT_EQ(theProject.movingLoadCases(false), 0);
}

} // namespace
