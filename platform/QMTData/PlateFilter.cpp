/*
 * Turns a plate's stored result into the one number that the chosen result type stands for, and
 * finds the span of that number over a result case. resultValue works at a single location, on the
 * plane shown: it reads forces, stresses or displacements from the CResult and derives equivalent
 * stresses, angles and strains from them. SetResultRange runs it over the five locations of the
 * model's own plates, then of the plates the areas were meshed into, and keeps the ends in the
 * filter. Type numbers that resultValue does not know give 0.
 */
#include "QMTData/PlateFilter.h"

#include "QMTData/Material.h"
#include "QMTData/MemberFilter.h"
#include "QMTData/Model.h"
#include "QMTData/Planar.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"
#include "QMTData/ResultLayout.h"
#include "QMTData/Structure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

double CPlateFilter::resultValue(const CPlanar& plate, const CResult& r, int location) const
{
    // Forces, moments and stresses are the plate's own, in its local axes, as the result inspector,
    // the data tips and the report give them, whichever way the plate lies (the filter's global
    // switch, kept in window files, is not offered to the user). The displacements along Y and Z
    // are the global ones, as the nodes have.
    constexpr bool inGlobalAxes = false;
    const int plane = planeIndex();
    // Fills sx, sy and txy, which are 0 to 2 in ETPlanarStress, in local axes.
    auto stresses = [&](double s[3]) {
        for (int k = 0; k < 3; ++k)
            s[k] = r.stress(ETPlanarStress(k), location, plane, false);
    };
    switch (resultType) {
    case 1: {
        const double x = r.displacement(edX, location), y = r.displacement(edY, location),
                     z = r.displacement(edZ, location);
        return std::sqrt(x * x + y * y + z * z);
    }
    case 2:
        return r.force(pfMx, location, inGlobalAxes, false);
    case 3:
        return r.force(pfMy, location, inGlobalAxes, false);
    case 4:
        return r.force(pfMxy, location, inGlobalAxes, false);
    case 5:
        return r.force(pfQx, location, inGlobalAxes, false);
    case 6:
        return r.force(pfQy, location, inGlobalAxes, false);
    case 7:
        return r.stress(psSx, location, plane, inGlobalAxes);
    case 8:
        return r.stress(psSy, location, plane, inGlobalAxes);
    case 9:
        return r.stress(psTxy, location, plane, inGlobalAxes);
    case 10: {
        double s[3];
        stresses(s);
        // Von Mises stress for plane stress: sx 100, sy 50 and no shear give sqrt(7500), about
        // 86.6. The max keeps a rounding error below zero out of the root.
        return std::sqrt(std::max(0.0, s[0] * s[0] - s[0] * s[1] + s[1] * s[1] + 3.0 * s[2] * s[2]));
    }
    case 11:
        return r.principalStress(prMax, location, plane);
    case 12:
        return r.principalStress(prMin, location, plane);
    case 13:
        return r.principalStress(prShear, location, plane);
    case 14: {
        const double p1 = r.principalStress(prMax, location, plane), p2 = r.principalStress(prMin, location, plane);
        // Tresca stress with zero as the third principal stress: 100 and 40 give 100, but 100 and
        // -40 give 140.
        return std::max({std::abs(p1), std::abs(p2), std::abs(p1 - p2)});
    }
    case 15: {
        double s[3];
        stresses(s);
        // Angle in radians from local x to the larger principal stress. atan2 copes with sx equal
        // to sy, where a plain quotient would divide by zero: with txy 5 it gives pi/4.
        return 0.5 * std::atan2(2.0 * s[2], s[0] - s[1]);
    }
    case 16:
        return r.force(pfNx, location, inGlobalAxes, false);
    case 17:
        return r.force(pfNy, location, inGlobalAxes, false);
    case 18:
        return r.force(pfNxy, location, inGlobalAxes, false);
    case 19:
    case 20: {
        double axes[3][3];
        r.resultCase()->layout()->plateAxes(r.index(), axes);
        // The rows of axes are the local directions in global terms, so summing down column 1 or 2
        // turns the local displacements into the global Y or Z one.
        const int c = resultType == 19 ? 1 : 2;
        return r.displacement(edX, location) * axes[0][c] + r.displacement(edY, location) * axes[1][c]
            + r.displacement(edZ, location) * axes[2][c];
    }
    case 21:
        return r.bearingPressure(location);
    case 22:
        return plate.thickness();
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28: {
        // Plane-stress strains from the stresses and the plate's material.
        const double E = plate.material().modulusOfElasticity(), nu = plate.material().poissonRatio();
        // Written as a negation so that a NaN modulus also ends here, before the divisions below.
        if (!(E > 0))
            return 0.0;
        double s[3];
        stresses(s);
        const double ex = (s[0] - nu * s[1]) / E, ey = (s[1] - nu * s[0]) / E, gxy = 2.0 * (1.0 + nu) * s[2] / E;
        // Mohr's circle of strain, which takes half of gxy. With E 200000, nu 0.3 and sx 100
        // alone, ex is 0.0005 and ey -0.00015, so centre 0.000175 and radius 0.000325 give back
        // 0.0005 and -0.00015.
        const double centre = 0.5 * (ex + ey), radius = std::hypot(0.5 * (ex - ey), 0.5 * gxy);
        switch (resultType) {
        case 23:
            return ex;
        case 24:
            return ey;
        case 25:
            return gxy;
        case 26:
            return centre + radius;
        case 27:
            return centre - radius;
        default:
            return 2.0 * radius;
        }
    }
    default:
        return 0.0;
    }
}

std::pair<double, double> CPlateFilter::SetResultRange(const CResultCase* rc)
{
    double lo = 1e300, hi = -1e300;
    if (rc && rc->isValid() && resultType > 0 && resultType < eprCount) {
        const int n = theModel.elements(eePlanar, EScope::All).size();
        for (int i = 1; i <= n; ++i) {
            const auto* plate = static_cast<const CPlanar*>(theModel.element(eePlanar, i, EScope::All));
            const CResult* r = plate ? rc->result(plate) : nullptr;
            if (!r || !r->isPlate())
                continue;
            for (int location = 0; location < kPlanarLocations; ++location) {
                const double v = resultValue(*plate, *r, location);
                lo = std::min(lo, v), hi = std::max(hi, v);
            }
        }
        // The plates that the areas were meshed into, by their place in their area's mesh.
        theModel.meshed_lockData();
        // Counts the plates met so far for each area: owners 7, 7, 9, 7 get places 0, 1, 0, 2. The
        // count goes up before the result is checked, so a plate without one still takes its
        // place.
        std::unordered_map<std::uint32_t, int> seen;
        for (int i = 0; i < theModel.meshed_planars(); ++i) {
            const CPlanar* plate = theModel.meshed_planar(i);
            const CResult* r =
                plate ? rc->meshedPlateResult(plate->areaOwner(), seen[plate->areaOwner()]++, plate) : nullptr;
            if (!r || !r->isPlate())
                continue;
            for (int location = 0; location < kPlanarLocations; ++location) {
                const double v = resultValue(*plate, *r, location);
                lo = std::min(lo, v), hi = std::max(hi, v);
            }
        }
        theModel.meshed_unlockData();
    }
    // With no value found, lo and hi are still 1e300 and -1e300 here. The first of the pair is the
    // end of larger magnitude, so rangeMax can be the lower number, as with -8 and 3.
    const auto range = ResultRangeOf(lo, hi);
    rangeMax = range.first, rangeMin = range.second;
    return range;
}
