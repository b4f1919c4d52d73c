// The tabs of a graphic window as the user picks them: captions and icons, the results tab that
// analyses first, the design tab, the report shown as a grid, the graph tab, and closing windows.
#include "shell/ShellTestSupport.h"

#include "../bench/FrameProjectGenerator.h"
#include "QMTCore/Units.h"
#include "QMTData/Area.h"
#include "QMTData/Chain.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/DesignNames.h"
#include "QMTData/FactoredCase.h"
#include "QMTData/Ini.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ReportTable.h"
#include "QMTData/ResultCase.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "RichText/PagedTextLayout.h"
#include "RichText/RichTextControl.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/framework/DialogInit.h"
#include "graphics/GraphicTabControl.h"
#include "graphics/GraphicTabWindow.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "resources/BVDialog/BVDialogModule.h"
#include "results/MemberView.h"
#include "results/MultiMemberView.h"
#include "results/ObjGridView.h"
#include "results/ReportView.h"
#include "shell/BVCommandBar.h"
#include "shell/BVStatusBar.h"
#include "shell/ViewCommandIds.h"
#include "shell/commands/ViewCommands.h"
#include "toolkit/DlgItems.h"
#include "toolkit/core/PrivateMessages.h"
#include "toolkit/core/ResourceHandle.h"

#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

using bvtest::ScriptedMessageBoxes;

namespace {

class GraphicWindowTabsTest : public bvtest::NewProjectTest
{
protected:
    CGraphicWindowChildFrame* window() const { return f->windows().activeGraphicFrame(); }
    // The user picks a tab on the strip.
    void pick(int tab) const { window()->tabWindow()->tabControl()->setCurrentIndex(tab); }
    // The rebuilds of the view's passes once it is quiet (drawn again and nothing more to draw).
    static int settledRebuilds(CGraphicView* view)
    {
        view->update();
        int before = -1;
        while (before != view->scene().rebuilds() + view->scene().replays()) {
            before = view->scene().rebuilds() + view->scene().replays();
            QTest::qWait(100);
        }
        return view->scene().rebuilds();
    }
    void buildFrame(int bays, int storeys) const
    {
        bvbench::FrameProject p;
        p.bays = bays;
        p.storeys = storeys;
        QString why;
        ASSERT_TRUE(bvbench::buildFrameProject(p, &why)) << why.toStdString();
    }
};

TEST_F(GraphicWindowTabsTest, FiveTabsNamedByTheirWindowTypes)
{
    CGraphicTabControl* strip = window()->tabWindow()->tabControl();
    ASSERT_EQ(strip->count(), 5);
    const QStringList captions{"Model View", "Result View", "Design View", "Report View", "Member Graph"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(strip->tabText(i), captions[i]);
    EXPECT_EQ(window()->activeTab(), 0);
    EXPECT_EQ(window()->iconId(), 252);
    EXPECT_LE(strip->width(), window()->width() - 60) << "the strip leaves room beside it";

    {
        // A new project's design tab: nothing a design module would check, so no box.
        ScriptedMessageBoxes boxes;
        pick(wtDesign);
    }
    EXPECT_EQ(window()->activeTab(), int(wtDesign));
    EXPECT_EQ(window()->graphicView()->windowType(), wtDesign);
    EXPECT_EQ(window()->iconId(), 254);
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("Design View"));
    pick(wtModel);
    EXPECT_EQ(window()->iconId(), 252);
    EXPECT_EQ(window()->graphicView()->windowType(), wtModel);
}

TEST_F(GraphicWindowTabsTest, TheResultsTabAnalysesWhenNeededAndStays)
{
    buildFrame(1, 2);
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("Model View: Dead"));
    ASSERT_FALSE(theController.hasValidResults(-1));
    pick(wtResults);
    EXPECT_TRUE(theController.hasValidResults(-1)) << "the tab ran the analysis";
    EXPECT_EQ(window()->activeTab(), int(wtResults));
    EXPECT_EQ(window()->graphicView()->windowType(), wtResults);
    EXPECT_EQ(window()->iconId(), 253);
    ASSERT_NE(window()->graphicView()->resultCase(), nullptr);
    EXPECT_TRUE(window()->windowTitle().startsWith(QStringLiteral("Result View: ")));

