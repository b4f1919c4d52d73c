// Report Selected: the item text by selection and window type, and the report definitions of the
// model, result and design windows.
#include "GraphicsTestSupport.h"

#include "QMTData/Area.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/Chain.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/MeshManager.h"
#include "QMTData/ModeShapeCase.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Report.h"
#include "QMTData/ReportCodes.h"
#include "graphics/PickNameTable.h"
#include "toolkit/core/MainWnd.h"

#include <set>

namespace {

using bvtest::ProjectFixture;

// The parts of a report as (part kind, code) pairs, in order.
std::vector<std::pair<int, int>> partsOf(const CReport& r)
{
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < r.objects(); ++i)
        out.emplace_back(int(r.object(i)->part()), r.object(i)->code());
    return out;
}

// Keeps the codes of the rpTable parts and drops their order and repeats, so tests can compare
// with a plain set. Parts of other kinds vanish: a report holding just a page set gives an empty
// set, which is why tests about those use partsOf.
std::set<int> tablesOf(const CReport& r)
{
    std::set<int> out;
    for (const auto& [part, code] : partsOf(r))
        if (part == rpTable)
            out.insert(code);
    return out;
}

// Builds the model the tests share: n1, n2 and n3 in line along X at 0, 120 and 240, n4 above n2,
// members m1 and m2 end to end, a rigid link from n2 to n4, a plate on n1, n2 and n4, and one
// uniform load on m1 in the case "Dead". Tests change the filter or selection and read the report
// back, so the exact table sets they expect depend on what is added here.
class ReportSelectedTest : public ProjectFixture
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        n1 = node(0, 0, 0);
        n2 = node(120, 0, 0);
        n3 = node(240, 0, 0);
        n4 = node(120, 120, 0);
        m1 = member(n1, n2);
        m1->name(QStringLiteral("B1"));
        m2 = member(n2, n3);
        link = member(n2, n4);
        link->setAsRigidLink(true);
        plate = new CPlanar(n1, n2, n4, nullptr);
        ASSERT_TRUE(theController.add(plate));
        dead = serviceCase(QStringLiteral("Dead"));
        auto* l = new CMemberLoad;
        l->member(m1);
        l->type(mlUniform);
        l->direction(edY);
        l->setGlobal(true);
        l->magnitude(-1.0, 0);
        ASSERT_TRUE(theController.add(dead, l));
        uniform = l;
        view.filter().setLoadCase(dead);
        // Starts every test with an empty selection, whatever the additions above left selected.
        clearSelection();
    }
    // Nothing selected: no object and no load of the case.
    void clearSelection()
    {
        theModel.unSelectEverything();
        // Loads are unselected one by one through their case, with kinds counted from 0 but loads
        // from 1 up to and including the count. Only the loads of "Dead" are reached; a test with
        // loads in another case must unselect those itself.
        for (int kind = 0; kind < kLoadKinds; ++kind)
            for (int i = 1; i <= dead->loads(ETLoadKind(kind)); ++i)
                dead->load(ETLoadKind(kind), i)->unSelect();
    }
    // Makes a new report on each call from the view's filter and the selection at that moment, so
    // a test can flip a switch and call again without parts left over from the report before.
    CReport report()
    {
        CReport r(QStringLiteral("Selection"));
        view.reportSelection(r);
        return r;
    }

    // The objects are created with new and handed to the controller or the load case; the fixture
    // keeps plain pointers to them and does not delete them.
    CNode *n1 = nullptr, *n2 = nullptr, *n3 = nullptr, *n4 = nullptr;
    CMember *m1 = nullptr, *m2 = nullptr, *link = nullptr;
    CPlanar* plate = nullptr;
    CServiceCase* dead = nullptr;
    CMemberLoad* uniform = nullptr;
    CGraphicView view;
};

