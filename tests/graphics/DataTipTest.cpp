// The data tip texts: node results by free and fixed directions, member ranges (most negative
// first) and the graphed quantity, springs, the model descriptions and the design texts.
#include "GraphicsTestSupport.h"

#include "QMTCore/Units.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/DesignGroup.h"
#include "QMTData/Material.h"
#include "QMTData/MemberFilter.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/ModelToolTip.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/PlateFilter.h"
#include "QMTData/Property.h"
#include "QMTData/Report.h"
#include "QMTData/ReportPageSet.h"
#include "QMTData/ResultCase.h"
#include "QMTData/Spring.h"
#include "QMTData/Structure.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "graphics/DataTipTexts.h"

#include <QRegularExpression>

namespace {

// Message target passed to the engine through setHWND. It answers 1 to every message whatever its
// id and parameters, so an analysis can run in a test without a window.
class AnswersProgress : public CMsgTarget
{
public:
    LRESULT WindowProc(UINT, WPARAM, LPARAM) override { return 1; }
};

// The labels of a tip's lines ("Node:", "DX", "FY" ...), in order.
QStringList labels(const QString& text)
{
    // Trimming removes the indent of the detail lines, so "   DY: -1.986 in" yields "DY". A line
    // without a colon is kept whole, because indexOf then gives -1 and left(-1) returns the full
    // string; an unexpected line therefore still shows up in the comparison.
    QStringList out;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        out << t.left(t.indexOf(QLatin1Char(':')));
    }
    return out;
}

class DataTipTest : public bvtest::ProjectFixture
{
protected:
    // Kip and inch units. Expected values come from these four: the root moment is 10 * 120 = 1200
    // kip-in, the tip deflection 10 * 120^3 / (3 * 29000 * 100), about 1.986 in.
    static constexpr double L = 120.0, P = 10.0, E = 29000.0, Iz = 100.0;

    // Some tests leave the structure type at esPlaneFrame, so it is put back to the space frame
    // here. The base class tears down last, after the engine has been cleaned up.
    void TearDown() override
    {
        engine.cleanUp();
        theStructure.setType(esSpaceFrame);
        ProjectFixture::TearDown();
    }
    // A cantilever along X fixed at N1, with a tip force -P along Y; analysed.
    const CResultCase* cantilever()
    {
        root = new CNode(0, 0, 0);
        root->name(QStringLiteral("N1"));
        root->supportState(edAll);
        // EXPECT is used in the helpers because they return a value: the ASSERT macros contain a
        // plain return and compile only in void functions. A failure here is recorded and the code
        // runs on.
        EXPECT_TRUE(theController.add(root));
        tip = new CNode(L, 0, 0);
        tip->name(QStringLiteral("N2"));
        EXPECT_TRUE(theController.add(tip));
        beam = new CMember(root, tip);
        beam->name(QStringLiteral("M1"));
        CProperty p;
        // Of these section values only Iz, the sixth, enters the results the tests compute by
        // hand.
        p.setValues(10.0, 0.0, 0.0, 20.0, 50.0, Iz, 10.0, 6.0);
        beam->property(p, 1);
        CMaterial m;
        m.modulusOfElasticity(E);
        // Without weight the beam adds nothing to the tip load, which keeps the closed formulas P
        // L and P L^3 / 3EI applicable.
        m.weightDensity(0.0);
        beam->material(m);
        EXPECT_TRUE(theController.add(beam));
        // lc has to be set before analysed() is called, since that is the case whose results it
        // fetches.
        lc = serviceCase(QStringLiteral("Tip"));
        auto* load = new CNodalLoad;
        load->node(tip);
        load->type(nlLoad);
        load->direction(edY);
        load->magnitude(-P, 0);
        EXPECT_TRUE(lc->add(load));
        return analysed();
    }
    // Analyses the model: the first-order results of lc.
    const CResultCase* analysed()
    {
        // The engine gets its message ids and its target before the analysis starts.
        engine.setMessageIDs(WM_ENGINE_MODE_SHAPES, WM_ENGINE_STATE, WM_ENGINE_NOTICE, WM_ENGINE_DIAGNOSTIC,
                             WM_ENGINE_RESULTS_READY, WM_ENGINE_PROGRESS, WM_ENGINE_STEP_DONE, WM_ENGINE_REDRAW);
        engine.setHWND(&target);
        EXPECT_EQ(engine.batchAnalyze(true, false), 0);
        // The results are read from lc, so a caller must have assigned it and added its loads. A
        // missing result case is reported by the check below and returned as null; callers stop on
        // it with their own ASSERT.
        const CResultCase* rc = lc->resultCase(kFirstOrderResultTime);
        EXPECT_TRUE(rc && rc->isValid());
        return rc;
    }

