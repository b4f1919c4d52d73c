/*
 * Chooses which member results a graph plots, reads their values and units, and finds the range
 * that colours span. graphKinds turns the graph style, the plot slots and the structure type into
 * a list of result types. MemberResultValue and MemberResultUnit map such a type to a number and
 * to its unit kind, so a new result type needs an entry in both. SetResultRange runs the same
 * value lookup over a whole result case and stores the outcome in the filter, ordered by
 * ResultRangeOf.
 */
#include "QMTData/MemberFilter.h"

#include "QMTCore/Units.h"
#include "QMTData/Result.h"
#include "QMTData/ResultCase.h"
#include "QMTData/Structure.h"

#include <algorithm>
#include <cmath>

// Structure types other than the four listed keep the style already set. Style 0 on a truss means
// the custom plot slots, and graphKinds falls back to axial force there while those slots are
// empty.
void CMemberFilter::setDefaultMemberGraphStyle(int structureType, int framingType)
{
    switch (structureType) {
    case esPlaneTruss:
    case esSpaceTruss:
        m_graphStyle = 0;
        break;
    case esPlaneFrame:
    case esSpaceFrame:
        m_graphStyle = framingType == 10 ? 3 : 4;
        break;
    default:
        break;
    }
}

// Only the slot number is checked here; a type outside the plottable range is stored and later
// skipped by graphKinds.
void CMemberFilter::setPlotType(int plot, int type)
{
    if (plot >= 0 && plot < 6)
        m_plots[std::size_t(plot)] = type;
}

