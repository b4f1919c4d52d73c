// Creating nodes and members from the Model menu, tried as a new user would: the portal frame
// example is opened, five rows copied from a text editor (one with a formula, one in metres) are
// pasted into Create Nodes and accepted, then Create Members chains three members through them.
// With BREVANT_SCREENSHOT_DIR set, the filled grid (multiple-nodes.png), Quick Add Members
// (quick-add-members.png) and the frame afterwards (multiple-nodes-frame.png) are saved there.
// The Create tree's nodes and members open the same dialogs.
#include "shell/ShellTestSupport.h"

#include "QMTCore/Spreadsheet.h"
#include "QMTCore/Units.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Structure.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "resources/Brevant10/Brevant10Module.h"
#include "shell/MemberAddDialog.h"
#include "shell/ModelCommandIds.h"
#include "shell/MultipleNodeDialog.h"
#include "shell/MyGridWnd.h"
#include "shell/ViewCommandIds.h"
#include "toolkit/DlgItems.h"
#include "toolkit/MenuBuilder.h"
#include "toolkit/core/PrivateMessages.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

class ModelCreateTrial : public bvtest::CommandTest
{
protected:
    void TearDown() override
    {
        CMemberAddDialog::resetRemembered();
        CommandTest::TearDown();
    }
    // The dialog as it stands on the screen.
    static void shot(QWidget& widget, const char* name)
    {
        widget.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget, 5000));
        bvtest::saveShot(&widget, name);
    }
};

} // namespace

