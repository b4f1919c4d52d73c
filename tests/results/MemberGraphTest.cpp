// The member and multi-member result graphs: what they hand the chart (titles, counts, distances,
// curves, marks) for analysed beams and chains, envelopes, the station limit, the reactions to
// model changes, the member report, and the chart itself (customisation kept per graph kind,
// zoom, copying, pictures for printing).
#include "results/MultiMemberView.h"

#include "BVUser/ChangeCodes.h"
#include "QMTCore/Units.h"
#include "QMTCore/gui/GraphCustomizeDlg.h"
#include "QMTData/LoadCase.h"
#include "QMTData/MemberFilter.h"
#include "QMTData/Report.h"
#include "QMTData/ReportTable.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultCaseList.h"
#include "QMTData/ResultLayout.h"
#include "common/ScriptedDialogs.h"
#include "platform/QMTEngineering/ProjectBuilder.h"
#include "results/RecordingGraph.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMimeData>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace enginetest;
using graphtest::Recording;

namespace {

using MemberGraph = Recording<CMemberView>;
using ChainGraph = Recording<CMultiMemberView>;

// Each test builds a small model through the ProjectFixture helpers, analyses it or gives it
// results by hand, and then reads back what a Recording graph was handed. Expected numbers are
// worked out in internal units and converted with display(), so they don't depend on the display
// units in force.
class MemberGraphTest : public ProjectFixture
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        // A space frame gives nodes all six freedoms, which the tests of torsion, My and Z
        // deflection need.
        theStructure.setType(esSpaceFrame);
    }
    void TearDown() override
    {
        // The clipboard belongs to the whole application, so a picture or text copied by one test
        // would otherwise still be there for the next.
        QApplication::clipboard()->clear();
        ProjectFixture::TearDown();
    }

    // A graph on the first-order results of a case, plotting the given results. The graph has
    // chosen its style once (as its first fill does), so that the plots given stand. A member
    // graph graphs the given member (else the first of the model); a chain graph names none.
    template <class G>
    std::unique_ptr<G> graphOn(CLoadCase* lc, std::initializer_list<int> kinds, CMember* member = nullptr)
    {
        auto g = std::make_unique<G>();
        g->resize(900, 700);
        g->filter().setLoadCase(lc);
        // Before an analysis this lookup gives null, and the filter then holds a load case without
        // a result case. WithoutValidResultsOrMembersTheGraphKeepsWhatItShowed starts from that
        // state.
        g->filter().setResultCase(lc ? lc->resultCase(kFirstOrderResultTime) : nullptr);
        // Model elements are numbered from 1 here. In an empty model the cast of a null element
        // gives null again.
        CMember* shown = member ? member : dynamic_cast<CMember*>(theModel.element(eeMember, 1, EScope::All));
        g->filter().setMember(shown);
        g->ApplyMemberGraphStyle();
        // The style is applied while a member is set. A chain graph then gets back exactly what
        // the caller passed, by default null, so that its members come from the selection.
        if constexpr (std::is_same_v<G, ChainGraph>)
            g->filter().setMember(member);
        // This has to come after the style is applied, because applying it may choose plots of its
        // own over those asked for.
        setKinds(g->filter(), kinds);
        return g;
    }
    // Puts the kinds into the plot slots in the order given and leaves 0 in the rest. Slots 0 to 5
    // are cleared first, so nothing from the applied style remains; a list should hold at most six
    // kinds. For {emrMomentZ, emrShearY}, slot 0 gets the moment, slot 1 the shear and slots 2 to
    // 5 stay 0.
    static void setKinds(CWindowFilter& f, std::initializer_list<int> kinds)
    {
        f.setMemberGraphStyle(0);
        for (int p = 0; p < 6; ++p)
            f.memberFilter().setPlotType(p, 0);
        int p = 0;
        for (int k : kinds)
            f.memberFilter().setPlotType(p++, k);
    }
    // Converts an internal value to the unit the graph shows, which is the form the recorded
    // series and marks are in.
    static double display(int unit, double v) { return Units::displayValue(ETUnit(unit), v); }

    // A beam of three spans along X on four supports (pinned at the first, rollers after), a
    // uniform load w down along Y on every span; member 2 runs from its far end back when
    // reversed.
    struct Beam
    {
        // Nodes and members are listed from left to right along X, whichever way the middle member
        // runs, so nodes[i] is always at i * span. The pointers are plain references; the struct
        // frees nothing.
        std::vector<CNode*> nodes;
        std::vector<CMember*> members;
        CServiceCase* lc;
    };
    Beam continuousBeam(double span, double w, bool reverseMiddle = false)
    {
        Beam b;
        // Only the first support holds X and the twist about the beam's axis. Without them the
        // beam could slide or spin freely and the analysis would have no unique solution. With a
        // span of 100 the nodes lie at 0, 100, 200 and 300.
        for (int i = 0; i < 4; ++i)
            b.nodes.push_back(node(i * span, 0, 0, i == 0 ? edX | edY | edZ | edRX : edY | edZ));
        for (int i = 0; i < 3; ++i) {
            // Reversal swaps only the end nodes passed to member(): with a span of 100 the middle
            // member then starts at 200 and ends at 100, while the supports and loads stay the
            // same.
            CNode* a = b.nodes[size_t(i)];
            CNode* c = b.nodes[size_t(i + 1)];
            b.members.push_back(reverseMiddle && i == 1 ? member(c, a) : member(a, c));
        }
        b.lc = serviceCase("Dead");
        for (CMember* m : b.members)
            memberLoad(b.lc, m, mlUniform, edY, true, -w);
        return b;
    }
};

// ---------------------------------------------------------------------------------------------
// One member

