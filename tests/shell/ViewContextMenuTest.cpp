// The graphic view's context menus in the main frame: the items by selection and window type, the
// area side and hole under the click, and that the items reach the frame's commands.
#include "shell/ShellTestSupport.h"

#include "common/ScriptedMessageBoxes.h"
#include "results/ReportView.h"

#include "graphics/GraphicsTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/Area.h"
#include "QMTData/Chain.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/BVHelpPane.h"
#include "dialogs/framework/XInfoTip.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "shell/FindTool.h"
#include "shell/ProjectBar.h"
#include "toolkit/core/PrivateMessages.h"

#include <QCursor>
#include <QMdiArea>
#include <QMouseEvent>

#include <QMenu>

#include <algorithm>

namespace {

using Items = std::vector<std::pair<UINT, QString>>;

class ViewContextMenuTest : public bvtest::CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        n1 = node(0, 0);
        n2 = node(120, 0);
        n3 = node(240, 0);
        n4 = node(120, 120);
        m1 = member(n1, n2);
        m1->name(QStringLiteral("B1"));
        m2 = member(n2, n3);
        dead = new CServiceCase(QStringLiteral("Dead"));
        ASSERT_TRUE(theController.add(dead));
        view()->filter().setLoadCase(dead);
        view()->setProperty("noMenuPopup", true);
        f->projectBar()->hide();
        f->findTool()->hide();
        theController.copyBoard().clear();
        theModel.unSelectEverything();
    }
    // The items of the menu a right click builds.
    Items menu(const QPoint& at = QPoint(5, 5))
    {
        view()->OnRButtonDown(at);
        return view()->contextMenuItems();
    }
    static QStringList texts(const Items& items)
    {
        QStringList out;
        for (const auto& [id, text] : items)
            out << (id ? text : QStringLiteral("-"));
        return out;
    }
    static bool has(const Items& items, UINT id)
    {
        return std::any_of(items.begin(), items.end(), [id](const auto& i) { return i.first == id; });
    }
    // Where the view draws a model point (window pixels, y down).
    QPoint pixelOf(double x, double y, double z) { return bvtest::pixelOf(*view(), x, y, z); }

    CNode *n1 = nullptr, *n2 = nullptr, *n3 = nullptr, *n4 = nullptr;
    CMember *m1 = nullptr, *m2 = nullptr;
    CServiceCase* dead = nullptr;
};

TEST_F(ViewContextMenuTest, TheModelMenuOffersWhatAppliesToTheSelection)
{
    // Nothing selected: no Copy, Delete, Invert Selection, Rename, split, extend, vertex or load
    // items; Find, the zoom and view items, Move, Rotate and the reports.
    EXPECT_EQ(
        texts(menu()).join(QStringLiteral(" | ")),
        (QStringList{"Model View Help", "-", "Find...", "-", "Zoom Normal", "Zoom Area...", "Save Current View...", "-",
                     "Move...", "Rotate...", "-", "&Report Complete Model", "R&eport Wizard..."})
            .join(QStringLiteral(" | ")));

    // One member: its edits, its loads and its report.
    m1->select();
    EXPECT_EQ(texts(menu()).join(QStringLiteral(" | ")),
              (QStringList{"Model View Help",
                           "-",
                           "Copy",
                           "Generate Copies...",
                           "Delete",
                           "Show Project Manager",
                           "-",
                           "Zoom Normal",
                           "Zoom Area...",
                           "Save Current View...",
                           "Cut View from Selected",
                           "Invert Selection",
                           "-",
                           "Move...",
                           "Rotate...",
                           "Split Member(s)...",
                           "Extend Member(s)...",
                           "Reverse Local Axes",
                           "-",
                           "Apply Member Load(s)...",
                           "-",
                           "&Report Member 'B1'",
                           "R&eport Wizard..."})
                  .join(QStringLiteral(" | ")));

    struct Row
    {
        const char* what;
        std::vector<CData*> selected;
        std::vector<UINT> shown, hidden;
    };
    const Row rows[] = {
        // Nodes and members together: no load items, no Show Project Manager; Find for the mix.
        {"nodes and members", {n1, m1}, {57634, 57633, 39150, 39106, 57636}, {39115, 39116, 32922, 39153}},
        {"two nodes", {n1, n2}, {39150, 39106, 39115, 32922}, {39116, 57636}},
        {"two members in line", {m1, m2}, {32853, 39153, 33082}, {39115}},
    };
    for (const Row& r : rows) {
        theModel.unSelectEverything();
        for (CData* d : r.selected)
            d->select();
        const Items items = menu();
        for (UINT id : r.shown)
            EXPECT_TRUE(has(items, id)) << r.what << " shows " << id;
        for (UINT id : r.hidden)
            EXPECT_FALSE(has(items, id)) << r.what << " hides " << id;
    }

    // Without a usable case no load items; in a read-only project no Generate Copies.
    theModel.unSelectEverything();
    m1->select();
    view()->filter().setLoadCase(nullptr);
    EXPECT_FALSE(has(menu(), 39116));
    theProject.mode(ETProjectMode(1));
    EXPECT_FALSE(has(menu(), 32997));
    theProject.mode(ETProjectMode(0));
}

