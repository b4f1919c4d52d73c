// The main frame's reactions to the private messages: what reaches the views of the project and
// the bars, the frame title, and the resets of a new and of an opened project.
#include "shell/ShellTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTCore/gui/FileRecovery.h"
#include "QMTData/Area.h"
#include "QMTData/AreaManager.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Structure.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "graphics/GraphChildFrame.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "results/MemberView.h"
#include "results/NodeView.h"
#include "results/ObjGridView.h"
#include "results/ReportView.h"
#include "shell/BVCommandBar.h"
#include "shell/BVStatusBar.h"
#include "shell/FindTool.h"
#include "shell/ProjectBar.h"
#include "shell/ShortcutKeys.h"
#include "shell/commands/FileCommands.h"
#include "shell/commands/ViewCommands.h"
#include "toolkit/AcceleratorTable.h"
#include "toolkit/ShortcutDlg.h"
#include "toolkit/core/PrivateMessages.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QTabWidget>
#include <QTemporaryDir>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

// What a view was asked to do, in order ("update 32781 3 5", "refresh", ...).
using Calls = QStringList;

// A change as a view hears it: a model change (WM_MODEL_CHANGED, code, value) or a selection
// change (WM_SELECTION_CHANGED, code, the view it was made in).
QString updateText(UINT kind, int code, LPARAM value)
{
    // kind is the number of the message itself, so expected texts are built from WM_MODEL_CHANGED
    // or WM_SELECTION_CHANGED and not from a literal.
    return QStringLiteral("update %1 %2 %3").arg(kind).arg(code).arg(value);
}

// Stands in for the view of a graphic window and notes the calls that reach it. setLoadCase and
// applySavedView still run the real code, because tests look at the filter afterwards; the other
// overrides replace it, so no drawing or zooming takes place.
class RecordingGraphicView : public CGraphicView
{
public:
    void onFilterChanged() override { calls << QStringLiteral("onFilterChanged"); }
    void refresh() override { calls << QStringLiteral("refresh"); }
    void setLoadCase(CLoadCase* lc) override
    {
        // The base call comes first, so the filter already holds the case when the call is noted.
        CGraphicView::setLoadCase(lc);
        calls << QStringLiteral("setLoadCase");
    }
    void applySavedView(const CWindowFilter& saved, int flags) override
    {
        CGraphicView::applySavedView(saved, flags);
        calls << QStringLiteral("applySavedView %1").arg(flags);
    }
    // A bool is written as a number, so a zoom to the selection reads "zoomExtents 1".
    void zoomExtents(bool selectionOnly) override { calls << QStringLiteral("zoomExtents %1").arg(selectionOnly); }
    LRESULT OnModelChanged(ETChangeCode code, LPARAM value) override
    {
        calls << updateText(WM_MODEL_CHANGED, code, value);
        return 0;
    }
    void OnSelectionChanged(int code, QObject* madeIn) override
    {
        // The sender is noted by its CView address, the form in which it travels in the message.
        // The address of the same view as a QObject may differ. A sender that is no CView, or
        // none, is noted as 0.
        calls << updateText(WM_SELECTION_CHANGED, code, LPARAM(dynamic_cast<CView*>(madeIn)));
    }
    // In order of arrival; tests clear it between steps to see one reaction on its own.
    Calls calls;
};

// Notes which of three routes a change took to a report: "model" for a message to the report
// alone, "objects" for a changed selection, and "update" for the notice that goes round the views.
// None of them runs the real report code.
class RecordingReportView : public CReportView
{
public:
    void OnModelMessage(ETChangeCode code, LPARAM value) override
    {
        calls << QStringLiteral("model %1 %2").arg(code).arg(value);
    }
    void OnObjectsChanged(int flag) override { calls << QStringLiteral("objects %1").arg(flag); }
    void OnModelChanged(ETChangeCode code, LPARAM value) override
    {
        calls << updateText(WM_MODEL_CHANGED, code, value);
    }
    Calls calls;
};

// Serves both graphs, of members and of nodes. Only setLoadCase goes on to the real view, so that
// the case can be read from its filter.
template <class Base>
class RecordingGraph : public Base
{
public:
    void refresh() override { calls << QStringLiteral("refresh"); }
    void setLoadCase(CLoadCase* lc) override
    {
        // Base depends on the template argument; the qualified name calls its version and not this
        // override again.
        Base::setLoadCase(lc);
        calls << QStringLiteral("setLoadCase");
    }
    void updateSelection() override { calls << QStringLiteral("updateSelection"); }
    bool customizeGraph() override
    {
        calls << QStringLiteral("customize");
        // Answers as if the user had accepted the dialog, without opening one.
        return true;
    }
    Calls calls;
};

// A rebuild is noted and not carried out, so a grid can be given an almost empty report.
class RecordingGridView : public CObjGridView
{
public:
    void rebuildReport() override { calls << QStringLiteral("rebuild"); }
    Calls calls;
};

// Starts with a new project and its first model window. Tests add windows around recording views,
// send the frame its messages with sendMessage, and then compare the recorded calls and what the
// bars, find tool and prototype filters show. The helpers make the new window the active one, so
// the order in which windows are added decides who is addressed.
class FrameReactionsTest : public bvtest::NewProjectTest
{
protected:
    void SetUp() override
    {
        NewProjectTest::SetUp();
        // Tests that open or create another project have to fetch the document again, since this
        // pointer stays with the first.
        doc = CBVDocument::current();
        ASSERT_NE(doc, nullptr);
        f->findTool()->show();
        // The unit style is shared by the whole program, so it is kept here and put back in
        // TearDown.
        savedStyle = Units::currentStyle();
    }
    void TearDown() override
    {
        // A handler set by a test would otherwise answer unit customisations in later tests.
        Units::setCustomizeHandler({});
        Units::setStyle(savedStyle, false);
        // subWindowList returns a list of its own, so windows can be deleted while it is walked.
        // They go, with their views, before the base class takes the project down.
        for (QMdiSubWindow* w : f->mdiArea()->subWindowList())
            delete w;
        NewProjectTest::TearDown();
    }