TEST_F(MemberGraphTest, SimplySupportedBeamGraphsShearWLOverTwoAndMomentWLSquaredOverEight)
{
    // With these numbers the end shear is 0.1 * 240 / 2 = 12 and the midspan moment is 0.1 * 240 *
    // 240 / 8 = 720, both in internal units.
    const double L = 240.0, w = 0.1;
    CNode* a = node(0, 0, 0, edX | edY | edZ | edRX);
    CNode* b = node(L, 0, 0, edY | edZ);
    CMember* m = member(a, b);
    CServiceCase* lc = serviceCase("Uniform");
    memberLoad(lc, m, mlUniform, edY, true, -w);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();

    auto g = graphOn<MemberGraph>(lc, {emrShearY, emrMomentZ});
    g->FillGraph(nullptr, 0, 0);
    ASSERT_TRUE(g->calls.contains(QStringLiteral("change")));
    const int n = g->points;
    ASSERT_GE(n, 3);
    // Series 0 holds the distances and each plotted result adds one more, so two results make
    // three series.
    ASSERT_EQ(g->series.size(), 3u);
    const auto& x = g->series[0].values;
    EXPECT_DOUBLE_EQ(x.front(), 0.0);
    EXPECT_NEAR(x.back(), display(unLength, L), 1e-9);
    EXPECT_EQ(g->series[0].label, QStringLiteral("Distance From Start"));
    EXPECT_EQ(g->series[0].unit, Units::showUnit(unLength));
    // Shear wL/2 at both ends (opposite signs), moment wL^2/8 at midspan and none at the ends.
    const auto& V = g->series[1].values;
    const auto& M = g->series[2].values;
    // Sizes are compared without sign, so the test doesn't fix a sign convention; it only asks
    // that the two end shears differ in sign.
    EXPECT_NEAR(std::abs(V.front()), display(unForce, w * L / 2), 1e-6);
    EXPECT_NEAR(std::abs(V.back()), display(unForce, w * L / 2), 1e-6);
    EXPECT_LT(V.front() * V.back(), 0.0);
    // The moment is read at index n / 2, which is the middle station only when the count is odd:
    // of 21 stations, index 10 has ten on either side. An even count would have no station at
    // midspan.
    ASSERT_EQ(n % 2, 1);
    EXPECT_NEAR(std::abs(M[size_t(n / 2)]), display(unMoment, w * L * L / 8), 1e-6);
    EXPECT_NEAR(M.front(), 0.0, 1e-6);
    EXPECT_NEAR(M.back(), 0.0, 1e-6);
    // The ends are marked with their nodes.
    ASSERT_EQ(g->marks.size(), 2u);
    EXPECT_EQ(g->marks[0], std::make_pair(0.0, a->name()));
    EXPECT_EQ(g->marks[1].second, b->name());
    EXPECT_NEAR(g->marks[1].first, display(unLength, L), 1e-9);
    // Titles: the version line, the member and the case.
    ASSERT_EQ(g->lines.size(), 3);
    EXPECT_TRUE(g->lines[0].startsWith(QStringLiteral("Brevant ")));
    // The bar after the name ends that field of the title. Matching it too keeps a name from
    // passing as the start of a longer one.
    EXPECT_TRUE(g->lines[1].startsWith(QStringLiteral("  Member: ") + m->name() + QLatin1Char('|')));
    EXPECT_TRUE(
        g->lines[2].startsWith(QStringLiteral("  Load Case: ") + lc->resultCase(kFirstOrderResultTime)->name()));
    EXPECT_EQ(g->windowCaption(), m->name() + QStringLiteral(" - Member Graph"));
    // Shear and moment each get a panel of their own.
    EXPECT_EQ(g->panelCount(), 2);
}

TEST_F(MemberGraphTest, CantileverMomentsFallLinearlyFromPLToZero)
{
    const double L = 120.0, P = 5.0;
    Cantilever c = cantilever(L, P);
    // A second tip load of the same size acts along Z, so that My is expected to follow the same
    // line as Mz and one formula serves both passes of the loop.
    nodalLoad(c.lc, c.tip, edZ, -P);
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    for (int kind : {emrMomentY, emrMomentZ}) {
        SCOPED_TRACE(kind);
        auto g = graphOn<MemberGraph>(c.lc, {kind});
        g->FillGraph(nullptr, 0, 0);
        const auto& x = g->series[0].values;
        const auto& M = g->series[1].values;
        ASSERT_EQ(M.size(), x.size());
        for (size_t i = 0; i < x.size(); ++i) {
            // The recorded distances are in display units and must be turned back before they go
            // into P * (L - x). That gives 600 at the support, 300 at x = 60 and 0 at the tip.
            const double along = Units::internalValue(unLength, x[i]);
            EXPECT_NEAR(std::abs(M[i]), display(unMoment, P * (L - along)), 1e-6) << i;
        }
    }
}

