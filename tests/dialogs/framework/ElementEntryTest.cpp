// The common course of the element entry functions, driven as the user drives it: a sheet of one
// page over a scratch node, the model's nodes as the selection, the recording controller as the
// hand-over's answer. One table of mode x selection x controller answer.
#include "dialogs/framework/ElementEntry.h"
#include "BVUser/Controller.h"
#include "QMTData/Ini.h"
#include "QMTData/Model.h"
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/framework/BVPropertyPage.h"
#include "resources/BVDialog/BVDialogModule.h"
#include "toolkit/core/ResourceHandle.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using bvtest::RecordingController;
using bvtest::ScriptedDialogs;

namespace {

using Calls = std::vector<std::string>;

// A page that edits the node's x coordinate; in mode 3 it flags the location only when the user
// changed it.
class NodeXPage : public CBVPropertyPage
{
public:
    enum { IDC_X = 1301 };
    // Declared here and given its contents below the class, because the constructor hands its
    // address to the base page.
    static const int smHelpContext[];

    // The page holds a reference to the node, not a copy, so the node that the entry passes in
    // must outlive the page. What OnApply writes therefore lands directly in the object that is
    // handed over.
    NodeXPage(CNode& node, ETDialog mode)
        : CBVPropertyPage(2201, QStringLiteral("Location"), smHelpContext, "node"), m_node(node), m_mode(mode)
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(SetDlgCtrlID(new QLineEdit(this), IDC_X));
    }
    BOOL OnInitDialog() override
    {
        // The field is filled from the node as it stands when the page opens. That is why a second
        // run after a refusal shows 5: the first run's OnApply already put the typed 5 into the
        // same node.
        SetDlgItemText(IDC_X, QString::number(m_node.x()));
        return TRUE;
    }
    // Text that is not a number returns FALSE before the node or the flag is touched, so a refused
    // page leaves no half-made change behind.
    BOOL OnApply() override
    {
        bool ok = false;
        const double x = GetDlgItemText(IDC_X).toDouble(&ok);
        if (!ok)
            return FALSE;
        // In the two other modes the coordinate is written and flagged even when it is unchanged.
        // With edEditSelected an equal value is skipped: the template shows 2, OK is pressed with
        // 2 still in the field, no flag is set, and the run ends without a modifySelected call.
        if (x != m_node.x() || m_mode != edEditSelected) {
            m_node.x(x);
            CData::setCopyFlag(CCoordinate::flagLocation, true);
        }
        return TRUE;
    }

private:
    CNode& m_node;
    ETDialog m_mode;
};
// The list opens with the edit field's own ID, and a 0 closes it.
const int NodeXPage::smHelpContext[] = {IDC_X, 20410, 0};

// Builds a fresh entry for one run and returns its result. By the table below that is 1 when the
// object was taken, 2 when the user cancelled or a refused new object was given up, and 0 when
// there was nothing to edit and no sheet came up.
int TestNodeDialog(ETDialog mode, CControllerHandOver::ERefusal onRefusal)
{
    TElementEntry<CNode> entry;
    // The order follows the mode values: edNew is 1, edEdit 2 and edEditSelected 3. The caption
    // arrays in the tests carry an empty entry 0 so that they can be indexed by the mode itself.
    entry.captions = {QStringLiteral("New Node"), QStringLiteral("Edit Node"), QStringLiteral("Edit Selected Nodes")};
    // This text comes back in the recorded calls as the part after "startGroupChange:".
    entry.selectionLabel = QStringLiteral("Edit Nodes");
    entry.seed = [] { return theController.lastNode(); };
    // Node numbers count from 1, so this asks for the first node, or for the first selected one
    // when selectedOnly is set.
    entry.first = [](bool selectedOnly) { return theModel.node(1, selectedOnly); };
    // The page gets the node that the entry passes in, not one looked up in the model. This is
    // what lets a test type 5 and still find the model's node at 2.
    entry.pages = [](CNode& node, ETDialog m) {
        TElementEntry<CNode>::Pages pages;
        pages.push_back(std::make_unique<NodeXPage>(node, m));
        return pages;
    };
    entry.onRefusal = onRefusal;
    return entry.run(nullptr, mode);
}

