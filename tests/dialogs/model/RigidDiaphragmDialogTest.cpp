// "Select Nodes" and "Rigid Diaphragm" driven as the user drives them: rows picked, headings
// clicked, boxes typed, OK or Cancel pressed.
#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/NodePtrArray.h"
#include "QMTData/RigidDiaphragm.h"
#include "QMTData/Structure.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "common/UnitEntries.h"
#include "dialogs/entry/ModelToolEntries.h"
#include "dialogs/model/NodeListCtrl.h"
#include "dialogs/model/NodeListDlg.h"
#include "dialogs/model/RigidDiaphragmDlg.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <gtest/gtest.h>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;
using bvtest::typed;
using bvtest::unitValue;
using R = CRigidDiaphragmDlg;

namespace {

// Refusal of the node picker, expected for both zero rows and two rows. The two texts below come
// from the diaphragm dialog's own OK, which words the same shortage differently for a simple and
// an advanced diaphragm.
const QString kTooFew = QStringLiteral("You must select at least three nodes!");
const QString kSimpleTooFew = QStringLiteral(
    "There must be three or more nodes in the diaphragm!\n\nMake sure that there are at least three nodes at "
    "the\ncoordinate value you have entered.  You may need to\nenter a different value.");
const QString kAdvancedTooFew = QStringLiteral("There must be three or more nodes in the diaphragm!");

// Each test gets a fresh space-frame project and closes it afterwards, so nodes are numbered from
// 1 again. The tests rely on that: list row r shows model node r + 1 as long as no heading has
// been clicked.
class DiaphragmDialogs : public testing::Test
{
protected:
    void SetUp() override
    {
        theController.openNewProject();
        theController.modify(esSpaceFrame);
        // The sort directions are reset through the class, not through one list, so they outlast a
        // dialog. Without the reset, a heading clicked in one test could turn round the first
        // order seen in the next.
        CNodeListCtrl::resetSortDirections();
    }
    void TearDown() override { theController.closeProject(); }