// Every result 1 to 20: its quantity, display unit, label and flag.
TEST_F(MemberGraphTest, EachResultKindPlotsItsQuantityInItsUnit)
{
    const double L = 120.0, P = 5.0;
    Cantilever c = cantilever(L, P);
    // Loads along Z, along X and about X are added so that axial force, torsion and bending about
    // both axes are at work. With zeros everywhere, a graph that plotted the wrong quantity could
    // still pass.
    nodalLoad(c.lc, c.tip, edZ, 2.0);
    nodalLoad(c.lc, c.tip, edX, 3.0);
    nodalLoad(c.lc, c.tip, edRX, 4.0);
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    const CResult* r = result(c.lc, c.member);
    ASSERT_TRUE(r);
    // One expected curve: the quantity takes a station number counted from 1, as CResult does, and
    // returns an internal value. Flag 3 goes with forces, moments and stresses, flag 0 with
    // displacements, twist and slopes.
    struct Row
    {
        int kind;
        int unit;
        int flag;
        std::function<double(int)> quantity;
    };
    // These helpers capture the result pointer itself, so the results must stay as they are until
    // the loop over the rows has finished.
    auto force = [r](int dir) { return [r, dir](int k) { return r->force(dir, k); }; };
    auto moved = [r](int dir) { return [r, dir](int k) { return r->displacement(dir, k); }; };
    auto stress = [r](int s) { return [r, s](int k) { return r->stress(s, k); }; };
    // All but the last row read one component or one stress. The last takes the length of the
    // global displacement vector, so that curve can't be negative.
    const Row rows[] = {
        {emrShearY, unForce, 3, force(edY)},
        {emrMomentZ, unMoment, 3, force(edRZ)},
        {emrMomentY, unMoment, 3, force(edRY)},
        {emrAxial, unForce, 3, force(edX)},
        {emrShearZ, unForce, 3, force(edZ)},
        {emrTorsion, unMoment, 3, force(edRX)},
        {emrDeflectionY, unSmallLength, 0, moved(edY)},
        {emrDeflectionZ, unSmallLength, 0, moved(edZ)},
        {emrDeflectionX, unSmallLength, 0, moved(edX)},
        {emrAxialStress, unStress, 3, stress(emsAxial)},
        {emrBendingStressYPlusZ, unStress, 3, stress(emsBendingYPlusZ)},
        {emrBendingStressYMinusZ, unStress, 3, stress(emsBendingYMinusZ)},
        {emrBendingStressZPlusY, unStress, 3, stress(emsBendingZPlusY)},
        {emrBendingStressZMinusY, unStress, 3, stress(emsBendingZMinusY)},
        {emrCombinedStressMax, unStress, 3, stress(emsCombinedMax)},
        {emrCombinedStressMin, unStress, 3, stress(emsCombinedMin)},
        {emrTwist, unAngle, 0, moved(edRX)},
        {emrSlopeY, unAngle, 0, moved(edRY)},
        {emrSlopeZ, unAngle, 0, moved(edRZ)},
        {emrDeflection, unSmallLength, 0, [r](int k) { return r->globalDisplacement(k).length(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(MemberResultsName[row.kind]);
        auto g = graphOn<MemberGraph>(c.lc, {row.kind});
        g->FillGraph(nullptr, 0, 0);
        ASSERT_EQ(g->series.size(), 2u);
        const auto& s = g->series[1];
        EXPECT_EQ(s.label, QString::fromLatin1(MemberResultsName[row.kind]));
        EXPECT_EQ(s.unit, Units::showUnit(ETUnit(row.unit)));
        EXPECT_EQ(s.flag, row.flag);
        // Stations count from 1 and the recorded values from 0, so station k is found at index k -
        // 1.
        for (int k = 1; k <= r->locations(); ++k)
            EXPECT_DOUBLE_EQ(s.values[size_t(k - 1)], display(row.unit, row.quantity(k))) << k;
    }
    // The rendered stress is a picture's, never a graph's.
    auto g = graphOn<MemberGraph>(c.lc, {emrRenderedStress});
    // graphOn leaves style 0, so style 1 is set afterwards. The first curve is then the axial
    // force, although the rendered stress was asked for.
    g->filter().setMemberGraphStyle(1);
    g->FillGraph(nullptr, 0, 0);
    EXPECT_EQ(g->series[1].label, QString::fromLatin1(MemberResultsName[emrAxial]));
}

TEST_F(MemberGraphTest, AResultInTwoSlotsIsCountedAndLoadedOnce)
{
    Cantilever c = cantilever(100.0, 1.0);
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    // Mz sits in slots 0 and 2 with Vy between them. Two different results remain, which makes
    // three series with the distances, and two panels.
    auto g = graphOn<MemberGraph>(c.lc, {emrMomentZ, emrShearY, emrMomentZ});
    g->FillGraph(nullptr, 0, 0);
    EXPECT_TRUE(g->calls.contains(QStringLiteral("counts 2 %1 2 0").arg(g->points)));
    EXPECT_EQ(g->series.size(), 3u);
    EXPECT_EQ(g->panelCount(), 2);
}

// A result case made by hand with the given station counts per member: the moment about z at
// each station is factor times the station's number along the whole case.
CResultCase* handMadeCase(CLoadCase* lc, const std::vector<CMember*>& members, const std::vector<int>& stations,
                          double time = kFirstOrderResultTime, ETResultCase type = ercStatic,
                          ETResultTime timeType = ertFirstOrder, double factor = 1.0)
{
    // The layout says which member each station belongs to and where it lies; the value arrays
    // below follow the same station order, one member after another.
    auto layout = std::make_shared<CResultLayout>();
    // Every member gets the global directions as its local axes, whichever way it runs.
    const double axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    CResultCase::Values v;
    int total = 0;
    for (size_t i = 0; i < members.size(); ++i) {
        // The station counts are matched to the members by position, so the list needs at least
        // one entry per member.
        const int k = stations[i];
        // Stations are spread evenly from end to end: five on a length of 100 lie at 0, 25, 50, 75
        // and 100. A single station goes to 0, since dividing by k - 1 would then be a division by
        // zero.
        std::vector<double> at;
        for (int j = 0; j < k; ++j)
            at.push_back(k > 1 ? members[i]->length() * j / (k - 1) : 0.0);
        layout->addMember(members[i]->id(), axes, at, {});
        total += k;
    }
    // The arrays are flat: twelve end forces per member, and for each station six forces, three
    // displacements and three rotations. Their sizes must agree with the members and stations
    // added to the layout.
    v.memberEndForce.assign(12 * members.size(), 0.0);
    v.stationForce.assign(6 * size_t(total), 0.0);
    // Entry 5 of a station's six forces is the moment about z. The numbering runs on across
    // members: with counts {2, 2} and factor 1 the second member starts at 3, so a test can tell
    // from a value which station it came from.
    for (int s = 0; s < total; ++s)
        v.stationForce[size_t(6 * s + 5)] = factor * (s + 1.0);
    v.stationDisplacement.assign(3 * size_t(total), 0.0);
    v.stationRotation.assign(3 * size_t(total), 0.0);
    CResultCase* rc = lc->results().obtain(time, type, timeType);
    // EXPECT is used because an ASSERT can't stand in a function that returns a value.
    EXPECT_TRUE(rc->setResults(QStringLiteral("By hand"), layout, v));
    return rc;
}

// An envelope of a case: the maximum (1 x) at -3 and the minimum (-0.5 x) at -4, each when asked.
class EnvelopeTest : public MemberGraphTest
{
protected:
    // Both cases are stored in the same load case on five stations: the maximum runs from 1 to 5,
    // the minimum from -0.5 to -2.5. The maximum is returned if it was made, else the minimum, and
    // null if neither was asked for.
    CResultCase* envelope(CLoadCase* lc, CMember* m, bool withMax, bool withMin)
    {
        CResultCase* max = withMax ? handMadeCase(lc, {m}, {5}, -3.0, ercEnvelope, ertEnvelopeMax, 1.0) : nullptr;
        CResultCase* min = withMin ? handMadeCase(lc, {m}, {5}, -4.0, ercEnvelope, ertEnvelopeMin, -0.5) : nullptr;
        return max ? max : min;
    }
};

TEST_F(EnvelopeTest, AnEnvelopeShowsTheMaximumThenTheMinimumOfEachResult)
{
    CMember* m = member(node(0, 0, 0), node(100, 0, 0));
    CServiceCase* lc = serviceCase("Moving");
    // The static case has to exist before graphOn, which looks up the first-order results; the
    // filter is moved to the envelope afterwards.
    handMadeCase(lc, {m}, {5});
    CResultCase* max = envelope(lc, m, true, true);
    auto g = graphOn<MemberGraph>(lc, {emrMomentZ});
    // Only the maximum is named in the filter. The graph has to find the matching minimum in the
    // load case by itself.
    g->filter().setResultCase(max);
    g->FillGraph(nullptr, 0, 0);
    ASSERT_EQ(g->points, 5);
    ASSERT_TRUE(g->two);
    const auto& M = g->series[1].values;
    // The point count stays 5, but the series holds both curves end to end: indices 0 to 4 are the
    // maximum and 5 to 9 the minimum. Station 3 thus gives 3 at index 2 and -1.5 at index 7.
    ASSERT_EQ(M.size(), 10u);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_DOUBLE_EQ(M[size_t(k - 1)], display(unMoment, k));
        EXPECT_DOUBLE_EQ(M[size_t(5 + k - 1)], display(unMoment, -0.5 * k));
    }
    // The case line names the envelope's load case.
    EXPECT_TRUE(g->lines[2].startsWith(QStringLiteral("  Load Case: Moving|")));
    EXPECT_EQ(g->graphResultCase(), max);
    const QString head = g->tabSeparatedValues().section(QStringLiteral("\r\n"), 0, 0);
    // One plotted result makes three columns here: the distance, the maximum and the minimum.
    EXPECT_EQ(head.split('\t').size(), 3);
    EXPECT_TRUE(head.contains(QStringLiteral("Moment Mz max")));
    EXPECT_TRUE(head.contains(QStringLiteral("Moment Mz min")));
}

TEST_F(EnvelopeTest, AnEnvelopeWithoutItsMaximumOrMinimumShowsTitlesOnly)
{
    // The first pass makes the minimum alone and the second the maximum alone, so each half of the
    // envelope is missing once.
    for (bool withMax : {false, true}) {
        SCOPED_TRACE(withMax);
        // Both passes build the same model, so the nodes, members and cases of the first must go
        // before the second begins.
        theModel.clear();
        theProject.newProject();
        CMember* m = member(node(0, 0, 0), node(100, 0, 0));
        CServiceCase* lc = serviceCase("Moving");
        CResultCase* fixed = handMadeCase(lc, {m}, {5});
        CResultCase* env = envelope(lc, m, withMax, !withMax);
        auto g = graphOn<MemberGraph>(lc, {emrMomentZ});
        g->FillGraph(nullptr, 0, 0); // the static results first
        ASSERT_EQ(g->panelCount(), 1);
        // Clears what was recorded by the static fill, so that the calls compared below come from
        // the envelope fill alone.
        g->reset();
        g->filter().setResultCase(env);
        g->FillGraph(nullptr, 0, 0);
        EXPECT_EQ(g->calls, QStringList{QStringLiteral("titles")});
        EXPECT_EQ(g->panelCount(), 0);
        // Never the static case kept from the earlier fill.
        EXPECT_NE(g->graphResultCase(), fixed);
    }
}

TEST_F(MemberGraphTest, AOneStationResultPlotsOnePointAtTheStart)
{
    CMember* m = member(node(0, 0, 0), node(100, 0, 0));
    CServiceCase* lc = serviceCase("Hand");
    // One station on a member of length 100 is the case in which spacing by the count minus one
    // would divide by zero.
    handMadeCase(lc, {m}, {1});
    auto g = graphOn<MemberGraph>(lc, {emrMomentZ});
    g->FillGraph(nullptr, 0, 0);
    ASSERT_EQ(g->points, 1);
    EXPECT_EQ(g->series[0].values, std::vector<double>{0.0});
    EXPECT_DOUBLE_EQ(g->series[1].values[0], display(unMoment, 1.0));
    EXPECT_EQ(g->panelCount(), 1);
    for (double v : g->series[0].values)
        EXPECT_TRUE(std::isfinite(v));
}

TEST_F(MemberGraphTest, WithoutValidResultsOrMembersTheGraphKeepsWhatItShowed)
{
    Cantilever c = cantilever(100.0, 2.0);
    // No analysis has run yet, so the filter has a load case and a member but no result case.
    auto g = graphOn<MemberGraph>(c.lc, {emrMomentZ});
    EXPECT_EQ(g->filter().resultCase(), nullptr);
    g->FillGraph(nullptr, 0, 0);
    EXPECT_TRUE(g->calls.isEmpty());
    EXPECT_EQ(MemberGraph().ReportMenuText(), QStringLiteral("&No Members to Report"));

    ASSERT_EQ(analyze(), TASK_SUCCESS);
    // Taking the load case again after the analysis finds the new results and fills the chart,
    // with no separate call to FillGraph.
    g->setLoadCase(c.lc);
    ASSERT_EQ(g->panelCount(), 1);
    EXPECT_EQ(g->ReportMenuText(), QStringLiteral("&Report Member Results: ") + c.member->name());
    // The results go: nothing changes on screen, the view is out of date.
    c.lc->results().invalidate();
    // reset() empties the record of calls but not the chart, as the panel count below shows. An
    // empty record after the next fill therefore means the graph left its picture alone.
    g->reset();
    g->FillGraph(nullptr, 0, 0);
    EXPECT_TRUE(g->calls.isEmpty());
    EXPECT_EQ(g->panelCount(), 1);
    g->OnModelMessage(ccModify, 1);
    EXPECT_TRUE(g->isOutOfDate());
}

TEST_F(MemberGraphTest, ADeletedMemberInTheFilterGivesWayToTheFirstMember)
{
    Beam b = continuousBeam(100.0, 0.1);
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    auto g = graphOn<MemberGraph>(b.lc, {emrMomentZ}, b.members[2]);
    g->FillGraph(nullptr, 0, 0);
    EXPECT_TRUE(g->lines[1].startsWith(QStringLiteral("  Member: ") + b.members[2]->name()));
    const QString first = b.members[0]->name();
    // The member leaves the model but stays in the graph's filter. Removing it does not destroy
    // it, so the test takes ownership on the next line.
    ASSERT_GE(theModel.remove(b.members[2]), 0);
    std::unique_ptr<CMember> gone(b.members[2]);
    // The filter still points to the removed member, so the graph must notice by itself that it is
    // no longer in the model and fall back to the first one.
    g->FillGraph(nullptr, 0, 0);
    EXPECT_TRUE(g->lines[1].startsWith(QStringLiteral("  Member: ") + first));
}

// The model-change codes: which mark the view out of date, which refill it.
TEST_F(MemberGraphTest, ModelChangesCheckValidityOrRefill)
{
    // resultsValid is the state before the message is sent; the other two fields are what the
    // graph should do about it.
    struct Row
    {
        int code;
        bool resultsValid;
        bool outOfDate;
        bool refills;
    };
    // Code 22 appears twice to show that validity decides: with invalid results the view goes out
    // of date, with valid ones nothing happens. Code 31 marks the view out of date even with valid
    // results, and codes 20 and 28 refill it.
    const Row rows[] = {
        {0, false, false, false},  {1, false, false, false}, {2, true, false, false},   {3, false, true, false},
        {6, false, true, false},   {10, true, false, false}, {11, false, false, false}, {21, false, true, false},
        {22, false, true, false},  {22, true, false, false}, {20, true, false, true},   {28, true, false, true},
        {29, false, false, false}, {31, true, true, false},
    };
    Cantilever c = cantilever(100.0, 2.0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        SCOPED_TRACE(row.resultsValid);
        // An earlier row may have invalidated the results, so each row starts from a new analysis
        // and a new graph with an empty record.
        ASSERT_EQ(analyze(), TASK_SUCCESS);
        auto g = graphOn<MemberGraph>(c.lc, {emrMomentZ});
        // Results are invalidated only after the graph has taken its result case, as happens when
        // a model changes under an open view.
        if (!row.resultsValid)
            c.lc->results().invalidate();
        g->OnModelMessage(row.code, 0);
        EXPECT_EQ(g->isOutOfDate(), row.outOfDate);
        EXPECT_EQ(g->calls.contains(QStringLiteral("change")), row.refills);
    }
}

TEST_F(MemberGraphTest, ANewCaseByModelChangeIsTakenAndGraphed)
{
    Cantilever c = cantilever(100.0, 2.0);
    CServiceCase* other = serviceCase("Other");
    nodalLoad(other, c.tip, edY, 4.0);
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    auto g = graphOn<MemberGraph>(c.lc, {emrMomentZ});
    g->OnModelMessage(ccGraphFilterChanged, 0); // no case: keeps its own
    EXPECT_EQ(g->filter().loadCase(), c.lc);
    EXPECT_TRUE(g->calls.contains(QStringLiteral("change")));
    // The pointer is converted to its CLoadCase base before it becomes an integer. A receiver that
    // casts the integer back to CLoadCase* could otherwise get a wrong address if the base doesn't
    // lie at the start of the object.
    g->OnModelMessage(ccNewProject, reinterpret_cast<LPARAM>(static_cast<CLoadCase*>(other)));
    EXPECT_EQ(g->filter().loadCase(), other);
}

TEST_F(MemberGraphTest, TheMemberReportCoversTheGraphedMemberAlone)
{
    Beam b = continuousBeam(100.0, 0.1);
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    // Another member is selected beforehand, to show that the report replaces the selection rather
    // than adding to it.
    b.members[0]->select();
    auto g = graphOn<MemberGraph>(b.lc, {emrMomentZ}, b.members[1]);
    g->FillGraph(nullptr, 0, 0);
    CReport report;
    g->AddResultsToReport(&report);
    EXPECT_EQ(report.elementOption(eeMember), 1);
    ASSERT_EQ(report.objects(), 2);
    // The count was asserted just above, so both objects exist; the casts themselves don't check
    // that the objects are tables.
    EXPECT_EQ(static_cast<CReportTable*>(report.object(0))->code(), 13);
    EXPECT_EQ(static_cast<CReportTable*>(report.object(1))->code(), 14);
    EXPECT_EQ(report.windowFilter().loadCase(), b.lc);
    EXPECT_EQ(report.windowFilter().resultCase(), b.lc->resultCase(kFirstOrderResultTime));
    // Making the report changes the selection in the model: afterwards the graphed member is the
    // only one of the three selected.
    EXPECT_FALSE(b.members[0]->isSelected());
    EXPECT_TRUE(b.members[1]->isSelected());
    EXPECT_FALSE(b.members[2]->isSelected());
    // The context menu carries the report item last.
    g->setProperty("menuWithoutFrame", true);
    // Both properties must be set before the menu is asked for. The test then reads the items from
    // contextMenuItems().
    g->setProperty("noMenuPopup", true);
    g->ShowContextMenu(0, QPoint(10, 10));
    const auto items = g->contextMenuItems();
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.first().second, QStringLiteral("Member Graph Help"));
    EXPECT_EQ(items.last(), std::make_pair(38579, QStringLiteral("&Report Member Results: ") + b.members[1]->name()));
}

// ---------------------------------------------------------------------------------------------
// Chains

TEST_F(MemberGraphTest, AChainOfThreeBeamsRunsEndToEndWithItsFourNodesMarked)
{
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        theModel.clear();
        theProject.newProject();
        const double span = 120.0, w = 0.2;
        Beam b = continuousBeam(span, w, reversed);
        ASSERT_EQ(analyze(), TASK_SUCCESS);
        // A chain graph takes its members from the selection, so they are selected before the
        // graph is made and filled.
        for (CMember* m : b.members)
            m->select();
        auto g = graphOn<ChainGraph>(b.lc, {emrMomentZ, emrDeflectionY});
        g->FillGraph(nullptr, 0, 0);
        ASSERT_EQ(g->memberChain().size(), 3u);
        // For a real chain the filter names no member; when the chain comes down to one member,
        // the filter holds that one.
        EXPECT_EQ(g->filter().member(), nullptr);
        ASSERT_EQ(g->marks.size(), 4u);
        // With spans of 120 the marks lie at 0, 120, 240 and 360, also when the middle member runs
        // backwards.
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(g->marks[size_t(i)].first, display(unLength, i * span), 1e-9);
            EXPECT_EQ(g->marks[size_t(i)].second, QStringLiteral("Node: ") + b.nodes[size_t(i)]->name());
        }
        EXPECT_TRUE(g->lines[1].startsWith(
            QStringLiteral("  Member: %1..%2|").arg(b.members[0]->name(), b.members[2]->name())));
        // The support moment is read further down at index points / 3, the first station of the
        // second span when all three members have equal station counts. Its expected size is 0.2 *
        // 120 * 120 / 10 = 288.
        const auto& x = g->series[0].values;
        const auto& M = g->series[1].values;
        const auto& D = g->series[2].values;
        EXPECT_EQ(g->series[1].label, QStringLiteral("Mz"));
        EXPECT_EQ(g->series[2].label, QStringLiteral("Dy"));
        ASSERT_EQ(int(x.size()), g->points);
        // Distances never fall; at each inner support the curves meet (moment and deflection are
        // continuous over the supports, the deflection there is zero).
        for (size_t i = 1; i < x.size(); ++i)
            EXPECT_GE(x[i], x[i - 1]);
        // An inner support appears twice, as the last station of one member and the first of the
        // next, at the same distance. Pairs of equal distances therefore find the joints, and
        // three members have two.
        int joints = 0;
        for (size_t i = 1; i < x.size(); ++i) {
            if (std::abs(x[i] - x[i - 1]) > 1e-9)
                continue;
            ++joints;
            // Moments are compared by size, so a change of sign at a member that runs backwards is
            // allowed; deflections must agree in sign too.
            EXPECT_NEAR(std::abs(M[i]), std::abs(M[i - 1]), 1e-6);
            EXPECT_NEAR(D[i], D[i - 1], 1e-9);
            EXPECT_NEAR(D[i], 0.0, 1e-9);
        }
        EXPECT_EQ(joints, 2);
        // Symmetric spans: the inner support moments are equal, wL^2/10.
        EXPECT_NEAR(std::abs(M[size_t(g->points / 3)]), display(unMoment, w * span * span / 10), 1e-6);
        EXPECT_EQ(g->ReportMenuText(),
                  QStringLiteral("&Report Member Results: %1 %2 %3 ")
                      .arg(b.members[0]->name(), b.members[1]->name(), b.members[2]->name()));
        CReport report;
        // The selection is emptied first, so the members found selected afterwards were selected
        // by the report from the graph's own chain.
        for (CMember* m : b.members)
            m->unSelect();
        g->AddResultsToReport(&report);
        for (CMember* m : b.members)
            EXPECT_TRUE(m->isSelected());
        EXPECT_EQ(report.objects(), 2);
        EXPECT_EQ(report.windowFilter().loadCase(), b.lc);
    }
}

