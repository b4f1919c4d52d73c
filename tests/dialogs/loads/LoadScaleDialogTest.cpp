// The Scale Loads dialog through LoadScaleDialog: the unit kind of the added term from the
// selected loads, the checks of M and A, and the outputs after OK and Cancel.
#include "dialogs/loads/LoadScaleDialog.h"
#include "BVUser/Controller.h"
#include "QMTCore/Units.h"
#include "QMTCore/gui/UnitsEditCtrl.h"
#include "QMTData/AreaLoad.h"
#include "QMTData/AreaSideLoad.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/MovingLoad.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/RigidDiaphragmLoad.h"
#include "QMTData/ServiceCase.h"
#include "common/ScriptedDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "dialogs/entry/LoadEntries.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

using bvtest::ScriptedDialogs;
using bvtest::ScriptedMessageBoxes;
using S = CLoadScaleDialog;

namespace {

// The caller owns the returned load until it wraps it in a unique_ptr or adds it to a service
// case. Loads come out selected by default, since the dialog works from the selected loads of a
// case; pass false for a load that must have no say in the result.
CNodalLoad* nodal(int type, int direction, bool selected = true)
{
    auto* load = new CNodalLoad;
    load->type(type);
    load->direction(direction);
    if (selected)
        load->select();
    return load;
}

// Counterpart of nodal() for member loads, with the same ownership and selection rules. Only type
// and direction are set, as these two decide the unit kind of most rows below.
CMemberLoad* member(ETMemberLoad type, int direction, bool selected = true)
{
    auto* load = new CMemberLoad;
    load->type(type);
    load->direction(direction);
    if (selected)
        load->select();
    return load;
}

} // namespace

// Calls unitKind() directly, with no dialog or project open. The answer is a unit for a load with
// one kind of magnitude, 0 for a load that scaling leaves alone, and -1 where no single unit fits,
// as for a diaphragm load that carries both forces and moments.
TEST(LoadScale, UnitKindOfEachLoad)
{
    CPlanarLoad hydro;
    hydro.type(plHydrostatic);
    CPlanarLoad pressure;
    CAreaLoad area;
    CAreaLoad windArea;
    windArea.loadType(CAreaLoad::altWind);
    // The temporary unique_ptr frees the heap load at the end of this statement; asce7 is a copy
    // by value and lives on.
    CMemberLoad asce7 = *std::unique_ptr<CMemberLoad>(member(mlWind, edY));
    asce7.setUseASCE7IceWind(true);
    CRigidDiaphragmLoad diaphragm;
    CAreaSideLoad sideForce;
    sideForce.direction(edY);
    CAreaSideLoad sideRotation;
    sideRotation.type(nlSettlement);
    sideRotation.direction(edRX);
    // Each row owns its load through a base pointer, so the table can mix load classes and
    // everything is freed when the test ends.
    const struct
    {
        const char* what;
        std::unique_ptr<CLoad> load;
        int unit;
    } cases[] = {
        {"nodal force", std::unique_ptr<CLoad>(nodal(nlLoad, edY)), unForce},
        {"nodal moment", std::unique_ptr<CLoad>(nodal(nlLoad, edRZ)), unMoment},
        {"settlement", std::unique_ptr<CLoad>(nodal(nlSettlement, edY)), unSmallLength},
        {"rotation", std::unique_ptr<CLoad>(nodal(nlSettlement, edRX)), unAngle},
        {"point force", std::unique_ptr<CLoad>(member(mlPoint, edY)), unForce},
        {"fractional moment", std::unique_ptr<CLoad>(member(mlFractionalPoints, edRZ)), unMoment},
        {"uniform force", std::unique_ptr<CLoad>(member(mlUniform, edY)), unForcePerLength},
        {"linear moment", std::unique_ptr<CLoad>(member(mlLinear, edRY)), unMomentPerLength},
        {"temperature change", std::unique_ptr<CLoad>(member(mlTempChange, edX)), unTemperatureChange},
        {"gradient", std::unique_ptr<CLoad>(member(mlTempGradient, edRZ)), unTemperatureGradient},
        {"manual wind", std::unique_ptr<CLoad>(member(mlWind, edY)), unPressure},
        {"ASCE 7 wind: left alone", std::make_unique<CMemberLoad>(asce7), 0},
        {"ice", std::unique_ptr<CLoad>(member(mlIce, edY)), unSmallLength},
        {"plate pressure", std::make_unique<CPlanarLoad>(pressure), unPressure},
        {"hydrostatic", std::make_unique<CPlanarLoad>(hydro), unWeightDensity},
        {"area pressure", std::make_unique<CAreaLoad>(area), unPressure},
        {"area wind: left alone", std::make_unique<CAreaLoad>(windArea), 0},
        {"diaphragm: forces and moments", std::make_unique<CRigidDiaphragmLoad>(diaphragm), -1},
        {"area side force", std::make_unique<CAreaSideLoad>(sideForce), unForce},
        {"area side rotation", std::make_unique<CAreaSideLoad>(sideRotation), unAngle},
        {"moving load: no unit", std::make_unique<CMovingLoad>(), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(S::unitKind(*c.load), c.unit);
    }
}

// Each test starts from a new project with one service case. run() opens the dialog on that case,
// and the dialog's outputs land in m and a.
class LoadScaleDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The project has to be open before the case can be added. The fixture keeps lc as a plain
        // pointer and never deletes it.
        theController.openNewProject();
        lc = new CServiceCase("Dead");
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // with a case that was not added.
        ASSERT_TRUE(theController.add(lc));
    }
    void TearDown() override { theController.closeProject(); }
    // Runs the dialog with step; answers its result and fills m and a.
    int run(const ScriptedDialogs::Step& step)
    {
        // The script lives for this one call, so each run supplies the step for a single dialog
        // with this title.
        ScriptedDialogs dialogs;
        dialogs.expect("Scale Loads", step);
        return LoadScaleDialog(nullptr, *lc, &m, &a);
    }
    CServiceCase* lc = nullptr;
    // No test expects -99, so an output the dialog failed to write is noticed on the first run.
    // run() does not reset the values: a later run starts from the results of the one before.
    double m = -99.0, a = -99.0;
};