TEST_F(ModelCreateTrial, PastedNodesAndAChainOfMembersInTheExample)
{
    Units::resetToDefaults();
    CMemberAddDialog::resetRemembered();
    f->resize(1300, 900);
    const QString path = gProgramFolder + QStringLiteral("Examples/Portal Frame.bvp");
    ASSERT_NE(app->OpenDocumentFile(path), nullptr) << path.toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, 5000));
    ASSERT_EQ(theStructure.type, esPlaneFrame);
    const int nodesBefore = theModel.nodes(EScope::All).size();
    const int membersBefore = theModel.elements(eeMember, EScope::All).size();

    // Five lines copied from a text editor: name, X and Y in feet; one by formula, one in metres.
    QGuiApplication::clipboard()->setText(QStringLiteral("P1\t30\t0\r\nP2\t30\t12\r\nP3\t=B2+10\t12\r\n"
                                                         "P4\t40\t0\r\nP5\t3 m\t20\r\n"));
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("5 nodes were added, 0 had duplicate positions, and 0 had duplicate names\n"
                                "Do you want to accept these results?  Select No to change your entries."),
                 IDYES);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Multiple Node Generation"), [](QDialog& d) {
        auto* grid = qobject_cast<CMyGridWnd*>(CDlgItems::find(&d, CMultipleNodeDialog::IDC_GRID));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->sheet().colCount(), 3) << "a plane frame has no Z column";
        grid->selectRange(CGridRange::cell(1, 1));
        ASSERT_TRUE(grid->Paste());
        grid->selectRange(CGridRange::cell(3, 2));
        shot(d, "multiple-nodes.png");
        EXPECT_TRUE(CDlgItems::click(&d, CMultipleNodeDialog::IDC_CREATE));
    });
    ASSERT_TRUE(f->OnCmdMsg(ID_CREATE_NODES, CN_COMMAND, nullptr, nullptr));
    ASSERT_EQ(theModel.nodes(EScope::All).size(), nodesBefore + 5);
    const CNode* p3 = theModel.nodeByName(QStringLiteral("P3"));
    ASSERT_NE(p3, nullptr);
    EXPECT_DOUBLE_EQ(p3->x(), 480.0);
    EXPECT_DOUBLE_EQ(theModel.nodeByName(QStringLiteral("P5"))->x(), 3 * 39.37007874015748);

    // A chain of three members: P1 to P2, on to P3, on to P4, the ends typed by name.
    dialogs.expect(QStringLiteral("Quick Add Members"), [](QDialog& d) {
        using D = CMemberAddDialog;
        ASSERT_TRUE(CDlgItems::click(&d, D::IDC_START_AT_NODE));
        ASSERT_TRUE(CDlgItems::type(&d, D::IDC_START_NODE, QStringLiteral("P1")));
        for (const char* end : {"P2", "P3", "P4"}) {
            ASSERT_TRUE(CDlgItems::click(&d, D::IDC_END_AT_NODE));
            ASSERT_TRUE(CDlgItems::type(&d, D::IDC_END_NODE, QString::fromLatin1(end)));
            ASSERT_TRUE(CDlgItems::click(&d, D::IDC_CREATE_MEMBER)) << end;
            // The next member starts at the node just reached.
            EXPECT_EQ(CDlgItems::checkState(&d, D::IDC_START_AT_NODE), UINT(BST_CHECKED));
            EXPECT_TRUE(CDlgItems::text(&d, D::IDC_START_NODE).startsWith(QString::fromLatin1(end) + " "));
        }
        shot(d, "quick-add-members.png");
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    ASSERT_TRUE(f->OnCmdMsg(ID_CREATE_MEMBERS, CN_COMMAND, nullptr, nullptr));
    ASSERT_EQ(theModel.elements(eeMember, EScope::All).size(), membersBefore + 3);
    const char* chain[] = {"P1", "P2", "P3", "P4"};
    for (int i = 0; i < 3; ++i) {
        const CElement* m = theModel.element(eeMember, membersBefore + 1 + i, EScope::All);
        EXPECT_EQ(m->node(1)->name(), QString::fromLatin1(chain[i]));
        EXPECT_EQ(m->node(2)->name(), QString::fromLatin1(chain[i + 1]));
    }
    EXPECT_EQ(theModel.nodes(EScope::All).size(), nodesBefore + 5) << "the members used the nodes";
    ASSERT_TRUE(f->OnCmdMsg(ID_ZOOM_NORMAL, CN_COMMAND, nullptr, nullptr));
    bvtest::settle(f);
    bvtest::saveScreenShot(f, "multiple-nodes-frame.png");
}

TEST_F(ModelCreateTrial, TheCreateTreeOpensBothDialogs)
{
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Multiple Node Generation"), ScriptedDialogs::press(IDCANCEL));
    dialogs.expect(QStringLiteral("Quick Add Members"), ScriptedDialogs::press(IDCANCEL));
    EXPECT_EQ(f->SendMessage(WM_CREATE_OBJECT, ecoNodes, 0), 1);
    EXPECT_EQ(f->SendMessage(WM_CREATE_OBJECT, ecoMembers, 0), 1);
    EXPECT_EQ(theModel.nodes(EScope::All).size(), 0);
    EXPECT_EQ(theModel.elements(eeMember, EScope::All).size(), 0);
}

TEST_F(ModelCreateTrial, TheStatusBarSaysWhatTheCommandsDo)
{
    struct Row
    {
        UINT id;
        const char* prompt;
        const char* tip;
    };
    for (const Row& r : std::vector<Row>{
             {ID_CREATE_NODES,
              "Create nodes by entering or pasting nodal coordinates.  (They are created automatically if you create "
              "elements!)",
              "Create Nodes"},
             {ID_CREATE_MEMBERS,
              "Create members by entering coordinates or picking nodes. (It is usually easier to sketch or generate "
              "them!)",
              "Create Members"}}) {
        const QString text = CMenuBuilder::commandString(Brevant10Module(), r.id);
        EXPECT_EQ(CMenuBuilder::promptOf(text), QString::fromLatin1(r.prompt)) << r.id;
        EXPECT_EQ(CMenuBuilder::tipOf(text), QString::fromLatin1(r.tip)) << r.id;
    }
}
