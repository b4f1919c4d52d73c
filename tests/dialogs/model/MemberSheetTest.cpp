// The member sheet driven as the user drives it through MemberDialog: the pages each mode shows,
// the end nodes of a new member, the hand-over to the (recording) controller and the sheet shown
// again with what was typed after a refusal; the connection page's release rules and checks.
#include "common/RecordingController.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "BVUser/Controller.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/ModelEntries.h"
#include "dialogs/model/MaterialPage.h"
#include "dialogs/model/MemberConnectionPage.h"
#include "dialogs/model/MemberShapePage.h"
#include "dialogs/model/SpringPages.h"
#include "toolkit/PropertySheet.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using bvtest::RecordingController;
using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

using Calls = std::vector<std::string>;
using Conn = TMemberConnectionPage;

QStringList pageNames(QDialog& d)
{
    auto& sheet = static_cast<CPropertySheet&>(d);
    QStringList names;
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        names << sheet.GetPage(i)->windowTitle();
    return names;
}

void showPage(QDialog& d, const QString& name)
{
    auto& sheet = static_cast<CPropertySheet&>(d);
    const int index = int(pageNames(d).indexOf(name));
    ASSERT_GE(index, 0) << name.toStdString();
    sheet.SetActivePage(index);
}

class MemberSheet : public testing::Test
{
protected:
    void SetUp() override
    {
        theController.openNewProject();
        theController.modify(esSpaceFrame);
        TMaterialPage::resetRemembered();
        TMemberShapePage::resetRemembered();
        TMemberConnectionPage::resetRemembered();
        ResetSpringPagesMemory();
        CData::resetCopyFlags();
    }
    void TearDown() override
    {
        CData::resetCopyFlags();
        theController.closeProject();
    }
    static CNode* addNode(double x, bool selected = false)
    {
        auto* n = new CNode(x, 0, 0);
        EXPECT_TRUE(theController.add(n));
        if (selected)
            n->select();
        return n;
    }
    static CMember* addMember(CNode* a, CNode* b, bool selected = false)
    {
        auto* m = new CMember(a, b);
        EXPECT_TRUE(theController.add(m));
        if (selected)
            m->select();
        return m;
    }
};

} // namespace