TEST_F(LoadScaleDialogTest, TheAddedTermNeedsOneUnitKind)
{
    struct Case
    {
        const char* what;
        std::vector<CLoad*> loads;
        bool canAdd;
    };
    std::vector<Case> cases;
    // The unselected point load has the kind unForce, which would clash with the unForcePerLength
    // of the other two. A stays enabled, so only selected loads count.
    cases.push_back(
        {"uniform forces", {member(mlUniform, edY), member(mlUniform, edX), member(mlPoint, edY, false)}, true});
    // One family of loads, but two kinds: unForce for edY and unMoment for edRZ.
    cases.push_back({"nodal forces and moments", {nodal(nlLoad, edY), nodal(nlLoad, edRZ)}, false});
    // Once A took the nodal loads' kind and was added to the member loads as well.
    cases.push_back({"nodal forces with uniform member loads", {nodal(nlLoad, edY), member(mlUniform, edY)}, false});
    cases.push_back({"nothing selected", {nodal(nlLoad, edY, false)}, false});
    // The ASCE 7 wind load has unit kind 0 and does not count against the uniform load, so
    // unForcePerLength remains the only kind.
    cases.push_back({"an ASCE 7 wind load is not scaled",
                     {member(mlUniform, edY),
                      [] {
                          // The lambda is called on the spot, so the flag can be set on the load
                          // inside the initializer.
                          CMemberLoad* w = member(mlWind, edY);
                          w->setUseASCE7IceWind(true);
                          return w;
                      }()},
                     true});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The loads of all rows are built up front but enter the case row by row; without clearing
        // it, the loads of earlier rows would mix their kinds into this one.
        lc->removeAllLoads();
        for (CLoad* load : c.loads)
            ASSERT_TRUE(lc->add(load));
        EXPECT_EQ(run([&](QDialog& d) {
                      EXPECT_EQ(CDlgItems::isEnabled(&d, S::IDC_ADD), c.canAdd);
                      EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
                  }),
                  IDCANCEL);
        // Cancel still writes both outputs. Nothing was typed, so they are the starting values, a
        // factor of 1 and an added term of 0.
        EXPECT_EQ(m, 1.0);
        EXPECT_EQ(a, 0.0);
    }
}