    // A graphic window with a recording view (and recording embedded report view), made active.
    CGraphicWindowChildFrame* addGraphicWindow(RecordingGraphicView* view, int windowType = wtModel)
    {
        // The type is set before the frame is built around the view.
        view->filter().setWindowType(windowType);
        auto* frame = new CGraphicWindowChildFrame(view);
        // Both views are registered with the document, because its list of views is what change
        // notices go through.
        doc->AddView(view);
        doc->AddView(frame->reportView());
        f->mdiArea()->addSubWindow(frame);
        frame->show();
        // Activated last, once the window is in the area and shown.
        f->mdiArea()->setActiveSubWindow(frame);
        return frame;
    }
    // A model or result window showing a case.
    RecordingGraphicView* addViewOnCase(CLoadCase* lc, int windowType = wtModel)
    {
        auto* view = new RecordingGraphicView;
        // The case goes straight into the filter and not through setLoadCase, so the recording
        // starts empty.
        view->filter().setLoadCase(lc);
        addGraphicWindow(view, windowType);
        return view;
    }
    // A window of its own for a view (a graph, a report, a grid), made active.
    template <class View>
    View* addGraphWindow(View* view)
    {
        auto* frame = new QMdiSubWindow;
        // Closing the window deletes it, and the view with it, since setWidget makes the view its
        // child.
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->setWidget(view);
        doc->AddView(view);
        f->mdiArea()->addSubWindow(frame);
        frame->show();
        f->mdiArea()->setActiveSubWindow(frame);
        return view;
    }
    CServiceCase* addServiceCase(const QString& name)
    {
        auto* lc = new CServiceCase(name);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(theProject.add(lc));
        return lc;
    }

    CBVDocument* doc = nullptr;
    int savedStyle = 0;
};

} // namespace

TEST_F(FrameReactionsTest, ANewProjectOpensOneModelWindowWithTheStructureDefaults)
{
    ASSERT_EQ(f->mdiArea()->subWindowList().size(), 1);
    CGraphicView* view = f->windows().activeGraphicView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowType(), wtModel);
    EXPECT_EQ(view->GetDocument(), doc);
    EXPECT_EQ(f->windows().activeWindowType(), wtModel);
    EXPECT_TRUE(f->recovery()->isActive());
    // The expected switches are worked out from the structure type rather than listed, so the test
    // holds whatever the new project's type is.
    CWindowFilter expected;
    expected.setStructureDefaults(theStructure.type);
    for (int k = 0; k < CWindowFilter::skCount; ++k)
        EXPECT_EQ(f->modelFilter().shows(k), expected.shows(k)) << k;
    EXPECT_TRUE(f->modelBar()->list(BVCommandBar::IDC_SAVED_VIEW_LIST)->isEnabled());
    EXPECT_EQ(f->modelBar()->attachedFilter(), &view->filter()) << "the new window became active";
    EXPECT_EQ(f->projectBar()->lastWindowType(), wtModel);
}

