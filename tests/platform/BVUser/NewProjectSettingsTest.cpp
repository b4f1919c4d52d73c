// A new project takes the preferences of the Project, Analysis and Design pages: axes, static
// analysis type, automatic mode shapes, the service cases it starts with and its automatic
// design, stress-check and connection groups. A table: setting changed, new project started,
// what the project shows.
#include "ControllerTestSupport.h"

#include "QMTData/Ini.h"
#include "QMTData/LoadCase.h"
#include "QMTData/ServiceCase.h"

#include <functional>

namespace {

using bvtest::ControllerFixture;

// The settings in ini are shared by the whole test program, so this fixture keeps a copy and puts
// it back after each test. The same copy is the clean starting point for each row of the table.
class NewProjectSettings : public ControllerFixture
{
protected:
    void SetUp() override
    {
        // Taken before the base set-up runs, so nothing that set-up might change in ini gets into
        // the copy.
        saved = ini;
        ControllerFixture::SetUp();
    }
    void TearDown() override
    {
        ini = saved;
        // The last row leaves a plane frame behind; the type goes back to space frame so that a
        // later test does not inherit it.
        theStructure.setType(esSpaceFrame);
        ControllerFixture::TearDown();
    }
    // The service cases of the open project, by name, with their load sources.
    static QStringList cases()
    {
        QStringList out;
        // Load cases are numbered from 1, so the count itself is a valid number and the loop
        // includes it. The cast relies on lcService yielding service cases alone.
        for (int i = 1; i <= theProject.loadCases(lcService); ++i) {
            const auto* lc = static_cast<const CServiceCase*>(theProject.loadCase(lcService, i));
            out << QStringLiteral("%1=%2").arg(lc->name()).arg(lc->loadSource());
        }
        return out;
    }
    CIni saved;
};

TEST_F(NewProjectSettings, EachSettingShowsInTheNextNewProject)
{
    // One row of the table. The setting text labels a failure, change edits the preferences before
    // the project is opened, structure is set between opening and set-up, and seen holds the
    // checks made afterwards.
    struct Row
    {
        const char* setting;
        ETStructure structure;
        std::function<void(CIni&)> change;
        std::function<void()> seen;
    };
    // Bound once, before the first project is opened, and read by the checks of all rows. This
    // relies on theProject keeping the same criteria object when a new project starts.
    const CDesignCriteria& c = theProject.designCriteria();
    // The change functions capture nothing and work on the settings passed in; the checks capture
    // c by reference, so they read the values as they are when the row runs.
    const Row rows[] = {
        {"defaults", esSpaceFrame, [](CIni&) {},
         [&] {
             // The axes count from 0, as the rows below show: 0 is X, 1 is Y and 2 is Z. An
             // untouched new project therefore has Y up.
             EXPECT_EQ(c.getVerticalDirection(), 1);
             EXPECT_EQ(c.getNorthAxis(), ndPlusZ);
             EXPECT_EQ(c.staticAnalysisType(), saFirstOrder);
             EXPECT_FALSE(theProject.wantAutoModeShapes());
             EXPECT_TRUE(cases().isEmpty());
             EXPECT_TRUE(c.autoCreateDesignGroups());
             EXPECT_FALSE(c.autoCreateStressCheckGroups());
             EXPECT_FALSE(c.autoCreateConnectionGroups());
         }},
        {"automatic groups off, stress checks and connections on", esSpaceFrame,
         [](CIni& s) {
             // Each of the three switches gets the opposite of its default from the first row, so
             // a setting that is not passed on shows up. The stress-check switch sits in the
             // design settings, the other two in the data settings.
             s.data().autoDesignGroups = false;
             s.design().stressCheckGroups = true;
             s.data().autoConnectionGroups = true;
         },
         [&] {
             EXPECT_FALSE(c.autoCreateDesignGroups());
             EXPECT_TRUE(c.autoCreateStressCheckGroups());
             EXPECT_TRUE(c.autoCreateConnectionGroups());
         }},
        {"vertical Z, north -Y", esSpaceFrame,
         [](CIni& s) {
             // North is a signed direction and not an axis number: 3 comes out as -Y here, and 4
             // as +Z in the next row.
             s.data().verticalAxis = 2;
             s.data().northDirection = 3;
         },
         [&] {
             EXPECT_EQ(c.getVerticalDirection(), 2);
             EXPECT_EQ(c.getNorthAxis(), ndMinusY);
         }},
        {"vertical X, north +Z", esSpaceFrame,
         [](CIni& s) {
             s.data().verticalAxis = 0;
             s.data().northDirection = 4;
         },
         [&] {
             EXPECT_EQ(c.getVerticalDirection(), 0);
             EXPECT_EQ(c.getNorthAxis(), ndPlusZ);
         }},
        {"P-delta", esSpaceFrame, [](CIni& s) { s.analysis().staticAnalysisType = 1; },
         [&] { EXPECT_EQ(c.staticAnalysisType(), saPDelta); }},
        {"second order", esSpaceFrame, [](CIni& s) { s.analysis().staticAnalysisType = 2; },
         [&] { EXPECT_EQ(c.staticAnalysisType(), saSecondOrder); }},
        {"12 mode shapes", esSpaceFrame,
         [](CIni& s) {
             s.desktop().calculateModeShapes = true;
             s.desktop().modeShapes = 12;
         },
         [&] {
             EXPECT_TRUE(theProject.wantAutoModeShapes());
             EXPECT_EQ(theProject.autoModeShapeCount(), 12);
         }},
        {"mode shapes off keeps the count out", esSpaceFrame,
         [](CIni& s) {
             s.desktop().calculateModeShapes = false;
             // The same count as in the row before, but with the switch off: the project must
             // report 0 and not the 12 left in the settings.
             s.desktop().modeShapes = 12;
         },
         [&] {
             EXPECT_FALSE(theProject.wantAutoModeShapes());
             EXPECT_EQ(theProject.autoModeShapeCount(), 0);
         }},
        {"dead and live", esSpaceFrame, [](CIni& s) { s.desktop().generateServiceCases = 1; },
         [&] {
             // The number after each name is the load source: 0 for dead and 1 for live.
             EXPECT_EQ(cases(), QStringList({"Dead Load=0", "Live Load=1"}));
             const auto* dead = static_cast<const CServiceCase*>(theProject.loadCase(lcService, 1));
             EXPECT_EQ(dead->selfWeight(), swVertical);
             // The factor is asked by axis number, so 1 is Y, the default vertical, and -1.0 makes
             // the weight act downwards. The live case must carry no self weight, or it would
             // count twice.
             EXPECT_EQ(dead->selfWeightFactor(1), -1.0);
             EXPECT_EQ(static_cast<const CServiceCase*>(theProject.loadCase(lcService, 2))->selfWeight(), swNone);
         }},
        {"dead, live and wind, Y up", esSpaceFrame, [](CIni& s) { s.desktop().generateServiceCases = 2; },
         [&] {
             // With Y up the horizontal axes are X and Z, so the sources jump from 11 to 14; 12
             // and 13 belong to the Y directions, which the next row shows.
             EXPECT_EQ(
                 cases(),
                 QStringList({"Dead Load=0", "Live Load=1", "Wind +X=10", "Wind -X=11", "Wind +Z=14", "Wind -Z=15"}));
         }},
        {"wind with skewed cases, Z up", esSpaceFrame,
         [](CIni& s) {
             // Z up makes X and Y the horizontal axes, and the skewed cases add their four sign
             // combinations as sources 16 to 19. North changes too, since the default +Z would lie
             // along the new vertical axis.
             s.desktop().generateServiceCases = 2;
             s.data().skewedWindCases = true;
             s.data().verticalAxis = 2;
             s.data().northDirection = 0;
         },
         [&] {
             EXPECT_EQ(cases(),
                       QStringList({"Dead Load=0", "Live Load=1", "Wind +X=10", "Wind -X=11", "Wind +Y=12",
                                    "Wind -Y=13", "Skewed Wind +X+Y=16", "Skewed Wind +X-Y=17", "Skewed Wind -X+Y=18",
                                    "Skewed Wind -X-Y=19"}));
             // The self weight follows the vertical axis: the factor now sits at 2, not at 1 as
             // with Y up.
             EXPECT_EQ(static_cast<const CServiceCase*>(theProject.loadCase(lcService, 1))->selfWeightFactor(2), -1.0);
         }},
        {"seismic too", esSpaceFrame, [](CIni& s) { s.desktop().generateServiceCases = 3; },
         [&] {
             // Level 3 adds to the cases of level 2. Each seismic source is the wind source of the
             // same direction plus 18, so +X goes from 10 to 28 and -Z from 15 to 33.
             EXPECT_EQ(cases(),
                       QStringList({"Dead Load=0", "Live Load=1", "Wind +X=10", "Wind -X=11", "Wind +Z=14",
                                    "Wind -Z=15", "Seismic +X=28", "Seismic -X=29", "Seismic +Z=32", "Seismic -Z=33"}));
         }},
        {"a plane frame only loads across its plane's horizontal", esPlaneFrame,
         [](CIni& s) {
             // The same level gives ten cases in a space frame. Here the four Z cases drop out,
             // and the skewed switch adds nothing because a skewed load needs a second horizontal
             // axis.
             s.desktop().generateServiceCases = 3;
             s.data().skewedWindCases = true;
         },
         [&] {
             EXPECT_EQ(cases(),
                       QStringList({"Dead Load=0", "Live Load=1", "Wind +X=10", "Wind -X=11", "Seismic +X=28",
                                    "Seismic -X=29"}));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.setting);
        // Each row starts again from the saved settings, so a change made by one row cannot reach
        // the next.
        ini = saved;
        row.change(ini);
        theController.openNewProject();
        // The type has to be set after the project is opened and before the set-up, because the
        // set-up chooses the load cases by the type it finds.
        theStructure.setType(row.structure);
        theController.newProjectSetup(false);
        row.seen();
        // The set-up is part of starting the project: nothing to save, nothing to undo.
        EXPECT_TRUE(theController.isProjectSaved());
        EXPECT_TRUE(theController.undoMenu().isEmpty());
    }
}

} // namespace