TEST_F(LoadScaleDialogTest, FactorsAndTheirChecks)
{
    ASSERT_TRUE(lc->add(member(mlUniform, edY)));
    ScriptedMessageBoxes boxes;
    // A in force per length.
    EXPECT_EQ(run([&](QDialog& d) {
                  auto* add = qobject_cast<CUnitsEditCtrl*>(CDlgItems::find(&d, S::IDC_ADD));
                  ASSERT_TRUE(add);
                  EXPECT_EQ(add->Unit(), unForcePerLength);
                  // The picture is taken only when the variable names a directory. The dialog must
                  // be shown and its events processed first so that it is laid out before the
                  // grab.
                  if (const QString dir = qEnvironmentVariable("BREVANT_SCREENSHOT_DIR"); !dir.isEmpty()) {
                      d.show();
                      QApplication::processEvents();
                      EXPECT_TRUE(d.grab().toImage().save(QDir(dir).filePath("scale-loads.png")));
                  }
                  // The typed 0.5 kip/in comes back as 0.5, so the internal value is in kips per
                  // inch.
                  EXPECT_TRUE(CDlgItems::type(&d, S::IDC_ADD, "0.5 kip/in"));
                  EXPECT_TRUE(CDlgItems::click(&d, IDOK));
              }),
              IDOK);
    EXPECT_EQ(m, 1.0);
    EXPECT_NEAR(a, 0.5, 1e-12);
    // Both zero.
    boxes.expect("Please enter a nonzero factor or add term.", IDOK);
    EXPECT_EQ(run([&](QDialog& d) {
                  EXPECT_TRUE(CDlgItems::type(&d, S::IDC_FACTOR, "0"));
                  EXPECT_TRUE(CDlgItems::type(&d, S::IDC_ADD, "0"));
                  CDlgItems::click(&d, IDOK);
                  // A result of 0 is neither IDOK nor IDCANCEL: the refused OK left the dialog
                  // open for the next entries.
                  EXPECT_EQ(d.result(), 0);
                  // M is still 0 here. A zero factor is accepted as long as the added term is not
                  // zero too.
                  EXPECT_TRUE(CDlgItems::type(&d, S::IDC_ADD, "1 kip/in"));
                  EXPECT_TRUE(CDlgItems::click(&d, IDOK));
              }),
              IDOK);
    EXPECT_EQ(m, 0.0);
    EXPECT_NEAR(a, 1.0, 1e-12);
    // A word for M, or for A, is reported by its field and nothing is taken.
    boxes.answer(IDOK).answer(IDOK);
    // Two message boxes are answered, one for each bad entry. M is mended before A is spoiled, so
    // the second refusal can only come from A.
    EXPECT_EQ(run([&](QDialog& d) {
                  EXPECT_TRUE(CDlgItems::type(&d, S::IDC_FACTOR, "twice"));
                  CDlgItems::click(&d, IDOK);
                  EXPECT_EQ(d.result(), 0);
                  EXPECT_TRUE(CDlgItems::type(&d, S::IDC_FACTOR, "2"));
                  EXPECT_TRUE(CDlgItems::type(&d, S::IDC_ADD, "much"));
                  CDlgItems::click(&d, IDOK);
                  EXPECT_EQ(d.result(), 0);
                  EXPECT_TRUE(CDlgItems::click(&d, IDCANCEL));
              }),
              IDCANCEL);
    // M had been corrected to 2 before the Cancel, and that value still comes out. A caller must
    // check for IDOK before it uses the outputs.
    EXPECT_EQ(m, 2.0) << "what the dialog last held";

    // Without A: a zero factor is refused.
    lc->removeAllLoads();
    // A force and a moment together disable A, so the refusal below speaks of the factor alone.
    ASSERT_TRUE(lc->add(nodal(nlLoad, edY)));
    ASSERT_TRUE(lc->add(nodal(nlLoad, edRZ)));
    boxes.expect("Please enter a nonzero factor.", IDOK);
    EXPECT_EQ(run([&](QDialog& d) {
                  EXPECT_TRUE(CDlgItems::type(&d, S::IDC_FACTOR, "0"));
                  CDlgItems::click(&d, IDOK);
                  EXPECT_EQ(d.result(), 0);
                  EXPECT_TRUE(CDlgItems::type(&d, S::IDC_FACTOR, "2"));
                  EXPECT_TRUE(CDlgItems::click(&d, IDOK));
              }),
              IDOK);
    EXPECT_EQ(m, 2.0);
    EXPECT_EQ(a, 0.0);
}

// The Scale Loads flow as the command runs it: the factors from the dialog, then each selected
// load changed through the controller in one step.
TEST_F(LoadScaleDialogTest, ScaleTheSelectedLoadsByTwo)
{
    // The node goes into the model before the loads that refer to it.
    auto* node = new CNode(0, 0, 0);
    ASSERT_TRUE(theController.add(node));
    // One load of each sign: with M = 2 and A = 0, -3 becomes -6 and 4 becomes 8.
    for (double v : {-3.0, 4.0}) {
        auto* load = nodal(nlLoad, edY, false);
        load->node(node);
        load->magnitude(v, 0);
        load->loadCase(lc);
        ASSERT_TRUE(theController.add(lc, load, nullptr));
    }
    // The selection has to be made before the dialog opens, because it decides whether A is
    // enabled.
    lc->selectAllLoads(true);
    EXPECT_EQ(run([&](QDialog& d) {
                  EXPECT_TRUE(CDlgItems::isEnabled(&d, S::IDC_ADD)) << "two forces: A in force";
                  EXPECT_TRUE(CDlgItems::type(&d, S::IDC_FACTOR, "2"));
                  EXPECT_TRUE(CDlgItems::click(&d, IDOK));
              }),
              IDOK);
    {
        theController.startGroupChange(QStringLiteral("Scale Loads"));
        // Indices start at 1, and the argument true limits both the count and the lookup to
        // selected loads.
        for (int i = 1; i <= lc->nodalLoads(true); ++i) {
            CNodalLoad* load = lc->nodalLoad(i, true);
            // The scaling is done on a copy, and modify() receives the untouched load together
            // with the changed one. Scaling the load in place would leave no old magnitude for
            // undo to return to.
            CNodalLoad scaled(*load);
            ASSERT_TRUE(scaled.scaleMagnitude(m, a));
            EXPECT_TRUE(theController.modify(lc, load, &scaled, nullptr));
        }
        theController.endGroupChange();
    }
    EXPECT_DOUBLE_EQ(lc->nodalLoad(1)->magnitude(0), -6.0);
    EXPECT_DOUBLE_EQ(lc->nodalLoad(2)->magnitude(0), 8.0);
    // One undo is enough, because both changes were made between startGroupChange and
    // endGroupChange.
    ASSERT_TRUE(theController.undoLastChange());
    EXPECT_DOUBLE_EQ(lc->nodalLoad(2)->magnitude(0), 4.0);
}
