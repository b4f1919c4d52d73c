// The Modify, Filter and Grid tabs over a real project: the object types offered for a selection,
// the header, the fallback when a type has no inspector, the inspector kept or rebuilt across
// selection and project changes, the column split, and what the Filter and Grid tabs tell the
// main frame after an edit.
#include "SampleInspector.h"
#include "common/RecordingController.h"
#include "dialogs/design/ConcreteInspector.h"
#include "platform/BVUser/ControllerTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/Ini.h"
#include "QMTData/Member.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/WindowFilter.h"
#include "dialogs/inspectors/DesnCritInspector.h"
#include "dialogs/inspectors/EditGrid.h"
#include "dialogs/inspectors/FilterGrids.h"
#include "dialogs/inspectors/NodalLoadInspector.h"
#include "dialogs/inspectors/NodeInspector.h"
#include "toolkit/core/MainWnd.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class EditGridTest : public bvtest::ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        CInspectorClassState::ResetAll();
        Units::resetToDefaults();
        for (int i = 0; i < 3; ++i)
            nodes.push_back(node(120.0 * i, 0, 0));
        members.push_back(member(nodes[0], nodes[1]));
        members.push_back(member(nodes[1], nodes[2]));
        theModel.unSelectEverything();
        grid.resize(300, 500);
    }
    void TearDown() override
    {
        grid.SetInspector(nullptr);
        CInspectorClassState::ResetAll();
        ControllerFixture::TearDown();
    }
    // A service case "Dead" with a selected load on node 1, node 2 selected, shown in the model
    // view; null when the controller refused it.
    CServiceCase* caseWithASelectedLoad()
    {
        auto* lc = new CServiceCase(QStringLiteral("Dead"));
        if (!theController.add(lc))
            return nullptr;
        auto* load = new CNodalLoad();
        load->node(nodes[0]);
        if (!theController.add(lc, load))
            return nullptr;
        load->select();
        nodes[1]->select();
        model.setLoadCase(lc);
        grid.OnWindowChange(model, nullptr);
        return lc;
    }
    QString cell(int line, int col) const { return grid.GetItemText(line, col); }
    QStringList typeNames() const
    {
        QStringList names;
        for (int type : grid.typeList())
            names << QString::fromLatin1(InspectorTypeName[type]);
        return names;
    }

    std::vector<CNode*> nodes;
    std::vector<CMember*> members;
    CWindowFilter model{wtModel};
    CEditGrid grid;
};

} // namespace