    static CNode* addNode(const char* name, double x, double y, double z)
    {
        auto* n = new CNode(x, y, z);
        n->name(QString::fromLatin1(name));
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
        // The pointer stays in use after the add: tests move, select and compare the node through
        // it.
        EXPECT_TRUE(theController.add(n));
        return n;
    }
    // A floor of four nodes at Y = 120 and one node below it.
    void floor()
    {
        // The order of adding fixes the list rows used later: N1 to N4 are rows 0 to 3 and N5, the
        // only one off the plane, is row 4. Nodes added after this call start at row 5.
        m_floor[0] = addNode("N1", 0, 120, 0);
        m_floor[1] = addNode("N2", 240, 120, 0);
        m_floor[2] = addNode("N3", 240, 120, 240);
        m_floor[3] = addNode("N4", 0, 120, 240);
        m_below = addNode("N5", 0, 0, 0);
    }
    // Reads the names from the nodes behind the rows in display order, so a comparison covers the
    // row-to-node mapping that selection depends on, not just the painted text.
    static std::vector<QString> names(const CNodeListCtrl& list)
    {
        std::vector<QString> out;
        for (int row = 0; row < list.GetItemCount(); ++row)
            out.push_back(list.nodeAt(row)->name());
        return out;
    }
    // Replaces the selection instead of adding to it: every row is cleared first, then the wanted
    // ones are set. The last argument is the mask, so other state bits of a row stay as they are.
    static void selectRows(CNodeListCtrl& list, std::initializer_list<int> rows)
    {
        for (int row = 0; row < list.GetItemCount(); ++row)
            list.SetItemState(row, 0, LVIS_SELECTED);
        for (int row : rows)
            list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    CNode* m_floor[4] = {};
    CNode* m_below = nullptr;
};

} // namespace

TEST_F(DiaphragmDialogs, NodeListSortsByEachHeadingAndTurnsRoundOnTheNextClick)
{
    // X runs 3, 1, 2, 1.5 in the order of adding, so neither sort order matches the model order
    // and a click that did nothing would be noticed.
    addNode("b", 3, 0, 0);
    addNode("B", 1, 0, 5);
    addNode("a10", 2, 0, 5);
    addNode("a2", 1.5, 0, 1);
    struct Case
    {
        int column; // display position clicked
        // The order after one click on the heading and after a second click on the same heading.
        std::vector<QString> first, second;
    };
    // Names in character-code order (capitals first, "a10" before "a2"); coordinates largest
    // first.
    const Case cases[] = {
        {0, {"B", "a10", "a2", "b"}, {"b", "a2", "a10", "B"}},
        {1, {"b", "a10", "a2", "B"}, {"B", "a2", "a10", "b"}},
    };
    ScriptedDialogs dialogs;
    // The steps are handed over before DoModal, because DoModal does not return until they have
    // ended the dialog.
    dialogs.then([&](QDialog& d) {
        CNodeListCtrl& list = *static_cast<CNodeListDlg&>(d).list();
        EXPECT_EQ(list.GetColumnCount(), 4);
        EXPECT_EQ(list.GetColumnText(0), "  Name  ");
        for (const Case& c : cases) {
            emit list.columnClick(c.column);
            EXPECT_EQ(names(list), c.first) << "column " << c.column;
            emit list.columnClick(c.column);
            EXPECT_EQ(names(list), c.second) << "column " << c.column;
        }
        // B and a10 tie at Z = 5, so their order is left open and only the last row is checked.
        emit list.columnClick(3);
        EXPECT_EQ(names(list).back(), "b"); // Z = 0 last when largest first
        CDlgItems::click(&d, IDCANCEL);
    });
    CNodeListDlg dialog(ecY, CRigidDiaphragm::ms_Tolerance);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(DiaphragmDialogs, SelectNodesTakesThreeOrMoreNodesInOnePlaneOnly)
{
    floor();
    m_floor[2]->y(120.009); // within the tolerance of 0.01
    struct Case
    {
        // Zero-based, while the model numbers its nodes from 1: row 2 is node 3.
        std::vector<int> rows; // list rows in model order
        // Null means that OK is accepted.
        const QString* message;
    };
    const QString offPlane = QStringLiteral("The nodes must all have the same Y coordinate!");
    // The first two cases fail on the count alone. Row 4 is N5 at Y = 0, 120 away from the others.
    // Rows 0 to 2 pass although N3 is at 120.009, since 0.009 is below the tolerance.
    const Case cases[] = {
        {{}, &kTooFew}, {{0, 1}, &kTooFew}, {{0, 1, 4}, &offPlane}, {{0, 1, 2}, nullptr}, {{0, 1, 2, 3}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows.size()) + " rows");
        CNodePtrArray start;
        // N4 is in none of the refused cases, so getting exactly N4 back after Cancel shows that
        // the rows picked in between were dropped.
        start.Add(m_floor[3]);
        ScriptedMessageBoxes boxes;
        if (c.message)
            boxes.expect(*c.message, IDOK);
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            auto& dlg = static_cast<CNodeListDlg&>(d);
            EXPECT_EQ(d.windowTitle(), "Select nodes with the same Y coordinate");
            CNodeListCtrl& list = *dlg.list();
            ASSERT_EQ(list.GetItemCount(), 5);
            EXPECT_EQ(list.GetSelectedCount(), 1u); // the node SetNodes gave
            // Drops the preselected N4. If it stayed, the case {0, 1} would hold three nodes at Y
            // = 120 and would no longer test the count.
            for (int row = 0; row < 5; ++row)
                list.SetItemState(row, 0, LVIS_SELECTED);
            for (int row : c.rows)
                list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
            CDlgItems::click(&d, IDOK);
            if (c.message) {
                // A refused OK leaves the dialog running, so the script has to cancel it or
                // DoModal would not return.
                EXPECT_FALSE(dlg.isEnded());
                CDlgItems::click(&d, IDCANCEL);
            }
        });
        CNodeListDlg dialog(ecY, CRigidDiaphragm::ms_Tolerance);
        dialog.SetNodes(start);
        const int result = int(dialog.DoModal());
        // Read after the dialog has ended but while its object still exists; the result is the
        // same call for OK and Cancel.
        CNodePtrArray out;
        dialog.GetNodes(out);
        if (c.message) {
            EXPECT_EQ(result, IDCANCEL);
            ASSERT_EQ(out.count, 1); // Cancel keeps what SetNodes gave
            EXPECT_EQ(out[1], m_floor[3]);
        } else {
            EXPECT_EQ(result, IDOK);
            ASSERT_EQ(out.count, int(c.rows.size()));
            // The array counts from 1, hence i + 1. Rows 0, 1, 2 must come back as nodes 1, 2, 3
            // in that order.
            for (std::size_t i = 0; i < c.rows.size(); ++i)
                EXPECT_EQ(out[int(i) + 1], theModel.node(c.rows[i] + 1, EScope::All));
        }
    }
}