TEST_F(ReportSelectedTest, TheItemNamesWhatIsSelected)
{
    struct Case
    {
        const char* what;
        std::vector<CData*> selected;
        int windowType;
        QString text;
    };
    const Case cases[] = {
        {"nothing, model", {}, wtModel, QStringLiteral("&Report Complete Model")},
        {"nothing, results", {}, wtResults, QStringLiteral("&Report Complete Model")},
        {"nothing, design", {}, wtDesign, QStringLiteral("&Report Check Summary")},
        {"one member", {m1}, wtModel, QStringLiteral("&Report Member 'B1'")},
        {"two members", {m1, m2}, wtResults, QStringLiteral("&Report Selected Members")},
        {"one rigid link", {link}, wtModel, QString()},
        {"a member and a node", {m1, n1}, wtModel, QStringLiteral("&Report Selected Items")},
        {"two nodes", {n1, n2}, wtModel, QStringLiteral("&Report Selected Node")},
        {"a plate", {plate}, wtDesign, QStringLiteral("&Report Selected Plate")},
        {"a member load", {uniform}, wtModel, QStringLiteral("&Report Selected Member Load")},
        {"a member and its load", {m1, uniform}, wtModel, QStringLiteral("&Report Selected Items")},
    };
    for (const Case& c : cases) {
        // Without this the rows would add up: m1 and m2 from "two members" would still be selected
        // for "one rigid link", which expects an empty text.
        clearSelection();
        for (CData* d : c.selected)
            d->select();
        view.filter().setWindowType(ETWindowType(c.windowType));
        EXPECT_EQ(view.reportSelectedText(), c.text) << c.what;
    }
}

TEST_F(ReportSelectedTest, OnlyMembersSelectedAreReportedAsTheMemberPages)
{
    m1->select();
    m2->select();
    for (int type : {wtModel, wtResults}) {
        view.filter().setWindowType(ETWindowType(type));
        const CReport r = report();
        // Comparing the whole list of pairs also proves that no table stands beside the page set,
        // which a check for the page set alone would miss.
        EXPECT_EQ(partsOf(r), (std::vector<std::pair<int, int>>{{rpPageSet, 0}})) << type;
        EXPECT_EQ(r.elementOption(eeMember), ooSelected);
    }
    // With a node as well, tables instead, of the selected nodes and members only.
    n1->select();
    view.filter().setWindowType(wtModel);
    const CReport r = report();
    EXPECT_EQ(tablesOf(r), (std::set<int>{0, 7}));
    EXPECT_EQ(r.nodeOption(), ooSelected);
    EXPECT_EQ(r.elementOption(eeMember), ooSelected);
    // No plate is selected, so the plate option stays at its "all" value, and the plates' table 19
    // is missing from the set above although the model has a plate.
    EXPECT_EQ(r.elementOption(eePlanar), ooAll);
}

TEST_F(ReportSelectedTest, AModelReportListsTheLoadTablesOfTheCaseBySwitch)
{
    // Nothing selected and only uniform member loads: table 9 and none of the other member-load
    // tables; the case is listed.
    CReport r = report();
    // The steps below show what each table hangs on: 9 goes with the uniform load switch, then 19
    // and 28 go with the plates and the loads, which leaves 0 and 7 for the nodes and members.
    EXPECT_EQ(tablesOf(r), (std::set<int>{0, 7, 19, 9, 28}));
    EXPECT_EQ(r.loadCaseOption(), 1);
    EXPECT_EQ(r.cases(), QStringList{QStringLiteral("Dead")});

    // Each switch takes its part away.
    view.filter().setFlag(CWindowFilter::showMemberUniformLoads, false);
    EXPECT_EQ(tablesOf(report()), (std::set<int>{0, 7, 19, 28}));
    view.filter().setFlag(CWindowFilter::showLoads, false);
    view.filter().setFlag(CWindowFilter::showPlates, false);
    EXPECT_EQ(tablesOf(report()), (std::set<int>{0, 7}));

    // A settlement and a force at nodes: tables 1 and 57, and with only the force selected just 1.
    view.filter().setFlag(CWindowFilter::showLoads, true);
    // Indexed by the load type itself, so both type values must be 0 or 1. The test later takes
    // loads[0] as the force.
    CNodalLoad* loads[2] = {};
    for (int type : {nlLoad, nlSettlement}) {
        auto* n = new CNodalLoad;
        n->node(n3);
        n->type(type);
        n->direction(edY);
        n->magnitude(1.0, 0);
        ASSERT_TRUE(theController.add(dead, n));
        loads[type] = n;
    }
    clearSelection();
    const std::set<int> all = tablesOf(report());
    // Only these two are asked for, since the set also holds the tables of the nodes and members.
    // The uniform load switch is still off here, and so is the one for plates.
    EXPECT_TRUE(all.count(1) && all.count(57));
    loads[0]->select();
    r = report();
    // One selected load narrows the whole report: tables 0 and 7 drop out along with 57, while the
    // case's load list, 28, stays beside the table of the selected force.
    EXPECT_EQ(tablesOf(r), (std::set<int>{28, 1}));
    EXPECT_EQ(r.nodalLoadOption(), ooSelected);
}

