// The lists of the command bars (cases, saved views, reports, units), the named-view dialogs and
// the status bar's panes, as the user meets them in a new project's first graphic window.
#include "shell/ShellTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/LoadTypes.h"
#include "QMTData/Project.h"
#include "QMTData/Report.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/ResultLayout.h"
#include "QMTData/SavedViewManager.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/StyleManager.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "graphics/GraphicView.h"
#include "graphics/GraphicWindowChildFrame.h"
#include "graphics/ViewCamera.h"
#include "graphics/ViewCube.h"
#include "results/ReportView.h"
#include "shell/BVCommandBar.h"
#include "shell/BVStatusBar.h"
#include "shell/DeleteViewsDialog.h"
#include "shell/SaveViewDialog.h"
#include "shell/ViewCommandIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <cmath>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;

namespace {

// Ink of the list entries that belong to the project: its own saved views and its saved reports.
// Entries kept outside the project, the global views and the custom report styles, use
// kProgramItem below.
constexpr COLORREF kProjectItem = RGB(72, 61, 139);
constexpr COLORREF kProgramItem = RGB(138, 54, 15);

// One list row, either read from a list or expected in it. The defaults describe a plain black row
// without an image, so a table below spells out ink and image only where a row differs.
struct Entry
{
    QString text;
    // The number the list keeps with the row. It tells rows apart where the text alone would not:
    // with the views of the saved-view tests, "Plan" is both a project view (2) and a standard
    // view (200000).
    std::uint32_t data;
    COLORREF ink = RGB(0, 0, 0);
    int image = -1;
};

// Copies every row out of the list, so that expected and shown rows can be compared field by field
// and a difference names its row.
std::vector<Entry> entries(const CImageComboBox* list)
{
    std::vector<Entry> out;
    for (int i = 0; i < list->count(); ++i)
        out.push_back({list->entryText(i), list->itemData(i), list->itemTextColor(i), list->itemImage(i)});
    return out;
}

// The saved-view list: the prompt and the named views given, then the standard views and Save This
// View.
constexpr int kStandardViews = 9;
// The rows come in by value and are extended in place, so a caller passes only the prompt and the
// named views.
std::vector<Entry> savedViewEntries(std::vector<Entry> named)
{
    const char* standard[kStandardViews] = {"Plan",
                                            "Front Elevation",
                                            "Back Elevation",
                                            "Left Elevation",
                                            "Right Elevation",
                                            "Isometric: Front Left",
                                            "Isometric: Front Right",
                                            "Isometric: Back Left",
                                            "Isometric: Back Right"};
    // The standard views carry 200000 plus their place, from 200000 for "Plan" to 200008 for
    // "Isometric: Back Right". Their order in the array is therefore part of what the tests check.
    // Their image stays at -1.
    for (int i = 0; i < kStandardViews; ++i)
        named.push_back({QString::fromLatin1(standard[i]), 200000u + std::uint32_t(i)});
    named.push_back({"Save This View...", 99999, RGB(0, 0, 0), 7});
    return named;
}

// Compares the list with the expected rows in order. Images are compared only on request, since
// the tables of cases and reports leave them at the default.
void expectEntries(const CImageComboBox* list, const std::vector<Entry>& expected, bool images = false)
{
    const std::vector<Entry> got = entries(list);
    // A wrong count ends this helper before the loop, which would otherwise index past the end of
    // the shorter vector. It leaves only the helper: the calling test goes on.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        // Adds the row's index to the failure messages of this round.
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(got[i].text, expected[i].text);
        EXPECT_EQ(got[i].data, expected[i].data);
        EXPECT_EQ(got[i].ink, expected[i].ink);
        if (images)
            EXPECT_EQ(got[i].image, expected[i].image);
    }
}

// Gives a path under the scratch directory and creates the folders it needs, but not the file. A
// name may thus hold a subfolder, as "views/Corner.bvp" does.
QString scratchFile(const QString& name)
{
    const QString path = QDir(bvtest::scratchDir()).filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    return path;
}

// Clears the global views both on disk and in memory. They are shared by all projects of the
// process, so a view one test saves as global would otherwise appear in the lists and counts of
// the next.
void removeGlobalStyles()
{
    if (const QString path = CSavedViewManager::globalStylesPath(); !path.isEmpty())
        QFile::remove(path);
    CSavedViewManager::resetGlobalStyles();
}

// Fixture that keeps process-wide state from leaking between tests: the global views, the unit
// style and the handler of the unit editor. Its helpers build cases, results and named filters,
// and bring the bars in line with a window type.
class CommandBarsTest : public bvtest::CommandTest
{
protected:
    void SetUp() override
    {
        // Done before the base sets up, so the project and window it prepares start without global
        // views from an earlier test.
        removeGlobalStyles();
        CommandTest::SetUp();
        // Read after the base set-up, so TearDown returns to the style that was in force when the
        // test body began.
        m_style = Units::currentStyle();
    }
    void TearDown() override
    {
        // A handler installed by a test would otherwise still answer "Edit Units..." in later
        // tests.
        Units::setCustomizeHandler({});
        Units::setStyle(m_style, false);
        removeGlobalStyles();
        CommandTest::TearDown();
    }

    // The bar of the model side. The result bar is a separate object with lists of its own, which
    // the tests reach through f->resultBar().
    BVCommandBar* bar() const { return f->modelBar(); }
    CImageComboBox* list(UINT id) const { return bar()->list(id); }