// An area that generates plates is meshed after the model change that made it: the manager's job
// reports to the status bar, and when it ends the area holds its plates; a further change that
// moves the area meshes it again, and closing the project stops meshing.
TEST_F(FrameReactionsTest, AnAreaIsMeshedAfterTheModelChangeThatMadeIt)
{
    // A square of 120 by 120 in the plane y = 0.
    CChain outline(ectArea);
    for (const auto& [x, z] : {std::pair{0.0, 0.0}, {120.0, 0.0}, {120.0, 120.0}, {0.0, 120.0}})
        outline.addPoint(CCoordinate(x, 0, z));
    auto* area = new CArea(outline);
    area->generatesPlates(true);
    ASSERT_TRUE(theController.add(area));
    // A small area may be finished before this line is reached, so either state is accepted.
    EXPECT_TRUE(theAreaManager.meshingInProgress() || area->isMeshed());
    // Runs the event loop until the manager has no job left, as the end of a job is reported
    // through events. It gives up after 30 seconds and returns false then. The last processEvents
    // lets notices that were posted at the very end arrive, such as the one that hides the
    // progress bar.
    const auto waitForMeshing = [] {
        QDeadlineTimer deadline(30000);
        while (theAreaManager.meshingInProgress() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::processEvents();
        return !theAreaManager.meshingInProgress();
    };
    ASSERT_TRUE(waitForMeshing());
    ASSERT_TRUE(area->isMeshed());
    EXPECT_FALSE(area->needsMeshing());
    EXPECT_FALSE(f->statusBar()->progressBar()->isVisible()) << "the progress is hidden when meshing ends";
    // A copy, because the area's own mesh is replaced by the second run.
    const CAreaMesh first = area->mesh();

    // A change is made on a copy and handed to modify, which takes over the parts flagged for
    // copying.
    CArea moved(*area);
    moved.translate(0, 0, 60);
    // The copy flags are static and shared by all data, so they are cleared before the boundary is
    // flagged and again after the change; otherwise they would also steer the next one.
    CData::resetCopyFlags();
    CData::setCopyFlag(CArea::flagBoundary);
    ASSERT_TRUE(theController.modify(area, &moved, nullptr, false));
    CData::resetCopyFlags();
    ASSERT_TRUE(waitForMeshing());
    EXPECT_FALSE(area->needsMeshing());
    // The source of a mesh tells which outline it was made from, so a moved outline must give
    // another.
    EXPECT_NE(area->mesh().source, first.source);

    // An empty mesh makes the area due for meshing again, which gives startMeshing something to
    // do.
    area->mesh(CAreaMesh{});
    ASSERT_TRUE(theAreaManager.startMeshing());
    EXPECT_EQ(sendMessage(f, WM_MODEL_CHANGED, ccProjectClosed, 0), 1);
    EXPECT_FALSE(theAreaManager.meshingInProgress());
    // Gives a job that was stopped late the chance to deliver, so that the next check would catch
    // plates arriving after the close.
    QCoreApplication::processEvents();
    EXPECT_FALSE(area->isMeshed());
}

// One model change is sent and followed to the active view, to a report outside any window, to the
// document's modified flag and to the bars.
TEST_F(FrameReactionsTest, ModelChangeReachesViewsReportAndBars)
{
    CServiceCase* lc = addServiceCase(QStringLiteral("Dead"));
    RecordingGraphicView* view = addViewOnCase(lc);
    auto* report = new RecordingReportView;
    doc->AddView(report); // a view of the document outside the active window
    // Cleared so that the flag found set below must come from the message.
    doc->SetModifiedFlag(false);

    EXPECT_EQ(sendMessage(f, WM_MODEL_CHANGED, ccModify, 5), 1);
    // The 3 is the number of ccModify and the 5 the value sent with it.
    const QString update = QStringLiteral("update %1 3 5").arg(WM_MODEL_CHANGED);
    EXPECT_EQ(view->calls, Calls{update});
    // contains is used because a report may hear of the same change by more than one route.
    EXPECT_TRUE(report->calls.contains(update));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(view->filter().loadCase(), lc);
    EXPECT_EQ(f->modelBar()->attachedFilter(), &view->filter());
    EXPECT_EQ(f->resultBar()->attachedFilter(), &view->filter());
    EXPECT_EQ(f->findTool()->filter(), view->filter());
    EXPECT_EQ(f->projectBar()->tabs()->currentIndex(), int(CProjectBar::tabModify));
    // This report sits in no window that would delete it, so the test does so before the next
    // message.
    delete report;

    // Code 31 refreshes no bar.
    f->modelBar()->OnWindowChange(nullptr);
    EXPECT_EQ(sendMessage(f, WM_MODEL_CHANGED, ccSavedViews, 0), 1);
    // The bar was detached just before; had this code refreshed the bars, it would be attached to
    // the view again.
    EXPECT_EQ(f->modelBar()->attachedFilter(), nullptr);
}

// When the case an active view shows has been removed, a replacement is chosen by kind: service
// case, then response case, then mode shape, then none. Each row leaves out the preferred kind of
// the row before.
TEST_F(FrameReactionsTest, AGoneCaseIsReplacedInTheActiveView)
{
    struct Case
    {
        const char* what;
        // Which kinds of case the project holds besides the one that is removed.
        bool service, response, modeShape;
        int expected; // an ETLoadCase; -1: none
    };
    const Case cases[] = {
        {"service case first", true, true, true, lcService},
        {"else the response case", false, true, true, lcResponse},
        {"else the mode shape", false, false, true, lcModeShape},
        {"else none", false, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a project without the cases of the row before.
        app->OnFileNew();
        doc = CBVDocument::current();
        // Added in reverse order of preference, so the choice is by kind, not by age.
        CLoadCase* modeShape = c.modeShape ? CLoadCase::create(lcModeShape) : nullptr;
        CLoadCase* response = c.response ? CLoadCase::create(lcResponse) : nullptr;
        if (modeShape) {
            ASSERT_TRUE(theProject.add(modeShape));
        }
        if (response) {
            ASSERT_TRUE(theProject.add(response));
        }
        CServiceCase* service = c.service ? addServiceCase(QStringLiteral("Live")) : nullptr;
        CServiceCase* shown = addServiceCase(QStringLiteral("Shown"));

        RecordingGraphicView* view = addViewOnCase(shown);
        // The prototype for model windows points to the same case, so that it too must let go of
        // it.
        f->modelFilter().setLoadCase(shown);
        // The case leaves the project before the message is sent, so the frame hears of it while
        // the filters still refer to it.
        ASSERT_TRUE(theProject.remove(shown));

        EXPECT_EQ(sendMessage(f, WM_MODEL_CHANGED, ccRemove, 1), 1);
        // Turns the expected kind into the very object added for this row.
        CLoadCase* expected = c.expected == lcService ? service
            : c.expected == lcResponse                ? response
            : c.expected == lcModeShape               ? modeShape
                                                      : nullptr;
        EXPECT_EQ(view->filter().loadCase(), expected);
        // The view counts as absent for the rest: the bars follow the model prototype, which
        // loses its case.
        EXPECT_EQ(f->modelFilter().loadCase(), nullptr);
        EXPECT_EQ(f->modelBar()->attachedFilter(), &f->modelFilter());
    }
}

TEST_F(FrameReactionsTest, AResultWindowWithoutResultsShowsTheFirstCaseAndStaysFollowed)
{
    // Added first, so it is the one to fall back to, although the view's own case is still in the
    // project.
    CServiceCase* first = addServiceCase(QStringLiteral("First"));
    CServiceCase* second = addServiceCase(QStringLiteral("Second"));
    RecordingGraphicView* view = addViewOnCase(second, wtResults);

    // Here the case itself remains and its results are gone, so a result window has nothing to
    // show for it. Unlike after a removed case, the bars keep following the view.
    EXPECT_EQ(sendMessage(f, WM_MODEL_CHANGED, ccResultsInvalidated, -1), 1);
    EXPECT_EQ(view->filter().loadCase(), first);
    EXPECT_EQ(f->modelBar()->attachedFilter(), &view->filter()) << "the view is still followed";
}

TEST_F(FrameReactionsTest, NewProjectCodeResetsTheModelPrototype)
{
    // Both settings are moved away from their defaults, so that the comparison with a fresh filter
    // shows a real reset.
    f->modelFilter().setQuick(CWindowFilter::skCables);
    f->modelFilter().setWindowType(wtDesign);
    EXPECT_EQ(sendMessage(f, WM_MODEL_CHANGED, ccNewProject, 0), 1);
    CWindowFilter expected;
    EXPECT_EQ(f->modelFilter().windowType(), expected.windowType());
    for (int k = 0; k < CWindowFilter::skCount; ++k)
        EXPECT_EQ(f->modelFilter().shows(k), expected.shows(k)) << k;
}

TEST_F(FrameReactionsTest, ViewActivationShowsTheBarOfItsWindowType)
{
    CWindowFilter report(wtReport);
    // Detached first, so that any attachment made by the message would be seen.
    f->modelBar()->OnWindowChange(nullptr);
    EXPECT_EQ(sendMessage(f, WM_VIEW_ACTIVE, 0, LPARAM(&report)), 0);
    EXPECT_EQ(f->modelBar()->attachedFilter(), nullptr) << "a report filter changes nothing";

    struct Case
    {
        // The window type of the filter, whether the result bar belongs to it, and the title the
        // second tab of the project bar must take.
        int type;
        bool resultBar;
        const char* tab1;
    };
    // The model type stands between two that show the result bar, so the bar has to be hidden and
    // shown again. A node graph is treated like a result window.
    const Case cases[] = {{wtResults, true, "Results"}, {wtModel, false, "Modify"}, {wtNodeGraph, true, "Results"}};
    for (const Case& c : cases) {
        CWindowFilter filter(c.type);
        EXPECT_EQ(sendMessage(f, WM_VIEW_ACTIVE, 0, LPARAM(&filter)), 1);
        // isHidden tells whether the bar itself was hidden, regardless of whether the main frame
        // is on screen.
        EXPECT_EQ(f->resultBar()->isHidden(), !c.resultBar) << c.type;
        EXPECT_EQ(f->modelBar()->attachedFilter(), &filter);
        EXPECT_EQ(f->resultBar()->attachedFilter(), &filter);
        EXPECT_EQ(f->findTool()->filter(), filter);
        EXPECT_EQ(f->projectBar()->lastWindowType(), c.type);
        EXPECT_EQ(f->projectBar()->tabs()->tabText(1), QString::fromLatin1(c.tab1));
    }
}

// A changed filter makes the view take in the new filter first and redraw second. The message's
// code decides whether the project bar is filled again as well.
TEST_F(FrameReactionsTest, FilterChangesOfAGraphicView)
{
    auto* view = new RecordingGraphicView;
    addGraphicWindow(view, wtResults);

    // Code 2 (from the project bar's own grids) leaves the project bar alone.
    f->projectBar()->clear();
    EXPECT_EQ(sendMessage(f, WM_FILTER_CHANGED, 2, 0), 1);
    EXPECT_EQ(view->calls, (Calls{QStringLiteral("onFilterChanged"), QStringLiteral("refresh")}));
    // -1 is what clear() leaves, so the project bar has not been filled since.
    EXPECT_EQ(f->projectBar()->lastWindowType(), -1);
    EXPECT_EQ(f->modelBar()->attachedFilter(), &view->filter());

    // Code 0: the project bar and the bar of the window type follow.
    view->calls.clear();
    // Code 0 comes from elsewhere than the project bar, so the bar has to catch up with the
    // filter.
    EXPECT_EQ(sendMessage(f, WM_FILTER_CHANGED, 0, 0), 1);
    EXPECT_EQ(view->calls, (Calls{QStringLiteral("onFilterChanged"), QStringLiteral("refresh")}));
    EXPECT_EQ(f->projectBar()->lastWindowType(), wtResults);
    EXPECT_FALSE(f->resultBar()->isHidden());
}

TEST_F(FrameReactionsTest, UnitChangesReachTheReportOfTheActiveWindow)
{
    auto* view = new RecordingGraphicView;
    addGraphicWindow(view);
    // The frame's own report view does not record; a recording one in a report window does.
    auto* report = new RecordingReportView;
    addGraphWindow(report);
    // Gives another of the styles 0 to 9, wrapping at the end: 9 becomes 0. The customised style,
    // 10, is not reached this way.
    const int other = (Units::currentStyle() + 1) % 10;

    // The style already current changes nothing.
    EXPECT_EQ(sendMessage(f, WM_SELECT_UNITS, 0, Units::currentStyle()), 1);
    // -1 chooses no style and is ignored just like the current one.
    EXPECT_EQ(sendMessage(f, WM_SELECT_UNITS, 0, -1), 1);
    EXPECT_TRUE(report->calls.isEmpty());

    EXPECT_EQ(sendMessage(f, WM_SELECT_UNITS, 0, other), 1);
    EXPECT_EQ(Units::currentStyle(), other);
    // The report hears of new units as code 29 with the value 1, through the route meant for the
    // report alone.
    EXPECT_EQ(report->calls, Calls{QStringLiteral("model 29 1")});
    EXPECT_EQ(f->modelBar()->attachedFilter(), &report->filter());

    // A cancelled customisation changes nothing; an accepted one that changed the style shows it.
    report->calls.clear();
    // The handler stands in for the customising dialog, and 2 is the value of IDCANCEL.
    Units::setCustomizeHandler([] { return 2; });
    // 11 asks for customisation instead of naming a style.
    EXPECT_EQ(sendMessage(f, WM_SELECT_UNITS, 0, 11), 1);
    EXPECT_TRUE(report->calls.isEmpty());
    // Does what an accepted dialog does: it sets the customised style and returns 1, the value of
    // IDOK.
    Units::setCustomizeHandler([] {
        Units::setStyle(10, true);
        return 1;
    });
    EXPECT_EQ(sendMessage(f, WM_SELECT_UNITS, 0, 11), 1);
    EXPECT_EQ(Units::currentStyle(), 10);
    EXPECT_EQ(f->modelBar()->shownUnitStyle(), 10);
    EXPECT_EQ(f->resultBar()->shownUnitStyle(), 10);
    EXPECT_EQ(report->calls, Calls{QStringLiteral("model 29 1")});
}

// The flags passed to the view add up: 1 is present each time, 2 comes with a message that asks
// for the camera, and 4 with a saved filter that holds a case. With both that makes 7, without the
// camera 5, and without a case 3.
TEST_F(FrameReactionsTest, SavedViewsApplyWithOrWithoutTheCamera)
{
    CServiceCase* dead = addServiceCase(QStringLiteral("Dead"));
    CWindowFilter saved(wtResults);
    saved.setQuick(CWindowFilter::skPlates);
    saved.setLoadCase(dead);
    // Without a filter there is nothing to apply, and 0 reports that.
    EXPECT_EQ(sendMessage(f, WM_APPLY_SAVED_VIEW, 1, 0), 0) << "no saved filter";

    auto* view = new RecordingGraphicView;
    CGraphicWindowChildFrame* frame = addGraphicWindow(view);
    EXPECT_EQ(sendMessage(f, WM_APPLY_SAVED_VIEW, 1, LPARAM(&saved)), 1);
    EXPECT_EQ(view->calls.last(), QStringLiteral("applySavedView 7"));
    EXPECT_EQ(frame->activeTab(), int(wtResults));
    EXPECT_TRUE(view->filter().shows(CWindowFilter::skPlates));
    // setQuick left plates switched on and members off in the saved filter, so both switches must
    // have been taken over.
    EXPECT_FALSE(view->filter().shows(CWindowFilter::skMembers));
    EXPECT_EQ(f->projectBar()->lastWindowType(), wtResults);
    EXPECT_EQ(f->findTool()->filter(), view->filter());

    saved.setWindowType(wtModel);
    // The first argument is now 0, so the camera stays where it is. The type of the saved filter
    // still moves the window back to its model tab.
    EXPECT_EQ(sendMessage(f, WM_APPLY_SAVED_VIEW, 0, LPARAM(&saved)), 1);
    EXPECT_EQ(view->calls.last(), QStringLiteral("applySavedView 5"));
    EXPECT_EQ(frame->activeTab(), int(wtModel));
    EXPECT_EQ(view->filter().loadCase(), dead);

    // A program-wide style holds no case: the window keeps the one it shows.
    CWindowFilter style(wtModel);
    style.setQuick(CWindowFilter::skMembers);
    EXPECT_EQ(sendMessage(f, WM_APPLY_SAVED_VIEW, 1, LPARAM(&style)), 1);
    EXPECT_EQ(view->calls.last(), QStringLiteral("applySavedView 3"));
    EXPECT_TRUE(view->filter().shows(CWindowFilter::skMembers));
    EXPECT_EQ(view->filter().loadCase(), dead);
}

TEST_F(FrameReactionsTest, ReportsAndTheirTablesReachTheBars)
{
    auto* view = new RecordingGraphicView;
    CGraphicWindowChildFrame* frame = addGraphicWindow(view);
    // The project bar is checked for the addresses alone, so plain integers can stand for a table
    // and a design block.
    int table = 0, block = 0;
    EXPECT_EQ(sendMessage(f, WM_REPORT_ACTIVE, 1, LPARAM(&table)), 1);
    EXPECT_EQ(f->projectBar()->reportTable(), &table);
    EXPECT_EQ(f->projectBar()->designBlock(), nullptr);
    // Code 2 announces a design block and code 1 a table; the bar drops one when it is told of the
    // other.
    EXPECT_EQ(sendMessage(f, WM_REPORT_ACTIVE, 2, LPARAM(&block)), 1);
    EXPECT_EQ(f->projectBar()->reportTable(), nullptr);
    EXPECT_EQ(f->projectBar()->designBlock(), &block);

    // A quick report is copied into the report tab of the active graphic window.
    CReport quick(QStringLiteral("Selected Members"));
    {
        // The sent report is destroyed at the end of this block, before the checks, so they pass
        // only if the view holds a copy.
        CReport temporary = quick;
        EXPECT_EQ(sendMessage(f, WM_SHOW_QUICK_REPORT, 0, LPARAM(&temporary)), 1);
    }
    EXPECT_EQ(frame->activeTab(), int(wtReport));
    EXPECT_EQ(frame->reportView()->report().name(), quick.name());
    EXPECT_EQ(f->modelBar()->shownReport(), quick.name());
    EXPECT_EQ(f->resultBar()->shownReport(), quick.name());
    EXPECT_FALSE(f->resultBar()->isHidden());
    EXPECT_EQ(f->projectBar()->lastWindowType(), wtReport);

    // A report that is not the active report view's own is ignored.
    CReport other(QStringLiteral("Other"));
    // Code 0 names a report. Its address is not that of the active view's report, so the bars keep
    // the name they show.
    EXPECT_EQ(sendMessage(f, WM_REPORT_ACTIVE, 0, LPARAM(&other)), 1);
    EXPECT_EQ(f->modelBar()->shownReport(), quick.name());
    // The active view's own report is shown by name.
    frame->reportView()->report().setName(QStringLiteral("Renamed"));
    // Now the address is that of the view's own report, and the new name is taken from it.
    EXPECT_EQ(sendMessage(f, WM_REPORT_ACTIVE, 0, LPARAM(&frame->reportView()->report())), 1);
    EXPECT_EQ(f->modelBar()->shownReport(), QStringLiteral("Renamed"));
}

// A selection change goes to the document's views except the one it was made in, and then to the
// bars and the find tool. Graph, grid and report each answer in their own way, so one after
// another is made the active window.
TEST_F(FrameReactionsTest, SelectionChangesReachEveryOtherViewAndTheBars)
{
    CServiceCase* lc = addServiceCase(QStringLiteral("Dead"));
    RecordingGraphicView* sender = addViewOnCase(lc);
    // Kept because the windows added later take over as the active one.
    CGraphicWindowChildFrame* frame = f->windows().activeGraphicFrame();
    auto* other = new RecordingGraphicView;
    doc->AddView(other);
    doc->SetModifiedFlag(false);
    // The count may already have moved during the set-up, so one more than this is expected and
    // not a fixed number.
    const int refreshesBefore = f->findTool()->selectionRefreshes();

    // The sender is passed as a CView pointer; the cast keeps the address comparable with what the
    // views record.
    EXPECT_EQ(sendMessage(f, WM_SELECTION_CHANGED, 4, LPARAM(static_cast<CView*>(sender))), 1);
    EXPECT_TRUE(sender->calls.isEmpty()) << "the sender is not told";
    EXPECT_EQ(
        other->calls,
        Calls{QStringLiteral("update %1 4 %2").arg(WM_SELECTION_CHANGED).arg(LPARAM(static_cast<CView*>(sender)))});
    // A changed selection marks the document as changed, although the model is not.
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(f->projectBar()->selectionCase(), lc);
    EXPECT_EQ(f->findTool()->selectionRefreshes(), refreshesBefore + 1);
    // A view without a window is not deleted with one, so the test does it.
    delete other;

    // The member graph of the window's graph tab follows the selection; a result view shows no
    // selection case.
    auto* graph = new RecordingGraph<CMemberView>;
    addGraphWindow(graph);
    EXPECT_EQ(sendMessage(f, WM_FIND_SELECTION_CHANGED, 0, 0), 1);
    EXPECT_EQ(graph->calls, Calls{QStringLiteral("updateSelection")});
    EXPECT_EQ(f->projectBar()->selectionCase(), nullptr);

    // A grid builds its report again, once it holds one.
    auto* grid = addGraphWindow(new RecordingGridView);
    EXPECT_EQ(sendMessage(f, WM_SELECTION_CHANGED, 0, 0), 1);
    // A grid that has been given no report has nothing to build again.
    EXPECT_TRUE(grid->calls.isEmpty());
    grid->setReport(CReport(QStringLiteral("Members")));
    EXPECT_EQ(sendMessage(f, WM_SELECTION_CHANGED, 0, 0), 1);
    EXPECT_EQ(grid->calls, Calls{QStringLiteral("rebuild")});

    // The report of the active graphic window hears of it as an embedded view.
    f->mdiArea()->setActiveSubWindow(frame);
    auto* embedded = new RecordingReportView;
    addGraphWindow(embedded);
    EXPECT_EQ(sendMessage(f, WM_SELECTION_CHANGED, 0, 0), 1);
    // last() is used because other notices may have reached the report before this one.
    EXPECT_EQ(embedded->calls.last(), QStringLiteral("objects 1")) << "an active report view";
}

// The first argument of the message asks for the zoom. With 0 the view may still hear of the
// selection, but it must keep its camera.
TEST_F(FrameReactionsTest, FindSelectionZoomsOnlyWhenAsked)
{
    auto* view = new RecordingGraphicView;
    addGraphicWindow(view);
    EXPECT_EQ(sendMessage(f, WM_FIND_SELECTION_CHANGED, 0, 0), 1);
    EXPECT_FALSE(view->calls.contains(QStringLiteral("zoomExtents 1")));
    EXPECT_EQ(sendMessage(f, WM_FIND_SELECTION_CHANGED, 1, 0), 1);
    EXPECT_TRUE(view->calls.contains(QStringLiteral("zoomExtents 1")));
}

// The case chosen in a bar goes to the active view. A graphic view is given the case and then
// refreshed, whereas a node graph needs setLoadCase alone.
TEST_F(FrameReactionsTest, ChosenCaseGoesToTheViewOrTheGraph)
{
    CServiceCase* first = addServiceCase(QStringLiteral("First"));
    CServiceCase* second = addServiceCase(QStringLiteral("Second"));
    RecordingGraphicView* view = addViewOnCase(first);
    EXPECT_EQ(sendMessage(f, WM_SELECT_CASE, 0, LPARAM(second)), 1);
    EXPECT_EQ(view->filter().loadCase(), second);
    EXPECT_TRUE(view->calls.contains(QStringLiteral("setLoadCase")));
    EXPECT_TRUE(view->calls.contains(QStringLiteral("refresh")));
    EXPECT_EQ(f->findTool()->filter().loadCase(), second);

    auto* graph = addGraphWindow(new RecordingGraph<CNodeView>);
    EXPECT_EQ(sendMessage(f, WM_SELECT_CASE, 0, LPARAM(first)), 1);
    // Compared as a whole list, so a refresh on top of the new case would fail here.
    EXPECT_EQ(graph->calls, Calls{QStringLiteral("setLoadCase")});
    EXPECT_EQ(graph->filter().loadCase(), first);
    EXPECT_EQ(f->projectBar()->lastWindowType(), wtNodeGraph);
}

TEST_F(FrameReactionsTest, LayersGraphsAndAnalysis)
{
    // The code of the layer change is kept by the project bar, which turns to its cut tab.
    EXPECT_EQ(sendMessage(f, WM_LAYERS_CHANGED, 3, 0), 1);
    EXPECT_EQ(f->projectBar()->tabs()->currentIndex(), int(CProjectBar::tabCut));
    EXPECT_EQ(f->projectBar()->lastLayerChange(), 3);

    EXPECT_EQ(sendMessage(f, WM_GRAPH_NOTIFY, 0, 0), 1);

    auto* graph = addGraphWindow(new RecordingGraph<CMemberView>);
    EXPECT_EQ(sendMessage(f, WM_CUSTOMIZE_GRAPH, 0, 0), 1);
    EXPECT_EQ(graph->calls, Calls{QStringLiteral("customize")});

    // The request is kept by the engine, where the analysis can look for it; no analysis has to be
    // running for the message to be accepted.
    EXPECT_EQ(sendMessage(f, WM_CANCEL_ANALYSIS, 0, 0), 1);
    EXPECT_TRUE(theEngine.cancellationRequested());
}

// The frame answers 1 when it has written a recovery copy and 0 when there was none to write. The
// two arguments are pointers: to the name for the copy, and to a string that receives the path of
// the project it was made from.
TEST_F(FrameReactionsTest, RecoveryCopiesOnlyOfUnsavedProjects)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.BV!"));
    // The path that the reply is expected to hand back in the buffer.
    ini.file().currentProjectPath = QStringLiteral("last.bvp");
    QString buffer;
    const QString empty;

    // Marks the project as unsaved, without which no copy would be made.
    theController.setProjectChanged();
    EXPECT_EQ(sendMessage(f, WM_SAVE_PROJECT_COPY, WPARAM(&empty), LPARAM(&buffer)), 0);
    EXPECT_EQ(sendMessage(f, WM_SAVE_PROJECT_COPY, WPARAM(&copy), LPARAM(&buffer)), 1);
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_EQ(buffer, QStringLiteral("last.bvp"));
    EXPECT_FALSE(theController.isProjectSaved()) << "a copy does not save the project";

    const QString path = dir.filePath(QStringLiteral("saved.bvp"));
    // After a real save the project has nothing to recover, so the next request must write no
    // file.
    ASSERT_TRUE(theController.saveProject(path, qftCurrent, false));
    const QString second = dir.filePath(QStringLiteral("second.BV!"));
    EXPECT_EQ(sendMessage(f, WM_SAVE_PROJECT_COPY, WPARAM(&second), LPARAM(&buffer)), 0);
    EXPECT_FALSE(QFile::exists(second));
}

// Asks twice for a new project while changes are unsaved, first cancelling the question and then
// declining to save.
TEST_F(FrameReactionsTest, AStartNewProjectRequestTheUserRefusesLeavesTheProjectOpen)
{
    CServiceCase* lc = addServiceCase(QStringLiteral("Kept"));
    // Both the controller and the document keep track of changes, and both are set here.
    theController.setProjectChanged();
    doc->SetModifiedFlag(true);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Current project is not saved. Save before closing?"), IDCANCEL);
        // The reply is 0 whether or not a new project was started, so the outcome is read from the
        // document and the project instead.
        EXPECT_EQ(sendMessage(f, WM_START_NEW_PROJECT, 0, 0), 0);
    }
    EXPECT_EQ(CBVDocument::current(), doc);
    EXPECT_TRUE(theController.isProjectOpen());
    // isValid returns the case while the project knows it and null otherwise, so it can be asked
    // again after the project has been replaced.
    EXPECT_EQ(theProject.isValid(lc), lc);

    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Current project is not saved. Save before closing?"), IDNO);
        EXPECT_EQ(sendMessage(f, WM_START_NEW_PROJECT, 0, 0), 0);
    }
    doc = CBVDocument::current();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(theProject.isValid(lc), nullptr) << "a new project";
    EXPECT_EQ(f->mdiArea()->subWindowList().size(), 1) << "with its first window";
}

