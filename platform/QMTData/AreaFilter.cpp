/*
 * Picks the number a window draws for one side of an area and the range its colours cover.
 * SetResultRange scans the sides of the model's areas for a case and stores the two ends, while
 * resultValue reads a single value from an area's result. Both go by resultType and resultKind, so
 * the range must be taken again when either changes.
 */
#include "QMTData/AreaFilter.h"

#include "QMTData/Area.h"
#include "QMTData/AreaSideResults.h"
#include "QMTData/MemberFilter.h"
#include "QMTData/Model.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"
#include "QMTData/Structure.h"

#include <algorithm>

double CAreaFilter::resultValue(const CResult& areaResult, int side, int point) const
{
    // The result's kinds count from 0 because type 0 means none: resultType 1 reads kind 0. The
    // point matters only for the default case.
    if (resultType <= earNone || resultType >= earCount)
        return 0.0;
    const int kind = resultType - 1;
    switch (resultKind) {
    case 1:
        return areaResult.areaSideAverageSideUnitForce(kind, side);
    case 2:
        return areaResult.areaSideResultant(kind, side);
    default:
        return areaResult.areaSideUnitForce(kind, side, point);
    }
}

std::pair<double, double> CAreaFilter::SetResultRange(const CResultCase* rc)
{
    double lo = 1e300, hi = -1e300;
    if (rc && rc->isValid() && resultType > earNone && resultType < earCount)
        for (const CArea* area : theModel.areas(EScope::All)) {
            if (!area || !area->hasSideResultEntities())
                continue;
            for (int side = 1; side <= area->vertices(); ++side) {
                const CAreaSideResults* r = rc->areaSideResults(*area, side);
                for (int i = 1, n = r && r->valid() ? r->points() : 0; i <= n; ++i) {
                    const double v = r->shownValue(resultType, resultKind, i);
                    lo = std::min(lo, v), hi = std::max(hi, v);
                }
            }
        }
    // When no value was found, lo is still above hi and ResultRangeOf gets that inverted pair.
    const auto range = ResultRangeOf(lo, hi);
    // rangeMax takes the end of larger magnitude, so values from -8 to 3 give rangeMax -8 and
    // rangeMin 3.
    rangeMax = range.first, rangeMin = range.second;
    return range;
}