    // Back to the model and again to the results: nothing needs analysing now.
    pick(wtModel);
    pick(wtResults);
    EXPECT_EQ(window()->activeTab(), int(wtResults));
}

// A step to the next result case in the result bar compiles each pass of the picture once: as
// many passes as drawing the same picture afresh compiles, also when the picture is drawn while
// the new case's graphics are built under their progress.
TEST_F(GraphicWindowTabsTest, AStepToTheNextResultCaseCompilesEachPassOnce)
{
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    buildFrame(2, 2);
    pick(wtResults);
    CGraphicView* view = window()->graphicView();
    ASSERT_NE(view->resultCase(), nullptr);
    const auto settled = [view] { return settledRebuilds(view); };
    const int before = settled();
    const CResultCase* first = view->resultCase();
    const int ranges = view->scene().rangeRefreshes();
    ASSERT_TRUE(f->stepCommandBarCase(wtResults, 1));
    const int stepped = settled() - before;
    ASSERT_NE(view->resultCase(), first);
    // The result ranges (a pass over every result of the case) are worked out once for the step;
    // told again with nothing changed, the view keeps them; another result shown makes them anew.
    EXPECT_EQ(view->scene().rangeRefreshes() - ranges, 1) << "the ranges worked out once for the step";
    view->refresh();
    EXPECT_EQ(view->scene().rangeRefreshes() - ranges, 1);
    CWindowFilter& filter = view->filter();
    const int shown = filter.memberFilter().resultType;
    filter.memberFilter().resultType = shown == emrMomentZ ? emrAxial : emrMomentZ;
    view->onFilterChanged();
    EXPECT_EQ(view->scene().rangeRefreshes() - ranges, 2);
    filter.memberFilter().resultType = shown;
    view->onFilterChanged();
    EXPECT_EQ(view->scene().rangeRefreshes() - ranges, 3);
    view->scene().invalidate();
    const int once = settled() - before - stepped;
    EXPECT_GT(once, 0);
    EXPECT_EQ(stepped, once) << "each pass compiled once for the step";
}

// A long report behind the results tab waits: its pages are counted ahead only while it is seen,
// so a step to the next result case counts none of them. Shown again, it is the same report, not
// built again, and its pages are counted on.
TEST_F(GraphicWindowTabsTest, AReportBehindTheResultsTabCountsNoPagesWhileTheCaseChanges)
{
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    buildFrame(8, 8);
    pick(wtResults);
    CGraphicView* view = window()->graphicView();
    ASSERT_NE(view->resultCase(), nullptr);
    settledRebuilds(view);

    // The end forces of every member, their rows written as lines (the text laid out page by page).
    const int cells = CReportView::longTableCells();
    CReportView::setLongTableCells(10000);
    CReport forces(QStringLiteral("Member End Forces"));
    forces.addObject(std::make_unique<CReportTable>(tbMemberEndForces));
    {
        ScriptedMessageBoxes boxes;
        f->windows().openReportWindow(forces);
    }
    CReportView::setLongTableCells(cells);
    ASSERT_EQ(window()->activeTab(), int(wtReport));
    CReportView* report = f->windows().activeReportView();
    ASSERT_NE(report, nullptr);
    CPagedTextLayout* layout = report->control()->pagedLayout();
    ASSERT_NE(layout, nullptr) << "a long text laid out page by page";
    const QString text = report->shownText();

    pick(wtResults);
    ASSERT_TRUE(layout->isCounting()) << "the report's pages are still being counted as it goes behind";
    const int counted = layout->countedPages();
    const CResultCase* first = view->resultCase();
    ASSERT_TRUE(f->stepCommandBarCase(wtResults, 1));
    settledRebuilds(view);
    ASSERT_NE(view->resultCase(), first);
    QTest::qWait(200);
    EXPECT_EQ(layout->countedPages(), counted) << "no page of the hidden report counted";
    EXPECT_TRUE(layout->isCounting());

    pick(wtReport);
    EXPECT_EQ(report->control()->pagedLayout(), layout) << "the report is not built again";
    EXPECT_EQ(report->shownText(), text);
    QTRY_VERIFY_WITH_TIMEOUT(!layout->isCounting(), 20000);
    EXPECT_GT(layout->countedPages(), counted);
    EXPECT_EQ(report->control()->repaginate(), layout->countedPages());
}