    // Filled in by cantilever(). The plate test builds its own model and sets only lc, so root,
    // tip and beam stay null there.
    CNode *root = nullptr, *tip = nullptr;
    CMember* beam = nullptr;
    CServiceCase* lc = nullptr;
    // Declared before the engine, so it is destroyed after it and the pointer given to setHWND
    // stays valid for the engine's whole life.
    AnswersProgress target;
    CAnalysisEngine engine;
};

TEST_F(DataTipTest, NodeResultsListFreeDirectionsThenTheReactionsOfFixedOnes)
{
    const CResultCase* rc = cantilever();
    ASSERT_TRUE(rc);
    struct Row
    {
        int structure;
        const CNode* node;
        QStringList labels;
    };
    const Row rows[] = {
        {esSpaceFrame, tip, {"Node", "DX", "DY", "DZ", "RX", "RY", "RZ"}},
        {esSpaceFrame, root, {"Node", "FX", "FY", "FZ", "MX", "MY", "MZ"}},
        {esPlaneFrame, tip, {"Node", "DX", "DY", "RZ"}},
        {esPlaneFrame, root, {"Node", "FX", "FY", "MZ"}},
    };
    for (const Row& r : rows) {
        // The type changes after the analysis and nothing is solved again: the same results are
        // listed with fewer directions. A plane frame keeps DX, DY and RZ, or FX, FY and MZ at a
        // fixed node.
        theStructure.setType(ETStructure(r.structure));
        const QString text = NodeResultTip(r.node, rc);
        EXPECT_EQ(labels(text), r.labels) << text.toStdString();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Node: %1 ").arg(r.node->name())));
    }
    // The tip deflects by P L^3 / 3EI downwards; the root carries P upwards and the moment P L.
    theStructure.setType(esSpaceFrame);
    // -10 * 1728000 / 8700000 = -1.986 in, negative because the load points down along Y.
    const double dy = -P * L * L * L / (3 * E * Iz);
    EXPECT_TRUE(NodeResultTip(tip, rc).contains(QStringLiteral("\n   DY: %1 ").arg(Units::show(unSmallLength, dy))))
        << NodeResultTip(tip, rc).toStdString();
    EXPECT_TRUE(NodeResultTip(root, rc).contains(QStringLiteral("\n   FY: %1 ").arg(Units::show(unForce, P))));
    // Either argument being null gives the same placeholder text.
    EXPECT_EQ(NodeResultTip(nullptr, rc), QStringLiteral("-NA-"));
    EXPECT_EQ(NodeResultTip(tip, nullptr), QStringLiteral("-NA-"));
}

