// The window inspector over a real model: which rows a window shows by its type, the model and
// the filter's switches; what each edit writes into the filter; the Shift quick filters; member
// plot packing; node plots; refused result sections; the graph filter changed only by its rows.
#include "platform/BVUser/ControllerTestSupport.h"

#include "QMTCore/HelpString.h"
#include "QMTCore/Units.h"
#include "QMTData/Area.h"
#include "QMTData/AreaMesh.h"
#include "QMTData/Cable.h"
#include "QMTData/Chain.h"
#include "QMTData/Envelope.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/ServiceCase.h"
#include "resources/BVDialog/BVDialogModule.h"
#include "toolkit/core/MainWnd.h"
#include "toolkit/core/PrivateMessages.h"
#include "toolkit/core/ResourceModule.h"

#include "QMTData/WindowFilter.h"
#include "dialogs/inspectors/GridInspector.h"
#include "dialogs/inspectors/InspectorClassState.h"
#include "dialogs/inspectors/WinInspector.h"
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

bool gShift = false;
// Has the plain function form that SetShiftQuery takes, which is why the flag it reads lives at
// file scope and not in the fixture.
bool shiftQuery()
{
    return gShift;
}

// Gives a test an empty space frame project, closed inspector sections and a Shift key under its
// control. A test then builds a CWindowFilter, hands its address to a CWinInspector and compares
// what the inspector shows with what it writes into the filter. The filter is declared first so
// that it outlives the inspector pointing at it.
class WinInspectorTest : public bvtest::ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        // Which sections are open is kept per inspector class and survives the inspector itself.
        // Without this reset a section opened by one test would show extra rows in the next, and
        // results would depend on test order.
        CInspectorClassState::ResetAll();
        Units::resetToDefaults();
        CWinInspector::SetShiftQuery(&shiftQuery);
        gShift = false;
        theController.modify(esSpaceFrame);
    }
    void TearDown() override
    {
        // Takes the fake query out again, so that inspectors made by later tests in the same
        // process do not read this file's flag.
        CWinInspector::SetShiftQuery(nullptr);
        CInspectorClassState::ResetAll();
        ControllerFixture::TearDown();
    }
    // Builds an L of three nodes and two members: a column 120 high and a beam 240 long. Later
    // tests look up members 1 and 2 and nodes 1 and 3 by number, so changing what is added here,
    // or its order, affects them.
    void frame()
    {
        CNode* a = node(0, 0, 0);
        CNode* b = node(0, 120, 0);
        CNode* c = node(240, 120, 0);
        member(a, b);
        member(b, c);
    }
    // Collects the numbers of the rows now shown. Rows count from 1 and rowCount is itself a row,
    // hence the inclusive bound.
    static std::set<int> shown(CWinInspector& w)
    {
        std::set<int> rows;
        for (int r = 1; r <= CWinInspector::rowCount; ++r)
            if (w.IsRowShown(r))
                rows.insert(r);
        return rows;
    }
};