// Drives the real dialog twice, first closing it unchanged and then giving Save a new key after
// one attempt that is no key. The reply tells whether anything was changed.
TEST_F(FrameReactionsTest, ShortcutsEditedAndKept)
{
    const UINT command = ID_FILE_SAVE;
    {
        ScriptedDialogs dialogs;
        // The function runs when a dialog with this title opens, and has to close it for the
        // message to return.
        dialogs.expect("Keyboard Shortcuts", [](QDialog& d) { CDlgItems::click(&d, IDOK); });
        EXPECT_EQ(sendMessage(f, WM_SHOW_SHORTCUTS, 0, 0), 0) << "nothing changed";
    }
    {
        ScriptedDialogs dialogs;
        ScriptedMessageBoxes boxes;
        // Expected during the first assignment; afterwards the dialog is still open and takes the
        // second key.
        boxes.expect(QStringLiteral("'Ctrl+Nothing' is not a key."), IDOK);
        dialogs.expect("Keyboard Shortcuts", [](QDialog& d) {
            auto& dialog = dynamic_cast<SECShortcutDlg&>(d);
            auto* list = dialog.dlgItem<QListWidget>(SECShortcutDlg::IDC_COMMANDS);
            int row = -1;
            // An entry is the name of the command, a tab and its keys, so the part before the tab
            // is compared. The search ends at the first match.
            for (int i = 0; i < list->count() && row < 0; ++i)
                if (list->item(i)->text().section(QLatin1Char('\t'), 0, 0) == QStringLiteral("Save"))
                    row = i;
            // Inside the function ASSERT leaves the function and not the whole test; it keeps a
            // row of -1 from being chosen.
            ASSERT_GE(row, 0);
            CDlgItems::choose(&d, SECShortcutDlg::IDC_COMMANDS, row);
            CDlgItems::type(&d, SECShortcutDlg::IDC_KEY, QStringLiteral("Ctrl+Nothing"));
            CDlgItems::click(&d, SECShortcutDlg::IDC_ASSIGN);
            CDlgItems::type(&d, SECShortcutDlg::IDC_KEY, QStringLiteral("Ctrl+Shift+F11"));
            CDlgItems::click(&d, SECShortcutDlg::IDC_ASSIGN);
            // The list shows keys the way the platform writes them, so the expected text is made
            // with the same format.
            EXPECT_EQ(list->item(row)->text().section(QLatin1Char('\t'), 1),
                      QKeySequence(QStringLiteral("Ctrl+Shift+F11")).toString(QKeySequence::NativeText));
            CDlgItems::click(&d, IDOK);
        });
        EXPECT_EQ(sendMessage(f, WM_SHOW_SHORTCUTS, 0, 0), 1);
    }
    EXPECT_EQ(f->shortcuts().table().keyOf(command), QKeySequence(QStringLiteral("Ctrl+Shift+F11")));
    // The key is kept for the next runs.
    EXPECT_TRUE(f->shortcuts().loadCustomised());
    // Read back from what was stored and not from the table that the dialog had changed.
    EXPECT_EQ(f->shortcuts().table().keyOf(command), QKeySequence(QStringLiteral("Ctrl+Shift+F11")));
}

