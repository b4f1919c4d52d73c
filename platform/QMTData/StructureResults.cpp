// The result lists of CStructure: what a window can draw on members, cables, plates and area
// sides for the structure type.
#include "QMTData/Structure.h"

#include <array>
#include <vector>

const char* const PlatePlaneName[3] = {"Middle", "Top", "Bottom"};
const char* const MemberGraphStyleName[6] = {"Custom Plots", "Axial",  "Shear and Moment",
                                             "Deflection",   "Forces", "Moments"};
const char* const AreaSubResultNames[3] = {"Unit Force", "Average Unit Force", "Resultant"};
// Rows stand in the order of ETMemberResult, because the result type is the index. kMember follows
// the same order, so a new result needs a row at the same place in both.
const char* const MemberResultsName[emrCount] = {
    "None",
    "Shear Vy",
    "Moment Mz",
    "Moment My",
    "Axial Force Fx",
    "Shear Vz",
    "Torsion Mx",
    "Deflection dy",
    "Deflection dz",
    "Deflection dx",
    "Axial Stress fa",
    "Bending Stress fby (+z)",
    "Bending Stress fby (-z)",
    "Bending Stress fbz (+y)",
    "Bending Stress fbz (-y)",
    "Combined Stress (max)",
    "Combined Stress (min)",
    "Twist",
    "Slope about y",
    "Slope about z",
    "Deflected Shape",
    "Rendered Stress",
};
const char* const CableResultsName[ecrCount] = {"None", "Tension", "Axial Stress", "Sag"};
// Indexed by plate result type, in step with kPlate.
const char* const PlateResultsName[eprCount] = {
    "None",
    "Displacement",
    "Moment Mx",
    "Moment My",
    "Moment Mxy",
    "Shear Qx",
    "Shear Qy",
    "Stress Sigma x",
    "Stress Sigma y",
    "Stress Tau xy",
    "Von Mises Stress",
    "Principal Stress 1",
    "Principal Stress 2",
    "Max. Shear Stress",
    "Tresca Stress",
    "Principal Angle",
    "Force Fx",
    "Force Fy",
    "Force Fxy",
    "Displacement Y",
    "Displacement Z",
    "Bearing Pressure",
    "Thickness",
    "Strain x",
    "Strain y",
    "Strain xy",
    "Principal Strain 1",
    "Principal Strain 2",
    "Max. Shear Strain",
};
// Has no row for "None", so result type 1 reads row 0.
const char* const AreaResultLongNames[4] = {"Normal Force", "In-Plane Shear", "Out-of-Plane Shear", "Bending Moment"};

namespace {

// A result with the member directions (ETDirection bits) that must carry it; 0: always offered.
struct SResult
{
    // A mask of ETDirection bits in kMember, but in kPlate a plain code, 1 for bending and 2 for
    // stretching; the two tables cannot share one test.
    int needs;
    // True for the results that belong to the force list; plateList does not look at it.
    bool force;
};

// For a plane truss, whose members carry edX alone, types 0, 4, 9, 10, 15, 16, 20 and 21 remain,
// eight entries in all.
constexpr std::array<SResult, emrCount> kMember = {{
    {0, true},     // None
    {edY, true},   // Shear Vy
    {edRZ, true},  // Moment Mz
    {edRY, true},  // Moment My
    {edX, true},   // Axial Force Fx
    {edZ, true},   // Shear Vz
    {edRX, true},  // Torsion Mx
    {edY, false},  // Deflection dy
    {edZ, false},  // Deflection dz
    {edX, false},  // Deflection dx
    {edX, false},  // Axial Stress fa
    {edRY, false}, // Bending Stress fby (+z)
    {edRY, false}, // Bending Stress fby (-z)
    {edRZ, false}, // Bending Stress fbz (+y)
    {edRZ, false}, // Bending Stress fbz (-y)
    {0, false},    // Combined Stress (max)
    {0, false},    // Combined Stress (min)
    {edRX, false}, // Twist
    {edRY, false}, // Slope about y
    {edRZ, false}, // Slope about z
    {0, false},    // Deflected Shape
    {0, false},    // Rendered Stress
}};

// Plate results: which need bending (1) and which stretching (2).
constexpr std::array<SResult, eprCount> kPlate = {{
    {0, false}, {0, false}, {1, false}, {1, false}, {1, false}, {1, false}, {1, false}, {2, false},
    {2, false}, {2, false}, {2, false}, {2, false}, {2, false}, {2, false}, {2, false}, {2, false},
    {2, false}, {2, false}, {2, false}, {0, false}, {0, false}, {0, false}, {0, false}, {2, false},
    {2, false}, {2, false}, {2, false}, {2, false}, {2, false},
}};

// Walks the types in ascending order, so the list is sorted by type. "None" needs nothing and
// counts as a force, which makes it entry 1 of the full list and of the force list.
std::vector<int> memberList(const CStructure& s, bool forcesOnly)
{
    std::vector<int> types;
    for (int t = 0; t < emrCount; ++t) {
        if (forcesOnly && !kMember[size_t(t)].force)
            continue;
        const int needs = kMember[size_t(t)].needs;
        // The test for 0 must stand on its own, since canMembersDisplace answers false for an
        // empty mask.
        if (needs == 0 || s.canMembersDisplace(needs))
            types.push_back(t);
    }
    return types;
}

// Only a space frame bends plates; the other three types lose plate results 2 to 6 and keep 24 of
// the 29. There result type 7 moves up to entry 3, right after types 0 and 1.
std::vector<int> plateList(const CStructure& s)
{
    std::vector<int> types;
    for (int t = 0; t < eprCount; ++t) {
        const int needs = kPlate[size_t(t)].needs;
        if (needs == 0 || (needs == 1 && s.canPlanarsBend()) || (needs == 2 && s.canPlanarsStretch()))
            types.push_back(t);
    }
    return types;
}

// Gives types 0, 1, 2 where plates only stretch and 0 to 4 for a space frame.
std::vector<int> areaList(const CStructure& s)
{
    std::vector<int> types{earNone};
    if (s.canPlanarsStretch())
        types.insert(types.end(), {earNormalForce, earInPlaneShear});
    if (s.canPlanarsBend())
        types.insert(types.end(), {earOutOfPlaneShear, earBendingMoment});
    return types;
}

// Answers a 1-based entry: in the list 0, 4 the type 4 is entry 2. A type that the structure does
// not offer gives -1.
int indexIn(const std::vector<int>& list, int type)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == type)
            return int(i) + 1;
    return -1;
}

