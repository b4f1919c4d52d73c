// The soil spring generator: tributary areas against hand-worked values, the springs it makes,
// combines and replaces (alignment within the angle tolerance, the other face, springs it leaves
// alone), one undo step per run, and its page driven as a user drives it.
#include "tools/SoilSpringGenerator.h"

#include "BVUser/Controller.h"
#include "ExchangeTestSupport.h"
#include "QMTCore/Units.h"
#include "QMTData/Ini.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Spring.h"
#include "QMTData/Structure.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "toolkit/DlgItems.h"
#include "toolkit/PropertySheet.h"
#include "tools/ClipboardExchange.h"
#include "tools/ClipboardImport.h"
#include "tools/ClipboardMerge.h"
#include "tools/Kitwell.h"
#include "tools/SpringGenerationPage2.h"

#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr double kDegree = M_PI / 180;

struct Point
{
    double x, y, z;
};

class SoilSpringTest : public testing::Test
{
protected:
    void SetUp() override
    {
        theController.resetNewProject();
        theController.newProjectSetup(true);
        theStructure.setType(esSpaceFrame);
        ResetSoilSpringSettings();
        theController.clearUndoList();
    }
    void TearDown() override
    {
        ResetSoilSpringSettings();
        theController.resetNewProject();
        theController.newProjectSetup(true);
    }

    // The node at p, made when there is none.
    CNode* nodeAt(const Point& p)
    {
        for (CNode* n : theModel.nodes(EScope::All)) {
            if (std::hypot(n->x() - p.x, n->y() - p.y, n->z() - p.z) < 1e-9)
                return n;
        }
        auto* n = new CNode(p.x, p.y, p.z);
        EXPECT_TRUE(theModel.add(n));
        return n;
    }
    // A selected plate on the points (three for a triangle).
    CPlanar* plate(const std::vector<Point>& corners, bool selected = true)
    {
        auto* p = new CPlanar(nodeAt(corners[0]), nodeAt(corners[1]), nodeAt(corners[2]),
                              corners.size() > 3 ? nodeAt(corners[3]) : nullptr);
        EXPECT_TRUE(theModel.add(p));
        if (selected)
            p->select();
        return p;
    }
    // A translational spring at the node along (cx, cy, cz).
    CSpring* spring(CNode* at, double cx, double cy, double cz, double k, bool rotational = false)
    {
        auto* s = new CSpring(at);
        s->direction(rotational ? CSpring::rotational : CSpring::displacement);
        s->cosines(cx, cy, cz);
        s->stiffness(k);
        EXPECT_TRUE(theModel.add(s));
        return s;
    }
    // The springs at the node.
    static std::vector<CSpring*> springsAt(const CNode* node)
    {
        std::vector<CSpring*> out;
        for (int i = 1; i <= theModel.elementsAt(node, EScope::All); ++i)
            if (auto* s = dynamic_cast<CSpring*>(theModel.elementAt(node, i, EScope::All)))
                out.push_back(s);
        return out;
    }
    static double stiffnessAt(const CNode* node)
    {
        const auto springs = springsAt(node);
        return springs.size() == 1 ? springs[0]->stiffness() : -1;
    }
    // A 120 in square in the X-Y plane at (x0, 0), numbered counterclockwise (normal +Z).
    CPlanar* square(double x0 = 0) { return plate({{x0, 0, 0}, {x0 + 120, 0, 0}, {x0 + 120, 120, 0}, {x0, 120, 0}}); }
};