TEST_F(MemberGraphTest, ASelectionThatIsNoChainGraphsItsFirstMemberUntilTheSelectionChanges)
{
    // Two members meeting at a right angle are no straight chain.
    CNode* a = node(0, 0, 0, edAll);
    CNode* b = node(100, 0, 0);
    CNode* c = node(100, 100, 0, edAll);
    CMember* m1 = member(a, b);
    CMember* m2 = member(b, c);
    CServiceCase* lc = serviceCase("Load");
    nodalLoad(lc, b, edY, -1.0);
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    // Selected in reverse order on purpose: the graph is still expected to take m1, so the order
    // in the model counts and not the order of selection.
    m2->select();
    m1->select();
    auto g = graphOn<ChainGraph>(lc, {emrMomentZ});
    g->FillGraph(nullptr, 0, 0);
    ASSERT_EQ(g->memberChain().size(), 1u);
    EXPECT_EQ(g->memberChain().front(), m1);
    EXPECT_EQ(g->filter().member(), m1);
    m1->unSelect();
    // A refill alone keeps the chain it had, although m1 is no longer selected. The selection is
    // read again only on OnSelectionChange().
    g->FillGraph(nullptr, 0, 0);
    EXPECT_EQ(g->memberChain().front(), m1);
    g->OnSelectionChange();
    EXPECT_EQ(g->memberChain().front(), m2);
    // Nothing selected: the first member of the model.
    m2->unSelect();
    g->OnSelectionChange();
    EXPECT_EQ(g->memberChain().front(), m1);
}