TEST_F(MemberSheet, PagesHandOverAndRefusalByModeSelectionAndStructure)
{
    enum ESelection { noneSelected, oneNode, twoNodes, memberSelected, emptyModel };
    struct Case
    {
        const char* what;
        ETDialog mode;
        bool shapeOnly;
        ETStructure structure;
        ESelection selection;
        const char* refuse;
        std::vector<int> buttons; // one run of the sheet per button
        int result;
        Calls calls;
        QStringList pages; // of the first run (empty: no sheet)
        int node1, node2;  // the new member's end nodes (1-based into the model's nodes)
    };
    const QStringList full = {"Shape", "Properties", "Material", "Connections", "Options"};
    const QStringList fullNew = {"Shape", "Material", "Properties", "Connections", "Options"};
    const std::string group = "startGroupChange:Edit Members";
    const Case cases[] = {
        {"new, shape and material only, one node of three selected", edNew, true, esSpaceFrame, oneNode, nullptr,
         {IDOK}, 1, {"add"}, {"Shape", "Material"}, 1, 2},
        {"new, two selected nodes", edNew, false, esSpaceFrame, twoNodes, nullptr, {IDOK}, 1, {"add"}, fullNew, 2, 3},
        {"new, refused then taken as typed", edNew, false, esSpaceFrame, noneSelected, "add", {IDOK, IDOK}, 1,
         {"add", "add"}, fullNew, 1, 2},
        {"new, cancelled", edNew, false, esSpaceFrame, noneSelected, nullptr, {IDCANCEL}, 2, {}, fullNew, 0, 0},
        {"edit, truss keeps the connections", edEdit, false, esPlaneTruss, memberSelected, nullptr, {IDOK}, 1,
         {"modify"}, full, 0, 0},
        {"edit, the shape-only flag is ignored", edEdit, true, esSpaceFrame, memberSelected, nullptr, {IDOK}, 1,
         {"modify"}, full, 0, 0},
        {"edit, refused then shown again", edEdit, false, esSpaceFrame, memberSelected, "modify", {IDOK, IDOK}, 1,
         {"modify", "modify"}, full, 0, 0},
        {"edit, nothing selected", edEdit, false, esSpaceFrame, noneSelected, nullptr, {}, 0, {}, {}, 0, 0},
        {"selection, truss: no connections", edEditSelected, false, esSpaceTruss, memberSelected, nullptr,
         {IDCANCEL}, 2, {group, "endGroupChange"}, {"Shape", "Properties", "Material", "Options"}, 0, 0},
        {"selection, nothing selected, OK without a change applies nothing", edEditSelected, false, esSpaceFrame,
         noneSelected, nullptr, {IDOK}, 1, {group, "endGroupChange"}, full, 0, 0},
        {"selection, empty model", edEditSelected, false, esSpaceFrame, emptyModel, nullptr, {}, 0, {}, {}, 0, 0},
        {"bad mode", ETDialog(4), false, esSpaceFrame, memberSelected, nullptr, {}, 0, {}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        theController.modify(c.structure);
        std::vector<CNode*> nodes;
        CMember* edited = nullptr;
        if (c.selection != emptyModel) {
            for (int i = 0; i < 3; ++i)
                nodes.push_back(addNode(120.0 * i, (c.selection == oneNode && i == 1) ||
                                                       (c.selection == twoNodes && i > 0)));
            edited = addMember(nodes[0], nodes[1], c.selection == memberSelected);
        }
        const QString name = QStringLiteral("B%1").arg(int(&c - cases));
        {
            RecordingController controller;
            if (c.refuse)
                controller.refuse(c.refuse);
            ScriptedDialogs dialogs;
            for (std::size_t run = 0; run < c.buttons.size(); ++run) {
                const int button = c.buttons[run];
                dialogs.then([&, run, button](QDialog& d) {
                    EXPECT_NE(theMemberMaterialPage, nullptr);
                    if (run == 0) {
                        EXPECT_EQ(pageNames(d), c.pages);
                        if (c.mode != edEditSelected)
                            EXPECT_TRUE(CDlgItems::type(&d, TMemberShapePage::IDC_NAME, name));
                    } else {
                        EXPECT_EQ(CDlgItems::text(&d, TMemberShapePage::IDC_NAME), name) << "typed value kept";
                    }
                    EXPECT_TRUE(CDlgItems::click(&d, button));
                });
            }
            EXPECT_EQ(MemberDialog(nullptr, c.mode, c.shapeOnly), c.result);
            EXPECT_EQ(theMemberMaterialPage, nullptr);
            EXPECT_EQ(controller.calls(), c.calls);
            for (std::size_t i = 0; i < controller.calls().size(); ++i) {
                if (controller.calls()[i] == "add") {
                    const auto* m = controller.sent<CMember>(i);
                    EXPECT_EQ(m->name(), name);
                    EXPECT_EQ(m->node(1), nodes[c.node1 - 1]);
                    EXPECT_EQ(m->node(2), nodes[c.node2 - 1]);
                } else if (controller.calls()[i] == "modify") {
                    EXPECT_EQ(controller.targetAt(i), edited);
                    EXPECT_EQ(controller.sent<CMember>(i)->name(), name);
                }
            }
        }
        if (edited) {
            EXPECT_EQ(edited->name().startsWith('B'), false) << "the model changes only through the controller";
        }
        TearDown();
    }
}

// The release rules while the user clicks, and what reaches the member on OK.
TEST_F(MemberSheet, ReleaseRules)
{
    struct Case
    {
        const char* what;
        ETStructure structure;
        std::vector<int> clicks;
        std::vector<int> disabled; // boxes cleared and disabled after the clicks
        int release1, release2;    // the release codes sent on OK
    };
    const Case cases[] = {
        {"axial at node 1 locks node 2", esSpaceFrame, {Conn::IDC_AXIAL1}, {Conn::IDC_AXIAL2}, edX, 0},
        {"axial clicked twice frees node 2 again", esSpaceFrame, {Conn::IDC_AXIAL1, Conn::IDC_AXIAL1}, {}, 0, 0},
        {"torsion at node 2 locks node 1", esSpaceFrame, {Conn::IDC_TORSION2}, {Conn::IDC_TORSION1}, 0, edRX},
        {"weak bending at both ends fixes the Fz shear", esSpaceFrame, {Conn::IDC_WEAK1, Conn::IDC_WEAK2},
         {Conn::IDC_SHEARZ1, Conn::IDC_SHEARZ2}, edRY, edRY},
        {"a Fy shear release with strong bending at node 1 fixes node 2's", esSpaceFrame,
         {Conn::IDC_SHEARY1, Conn::IDC_STRONG1}, {Conn::IDC_SHEARY2, Conn::IDC_STRONG2}, edY | edRZ, 0},
        {"Mz released at node 2", esSpaceFrame, {Conn::IDC_STRONG2}, {}, 0, edRZ},
        {"plane frame: out-of-plane boxes off", esPlaneFrame, {Conn::IDC_STRONG1},
         {Conn::IDC_SHEARZ1, Conn::IDC_SHEARZ2, Conn::IDC_WEAK1, Conn::IDC_WEAK2, Conn::IDC_TORSION1}, edRZ, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        theController.modify(c.structure);
        CNode* a = addNode(0);
        CNode* b = addNode(120);
        CMember* m = addMember(a, b, true);
        if (c.structure == esPlaneFrame)
            m->releaseCode(1, edRY | edZ); // out of plane: kept as it is
        const int before1 = m->releaseCode(1);
        {
            RecordingController controller;
            ScriptedDialogs dialogs;
            dialogs.then([&](QDialog& d) {
                showPage(d, "Connections");
                for (int id : c.clicks)
                    EXPECT_TRUE(CDlgItems::click(&d, id)) << id;
                for (int id : c.disabled) {
                    EXPECT_FALSE(CDlgItems::isEnabled(&d, id)) << id;
                    EXPECT_EQ(CDlgItems::checkState(&d, id), UINT(BST_UNCHECKED)) << id;
                }
                EXPECT_TRUE(CDlgItems::click(&d, IDOK));
            });
            EXPECT_EQ(MemberDialog(nullptr, edEdit, false), 1);
            ASSERT_EQ(controller.calls(), Calls{"modify"});
            const auto* sent = controller.sent<CMember>(0);
            const int outOfPlane = c.structure == esPlaneFrame ? (edRY | edZ) : 0;
            EXPECT_EQ(sent->releaseCode(1), c.release1 | outOfPlane);
            EXPECT_EQ(sent->releaseCode(2), c.release2);
            EXPECT_EQ(sent->node(1), a);
            EXPECT_EQ(sent->node(2), b);
        }
        EXPECT_EQ(m->releaseCode(1), before1);
        TearDown();
    }
}

TEST_F(MemberSheet, EqualEndNodesAreRefusedAndTheSheetStays)
{
    CNode* a = addNode(0);
    addNode(120);
    addMember(a, theModel.node(2, false), true);
    RecordingController controller;
    ScriptedDialogs dialogs;
    ScriptedMessageBoxes boxes;
    boxes.expect("Please select two distinct nodes.", IDOK);
    dialogs.then([&](QDialog& d) {
        showPage(d, "Connections");
        EXPECT_TRUE(CDlgItems::choose(&d, Conn::IDC_NODE2, 0));
        CDlgItems::click(&d, IDOK);
        EXPECT_TRUE(d.isVisible() || !d.result()) << "the sheet stays open";
        EXPECT_TRUE(CDlgItems::choose(&d, Conn::IDC_NODE2, 1));
        EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
    });
    EXPECT_EQ(MemberDialog(nullptr, edEdit, false), 2);
    EXPECT_EQ(boxes.texts(), QStringList{"Please select two distinct nodes."});
    EXPECT_TRUE(controller.calls().empty());
}

// A group edit: a release some members have shows indeterminate and, left so, changes nothing; a
// box the user sets is copied with its flag only.
TEST_F(MemberSheet, GroupEditOfReleases)
{
    CNode* a = addNode(0);
    CNode* b = addNode(120);
    CNode* c = addNode(240);
    CMember* m1 = addMember(a, b, true);
    addMember(b, c, true);
    m1->releaseCode(1, edRZ);
    for (const bool setTorsion : {false, true}) {
        SCOPED_TRACE(setTorsion ? "torsion released" : "left as shown");
        CData::resetCopyFlags();
        RecordingController controller;
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            showPage(d, "Connections");
            EXPECT_FALSE(CDlgItems::isEnabled(&d, Conn::IDC_NODE1));
            EXPECT_EQ(CDlgItems::checkState(&d, Conn::IDC_STRONG1), UINT(BST_INDETERMINATE));
            EXPECT_EQ(CDlgItems::checkState(&d, Conn::IDC_STRONG2), UINT(BST_UNCHECKED));
            if (setTorsion)
                EXPECT_TRUE(CDlgItems::click(&d, Conn::IDC_TORSION1));
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        EXPECT_EQ(MemberDialog(nullptr, edEditSelected, false), 1);
        if (!setTorsion) {
            EXPECT_EQ(controller.calls(), (Calls{"startGroupChange:Edit Members", "endGroupChange"}));
        } else {
            ASSERT_EQ(controller.calls(),
                      (Calls{"startGroupChange:Edit Members", "modifySelected", "endGroupChange"}));
            EXPECT_EQ(controller.flagsAt(1), (std::vector<int>{703, 712}));
        }
    }
}

// A one-way member shows the fixed pattern and keeps its releases whatever the boxes show.
TEST_F(MemberSheet, ATensionOnlyMemberKeepsItsReleases)
{
    CMember* m = addMember(addNode(0), addNode(120), true);
    m->oneWayAction(eowTensionOnly);
    m->releaseCode(2, edRY);
    RecordingController controller;
    ScriptedDialogs dialogs;
    dialogs.then([&](QDialog& d) {
        showPage(d, "Connections");
        for (int dir : {edX, edY, edZ, edRX, edRY, edRZ})
            for (int end : {1, 2}) {
                const int id = Conn::boxId(end, dir);
                EXPECT_FALSE(CDlgItems::isEnabled(&d, id));
                const bool on = dir == edRY || dir == edRZ || (dir == edRX && end == 1);
                EXPECT_EQ(CDlgItems::checkState(&d, id), UINT(on ? BST_CHECKED : BST_UNCHECKED));
            }
        EXPECT_TRUE(CDlgItems::click(&d, IDOK));
    });
    EXPECT_EQ(MemberDialog(nullptr, edEdit, false), 1);
    ASSERT_EQ(controller.calls(), Calls{"modify"});
    EXPECT_EQ(controller.sent<CMember>(0)->releaseCode(1), 0);
    EXPECT_EQ(controller.sent<CMember>(0)->releaseCode(2), edRY);
}

// The scenario a new user tries, on the program's own controller: a new member with Mz released
// at end 2, reopened showing it, one undo step. Writes the screenshot when BREVANT_SCREENSHOT_DIR
// is set.
TEST_F(MemberSheet, NewMemberWithAReleaseReopensShowingIt)
{
    addNode(0);
    addNode(240);
    const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR");
    QList<QImage> shots;
    {
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            d.resize(560, 520);
            d.show();
            EXPECT_TRUE(CDlgItems::type(&d, TMemberShapePage::IDC_NAME, "B1"));
            showPage(d, "Connections");
            EXPECT_TRUE(CDlgItems::click(&d, Conn::IDC_STRONG2));
            QApplication::processEvents();
            if (!dir.isEmpty())
                shots << d.grab().toImage();
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        EXPECT_EQ(MemberDialog(nullptr, edNew, false), 1);
    }
    ASSERT_EQ(theModel.elements(eeMember, false), 1);
    auto* m = static_cast<CMember*>(theModel.element(eeMember, 1, false));
    EXPECT_EQ(m->name(), "B1");
    EXPECT_EQ(m->releaseCode(2), edRZ);
    EXPECT_EQ(m->node(1), theModel.node(1, false));
    EXPECT_EQ(m->node(2), theModel.node(2, false));
    m->select();
    {
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Edit Member: B1");
            showPage(d, "Connections");
            EXPECT_EQ(CDlgItems::checkState(&d, Conn::IDC_STRONG2), UINT(BST_CHECKED));
            EXPECT_EQ(CDlgItems::text(&d, Conn::IDC_NODE2), theModel.node(2, false)->name());
            EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
        });
        EXPECT_EQ(MemberDialog(nullptr, edEdit, false), 2);
    }
    EXPECT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theModel.elements(eeMember, false), 0);
    if (!dir.isEmpty()) {
        ASSERT_FALSE(shots.isEmpty());
        EXPECT_TRUE(shots.front().save(QDir(dir).filePath("member-sheet.png")));
    }
}