// A folder part that is too long gives way to "..." between the first folder and the file name. If
// the file name itself is too long, the folders go altogether.
TEST(FrameTitleTest, LongPathsAreShortenedInTheMiddle)
{
    const QChar s = QDir::separator();
    // The paths are written with a bar, which is replaced by the separator of the platform, so the
    // same table holds on every system.
    const auto path = [s](const QString& p) { return QString(p).replace(QLatin1Char('|'), s); };
    const QString v = QStringLiteral("10.00.0001");
    const QString longFolder(60, QLatin1Char('f'));
    // 54 characters with its extension.
    const QString longName = QString(50, QLatin1Char('n')) + QStringLiteral(".bvp");
    struct Case
    {
        QString path;
        QString title;
    };
    // The second row has 8 + 1 + 60 = 69 characters between its first and last separator, over the
    // limit of 50. The third has just 42 there, but 5 + 40 + 1 + 44 = 90 in all, over the limit of
    // 80, so it is the whole length that shortens it.
    const Case cases[] = {
        {path(QStringLiteral("C:|Projects|tower.bvp")),
         path(QStringLiteral("C:|Projects|tower.bvp - Brevant - 10.00.0001"))},
        // Folders between the first and the last separator of 51 characters or more.
        {path(QStringLiteral("C:|Projects|") + longFolder + QStringLiteral("|tower.bvp")),
         path(QStringLiteral("C:|Projects|...|tower.bvp - Brevant - 10.00.0001"))},
        // A path of 81 characters or more.
        {path(QStringLiteral("C:|P|") + QString(40, QLatin1Char('a')) + QStringLiteral("|")
              + QString(40, QLatin1Char('b')) + QStringLiteral(".bvp")),
         path(QStringLiteral("C:|P|...|") + QString(40, QLatin1Char('b'))
              + QStringLiteral(".bvp - Brevant - 10.00.0001"))},
        // A long file name stands alone.
        {path(QStringLiteral("C:|Projects|") + longFolder + QStringLiteral("|") + longName),
         longName + QStringLiteral(" - Brevant - 10.00.0001")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFileCommands::projectTitle(c.path, v), c.title) << c.path.toStdString();
}

// Each thing that closing must put back is first moved away from its initial state: a running
// animation, three prototype filters and the progress display.
TEST_F(FrameReactionsTest, ClosingResetsThePrototypesAndBars)
{
    f->commands<CViewCommands>()->setAnimationRunning(true);
    f->memberGraphFilter().setMemberGraphStyle(7);
    f->windows().reportFilter().setWindowType(wtModel);
    f->modelFilter().setWindowType(wtDesign);
    f->statusBar()->showProgress(50);
    ASSERT_TRUE(CloseCurrentProject());
    EXPECT_FALSE(f->commands<CViewCommands>()->animationRunning());
    EXPECT_EQ(f->modelFilter().windowType(), wtModel);
    // Compared with a fresh filter of its type, so the graph style 7 must be gone together with
    // any other setting.
    EXPECT_EQ(f->memberGraphFilter(), CWindowFilter(wtMemberGraph));
    EXPECT_EQ(f->windows().reportFilter(), CWindowFilter(wtReport));
    EXPECT_EQ(f->nodeGraphFilter().windowType(), wtNodeGraph);
    EXPECT_FALSE(f->nodeGraphFilter().shows(CWindowFilter::skMembers));
    EXPECT_TRUE(f->statusBar()->progressBar()->isHidden());
    EXPECT_EQ(f->projectBar()->lastWindowType(), -1);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Brevant - %1").arg(gVersionText));
}

// Counts the paint events of the progress bar. No events are processed between setting a value and
// reading the count, so a count above zero there means that the bar was drawn inside the call.
TEST_F(FrameReactionsTest, TheStatusProgressIsDrawnWithTheNextPaintAndOnlyWhenItChanged)
{
    // A new value is drawn with the window's next paint rather than at once (a window with a
    // graphic view is put together whole at every repaint); the same value again draws nothing.
    f->show();
    // A window that is not on screen gets no paint events, and the waits below would run out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    QProgressBar* bar = f->statusBar()->progressBar();
    struct Paints : QObject
    {
        int count = 0;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // The comparison adds 1 for a paint event and 0 for any other.
            count += event->type() == QEvent::Paint;
            // The event is passed on, so the bar is still drawn.
            return QObject::eventFilter(watched, event);
        }
    } paints;
    bar->installEventFilter(&paints);
    const QString text = QStringLiteral("Preparing the analysis %p%");
    f->statusBar()->showProgress(10, text);
    QTRY_VERIFY(paints.count > 0);
    // Lets paints that are still due arrive before the count starts again; otherwise they would be
    // taken for a reaction to the next value.
    QTest::qWait(50);
    paints.count = 0;
    f->statusBar()->showProgress(11, text);
    EXPECT_EQ(paints.count, 0) << "drawn at once";
    EXPECT_EQ(bar->value(), 11);
    // Qt puts the percentage in the place of %p in the format.
    EXPECT_EQ(bar->text(), QStringLiteral("Preparing the analysis 11%"));
    QTRY_VERIFY(paints.count > 0);
    QTest::qWait(50);
    paints.count = 0;
    f->statusBar()->showProgress(11, text);
    // Waits long enough for a paint that had been requested to show up before the count is read.
    QTest::qWait(50);
    EXPECT_EQ(paints.count, 0) << "the same progress drawn again";
    f->statusBar()->hideProgress();
}

