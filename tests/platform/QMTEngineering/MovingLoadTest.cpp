// Moving loads end to end: a truck stepped along a path of members, a result case per position
// with the envelope over them, against influence lines and envelope peaks worked by hand.
#include "ProjectBuilder.h"

#include "QMTData/MovingLoad.h"
#include "QMTData/MovingLoadManager.h"
#include "QMTData/Truck.h"

#include <gtest/gtest.h>

using namespace enginetest;

namespace {

struct MovingLoadRun : ProjectFixture
{
    void SetUp() override
    {
        ProjectFixture::SetUp();
        theStructure.setType(esPlaneFrame);
        theMovingLoadManager.clear();
        theMovingLoadManager.setSteppingPoints(20);
    }
    void TearDown() override
    {
        theMovingLoadManager.clear();
        ProjectFixture::TearDown();
    }

    // A continuous beam along X over spans of length L, each of `parts` members, pinned at its
    // first support and on rollers at the others; returns its members in order.
    std::vector<CMember*> beam(int spans, int parts, double L)
    {
        std::vector<CMember*> members;
        CNode* last = node(0, 0, 0, edX | edY);
        for (int s = 0; s < spans; ++s)
            for (int p = 1; p <= parts; ++p) {
                CNode* n = node(L * s + L * p / parts, 0, 0, p == parts ? edY : 0);
                members.push_back(member(last, n, 10.0, 50.0, 100.0, 20.0));
                last = n;
            }
        return members;
    }
    // A moving-load case of a one-axle truck of weight P (downwards) along the members.
    CServiceCase* truckCase(const std::vector<CMember*>& path, double P, bool reversible, double lane = 0.0)
    {
        CServiceCase* sc = serviceCase("Truck");
        CTruck truck(trUser);
        truck.name(QStringLiteral("One axle"));
        truck.addAxleLoad(-P, 0.0);
        truck.uniformLoad(lane);
        for (CMember* m : path) {
            auto* ml = new CMovingLoad(QStringLiteral("Truck"), *m, edY);
            ml->setTruck(truck);
            ml->setReversible(reversible);
            EXPECT_TRUE(sc->add(ml));
        }
        return sc;
    }
    static double moment(const CResultCase* rc, const CMember* m, bool atEnd)
    {
        const CResult* r = rc->result(m);
        return r->force(edRZ, atEnd ? r->locations() : 1);
    }
};

} // namespace

// A simply supported span L under a load P: the moment at midspan, with the load at x from the
// left support, is P x / 2 up to midspan (the influence line), and its largest is P L / 4.
TEST_F(MovingLoadRun, SimpleSpanInfluenceLineAndPeakMoment)
{
    const double L = 240.0, P = 10.0;
    const std::vector<CMember*> members = beam(1, 4, L);
    CServiceCase* sc = truckCase(members, P, false);
    EXPECT_TRUE(engine.isAnalysisNeeded());
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    EXPECT_FALSE(engine.isAnalysisNeeded());
    // 20 stepping points on each of 4 members, and the end of the path.
    ASSERT_EQ(sc->results().count(false), 81);
    for (int k : {1, 11, 21, 31, 41}) {
        SCOPED_TRACE(k);
        const double x = L / 80.0 * (k - 1);
        const CResultCase* rc = sc->results().at(k);
        ASSERT_TRUE(rc && rc->isValid());
        EXPECT_NEAR(moment(rc, members[1], true), P * x / 2.0, 1e-6 * P * L);
        // The load is the whole applied force.
        EXPECT_NEAR(rc->reactionResultant(edY), P, 1e-9 * P);
    }
    const CResultCase* high = sc->resultCase(kEnvelopeMaxResultTime);
    const CResultCase* low = sc->resultCase(kEnvelopeMinResultTime);
    ASSERT_TRUE(high && high->isValid() && low && low->isValid());
    EXPECT_NEAR(moment(high, members[1], true), P * L / 4.0, 1e-6 * P * L);
    EXPECT_NEAR(moment(low, members[1], true), 0.0, 1e-6 * P * L);

    // Reversible: the way back as well, twice the positions; the envelope stays.
    sc->movingLoad(1)->setReversible(true);
    for (int i = 1; CMovingLoad* ml = sc->movingLoad(i); ++i)
        ml->setReversible(true);
    sc->results().invalidate();
    ASSERT_EQ(analyze(), TASK_SUCCESS);
    EXPECT_EQ(sc->results().count(false), 162);
    EXPECT_NEAR(moment(sc->resultCase(kEnvelopeMaxResultTime), members[1], true), P * L / 4.0, 1e-6 * P * L);
}

// Two equal spans L under one load P: the largest sagging moment is 0.2075 P L (load at 0.4325 L
// in a span), the largest hogging moment over the middle support -0.0962 P L (load at 0.5774 L).
TEST_F(MovingLoadRun, TwoSpanBeamMomentEnvelopePeaks)
{
    const double L = 300.0, P = 20.0;
    const std::vector<CMember*> members = beam(2, 10, L);
    CServiceCase* sc = truckCase(members, P, false);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();
    const CResultCase* high = sc->resultCase(kEnvelopeMaxResultTime);
    const CResultCase* low = sc->resultCase(kEnvelopeMinResultTime);
    ASSERT_TRUE(high && high->isValid() && low && low->isValid());
    double sagging = 0.0, hogging = 0.0;
    for (CMember* m : members) {
        const CResult* hi = high->result(m);
        const CResult* lo = low->result(m);
        for (int k = 1; k <= hi->locations(); ++k) {
            sagging = std::max(sagging, hi->force(edRZ, k));
            hogging = std::min(hogging, lo->force(edRZ, k));
        }
    }
    EXPECT_NEAR(sagging / (P * L), 0.2075, 0.2075 * 0.01);
    EXPECT_NEAR(hogging / (P * L), -0.0962, 0.0962 * 0.01);
    EXPECT_NEAR(moment(low, members[9], true) / (P * L), -0.0962, 0.0962 * 0.01);
}