TEST_F(ViewContextMenuTest, TheResultsAndDesignMenus)
{
    view()->filter().setWindowType(wtResults);
    EXPECT_EQ(texts(menu()).join(QStringLiteral(" | ")),
              (QStringList{"Result View Help", "-", "Show Find Tool", "Zoom Normal", "Zoom Area...",
                           "Save Current View...", "-", "&Report Complete Model", "Report Wizard..."})
                  .join(QStringLiteral(" | ")));
    // One member of a case with results: its graph and report; two in a line: the multi-member
    // graph; a node of a static case: no node graph.
    dead->results().obtain(-1.0, ercStatic, ertFirstOrder);
    m1->select();
    Items items = menu();
    EXPECT_TRUE(has(items, 38578));
    EXPECT_FALSE(has(items, 33062)) << "no moving loads";
    EXPECT_EQ(texts(items).filter(QStringLiteral("Graph")), QStringList{"Member Graph"});
    EXPECT_TRUE(texts(items).contains(QStringLiteral("&Report Member 'B1'")));
    m2->select();
    EXPECT_EQ(texts(menu()).filter(QStringLiteral("Graph")), QStringList{"Multi-Member Graph"});
    theModel.unSelectEverything();
    n1->select();
    EXPECT_TRUE(texts(menu()).filter(QStringLiteral("Graph")).isEmpty());

    // The design menu without design software: only its always-items.
    theModel.unSelectEverything();
    view()->filter().setWindowType(wtDesign);
    EXPECT_EQ(texts(menu()).join(QStringLiteral(" | ")),
              (QStringList{"Design View Help", "-", "Show Find Tool", "Zoom Normal", "Zoom Area...",
                           "Save Current View...", "-", "Report Design Checks", "Report Wizard..."})
                  .join(QStringLiteral(" | ")));
    // With beam design: an ungrouped member can start a group; once grouped it can leave it.
    theController.setDesignSoftware(true, false, false);
    m1->select();
    items = menu();
    EXPECT_EQ(texts(items).mid(2, 1), QStringList{"Create Design Group..."});
    EXPECT_TRUE(has(items, 33066)) << "Report Check Summary with a design command";
    auto* group = new CDesignGroup("Beams", 1);
    group->addMember(m1);
    ASSERT_TRUE(theController.add(group));
    theModel.unSelectEverything();
    m1->select();
    items = menu();
    EXPECT_FALSE(has(items, 39304));
    EXPECT_TRUE(texts(items).contains(QStringLiteral("Remove Member(s) From Group...")));
    theController.setDesignSoftware(false, false, false);
}

