// Soil springs made by the generator, analysed: a plate pressed on the face that touches the soil
// rests on them, and its bearing pressure is the load over the plate's area.
#include "shell/ShellTestSupport.h"

#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/Project.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultTypes.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Spring.h"
#include "QMTEngineering/AnalysisEngine.h"
#include "tools/SoilSpringGenerator.h"

namespace {

using SoilSpringAnalysis = bvtest::CommandTest;

// A 120 in square plate in the X-Y plane (normal +Z), held in its plane, on soil springs of 0.2
// kip/in³ (720 kip/in at each corner) on one face, with a force P at each corner pressing it onto
// that face: each spring takes P, the plate sinks P / 720 into the soil and the bearing pressure
// is 4 P over the plate's 14,400 in².
TEST_F(SoilSpringAnalysis, APlatePressedOntoTheSoilRestsOnItsSprings)
{
    const struct
    {
        const char* what;
        bool plusZ;
        double push; // the direction of the forces along Z
    } cases[] = {
        {"soil under the -z face", false, -1},
        {"soil over the +z face", true, 1},
    };
    const double P = 3.6;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        theController.resetNewProject();
        theController.newProjectSetup(true);
        theStructure.setType(esSpaceFrame);
        ResetSoilSpringSettings();
        SoilSpringSettings().plusZ = c.plusZ;

        CNode* corner[4];
        const double xy[4][2] = {{0, 0}, {120, 0}, {120, 120}, {0, 120}};
        for (int k = 0; k < 4; ++k) {
            corner[k] = new CNode(xy[k][0], xy[k][1], 0);
            corner[k]->supportState(edX | edY | edRZ);
            ASSERT_TRUE(theModel.add(corner[k]));
        }
        auto* plate = new CPlanar(corner[0], corner[1], corner[2], corner[3]);
        ASSERT_TRUE(theModel.add(plate));
        plate->select();
        GenerateSoilSprings();
        ASSERT_EQ(theModel.elements(eeSpring, EScope::All).size(), 4);

        auto* lc = new CServiceCase(QStringLiteral("Pressed"));
        ASSERT_TRUE(theProject.add(lc));
        for (CNode* n : corner) {
            auto* load = new CNodalLoad;
            load->node(n);
            load->type(nlLoad);
            load->direction(edZ);
            load->magnitude(c.push * P, 0);
            ASSERT_TRUE(lc->add(load));
        }
        ASSERT_EQ(theEngine.batchAnalyze(false, false), TASK_SUCCESS);
        const CResultCase* rc = lc->resultCase(kFirstOrderResultTime);
        ASSERT_TRUE(rc && rc->isValid());
        for (int k = 0; k < 4; ++k) {
            const CResult* r = rc->result(corner[k]);
            ASSERT_NE(r, nullptr);
            EXPECT_NEAR(r->displacement(edZ, 0), c.push * P / 720, 1e-9) << "corner " << k + 1;
        }
        for (CElement* e : theModel.elements(eeSpring, EScope::All)) {
            const CResult* r = rc->result(e);
            ASSERT_NE(r, nullptr);
            EXPECT_NEAR(r->force(1, 0), -P, 1e-9) << "the soil is pressed";
        }
        ASSERT_TRUE(rc->hasBearingPressures());
        const CResult* onPlate = rc->result(plate);
        ASSERT_NE(onPlate, nullptr);
        for (int corner = 0; corner < 4; ++corner)
            EXPECT_NEAR(onPlate->bearingPressure(corner), 4 * P / 14400, 1e-12) << "corner " << corner + 1;
    }
    ResetSoilSpringSettings();
}

} // namespace