TEST_F(EditGridTest, TheSelectionDecidesTheTypesOfferedAndTheHeader)
{
    struct Case
    {
        const char* what;
        int nodes;
        int members;
        int window;
        int type;          // shown
        QStringList types; // offered
        QString header;    // line 0, column 1; or the value of the empty grid
    };
    const Case cases[] = {
        {"nothing", 0, 0, wtModel, itDesignCriteria, {"Design Criteria"}, "Design Criteria"},
        {"one node", 1, 0, wtModel, itNode, {"Node", "Design Criteria"}, "Node"},
        {"three nodes and two members", 3, 2, wtModel, itNode, {"Node", "Member", "Design Criteria"}, "3 Nodes"},
        {"two members", 0, 2, wtModel, itMember, {"Member", "Design Criteria"}, "2 Members"},
        // Nodes do not count in a design view.
        {"nodes in a design view", 3, 0, wtDesign, itDesignCriteria, {"Design Criteria"}, "Design Criteria"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        theModel.unSelectEverything();
        for (int i = 0; i < c.nodes; ++i)
            nodes[std::size_t(i)]->select();
        for (int i = 0; i < c.members; ++i)
            members[std::size_t(i)]->select();
        CWindowFilter filter(c.window);
        EXPECT_TRUE(grid.OnWindowChange(filter, nullptr));
        EXPECT_EQ(grid.currentType(), c.type);
        EXPECT_EQ(typeNames(), c.types);
        EXPECT_EQ(cell(0, 1), c.header);
        EXPECT_EQ(cell(0, 0), grid.inspector() ? "Modify:" : "");
        EXPECT_EQ(grid.count(itNode), c.window == wtModel ? c.nodes : 0);
        EXPECT_EQ(grid.count(itMember), c.members);
    }
}

TEST_F(EditGridTest, TheModifyListSwitchesTypesAndFallsBackWithoutAnInspector)
{
    nodes[0]->select();
    members[0]->select();
    grid.OnWindowChange(model, nullptr);
    ASSERT_EQ(grid.currentType(), itNode);
    EXPECT_EQ(typeNames(), (QStringList{"Node", "Member", "Design Criteria"}));
    grid.chooseFromList(0, 1, 0); // the type shown: nothing changes
    EXPECT_NE(grid.inspector(), nullptr);
    EXPECT_EQ(grid.currentType(), itNode);
    grid.chooseFromList(0, 1, 1);
    EXPECT_EQ(grid.currentType(), itMember);
    EXPECT_EQ(cell(0, 1), "Member");
    EXPECT_NE(grid.inspector(), nullptr);
    // In a design view of the design add-on, a selected design group brings its module's
    // inspector, with the design criteria beside it in the list.
    theController.setDesignSoftware(true, false, false);
    auto* group = new CDesignGroup("Beams", ecvConcreteColumn);
    group->addMember(members[0]);
    ASSERT_TRUE(theController.add(group));
    group->select();
    CWindowFilter design(wtDesign);
    grid.OnWindowChange(design, nullptr);
    EXPECT_EQ(typeNames(), (QStringList{"Design Group", "Design Criteria"}));
    EXPECT_NE(dynamic_cast<CConcreteInspector*>(grid.inspector()), nullptr);
    // Without a group selected, the design criteria alone.
    group->unSelect();
    grid.OnWindowChange(design, nullptr);
    EXPECT_EQ(grid.currentType(), itDesignCriteria);
    EXPECT_EQ(typeNames(), QStringList{"Design Criteria"});
    EXPECT_NE(dynamic_cast<CDesnCritInspector*>(grid.inspector()), nullptr);
    // Back in the model view they are all offered again.
    grid.OnWindowChange(model, nullptr);
    EXPECT_EQ(typeNames(), (QStringList{"Node", "Member", "Design Criteria"}));
    EXPECT_EQ(grid.currentType(), itNode);
    theController.setDesignSoftware(false, false, false);
}

TEST_F(EditGridTest, SelectionChangesKeepOrRebuildTheInspector)
{
    nodes[0]->select();
    grid.OnWindowChange(model, nullptr);
    CInspector* first = grid.inspector();
    ASSERT_NE(dynamic_cast<CNodeInspector*>(first), nullptr);
    // A project change with the same type reloads the same inspector.
    nodes[1]->select();
    grid.OnProjectChange();
    EXPECT_EQ(grid.inspector(), first);
    EXPECT_EQ(cell(0, 1), "2 Nodes");
    // In a model view a selection change builds it anew; collapsed sections stay collapsed.
    EXPECT_FALSE(first->SetCheck(CNodeInspector::rowSupport, 1));
    nodes[2]->select();
    EXPECT_FALSE(grid.OnSelectionChange(nullptr));
    EXPECT_EQ(cell(0, 1), "3 Nodes");
    EXPECT_FALSE(grid.inspector()->IsRowShown(CNodeInspector::rowSupportType));
    // Nothing selected: the fallback, and the type changed.
    theModel.unSelectEverything();
    EXPECT_TRUE(grid.OnSelectionChange(nullptr));
    EXPECT_EQ(grid.currentType(), itDesignCriteria);
    EXPECT_NE(dynamic_cast<CDesnCritInspector*>(grid.inspector()), nullptr);
}

TEST_F(EditGridTest, LoadsCountOnlyInAServiceCaseOfTheProject)
{
    CServiceCase* lc = caseWithASelectedLoad();
    ASSERT_NE(lc, nullptr);
    EXPECT_EQ(grid.count(itNodalLoad), 1);
    EXPECT_EQ(typeNames(), (QStringList{"Node", "Nodal Load", "Design Criteria"}));
    // A window without a case of the project: no loads counted.
    model.setLoadCase(nullptr);
    grid.OnWindowChange(model, nullptr);
    EXPECT_EQ(grid.count(itNodalLoad), 0);
    // The load alone: its inspector, on the window's case.
    nodes[1]->unSelect();
    model.setLoadCase(lc);
    grid.OnWindowChange(model, nullptr);
    EXPECT_EQ(grid.currentType(), itNodalLoad);
    auto* loads = dynamic_cast<CNodalLoadInspector*>(grid.inspector());
    ASSERT_NE(loads, nullptr);
    EXPECT_EQ(loads->Count(), 1);
}

TEST_F(EditGridTest, AnEditAppliesAndReloadsIgnoringTheChangesItCauses)
{
    nodes[0]->select();
    nodes[1]->select();
    grid.OnWindowChange(model, nullptr);
    int line = -1;
    for (int l = 0; l < grid.GetRowCount(); ++l) {
        CGridItem item;
        item.row = l;
        item.col = 1;
        if (grid.GetItem(item) && item.property == CNodeInspector::rowX + 2)
            line = l;
    }
    ASSERT_GE(line, 2);
    ASSERT_TRUE(grid.editCell(line, 1, QStringLiteral("3 ft")));
    EXPECT_EQ(nodes[0]->z(), 36.0);
    EXPECT_EQ(nodes[1]->z(), 36.0);
    EXPECT_EQ(theController.undoMenu(), "Edit Nodes");
    EXPECT_EQ(cell(line, 1), Units::show(unLength, 36.0, true));
    EXPECT_FALSE(grid.applying());
}

TEST_F(EditGridTest, ColumnsSplitFortySixtyAndHalvesForTheDesignCriteria)
{
    nodes[0]->select();
    grid.OnWindowChange(model, nullptr);
    EXPECT_EQ(grid.labelWidth(101), 40);
    theModel.unSelectEverything();
    grid.OnSelectionChange(nullptr);
    EXPECT_EQ(grid.labelWidth(101), 50);
}

namespace {

class FrameDouble : public CMsgTarget
{
public:
    std::vector<std::pair<UINT, WPARAM>> received;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override
    {
        received.emplace_back(message, wParam);
        return 1;
    }
};

} // namespace

TEST_F(EditGridTest, FilterAndGridTabsTellTheFrameAfterAnEdit)
{
    FrameDouble frame;
    AfxSetMainWnd(&frame);
    CNode a, b;
    a.name(QStringLiteral("N1"));
    CViewGrid filterTab;
    CGridGrid gridTab;
    CWindowFilter report(wtReport);
    filterTab.OnWindowChange(model);
    ASSERT_NE(filterTab.inspector(), nullptr) << "the window inspector shows the model view's filter";
    EXPECT_EQ(filterTab.GetItemText(0, 1), "Nothing") << "its first row: the drawing mode";
    for (CTwoColGrid* tab : {static_cast<CTwoColGrid*>(&filterTab), static_cast<CTwoColGrid*>(&gridTab)}) {
        frame.received.clear();
        auto* inspector = new bvtest::SampleInspector({&a});
        inspector->Load();
        tab->SetInspector(inspector);
        tab->FillGrid(0);
        bvtest::RecordingController controller;
        int line = -1;
        for (int l = 0; l < tab->GetRowCount(); ++l) {
            CGridItem item;
            item.row = l;
            item.col = 1;
            if (tab->GetItem(item) && item.property == bvtest::SampleInspector::rowScissor)
                line = l;
        }
        ASSERT_GE(line, 0);
        tab->clickCell(line, 1);
        EXPECT_EQ(frame.received, (std::vector<std::pair<UINT, WPARAM>>{{WM_FILTER_CHANGED, 2}}));
    }
    // A report window has no filter to show.
    filterTab.OnWindowChange(report);
    EXPECT_EQ(filterTab.inspector(), nullptr);
    EXPECT_EQ(filterTab.GetItemText(0, 1), " Nothing selected ");
    AfxSetMainWnd(nullptr);
}

namespace {

// The controller, as the program's answers an accepted change: the frame tells the bar of the
// model change and of the selection change that it brings.
class NotifyingController : public bvtest::RecordingController
{
public:
    explicit NotifyingController(CEditGrid& grid) : m_grid(grid) {}
    using RecordingController::modifySelected;
    bool modifySelected(const CData& templ, QString* reason) override
    {
        inspectorBefore = m_grid.inspector();
        sawApplying = m_grid.applying();
        m_grid.OnProjectChange();
        selectionTaken = m_grid.OnSelectionChange(nullptr);
        inspectorAfter = m_grid.inspector();
        return RecordingController::modifySelected(templ, reason);
    }
    CInspector* inspectorBefore = nullptr;
    CInspector* inspectorAfter = nullptr;
    bool sawApplying = false;
    bool selectionTaken = true;

private:
    CEditGrid& m_grid;
};

} // namespace

TEST_F(EditGridTest, ChangesArrivingWhileAnEditIsAppliedLeaveTheInspectorAlone)
{
    nodes[0]->select();
    nodes[1]->select();
    grid.OnWindowChange(model, nullptr);
    CInspector* shown = grid.inspector();
    NotifyingController controller(grid);
    QString error;
    ASSERT_TRUE(shown->SetText(CNodeInspector::rowMoveX, QStringLiteral("1 ft"), error));
    grid.OnEditChange();
    EXPECT_EQ(controller.calls().size(), 3u);
    EXPECT_TRUE(controller.sawApplying);
    EXPECT_FALSE(controller.selectionTaken);
    EXPECT_EQ(controller.inspectorBefore, shown);
    EXPECT_EQ(controller.inspectorAfter, shown);
    EXPECT_EQ(grid.inspector(), shown);
    EXPECT_FALSE(grid.applying());
}

TEST_F(EditGridTest, ACaseRemovedFromTheProjectIsForgotten)
{
    CServiceCase* lc = caseWithASelectedLoad();
    ASSERT_NE(lc, nullptr);
    ASSERT_EQ(grid.serviceCase(), lc);
    ASSERT_TRUE(theController.remove(lc));
    grid.OnProjectChange();
    EXPECT_EQ(grid.serviceCase(), nullptr);
    EXPECT_EQ(grid.count(itNodalLoad), 0);
    EXPECT_EQ(grid.currentType(), itNode);
}