TEST_F(FrameReactionsTest, AnOpenedProjectGetsItsWindowTitleAndBars)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tower.bvp"));
    addServiceCase(QStringLiteral("Dead"));
    // Saving gives the test a file with one service case, which is then opened like any other
    // project.
    ASSERT_TRUE(theController.saveProject(path, qftCurrent, false));
    doc->SetModifiedFlag(false);

    ASSERT_NE(app->OpenDocumentFile(path), nullptr);
    EXPECT_EQ(f->windowTitle(), CFileCommands::projectTitle(QDir::toNativeSeparators(path), gVersionText));
    ASSERT_EQ(f->mdiArea()->subWindowList().size(), 1) << "a new graphic window";
    CGraphicView* view = f->windows().activeGraphicView();
    ASSERT_NE(view, nullptr);
    // Loading makes new objects, so the expected case is looked up by kind and number and not
    // taken from the case added above.
    EXPECT_EQ(view->filter().loadCase(), theProject.loadCase(lcService, 1));
    EXPECT_EQ(f->modelBar()->attachedFilter(), &view->filter());
    EXPECT_EQ(f->projectBar()->lastWindowType(), wtModel);
    EXPECT_TRUE(f->recovery()->isActive());
    doc = CBVDocument::current();
}

// A graph is just refreshed, without the onFilterChanged a graphic view gets first. The bars
// attach to the graph's filter either way, while the project bar follows for code 0 alone.
TEST_F(FrameReactionsTest, FilterChangesOfAGraphWindow)
{
    auto* graph = addGraphWindow(new RecordingGraph<CNodeView>);
    f->projectBar()->clear();
    EXPECT_EQ(sendMessage(f, WM_FILTER_CHANGED, 2, 0), 1);
    EXPECT_EQ(graph->calls, Calls{QStringLiteral("refresh")});
    EXPECT_EQ(f->modelBar()->attachedFilter(), &graph->filter());
    EXPECT_EQ(f->resultBar()->attachedFilter(), &graph->filter());
    EXPECT_EQ(f->projectBar()->lastWindowType(), -1) << "code 2 never rebuilds the project bar";

    EXPECT_EQ(sendMessage(f, WM_FILTER_CHANGED, 0, 0), 1);
    EXPECT_EQ(f->projectBar()->lastWindowType(), wtNodeGraph);
    EXPECT_EQ(f->projectBar()->tabs()->currentIndex(), int(CProjectBar::tabFilter));
    // A graph offers nothing to modify, so that tab is switched off and the filter tab is in
    // front.
    EXPECT_FALSE(f->projectBar()->tabs()->isTabEnabled(CProjectBar::tabModify));
}