TEST_F(ReportSelectedTest, EachMemberAndPlateLoadTypeHasItsTable)
{
    // The member and plate load tables; -1: the type is listed in none of them.
    const std::set<int> loadTables = {8, 9, 10, 11, 12, 77, 20, 40, 41};
    struct Case
    {
        const char* what;
        bool onPlate;
        int type;
        int table;
    };
    const Case cases[] = {
        {"member point", false, mlPoint, 8},
        {"member uniform", false, mlUniform, 9},
        {"member linear", false, mlLinear, 10},
        {"member temperature change", false, mlTempChange, 11},
        {"member temperature gradient", false, mlTempGradient, 12},
        {"member wind", false, mlWind, 77},
        {"member ice", false, mlIce, 77},
        {"member even points", false, mlEvenPoints, -1},
        {"member fractional points", false, mlFractionalPoints, -1},
        {"plate uniform", true, plUniform, 20},
        {"plate linear", true, plLinear, 20},
        {"plate hydrostatic", true, plHydrostatic, 20},
        {"plate linear mesh", true, plLinearMesh, 20},
        {"plate temperature change", true, plTempChange, 40},
        {"plate temperature gradient", true, plTempGradient, 41},
    };
    // Makes a new load on each call and leaves adding it to the caller, since each row is used
    // twice: once alone in its own case and once in the case that holds all the types. Member
    // loads go on m2, so the load on m1 from the fixture plays no part.
    const auto makeLoad = [this](const Case& c) -> CLoad* {
        if (c.onPlate) {
            auto* l = new CPlanarLoad;
            l->planar(plate);
            l->type(c.type);
            return l;
        }
        auto* l = new CMemberLoad;
        l->member(m2);
        l->type(c.type);
        return l;
    };
    // Cuts a report down to the load tables, so that the node, member, plate and load list tables
    // need not be repeated in each row: {0, 7, 19, 9, 28} becomes {9}.
    const auto loadTablesOf = [&](const CReport& r) {
        std::set<int> out;
        for (int code : tablesOf(r))
            if (loadTables.count(code))
                out.insert(code);
        return out;
    };
    const auto expected = [](const Case& c) { return c.table < 0 ? std::set<int>{} : std::set<int>{c.table}; };

    // Each type alone in a case, nothing selected: its table, and the case's load list.
    for (const Case& c : cases) {
        // A case of its own for each row keeps the loads of earlier rows out of the report, so a
        // table found can only come from this row's type.
        CServiceCase* lc = serviceCase(QString::fromLatin1(c.what));
        ASSERT_TRUE(lc->add(makeLoad(c))) << c.what;
        view.filter().setLoadCase(lc);
        const CReport r = report();
        EXPECT_EQ(loadTablesOf(r), expected(c)) << c.what;
        // This holds for the two types marked -1 as well: they have no table of their own, but
        // their case still brings its load list.
        EXPECT_EQ(tablesOf(r).count(28), 1u) << c.what;
    }

    // Every type in one case: all the tables, and with one load selected only that load's.
    CServiceCase* every = serviceCase(QStringLiteral("Every Type"));
    std::vector<CLoad*> loads;
    for (const Case& c : cases) {
        loads.push_back(makeLoad(c));
        ASSERT_TRUE(every->add(loads.back())) << c.what;
    }
    view.filter().setLoadCase(every);
    clearSelection();
    // Fifteen loads give nine tables: two types have none, wind and ice share 77, and four plate
    // types share 20. A new type with a new table has to be added to loadTables too, or it would
    // be filtered out unseen.
    EXPECT_EQ(loadTablesOf(report()), loadTables);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // clearSelection unselects only the loads of "Dead", so the loads of this case are cleared
        // here; otherwise the load of the row before would stay selected and bring its table
        // along.
        for (CLoad* l : loads)
            l->unSelect();
        loads[i]->select();
        EXPECT_EQ(loadTablesOf(report()), expected(cases[i])) << cases[i].what << " selected";
    }
}