// Runs a table of window types and filter settings, building a new project, filter and inspector
// for every entry so that no entry sees what another left behind.
TEST_F(WinInspectorTest, RowsShownByWindowAndModel)
{
    // One table entry. The two lists are samples: a row named in neither is not checked, so a new
    // row does not fail the test by itself. setup is a plain function pointer, so its lambdas
    // cannot capture; null keeps the filter as constructed.
    struct Case
    {
        const char* what;
        int windowType;
        bool withFrame;
        void (*setup)(CWindowFilter&);
        std::vector<int> shownRows;
        std::vector<int> hiddenRows;
    };
    // Rows are given here by bare number, so inserting or removing an inspector row shifts the
    // numbers after it and this table has to follow. The first two entries differ in the picture
    // view switch alone, which swaps row 154 for row 153.
    const Case cases[] = {
        {"empty model view",
         wtModel,
         false,
         nullptr,
         {1, 2, 146, 147, 149, 151, 152, 154, 156},
         {3, 6, 13, 43, 50, 70, 109, 129, 148, 150, 153, 155}},
        {"empty model view, picture view",
         wtModel,
         false,
         [](CWindowFilter& f) { f.setFlag(CWindowFilter::pictureView, true); },
         {153},
         {154}},
        {"frame in a model view", wtModel, true, nullptr, {3, 6, 50, 109}, {4, 5, 8, 10, 13, 67, 68, 70, 88, 98}},
        {"members hidden close their details",
         wtModel,
         true,
         [](CWindowFilter& f) { f.setFlag(CWindowFilter::showMembers, false); },
         {3},
         {50, 51}},
        {"design view", wtDesign, true, nullptr, {43, 44, 50}, {1, 109, 110, 13}},
        {"member graph", wtMemberGraph, true, nullptr, {70, 71, 74, 75, 76}, {2, 3, 13, 72, 77, 82, 146, 147}},
        {"member graph, two plots",
         wtMemberGraph,
         true,
         [](CWindowFilter& f) {
             // With two plots set, one row more than the plots in use is shown: 76 and 77 hold
             // them, 78 is free for a third, and 79 stays hidden until that one is taken.
             f.memberFilter().setPlotType(0, emrAxial), f.memberFilter().setPlotType(1, emrMomentZ);
         },
         {76, 77, 78},
         {79}},
        {"node graph", wtNodeGraph, true, nullptr, {70, 72, 82, 87}, {71, 73, 74, 76}},
        {"node details expanded show names", wtModel, true, nullptr, {}, {110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A frame built for an earlier entry would still be in the model for a later one, so the
        // project is replaced. The space frame setting made in SetUp went with the old project and
        // is made again.
        theController.closeProject();
        theController.openNewProject();
        theController.modify(esSpaceFrame);
        if (c.withFrame)
            frame();
        // The filter gets its settings before the inspector is built on it. A change made directly
        // to the filter afterwards would need a call to Load(), as other tests here do.
        CWindowFilter filter(c.windowType);
        if (c.setup)
            c.setup(filter);
        CWinInspector w(&filter);
        const std::set<int> rows = shown(w);
        // The row's label goes into the failure text, because a bare number says little once rows
        // have moved.
        for (int r : c.shownRows)
            EXPECT_TRUE(rows.count(r)) << "row " << r << " " << w.RowLabel(r).toStdString();
        for (int r : c.hiddenRows)
            EXPECT_FALSE(rows.count(r)) << "row " << r << " " << w.RowLabel(r).toStdString();
    }
}

// Plates meshed in an area count as the model's plates when it has no plate elements, and open
// the design view's Areas row; the Plate Details section stays for plate elements.
TEST_F(WinInspectorTest, MeshedPlatesCountWhereThereAreNoPlateElements)
{
    // A square of 120 by 120 lying in the plane y = 0.
    CChain boundary;
    for (const CCoordinate& p :
         {CCoordinate(0, 0, 0), CCoordinate(120, 0, 0), CCoordinate(120, 0, 120), CCoordinate(0, 0, 120)})
        boundary.addPoint(p);
    auto* area = new CArea(boundary);
    area->generatesPlates(true);
    // The four corners plus the centre (60, 0, 60) as point 4. Each plate joins one side of the
    // square to the centre, as in 0, 1, 4, and has -1 in its fourth place because it is a
    // triangle.
    CAreaMesh mesh;
    mesh.points = {CCoordinate(0, 0, 0), CCoordinate(120, 0, 0), CCoordinate(120, 0, 120), CCoordinate(0, 0, 120),
                   CCoordinate(60, 0, 60)};
    mesh.plates = {{0, 1, 4, -1}, {1, 2, 4, -1}, {2, 3, 4, -1}, {3, 0, 4, -1}};
    area->mesh(mesh);
    // The mesh is set before the area enters the model, so the inspectors below find it there. The
    // model takes this very object: the same pointer is used further down to empty the mesh.
    ASSERT_TRUE(theModel.add(area));
    {
        CWindowFilter model(wtModel);
        CWinInspector w(&model);
        EXPECT_TRUE(w.IsRowShown(5)) << "Plates";
        EXPECT_TRUE(w.IsRowShown(10)) << "Areas";
        EXPECT_FALSE(w.IsRowShown(98)) << "Plate Details";
    }
    {
        // Row 10 is shown here because of the plates in the mesh. The last part of the test has
        // the same area without a mesh, and there the row is hidden.
        CWindowFilter design(wtDesign);
        CWinInspector w(&design);
        EXPECT_TRUE(w.IsRowShown(10)) << "Areas in a design view";
    }
    // Without a mesh: no plates, and the design view shows no Areas row.
    area->mesh(CAreaMesh{});
    // Built after the mesh was emptied, so these inspectors load the new state. The area is still
    // in the model, which shows that an area alone does not open the row in a design view.
    CWindowFilter design(wtDesign);
    CWinInspector w(&design);
    EXPECT_FALSE(w.IsRowShown(10));
    CWindowFilter model(wtModel);
    CWinInspector m(&model);
    EXPECT_FALSE(m.IsRowShown(5));
}

// One row number serves both windows and its label follows the filter's window type. The model is
// empty here, so the label can be read whether or not the row has anything to show. The two
// leading spaces are part of the label.
TEST_F(WinInspectorTest, DesignViewRelabelsThePropertyRow)
{
    CWindowFilter filter(wtDesign);
    CWinInspector w(&filter);
    EXPECT_EQ(w.RowLabel(54), QStringLiteral("  Modeled Shape"));
    CWindowFilter model(wtModel);
    CWinInspector m(&model);
    EXPECT_EQ(m.RowLabel(54), QStringLiteral("  Property"));
}

// Follows a switch from the click to the filter and back to the row's text, then the same click
// with Shift held, then a section whose open state passes to another inspector.
TEST_F(WinInspectorTest, ChecksWriteTheirSwitchAndShiftShowsOneKind)
{
    frame();
    CWindowFilter filter(wtModel);
    CWinInspector w(&filter);
    // The second argument is the state asked for: 0 clears the switch here, and 1 sets one at row
    // 110 below.
    EXPECT_TRUE(w.SetCheck(CWinInspector::rowMembers, 0));
    EXPECT_FALSE(filter.flag(CWindowFilter::showMembers));
    EXPECT_EQ(w.RowValue(CWinInspector::rowMembers), QStringLiteral("Hidden"));
    EXPECT_FALSE(w.IsRowShown(50)) << "Member Details go with the members";

    // Members are hidden at this point and the click again passes 0. With Shift held that value
    // does not decide: the members come on and the nodes go off, so both expectations below need a
    // real change to pass.
    gShift = true;
    EXPECT_TRUE(w.SetCheck(CWinInspector::rowMembers, 0));
    EXPECT_TRUE(filter.flag(CWindowFilter::showMembers)) << "Shift shows members only";
    EXPECT_FALSE(filter.flag(CWindowFilter::showNodes));
    gShift = false;

    // Node Details: expand, then show names.
    filter.setFlag(CWindowFilter::showNodes, true);
    // The Shift click left the nodes hidden, and the line above turned them on behind the
    // inspector's back. Load() makes it work out its rows again, so that the Node Details section
    // is there to click.
    w.Load();
    // The result tells whether the filter was edited, not whether the click did anything. The
    // section does open, as the next line needs.
    EXPECT_FALSE(w.SetCheck(109, 0)) << "a section click applies nothing";
    ASSERT_TRUE(w.IsRowShown(110));
    EXPECT_TRUE(w.SetCheck(110, 1));
    EXPECT_TRUE(filter.flag(CWindowFilter::showNodeNames));
    // The section stays open for the next inspector.
    CWindowFilter other(wtModel);
    // Uses a filter of its own and gets no click, so row 110 can be shown only through the open
    // state shared by the class.
    CWinInspector w2(&other);
    EXPECT_TRUE(w2.IsRowShown(110));
}

// Covers text that is refused because its row cannot be edited in this window, and text that is
// taken and stored.
TEST_F(WinInspectorTest, TextEditsAndRefusals)
{
    frame();
    CWindowFilter filter(wtModel);
    CWinInspector w(&filter);
    ASSERT_FALSE(w.IsRowShown(CWinInspector::rowMemberSections)) << "member result sections never show";
    QString error;
    // The cable row of the result tests takes counts from 5 to 25, so 12 is no odd number. The
    // hidden row is what refuses it, and the filter keeps its default of 11.
    EXPECT_FALSE(w.SetText(CWinInspector::rowMemberSections, "12", error));
    EXPECT_EQ(filter.memberFilter().sections, 11);
    // The node name filter, once Node Details is open.
    w.SetCheck(109, 0);
    ASSERT_TRUE(w.IsRowShown(111));
    // The list is stored as typed, comma and space included, and the row reads the same text back.
    EXPECT_TRUE(w.SetText(111, "N1, N2", error));
    EXPECT_EQ(filter.nameFilter(CWindowFilter::nodeNameFilter).list(), QStringLiteral("N1, N2"));
    EXPECT_EQ(w.RowValue(111), QStringLiteral("N1, N2"));
    // A start offset is typed only in influence graphs.
    CWindowFilter graph(wtMemberGraph);
    CWinInspector g(&graph);
    // The typed value is a proper number, so this refusal comes from the window type. The offset
    // stays at 0.
    EXPECT_FALSE(g.SetText(CWinInspector::rowStartOffset, "1", error));
    EXPECT_EQ(graph.graphStartOffset(), 0.0);
}

// Follows the six plot slots through a refusal, an addition and three removals. The steps build on
// each other, so the expected lists hold only in this order.
TEST_F(WinInspectorTest, MemberPlotsPackAndRefuseDuplicates)
{
    frame();
    CWindowFilter filter(wtMemberGraph);
    // Reads all six slots, so a gap or a stray value behind the plots in use would show up as
    // well. It captures by reference and therefore reports the filter as it is at the moment of
    // the call.
    auto plots = [&] {
        std::vector<int> p;
        for (int i = 0; i < 6; ++i)
            p.push_back(filter.memberFilter().getPlotType(i));
        return p;
    };
    // SelectDropItem takes a position in the list, not a result type, so the type is translated by
    // the structure's own index.
    auto entry = [](int type) { return theStructure.memberResultIndex(type); };
    filter.memberFilter().setPlotType(0, emrShearZ);
    filter.memberFilter().setPlotType(1, emrDeflectionY);
    CWinInspector w(&filter);
    // Plots 1 and 2 are in use, so this is the free third row. A result already plotted is refused
    // and the slots stay as set: 5 for emrShearZ and 7 for emrDeflectionY.
    EXPECT_FALSE(w.SelectDropItem(CWinInspector::rowMemberPlot1 + 2, entry(emrShearZ))) << "type used by plot 1";
    EXPECT_EQ(plots(), (std::vector<int>{5, 7, 0, 0, 0, 0}));
    EXPECT_TRUE(w.SelectDropItem(CWinInspector::rowMemberPlot1 + 2, entry(emrDeflectionX)));
    EXPECT_EQ(plots(), (std::vector<int>{5, 7, 9, 0, 0, 0}));
    // Emptying the first slot moves the others up: 5, 7, 9 becomes 7, 9, 0. Were the gap left, a
    // free slot would stand in front of used ones.
    EXPECT_TRUE(w.SelectDropItem(CWinInspector::rowMemberPlot1, entry(emrNone)));
    EXPECT_EQ(plots(), (std::vector<int>{7, 9, 0, 0, 0, 0}));
    // Emptying the second slot leaves 7 alone. Emptying that one too does not end with six zeros:
    // emrMomentZ takes the first slot, and the call still counts as an edit.
    EXPECT_TRUE(w.SelectDropItem(CWinInspector::rowMemberPlot1 + 1, entry(emrNone)));
    EXPECT_TRUE(w.SelectDropItem(CWinInspector::rowMemberPlot1, entry(emrNone)));
    EXPECT_EQ(plots(), (std::vector<int>{emrMomentZ, 0, 0, 0, 0, 0})) << "never left without a plot";

    // "Selected Members" names no member: refused, the graphed member stays.
    CMember* first = dynamic_cast<CMember*>(theModel.element(eeMember, 1, EScope::All));
    // Set directly in the filter, so the inspector has to load again before its graph member row
    // is used.
    filter.setMember(first);
    w.Load();
    // The frame has two members, entries 1 and 2 of the list. Entry 3, behind them, is the one
    // that names no member.
    EXPECT_FALSE(w.SelectDropItem(CWinInspector::rowGraphMember, 3));
    EXPECT_EQ(filter.member(), first);
    EXPECT_TRUE(w.SelectDropItem(CWinInspector::rowGraphMember, 2));
    EXPECT_EQ(filter.member(), theModel.element(eeMember, 2, EScope::All));
}

// In a node graph the plots come from on/off switches in the filter, not from numbered slots as in
// a member graph. The test reads the switches to see what a choice in the list did.
TEST_F(WinInspectorTest, NodePlotOneNeverHoldsNoResults)
{
    frame();
    CWindowFilter filter(wtNodeGraph);
    // Clears the reaction switches, so that the displacement switch is what plot 1 finds.
    for (int sw : {CWindowFilter::showReactionFX, CWindowFilter::showReactionFY, CWindowFilter::showReactionFZ,
                   CWindowFilter::showReactionMX, CWindowFilter::showReactionMY, CWindowFilter::showReactionMZ})
        filter.setFlag(sw, false);
    CWinInspector w(&filter);
    // List entries count from 1 and the first is "No Results". There must be something behind it,
    // or plot 1 would have nothing to fall back on.
    ASSERT_GT(w.DropCount(CWinInspector::rowNodePlot1), 1);
    EXPECT_EQ(w.DropItem(CWinInspector::rowNodePlot1, 1), QStringLiteral("No Results"));
    // Plot 1 shows Displacement X (the default switch); choosing "No Results" takes Displacement Y.
    EXPECT_EQ(w.RowValue(CWinInspector::rowNodePlot1), QStringLiteral("Displacement X"));
    // The choice is not taken literally, yet the call reports an edit: Displacement X goes off and
    // Displacement Y comes on in its place.
    EXPECT_TRUE(w.SelectDropItem(CWinInspector::rowNodePlot1, 1));
    EXPECT_TRUE(filter.flag(CWindowFilter::graphDisplacementY));
    EXPECT_FALSE(filter.flag(CWindowFilter::graphDisplacementX));
    EXPECT_EQ(w.RowValue(CWinInspector::rowNodePlot1), QStringLiteral("Displacement Y"));
}

TEST_F(WinInspectorTest, DropEditsWriteTheFilter)
{
    frame();
    CWindowFilter filter(wtModel);
    CWinInspector w(&filter);
    // List entries count from 1 while the filter stores its modes from 0, so entry 3 is stored as
    // 2. The same holds for the colour mode below.
    EXPECT_TRUE(w.SelectDropItem(CWinInspector::rowDrawingMode, 3));
    EXPECT_EQ(filter.drawingMode(), 2);
    EXPECT_TRUE(w.SelectDropItem(CWinInspector::rowColorMode, 3));
    EXPECT_EQ(filter.colorMode(), 2);
    EXPECT_EQ(w.RowValue(CWinInspector::rowColorMode), QStringLiteral("Material Colors"));
}

// The frame as the inspector sees it: the messages it was sent or posted.
class FrameDouble : public CMsgTarget
{
public:
    // Kept in order of arrival, message number and wParam only. A test can thus check both that a
    // message came and that no other came with it.
    std::vector<std::pair<UINT, WPARAM>> received;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override
    {
        // Records and answers without calling the base class, so a message has no further effect
        // in the test.
        received.emplace_back(message, wParam);
        return 1;
    }
};

// A result view of a case with first- and second-order results.
class WinInspectorResultsTest : public WinInspectorTest
{
protected:
    // The base set-up comes first because frame() needs the open space frame project. The load
    // case then gets two sets of results, and the filter starts on the first-order one.
    void SetUp() override
    {
        WinInspectorTest::SetUp();
        frame();
        dead = new CServiceCase(QStringLiteral("Dead"));
        ASSERT_TRUE(theProject.add(dead));
        // Each set is stored under a result time of its own. With one time for both, the Analysis
        // Type row would not have two results to choose between.
        first = dead->results().obtain(kFirstOrderResultTime, ercStatic, ertFirstOrder);
        second = dead->results().obtain(kSecondOrderResultTime, ercStatic, ertSecondOrder);
        filter.setLoadCase(dead);
        filter.setResultCase(first);
        // The inspector's notices go to the application's main window, so the recording frame
        // takes that place.
        AfxSetMainWnd(&mainFrame);
    }
    void TearDown() override
    {
        // mainFrame is a member of the fixture and dies with it, so the global pointer is cleared
        // first. Doing it before the base tear-down also keeps the closing project from reaching
        // the frame.
        AfxSetMainWnd(nullptr);
        WinInspectorTest::TearDown();
    }
    CServiceCase* dead = nullptr;
    CResultCase* first = nullptr;
    CResultCase* second = nullptr;
    // GoogleTest builds a new fixture object for each test, so the filter starts from its defaults
    // every time, among them 11 result sections and a scale factor of 1.
    CWindowFilter filter{wtResults};
    FrameDouble mainFrame;
};

TEST_F(WinInspectorResultsTest, ResultSectionsAreTakenFromFiveToTwentyFive)
{
    QString why;
    // The frame alone has no cable, and without one the Cable Details section is not shown. This
    // one runs straight from node 1 to node 3.
    ASSERT_TRUE(theController.add(new CCable(theModel.node(1, EScope::All), theModel.node(3, EScope::All)), &why))
        << why.toStdString();
    CWinInspector w(&filter);
    EXPECT_FALSE(w.IsRowShown(CWinInspector::rowMemberSections)) << "member sections never show";
    w.SetCheck(88, 0); // open Cable Details
    ASSERT_TRUE(w.IsRowShown(CWinInspector::rowCableSections));
    // sections is the count the filter should hold after the step, not the number typed: a refused
    // text leaves the count of the step before.
    struct Case
    {
        const char* text;
        bool taken;
        int sections;
    };
    // The entries run on one filter and depend on their order. "4" and "26" leave the default 11,
    // "5" and "25" are the two limits and are taken, "12.7" is cut to 12, and "abc" leaves that 12
    // in place.
    const Case cases[] = {{"4", false, 11}, {"26", false, 11},  {"5", true, 5},
                          {"25", true, 25}, {"12.7", true, 12}, {"abc", false, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString error;
        EXPECT_EQ(w.SetText(CWinInspector::rowCableSections, c.text, error), c.taken);
        EXPECT_EQ(filter.cableFilter().sections, c.sections);
        EXPECT_EQ(error.isEmpty(), c.taken) << "a refusal says why";
        // A number out of range must be answered with a text that names the upper limit. For "abc"
        // it is enough that some reason is given.
        if (!c.taken && c.text[0] != 'a')
            EXPECT_TRUE(error.contains(QStringLiteral("25"))) << error.toStdString();
    }
}

// Checks the order of a change: the filter is written at once, and the main frame hears of it
// later through the message queue.
TEST_F(WinInspectorResultsTest, AnalysisTypeSetsTheCaseAndPostsTheChange)
{
    CWinInspector w(&filter);
    ASSERT_TRUE(w.IsRowShown(CWinInspector::rowAnalysisType));
    EXPECT_FALSE(w.IsRowShown(CWinInspector::rowEnvelopeType));
    EXPECT_FALSE(w.IsRowShown(CWinInspector::rowTimeStep));
    // One entry for each of the two results stored in SetUp.
    ASSERT_EQ(w.DropCount(CWinInspector::rowAnalysisType), 2);
    EXPECT_EQ(w.DropItem(CWinInspector::rowAnalysisType, 2), QStringLiteral("P-Delta"));
    EXPECT_EQ(w.RowValue(CWinInspector::rowAnalysisType), QStringLiteral("First Order"));
    EXPECT_TRUE(w.SelectDropItem(CWinInspector::rowAnalysisType, 2));
    // The filter already holds the new case while the message is still waiting, so the frame finds
    // the new state when the message reaches it.
    EXPECT_EQ(filter.resultCase(), second);
    EXPECT_TRUE(mainFrame.received.empty()) << "posted, not sent";
    // No event loop runs in the test, so posted messages stay in the queue until they are
    // delivered by hand. The comparison below then accepts exactly one message.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(mainFrame.received, (std::vector<std::pair<UINT, WPARAM>>{{WM_FILTER_CHANGED, 0}}));
    EXPECT_EQ(w.RowValue(CWinInspector::rowAnalysisType), QStringLiteral("P-Delta"));
}

// An envelope is no calculated result of its own but a pair of result cases, and the Envelope Type
// row switches the filter between the two. The analysis type and time step rows stay hidden for
// it.
TEST_F(WinInspectorResultsTest, TheEnvelopeOffersItsMaximumAndMinimum)
{
    CEnvelopeCase& envelope = theProject.envelope();
    const CEnvelopeResultCase& pair = *envelope.envelopeCase();
    // The load case and its result case are changed together, since the filter would otherwise
    // pair the envelope with a result of the dead load.
    filter.setLoadCase(&envelope);
    filter.setResultCase(pair.maximum());
    CWinInspector w(&filter);
    EXPECT_FALSE(w.IsRowShown(CWinInspector::rowAnalysisType));
    ASSERT_TRUE(w.IsRowShown(CWinInspector::rowEnvelopeType));
    EXPECT_FALSE(w.IsRowShown(CWinInspector::rowTimeStep));
    ASSERT_EQ(w.DropCount(CWinInspector::rowEnvelopeType), 2);
    EXPECT_EQ(w.DropItem(CWinInspector::rowEnvelopeType, 1), QStringLiteral("Maximum"));
    EXPECT_EQ(w.DropItem(CWinInspector::rowEnvelopeType, 2), QStringLiteral("Minimum"));
    EXPECT_EQ(w.RowValue(CWinInspector::rowEnvelopeType), QStringLiteral("Maximum"));
    EXPECT_TRUE(w.SelectDropItem(CWinInspector::rowEnvelopeType, 2));
    EXPECT_EQ(filter.resultCase(), pair.minimum());
    EXPECT_EQ(w.RowValue(CWinInspector::rowEnvelopeType), QStringLiteral("Minimum"));
    // A member graph of the envelope shows both: the row is read only there.
    CWindowFilter graph{wtMemberGraph};
    graph.setLoadCase(&envelope);
    graph.setResultCase(pair.maximum());
    CWinInspector g(&graph);
    EXPECT_EQ(g.CellType(CWinInspector::rowEnvelopeType), ctReadOnly);
    // A static case without an envelope refuses the choice.
    filter.setLoadCase(dead);
    filter.setResultCase(first);
    CWinInspector plain(&filter);
    // Entry 2 was a proper choice for the envelope above. Here it must leave the filter on the
    // first-order result.
    EXPECT_FALSE(plain.SelectDropItem(CWinInspector::rowEnvelopeType, 2));
    EXPECT_EQ(filter.resultCase(), first);
}

TEST_F(WinInspectorResultsTest, StaticResultsThatDidNotConvergeGoByTimeStep)
{
    // Both result cases are still stored, so the Analysis Type row is hidden because of this
    // setting and not for want of results.
    dead->setNonConvergedStaticResults(true);
    CWinInspector w(&filter);
    EXPECT_FALSE(w.IsRowShown(CWinInspector::rowAnalysisType));
    EXPECT_FALSE(w.IsRowShown(CWinInspector::rowEnvelopeType));
    EXPECT_TRUE(w.IsRowShown(CWinInspector::rowTimeStep));
    dead->setNonConvergedStaticResults(false);
    // The setting belongs to the load case, which the inspector reads again on Load().
    w.Load();
    EXPECT_TRUE(w.IsRowShown(CWinInspector::rowAnalysisType));
    EXPECT_FALSE(w.IsRowShown(CWinInspector::rowTimeStep));
}

// One filter is carried through the scale factor, the colour and diagram choice and the picture
// view. Each part starts from the switches the one before it left, so the order of the steps
// counts.
TEST_F(WinInspectorResultsTest, ResultDrawingEdits)
{
    CWinInspector w(&filter);
    // The Factor row shows with Displaced on; a factor must be above zero.
    filter.setFlag(CWindowFilter::showDisplaced, true);
    w.Load();
    ASSERT_TRUE(w.IsRowShown(CWinInspector::rowFactor));
    QString error;
    // A refused factor gives a reason and leaves the default 1 in the filter.
    EXPECT_FALSE(w.SetText(CWinInspector::rowFactor, "-2", error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(filter.userScaleFactor(), 1.0);
    EXPECT_TRUE(w.SetText(CWinInspector::rowFactor, "3", error));
    EXPECT_EQ(filter.userScaleFactor(), 3.0);

    // Member results drawn as colours, then as a diagram: the diagram turns Displaced off once.
    ASSERT_TRUE(w.SelectDropItem(CWinInspector::rowMemberResults, theStructure.memberResultIndex(emrMomentZ)));
    EXPECT_EQ(filter.memberFilter().resultType, emrMomentZ);
    // Entry 2 is the colours and entry 1 the diagram. The colours leave the displaced shape on,
    // which the diagram chosen next then turns off.
    ASSERT_TRUE(w.SelectDropItem(CWinInspector::rowMemberGraphics, 2));
    EXPECT_TRUE(filter.memberFilter().contour);
    EXPECT_FALSE(filter.memberFilter().diagram);
    EXPECT_TRUE(filter.flag(CWindowFilter::showDisplaced));
    ASSERT_TRUE(w.SelectDropItem(CWinInspector::rowMemberGraphics, 1));
    EXPECT_FALSE(filter.flag(CWindowFilter::showDisplaced));
    // Displaced is turned on again by hand while the diagram is in place. Choosing the diagram
    // once more changes nothing and is refused, so the user's switch is not undone a second time.
    filter.setFlag(CWindowFilter::showDisplaced, true);
    EXPECT_FALSE(w.SelectDropItem(CWinInspector::rowMemberGraphics, 1)) << "already a diagram";
    EXPECT_TRUE(filter.flag(CWindowFilter::showDisplaced));

    // Picture view off in a result view drops the rendered stress result; in a model view it stays.
    filter.setFlag(CWindowFilter::pictureView, true);
    // Written directly into the filter, hence the Load() before the click.
    filter.memberFilter().resultType = emrRenderedStress;
    w.Load();
    EXPECT_TRUE(w.SetCheck(CWinInspector::rowPictureView, 0));
    EXPECT_EQ(filter.memberFilter().resultType, emrNone);
    CWindowFilter model(wtModel);
    model.setFlag(CWindowFilter::pictureView, true);
    model.memberFilter().resultType = emrRenderedStress;
    CWinInspector m(&model);
    EXPECT_TRUE(m.SetCheck(CWinInspector::rowPictureView, 0));
    EXPECT_EQ(model.memberFilter().resultType, emrRenderedStress);
}

// Every row of the Filter tab and of the Grid tab has its help text in the dialogs library, so a
// row added without one fails here instead of showing "STRING NOT FOUND" in the help pane.
TEST_F(WinInspectorTest, EveryRowHasItsHelpText)
{
    // One filter serves both tabs; this test changes nothing in it.
    CWindowFilter filter(wtModel);
    CWinInspector filterTab(&filter);
    CGridInspector gridTab(&filter);
    const std::pair<const char*, CInspector*> tabs[] = {{"Filter", &filterTab}, {"Grid", &gridTab}};
    for (const auto& [tab, inspector] : tabs) {
        const int rows = inspector->RowCount(false);
        // With a count of zero the loop would check nothing but row 0 and still pass.
        ASSERT_GT(rows, 0) << tab;
        for (int row = 0; row <= rows; ++row) { // row 0: the help of the tab itself
            const unsigned id = inspector->HelpId(row);
            // Rows that answer with the global help id are passed over and not looked up.
            if (id == GLOBAL_HELP_STRING_ID)
                continue;
            QString text;
            // A text that loads but is empty fails too. The message names the tab, the row and the
            // id, which is what one needs to add the missing text.
            EXPECT_TRUE(BVDialogModule()->loadString(id, &text) && !text.isEmpty())
                << tab << " tab, row " << row << " \"" << inspector->RowLabel(row).toStdString() << "\": id " << id;
        }
    }
}

} // namespace