// Switching to the type already shown returns the view untouched, and another graphic type changes
// the tab of the same window. A graph type returns null, as the window then has no active graphic
// view.
TEST_F(FrameReactionsTest, SwitchingTheActiveWindowType)
{
    auto* view = new RecordingGraphicView;
    CGraphicWindowChildFrame* frame = addGraphicWindow(view);
    EXPECT_EQ(f->windows().switchActiveWindowType(wtModel), view);
    EXPECT_TRUE(view->calls.isEmpty()) << "already of that type";

    EXPECT_EQ(f->windows().switchActiveWindowType(wtDesign), view);
    EXPECT_EQ(frame->activeTab(), int(wtDesign));
    EXPECT_EQ(view->windowType(), wtDesign);
    // Flag 1 alone: neither a camera nor a case comes with a mere change of type.
    EXPECT_EQ(view->calls, Calls{QStringLiteral("applySavedView 1")});
    EXPECT_EQ(f->modelBar()->attachedFilter(), &view->filter());
    EXPECT_EQ(f->projectBar()->lastWindowType(), wtDesign);

    // The member-graph tab: no graphic view is active then, the member graph is.
    EXPECT_EQ(f->windows().switchActiveWindowType(wtMemberGraph), nullptr);
    EXPECT_EQ(f->windows().activeMemberGraph(), frame->memberView());
    EXPECT_EQ(frame->memberView()->filter().windowType(), wtMemberGraph);
    EXPECT_EQ(f->projectBar()->lastWindowType(), wtMemberGraph);
    EXPECT_EQ(f->windows().activeWindowType(), wtReport) << "no graphic view";
}

