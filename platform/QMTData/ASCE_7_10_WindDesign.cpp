#include "QMTData/ASCE_7_10_WindDesign.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kFoot = 12.0;

// Power-law constants of the exposure categories B, C and D (ASCE 7-10, Table 26.9-1).
constexpr double kAlpha[3] = {7.0, 9.5, 11.5};
constexpr double kGradientHeight[3] = {1200.0 * kFoot, 900.0 * kFoot, 700.0 * kFoot};

int clampIndex(int i, int count)
{
    return std::clamp(i, 0, count - 1);
}

} // namespace

double CASCE_7_10_WindDesign::Kz(double z) const
{
    const int e = clampIndex(exposureCategory, 3);
    const double zz = std::max(z, 15.0 * kFoot);
    return 2.01 * std::pow(std::min(zz, kGradientHeight[e]) / kGradientHeight[e], 2.0 / kAlpha[e]);
}

CASCE_7_10_WindDesign::TopographicFactors CASCE_7_10_WindDesign::topographicFactors(double z) const
{
    // ASCE 7-10, Figure 26.8-1 and Section 26.8.1.
    TopographicFactors f;
    if (!topographicEffects || Lh <= 0.0)
        return f;
    const double ratio = H / Lh;
    const int e = clampIndex(exposureCategory, 3);
    if (ratio < 0.2 || H < (e == 0 ? 720.0 : 180.0))
        return f;
    // K1/(H/Lh) by exposure B, C, D and shape (2-D escarpment, 2-D ridge, 3-D axisymmetric hill).
    static const double k1Table[3][3] = {{0.75, 1.30, 0.95}, {0.85, 1.45, 1.05}, {0.95, 1.55, 1.15}};
    static const double gamma[3] = {2.5, 3.0, 4.0};
    const int s = clampIndex(hillShape, 3);
    // mu: 1.5 upwind of the crest for every shape; downwind 4 for an escarpment, 1.5 otherwise.
    const double mu = (s == 0 && x >= 0.0) ? 4.0 : 1.5;
    // Above H/Lh = 0.5 the standard takes H/Lh = 0.5 for K1 and 2H in place of Lh for K2 and K3.
    const double length = ratio <= 0.5 ? Lh : 2.0 * H;
    f.K1 = std::min(ratio, 0.5) * k1Table[e][s];
    f.K2 = std::max(1.0 - std::abs(x) / (mu * length), 0.0);
    f.K3 = std::max(std::exp(-gamma[s] * std::max(z, 0.0) / length), 0.0);
    const double root = 1.0 + f.K1 * f.K2 * f.K3;
    f.Kzt = std::max(root * root, 1.0);
    return f;
}

double CASCE_7_10_WindDesign::Ri() const
{
    // ASCE 7-10, Equation 26.11-1 (273600 in^2 ... 22 800 ft^3 per ft^2 expressed in inches).
    if (enclosure != 0 || !largeVolumeReduction || Aog <= 0.0)
        return 1.0;
    const double ri = 0.5 * (1.0 + 1.0 / std::sqrt(1.0 + Vi / (273600.0 * Aog)));
    return std::min(ri, 1.0);
}

double CASCE_7_10_WindDesign::velocityPressureCoefficient() const
{
    return airDensityAdjustment ? airDensity * 57719.25465838509 : 0.00256;
}

double CASCE_7_10_WindDesign::GCpi() const
{
    if (internalPressure == 0.0)
        return 0.0;
    const double magnitude = enclosure == 0 ? 0.55 * Ri() : 0.18;
    return internalPressure < 0.0 ? -magnitude : magnitude;
}

void CASCE_7_10_WindDesign::write(obfstream& out) const
{
    out << std::int32_t(exposureCategory) << std::int32_t(enclosure) << projectedWidth << sideLength << internalPressure
        << roofSecondValue << Kd << topographicEffects << std::int32_t(hillShape) << H << Lh << x
        << largeVolumeReduction << Vi << Aog << airDensityAdjustment << airDensity;
}

void CASCE_7_10_WindDesign::read(ibfstream& in)
{
    std::int32_t exposure = 0, enclosureClass = 0, shape = 0;
    in >> exposure >> enclosureClass >> projectedWidth >> sideLength >> internalPressure >> roofSecondValue >> Kd
        >> topographicEffects >> shape >> H >> Lh >> x >> largeVolumeReduction >> Vi >> Aog >> airDensityAdjustment
        >> airDensity;
    if (exposure < 0 || exposure > 2 || enclosureClass < 0 || enclosureClass > 1 || shape < 0 || shape > 2)
        in.setFailed();
    exposureCategory = exposure;
    enclosure = enclosureClass;
    hillShape = shape;
}
