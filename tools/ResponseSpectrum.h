#pragma once
// Design response spectra of the response spectrum generator, and the spectrum it holds.
//
// IBC 2003 (Section 1615.1) and IBC 2006 (Section 1613.5) with ASCE 7-05 Section 11.4: the site
// coefficients Fa (by Ss) and Fv (by S1) of site classes A to E, SMS = Fa Ss, SM1 = Fv S1,
// SDS = 2/3 SMS, SD1 = 2/3 SM1, T0 = 0.2 SD1/SDS, Ts = SD1/SDS. UBC 1997: the seismic coefficients
// Ca and Cv by soil profile and zone (Tables 16-Q and 16-R; zone 4 times the near-source factors
// Na and Nv of Tables 16-S and 16-T), Ts = Cv/(2.5 Ca), T0 = 0.2 Ts. Between table columns the
// values are interpolated linearly; beyond the first and last columns they are held.
//
// The curve (Figure 16-3 and its IBC counterpart): (0, A0), (T0, plateau), (Ts, plateau), then n
// steps from Ts to the cutoff period along C/T.
#include <QString>

#include <vector>

// y1 + (y2 - y1) / (x2 - x1) * (x - x1); (y1 + y2) / 2 when x2 - x1 is not above 0.
double InterpolateLinear(double x1, double x2, double y1, double y2, double x);

// IBC site classes A to E (0 to 4); class F (5) is evaluated for the site, its values typed in.
constexpr int IbcSiteClassF = 5;
double IbcFa(int siteClass, double Ss);
double IbcFv(int siteClass, double S1);

struct SIbcSpectrum
{
    double Fa = 0, Fv = 0, SMS = 0, SM1 = 0, SDS = 0, SD1 = 0, T0 = 0, Ts = 0;
};
// The coefficients of site class 0 to 4 for Ss and S1; T0 and Ts are 0 when SDS is not above 0.
SIbcSpectrum IbcSpectrum(int siteClass, double Ss, double S1);

// UBC zones 1, 2A, 2B, 3 and 4 (0 to 4); soil profiles Sa to Se (0 to 4); seismic source types A
// to C (0 to 2); distance to the source in km.
constexpr int UbcZone4 = 4;
double UbcNa(int source, double km);
double UbcNv(int source, double km);
// Ca and Cv of the zone and soil; zone 4 multiplies by Na and Nv.
void UbcCoefficients(int zone, int soil, double Na, double Nv, double& Ca, double& Cv);
// The least cutoff period the UBC page accepts: 1.1 Cv / (2.5 Ca).
double UbcLeastCutoff(double Ca, double Cv);

// The points of a design spectrum: (0, A0), (T0, plateau), (Ts, plateau) and, for i = 1 to n,
// (Ts + i step, C / (Ts + i step)) with step = (cutoff - Ts) / n; no falling points when n < 1.
void BuildSpectrumCurve(double A0, double plateau, double T0, double Ts, double C, double cutoff, int n,
                        std::vector<double>& periods, std::vector<double>& accelerations);

// A spectrum: its title and its points.
struct SSpectrum
{
    QString title;
    std::vector<double> periods;       // seconds, ascending
    std::vector<double> accelerations; // one for each period, in g
};

// What the pages of the response spectrum generator share. The wizard keeps it for the program's
// session (kept(), a static of this class), so the next run's chart shows the last curve.
struct CSpectrumWizardState
{
    // The spectrum held: typed on a code page or loaded from the spectrum file.
    SSpectrum spectrum;
    // Set when a code page computed the curve held, so that Finish appends it to the file.
    bool pending = false;
    // The page Back on the chart page opens: 9003 (the curve came from the file), 9001 or 9002.
    int backPage = 9003;

    static CSpectrumWizardState& kept();
};
// Empties the held spectrum (as at the start of a program run).
void ResetCurrentSpectrum();