TEST_F(DiaphragmDialogs, OkChecksTheNameTheNodesAndConflictsInTurn)
{
    floor();
    auto* taken = new CRigidDiaphragm(ecY, 0.0);
    taken->name(QStringLiteral("Roof"));
    taken->defineAsAdvanced();
    // Added after the floor's five nodes, so these three appear as rows 5, 6 and 7 of the picker,
    // which the scripted choice below relies on.
    CNode* roof[3] = {addNode("R1", 0, 360, 0), addNode("R2", 240, 360, 0), addNode("R3", 0, 360, 240)};
    for (CNode* n : roof)
        taken->addNode(n);
    ASSERT_TRUE(theController.add(taken));

    struct Case
    {
        const char* what;
        const char* name;
        bool advanced;
        double coordinate;   // the simple diaphragm's plane
        bool chooseRoof;     // advanced: the roof's nodes, else the floor's three first
        const char* message; // null: accepted
    };
    // Each refused case trips one check and passes those before it. The duplicate name comes with
    // a good coordinate of 120; 60 lies between the floor and N5, where no node is; the advanced
    // case without nodes never presses the choose button; the roof's nodes are enough in number
    // but already taken.
    const Case cases[] = {
        {"duplicate name", "Roof", false, 120, false,
         "There is already a rigid diaphragm in the model named 'Roof'\n\nTwo rigid diaphragms cannot share the same "
         "name."},
        {"no nodes at the coordinate", "Floor", false, 60, false, nullptr},
        {"advanced without nodes", "Floor", true, 0, false, nullptr},
        {"nodes of another", "Floor", true, 0, true,
         "This rigid diaphragm would conflict with the existing one named 'Roof'\n\nTwo rigid diaphragms cannot share "
         "the same nodes."},
        {"simple at the floor", "Floor", false, 120, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case, outside the model, so whatever the dialog writes into it can
        // be told from its starting name and empty node list.
        CRigidDiaphragm given(ecY, 0.0);
        given.name(QStringLiteral("Rigid Diaphragm 1"));
        const QString expected = c.message ? QString::fromLatin1(c.message)
            : c.advanced                   ? kAdvancedTooFew
                                           : kSimpleTooFew;
        // An empty text marks the accepted case, while a null one stands for the too-few-nodes
        // message of the chosen mode. Both have to be told apart before the message is scripted.
        const bool accepted = c.message && !*c.message;
        ScriptedMessageBoxes boxes;
        if (!accepted)
            boxes.expect(expected, IDOK);
        ScriptedDialogs dialogs;
        dialogs.expect("Rigid Diaphragm", [&](QDialog& d) {
            CDlgItems::type(&d, R::IDC_NAME, QString::fromLatin1(c.name));
            if (c.advanced) {
                CDlgItems::click(&d, R::IDC_ADVANCED);
                if (c.chooseRoof)
                    CDlgItems::click(&d, R::IDC_CHOOSE);
            } else {
                CDlgItems::type(&d, R::IDC_COORDINATE, typed(unLength, c.coordinate));
            }
            // Typed in the refused cases too, so that a valid entry is waiting to be written when
            // OK is turned down.
            CDlgItems::type(&d, R::IDC_MASS, typed(unMass, 2.5));
            CDlgItems::click(&d, IDOK);
            if (!accepted) {
                EXPECT_FALSE(static_cast<CDialog&>(d).isEnded());
                CDlgItems::click(&d, IDCANCEL);
            }
        });
        // The picker opens from inside the click on the choose button, while the first script is
        // still running. Its own script must therefore be in place before the diaphragm dialog is
        // started.
        if (c.chooseRoof)
            dialogs.expect("Select nodes with the same Y coordinate", [&](QDialog& d) {
                selectRows(*static_cast<CNodeListDlg&>(d).list(), {5, 6, 7});
                CDlgItems::click(&d, IDOK);
            });
        EXPECT_EQ(RigidDiaphragmDialog(given, nullptr), accepted ? IDOK : IDCANCEL);
        if (accepted) {
            EXPECT_EQ(given.name(), "Floor");
            EXPECT_TRUE(given.simple());
            // Nobody picked these nodes: a simple diaphragm collects what lies at its coordinate.
            // That is N1 to N4 at 120, without N5 at 0 and the roof at 360.
            EXPECT_EQ(given.nodes(), 4);
            EXPECT_DOUBLE_EQ(given.planeCoordinate(), 120.0);
            // The mass has been through text in the box, so it is compared with a small margin.
            EXPECT_NEAR(given.mass(), 2.5, 1e-9);
            EXPECT_DOUBLE_EQ(given.massLocation().y(), 120.0); // the plane's own coordinate
        } else {
            EXPECT_EQ(given.name(), "Rigid Diaphragm 1"); // nothing written back
            EXPECT_EQ(given.nodes(), 0);
        }
    }

    // Editing the roof under its own name passes the name test and does not conflict with itself.
    ScriptedDialogs dialogs;
    dialogs.expect("Rigid Diaphragm", [](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, R::IDC_NAME), "Roof");
        EXPECT_EQ(CDlgItems::text(&d, R::IDC_COUNT), "3 nodes included");
        CDlgItems::type(&d, R::IDC_MASS, typed(unMass, 4.0));
        CDlgItems::click(&d, IDOK);
    });
    // The diaphragm edited here is the one the model holds, so the new mass is read from it
    // directly afterwards.
    EXPECT_EQ(RigidDiaphragmDialog(*taken, nullptr), IDOK);
    EXPECT_NEAR(taken->mass(), 4.0, 1e-9);
    EXPECT_EQ(taken->nodes(), 3);
}