TEST_F(MemberGraphTest, AChainOfMoreThanTenThousandStationsEndsWithTheLastMemberThatFits)
{
    std::vector<CNode*> nodes;
    for (int i = 0; i < 5; ++i)
        nodes.push_back(node(100.0 * i, 0, 0));
    std::vector<CMember*> members;
    for (int i = 0; i < 4; ++i)
        members.push_back(member(nodes[size_t(i)], nodes[size_t(i + 1)]));
    CServiceCase* lc = serviceCase("Hand");
    // The first three members come to 3000 + 4000 + 3000 = 10000 stations, which just fits. The
    // fourth would make 10002, so it is left out whole. No analysis runs here, which is why the
    // nodes need no supports.
    handMadeCase(lc, members, {3000, 4000, 3000, 2});
    for (CMember* m : members)
        m->select();
    auto g = graphOn<ChainGraph>(lc, {emrMomentZ});
    g->FillGraph(nullptr, 0, 0);
    ASSERT_EQ(g->memberChain().size(), 3u);
    EXPECT_EQ(g->points, 10000);
    EXPECT_EQ(g->marks.size(), 4u);
    // Moments equal the running station number, so a last value of 10000 shows that the curve ends
    // exactly with the third member.
    EXPECT_EQ(g->series[1].values.back(), display(unMoment, 10000.0));
    EXPECT_EQ(g->ReportMenuText(),
              QStringLiteral("&Report Member Results: %1 %2 %3 ")
                  .arg(members[0]->name(), members[1]->name(), members[2]->name()));
    // One member more than three: the menu text ends in "...".
    handMadeCase(lc, members, {2, 2, 2, 2});
    // With 8 stations in all, the fourth member comes back on a plain refill with no change of
    // selection, so the limit is applied anew at each fill.
    g->FillGraph(nullptr, 0, 0);
    ASSERT_EQ(g->memberChain().size(), 4u);
    EXPECT_TRUE(g->ReportMenuText().endsWith(QStringLiteral(" ...")));
    EXPECT_EQ(g->ChainDescription(true),
              QStringLiteral("%1..%2 - Member Graph").arg(members[0]->name(), members[3]->name()));
}