// The defaults depend on the type of structure and are applied once for each project, so a second
// reset must keep what was changed in between.
TEST_F(FrameReactionsTest, ProjectDefaultsOncePerProject)
{
    struct Case
    {
        int structure;
        int graphStyle;
        bool plates;
    };
    const Case cases[] = {{esPlaneTruss, 0, false}, {esPlaneFrame, 4, false}, {esSpaceFrame, 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.structure);
        app->OnFileNew();
        doc = CBVDocument::current();
        // OnFileNew has already used up the defaults of the project it made. Another project is
        // begun, and its type set, before the reset that is tested.
        theProject.newProject(); // another project, as a batch load makes one
        theStructure.setType(c.structure);
        f->commands<CFileCommands>()->resetForNewProject();
        EXPECT_EQ(f->memberGraphFilter().memberGraphStyle(), c.graphStyle);
        // The style has to reach the member graph of the window that is already open, not just the
        // prototype for later ones.
        EXPECT_EQ(f->windows().activeGraphicFrame()->memberView()->filter().memberGraphStyle(), c.graphStyle);
        EXPECT_EQ(f->modelFilter().shows(CWindowFilter::skPlates), c.plates);
        // Once per project: a later reset leaves the user's choice alone.
        f->memberGraphFilter().setMemberGraphStyle(6);
        // Cables are switched on by hand as the second choice that the next reset must respect.
        f->modelFilter().setShow(CWindowFilter::skCables, true);
        f->commands<CFileCommands>()->resetForNewProject();
        EXPECT_EQ(f->memberGraphFilter().memberGraphStyle(), 6);
        EXPECT_TRUE(f->modelFilter().shows(CWindowFilter::skCables));
    }
    // The type of structure is shared state, so it is set back for the tests that follow.
    theStructure.setType(esSpaceFrame);
}

// No message is sent by hand here: activating a window in the area must be enough to make the bars
// follow it.
TEST_F(FrameReactionsTest, ActivatedWindowsAreFollowedByTheBars)
{
    CGraphicView* first = f->windows().activeGraphicView();
    ASSERT_NE(first, nullptr);
    // Kept in order to return to this window after the graph has been active.
    QMdiSubWindow* firstWindow = f->mdiArea()->currentSubWindow();

    auto* node = new RecordingGraph<CNodeView>;
    auto* graphWindow = new CGraphChildFrame(node);
    doc->AddView(node);
    f->mdiArea()->addSubWindow(graphWindow);
    graphWindow->show();
    f->mdiArea()->setActiveSubWindow(graphWindow);
    EXPECT_EQ(f->modelBar()->attachedFilter(), &node->filter());
    EXPECT_FALSE(f->resultBar()->isHidden());
    EXPECT_EQ(f->projectBar()->lastWindowType(), wtNodeGraph);

    f->mdiArea()->setActiveSubWindow(firstWindow);
    EXPECT_EQ(f->modelBar()->attachedFilter(), &first->filter());
    EXPECT_FALSE(f->modelBar()->isHidden());
    EXPECT_EQ(f->projectBar()->lastWindowType(), wtModel);

    // A graphic window showing its report tells of its report instead.
    auto* frame = static_cast<CGraphicWindowChildFrame*>(firstWindow);
    // The report is given to the view before its tab is chosen, so there is a name to show.
    frame->reportView()->SetReport(CReport(QStringLiteral("Nodes")));
    frame->selectTab(wtReport);
    // The first window is already active, so the graph is activated in between; coming back is
    // then a real activation, which makes the window tell of its report.
    f->mdiArea()->setActiveSubWindow(graphWindow);
    f->mdiArea()->setActiveSubWindow(firstWindow);
    EXPECT_EQ(f->modelBar()->shownReport(), QStringLiteral("Nodes"));
    EXPECT_EQ(f->projectBar()->lastWindowType(), wtReport);
}