    // Adds a service case to the project, which takes the pointer; the tests never delete it. With
    // loads, the case gets a self weight of 1, which is enough for it to count as loaded. Without
    // them the model list marks it as empty and moves it to the end.
    CServiceCase* serviceCase(const QString& name, bool withLoads)
    {
        auto* lc = new CServiceCase(name);
        if (withLoads)
            lc->selfWeight(1);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so
        // cannot be used in a function that returns a pointer.
        EXPECT_TRUE(theProject.add(lc));
        return lc;
    }
    // A mode-shape case, the project asking for mode shapes.
    CLoadCase* modeShapeCase()
    {
        CLoadCase* mode = CLoadCase::create(lcModeShape);
        mode->name(QStringLiteral("Mode Case"));
        EXPECT_TRUE(theProject.add(mode));
        theProject.setAutoModeShapes(true, 1);
        return mode;
    }
    // Results of a case under a time key, as an analysis leaves them.
    static void giveResults(CLoadCase* lc, double time, ETResultCase type, ETResultTime timeType, const QString& name)
    {
        auto layout = std::make_shared<CResultLayout>();
        CResultCase::Values values;
        // The values are empty: the lists need a result that exists under this time key and has a
        // name, not numbers. If setting it fails, the helper returns before the controller hears
        // of an analysis.
        ASSERT_TRUE(lc->results().obtain(time, type, timeType)->setResults(name, layout, values));
        // Reports the analysis as finished only after the results are stored, in the order a real
        // run would follow.
        theController.successfulAnalysis(0);
    }
    // The active view shows a window type; the bars follow it.
    void showWindowType(int type)
    {
        // The type has to be in the filter before the bars are called, since the filter is all
        // that OnWindowChange is given. Both bars are told, so neither keeps the lists of the
        // previous window type.
        view()->filter().setWindowType(type);
        f->modelBar()->OnWindowChange(&view()->filter());
        f->resultBar()->OnWindowChange(&view()->filter());
    }
    // Builds a filter that has just a type and a name, to be stored as a saved view without going
    // through the dialog.
    CWindowFilter named(const QString& name, int type)
    {
        CWindowFilter filter(type);
        filter.setName(name);
        return filter;
    }

