// Result stations chosen per member, and the rotations of the member axis at the stations.
#include "FeaTestModels.h"

using namespace featest;

namespace {

// A cantilever along X fixed at x = 0 under a tip force along -Y (bending about local z) and a
// tip force along +Z (bending about local y), with a rigid zone at its root.
TEST(StationResults, RotationsAlongACantileverFollowTheElasticLine)
{
    const double L = 120.0, P = 2.0, Q = 1.5, a = 12.0;
    Model m;
    const int fixed = addNode(m, 0, 0, 0, Model::kAllDirections);
    const int tip = addNode(m, L, 0, 0);
    const int b = addMember(m, fixed, tip);
    m.members[b].rigidZone1 = a;
    Model::LoadCase& lc = addCase(m);
    lc.nodalLoads.push_back(nodalLoad(tip, 1, -P));
    lc.nodalLoads.push_back(nodalLoad(tip, 2, Q));
    CLinearStaticAnalysis::Options o;
    o.memberStationCounts = {7};
    CLinearStaticAnalysis analysis(m, o);
    ASSERT_EQ(analysis.run(), TASK_SUCCESS);
    const CAnalysisResults& r = analysis.results();
    ASSERT_EQ(r.stationCount(b), 7);
    const double Lf = L - a;
    const double EIz = kE * 100.0, EIy = kE * 50.0;
    for (int k = 0; k < 7; ++k) {
        const double x = r.stationPosition(b, k);
        const double s = std::max(0.0, x - a); // from the end of the rigid zone
        const Eigen::Vector3d t = r.memberRotation(0, b, k);
        // v' = -P s (2 Lf - s) / (2 EIz) = rz; w' = Q s (2 Lf - s) / (2 EIy) = -ry.
        EXPECT_TRUE(close(t.z(), -P * s * (2 * Lf - s) / (2 * EIz), 1e-6)) << "station " << k;
        EXPECT_TRUE(close(t.y(), -Q * s * (2 * Lf - s) / (2 * EIy), 1e-6)) << "station " << k;
        EXPECT_TRUE(close(t.x(), 0.0, 1e-6));
    }
    // The tip rotation is the node's own.
    EXPECT_TRUE(close(r.memberRotation(0, b, 6).z(), r.displacement(0, tip)(5)));
}

TEST(StationResults, EachMemberGetsItsOwnStationsAndTrussesTurnAsTheirChord)
{
    Model m;
    m.activeDirections = Model::DX | Model::DY;
    const int n1 = addNode(m, 0, 0, 0, Model::DX | Model::DY);
    const int n2 = addNode(m, 100, 0, 0, Model::DY);
    const int n3 = addNode(m, 50, 50, 0);
    const int bottom = addMember(m, n1, n2);
    const int left = addMember(m, n1, n3);
    const int right = addMember(m, n3, n2);
    for (auto& mb : m.members)
        mb.truss = true;
    Model::LoadCase& lc = addCase(m);
    lc.nodalLoads.push_back(nodalLoad(n3, 0, 10.0));
    CLinearStaticAnalysis::Options o;
    o.memberStationCounts = {3, 5, 2};
    CLinearStaticAnalysis analysis(m, o);
    ASSERT_EQ(analysis.run(), TASK_SUCCESS);
    const CAnalysisResults& r = analysis.results();
    EXPECT_EQ(r.stationCount(bottom), 3);
    EXPECT_EQ(r.stationCount(left), 5);
    EXPECT_EQ(r.stationCount(right), 2);
    EXPECT_TRUE(close(r.stationPosition(left, 4), std::sqrt(5000.0)));
    // The left member turns as the line between its nodes does.
    const Eigen::Vector3d d3 = r.displacement(0, n3).head<3>();
    const Eigen::Vector3d axis = Eigen::Vector3d(50, 50, 0).normalized();
    const Eigen::Vector3d normal = Eigen::Vector3d(-1, 1, 0).normalized();
    const double chord = d3.dot(normal) / std::sqrt(5000.0);
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(close(r.memberRotation(0, left, k).z(), chord, 1e-9)) << k;
    EXPECT_TRUE(close(r.memberDisplacement(0, left, 4).x(), d3.dot(axis)));
}

} // namespace

namespace {

// A model may have no load case at all (every case of the project is left out).
TEST(StationResults, AModelWithoutLoadCasesSolvesToNoResults)
{
    Model m;
    const int a = addNode(m, 0, 0, 0, Model::kAllDirections);
    addMember(m, a, addNode(m, 100, 0, 0));
    CLinearStaticAnalysis analysis(m);
    EXPECT_EQ(analysis.run(), TASK_SUCCESS);
    EXPECT_EQ(analysis.results().caseCount(), 0);
    EXPECT_EQ(analysis.results().stationCount(0), 11);
}

} // namespace