// Turning the view (the View menu's turns about each axis) draws the picture again from the
// passes it has, in the model and result tabs: no pass is built again.
TEST_F(GraphicWindowTabsTest, TurningTheViewReplaysItsPassesAndBuildsNone)
{
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    buildFrame(2, 2);
    for (int tab : {wtModel, wtResults}) {
        SCOPED_TRACE(testing::Message() << "tab " << tab);
        {
            ScriptedMessageBoxes boxes;
            pick(tab);
            boxes.answerDefaults();
        }
        CGraphicView* view = window()->graphicView();
        ASSERT_EQ(view->windowType(), tab);
        const int built = settledRebuilds(view);
        EXPECT_GT(built, 0);
        const int replays = view->scene().replays();
        for (UINT turn : {ID_ROTATE_X_PLUS, ID_ROTATE_Y_PLUS, ID_ROTATE_Z_MINUS, ID_ROTATE_X_MINUS}) {
            const CPoint3D angles = view->camera().angles;
            f->OnCmdMsg(turn, CN_COMMAND, nullptr, nullptr);
            const CPoint3D& turned = view->camera().angles;
            EXPECT_TRUE(turned.x != angles.x || turned.y != angles.y || turned.z != angles.z) << "turn " << turn;
            EXPECT_EQ(settledRebuilds(view), built) << "turn " << turn;
        }
        EXPECT_GT(view->scene().replays(), replays);
    }
}

// Saving the project under another name draws the picture again from the passes it has: only the
// window's caption changes.
TEST_F(GraphicWindowTabsTest, SaveAsBuildsNoPass)
{
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    buildFrame(2, 2);
    const QDir folder(bvtest::scratchDir());
    for (int tab : {wtModel, wtResults}) {
        SCOPED_TRACE(testing::Message() << "tab " << tab);
        pick(tab);
        CGraphicView* view = window()->graphicView();
        const int built = settledRebuilds(view);
        const QString path = folder.filePath(QStringLiteral("tab%1.bvp").arg(tab));
        {
            bvtest::ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Save As"), [&](QDialog& d) {
                auto& chooser = static_cast<QFileDialog&>(d);
                chooser.selectFile(path);
                QMetaObject::invokeMethod(&chooser, "accept", Qt::DirectConnection);
            });
            f->OnCommand(ID_FILE_SAVE_AS, 0);
        }
        ASSERT_TRUE(QFile::exists(path));
        EXPECT_EQ(settledRebuilds(view), built);
    }
}