    // The unit style to go back to in TearDown.
    int m_style = 0;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// The case list

TEST_F(CommandBarsTest, TheCaseListFollowsTheWindowTypeInItsOrder)
{
    // The cases are added as Dead, Live, Wind, but the model list is expected as Dead, Wind, Live:
    // the loaded ones keep their order and the empty one follows.
    CServiceCase* dead = serviceCase(QStringLiteral("Dead"), true);
    CServiceCase* live = serviceCase(QStringLiteral("Live"), false);
    CServiceCase* wind = serviceCase(QStringLiteral("Wind"), true);
    CLoadCase* combo = CLoadCase::create(lcFactored);
    combo->name(QStringLiteral("1.2D+1.6L"));
    ASSERT_TRUE(theProject.add(combo));
    CLoadCase* mode = modeShapeCase();
    giveResults(dead, kFirstOrderResultTime, ercStatic, ertFirstOrder, QStringLiteral("Dead"));
    // A case with only its envelope is listed once, under its own name.
    giveResults(combo, kEnvelopeMaxResultTime, ercEnvelope, ertEnvelopeMax, QStringLiteral("1.2D+1.6L Max"));
    // The result is named "Mode 1" while its case is named "Mode Case". The expected lists show
    // the result's name together with the case's id, so a mode shape is listed by its result.
    giveResults(mode, 0.5, ercModeShape, ertModeShape, QStringLiteral("Mode 1"));
    view()->setLoadCase(wind);

    struct Case
    {
        const char* what;
        int windowType;
        std::vector<Entry> expected;
        // Index of the row expected to be current once the bar has followed the window.
        int selected;
    };
    // Live and Wind have no results and so drop out of the result and graph lists. The case rows
    // carry case ids, whereas the design rows carry the design mode itself: the second row,
    // "Suppressed", holds 2, not its position 1.
    const Case cases[] = {
        {"model view: cases with loads, then the empty ones marked",
         wtModel,
         {{"Dead", dead->id()}, {"Wind", wind->id()}, {"Ø: Live", live->id(), RGB(100, 64, 64)}},
         1},
        {"result view: cases with results, then the mode shapes",
         wtResults,
         {{"Dead", dead->id()}, {"1.2D+1.6L", combo->id()}, {"Mode 1", mode->id()}},
         0},
        {"member graph: as a result view",
         wtMemberGraph,
         {{"Dead", dead->id()}, {"1.2D+1.6L", combo->id()}, {"Mode 1", mode->id()}},
         0},
        {"design view: the design modes", wtDesign, {{"Design", 0, RGB(0, 0, 128)}, {"Suppressed", 2}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Wind has loads but no results, so it is current only in the model view, where it stands
        // at row 1. The other window types use Dead, which has results and stands at row 0.
        view()->setLoadCase(c.windowType == wtModel ? static_cast<CLoadCase*>(wind) : dead);
        showWindowType(c.windowType);
        EXPECT_TRUE(bar()->isListShown(BVCommandBar::IDC_CASE_LIST));
        EXPECT_TRUE(bar()->caseListShown());
        expectEntries(list(BVCommandBar::IDC_CASE_LIST), c.expected);
        EXPECT_EQ(list(BVCommandBar::IDC_CASE_LIST)->currentIndex(), c.selected);
        // This relies on the numeric order of the window types: those up to wtDesign show the
        // saved views, the later ones do not.
        EXPECT_EQ(bar()->isListShown(BVCommandBar::IDC_SAVED_VIEW_LIST), c.windowType <= wtDesign);
        EXPECT_EQ(list(BVCommandBar::IDC_REPORT_LIST)->currentText(), QStringLiteral("Create Report..."));
    }
    // The design window was the last case of the loop, so these are the backgrounds of "Design"
    // and "Suppressed".
    EXPECT_EQ(list(BVCommandBar::IDC_CASE_LIST)->itemBackground(0), RGB(240, 255, 240));
    EXPECT_EQ(list(BVCommandBar::IDC_CASE_LIST)->itemBackground(1), RGB(245, 245, 245));

    // Node graphs and reports have no case list.
    for (int type : {int(wtNodeGraph), int(wtReport)}) {
        showWindowType(type);
        EXPECT_FALSE(bar()->isListShown(BVCommandBar::IDC_CASE_LIST)) << type;
        EXPECT_FALSE(bar()->caseListShown()) << type;
    }
    // The loop ended with wtReport, so that is the window type checked here.
    EXPECT_FALSE(bar()->isListShown(BVCommandBar::IDC_SAVED_VIEW_LIST)) << "a report window";
}

// The list reads Dead, Wind, Live, as the empty case goes last. Steps follow that order and not
// the order in which the cases were added.
TEST_F(CommandBarsTest, ChoosingAndSteppingGoRoundTheCases)
{
    CServiceCase* dead = serviceCase(QStringLiteral("Dead"), true);
    CServiceCase* live = serviceCase(QStringLiteral("Live"), false);
    CServiceCase* wind = serviceCase(QStringLiteral("Wind"), true);
    view()->setLoadCase(dead);
    showWindowType(wtModel);

    // Row 1 is Wind, although it was the third case added.
    ASSERT_TRUE(CDlgItems::choose(bar(), BVCommandBar::IDC_CASE_LIST, 1));
    EXPECT_EQ(view()->loadCase(), wind);
    struct Step
    {
        int step;
        CLoadCase* expected;
    };
    // Starting from Wind at row 1: +1 gives Live at 2, +1 wraps to Dead at 0, -1 wraps back to
    // Live, then -1 gives Wind and -1 gives Dead. Both ends are crossed, and the walk ends on the
    // first case, where the key presses below begin.
    const Step steps[] = {{+1, live}, {+1, dead}, {-1, live}, {-1, wind}, {-1, dead}};
    for (const Step& s : steps) {
        bar()->stepCase(s.step);
        EXPECT_EQ(view()->loadCase(), s.expected) << s.step;
    }
    // The arrow keys of the view step its bar's list the same way.
    view()->setFocus();
    // Up acts as a step of -1, so from Dead at row 0 it wraps to Live at row 2.
    QTest::keyClick(view(), Qt::Key_Up);
    EXPECT_EQ(view()->loadCase(), live) << "Up before the first case goes to the last";
    QTest::keyClick(view(), Qt::Key_Down);
    EXPECT_EQ(view()->loadCase(), dead);

    // A design window changes the design mode, and never steps.
    showWindowType(wtDesign);
    // The list now holds design modes, and a step must not move through them: the mode stays 0
    // although a second row exists.
    bar()->stepCase(1);
    EXPECT_EQ(theProject.designCriteria().designMode(), 0);
    // The row's data is applied, not its position: row 1 carries mode 2.
    ASSERT_TRUE(CDlgItems::choose(bar(), BVCommandBar::IDC_CASE_LIST, 1));
    EXPECT_EQ(theProject.designCriteria().designMode(), 2);
    // Back to designing: the unity checks are done again (nothing to check here, so no box).
    ScriptedMessageBoxes boxes;
    ASSERT_TRUE(CDlgItems::choose(bar(), BVCommandBar::IDC_CASE_LIST, 0));
    EXPECT_EQ(theProject.designCriteria().designMode(), 0);
    ASSERT_TRUE(CDlgItems::choose(bar(), BVCommandBar::IDC_CASE_LIST, 0)) << "the mode in force changes nothing";
}

// Choosing a case in a result window has to change two things together: the view's load case and
// the result case it draws. The test checks both after each choice.
TEST_F(CommandBarsTest, AResultWindowShowsTheResultsOfTheCaseChosen)
{
    CServiceCase* dead = serviceCase(QStringLiteral("Dead"), true);
    CServiceCase* wind = serviceCase(QStringLiteral("Wind"), true);
    CLoadCase* mode = modeShapeCase();
    giveResults(dead, kFirstOrderResultTime, ercStatic, ertFirstOrder, QStringLiteral("Dead"));
    giveResults(wind, kFirstOrderResultTime, ercStatic, ertFirstOrder, QStringLiteral("Wind"));
    // A mode shape is kept as the dynamic analysis keeps it, under the first-order key.
    giveResults(mode, kFirstOrderResultTime, ercModeShape, ertModeShape, QStringLiteral("Mode 1"));
    view()->setLoadCase(dead);
    showWindowType(wtResults);
    // The results were added behind the view's back, so it is made to look them up again before
    // the starting state is checked.
    view()->refreshResults();
    ASSERT_EQ(view()->resultCase(), dead->resultCase(kFirstOrderResultTime));

    struct Choice
    {
        int position;
        CLoadCase* lc;
        const char* title;
    };
    // The choices run from the last row to the first, starting from Dead. Each one is therefore a
    // real change, and the last returns to the case shown at the start.
    for (const Choice& c : {Choice{2, mode, "Mode 1"}, Choice{1, wind, "Wind"}, Choice{0, dead, "Dead"}}) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(CDlgItems::choose(bar(), BVCommandBar::IDC_CASE_LIST, c.position));
        EXPECT_EQ(view()->loadCase(), c.lc);
        // The mode shape was stored under the first-order key too, so the same lookup serves all
        // three cases.
        EXPECT_EQ(view()->resultCase(), c.lc->resultCase(kFirstOrderResultTime));
        EXPECT_EQ(list(BVCommandBar::IDC_CASE_LIST)->currentText(), QString::fromLatin1(c.title));
    }
}

// Without a case the window has no load case and the bar hides the list. Stepping must then do
// nothing, as there is no row to go to.
TEST_F(CommandBarsTest, AProjectWithoutServiceCasesHidesTheCaseList)
{
    showWindowType(wtModel);
    EXPECT_EQ(view()->filter().loadCase(), nullptr);
    EXPECT_FALSE(bar()->isListShown(BVCommandBar::IDC_CASE_LIST));
    EXPECT_FALSE(bar()->caseListShown());
    bar()->stepCase(1);
    EXPECT_EQ(view()->filter().loadCase(), nullptr);

    // A case comes: the window takes it and the list shows it.
    CServiceCase* dead = serviceCase(QStringLiteral("Dead"), false);
    // The test never calls setLoadCase: after the bars have followed the window again, the filter
    // is expected to hold the new case. The case has no loads, which does not keep it from being
    // taken.
    showWindowType(wtModel);
    EXPECT_EQ(view()->filter().loadCase(), dead);
    EXPECT_TRUE(bar()->isListShown(BVCommandBar::IDC_CASE_LIST));
}

// ---------------------------------------------------------------------------------------------
// Saved views

TEST_F(CommandBarsTest, TheSavedViewListGroupsTheViewsByKindAndWindowType)
{
    CSavedViewManager& views = theProject.savedViewManager();
    // "Results" is added before "Plan" but listed after it, because within a kind the model views
    // come before the result views. The row data keeps the order of adding: "Results" is 1 and
    // "Plan" is 2.
    ASSERT_TRUE(views.addView(svProject, named(QStringLiteral("Results"), wtResults)));
    ASSERT_TRUE(views.addView(svProject, named(QStringLiteral("Plan"), wtModel)));
    ASSERT_TRUE(views.addView(svGlobal, named(QStringLiteral("Members only"), wtModel)));
    ASSERT_TRUE(views.addView(svGlobal, named(QStringLiteral("Deflections"), wtResults)));

    // Without results the views of result windows are left out.
    bar()->fillSavedViews();
    // The data of project views counts from 1 and that of global views from 10001. Leaving out a
    // result view does not renumber the others, so "Plan" keeps 2 although it is the first view
    // shown.
    expectEntries(list(BVCommandBar::IDC_SAVED_VIEW_LIST),
                  savedViewEntries({{"Quick Views...", 0, RGB(0, 0, 0), 6},
                                    {"Plan", 2, kProjectItem, 0},
                                    {"Members only", 10001, kProgramItem, 3}}),
                  true);

    CServiceCase* dead = serviceCase(QStringLiteral("Dead"), true);
    giveResults(dead, kFirstOrderResultTime, ercStatic, ertFirstOrder, QStringLiteral("Dead"));
    // The results exist now, but the rows are built on filling, so the list is filled again before
    // it is compared.
    bar()->fillSavedViews();
    expectEntries(list(BVCommandBar::IDC_SAVED_VIEW_LIST),
                  savedViewEntries({{"Quick Views...", 0, RGB(0, 0, 0), 6},
                                    {"Plan", 2, kProjectItem, 0},
                                    {"Results", 1, kProjectItem, 1},
                                    {"Members only", 10001, kProgramItem, 3},
                                    {"Deflections", 10002, kProgramItem, 4}}),
                  true);
    // Image 6 is the one the prompt row uses.
    EXPECT_FALSE(list(BVCommandBar::IDC_SAVED_VIEW_LIST)->image(6).isNull()) << "the image strip is loaded";
}

TEST_F(CommandBarsTest, ASavedViewChosenFromTheListTurnsTheModelBack)
{
    node(0, 0, 0);
    node(240, 0, 0);
    node(240, 120, 0);
    view()->rotateY(30);
    // A copy of the angles, which the later turns do not alter.
    const CPoint3D saved = view()->camera().angles;

    // Save This View... from the list: the dialog, then the list holds the view.
    ScriptedDialogs dialogs;
    // The script is set up before the choice below, because the dialog opens and is answered while
    // that choice is still being carried out.
    dialogs.expect(QStringLiteral("Save This View"), [](QDialog& d) {
        EXPECT_EQ(CDlgItems::text(&d, CSaveViewDialog::IDC_WINDOW_TYPE), QStringLiteral("Window Type: Model View"));
        CDlgItems::type(&d, CSaveViewDialog::IDC_NAME, QStringLiteral("Turned"));
        CDlgItems::click(&d, IDOK);
    });
    CImageComboBox* views = list(BVCommandBar::IDC_SAVED_VIEW_LIST);
    // "Save This View..." is the last row, so its position is worked out from the count and holds
    // however many views are named.
    ASSERT_TRUE(CDlgItems::choose(bar(), BVCommandBar::IDC_SAVED_VIEW_LIST, views->count() - 1));
    EXPECT_EQ(views->currentIndex(), 0) << "Quick Views... is selected again";
    // One prompt, one named view, nine standard views and "Save This View..." make twelve rows.
    ASSERT_EQ(views->count(), 3 + kStandardViews);
    EXPECT_EQ(views->entryText(1), QStringLiteral("Turned"));
    EXPECT_EQ(f->resultBar()->list(BVCommandBar::IDC_SAVED_VIEW_LIST)->count(), 3 + kStandardViews)
        << "both bars refilled";

    view()->rotateX(40);
    view()->rotateY(-70);
    // Makes sure the view has really turned away, as the comparison after the choice would
    // otherwise prove nothing.
    ASSERT_NE(view()->camera().angles.y, saved.y);
    ASSERT_TRUE(CDlgItems::choose(bar(), BVCommandBar::IDC_SAVED_VIEW_LIST, 1));
    EXPECT_NEAR(view()->camera().angles.x, saved.x, 1e-9);
    EXPECT_NEAR(view()->camera().angles.y, saved.y, 1e-9);
    EXPECT_EQ(views->currentIndex(), 0);

    // Quick Views... itself changes nothing.
    view()->rotateY(10);
    const CPoint3D turned = view()->camera().angles;
    // The prompt can be chosen like any other row, but it stands for no view.
    ASSERT_TRUE(CDlgItems::choose(bar(), BVCommandBar::IDC_SAVED_VIEW_LIST, 0));
    EXPECT_EQ(view()->camera().angles.y, turned.y);

    // A view gone since the list was filled is not applied.
    ASSERT_TRUE(theProject.savedViewManager().removeView(QStringLiteral("Turned")));
    // Row 1 still stands for the removed view. Choosing it must leave the angles alone and still
    // bring the list back to its prompt.
    ASSERT_TRUE(CDlgItems::choose(bar(), BVCommandBar::IDC_SAVED_VIEW_LIST, 1));
    EXPECT_EQ(view()->camera().angles.y, turned.y);
    EXPECT_EQ(views->currentIndex(), 0);
}

// The standard views, chosen from the Quick Views list as the user does: each turns the view to
// its angles (a plan looks straight down, an elevation level, an isometric view down the cube's
// diagonal), fits the model as seen from there, and the list shows its prompt again.
TEST_F(CommandBarsTest, QuickViewsTurnToAPlanTheElevationsAndIsometricViews)
{
    node(0, 0, 0);
    node(240, 0, 0);
    node(240, 120, 0);
    // This node lies off the plane of the other three, so the model has extent in all three
    // directions and a view from any side has something to fit.
    node(240, 120, 360);
    CImageComboBox* views = list(BVCommandBar::IDC_SAVED_VIEW_LIST);
    // A turn that a frame drawn meanwhile would show is over at once.
    view()->viewCube().setElapsedForTest(CViewCube::kTurnTime);
    // The same angle, whole turns apart.
    const auto same = [](double a, double b) { return std::abs(std::remainder(a - b, 2 * M_PI)) < 1e-9; };
    // The elevation of a cube's diagonal: it rises 1 over a horizontal run of the square root of
    // 2, which gives about 0.615 radians or 35.3 degrees.
    const double isometric = std::atan(1.0 / std::sqrt(2.0));
    // Angles in radians: the elevation is compared with the camera's x angle and the azimuth with
    // its y angle. The back and right views are written as positive turns, up to 7/4 pi.
    const struct
    {
        const char* name;
        double elevation, azimuth;
    } cases[] = {
        {"Plan", M_PI / 2, 0.0},
        {"Front Elevation", 0.0, 0.0},
        {"Back Elevation", 0.0, M_PI},
        {"Left Elevation", 0.0, M_PI / 2},
        {"Right Elevation", 0.0, 3 * M_PI / 2},
        {"Isometric: Front Left", isometric, M_PI / 4},
        {"Isometric: Front Right", isometric, 7 * M_PI / 4},
        {"Isometric: Back Left", isometric, 3 * M_PI / 4},
        {"Isometric: Back Right", isometric, 5 * M_PI / 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int index = views->findText(QString::fromLatin1(c.name));
        // The view must be in the list and beyond row 0, which is the prompt.
        ASSERT_GT(index, 0);
        // Every round starts by upsetting the angles and the zoom, so a choice that did nothing
        // could not pass on what the previous round left behind.
        view()->rotateX(0.3);
        view()->rotateY(0.7);
        view()->zoomIn();
        ASSERT_TRUE(CDlgItems::choose(bar(), BVCommandBar::IDC_SAVED_VIEW_LIST, index));
        // Compared as directions, not as numbers: a camera at -pi/2 matches an expected 3/2 pi,
        // since the two differ by a whole turn.
        EXPECT_TRUE(same(view()->camera().angles.x, c.elevation)) << view()->camera().angles.x;
        EXPECT_TRUE(same(view()->camera().angles.y, c.azimuth)) << view()->camera().angles.y;
        EXPECT_EQ(view()->camera().angles.z, 0.0);
        EXPECT_EQ(views->currentIndex(), 0) << "Quick Views... is selected again";
        // Fitted as Zoom Extents fits the model from there.
        const double zoom = view()->camera().zoom;
        // Fitting again from the same angles must leave the zoom as it was. The tolerance is
        // relative, because the zoom's size depends on the model and the window.
        view()->zoomExtents(false);
        EXPECT_NEAR(view()->camera().zoom, zoom, 1e-9 * zoom);
    }
    // The result bar offers them too.
    EXPECT_GT(f->resultBar()->list(BVCommandBar::IDC_SAVED_VIEW_LIST)->findText(QStringLiteral("Plan")), 0);
}

// Saves a view through the command, writes the project, starts a new one and opens the file again.
// The view must return with its name and its angles.
TEST_F(CommandBarsTest, ANamedViewComesBackWithTheProjectFile)
{
    node(0, 0, 0);
    node(120, 60, 0);
    view()->rotateY(25);
    view()->rotateX(15);
    const CPoint3D saved = view()->camera().angles;
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Save This View"), [](QDialog& d) {
            CDlgItems::type(&d, CSaveViewDialog::IDC_NAME, QStringLiteral("Corner"));
            CDlgItems::click(&d, IDOK);
        });
        run(ID_SAVE_VIEW);
    }
    const QString path = scratchFile(QStringLiteral("views/Corner.bvp"));
    // Removes what an earlier run may have left, so the file opened below can only be the one
    // saved here.
    QFile::remove(path);
    ASSERT_TRUE(CBVDocument::current()->OnSaveDocument(path));
    // A document still marked as modified could make the new project ask about saving first, and
    // no answer is scripted for that.
    CBVDocument::current()->SetModifiedFlag(false);
    app->OnFileNew();
    // The new project has no views of its own, so whatever is listed after opening came from the
    // file.
    EXPECT_EQ(theProject.savedViewManager().views(svProject), 0);
    ASSERT_NE(app->OpenDocumentFile(path), nullptr);
    ASSERT_NE(view(), nullptr);

