/*
 * Supplies the small calculations behind the analysis input: direction bits, display names, scaled
 * sums of load cases and the moment law of semi-rigid connections. The name lookups check their
 * index and share one fallback, so diagnostics can pass an index that fits no object. The secant
 * stiffness is derived from the moment law, which keeps the two consistent.
 */
#include "QMTEngineering/fea/AnalysisModel.h"

#include <cmath>

unsigned CAnalysisModel::structureDirections(int structureType)
{
    // Type 4 and any unknown type get all six directions.
    switch (structureType) {
    case 1:
        return DX | DY;
    case 2:
        return DX | DY | RZ;
    case 3:
        return kTranslations;
    default:
        return kAllDirections;
    }
}

int CAnalysisModel::directionIndex(unsigned direction)
{
    // Only a single bit matches: 32 gives 5, while 0 or a combination such as 3 gives -1.
    for (int i = 0; i < 6; ++i)
        if (direction == (1u << i))
            return i;
    return -1;
}

const char* CAnalysisModel::directionName(int index)
{
    static const char* const names[] = {"X", "Y", "Z", "RX", "RY", "RZ"};
    return index >= 0 && index < 6 ? names[index] : "?";
}

namespace {
std::string displayName(const std::string& name, int i)
{
    return name.empty() ? std::to_string(i + 1) : name;
}
} // namespace

std::string CAnalysisModel::nodeName(int i) const
{
    return displayName(i >= 0 && i < int(nodes.size()) ? nodes[i].name : std::string(), i);
}

std::string CAnalysisModel::memberName(int i) const
{
    return displayName(i >= 0 && i < int(members.size()) ? members[i].name : std::string(), i);
}

std::string CAnalysisModel::springName(int i) const
{
    return displayName(i >= 0 && i < int(springs.size()) ? springs[i].name : std::string(), i);
}

std::string CAnalysisModel::diaphragmName(int i) const
{
    return displayName(i >= 0 && i < int(diaphragms.size()) ? diaphragms[i].name : std::string(), i);
}

// Appends scaled copies without merging, so two loads on one node stay separate entries. The other
// case must not be this one, because appending would invalidate the loops over its vectors.
void CAnalysisModel::LoadCase::addScaled(const LoadCase& other, double factor)
{
    for (NodalLoad l : other.nodalLoads) {
        l.values *= factor;
        nodalLoads.push_back(l);
    }
    for (Settlement st : other.settlements) {
        st.value *= factor;
        settlements.push_back(st);
    }
    for (MemberLoad l : other.memberLoads) {
        l.value1 *= factor;
        l.value2 *= factor;
        memberLoads.push_back(l);
    }
    for (PlateLoad l : other.plateLoads) {
        for (double& v : l.values)
            v *= factor;
        plateLoads.push_back(l);
    }
    selfWeight += factor * other.selfWeight;
}

std::string CAnalysisModel::cableName(int i) const
{
    return displayName(i >= 0 && i < int(cables.size()) ? cables[i].name : std::string(), i);
}

std::string CAnalysisModel::plateName(int i) const
{
    return displayName(i >= 0 && i < int(plates.size()) ? plates[i].name : std::string(), i);
}

double CAnalysisModel::Member::Connection::momentAt(double theta) const
{
    const double t = std::abs(theta);
    double m = k1 * t;
    switch (law) {
    case Law::Bilinear:
        // With k1 100, moment 50 and k2 10, a rotation of 0.8 gives 80, above 50, hence 50 + 10 *
        // (0.8 - 0.5) = 53. The test on k1 also keeps the division from meeting zero.
        if (k1 > 0.0 && m > moment)
            m = moment + k2 * (t - moment / k1);
        break;
    case Law::Power:
        // The moment levels off towards the limit: k1 100, moment 50, n 2 and rotation 0.5 give 50
        // / sqrt(2), about 35.4.
        if (moment > 0.0)
            m = k1 * t / std::pow(1.0 + std::pow(k1 * t / moment, n), 1.0 / n);
        break;
    default:
        break;
    }
    return std::copysign(m, theta);
}

double CAnalysisModel::Member::Connection::secantAt(double theta) const
{
    // Below a rotation whose moment differs from k1 theta by round-off the secant is k1.
    const double t = std::abs(theta);
    // The negated test also catches a rotation that is not a number, and zero never reaches the
    // division below.
    if (!(t > 0.0) || (moment > 0.0 && k1 * t < 1e-8 * moment))
        return k1;
    return momentAt(t) / t;
}