TEST_F(ViewContextMenuTest, TheClickFindsTheAreaSideAndTheHoleUnderIt)
{
    // A 20 ft square area with a 5 ft hole in its middle, seen from above.
    CChain boundary, hole(ectHole);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {240.0, 0.0}, {240.0, 240.0}, {0.0, 240.0}})
        boundary.addPoint(CCoordinate(x, y, 0.0));
    for (auto [x, y] : {std::pair{90.0, 90.0}, {150.0, 90.0}, {150.0, 150.0}, {90.0, 150.0}})
        hole.addPoint(CCoordinate(x, y, 0.0));
    auto* area = new CArea(boundary);
    area->addHole(hole);
    ASSERT_TRUE(theController.add(area));
    theModel.unSelectEverything();
    CWindowFilter& filter = view()->filter();
    filter.setShow(CWindowFilter::skAreas, true);
    filter.setFlag(CWindowFilter::showAreaSides, true);
    view()->zoomExtents(false);
    bvtest::settle(view());

    // On the boundary's second side: Split Edge, and the side is the one the command splits.
    Items items = menu(pixelOf(240, 120, 0));
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[2], std::make_pair(UINT(39154), QStringLiteral("&Split Edge")));
    EXPECT_EQ(items[3].first, 0u);
    EXPECT_EQ(CArea::lastHit().areaId, area->id());
    EXPECT_EQ(CArea::lastHit().type, int(CArea::ahBoundary));
    EXPECT_EQ(CArea::lastHit().chainIndex, 2);
    // Inside the plate part of the area: no side.
    EXPECT_FALSE(has(menu(pixelOf(40, 40, 0)), 39154));

    // The area selected, a click in its hole: Remove Area Hole, with the hole marked.
    area->select();
    items = menu(pixelOf(120, 120, 0));
    EXPECT_TRUE(has(items, 33097));
    EXPECT_EQ(area->markedItem(), 1);
    EXPECT_FALSE(has(menu(pixelOf(40, 40, 0)), 33097));
}

TEST_F(ViewContextMenuTest, AnItemRunsTheFramesCommand)
{
    n1->select();
    n2->select();
    menu();
    QMenu* popup = view()->contextMenu();
    ASSERT_NE(popup, nullptr);
    QAction* invert = nullptr;
    for (QAction* a : popup->actions())
        if (a->text() == QStringLiteral("Invert Selection"))
            invert = a;
    ASSERT_NE(invert, nullptr);
    invert->trigger();
    EXPECT_FALSE(n1->isSelected());
    EXPECT_TRUE(n3->isSelected() && n4->isSelected());
}