// The design tab redoes the unity checks quietly: without a design module a switch tells nothing,
// also with an analysed design group; a check the user asks for (the command bar's design mode set
// back to designing) still says why no checks came.
TEST_F(GraphicWindowTabsTest, TheDesignTabChecksQuietlyAndOnlyAnAskedCheckSaysThereIsNoModule)
{
    buildFrame(1, 2);
    // The frame has service cases only; design results need a design (strength) combination.
    auto* strength = new CFactoredCase(QStringLiteral("Strength"));
    ASSERT_TRUE(theController.add(strength));
    ASSERT_TRUE(strength->addLoadCase(theProject.loadCase(QStringLiteral("Dead"))));
    strength->setCombinationType(cmbStrength);
    {
        ScriptedMessageBoxes boxes;
        pick(wtDesign);
        pick(wtModel);
        boxes.answerDefaults();
        pick(wtResults);
    }
    ASSERT_TRUE(theController.designCasesHaveValidResults());
    {
        ScriptedMessageBoxes boxes;
        pick(wtDesign);
    }
    EXPECT_EQ(window()->graphicView()->windowType(), wtDesign);

    // A group with results: a design module would check it; the switch still tells nothing.
    pick(wtModel);
    auto* group = new CDesignGroup("Beams", ecvSteel);
    group->addMember(static_cast<CMember*>(theModel.element(eeMember, 1, EScope::All)), false);
    ASSERT_TRUE(theController.add(group));
    ASSERT_TRUE(theController.designCasesHaveValidResults());
    {
        ScriptedMessageBoxes boxes;
        pick(wtDesign);
        EXPECT_TRUE(boxes.texts().isEmpty());
    }
    EXPECT_EQ(window()->graphicView()->windowType(), wtDesign);

    // The user suppresses the checks, then asks for them again: now the box says why none came.
    BVCommandBar* bar = f->modelBar();
    ASSERT_TRUE(CDlgItems::choose(bar, BVCommandBar::IDC_CASE_LIST, 1));
    ASSERT_EQ(theProject.designCriteria().designMode(), 2);
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("No design module is installed."), IDOK);
    ASSERT_TRUE(CDlgItems::choose(bar, BVCommandBar::IDC_CASE_LIST, 0));
    EXPECT_EQ(theProject.designCriteria().designMode(), 0);
}

TEST_F(GraphicWindowTabsTest, WithoutResultsTheResultsTabGoesBackToTheModel)
{
    // A project with nothing to analyse gives no results.
    pick(wtResults);
    EXPECT_FALSE(theController.hasValidResults(-1));
    EXPECT_EQ(window()->activeTab(), int(wtModel));
    EXPECT_EQ(window()->graphicView()->windowType(), wtModel);
    EXPECT_EQ(window()->iconId(), 252);
}

TEST_F(GraphicWindowTabsTest, AReportShownAsAGridTakesTheGridView)
{
    window()->reportView()->SetReport(CReport(QStringLiteral("Node Coordinates")));
    window()->setReportAsGrid(true);
    pick(wtReport);
    EXPECT_EQ(window()->tabWindow()->tabWindow(wtReport), window()->gridView());
    EXPECT_EQ(window()->tabWindow()->activeWindow(), window()->gridView());
    ASSERT_NE(window()->gridView()->report(), nullptr);
    EXPECT_EQ(window()->gridView()->report()->name(), QStringLiteral("Node Coordinates"));
    EXPECT_EQ(window()->activeView(), window()->gridView());

    window()->setReportAsGrid(false);
    pick(wtModel);
    pick(wtReport);
    EXPECT_EQ(window()->tabWindow()->tabWindow(wtReport), window()->reportView());
    EXPECT_EQ(window()->activeView(), window()->reportView());

    // A passing report (a check or analysis report) stays rich text.
    window()->reportView()->SetReport(CReport(QStringLiteral("Check Model Report"), 0));
    window()->setReportAsGrid(true);
    pick(wtModel);
    pick(wtReport);
    EXPECT_EQ(window()->tabWindow()->tabWindow(wtReport), window()->reportView());
}

// The report tab of a new window, first picked, shows its empty report: the page header and the
// empty-report message of the settings (the short hint when empty items are shown).
TEST_F(GraphicWindowTabsTest, TheReportTabOfANewWindowShowsItsEmptyReport)
{
    const struct
    {
        bool showEmptyItems;
        const char* message;
    } cases[] = {{false, "Your report is empty!"}, {true, "Please include some contents!"}};
    const bool before = ini.report().showEmptyItems;
    for (const auto& c : cases) {
        ini.report().showEmptyItems = c.showEmptyItems;
        CGraphicWindowChildFrame* fresh = f->windows().openGraphicWindow();
        ASSERT_NE(fresh, nullptr);
        ASSERT_EQ(window(), fresh);
        CReportView* view = fresh->reportView();
        EXPECT_TRUE(view->isOutOfDate());
        {
            ScriptedMessageBoxes boxes;
            pick(wtReport);
        }
        EXPECT_FALSE(view->isOutOfDate()) << c.message;
        EXPECT_TRUE(view->shownText().contains(QLatin1String(c.message))) << view->shownText().toStdString();
        EXPECT_TRUE(view->control()->header()->toPlainText().startsWith(QStringLiteral("Project: ")));
    }
    ini.report().showEmptyItems = before;
}