// ---------------------------------------------------------------------------------------------
// The chart

TEST_F(MemberGraphTest, TheDrawnCurveLiesWhereItsValuesPutIt)
{
    const double L = 120.0, P = 5.0;
    Cantilever c = cantilever(L, P);
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    auto g = graphOn<MemberGraph>(c.lc, {emrMomentZ});
    // Shading, extremes, grid lines and annotations are turned off so that they can't be taken for
    // the curve when pixels are read. The line is 3 wide so that a small rounding of the position
    // still hits it.
    SGraphSettings plain = g->graphSettings();
    plain.shade = false;
    plain.extremes = false;
    plain.gridLines = false;
    plain.annotations = false;
    plain.lineWidth = 3;
    g->setGraphSettings(plain);
    g->FillGraph(nullptr, 0, 0);
    // The chart must be shown and its events handled before it is grabbed, so that the image and
    // curvePosition() refer to the same layout.
    g->show();
    QApplication::processEvents();
    const QImage image = g->grab().toImage();
    const auto& x = g->series[0].values;
    const auto& M = g->series[1].values;
    // Looks for a clearly blue pixel in a block of 5 by 5 around the position. The block makes up
    // for the fraction lost when the position is cut to whole pixels.
    auto curveNear = [&](QPointF at) {
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                const QColor p = image.pixelColor(int(at.x()) + dx, int(at.y()) + dy);
                if (p.blue() > 150 && p.red() < 90 && p.green() < 130)
                    return true;
            }
        return false;
    };
    // Takes the second, the middle and the last but one station and leaves out the ends. The check
    // off the curve shifts the value by half the difference between the end moments; the added 1.0
    // keeps that shift from being zero when the ends are equal.
    for (size_t i : {size_t(1), x.size() / 2, x.size() - 2}) {
        const QPointF at = g->curvePosition(1, x[i], M[i]);
        EXPECT_TRUE(curveNear(at)) << i << " at " << at.x() << "," << at.y();
        // Well off the curve there is none of its colour.
        const QPointF off = g->curvePosition(1, x[i], M[i] + 0.5 * (M.front() - M.back() + 1.0));
        EXPECT_FALSE(curveNear(off)) << i;
    }
    // A picture at 300 dots per inch is made apart: the chart on screen keeps its size and state.
    const QSize before = g->size();
    const QImage picture = g->RenderPicture(QSize(2400, 1800));
    EXPECT_EQ(picture.size(), QSize(2400, 1800));
    EXPECT_EQ(g->size(), before);
    EXPECT_EQ(g->graphSettings(), plain);
}