// The first two values both give a model of two nodes and differ only in whether the one at x 2 is
// selected. With emptyModel no node is added at all.
enum ESelection { nothingSelected, secondSelected, emptyModel };

// One run of the sheet: the value it must show, then the value typed (empty: left as shown) and
// the button pressed.
struct SheetRun
{
    double shown;
    const char* typed;
    int button;
};

} // namespace

TEST(ElementEntry, ModeSelectionAndControllerAnswer)
{
    // The recorder joins the call's name and the group label with a colon, so the label set in
    // TestNodeDialog has to match this text.
    const std::string start = "startGroupChange:Edit Nodes";
    // This setting ends only the entry of a new object after a refusal, with result 2 and no
    // second sheet. In both edit modes the sheet comes up again in spite of it, so those cases
    // list two runs.
    const auto stop = CControllerHandOver::StopWhenRefused;
    const auto again = CControllerHandOver::RunAgainWhenRefused;
    struct Case
    {
        const char* what;
        ETDialog mode;
        ESelection selection;
        int refusals; // of the mode's hand-over call
        CControllerHandOver::ERefusal onRefusal;
        std::vector<SheetRun> runs;
        // 1 for taken, 2 for cancelled or given up, 0 when no sheet was shown.
        int result;
        Calls calls;
        // A 0 here means that no object is looked at. It stands in the cases where no call carried
        // one.
        double sentX; // x of the object or template the last call carried
    };
    // The seed is at x 7, the model's nodes at x 1 and 2.
    const Case cases[] = {
        {"new: added", edNew, nothingSelected, 0, stop, {{7, "5", IDOK}}, 1, {"add"}, 5},
        {"new: refused", edNew, secondSelected, 1, stop, {{7, "5", IDOK}}, 2, {"add"}, 5},
        {"new: refused, again",
         edNew,
         nothingSelected,
         1,
         again,
         {{7, "5", IDOK}, {5, "6", IDOK}},
         1,
         {"add", "add"},
         6},
        {"new: cancelled", edNew, nothingSelected, 0, stop, {{7, "5", IDCANCEL}}, 2, {}, 0},
        {"edit: the selected node", edEdit, secondSelected, 0, stop, {{2, "5", IDOK}}, 1, {"modify"}, 5},
        {"edit: refused, shown again",
         edEdit,
         secondSelected,
         1,
         stop,
         {{2, "5", IDOK}, {5, "6", IDOK}},
         1,
         {"modify", "modify"},
         6},
        {"edit: refused, then cancelled",
         edEdit,
         secondSelected,
         1,
         stop,
         {{2, "5", IDOK}, {5, "", IDCANCEL}},
         2,
         {"modify"},
         5},
        {"edit: nothing selected", edEdit, nothingSelected, 0, stop, {}, 0, {}, 0},
        {"selection: template the selected node",
         edEditSelected,
         secondSelected,
         0,
         stop,
         {{2, "5", IDOK}},
         1,
         {start, "modifySelected", "endGroupChange"},
         5},
        {"selection: nothing selected, the model's first",
         edEditSelected,
         nothingSelected,
         0,
         stop,
         {{1, "4", IDOK}},
         1,
         {start, "modifySelected", "endGroupChange"},
         4},
        {"selection: OK without a change applies nothing",
         edEditSelected,
         secondSelected,
         0,
         stop,
         {{2, "", IDOK}},
         1,
         {start, "endGroupChange"},
         0},
        {"selection: refused, shown again",
         edEditSelected,
         secondSelected,
         1,
         stop,
         {{2, "5", IDOK}, {5, "6", IDOK}},
         1,
         {start, "modifySelected", "modifySelected", "endGroupChange"},
         6},
        {"selection: cancelled",
         edEditSelected,
         secondSelected,
         0,
         stop,
         {{2, "5", IDCANCEL}},
         2,
         {start, "endGroupChange"},
         0},
        {"selection: empty model", edEditSelected, emptyModel, 0, stop, {}, 0, {}, 0},
        {"mode 4", edObsolete, secondSelected, 0, stop, {}, 0, {}, 0},
    };
    // Indexed by the mode, with entry 0 as filler. The array ends at mode 3, so mode 4 must not be
    // used as an index.
    const char* const hands[] = {"", "add", "modify", "modifySelected"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        theController.openNewProject();
        CNode* second = nullptr;
        if (c.selection != emptyModel) {
            for (double x : {1.0, 2.0}) {
                auto* node = new CNode(x, 0, 0);
                // These adds run before the recorder is created, so they do not show up among the
                // calls compared below.
                ASSERT_TRUE(theController.add(node));
                // After the loop this points to the node at x 2, the one that secondSelected
                // selects. For an empty model it stays null, and the check at the end is skipped.
                second = node;
            }
            if (c.selection == secondSelected)
                second->select();
        }
        theController.lastNode().x(7); // the seed (an earlier case may have entered another)
        // Cleared so that the later check proves the run itself made the library's module current,
        // not an earlier case.
        AfxSetResourceHandle(nullptr);
        {
            // The inner block ends the recorder and the scripted dialogs before the project is
            // closed and the next case adds its nodes.
            RecordingController controller;
            // Keeps mode 4 away from the hands array, which has no entry for it.
            if (c.mode <= edEditSelected)
                controller.refuse(hands[c.mode], c.refusals);
            ScriptedDialogs dialogs;
            const char* captions[] = {"", "New Node", "Edit Node", "Edit Selected Nodes"};
            for (const SheetRun& r : c.runs) {
                // One expectation is queued per run before the entry starts. A case with a refusal
                // and a retry thus queues two sheets under the same caption, the second showing
                // what was typed into the first.
                dialogs.expect(captions[c.mode], [r](QDialog& d) {
                    EXPECT_EQ(CDlgItems::text(&d, NodeXPage::IDC_X).toDouble(), r.shown);
                    // An empty string leaves the field as shown, which the case of OK without a
                    // change depends on.
                    if (*r.typed) {
                        EXPECT_TRUE(CDlgItems::type(&d, NodeXPage::IDC_X, QString::fromUtf8(r.typed)));
                    }
                    EXPECT_TRUE(CDlgItems::click(&d, r.button));
                });
            }
            EXPECT_EQ(TestNodeDialog(c.mode, c.onRefusal), c.result);
            EXPECT_EQ(AfxGetResourceHandle(), BVDialogModule()) << "the library's resources are current";
            EXPECT_EQ(controller.calls(), c.calls);
            // A group that was started has to be closed on each way out, cancel included.
            EXPECT_EQ(controller.openGroups(), 0);
            if (!c.calls.empty() && c.sentX != 0) {
                // When a selection is edited the last call is endGroupChange, which carries no
                // object, so the one before it is taken: with start, modifySelected,
                // modifySelected, end the index is 2. The test for empty calls above keeps the
                // subtraction from wrapping below zero.
                const std::size_t last = c.mode == edEditSelected ? c.calls.size() - 2 : c.calls.size() - 1;
                const CNode* sent = controller.sent<CNode>(last);
                ASSERT_NE(sent, nullptr);
                EXPECT_EQ(sent->x(), c.sentX);
                // Only a single edit names its target, and that must be the model's own node
                // although the edited values travel in another object.
                if (c.mode == edEdit) {
                    EXPECT_EQ(controller.targetAt(last), second);
                }
            }
        }
        // The model changes only through the controller.
        if (second) {
            EXPECT_EQ(second->x(), 2);
        }
        // OnApply sets its flag in CData, outside the page and the node, so it would outlive this
        // case. Left set, it could make a later sheet without a change look changed.
        CData::resetCopyFlags();
        theController.closeProject();
    }
}