TEST_F(GraphicWindowTabsTest, TheGraphTabShowsTheCaseOfTheGraphicView)
{
    buildFrame(1, 1);
    pick(wtMemberGraph);
    EXPECT_EQ(window()->tabWindow()->tabWindow(wtMemberGraph), window()->multiMemberView());
    const CWindowFilter& graph = window()->multiMemberView()->filter();
    EXPECT_EQ(graph.windowType(), wtMemberGraph);
    EXPECT_EQ(graph.loadCase(), window()->graphicView()->loadCase());
    EXPECT_EQ(&window()->activeFilter(), &graph);
}

TEST_F(GraphicWindowTabsTest, ClosingOneOfTwoWindowsKeepsTheProjectAndTheLastAsks)
{
    buildFrame(1, 1);
    QPointer<CGraphicWindowChildFrame> first = window();
    CGraphicWindowChildFrame* second = f->windows().openGraphicWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->windowTitle(), QStringLiteral("Model View: Dead(1)"));
    {
        ScriptedMessageBoxes boxes;
        EXPECT_TRUE(second->close());
        bvtest::flushDeferredDeletes();
        EXPECT_TRUE(boxes.texts().isEmpty());
    }
    EXPECT_TRUE(theController.isProjectOpen());
    ASSERT_TRUE(first);

    theController.saveProject(QDir(bvtest::scratchDir()).filePath(QStringLiteral("tabs.bvp")));
    ASSERT_TRUE(theController.isProjectSaved());
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("You are about to close all of the project windows.  Would you like to close this "
                                    "saved project?"),
                     IDNO);
        EXPECT_FALSE(first->close());
    }
    EXPECT_TRUE(first);
    EXPECT_TRUE(theController.isProjectOpen());
}

TEST_F(GraphicWindowTabsTest, EscapeEndsTheMouseToolOfTheActiveView)
{
    CGraphicView* view = window()->graphicView();
    view->startZoomBox();
    ASSERT_NE(view->interactionFlags(), 0);
    f->commands<CViewCommands>()->OnCancelMode();
    EXPECT_EQ(view->interactionFlags() & (CGraphicView::ifZoomBox | CGraphicView::ifZoomBoxArmed), 0);
}

} // namespace

namespace {

TEST_F(GraphicWindowTabsTest, AProjectOpenedInPlaceOfAnotherHasAFirstWindowOfItsOwn)
{
    buildFrame(1, 1);
    const QString path = QDir(bvtest::scratchDir()).filePath(QStringLiteral("replaced.bvp"));
    ASSERT_TRUE(theController.saveProject(path));
    CBVDocument::current()->SetModifiedFlag(false);
    ASSERT_NE(app->OpenDocumentFile(path), nullptr);
    bvtest::flushDeferredDeletes();
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->graphicView()->viewNumber(), 0);
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("Model View: Dead"));
    EXPECT_EQ(window()->pos(), QPoint(0, 0));
    EXPECT_EQ(CGraphicView::livingViews(), 1);
}

} // namespace

namespace {

TEST_F(GraphicWindowTabsTest, AViewGivesNoTipWhileAnotherWindowIsActive)
{
    CGraphicView* first = window()->graphicView();
    first->grabFramebuffer();
    f->mdiArea()->setActiveSubWindow(nullptr);
    f->mdiArea()->setActiveSubWindow(window());
    QString text;
    EXPECT_EQ(sendMessage(first, WM_GET_TIP_TEXT, 0, LPARAM(&text)), 0) << "active and drawn";
    CGraphicWindowChildFrame* second = f->windows().openGraphicWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->isActive());
    EXPECT_EQ(sendMessage(first, WM_GET_TIP_TEXT, 0, LPARAM(&text)), 1) << "inactive";
}

} // namespace