TEST_F(MemberGraphTest, PrintingToPdfKeepsTheChartAsItWas)
{
    Cantilever c = cantilever(120.0, 5.0);
    auto g = graphOn<MemberGraph>(c.lc, {emrMomentZ, emrShearY});
    // Declared before the printer, so the directory is removed only after the printer is gone.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("none.pdf")));
    EXPECT_FALSE(g->PrintTo(printer, false)); // no results: nothing printed
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("none.pdf"))));

    ASSERT_EQ(analyze(), TASK_SUCCESS);
    // Takes the new results and fills the chart, so there is a range to zoom into.
    g->setLoadCase(c.lc);
    g->show();
    const auto full = g->shownRange();
    // Zooms to the first half of the member, which makes the range differ from the full one; a
    // print that reset the zoom would then be noticed.
    g->ZoomTo(full.first, (full.first + full.second) / 2);
    ASSERT_TRUE(g->isZoomedIn());
    const auto zoomed = g->shownRange();
    const SGraphSettings settings = g->graphSettings();
    const QSize size = g->size();
    printer.setOutputFileName(dir.filePath(QStringLiteral("graph.pdf")));
    ASSERT_TRUE(g->PrintTo(printer, false));
    // Only a rough check that something was drawn: the file exists and is larger than 1000 bytes.
    // Its contents are not read.
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("graph.pdf"))).size(), 1000);
    // The range must be exactly the same, not just near, so printing may not recompute it with
    // rounding.
    EXPECT_EQ(g->shownRange(), zoomed);
    EXPECT_TRUE(g->isZoomedIn());
    EXPECT_EQ(g->graphSettings(), settings);
    EXPECT_EQ(g->size(), size);
    EXPECT_EQ(g->panelCount(), 2);
    // The context menu offers "&Zoom out" while zoomed in, and it shows the whole member again.
    g->setProperty("menuWithoutFrame", true);
    g->setProperty("noMenuPopup", true);
    g->ShowContextMenu(0, QPoint(5, 5));
    bool offered = false;
    for (const auto& item : g->contextMenuItems())
        offered = offered || item == std::make_pair(int(CMemberGraph::ID_GRAPH_ZOOM_OUT), QStringLiteral("&Zoom out"));
    EXPECT_TRUE(offered);
    g->OnCommand(CMemberGraph::ID_GRAPH_ZOOM_OUT, 0);
    EXPECT_FALSE(g->isZoomedIn());
    EXPECT_EQ(g->shownRange(), full);
}