// A tip shown over a node goes when the model changes under it (a drag of that node undone moves
// the node away): it never goes on showing the coordinates the node had. Resting again asks anew.
TEST_F(ViewContextMenuTest, TheTipGoesWhenTheModelChangesUnderIt)
{
    CGraphicView* v = view();
    v->zoomExtents(false);
    v->grabFramebuffer();
    f->mdiArea()->setActiveSubWindow(nullptr);
    f->mdiArea()->setActiveSubWindow(f->windows().activeGraphicFrame());
    ASSERT_TRUE(v->isActive());
    CXInfoTip* tip = v->dataTip();
    const auto restAt = [&](const QPoint& at) {
        QCursor::setPos(v->mapToGlobal(at));
        QMouseEvent move(QEvent::MouseMove, QPointF(at), v->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        tip->RelayEvent(&move);
        tip->OnTimer(tip->hoverTimer());
        tip->OnTimer(tip->hoverTimer()); // the cursor has rested since the last tick
        tip->OnTimer(tip->showTimer());
    };
    // The drag: N4 moved from (120, 120) to (180, 120), the tip resting over it there.
    CNode moved(*n4);
    moved.x(180);
    CData::resetCopyFlags();
    ASSERT_TRUE(theController.modify(n4, &moved));
    v->grabFramebuffer();
    restAt(pixelOf(180, 120, 0));
    ASSERT_TRUE(tip->isVisible()) << "the tip shows over the dragged node";
    const QString dragged = QStringLiteral("X: ") + Units::show(unLength, 180.0, true);
    ASSERT_TRUE(tip->text().contains(dragged)) << tip->text().toStdString();

    // Undone: the node is back at x = 120 and the tip with its old coordinates is gone.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_DOUBLE_EQ(n4->x(), 120.0);
    EXPECT_FALSE(tip->isVisible());
    EXPECT_TRUE(tip->text().isEmpty());

    // Resting over the node where it is now describes it as it is.
    v->grabFramebuffer();
    restAt(pixelOf(120, 120, 0));
    EXPECT_TRUE(tip->isVisible());
    EXPECT_TRUE(tip->text().startsWith(QStringLiteral("Node: ") + n4->name())) << tip->text().toStdString();
    EXPECT_TRUE(tip->text().contains(QStringLiteral("X: ") + Units::show(unLength, 120.0, true)))
        << tip->text().toStdString();
    tip->Hide();
}

TEST_F(ViewContextMenuTest, TheTipDescribesTheObjectUnderItAndTheSwitchEmptiesOnlyTheBalloon)
{
    CGraphicView* v = view();
    v->zoomExtents(false);
    v->grabFramebuffer();
    f->mdiArea()->setActiveSubWindow(nullptr);
    f->mdiArea()->setActiveSubWindow(f->windows().activeGraphicFrame());
    ASSERT_TRUE(v->isActive());
    auto restAt = [&](const QPoint& at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), v->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        v->dataTip()->RelayEvent(&move);
        QString text;
        EXPECT_EQ(sendMessage(v, WM_GET_TIP_TEXT, 0, LPARAM(&text)), 0);
        return text;
    };
    // Over node N4 (120, 120): its description, also in the help pane.
    const QString text = restAt(pixelOf(120, 120, 0));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Node: ") + n4->name() + QLatin1Char('\n'))) << text.toStdString();
    EXPECT_TRUE(BVHelpPane.text().contains(n4->name()));
    // Over the middle of B1: the member.
    EXPECT_TRUE(restAt(pixelOf(60, 0, 0)).startsWith(QStringLiteral("Member: B1")))
        << restAt(pixelOf(60, 0, 0)).toStdString();
    // Over nothing: no text.
    EXPECT_TRUE(restAt(pixelOf(240, 120, 0)).isEmpty());

    // The switch off: the balloon gets nothing, the help pane still the description.
    v->filter().setFlag(CWindowFilter::flyByTips, false);
    EXPECT_TRUE(restAt(pixelOf(120, 120, 0)).isEmpty());
    EXPECT_TRUE(BVHelpPane.text().contains(n4->name()));

    // A result window without a result case has no tip.
    v->filter().setFlag(CWindowFilter::flyByTips, true);
    v->filter().setWindowType(wtResults);
    EXPECT_TRUE(restAt(pixelOf(120, 120, 0)).isEmpty());
}

TEST_F(ViewContextMenuTest, ReportSelectedNamesTheSelectionAndShowsItsReport)
{
    m1->select();
    EXPECT_EQ(state(38579).text, QStringLiteral("&Report Member 'B1'\tCtrl+Q"));
    EXPECT_TRUE(state(38579).enabled);
    run(38579);
    CReportView* shown = f->activeReportView();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->report().objects(), 1);
    EXPECT_EQ(shown->report().object(0)->part(), rpPageSet);

    // A design window without design results says so and shows nothing new.
    f->windows().activeGraphicFrame()->selectTab(wtDesign);
    ASSERT_EQ(view()->windowType(), wtDesign);
    EXPECT_EQ(state(38579).text, QStringLiteral("&Report Member 'B1'\tCtrl+Q"));
    bvtest::ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Design results are not available. Please analyze all of your design load cases, or "
                                "modify your design cases, before trying to report the results."),
                 IDOK);
    run(38579);
}

} // namespace