namespace {

TEST_F(GraphicWindowTabsTest, TheActiveViewShowsTheCursorsModelPointInTheStatusBar)
{
    buildFrame(1, 1); // a space frame: three coordinates
    CGraphicView* view = window()->graphicView();
    view->resetMouseState();
    view->showCursorCoordinates(CPoint3D(120.0, 0.0004, -36.0));
    const QString expected =
        QStringLiteral(" %1, %2, %3 ")
            .arg(Units::showFormat(unLength, 120.0, sfNumber), Units::showFormat(unLength, 0.0, sfNumber),
                 Units::showFormat(unLength, -36.0, sfUnit));
    EXPECT_EQ(f->statusBar()->paneText(ID_INDICATOR_COORDINATES), expected);
    EXPECT_FALSE(expected.contains(QStringLiteral("e-"))) << "a tiny value shows as 0";

    view->OnDeactivateView();
    view->showCursorCoordinates(CPoint3D(1, 2, 3));
    EXPECT_EQ(f->statusBar()->paneText(ID_INDICATOR_COORDINATES), expected) << "an inactive view shows nothing";
}

} // namespace

namespace {

TEST_F(GraphicWindowTabsTest, InsertVertexReachesTheActiveViewThroughTheFrame)
{
    CChain boundary;
    for (const auto& p : {CCoordinate(0, 0, 0), CCoordinate(120, 0, 0), CCoordinate(120, 120, 0)})
        boundary.insertPoint(boundary.points() + 1, p);
    auto* area = new CArea(boundary);
    ASSERT_TRUE(theController.add(area));
    const_cast<CCoordinate*>(area->vertex(2))->select();
    EXPECT_TRUE(f->OnCmdMsg(CGraphicView::ID_INSERT_VERTEX, CN_COMMAND, nullptr, nullptr));
    ASSERT_EQ(area->vertices(), 4);
    EXPECT_DOUBLE_EQ(area->vertex(2)->x(), 60);
}

} // namespace

namespace {

TEST_F(GraphicWindowTabsTest, AResultViewChoosesAResultCaseOfItsLoadCase)
{
    buildFrame(1, 1);
    pick(wtResults);
    ASSERT_TRUE(theController.hasValidResults(-1));
    CGraphicView* view = window()->graphicView();
    CLoadCase* live = theProject.loadCase(QStringLiteral("Live"));
    ASSERT_NE(live, nullptr);

    // Another load case: its own result case is chosen.
    view->filter().setLoadCase(live);
    view->chooseResultCase(false);
    ASSERT_NE(view->resultCase(), nullptr);
    EXPECT_EQ(view->resultCase()->owner(), live);

    // No load case: the owner of the project's first result case is taken.
    view->filter().setLoadCase(nullptr);
    view->filter().setResultCase(nullptr);
    view->chooseResultCase(false);
    EXPECT_EQ(view->loadCase(), theProject.resultCase(1)->owner());

    // A model view without a case takes the first service case.
    view->filter().setLoadCase(nullptr);
    view->ensureLoadCase();
    EXPECT_EQ(view->loadCase(), theProject.loadCase(lcService, 1));
}

} // namespace

namespace {

TEST_F(GraphicWindowTabsTest, AReopenedProjectKeepsTheCameraOfItsLayout)
{
    buildFrame(1, 1);
    CGraphicView* view = window()->graphicView();
    view->grabFramebuffer();
    view->camera().zoom = 0.37;
    view->camera().panCentre = CPoint3D(11, 22, 33);
    view->camera().angles = CPoint3D(0.3, -0.6, 0);
    const QString path = QDir(bvtest::scratchDir()).filePath(QStringLiteral("camera.bvp"));
    ASSERT_TRUE(theController.saveProject(path));
    CBVDocument::current()->SetModifiedFlag(false);
    ASSERT_NE(app->OpenDocumentFile(path), nullptr);
    bvtest::flushDeferredDeletes();
    ASSERT_NE(window(), nullptr);
    CGraphicView* reopened = window()->graphicView();
    reopened->grabFramebuffer(); // the first frame sets the view up
    EXPECT_DOUBLE_EQ(reopened->camera().zoom, 0.37);
    EXPECT_EQ(reopened->camera().panCentre, CPoint3D(11, 22, 33));
    EXPECT_EQ(reopened->camera().angles, CPoint3D(0.3, -0.6, 0));
}

} // namespace