TEST_F(ReportSelectedTest, AreaLoadsAreReportedOnHiddenAreas)
{
    CChain boundary;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {240.0, 0.0}, {240.0, 240.0}, {0.0, 240.0}})
        boundary.addPoint(CCoordinate(x, y, 144.0));
    auto* area = new CArea(boundary);
    ASSERT_TRUE(theController.add(area));
    auto* load = new CAreaLoad;
    load->area(area);
    load->magnitude(-0.1, 0);
    ASSERT_TRUE(dead->add(load));
    clearSelection();

    struct Case
    {
        bool areas, hidden, areaLoads, expected;
    };
    // The area load table, 59, needs the area load switch together with either the areas shown or
    // loads on hidden areas allowed. The rows try each of those two alone, then take away one side
    // of the condition at a time.
    for (const Case c : {Case{true, false, true, true}, Case{false, true, true, true}, Case{false, false, true, false},
                         Case{true, true, false, false}}) {
        view.filter().setFlag(CWindowFilter::showAreas, c.areas);
        view.filter().setFlag(CWindowFilter::showLoadsOnHidden, c.hidden);
        view.filter().setFlag(CWindowFilter::showAreaLoads, c.areaLoads);
        const std::set<int> t = tablesOf(report());
        EXPECT_EQ(t.count(59) == 1, c.expected) << c.areas << c.hidden << c.areaLoads;
        // The areas' own table, 58, follows the areas switch alone: in the second row the areas
        // are hidden, so 59 is listed without 58.
        EXPECT_EQ(t.count(58) == 1, c.areas) << "the areas table with the switch";
    }
}

TEST_F(ReportSelectedTest, AResultReportFollowsTheCaseTypeAndTheNodeFixity)
{
    view.filter().setWindowType(wtResults);
    // Nothing selected, a service case: nodes, members and plates.
    EXPECT_EQ(tablesOf(report()), (std::set<int>{2, 3, 14, 25, 21, 23}));

    // One node: fixed in all directions gives no displacement table, free in all no reactions.
    n1->fixSupport(63);
    n1->select();
    // The test runs no analysis: the tables come from the window type, the case, the selection and
    // the supports. This node and the free one below show which is which, 3 for reactions and 2
    // for displacements.
    EXPECT_EQ(tablesOf(report()), (std::set<int>{3}));
    theModel.unSelectEverything();
    n3->select();
    CReport r = report();
    EXPECT_EQ(tablesOf(r), (std::set<int>{2}));
    EXPECT_EQ(r.nodeOption(), ooSelected);
    EXPECT_EQ(r.loadCaseOption(), 1);

    // A mode shape case: nodes and table 33, no element tables.
    theModel.unSelectEverything();
    auto* mode = new CModeShapeCase(1);
    ASSERT_TRUE(theController.add(mode));
    // The report takes its case from the filter, so adding the mode shape case to the model is not
    // enough; it has to become the window's case as well.
    view.filter().setLoadCase(mode);
    r = report();
    EXPECT_EQ(tablesOf(r), (std::set<int>{2, 3, 33}));
}