TEST_F(DataTipTest, MemberRangesGoFromTheMostNegativeAndFollowTheGraphedQuantity)
{
    const CResultCase* rc = cantilever();
    ASSERT_TRUE(rc);
    CMemberFilter filter;
    QString text = MemberResultTip(beam, rc, filter);
    EXPECT_EQ(labels(text), (QStringList{"Member", "Dy", "Dz", "Fx", "Vy", "Vz", "Mx", "My", "Mz"}));
    // The moment runs between 0 at the tip and P L at the root: the negative end first.
    const CResult* r = rc->result(beam);
    ASSERT_TRUE(r);
    // The second argument picks the end of the range: -1 the most negative moment, 1 the most
    // positive.
    const double lo = r->maxForce(edRZ, -1), hi = r->maxForce(edRZ, 1);
    EXPECT_LT(lo, hi);
    // Comparing the larger absolute value, 1200 kip-in, leaves the sign convention of the member
    // moment open.
    EXPECT_NEAR(std::max(std::abs(lo), std::abs(hi)), P * L, 1e-6);
    const QString mz =
        QStringLiteral("\n   Mz: %1 -> %2").arg(Units::show(unMoment, lo, 1), Units::show(unMoment, hi, 1));
    EXPECT_TRUE(text.endsWith(mz)) << text.toStdString();

    filter.resultType = emrMomentZ;
    // With a quantity chosen, the tip shrinks to the member's name and that one range, worded
    // exactly as in the full list.
    EXPECT_EQ(MemberResultTip(beam, rc, filter), QStringLiteral("Member: M1 ") + mz);
    filter.resultType = emrAxialStress;
    EXPECT_EQ(labels(MemberResultTip(beam, rc, filter)), (QStringList{"Member", "Axial Stress"}));

    theStructure.setType(esPlaneFrame);
    // The filter still asks for the axial stress, so it is cleared to get the full list again, now
    // without the out-of-plane Dz, Vz, Mx and My.
    filter.resultType = emrNone;
    EXPECT_EQ(labels(MemberResultTip(beam, rc, filter)), (QStringList{"Member", "Dy", "Fx", "Vy", "Mz"}));
}

TEST_F(DataTipTest, PlateTipsListTheForcesAndTheBearingPressureOfAPlateOnSprings)
{
    // A square slab in the XZ plane on four vertical springs under a uniform pressure q: the
    // springs carry q over each corner's quarter, so the ground presses q under every corner.
    const double side = 100.0, q = 0.002, k = 50.0;
    // The corners run round the edge of the slab in order. The total load is 0.002 * 100 * 100 =
    // 20 kip, so each spring carries 5 kip and shortens by 5 / 50 = 0.1 in; over a quarter of 2500
    // in^2 that is 0.002 again.
    CNode* n[4] = {new CNode(0, 0, 0), new CNode(side, 0, 0), new CNode(side, 0, side), new CNode(0, 0, side)};
    for (CNode* corner : n) {
        // Holds the slab against sliding and turning in its own plane. Y stays free so that the
        // springs alone carry the load, and RX and RZ stay free at the corners.
        corner->supportState(edX | edZ | edRY);
        ASSERT_TRUE(theController.add(corner));
        auto* s = new CSpring(corner);
        s->cosines(0, 1, 0);
        s->stiffness(k);
        ASSERT_TRUE(theController.add(s));
    }
    auto* plate = new CPlanar(n[0], n[1], n[2], n[3]);
    plate->name(QStringLiteral("P1"));
    plate->thickness(6.0);
    CMaterial mat;
    mat.modulusOfElasticity(E);
    mat.poissonRatio(0.3);
    plate->material(mat);
    ASSERT_TRUE(theController.add(plate));
    lc = serviceCase(QStringLiteral("Dead"));
    auto* load = new CPlanarLoad;
    load->planar(plate);
    // 0.002 kip/in^2 * 144 = 0.288 kip/ft^2, the figure expected in the load's tip.
    load->magnitude(q, 0);
    ASSERT_TRUE(lc->add(load));
    // The load's own tip gives the pressure in the user's units (the model stores kip/in^2).
    EXPECT_EQ(ModelWindowToolTip(load).toStdString(), "Plate Load: Uniform 0.288 ksf\n   Plate: P1");
    const CResultCase* rc = analysed();
    ASSERT_TRUE(rc && rc->hasBearingPressures());

    // Nothing graphed: the plate's forces, its bearing pressure, then its stresses (a space frame
    // lets plates both bend and stretch).
    CPlateFilter filter;
    const QString text = PlateResultTip(plate, rc, filter, unStress);
    EXPECT_EQ(labels(text),
              (QStringList{"Plate", "Vx", "Vy", "Mx", "My", "Mxy", "Bearing", "Sigma x", "Sigma y", "Tau xy"}));
    // Both ends of the range are the same value because the pressure is uniform; arg() replaces
    // both occurrences of %1 at once.
    const QString bearing = QStringLiteral("\n   Bearing: %1 -> %1").arg(Units::show(unStress, q, 1));
    EXPECT_TRUE(text.contains(bearing)) << text.toStdString();
    EXPECT_EQ(PlateResultTip(nullptr, rc, filter, unStress), QStringLiteral("-NA-"));
}