namespace {

TEST(HardwareAccelerationTest, WithoutItTheProgramAsksForTheSoftwareRenderer)
{
    const QByteArray before = qgetenv("LIBGL_ALWAYS_SOFTWARE");
    const QString key = CSettingsStore::productKey() + QStringLiteral("/Settings/Graphics/HardwareAcceleration");
    char name[] = "Brevant10";
    char* argv[] = {name, nullptr};
    for (bool hardware : {true, false}) {
        qunsetenv("LIBGL_ALWAYS_SOFTWARE");
        CSettingsStore::setValue(ETSettingsScope::User, key, hardware);
        CSettingsStore::sync();
        CMainApp::prepareProcess(1, argv);
        EXPECT_EQ(qgetenv("LIBGL_ALWAYS_SOFTWARE"), hardware ? QByteArray() : QByteArray("1")) << hardware;
    }
    CSettingsStore::remove(ETSettingsScope::User, key);
    qputenv("LIBGL_ALWAYS_SOFTWARE", before);
}

} // namespace

namespace {

// A press on a graphic window's title bar counts as a click of its graphic view (so the view's
// first click inside may clear the selection); the report and graph tabs' views have no count.
TEST_F(GraphicWindowTabsTest, APressOnTheTitleBarCountsAsAClickOfTheGraphicView)
{
    CGraphicWindowChildFrame* frame = window();
    CGraphicView* view = frame->graphicView();
    ASSERT_TRUE(frame->widget());
    const QPoint onTitle(frame->width() / 3, frame->widget()->geometry().top() / 2);
    ASSERT_GT(frame->widget()->geometry().top(), 2) << "the frame has a title bar";
    struct Case
    {
        int tab;
        int counted;
    } cases[] = {{wtModel, 1}, {wtReport, 0}};
    for (const Case& c : cases) {
        frame->selectTab(c.tab);
        const int before = view->clickCount();
        QTest::mousePress(frame, Qt::LeftButton, Qt::NoModifier, onTitle);
        QTest::mouseRelease(frame, Qt::LeftButton, Qt::NoModifier, onTitle);
        EXPECT_EQ(view->clickCount(), before + c.counted) << "tab " << c.tab;
    }
    // A press inside the window is the view's own business, not the frame's.
    frame->selectTab(wtModel);
    const int before = view->clickCount();
    QMouseEvent inside(QEvent::MouseButtonPress, QPointF(frame->widget()->geometry().center()),
                       frame->mapToGlobal(QPointF(frame->widget()->geometry().center())), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame, &inside);
    EXPECT_EQ(view->clickCount(), before);
}

} // namespace

namespace {

// The frame's icons are the program's: they are found while the dialogs library is the current
// resource module, as it is after a project was opened through it.
TEST_F(GraphicWindowTabsTest, TheFrameFindsItsIconsWhileTheDialogsModuleIsCurrent)
{
    const HINSTANCE before = AfxGetResourceHandle();
    UseDialogResources();
    ASSERT_NE(AfxGetResourceHandle(), AfxGetInstanceHandle());
    for (int tab : {int(wtResults), int(wtModel)}) {
        window()->selectTab(tab);
        EXPECT_EQ(window()->iconId(), CGraphicWindowChildFrame::kModelIcon + tab);
        EXPECT_FALSE(window()->windowIcon().isNull()) << "tab " << tab;
    }
    EXPECT_EQ(AfxGetResourceHandle(), BVDialogModule()) << "the current module is left as it was";
    AfxSetResourceHandle(before);
}

} // namespace