    CImageComboBox* views = list(BVCommandBar::IDC_SAVED_VIEW_LIST);
    ASSERT_EQ(views->count(), 3 + kStandardViews);
    EXPECT_EQ(views->entryText(1), QStringLiteral("Corner"));
    // Turns the reopened view away first, so the angles checked below come from applying the view.
    view()->rotateY(90);
    ASSERT_TRUE(CDlgItems::choose(bar(), BVCommandBar::IDC_SAVED_VIEW_LIST, 1));
    EXPECT_NEAR(view()->camera().angles.x, saved.x, 1e-9);
    EXPECT_NEAR(view()->camera().angles.y, saved.y, 1e-9);
    // Applying a view also puts its name into the window's filter.
    EXPECT_EQ(view()->filter().name(), QStringLiteral("Corner"));
}

// ---------------------------------------------------------------------------------------------
// The named-view dialogs

TEST_F(CommandBarsTest, SavingUnderATakenNameAsksFirst)
{
    CSavedViewManager& views = theProject.savedViewManager();
    ASSERT_TRUE(views.addView(svProject, named(QStringLiteral("Plan"), wtModel)));
    ASSERT_TRUE(views.addView(svGlobal, named(QStringLiteral("Members only"), wtModel)));
    // The stored views were built without this setting. Finding it in them at the end shows that
    // saving replaced their content and did not just keep the name.
    view()->filter().setQuick(CWindowFilter::skMembers);

    struct Case
    {
        const char* name;
        const char* kind; // of the view replaced
    };
    // The second name belongs to a global view, and the question has to say so although the test
    // never touches the dialog's choice between project and global.
    for (const Case c : {Case{"Plan", "project"}, Case{"Members only", "global"}}) {
        SCOPED_TRACE(c.name);
        const QString question = QStringLiteral("Are you sure you wish to replace the previously saved %1 view: '%2'?.")
                                     .arg(QLatin1String(c.kind), QLatin1String(c.name));
        ScriptedMessageBoxes boxes;
        // The first OK is answered with No and the second with Yes, so the two answers must be
        // queued in this order.
        boxes.expect(question, IDNO).expect(question, IDYES);
        ScriptedDialogs dialogs;
        // Capturing by reference works because the dialog runs inside the SaveViewDialog call
        // below, while the loop variable and the counts are still alive.
        dialogs.expect(QStringLiteral("Save This View"), [&](QDialog& d) {
            EXPECT_EQ(d.findChild<QListWidget*>()->count(), 2) << "the names saved before";
            CDlgItems::type(&d, CSaveViewDialog::IDC_NAME, QLatin1String(c.name));
            CDlgItems::click(&d, IDOK);
            // After No the typed name must still be there, so the second OK asks the same question
            // again.
            EXPECT_FALSE(static_cast<CDialog&>(d).isEnded()) << "No keeps the dialog open";
            EXPECT_EQ(CDlgItems::text(&d, CSaveViewDialog::IDC_NAME), QLatin1String(c.name));
            CDlgItems::click(&d, IDOK);
        });
        EXPECT_EQ(SaveViewDialog(f, view()->filter()), IDOK);
        EXPECT_EQ(views.views(svAll), 2) << "replaced, not added";
    }
    // Views are numbered from 1 within their kind. Each kind still has its one view, now with the
    // window's setting: members shown, nodes not.
    EXPECT_TRUE(views.view(svProject, 1)->shows(CWindowFilter::skMembers));
    EXPECT_FALSE(views.view(svProject, 1)->shows(CWindowFilter::skNodes));
    EXPECT_FALSE(views.view(svGlobal, 1)->shows(CWindowFilter::skNodes));
}