TEST_F(SoilSpringTest, TributaryAreasMatchHandWorkedValues)
{
    // Areas in square inches; each is the integral of the corner's shape function over the plate.
    struct Case
    {
        const char* what;
        std::vector<Point> corners;
        double areas[4];
    };
    const double s = std::sqrt(0.5);
    const Case cases[] = {
        {"120 in square", {{0, 0, 0}, {120, 0, 0}, {120, 120, 0}, {0, 120, 0}}, {3600, 3600, 3600, 3600}},
        // Bottom 120, top 60, height 60: h(2a + b)/12 at the long side, h(a + 2b)/12 at the short.
        {"trapezoid", {{0, 0, 0}, {120, 0, 0}, {90, 60, 0}, {30, 60, 0}}, {1500, 1500, 1200, 1200}},
        // Legs of 120 from the right-angled corner: a²/6 each.
        {"right triangle", {{0, 0, 0}, {120, 0, 0}, {0, 120, 0}}, {2400, 2400, 2400, 0}},
        // The same square tilted 45 degrees about X, away from any global plane.
        {"tilted square",
         {{0, 0, 0}, {120, 0, 0}, {120, 120 * s, 120 * s}, {0, 120 * s, 120 * s}},
         {3600, 3600, 3600, 3600}},
        {"rectangle 240 x 60", {{0, 0, 0}, {240, 0, 0}, {240, 60, 0}, {0, 60, 0}}, {3600, 3600, 3600, 3600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPlanar* p = plate(c.corners);
        double area[4] = {-1, -1, -1, -1};
        ASSERT_TRUE(TributaryAreas(*p, area));
        double sum = 0;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(area[i], c.areas[i], 1e-8) << "corner " << i + 1;
            sum += area[i];
        }
        EXPECT_NEAR(sum, p->area(), 1e-8);
    }
}

TEST_F(SoilSpringTest, PlatesWithoutAShapeHaveNoTributaryAreas)
{
    double area[4];
    // Corners on a line.
    CPlanar* line = plate({{0, 0, 0}, {60, 0, 0}, {120, 0, 0}, {180, 0, 0}});
    EXPECT_FALSE(TributaryAreas(*line, area));
    // Corners out of order around the plate (a bow tie): the map folds over itself.
    CPlanar* bowTie = plate({{0, 200, 0}, {120, 320, 0}, {120, 200, 0}, {0, 320, 0}});
    EXPECT_FALSE(TributaryAreas(*bowTie, area));
    for (double a : area)
        EXPECT_EQ(a, 0);
}

TEST_F(SoilSpringTest, ASquareGetsFourCompressionSpringsUnderItsMinusZFace)
{
    CPlanar* p = square();
    bvtest::ScriptedMessageBoxes boxes; // none expected
    const SSoilSpringReport report = GenerateSoilSprings();
    EXPECT_TRUE(report.unchangedNodes.isEmpty());
    EXPECT_TRUE(report.skippedPlates.isEmpty());
    ASSERT_EQ(theModel.elements(eeSpring, EScope::All).size(), 4);
    for (int k = 1; k <= 4; ++k) {
        const auto springs = springsAt(p->node(k));
        ASSERT_EQ(springs.size(), 1u) << k;
        const CSpring* s = springs[0];
        // 0.2 kip/in³ × 3,600 in².
        EXPECT_NEAR(s->stiffness(), 720, 1e-9);
        EXPECT_FALSE(s->isRotational());
        EXPECT_EQ(s->oneWayAction(), int(eowCompressionOnly));
        EXPECT_NEAR(s->cosine(0), 0, 1e-12);
        EXPECT_NEAR(s->cosine(1), 0, 1e-12);
        // From the soil under the -z face up to the plate: pressed down, the plate compresses it.
        EXPECT_NEAR(s->cosine(2), 1, 1e-12);
        EXPECT_TRUE(s->name().startsWith(QStringLiteral("Soil"))) << s->name().toStdString();
    }
    // The naming of other springs is as before.
    EXPECT_EQ(smPrefix[pkSpring], QStringLiteral("S"));
    EXPECT_TRUE(ini.desktop().warnDelete);
    EXPECT_TRUE(ini.desktop().warnResults);

    // One run, one undo step.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_EQ(theModel.elements(eeSpring, EScope::All).size(), 0);
}

TEST_F(SoilSpringTest, SharedEdgesSumAndThePlusZFaceReversesTheSprings)
{
    CPlanar* a = square(0);
    CPlanar* b = square(120);
    SoilSpringSettings().plusZ = true;
    SoilSpringSettings().modulus = 0.1;
    GenerateSoilSprings();
    EXPECT_EQ(theModel.elements(eeSpring, EScope::All).size(), 6);
    // The nodes of the shared edge carry both plates' shares, in one spring each.
    EXPECT_NEAR(stiffnessAt(a->node(2)), 720, 1e-9);
    EXPECT_NEAR(stiffnessAt(a->node(3)), 720, 1e-9);
    EXPECT_NEAR(stiffnessAt(a->node(1)), 360, 1e-9);
    EXPECT_NEAR(stiffnessAt(b->node(2)), 360, 1e-9);
    EXPECT_NEAR(springsAt(a->node(2))[0]->cosine(2), -1, 1e-12);
}

TEST_F(SoilSpringTest, SpringsWithinTheToleranceAreCombinedOthersStandApart)
{
    struct Case
    {
        const char* what;
        double degreesOff;
        bool rotational;
        bool combined;
    };
    const Case cases[] = {
        {"4 degrees off the normal", 4, false, true},
        {"6 degrees off the normal", 6, false, false},
        {"opposite sense, 4 degrees off", 176, false, true},
        {"a rotational spring along the normal", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        CPlanar* p = square();
        SoilSpringSettings().combine = true;
        // Existing springs at every corner, in the X-Z plane at the angle from the soil springs'
        // +Z.
        const double a = c.degreesOff * kDegree;
        for (int k = 1; k <= 4; ++k)
            spring(p->node(k), std::sin(a), 0, std::cos(a), c.degreesOff > 90 ? 100 : 1000, c.rotational);
        GenerateSoilSprings();
        const auto springs = springsAt(p->node(1));
        if (c.combined) {
            ASSERT_EQ(springs.size(), 1u);
            // Same sense: s + k; opposite sense: k - s.
            EXPECT_NEAR(springs[0]->stiffness(), c.degreesOff > 90 ? 720 - 100 : 1720, 1e-9);
        } else {
            ASSERT_EQ(springs.size(), 2u);
            EXPECT_NEAR(springs[1]->stiffness(), 720, 1e-9);
        }
    }
    // Both comparisons are strict, in either sense.
    CSpring s;
    const double n[3] = {0, 0, 1};
    bool opposite = true;
    s.cosines(0, 0, 1);
    EXPECT_TRUE(IsSpringAligned(5 * kDegree, n, s, &opposite));
    EXPECT_FALSE(opposite);
    s.cosines(0, 0, -3); // not a unit vector
    EXPECT_TRUE(IsSpringAligned(5 * kDegree, n, s, &opposite));
    EXPECT_TRUE(opposite);
    s.cosines(0, 0.6, 0.8);
    EXPECT_TRUE(IsSpringAligned(std::acos(0.8) + 1e-12, n, s, &opposite));
    EXPECT_FALSE(IsSpringAligned(std::acos(0.8), n, s, &opposite));
    s.cosines(0, 0.6, -0.8);
    EXPECT_FALSE(IsSpringAligned(std::acos(0.8), n, s, &opposite));
    s.cosines(0, 0, 0);
    EXPECT_FALSE(IsSpringAligned(5 * kDegree, n, s, &opposite));
}

TEST_F(SoilSpringTest, CombineDoublesAndReplaceKeepsTheFirstRunsStiffness)
{
    for (bool combine : {true, false}) {
        SCOPED_TRACE(combine ? "combine" : "replace");
        TearDown();
        SetUp();
        CPlanar* p = square();
        GenerateSoilSprings();
        SoilSpringSettings().combine = combine;
        GenerateSoilSprings();
        EXPECT_EQ(theModel.elements(eeSpring, EScope::All).size(), 4);
        for (int k = 1; k <= 4; ++k)
            EXPECT_NEAR(stiffnessAt(p->node(k)), combine ? 1440 : 720, 1e-9);
        // The second run is one step: undo gives the first run's springs back.
        ASSERT_TRUE(theController.undoLastChange());
        EXPECT_EQ(theModel.elements(eeSpring, EScope::All).size(), 4);
        EXPECT_NEAR(stiffnessAt(p->node(1)), 720, 1e-9);
    }
}

TEST_F(SoilSpringTest, CombiningOnTheOtherFaceSubtractsAndLeavesSpringsThatWouldLoseTheirStiffness)
{
    CPlanar* p = square();
    GenerateSoilSprings(); // 720 along +Z
    SoilSpringSettings().combine = true;
    SoilSpringSettings().plusZ = true;
    SoilSpringSettings().modulus = 0.3; // 1080 along -Z
    GenerateSoilSprings();
    for (int k = 1; k <= 4; ++k)
        EXPECT_NEAR(stiffnessAt(p->node(k)), 1080 - 720, 1e-9);

    // Now 360 along +Z; 0.1 × 3,600 = 360 along -Z would leave 0: those springs stay as they are
    // and their nodes are named.
    SoilSpringSettings().modulus = 0.1;
    const QString names =
        QStringList{p->node(1)->name(), p->node(2)->name(), p->node(3)->name(), p->node(4)->name()}.join(
            QStringLiteral(", "));
    bvtest::ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("The springs at these nodes were left as they were: they act opposite to the new "
                                "soil springs, and combined with them their stiffness would not be above zero (or "
                                "they are infinitely stiff).\n\n")
                     + names,
                 IDOK);
    const SSoilSpringReport report = GenerateSoilSprings();
    EXPECT_EQ(report.unchangedNodes.size(), 4);
    for (int k = 1; k <= 4; ++k)
        EXPECT_NEAR(stiffnessAt(p->node(k)), 360, 1e-9);
}

TEST_F(SoilSpringTest, RigidSpringsStayRigidAndBadPlatesAreNamed)
{
    CPlanar* p = square();
    CSpring* rigid = spring(p->node(1), 0, 0, -1, 1);
    rigid->setInfinite();
    CPlanar* line = plate({{0, 500, 0}, {60, 500, 0}, {120, 500, 0}});
    SoilSpringSettings().combine = true;
    bvtest::ScriptedMessageBoxes boxes;
    boxes.answer(IDOK); // the node of the rigid spring
    boxes.expect(QStringLiteral("These plates got no soil springs: their corners lie on a line, or they are not "
                                "numbered in order around the plate.\n\n")
                     + line->name(),
                 IDOK);
    GenerateSoilSprings();
    EXPECT_TRUE(rigid->isInfinite());
    EXPECT_EQ(springsAt(p->node(1)).size(), 1u);
    EXPECT_NEAR(stiffnessAt(p->node(2)), 720, 1e-9);
    EXPECT_TRUE(springsAt(line->node(1)).empty());
}

// A corner whose support is fixed in the spring's direction gets no spring (the support already
// carries the plate there) and is named; so the model holds nothing that the clipboard import
// would refuse, and the model exported and imported back is taken whole.
TEST_F(SoilSpringTest, ACornerFixedAlongTheSpringGetsNoneAndTheModelReadsBackWhole)
{
    CPlanar* p = square();
    CNode* pinned = p->node(1);
    pinned->fixSupport(edX | edY | edZ);
    CNode* rollerX = p->node(2); // fixed across the normal only
    rollerX->fixSupport(edX);
    bvtest::ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("These nodes got no soil spring: their supports are fixed in the direction of the "
                                "spring and already carry the plate there.\n\n")
                     + pinned->name(),
                 IDOK);
    const SSoilSpringReport report = GenerateSoilSprings();
    EXPECT_EQ(report.supportedNodes, QStringList{pinned->name()});
    EXPECT_TRUE(springsAt(pinned).empty());
    for (int k = 2; k <= 4; ++k)
        EXPECT_NEAR(stiffnessAt(p->node(k)), 720, 1e-9) << "corner " << k;

    CExportCounts written;
    const QString text = BuildExchangeText(CExportChoice{}, written);
    CClipboardImport in;
    in.read(text);
    ApplyImport(in);
    for (int kind : {exNodes, exPlates, exSprings}) {
        SCOPED_TRACE(kind);
        const CImportCounts& c = in.counts(ETExchangeKind(kind));
        EXPECT_EQ(c.ignored, 0);
        EXPECT_EQ(c.added, 0);
        EXPECT_EQ(c.unchanged + c.modified, written.rows[size_t(kind)]);
    }
    EXPECT_TRUE(in.messagesText().isEmpty()) << in.messagesText().toStdString();
}

