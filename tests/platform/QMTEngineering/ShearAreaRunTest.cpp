// The analysis preference for member shear deformations: with it on, a project's members deform
// in shear by their sections' shear areas; with it off, or where a section has no shear area,
// they do not.
#include "ProjectBuilder.h"

#include "QMTData/Ini.h"

using namespace enginetest;

namespace {

struct ShearRow
{
    const char* name;
    bool preference;
    double Ay, Az; // the section's shear areas
    int structure; // esPlaneFrame or esSpaceFrame
};

void PrintTo(const ShearRow& c, std::ostream* os)
{
    *os << c.name;
}

class ShearAreaRun : public ProjectFixture, public ::testing::WithParamInterface<ShearRow>
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        m_kept = ini.desktop().shearDeformation;
    }
    void TearDown() override
    {
        ini.desktop().shearDeformation = m_kept;
        ProjectFixture::TearDown();
    }
    bool m_kept = false;
};

} // namespace

// A cantilever of a section with shear areas under a tip force along -Y (and along +Z in a space
// frame): the tip moves PL^3 / (3 EI), plus P L / (G As) when the preference is on and the
// section has that shear area.
TEST_P(ShearAreaRun, CantileverTipDeflection)
{
    const ShearRow& row = GetParam();
    ini.desktop().shearDeformation = row.preference;
    theStructure.setType(ETStructure(row.structure));
    const double L = 60.0, P = 2.0, Pz = 1.5, EIz = kE * 100.0, EIy = kE * 50.0;
    const auto [root, tip, m, lc] = cantilever(L, P);
    CProperty p;
    p.setValues(10.0, row.Ay, row.Az, 20.0, 50.0, 100.0, 10.0, 6.0);
    m->property(p, 1);
    const bool space = row.structure == esSpaceFrame;
    if (space)
        nodalLoad(lc, tip, edZ, Pz);
    ASSERT_EQ(analyze(), TASK_SUCCESS) << diagnostics().join('\n').toStdString();

    const double G = m->material().shearModulus();
    const double shearY = row.preference && row.Ay > 0.0 ? -P * L / (G * row.Ay) : 0.0;
    EXPECT_TRUE(close(result(lc, tip)->displacement(edY, 0), -P * L * L * L / (3 * EIz) + shearY));
    EXPECT_TRUE(close(result(lc, tip)->displacement(edRZ, 0), -P * L * L / (2 * EIz)));
    if (space) {
        const double shearZ = row.preference && row.Az > 0.0 ? Pz * L / (G * row.Az) : 0.0;
        EXPECT_TRUE(close(result(lc, tip)->displacement(edZ, 0), Pz * L * L * L / (3 * EIy) + shearZ));
    }
    EXPECT_TRUE(close(result(lc, root)->force(edRZ, 0), P * L));
}

INSTANTIATE_TEST_SUITE_P(Preference, ShearAreaRun,
                         ::testing::Values(ShearRow{"OnPlane", true, 4.0, 6.0, esPlaneFrame},
                                           ShearRow{"OffPlane", false, 4.0, 6.0, esPlaneFrame},
                                           ShearRow{"OnSpace", true, 4.0, 6.0, esSpaceFrame},
                                           ShearRow{"OffSpace", false, 4.0, 6.0, esSpaceFrame},
                                           ShearRow{"OnNoShearAreaY", true, 0.0, 6.0, esSpaceFrame},
                                           ShearRow{"OnNoShearAreas", true, 0.0, 0.0, esSpaceFrame}),
                         [](const ::testing::TestParamInfo<ShearRow>& info) { return info.param.name; });