TEST_F(DiaphragmDialogs, UnreadableOrNegativeEntriesAreRefusedAndNothingIsWritten)
{
    floor();
    struct Case
    {
        int box;
        const char* text;
    };
    // "-1" is a readable number, so it tests the range of the mass and not the parsing; the other
    // three cannot be read as numbers.
    const Case cases[] = {{R::IDC_MASS, "abc"}, {R::IDC_MASS, "-1"}, {R::IDC_X, "abc"}, {R::IDC_COORDINATE, "xyz"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Everything else would be accepted: the name is free and four nodes lie at 120. Only the
        // typed entry can cause the refusal.
        CRigidDiaphragm given(ecY, 120.0);
        given.name(QStringLiteral("Floor"));
        given.mass(1.0);
        ScriptedMessageBoxes boxes;
        // The wording is not checked here, only that OK does not end the dialog.
        boxes.answerDefaults();
        ScriptedDialogs dialogs;
        dialogs.expect("Rigid Diaphragm", [&](QDialog& d) {
            EXPECT_TRUE(CDlgItems::type(&d, c.box, QString::fromLatin1(c.text)));
            CDlgItems::click(&d, IDOK);
            EXPECT_FALSE(static_cast<CDialog&>(d).isEnded());
            CDlgItems::click(&d, IDCANCEL);
        });
        EXPECT_EQ(RigidDiaphragmDialog(given, nullptr), IDCANCEL);
        EXPECT_DOUBLE_EQ(given.mass(), 1.0);
        EXPECT_EQ(given.nodes(), 0);
    }
}

TEST_F(DiaphragmDialogs, AdvancedPlaneFollowsTheSelectedNodeAndKeepsTheMassInThePlane)
{
    floor();
    // The three coordinates of N2 all differ, so the value shown tells which axis was read.
    // Selecting has to come before the dialog, which takes its plane from the selected node on
    // opening.
    m_floor[1]->select(); // (240, 120, 0)
    CRigidDiaphragm given(ecY, 0.0);
    given.name(QStringLiteral("Floor"));
    given.defineAsAdvanced();
    ScriptedDialogs dialogs;
    dialogs.expect("Rigid Diaphragm", [&](QDialog& d) {
        // Opened advanced: the selected node's Y is the plane's coordinate; Y is not a location.
        EXPECT_NEAR(unitValue(&d, R::IDC_COORDINATE), 120.0, 1e-6);
        EXPECT_FALSE(CDlgItems::isEnabled(&d, R::IDC_COORDINATE));
        EXPECT_FALSE(CDlgItems::isEnabled(&d, R::IDC_Y));
        EXPECT_TRUE(CDlgItems::isEnabled(&d, R::IDC_X));
        EXPECT_FALSE(CDlgItems::isShown(&d, R::IDC_SMART));
        // Turning the normal from Y to X reads the same node again, so the coordinate goes from
        // 120 to 240. The location across the plane is then fixed at 240 and its box locked, while
        // Y becomes free to edit.
        CDlgItems::choose(&d, R::IDC_PLANE, ecX);
        EXPECT_NEAR(unitValue(&d, R::IDC_COORDINATE), 240.0, 1e-6);
        EXPECT_NEAR(unitValue(&d, R::IDC_X), 240.0, 1e-6);
        EXPECT_FALSE(CDlgItems::isEnabled(&d, R::IDC_X));
        EXPECT_TRUE(CDlgItems::isEnabled(&d, R::IDC_Y));
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(RigidDiaphragmDialog(given, nullptr), IDCANCEL);
    // The plane was switched to X inside the dialog, so an unchanged Y shows that Cancel drops the
    // choice.
    EXPECT_EQ(given.normalDirection(), ecY);
}

// Not a test: with BREVANT_SCREENSHOT_DIR set, saves "Select Nodes" with four floor nodes picked
// (select-nodes.png) and the diaphragm dialog behind it (rigid-diaphragm.png).
TEST_F(DiaphragmDialogs, Screenshot)
{
    const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "BREVANT_SCREENSHOT_DIR not set";
    floor();
    CRigidDiaphragm given(ecY, 120.0);
    given.name(QStringLiteral("Rigid Diaphragm 1"));
    ScriptedDialogs dialogs;
    dialogs.expect("Rigid Diaphragm", [&](QDialog& d) {
        d.show();
        CDlgItems::click(&d, R::IDC_ADVANCED);
        // Returns only after the script below has closed the picker with OK, so the later picture
        // shows the dialog with its nodes chosen.
        CDlgItems::click(&d, R::IDC_CHOOSE);
        CDlgItems::type(&d, R::IDC_MASS, typed(unMass, 50.0));
        // Lets pending layout and paint events run before the window is grabbed.
        QApplication::processEvents();
        EXPECT_TRUE(d.grab().toImage().save(QDir(dir).filePath("rigid-diaphragm.png")));
        CDlgItems::click(&d, IDOK);
    });
    dialogs.expect("Select nodes with the same Y coordinate", [&](QDialog& d) {
        d.show();
        // Row 4 is left out: N5 is off the plane, and OK would be refused.
        selectRows(*static_cast<CNodeListDlg&>(d).list(), {0, 1, 2, 3});
        QApplication::processEvents();
        EXPECT_TRUE(d.grab().toImage().save(QDir(dir).filePath("select-nodes.png")));
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(RigidDiaphragmDialog(given, nullptr), IDOK);
}
