/*
 * Computes the values and units of cable results and the range they span over the model. The range
 * is built from the same value function that serves a single location, so both agree in sign and
 * unit; cables without a result in the case are left out.
 */
#include "QMTData/CableFilter.h"

#include "QMTCore/Units.h"
#include "QMTData/Cable.h"
#include "QMTData/MemberFilter.h"
#include "QMTData/Model.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"
#include "QMTData/Structure.h"

#include <algorithm>

double CableResultValue(const CCable& cable, const CResult& r, int type, int location)
{
    switch (type) {
    case ecrForce:
        return r.cableTensionAt(location);
    case ecrStress: {
        const double area = cable.property().area(0);
        return area > 0.0 ? r.cableTensionAt(location) / area : 0.0;
    }
    case ecrSag:
        return r.cableSag();
    default:
        return 0.0;
    }
}

int CableResultUnit(int type)
{
    switch (type) {
    case ecrForce:
        return unForce;
    case ecrStress:
        return unStress;
    case ecrSag:
        return unSmallLength;
    default:
        return unNumber;
    }
}

std::pair<double, double> CCableFilter::SetResultRange(const CResultCase* rc)
{
    const int type = GetGraphType();
    // The ends start inverted so that the first value replaces both; with no valid case, result
    // type or results they reach ResultRangeOf still inverted.
    double lo = 1e300, hi = -1e300;
    if (rc && rc->isValid() && type > ecrNone && type < ecrCount) {
        const int n = theModel.elements(eeCable, EScope::All).size();
        for (int i = 1; i <= n; ++i) {
            const auto* cable = static_cast<const CCable*>(theModel.element(eeCable, i, EScope::All));
            const CResult* r = cable ? rc->result(cable) : nullptr;
            if (!r)
                continue;
            // Locations count from 1; the sag ignores the location, so each pass gives the same
            // value.
            for (int loc = 1; loc <= r->locations(); ++loc) {
                const double v = CableResultValue(*cable, *r, type, loc);
                lo = std::min(lo, v), hi = std::max(hi, v);
            }
        }
    }
    const auto range = ResultRangeOf(lo, hi);
    rangeMax = range.first, rangeMin = range.second;
    return range;
}