// The sheet is confirmed without typing, so the x of 3 that arrives can only come from the seed.
TEST(ElementEntry, NewObjectTakesTheSeedWithoutItsName)
{
    theController.openNewProject();
    theController.lastNode().name(QStringLiteral("SEED"));
    theController.lastNode().x(3);
    RecordingController controller;
    ScriptedDialogs dialogs;
    dialogs.expect("New Node", [](QDialog& d) {
        // A Help button, no Apply and no Print button.
        EXPECT_TRUE(CDlgItems::isShown(&d, IDHELP));
        EXPECT_FALSE(CDlgItems::isShown(&d, ID_APPLY_NOW));
        EXPECT_FALSE(CDlgItems::isShown(&d, TPropertySheet::IDC_PRINT));
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(TestNodeDialog(edNew, CControllerHandOver::StopWhenRefused), 1);
    ASSERT_EQ(controller.added().size(), 1u);
    // The cast to a reference throws if the added object is not a node, so a wrong type cannot
    // pass unnoticed.
    EXPECT_EQ(dynamic_cast<const CNode&>(*controller.added()[0]).x(), 3);
    EXPECT_NE(controller.added()[0]->name(), QStringLiteral("SEED"));
    theController.closeProject();
}

// What the user entered in the sheet becomes the seed of new nodes: a new node, or the one node
// edited. A selection edited with one template, a cancelled sheet, and any sheet while "Always use
// default values" is set leave the seed as it was.
TEST(ElementEntry, TheObjectEnteredSeedsNewObjects)
{
    struct Case
    {
        const char* what;
        ETDialog mode;
        int button;
        // False stands for "Always use default values" being set.
        bool useLastEdited;
        double seedX; // afterwards; it was 7
    };
    const Case cases[] = {
        {"a new node", edNew, IDOK, true, 5},
        {"a new node, cancelled", edNew, IDCANCEL, true, 7},
        {"one node edited", edEdit, IDOK, true, 5},
        {"the selection edited", edEditSelected, IDOK, true, 7},
        {"a new node, always the defaults", edNew, IDOK, false, 7},
        {"one node edited, always the defaults", edEdit, IDOK, false, 7},
    };
    // Indexed by the mode, hence the empty first entry.
    const char* captions[] = {"", "New Node", "Edit Node", "Edit Selected Nodes"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        theController.openNewProject();
        for (double x : {1.0, 2.0})
            ASSERT_TRUE(theController.add(new CNode(x, 0, 0)));
        // Selects the node at x 2, so that edEdit has an object to work on. The case with a new
        // node does not need it.
        theModel.node(2, EScope::All)->select();
        theController.lastNode().x(7);
        // This is a program-wide setting, so it is put back to true at the end of the pass.
        ini.data().useLastEdited = c.useLastEdited;
        ScriptedDialogs dialogs;
        // No recorder is in place here, so the hand-over reaches the real controller, whose seed
        // is what the test reads afterwards.
        dialogs.expect(captions[c.mode], [&c](QDialog& d) {
            EXPECT_TRUE(CDlgItems::type(&d, NodeXPage::IDC_X, QStringLiteral("5")));
            EXPECT_TRUE(CDlgItems::click(&d, c.button));
        });
        TestNodeDialog(c.mode, CControllerHandOver::StopWhenRefused);
        EXPECT_EQ(theController.lastNode().x(), c.seedX);
        ini.data().useLastEdited = true;
        CData::resetCopyFlags();
        theController.closeProject();
    }
    // The seeds outlast a closed project, so they are reset here to keep the 7 of the last case
    // out of later tests.
    theController.resetSeeds();
}