TEST_F(ReportSelectedTest, ADesignReportIsTheCheckSummaryOrTheDesignBlocks)
{
    view.filter().setWindowType(wtDesign);
    EXPECT_TRUE(partsOf(report()).empty()) << "no design groups";

    auto* group = new CDesignGroup("Beams", 1);
    group->addMember(m1);
    QString why;
    ASSERT_TRUE(theController.add(group, &why)) << why.toStdString();
    theModel.unSelectEverything();
    // The group has a selection of its own and is unselected as well, so that the summary below is
    // checked with nothing selected and covers all groups.
    group->unSelect();
    CReport r = report();
    EXPECT_EQ(partsOf(r), (std::vector<std::pair<int, int>>{{rpTable, 55}}));
    EXPECT_EQ(r.designGroupOption(), ooAll);

    m1->select();
    r = report();
    // Selecting the member replaces the summary table instead of adding to it: the list holds one
    // design block and table 55 is gone.
    EXPECT_EQ(partsOf(r), (std::vector<std::pair<int, int>>{{rpDesign, 0}}));
    EXPECT_EQ(r.elementOption(eeMember), ooSelected);

    // Any other window type adds nothing.
    view.filter().setWindowType(wtReport);
    EXPECT_TRUE(partsOf(report()).empty());
}

// A main window that keeps what each quick report held while it was sent.
class QuickReportFrame : public CMsgTarget
{
public:
    // Holds copies of the name, type and parts rather than a pointer to the report, so the tests
    // can read them after the message has been handled, whatever becomes of the report.
    struct Shown
    {
        QString name;
        int type;
        std::vector<std::pair<int, int>> parts;
    };
    LRESULT WindowProc(UINT message, WPARAM, LPARAM lParam) override
    {
        if (message == WM_SHOW_QUICK_REPORT)
            if (const auto* r = reinterpret_cast<const CReport*>(lParam))
                shown.push_back({r->name(), r->reportType(), partsOf(*r)});
        // Other messages, and a quick report message without a report, are answered with 1 too but
        // leave no entry in the list.
        return 1;
    }
    std::vector<Shown> shown;
};

TEST_F(ReportSelectedTest, ADoubleClickedObjectSendsItsQuickReport)
{
    QuickReportFrame main;
    const HWND before = AfxGetMainWnd();
    // Quick reports go to the application's main window, so this frame takes its place for the
    // test. The earlier one is put back at the end, because the frame is a local object and is
    // gone once the test returns.
    AfxSetMainWnd(&main);
    view.filter().setWindowType(wtResults);
    n1->select();
    EXPECT_TRUE(view.quickAnalysisReport(n1, pickNode));
    ASSERT_EQ(main.shown.size(), 1u);
    EXPECT_EQ(main.shown[0].name, QStringLiteral("Quick Analysis Results"));
    EXPECT_EQ(main.shown[0].type, 1);
    EXPECT_EQ(main.shown[0].parts, (std::vector<std::pair<int, int>>{{rpTable, 2}})) << "a free node has no reactions";
    // A rigid link and an area have no quick results.
    EXPECT_FALSE(view.quickAnalysisReport(link, pickMember));
    EXPECT_FALSE(view.quickAnalysisReport(nullptr, pickArea));
    // The count is still 1, so the two refused calls sent no message at all; a false result alone
    // would not show that.
    EXPECT_EQ(main.shown.size(), 1u);

    // In a design window only grouped members: a node or an ungrouped member opens nothing.
    view.filter().setWindowType(wtDesign);
    EXPECT_FALSE(view.quickDesignReport(n1, pickNode));
    EXPECT_FALSE(view.quickDesignReport(m1, pickMember));
    auto* group = new CDesignGroup("Beams", 1);
    group->addMember(m1);
    ASSERT_TRUE(theController.add(group));
    // Drops n1, selected for the first report, so that m1 is the only thing selected when the
    // design report is asked for.
    clearSelection();
    m1->select();
    EXPECT_TRUE(view.quickDesignReport(m1, pickMember));
    ASSERT_EQ(main.shown.size(), 2u);
    EXPECT_EQ(main.shown[1].name, QStringLiteral("Quick Design Results"));
    EXPECT_EQ(main.shown[1].parts, (std::vector<std::pair<int, int>>{{rpDesign, 0}}));
    AfxSetMainWnd(before);
}

