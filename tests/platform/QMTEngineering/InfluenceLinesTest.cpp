// Influence lines from the engine through the moving-load manager: a unit load (one force unit,
// down) standing at each station of a loaded member, against closed forms.
#include "ProjectBuilder.h"

#include "QMTData/MovingLoadManager.h"
#include "QMTEngineering/InfluenceLines.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace enginetest;

namespace {

struct InfluenceRun : ProjectFixture
{
    void SetUp() override
    {
        ProjectFixture::SetUp();
        theStructure.setType(esPlaneFrame);
        theMovingLoadManager.clear();
        theMovingLoadManager.setSteppingPoints(9);
    }
    void TearDown() override
    {
        theMovingLoadManager.clear();
        ProjectFixture::TearDown();
    }
    static CInfluenceLines* source() { return dynamic_cast<CInfluenceLines*>(CMovingLoadManager::influenceSource()); }
    const CMovingLoadManager& m = theMovingLoadManager;
};

} // namespace

// A simply supported span: with the load at x, the midspan moment is x / 2 up to midspan (a
// triangle peaking at L / 4), the left reaction 1 - x / L; the quarter-point shear jumps by one
// where the load passes it.
TEST_F(InfluenceRun, SimpleSpanAgainstClosedForms)
{
    const double L = 240.0;
    CNode* a = node(0, 0, 0, edX | edY);
    CNode* b = node(L, 0, 0, edY);
    CMember* beam = member(a, b);
    ASSERT_NE(source(), nullptr);
    CMovingLoadManager::InfluenceScope scope({beam});
    const int before = source()->analyses();
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        const double x = L * (k - 1) / 8.0;
        EXPECT_NEAR(m.memberForceInfluence(beam, L / 2, edRZ, beam, k), x <= L / 2 ? x / 2 : (L - x) / 2, 1e-9 * L);
        EXPECT_NEAR(m.nodalForceInfluence(a, edY, beam, k), 1.0 - x / L, 1e-9);
        EXPECT_NEAR(m.nodalForceInfluence(b, edY, beam, k), x / L, 1e-9);
        EXPECT_NEAR(m.nodalForceInfluence(a, edX, beam, k), 0.0, 1e-9);
        // The midspan sags under the load (down: negative).
        EXPECT_LE(m.nodalDisplacementInfluence(b, edY, beam, k), 1e-12);
        EXPECT_LE(m.memberDisplacementInfluence(beam, L / 2, edY, beam, k), 1e-12);
    }
    EXPECT_NEAR(m.memberForceInfluence(beam, L / 2, edRZ, beam, 5), L / 4, 1e-9 * L);
    // Every answer came from the one analysis of the scope.
    EXPECT_EQ(source()->analyses(), before);
    // The midspan deflection with the load at midspan: L^3 / (48 E I).
    EXPECT_NEAR(m.memberDisplacementInfluence(beam, L / 2, edY, beam, 5), -L * L * L / (48 * kE * 100.0),
                1e-6 * L * L * L / (48 * kE * 100.0));
    EXPECT_NEAR(m.memberDisplacementInfluence(beam, L / 2, edY, beam, 5, true), L * L * L / (48 * kE * 100.0),
                1e-6 * L * L * L / (48 * kE * 100.0));
}

// A cantilever: the tip deflection with the load at x from the root is x^2 (3 L - x) / (6 E I);
// the root reaction is the load wherever it stands.
TEST_F(InfluenceRun, CantileverTipDeflection)
{
    const double L = 120.0, I = 100.0;
    CNode* root = node(0, 0, 0, edAll);
    CNode* tip = node(L, 0, 0);
    CMember* beam = member(root, tip);
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        const double x = L * (k - 1) / 8.0;
        const double expected = -x * x * (3 * L - x) / (6 * kE * I);
        EXPECT_NEAR(m.nodalDisplacementInfluence(tip, edY, beam, k), expected, 1e-6 * L * L * L / (3 * kE * I));
        EXPECT_NEAR(m.nodalForceInfluence(root, edY, beam, k), 1.0, 1e-9);
        EXPECT_NEAR(m.nodalForceInfluence(root, edRZ, beam, k), x, 1e-9 * L);
    }
}

// What cannot be answered is NaN: no station of that number, a member or node that is not in the
// model, a node where none is asked.
TEST_F(InfluenceRun, WhatCannotBeAnsweredIsNaN)
{
    const double L = 240.0;
    CNode* a = node(0, 0, 0, edX | edY);
    CNode* b = node(L, 0, 0, edY);
    CMember* beam = member(a, b);
    CMovingLoadManager::InfluenceScope scope;
    EXPECT_TRUE(std::isnan(m.nodalForceInfluence(a, edY, beam, 0)));
    EXPECT_TRUE(std::isnan(m.nodalForceInfluence(a, edY, beam, 10)));
    EXPECT_TRUE(std::isnan(m.nodalForceInfluence(nullptr, edY, beam, 1)));
    EXPECT_TRUE(std::isnan(m.memberForceInfluence(beam, 0.0, edRZ, nullptr, 1)));
    EXPECT_TRUE(std::isnan(m.memberForceInfluence(beam, 0.0, 3, beam, 1))); // no such direction
    CNode* loose = new CNode(0, 100, 0);
    EXPECT_TRUE(std::isnan(m.nodalForceInfluence(loose, edY, beam, 1)));
    delete loose;
    // A structure that cannot stand: nothing.
    b->supportState(0);
    CMovingLoadManager::InfluenceScope again;
    EXPECT_TRUE(std::isnan(m.nodalForceInfluence(a, edY, beam, 1)));
}

// One station per member: the load stands at the member's start.
TEST_F(InfluenceRun, OneStationStandsAtTheStart)
{
    theMovingLoadManager.setSteppingPoints(1);
    CNode* a = node(0, 0, 0, edX | edY);
    CNode* b = node(240, 0, 0, edY);
    CMember* beam = member(a, b);
    CMovingLoadManager::InfluenceScope scope;
    EXPECT_NEAR(m.nodalForceInfluence(a, edY, beam, 1), 1.0, 1e-9);
    EXPECT_TRUE(std::isnan(m.nodalForceInfluence(a, edY, beam, 2)));
}