TEST_F(CommandBarsTest, ANameIsNeededAndKeptToFortyNineCharacters)
{
    // Sixty characters in three runs: 20 A and 29 B make exactly 49, so a correct cut keeps every
    // A and B and drops all 11 C. A cut one character off would show at the border.
    const QString sixty =
        QStringLiteral("A").repeated(20) + QStringLiteral("B").repeated(29) + QStringLiteral("C").repeated(11);
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Please enter a descriptive name for your view."), IDOK);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Save This View"), [&](QDialog& d) {
        // Pressed before anything is typed, which brings up the scripted message and leaves the
        // dialog open.
        CDlgItems::click(&d, IDOK);
        EXPECT_FALSE(static_cast<CDialog&>(d).isEnded()) << "an empty name";
        CDlgItems::type(&d, CSaveViewDialog::IDC_NAME, sixty);
        // Switches to a global view, so the count below is taken among the global ones.
        CDlgItems::checkRadio(&d, CSaveViewDialog::IDC_PROJECT_VIEW, CSaveViewDialog::IDC_GLOBAL_STYLE,
                              CSaveViewDialog::IDC_GLOBAL_STYLE);
        CDlgItems::click(&d, IDOK);
    });
    EXPECT_EQ(SaveViewDialog(f, view()->filter()), IDOK);
    const CSavedViewManager& views = theProject.savedViewManager();
    ASSERT_EQ(views.views(svGlobal), 1);
    EXPECT_EQ(views.view(svGlobal, 1)->name(), sixty.left(49));
    // The window's own filter takes the shortened name too, so it agrees with the stored view.
    EXPECT_EQ(view()->filter().name(), sixty.left(49));
}