TEST_F(DataTipTest, ModelTipsDescribeTheObject)
{
    // Only the model is needed here, so the returned results are ignored.
    cantilever();
    const QString node = ModelWindowToolTip(root);
    EXPECT_TRUE(node.startsWith(QStringLiteral("Node: N1\n"))) << node.toStdString();
    EXPECT_TRUE(node.endsWith(QStringLiteral("Fixed: X Y Z RX RY RZ"))) << node.toStdString();
    const QString member = ModelWindowToolTip(beam);
    EXPECT_TRUE(member.startsWith(QStringLiteral("Member: M1\n   From N1 to N2\n   Length: ")));
    EXPECT_TRUE(member.contains(Units::show(unLength, L))) << member.toStdString();
    // Loads are counted from 1: this is the single tip load that cantilever() added.
    EXPECT_TRUE(ModelWindowToolTip(lc->nodalLoad(1)).startsWith(QStringLiteral("Nodal Load: ")));
    EXPECT_EQ(ModelWindowToolTip(nullptr), QStringLiteral("-NA-"));
}

// A load's tip gives its magnitude in the units the user works in, with their symbols (the
// model stores kip and inch).
TEST_F(DataTipTest, LoadTipsShowTheMagnitudeInTheUsersUnits)
{
    cantilever();
    // Adds a load to the case and returns its tip text. The magnitudes at index 0 and 1 are the
    // two values of a linear load; a uniform or single point load shows just one.
    const auto memberLoad = [this](int type, int direction, double v1, double v2) {
        auto* l = new CMemberLoad;
        l->member(beam);
        l->type(type);
        l->direction(direction);
        l->magnitude(v1, 0);
        l->magnitude(v2, 1);
        EXPECT_TRUE(lc->add(l));
        return ModelWindowToolTip(l);
    };
    const auto nodalLoad = [this](int type, int direction, double v) {
        auto* l = new CNodalLoad;
        l->node(tip);
        l->type(type);
        l->direction(direction);
        l->magnitude(v, 0);
        EXPECT_TRUE(lc->add(l));
        return ModelWindowToolTip(l);
    };
    // The tips are produced while the array is initialised. Dividing by inches per foot gives
    // -0.05 * 12 = -0.600 kip/ft for a line load and 120 / 12 = 10 kip-ft for a moment, while a
    // settlement stays in inches.
    const struct
    {
        QString tip;
        const char* expected;
    } rows[] = {
        {memberLoad(mlUniform, edY, -0.05, -0.05), "Member Load: Uniform -0.600 kip/ft\n   Member: M1"},
        {memberLoad(mlLinear, edY, -0.05, -0.1), "Member Load: Linear -0.600 kip/ft -> -1.200 kip/ft\n   Member: M1"},
        {memberLoad(mlPoint, edRZ, 120.0, 0.0), "Member Load: Single Point 10.000 kip-ft\n   Member: M1"},
        {nodalLoad(nlLoad, edRZ, -240.0), "Nodal Load: Moment Z -20.000 kip-ft\n   Node: N2"},
        {nodalLoad(nlSettlement, edY, -0.5), "Nodal Load: Settlement Y -0.500 in\n   Node: N2"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.tip.toStdString(), row.expected);
}

TEST_F(DataTipTest, DesignTipsNameTheGroupAndTheState)
{
    cantilever();
    bool warning = false;
    EXPECT_EQ(MemberDesignTip(beam, warning), QStringLiteral("Member: M1 \nNot Grouped"));
    auto* group = new CDesignGroup("Beams", 1);
    group->addMember(beam);
    ASSERT_TRUE(theController.add(group));
    // No design combinations: the checks are not valid.
    EXPECT_EQ(MemberDesignTip(beam, warning), QStringLiteral("Member: M1 "));
    // Design mode 2 replaces the group's state with one text for suppressed checks. It returns to
    // 0 below so that the next text comes from the group's own disabled flag.
    theProject.designCriteria().setDesignMode(2);
    EXPECT_EQ(MemberDesignTip(beam, warning), QStringLiteral("Member: M1 \n ALL CHECKS SUPPRESSED"));
    theProject.designCriteria().setDesignMode(0);
    group->disable(true);
    EXPECT_EQ(MemberDesignTip(beam, warning), QStringLiteral("Member: M1 \n Checks Disabled"));
    // None of the states above raises the warning flag, which started as false.
    EXPECT_FALSE(warning);
    EXPECT_EQ(MemberDesignTip(nullptr, warning), QStringLiteral("-NA-"));
}

TEST_F(DataTipTest, TheMemberResultsPagesGiveTheEndForcesOfTheMembersCovered)
{
    const CResultCase* rc = cantilever();
    ASSERT_TRUE(rc);
    CReport report;
    // Restricts the report to selected members. With none selected there is nothing to put on a
    // page, and create returns false.
    report.setElementOption(eeMember, ooSelected);
    CReportPageSet pages(CReportPageSet::kMemberResults);
    EXPECT_FALSE(pages.create(report)) << "no member selected";
    beam->select();
    ASSERT_TRUE(pages.create(report));
    ASSERT_EQ(pages.pages(), 1);
    const CReportPage* page = pages.page(0);
    EXPECT_EQ(page->pageTitle(), QStringLiteral("Member Results: M1"));
    // One section for the single result case, titled with that case's name.
    ASSERT_EQ(page->sections(), 1);
    EXPECT_EQ(page->sectionTitle(0), rc->name());
    const CDataTable* ends = page->sectionDataTable(0, 0);
    ASSERT_TRUE(ends);
    EXPECT_EQ(ends->title(), QStringLiteral("Member Forces"));
    // Two heading rows (name and unit), one row for each end of the member, then Max and Min.
    // Column 0 holds the node name and column 6 Mz.
    ASSERT_EQ(ends->rows(), 6);
    EXPECT_EQ(ends->cell(2, 0).text, QStringLiteral("N1"));
    EXPECT_EQ(ends->cell(0, 6).text, QStringLiteral("Mz"));
    EXPECT_EQ(ends->cell(1, 6).text, QStringLiteral("(%1)").arg(Units::showUnit(unMoment)));
    // At the root the moment is P L, at the tip nothing.
    auto either = [](const QString& text, double value) {
        // Accepts either sign, as the end moment's sign depends on convention. The unit is left to
        // the heading row.
        return text == Units::show(unMoment, value, false) || text == Units::show(unMoment, -value, false);
    };
    EXPECT_TRUE(either(ends->cell(2, 6).text, P * L)) << ends->cell(2, 6).text.toStdString();
    EXPECT_TRUE(either(ends->cell(3, 6).text, 0.0)) << ends->cell(3, 6).text.toStdString();
    EXPECT_EQ(ends->cell(4, 0).text, QStringLiteral("Max"));
    EXPECT_EQ(ends->cell(5, 0).text, QStringLiteral("Min"));

    // Rebuilt from the project at each create; pages given by hand stay.
    beam->unSelect();
    // The set still held the page made earlier, yet the call fails: the selection is read anew
    // each time.
    EXPECT_FALSE(pages.create(report));
    CReportPageSet made;
    made.addPage(CReportPage(QStringLiteral("Mine")));
    EXPECT_TRUE(made.create(report));
    EXPECT_EQ(made.page(0)->pageTitle(), QStringLiteral("Mine"));
}

} // namespace