// The text counts the selected plates as it should read: one plate, several plates. The modulus
// edit is as wide as the value it shows with its unit. With BREVANT_SCREENSHOT_DIR set it saves
// soil-springs-one-plate.png.
TEST_F(SoilSpringTest, TheInfoTextCountsThePlatesAndTheModulusShowsWhole)
{
    square();
    SoilSpringSettings().modulus = 123456.789; // a long value in any unit
    bvtest::ScriptedDialogs dialogs;
    dialogs.expect("Soil Spring Generator", [&](QDialog& d) {
        auto& sheet = static_cast<CPropertySheet&>(d);
        CPropertyPage* page = sheet.GetPage(sheet.GetActiveIndex());
        EXPECT_EQ(CDlgItems::text(page, TSpringGenerationPage2::IDC_INFO),
                  QStringLiteral("1 plate is selected covering an area of %1.")
                      .arg(Units::show(unSectionArea, 14400.0, true)));
        d.adjustSize();
        auto* modulus = qobject_cast<QLineEdit*>(CDlgItems::find(page, TSpringGenerationPage2::IDC_MODULUS));
        ASSERT_NE(modulus, nullptr);
        EXPECT_GT(modulus->width(), modulus->fontMetrics().horizontalAdvance(modulus->text()))
            << modulus->text().toStdString();
        bvtest::saveShot(d, "soil-springs-one-plate.png");
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(theTools.ActivateTool(SoilSpringGenerator, nullptr), 0);
}

TEST_F(SoilSpringTest, WithoutASelectedPlateTheToolSaysSo)
{
    square()->unSelect();
    bvtest::ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Please select at least one plate element before using this tool."), IDOK);
    EXPECT_EQ(theTools.ActivateTool(SoilSpringGenerator, nullptr), 0);
    EXPECT_EQ(boxes.requests().at(0).type & MB_ICONMASK, UINT(MB_ICONSTOP));
    EXPECT_EQ(theModel.elements(eeSpring, EScope::All).size(), 0);
}

TEST_F(SoilSpringTest, ThePageOffersSuperpositionOnlyOverAlignedSpringsAndGenerates)
{
    CPlanar* p = square();
    square(120);
    bvtest::ScriptedDialogs dialogs;
    dialogs.expect("Soil Spring Generator", [&](QDialog& d) {
        auto& sheet = static_cast<CPropertySheet&>(d);
        CPropertyPage* page = sheet.GetPage(sheet.GetActiveIndex());
        EXPECT_FALSE(CDlgItems::isEnabled(page, TSpringGenerationPage2::IDC_COMBINE));
        EXPECT_FALSE(CDlgItems::isEnabled(page, TSpringGenerationPage2::IDC_REPLACE));
        EXPECT_EQ(CDlgItems::checkState(page, TSpringGenerationPage2::IDC_MINUS_Z), UINT(BST_CHECKED));
        EXPECT_EQ(CDlgItems::text(page, TSpringGenerationPage2::IDC_INFO),
                  QStringLiteral("2 plates are selected covering an area of %1.")
                      .arg(Units::show(unSectionArea, 2 * 14400.0, true)));
        CDlgItems::type(page, TSpringGenerationPage2::IDC_MODULUS, Units::show(unWeightDensity, 0.25, true));
        CDlgItems::click(&d, ID_WIZFINISH);
    });
    EXPECT_EQ(theTools.ActivateTool(SoilSpringGenerator, nullptr), 0);
    EXPECT_NEAR(SoilSpringSettings().modulus, 0.25, 1e-9);
    EXPECT_FALSE(SoilSpringSettings().combine);
    EXPECT_NEAR(stiffnessAt(p->node(1)), 900, 1e-6);
    EXPECT_NEAR(stiffnessAt(p->node(2)), 1800, 1e-6);

    // A second run finds the springs: both choices are offered, replace checked; a modulus the
    // edit refuses keeps the page open and changes nothing.
    dialogs.expect("Soil Spring Generator", [&](QDialog& d) {
        auto& sheet = static_cast<CPropertySheet&>(d);
        CPropertyPage* page = sheet.GetPage(sheet.GetActiveIndex());
        EXPECT_TRUE(CDlgItems::isEnabled(page, TSpringGenerationPage2::IDC_COMBINE));
        EXPECT_EQ(CDlgItems::checkState(page, TSpringGenerationPage2::IDC_REPLACE), UINT(BST_CHECKED));
        EXPECT_TRUE(CDlgItems::text(page, TSpringGenerationPage2::IDC_INFO)
                        .endsWith(QStringLiteral("  Springs exist in the model in same direction as soil springs.")));
        bvtest::saveShot(d, "soil-springs.png");
        CDlgItems::click(page, TSpringGenerationPage2::IDC_COMBINE);
        CDlgItems::type(page, TSpringGenerationPage2::IDC_MODULUS, "-3");
        {
            bvtest::ScriptedMessageBoxes boxes;
            boxes.answer(IDOK);
            CDlgItems::click(&d, ID_WIZFINISH);
        }
        EXPECT_FALSE(static_cast<CDialog&>(d).isEnded());
        CDlgItems::click(&d, IDCANCEL);
    });
    EXPECT_EQ(theTools.ActivateTool(SoilSpringGenerator, nullptr), 0);
    EXPECT_NEAR(stiffnessAt(p->node(1)), 900, 1e-6);
    EXPECT_NEAR(SoilSpringSettings().modulus, 0.25, 1e-9);
}

TEST_F(SoilSpringTest, ThePageRefusesValuesItCannotUseAndChangesNothing)
{
    CPlanar* p = square();
    GenerateSoilSprings(); // 720 at each corner
    SoilSpringSettings().combine = true;
    struct Case
    {
        const char* what;
        int edit;
        QString text;
    };
    const Case cases[] = {
        {"a negative modulus", TSpringGenerationPage2::IDC_MODULUS, QStringLiteral("-3")},
        {"a modulus of 0", TSpringGenerationPage2::IDC_MODULUS, QStringLiteral("0")},
        {"no modulus", TSpringGenerationPage2::IDC_MODULUS, QString()},
        {"a modulus that is no number", TSpringGenerationPage2::IDC_MODULUS, QStringLiteral("soft")},
        {"an angle of 0", TSpringGenerationPage2::IDC_TOLERANCE, QStringLiteral("0")},
        {"an angle beyond a right angle", TSpringGenerationPage2::IDC_TOLERANCE, QStringLiteral("120 deg")},
        {"an angle that is no number", TSpringGenerationPage2::IDC_TOLERANCE, QStringLiteral("five")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bvtest::ScriptedDialogs dialogs;
        dialogs.expect("Soil Spring Generator", [&](QDialog& d) {
            auto& sheet = static_cast<CPropertySheet&>(d);
            CPropertyPage* page = sheet.GetPage(sheet.GetActiveIndex());
            CDlgItems::type(page, c.edit, c.text);
            {
                bvtest::ScriptedMessageBoxes boxes;
                boxes.answer(IDOK);
                CDlgItems::click(&d, ID_WIZFINISH);
                EXPECT_EQ(boxes.texts().size(), 1) << "the edit says what is wrong";
            }
            EXPECT_FALSE(static_cast<CDialog&>(d).isEnded());
            CDlgItems::click(&d, IDCANCEL);
        });
        EXPECT_EQ(theTools.ActivateTool(SoilSpringGenerator, nullptr), 0);
        EXPECT_EQ(theModel.elements(eeSpring, EScope::All).size(), 4);
        EXPECT_NEAR(stiffnessAt(p->node(1)), 720, 1e-9);
        EXPECT_NEAR(SoilSpringSettings().modulus, 0.2, 1e-12);
        EXPECT_NEAR(SoilSpringSettings().tolerance, 5 * kDegree, 1e-12);
    }
}

} // namespace