// The inverse of indexIn. An entry outside the list gives 0, the same answer as for the "None"
// entry, so a caller who must tell them apart has to check k against the length.
int typeIn(const std::vector<int>& list, int k)
{
    return k >= 1 && k <= int(list.size()) ? list[size_t(k - 1)] : 0;
}

} // namespace

// The list is built anew from the current type at each call. An entry number therefore holds only
// until the structure type changes; what can be kept across a change is the result type, to be
// looked up again.
int CStructure::memberResults() const
{
    return int(memberList(*this, false).size());
}
// Force results are types 0 to 6, ahead of all others, so this list is the beginning of the full
// one and entry k means the same in both. A force result added further down the table would break
// that.
int CStructure::memberForceResults() const
{
    return int(memberList(*this, true).size());
}
QString CStructure::memberResultName(int k, bool) const
{
    // Entry numbers close up over results not offered, so the name is looked up by type and not by
    // k: in a plane frame entry 4 is type 4, "Axial Force Fx", while row 3 of the names is "Moment
    // My".
    const std::vector<int> list = memberList(*this, false);
    return k >= 1 && k <= int(list.size()) ? QString::fromLatin1(MemberResultsName[list[size_t(k - 1)]]) : QString();
}
int CStructure::memberResultIndex(int type) const
{
    // In a plane frame emrDeflectionY (7) is entry 5, after types 0, 1, 2 and 4, and emrMomentY
    // gives -1.
    return indexIn(memberList(*this, false), type);
}
int CStructure::memberResultType(int k) const
{
    return typeIn(memberList(*this, false), k);
}

int CStructure::plateResults() const
{
    return int(plateList(*this).size());
}
QString CStructure::plateResultName(int k, bool) const
{
    const std::vector<int> list = plateList(*this);
    return k >= 1 && k <= int(list.size()) ? QString::fromLatin1(PlateResultsName[list[size_t(k - 1)]]) : QString();
}
int CStructure::plateResultIndex(int type) const
{
    return indexIn(plateList(*this), type);
}
int CStructure::plateResultType(int k) const
{
    return typeIn(plateList(*this), k);
}

// Cable results do not depend on the structure type, so no list is built and entry and type differ
// by one throughout: "Sag" is type 3 and entry 4.
int CStructure::cableResults() const
{
    return ecrCount;
}
QString CStructure::cableResultName(int k, bool) const
{
    return k >= 1 && k <= ecrCount ? QString::fromLatin1(CableResultsName[k - 1]) : QString();
}
int CStructure::cableResultIndex(int type) const
{
    return type >= 0 && type < ecrCount ? type + 1 : -1;
}
int CStructure::cableResultType(int k) const
{
    return k >= 1 && k <= ecrCount ? k - 1 : 0;
}

int CStructure::areaResults() const
{
    return int(areaList(*this).size());
}
QString CStructure::areaResultName(int k, bool) const
{
    const std::vector<int> list = areaList(*this);
    if (k < 1 || k > int(list.size()))
        return QString();
    const int type = list[size_t(k - 1)];
    // "None" must be caught before the lookup, as type - 1 would be -1. Entry 3 is type 2 and
    // reads row 1, "In-Plane Shear".
    return type == earNone ? QStringLiteral("None") : QString::fromLatin1(AreaResultLongNames[type - 1]);
}
int CStructure::areaResultIndex(int type) const
{
    return indexIn(areaList(*this), type);
}
int CStructure::areaResultType(int k) const
{
    return typeIn(areaList(*this), k);
}