TEST_F(MemberGraphTest, CopyingPutsAPictureAndTabSeparatedValuesOnTheClipboard)
{
    Cantilever c = cantilever(120.0, 5.0);
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    auto g = graphOn<MemberGraph>(c.lc, {emrMomentZ, emrShearY});
    g->FillGraph(nullptr, 0, 0);
    g->CopyToClipBoard();
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime);
    EXPECT_TRUE(mime->hasImage());
    // Skipping empty parts drops the piece after a final line end. What remains is one heading
    // line and one line per point.
    const QStringList lines = mime->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), g->points + 1);
    EXPECT_EQ(lines[0].split('\t').size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Distance From Start (%1)\t").arg(Units::showUnit(unLength))));
    // Compared for exact equality, so the text must carry enough digits to read back as the same
    // number.
    EXPECT_EQ(lines[1].split('\t')[1].toDouble(), g->series[1].values[0]);
}

TEST_F(MemberGraphTest, CustomisationIsKeptPerGraphKind)
{
    Cantilever c = cantilever(120.0, 5.0);
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    auto g = graphOn<MemberGraph>(c.lc, {emrMomentZ});
    g->FillGraph(nullptr, 0, 0);
    // Graphs of one kind share their settings, so this also makes sure the test doesn't start with
    // a legend already turned off elsewhere.
    ASSERT_TRUE(g->graphSettings().legend);
    {
        // The answer must be waiting before the command opens the dialog. The block ends the
        // script's life, so the second dialog below starts with a fresh one.
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Customize Graph"), [](QDialog& d) {
            CDlgItems::setCheckState(&d, CGraphCustomizeDlg::IDC_LEGEND, 0);
            CDlgItems::setCheckState(&d, CGraphCustomizeDlg::IDC_GRID, 0);
            EXPECT_TRUE(CDlgItems::click(&d, IDOK));
        });
        g->OnCommand(CMemberGraph::ID_GRAPH_CUSTOMIZE, 0);
    }
    EXPECT_FALSE(g->graphSettings().legend);
    EXPECT_FALSE(g->graphSettings().gridLines);
    EXPECT_EQ(g->panelCount(), 1);
    // A new member graph starts with them; a chain graph keeps its own.
    EXPECT_FALSE(MemberGraph().graphSettings().legend);
    // A new chain graph still has its legend, so the change to the member graph was stored for
    // that kind alone.
    EXPECT_TRUE(ChainGraph().graphSettings().legend);
    {
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Customize Graph"), bvtest::ScriptedDialogs::press(IDCANCEL));
        // Cancelling makes customizeGraph() return false, and the settings accepted earlier remain
        // in force.
        EXPECT_FALSE(g->customizeGraph());
    }
    EXPECT_FALSE(g->graphSettings().legend);
}

} // namespace