std::vector<int> CMemberFilter::graphKinds(int structureType) const
{
    std::vector<int> kinds;
    // Drops empty slots and types outside emrShearY to emrDeflection, and keeps the first of any
    // duplicates. Slots holding 0, emrAxial, emrAxial therefore plot axial force once.
    auto add = [&](int kind) {
        if (kind >= emrShearY && kind <= emrDeflection && std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            kinds.push_back(kind);
    };
    if (m_graphStyle == 0)
        for (int p : m_plots)
            add(p);
    // Custom slots win as soon as one of them holds a usable type. If none does, the list is still
    // empty and style 0 goes on as style 4.
    if (!kinds.empty())
        return kinds;
    const bool space = structureType == esSpaceTruss || structureType == esSpaceFrame;
    const bool bending = structureType == esPlaneFrame || structureType == esSpaceFrame;
    const int style = m_graphStyle == 0 ? 4 : m_graphStyle;
    // Trusses and structure types not known here plot a single result, so the space truss part of
    // the flag above has no effect past this point.
    if (!bending) {
        add(style == 3 ? emrDeflectionX : emrAxial);
        return kinds;
    }
    switch (style) {
    case 1:
        add(emrAxial);
        break;
    // Styles 2 and 3 share the shear and moment pairs; 3 adds the deflection after each pair. A
    // space frame with style 3 gives shear y, moment z, deflection y, shear z, moment y,
    // deflection z.
    case 2:
    case 3:
        add(emrShearY);
        add(emrMomentZ);
        if (style == 3)
            add(emrDeflectionY);
        if (space) {
            add(emrShearZ);
            add(emrMomentY);
            if (style == 3)
                add(emrDeflectionZ);
        }
        break;
    case 5:
        if (space) {
            add(emrTorsion);
            add(emrMomentY);
        }
        add(emrMomentZ);
        break;
    // Also catches style numbers that have no case of their own, which plot as style 4.
    default:
        add(emrAxial);
        add(emrShearY);
        if (space) {
            add(emrShearZ);
            add(emrTorsion);
            add(emrMomentY);
        }
        add(emrMomentZ);
        break;
    }
    return kinds;
}

// The location is handed on to the result unchecked; SetResultRange counts locations from 1 to
// locations().
double MemberResultValue(const CResult& r, int type, int location)
{
    switch (type) {
    case emrShearY:
        return r.force(edY, location);
    case emrMomentZ:
        return r.force(edRZ, location);
    case emrMomentY:
        return r.force(edRY, location);
    case emrAxial:
        return r.force(edX, location);
    case emrShearZ:
        return r.force(edZ, location);
    case emrTorsion:
        return r.force(edRX, location);
    case emrDeflectionY:
        return r.displacement(edY, location);
    case emrDeflectionZ:
        return r.displacement(edZ, location);
    case emrDeflectionX:
        return r.displacement(edX, location);
    case emrAxialStress:
        return r.stress(emsAxial, location);
    case emrBendingStressYPlusZ:
        return r.stress(emsBendingYPlusZ, location);
    case emrBendingStressYMinusZ:
        return r.stress(emsBendingYMinusZ, location);
    case emrBendingStressZPlusY:
        return r.stress(emsBendingZPlusY, location);
    case emrBendingStressZMinusY:
        return r.stress(emsBendingZMinusY, location);
    case emrCombinedStressMax:
        return r.stress(emsCombinedMax, location);
    case emrCombinedStressMin:
        return r.stress(emsCombinedMin, location);
    case emrTwist:
        return r.displacement(edRX, location);
    case emrSlopeY:
        return r.displacement(edRY, location);
    case emrSlopeZ:
        return r.displacement(edRZ, location);
    case emrDeflection:
        return r.globalDisplacement(location).length();
    // Keeps the sign of the governing stress: a maximum of 10 and a minimum of -25 give -25. Equal
    // magnitudes give the maximum.
    case emrRenderedStress: {
        const double hi = r.stress(emsCombinedMax, location), lo = r.stress(emsCombinedMin, location);
        return std::abs(hi) >= std::abs(lo) ? hi : lo;
    }
    default:
        return 0.0;
    }
}

int MemberResultUnit(int type)
{
    switch (type) {
    case emrShearY:
    case emrAxial:
    case emrShearZ:
        return unForce;
    case emrMomentZ:
    case emrMomentY:
    case emrTorsion:
        return unMoment;
    case emrDeflectionY:
    case emrDeflectionZ:
    case emrDeflectionX:
    case emrDeflection:
        return unSmallLength;
    case emrTwist:
    case emrSlopeY:
    case emrSlopeZ:
        return unAngle;
    default:
        // Relies on the stress types lying together in the enum between emrAxialStress and
        // emrRenderedStress; other types in that span have to be caught by the cases above.
        return type >= emrAxialStress && type <= emrRenderedStress ? unStress : unNumber;
    }
}

// The pair is ordered by magnitude, not by value: (-30, 20) stays (-30, 20), while (-10, 20)
// becomes (20, -10). A smallest above the largest is the sign that no value was seen.
std::pair<double, double> ResultRangeOf(double smallest, double largest)
{
    if (smallest > largest)
        return {0.0, 0.0};
    return std::abs(smallest) > std::abs(largest) ? std::pair(smallest, largest) : std::pair(largest, smallest);
}

std::pair<double, double> CMemberFilter::SetResultRange(const CResultCase* rc)
{
    const int type = GetGraphType();
    // Crossed start values, so the first value replaces both, and a run without values leaves lo
    // above hi for ResultRangeOf to recognise.
    double lo = 1e300, hi = -1e300;
    if (rc && rc->isValid() && type > emrNone && type < emrCount)
        for (int i = 0; i < rc->results(); ++i) {
            const CResult* r = rc->resultAt(i);
            if (!r || !r->isMember())
                continue;
            for (int loc = 1; loc <= r->locations(); ++loc) {
                const double v = MemberResultValue(*r, type, loc);
                lo = std::min(lo, v), hi = std::max(hi, v);
            }
            // The true extremes between the stations, where the case knows them.
            const int dir = type == emrShearY ? edY
                : type == emrMomentZ          ? edRZ
                : type == emrMomentY          ? edRY
                : type == emrAxial            ? edX
                : type == emrShearZ           ? edZ
                : type == emrTorsion          ? edRX
                                              : 0;
            // Only the six internal forces have a direction here; displacements and stresses are
            // judged at the stations alone. Index 0 feeds the low end and 1 the high end.
            if (dir && r->locations() > 0) {
                lo = std::min(lo, r->maxForce(dir, 0)), hi = std::max(hi, r->maxForce(dir, 1));
            }
        }
    const auto range = ResultRangeOf(lo, hi);
    // rangeMax gets the end of larger magnitude, so it may be below rangeMin: values from -30 to
    // 20 store -30 as rangeMax and 20 as rangeMin.
    rangeMax = range.first, rangeMin = range.second;
    return range;
}