// In a design window a quick report is of a member of a design group, or a plate or area of a
// design mesh, picked as what it is.
TEST_F(ReportSelectedTest, AQuickDesignReportIsOfAGroupedMemberOrAMeshedPlateOrArea)
{
    QuickReportFrame main;
    const HWND before = AfxGetMainWnd();
    AfxSetMainWnd(&main);
    view.filter().setWindowType(wtDesign);
    // Makes a square area at the given height, so the two areas of the test lie apart. It returns
    // a value, and a fatal assertion works only in a function returning void, hence EXPECT_TRUE.
    const auto area = [](double z) {
        CChain boundary;
        for (auto [x, y] : {std::pair{0.0, 0.0}, {240.0, 0.0}, {240.0, 240.0}, {0.0, 240.0}})
            boundary.addPoint(CCoordinate(x, y, z));
        auto* a = new CArea(boundary);
        EXPECT_TRUE(theController.add(a));
        return a;
    };
    CArea* meshedArea = area(144.0);
    CArea* bareArea = area(288.0);
    auto* barePlate = new CPlanar(n2, n3, n4, nullptr);
    ASSERT_TRUE(theController.add(barePlate));
    auto* group = new CDesignGroup("Beams", 1);
    group->addMember(m1);
    ASSERT_TRUE(theController.add(group));
    // The two meshes are tied to their objects in different ways: this one holds the plate itself,
    // the next names the area as its parent and is given no plates. Both are registered with the
    // mesh manager.
    auto* deck = new CDesignMesh("Deck");
    ASSERT_TRUE(deck->addPlate(plate));
    ASSERT_TRUE(theMeshManager.add(deck));
    auto* slab = new CDesignMesh("Slab");
    slab->setAreaParent(meshedArea);
    ASSERT_TRUE(theMeshManager.add(slab));

    struct Case
    {
        const char* what;
        CData* object;
        int kind;
        bool reported;
    };
    // The object and the kind it was picked as must agree. The same plate is reported as pickPlate
    // or pickMeshedPlate but refused as pickMember or pickArea, and a null object is refused for
    // each kind tried.
    const Case cases[] = {
        {"a grouped member", m1, pickMember, true},
        {"a member of no group", m2, pickMember, false},
        {"a design group", group, pickMember, false},
        {"a meshed plate", plate, pickPlate, true},
        {"a meshed plate picked as meshed", plate, pickMeshedPlate, true},
        {"a plate of no mesh", barePlate, pickPlate, false},
        {"a meshed area", meshedArea, pickArea, true},
        {"an area of no mesh", bareArea, pickArea, false},
        {"a grouped member picked as a plate", m1, pickPlate, false},
        {"a meshed plate picked as a member", plate, pickMember, false},
        {"a meshed area picked as a plate", meshedArea, pickPlate, false},
        {"a meshed plate picked as an area", plate, pickArea, false},
        {"nothing as a member", nullptr, pickMember, false},
        {"nothing as a plate", nullptr, pickPlate, false},
        {"nothing as an area", nullptr, pickArea, false},
        {"a node", n1, pickNode, false},
    };
    for (const Case& c : cases) {
        // Taken anew for each row, since the frame keeps the reports of earlier rows. The return
        // value and the message are thus checked together: true must add exactly one report and
        // false none.
        const std::size_t shown = main.shown.size();
        EXPECT_EQ(view.quickDesignReport(c.object, c.kind), c.reported) << c.what;
        EXPECT_EQ(main.shown.size(), shown + (c.reported ? 1 : 0)) << c.what;
    }
    AfxSetMainWnd(before);
}

} // namespace
