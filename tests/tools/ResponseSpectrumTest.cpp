// Design spectra of the response spectrum generator against worked values of IBC 2003/2006 and
// UBC 1997: site coefficients, near-source factors, seismic coefficients and the curve's points.
#include "tools/ResponseSpectrum.h"

#include <gtest/gtest.h>

namespace {

TEST(ResponseSpectrum, InterpolationIsLinearAndAveragesAnEmptyInterval)
{
    // The arguments are x1, x2, y1, y2, x: 1.5 + (1.2 - 1.5) * (3 - 2) / (5 - 2) = 1.4.
    EXPECT_DOUBLE_EQ(InterpolateLinear(2, 5, 1.5, 1.2, 3), 1.4);
    EXPECT_DOUBLE_EQ(InterpolateLinear(0, 1, 0, 10, 1.5), 15); // beyond the interval: extended
    // A width of zero would divide by zero, so the mean (1 + 2) / 2 is returned and x = 7 is
    // ignored; a reversed interval is treated alike.
    EXPECT_DOUBLE_EQ(InterpolateLinear(3, 3, 1, 2, 7), 1.5);
    EXPECT_DOUBLE_EQ(InterpolateLinear(4, 3, 1, 2, 7), 1.5);
}

TEST(ResponseSpectrum, IbcSiteCoefficientsFollowTheTablesHeldAtTheEnds)
{
    struct Case
    {
        const char* what;
        int siteClass;
        double Ss, S1, Fa, Fv;
    };
    // InterpolateLinear extends beyond its interval, so the lookups must hold the end values
    // themselves: class E gives 0.9 for Ss = 2.0 and 2.5 for Ss = 0.1.
    const Case cases[] = {
        {"class A, first values", 0, 0.25, 0.1, 0.8, 0.8},
        {"class D, between columns", 3, 0.6, 0.25, 1.32, 1.9},
        {"class C, Ss on a column", 2, 0.5, 0.3, 1.2, 1.5},
        {"class E, beyond the last columns", 4, 2.0, 0.9, 0.9, 2.4},
        {"class E, below the first columns", 4, 0.1, 0.05, 2.5, 3.5},
        {"class B", 1, 0.9, 0.45, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(IbcFa(c.siteClass, c.Ss), c.Fa, 1e-12);
        EXPECT_NEAR(IbcFv(c.siteClass, c.S1), c.Fv, 1e-12);
    }
}

TEST(ResponseSpectrum, IbcCoefficientsOfClassesAAndD)
{
    // SDS = 2/3 * 0.8 * 0.25 = 0.133 and SD1 = 2/3 * 0.8 * 0.1 = 0.053, so Ts = SD1 / SDS = 0.4
    // and T0 = 0.2 * Ts = 0.08.
    const SIbcSpectrum a = IbcSpectrum(0, 0.25, 0.1);
    EXPECT_NEAR(a.SDS, 0.133, 5e-4);
    EXPECT_NEAR(a.SD1, 0.053, 5e-4);
    EXPECT_NEAR(a.T0, 0.080, 5e-4);
    EXPECT_NEAR(a.Ts, 0.400, 5e-4);

    const SIbcSpectrum d = IbcSpectrum(3, 0.6, 0.25);
    EXPECT_NEAR(d.Fa, 1.32, 1e-12);
    EXPECT_NEAR(d.Fv, 1.9, 1e-12);
    EXPECT_NEAR(d.SMS, 0.792, 1e-12);
    EXPECT_NEAR(d.SDS, 0.528, 1e-12);
    EXPECT_NEAR(d.SD1, 0.3167, 5e-5);
    EXPECT_NEAR(d.T0, 0.1199, 5e-5);
    EXPECT_NEAR(d.Ts, 0.5997, 5e-5);

    // No short-period acceleration: no corner periods.
    const SIbcSpectrum none = IbcSpectrum(3, 0, 0.25);
    // Ts is SD1 / SDS, which has no value for SDS = 0; zeros are expected instead of an infinity.
    EXPECT_EQ(none.SDS, 0);
    EXPECT_EQ(none.T0, 0);
    EXPECT_EQ(none.Ts, 0);
}

TEST(ResponseSpectrum, UbcCoefficientsNearAndFarFromTheSource)
{
    // Zone 4, soil Sd, source A, 3 km.
    const double Na = UbcNa(0, 3), Nv = UbcNv(0, 3);
    // At 3 km, a third of the way from 2 to 5 km, this is the interpolation worked in the first
    // test.
    EXPECT_NEAR(Na, 1.4, 1e-12);
    EXPECT_NEAR(Nv, 1.8667, 5e-5);
    double Ca = 0, Cv = 0;
    UbcCoefficients(UbcZone4, 3, Na, Nv, Ca, Cv);
    // The base values 0.44 and 0.64 are scaled by Na and Nv: 0.44 * 1.4 = 0.616 and 0.64 * 1.8667
    // = 1.1947.
    EXPECT_NEAR(Ca, 0.616, 1e-12);
    EXPECT_NEAR(Cv, 1.1947, 5e-5);
    // 1.1 * Cv / (2.5 * Ca) = 1.1 * 1.1947 / 1.54 = 0.8533.
    EXPECT_NEAR(UbcLeastCutoff(Ca, Cv), 0.8533, 5e-5);

    // Zone 1, soil Sa: the near-source factors do not apply.
    UbcCoefficients(0, 0, 1.5, 2.0, Ca, Cv);
    // Applying the factors passed in would have given 0.09 and 0.12.
    EXPECT_DOUBLE_EQ(Ca, 0.06);
    EXPECT_DOUBLE_EQ(Cv, 0.06);
    EXPECT_NEAR(Cv / (2.5 * Ca), 0.4, 1e-12);
    EXPECT_NEAR(UbcLeastCutoff(Ca, Cv), 0.44, 1e-12);

    // The factors are held beyond their distances.
    struct Case
    {
        int source;
        double km, Na, Nv;
    };
    const Case cases[] = {
        {0, 1, 1.5, 2.0}, {0, 12.5, 1.0, 1.1}, {0, 20, 1.0, 1.0}, {1, 7.5, 1.0, 1.1}, {2, 2, 1.0, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.km);
        EXPECT_NEAR(UbcNa(c.source, c.km), c.Na, 1e-12);
        EXPECT_NEAR(UbcNv(c.source, c.km), c.Nv, 1e-12);
    }
}

TEST(ResponseSpectrum, TheCurveRisesStaysAndFallsToTheCutoff)
{
    const SIbcSpectrum a = IbcSpectrum(0, 0.25, 0.1);
    std::vector<double> t, sa;
    BuildSpectrumCurve(0.4 * a.SDS, a.SDS, a.T0, a.Ts, a.SD1, 3.0, 10, t, sa);
    // Three corner points plus one point for each of the 10 intervals.
    ASSERT_EQ(t.size(), 13u);
    ASSERT_EQ(sa.size(), 13u);
    EXPECT_EQ(t[0], 0);
    EXPECT_NEAR(sa[0], 0.4 * a.SDS, 1e-15);
    EXPECT_NEAR(t[1], a.T0, 1e-15);
    EXPECT_NEAR(t[2], a.Ts, 1e-15);
    EXPECT_EQ(sa[1], a.SDS);
    EXPECT_EQ(sa[2], a.SDS);
    EXPECT_DOUBLE_EQ(t[12], 3.0);
    for (size_t i = 3; i < t.size(); ++i) {
        // The step is (3.0 - 0.4) / 10 = 0.26, so the first point after Ts is at 0.66.
        EXPECT_NEAR(t[i], a.Ts + double(i - 2) * (3.0 - a.Ts) / 10, 1e-12);
        EXPECT_NEAR(sa[i], a.SD1 / t[i], 1e-15);
    }
    // Without intervals only the corners.
    BuildSpectrumCurve(0.06, 0.15, 0.08, 0.4, 0.06, 3.0, 0, t, sa);
    // Both vectors still held 13 points, so this also shows that old contents are replaced.
    EXPECT_EQ(t, (std::vector<double>{0, 0.08, 0.4}));
    EXPECT_EQ(sa, (std::vector<double>{0.06, 0.15, 0.15}));
}

} // namespace