TEST_F(CommandBarsTest, DeletingRemovesTheSelectedViewsOnly)
{
    CSavedViewManager& views = theProject.savedViewManager();
    ASSERT_TRUE(views.addView(svProject, named(QStringLiteral("Plan"), wtModel)));
    ASSERT_TRUE(views.addView(svProject, named(QStringLiteral("Elevation"), wtModel)));
    ASSERT_TRUE(views.addView(svGlobal, named(QStringLiteral("Members only"), wtModel)));
    bar()->fillSavedViews();

    {
        // Nothing selected: nothing goes.
        ScriptedDialogs dialogs;
        // Presses OK without touching the selection. The inner block ends this script before the
        // next one for the same dialog is set up.
        dialogs.expect(QStringLiteral("Delete Saved Views"), ScriptedDialogs::press(IDOK));
        run(ID_DELETE_SAVED_VIEWS);
        EXPECT_EQ(views.views(svAll), 3);
    }
    ScriptedDialogs dialogs;
    // The names stand with the project views first: Plan, Elevation, Members only. Selecting rows
    // 0 and 2 takes one view of each kind and leaves the one between them.
    dialogs.expect(QStringLiteral("Delete Saved Views"), [](QDialog& d) {
        auto* names = d.findChild<QListWidget*>();
        ASSERT_EQ(names->count(), 3);
        EXPECT_EQ(names->item(2)->text(), QStringLiteral("Members only"));
        names->item(0)->setSelected(true);
        names->item(2)->setSelected(true);
        CDlgItems::click(&d, IDOK);
    });
    run(ID_DELETE_SAVED_VIEWS);
    ASSERT_EQ(views.views(svAll), 1);
    // Elevation was the second view and is now number 1: numbers are positions and move up when an
    // earlier view goes.
    EXPECT_EQ(views.view(svAll, 1)->name(), QStringLiteral("Elevation"));
    // The test does not fill the list itself here, so the command has to have done it.
    EXPECT_EQ(list(BVCommandBar::IDC_SAVED_VIEW_LIST)->count(), 3 + kStandardViews)
        << "Quick Views, Elevation, the standard views, Save This View";

    // With the last view gone, deleting is disabled and gives its reason, while saving a view
    // stays possible.
    ASSERT_TRUE(views.removeView(QStringLiteral("Elevation")));
    checkRows("no views left",
              {{ID_DELETE_SAVED_VIEWS, false, "there are no named views to edit."}, {ID_SAVE_VIEW, true, nullptr}});
}

