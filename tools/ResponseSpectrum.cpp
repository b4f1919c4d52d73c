#include "tools/ResponseSpectrum.h"

#include <algorithm>
#include <iterator>

namespace {
// IBC site coefficients by site class A to E.
const double kSsColumns[5] = {0.25, 0.5, 0.75, 1.0, 1.25};
const double kFa[5][5] = {
    {0.8, 0.8, 0.8, 0.8, 0.8}, {1.0, 1.0, 1.0, 1.0, 1.0}, {1.2, 1.2, 1.1, 1.0, 1.0},
    {1.6, 1.4, 1.2, 1.1, 1.0}, {2.5, 1.7, 1.2, 0.9, 0.9},
};
const double kS1Columns[5] = {0.1, 0.2, 0.3, 0.4, 0.5};
const double kFv[5][5] = {
    {0.8, 0.8, 0.8, 0.8, 0.8}, {1.0, 1.0, 1.0, 1.0, 1.0}, {1.7, 1.6, 1.5, 1.4, 1.3},
    {2.4, 2.0, 1.8, 1.6, 1.5}, {3.5, 3.2, 2.8, 2.4, 2.4},
};

// UBC seismic coefficients by soil profile Sa to Se and zone 1, 2A, 2B, 3, 4 (zone 4 before Na, Nv).
const double kCa[5][5] = {
    {0.06, 0.12, 0.16, 0.24, 0.32}, {0.08, 0.15, 0.20, 0.30, 0.40}, {0.09, 0.18, 0.24, 0.33, 0.40},
    {0.12, 0.22, 0.28, 0.36, 0.44}, {0.19, 0.30, 0.34, 0.36, 0.36},
};
const double kCv[5][5] = {
    {0.06, 0.12, 0.16, 0.24, 0.32}, {0.08, 0.15, 0.20, 0.30, 0.40}, {0.13, 0.25, 0.32, 0.45, 0.56},
    {0.18, 0.32, 0.40, 0.54, 0.64}, {0.26, 0.50, 0.64, 0.84, 0.96},
};
// Near-source factors by seismic source type A to C and distance.
const double kNaDistances[3] = {2, 5, 10};
const double kNa[3][3] = {{1.5, 1.2, 1.0}, {1.3, 1.0, 1.0}, {1.0, 1.0, 1.0}};
const double kNvDistances[4] = {2, 5, 10, 15};
const double kNv[3][4] = {{2.0, 1.6, 1.2, 1.0}, {1.6, 1.2, 1.0, 1.0}, {1.0, 1.0, 1.0, 1.0}};

// A row of a table at x: held at the first column for x not above it and at the last for x not
// below it, interpolated in the interval (a, b] of neighbouring columns in between.
template <size_t N>
double tableValue(const double (&columns)[N], const double (&row)[N], double x)
{
    if (x <= columns[0])
        return row[0];
    for (size_t k = 1; k < N; ++k)
        if (x <= columns[k])
            return InterpolateLinear(columns[k - 1], columns[k], row[k - 1], row[k], x);
    return row[N - 1];
}

int clampIndex(int i, int count)
{
    return std::clamp(i, 0, count - 1);
}
} // namespace

double InterpolateLinear(double x1, double x2, double y1, double y2, double x)
{
    if (!(x2 - x1 > 0))
        return (y1 + y2) / 2;
    return y1 + (y2 - y1) / (x2 - x1) * (x - x1);
}

double IbcFa(int siteClass, double Ss)
{
    return tableValue(kSsColumns, kFa[clampIndex(siteClass, 5)], Ss);
}

double IbcFv(int siteClass, double S1)
{
    return tableValue(kS1Columns, kFv[clampIndex(siteClass, 5)], S1);
}

SIbcSpectrum IbcSpectrum(int siteClass, double Ss, double S1)
{
    SIbcSpectrum s;
    s.Fa = IbcFa(siteClass, Ss);
    s.Fv = IbcFv(siteClass, S1);
    s.SMS = Ss * s.Fa;
    s.SM1 = S1 * s.Fv;
    s.SDS = s.SMS * 2 / 3;
    s.SD1 = s.SM1 * 2 / 3;
    if (s.SDS > 0) {
        s.T0 = 0.2 * s.SD1 / s.SDS;
        s.Ts = s.SD1 / s.SDS;
    }
    return s;
}

double UbcNa(int source, double km)
{
    return tableValue(kNaDistances, kNa[clampIndex(source, 3)], km);
}

double UbcNv(int source, double km)
{
    return tableValue(kNvDistances, kNv[clampIndex(source, 3)], km);
}

void UbcCoefficients(int zone, int soil, double Na, double Nv, double& Ca, double& Cv)
{
    const int z = clampIndex(zone, 5), s = clampIndex(soil, 5);
    Ca = kCa[s][z];
    Cv = kCv[s][z];
    if (z == UbcZone4) {
        Ca *= Na;
        Cv *= Nv;
    }
}

double UbcLeastCutoff(double Ca, double Cv)
{
    return 1.1 * Cv / (2.5 * Ca);
}

void BuildSpectrumCurve(double A0, double plateau, double T0, double Ts, double C, double cutoff, int n,
                        std::vector<double>& periods, std::vector<double>& accelerations)
{
    periods = {0, T0, Ts};
    accelerations = {A0, plateau, plateau};
    if (n < 1)
        return;
    const double step = (cutoff - Ts) / n;
    for (int i = 1; i <= n; ++i) {
        // The last point is the cutoff itself, free of the steps' rounding.
        const double t = i == n ? cutoff : Ts + i * step;
        periods.push_back(t);
        accelerations.push_back(C / t);
    }
}

CSpectrumWizardState& CSpectrumWizardState::kept()
{
    static CSpectrumWizardState state;
    return state;
}

void ResetCurrentSpectrum()
{
    CSpectrumWizardState::kept() = CSpectrumWizardState();
}