// ---------------------------------------------------------------------------------------------
// Reports and units

TEST_F(CommandBarsTest, TheReportListOffersSavedReportsStylesAndTheWizard)
{
    theStyleManager().setStyleFile(scratchFile(QStringLiteral("styles/ReportStyles.bvstyles")));
    // A file left by an earlier run could bring further styles into the list.
    QFile::remove(theStyleManager().getStyleFile());
    // The result is a message, and an empty one means that the style was added.
    ASSERT_TRUE(theStyleManager().addCustomStyle(std::make_unique<CReport>(QStringLiteral("Reactions"))).isEmpty());
    theProject.saveReport(new CReport(QStringLiteral("Member Forces"), 2));
    bar()->fillReports();
    // Saved reports count from 1 and custom styles from 10001, the same ranges as project and
    // global views in the saved-view list. The two rows that are not reports carry 0 and 20000.
    expectEntries(list(BVCommandBar::IDC_REPORT_LIST),
                  {{"Create Report...", 0},
                   {"Member Forces", 1, kProjectItem},
                   {"Reactions", 10001, kProgramItem},
                   {"New Custom Report...", 20000}});

    // A saved report opens in the report tab, and the list names it.
    ASSERT_TRUE(CDlgItems::choose(bar(), BVCommandBar::IDC_REPORT_LIST, 1));
    // The choice acts on the active graphic window, so the window is asked which tab and which
    // report it now shows.
    CGraphicWindowChildFrame* window = f->windows().activeGraphicFrame();
    EXPECT_EQ(window->activeTab(), int(wtReport));
    EXPECT_EQ(window->reportView()->report().name(), QStringLiteral("Member Forces"));
    EXPECT_EQ(list(BVCommandBar::IDC_REPORT_LIST)->currentIndex(), 1);

    // A report of no entry: "Double-Click Report"; a run's report: its type.
    bar()->showReport(CReport(QStringLiteral("Something Else"), 2));
    EXPECT_EQ(list(BVCommandBar::IDC_REPORT_LIST)->currentText(), QStringLiteral("Double-Click Report"));
    bar()->showReport(CReport(QStringLiteral("Analysis Report"), 0));
    EXPECT_EQ(list(BVCommandBar::IDC_REPORT_LIST)->currentText(), QStringLiteral("Check or Analysis Report"));

    // The prompt and "New Custom Report..." start the Report Wizard.
    for (int position : {0, 3}) {
        // The wizard is cancelled each time, so no report is added and row 3 is still "New Custom
        // Report..." in the second round.
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("New Custom Report"), ScriptedDialogs::press(IDCANCEL));
        ASSERT_TRUE(CDlgItems::choose(bar(), BVCommandBar::IDC_REPORT_LIST, position));
    }
    // The style goes with its file: the tests after this one start without it.
    theStyleManager().removeCustomStyle(theStyleManager().findCustomStyle(QStringLiteral("Reactions")), 2);
    // The path is read from the manager, so the file has to be removed before the manager is given
    // another one.
    QFile::remove(theStyleManager().getStyleFile());
    theStyleManager().setStyleFile(QString());
}

TEST_F(CommandBarsTest, EditUnitsLeavesTheStyleInForceShown)
{
    CImageComboBox* units = list(BVCommandBar::IDC_UNIT_LIST);
    // Rows 0 to 10 are styles, with the position equal to the style number, and row 11 opens the
    // editor.
    ASSERT_EQ(units->count(), 12);
    EXPECT_EQ(units->entryText(0), QStringLiteral("kip-ft"));
    EXPECT_EQ(units->entryText(11), QStringLiteral("Edit Units..."));

    // Another style among the first ten: style 0 gives 1, and style 9 wraps to 0. The result never
    // reaches row 10 or the editor's row.
    const int other = (Units::currentStyle() + 1) % 10;
    ASSERT_TRUE(CDlgItems::choose(bar(), BVCommandBar::IDC_UNIT_LIST, other));
    EXPECT_EQ(Units::currentStyle(), other);

    // A cancelled editor: the style shown before.
    Units::setCustomizeHandler([] { return 2; });
    ASSERT_TRUE(CDlgItems::choose(bar(), BVCommandBar::IDC_UNIT_LIST, 11));
    // Row 11 is an action and not a style, so the list must not stay on it after the editor
    // closes.
    EXPECT_EQ(units->currentIndex(), other);
    // An accepted one: the style it left in force.
    Units::setCustomizeHandler([] {
        // Stands in for the user's edit: the handler itself puts style 10 in force and then
        // returns 1 for accepted, where 2 above meant cancelled.
        Units::setStyle(10, true);
        return 1;
    });
    ASSERT_TRUE(CDlgItems::choose(bar(), BVCommandBar::IDC_UNIT_LIST, 11));
    EXPECT_EQ(units->currentIndex(), 10);
    // The choice was made in the model bar, but the unit style is common to both, so the result
    // bar must show it as well.
    EXPECT_EQ(f->resultBar()->list(BVCommandBar::IDC_UNIT_LIST)->currentIndex(), 10);
}

// ---------------------------------------------------------------------------------------------
// The status bar

TEST_F(CommandBarsTest, TheProjectLineTellsWhoCreatedTheProject)
{
    struct Case
    {
        const char* creator;
        const char* company;
        const char* expected; // after the title
    };
    const QString title = ProjectFileTitle();
    const Case cases[] = {
        {"", "", ""},
        {"J. Smith", "", " - Created On: 2026-03-01 by J. Smith"},
        {"J. Smith", "Acme", " - Created On: 2026-03-01 by J. Smith at Acme"},
        {"", "Acme", " -  at Acme"},
    };
    // The date is set for all the cases, yet the first expects nothing after the title and the
    // last only the company: the date appears only together with a creator.
    theProject.createDate(QStringLiteral("2026-03-01"));
    for (const Case& c : cases) {
        theProject.creator(QString::fromUtf8(c.creator));
        theProject.creatorCompany(QString::fromUtf8(c.company));
        f->statusBar()->showProjectLine();
        EXPECT_EQ(f->statusBar()->paneText(ID_INDICATOR_PROJECT), title + QString::fromUtf8(c.expected));
    }
}

TEST_F(CommandBarsTest, CoordinatesShowTheUnitOnceAndThePaneNeverShrinks)
{
    // Sets a known length unit, so the formatted texts below do not depend on the style in force
    // before the test.
    Units::setStyle(1, false); // kip-in: lengths in inches
    struct Case
    {
        int structure;
        double x, y, z;
        // How many coordinates the pane should show: a space frame has three, a plane frame only x
        // and y.
        int values;
    };
    const Case cases[] = {
        {esSpaceFrame, 0.0004, 12, 24, 3},
        {esPlaneFrame, 0.0004, 12, 24, 2},
    };
    for (const Case& c : cases) {
        theStructure.setType(c.structure);
        f->statusBar()->showCoordinates(c.x, c.y, c.z);
        const QString text = f->statusBar()->paneText(ID_INDICATOR_COORDINATES);
        // The pane's text is taken apart at the separators, so the count of coordinates and the
        // place of the unit can be checked on their own.
        const QStringList parts = text.trimmed().split(QStringLiteral(", "));
        ASSERT_EQ(parts.size(), c.values) << text.toStdString();
        // Compared with a formatted zero and not with a fixed text, so the check follows the
        // number format of the style.
        EXPECT_EQ(parts[0], Units::showFormat(unLength, 0.0, sfNumber)) << "0.0004 shows as 0";
        // Only the last coordinate carries the unit. In the plane frame that is y, so the unit
        // must move along when z is left out.
        EXPECT_TRUE(parts.last().contains(Units::showUnit(unLength))) << text.toStdString();
        EXPECT_FALSE(parts[0].contains(Units::showUnit(unLength)));
    }
    // The pane's label is found by its object name, which is the pane's id written as a decimal
    // number.
    auto* pane = f->statusBar()->findChild<QLabel*>(QString::number(ID_INDICATOR_COORDINATES));
    ASSERT_NE(pane, nullptr);
    f->statusBar()->showCoordinates(123456.5, 234567.5, 345678.5);
    const int wide = pane->minimumWidth();
    // The long text has raised the label's minimum width, and the short one must not lower it, or
    // the pane would change size as the cursor moves.
    f->statusBar()->showCoordinates(1, 1, 1);
    EXPECT_EQ(pane->minimumWidth(), wide);

    // The bar is still shown at 100 and goes only beyond it, so a caller has to send 101 to
    // finish. Qt reports a widget as visible only while its parents are shown too.
    f->statusBar()->showProgress(100);
    EXPECT_TRUE(f->statusBar()->progressBar()->isVisible());
    EXPECT_EQ(f->statusBar()->progressBar()->value(), 100);
    f->statusBar()->showProgress(101);
    EXPECT_FALSE(f->statusBar()->progressBar()->isVisible());
}
