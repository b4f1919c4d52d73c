// The result lists of CStructure: what a window can draw on members, cables, plates and area
// sides for the structure type.
#include "QMTData/Structure.h"

#include <array>
#include <vector>

const char* const PlatePlaneName[3] = {"Middle", "Top", "Bottom"};
const char* const MemberGraphStyleName[6] = {"Custom Plots", "Axial",  "Shear and Moment",
                                             "Deflection",   "Forces", "Moments"};
const char* const AreaSubResultNames[3] = {"Unit Force", "Resultant", "Extreme"};

namespace {

// A result with the member directions (ETDirection bits) that must carry it; 0: always offered.
struct SResult
{
    const char* name;
    int needs;
    bool force;
};

constexpr std::array<SResult, emrCount> kMember = {{
    {"None", 0, true},
    {"Shear Vy", edY, true},
    {"Moment Mz", edRZ, true},
    {"Moment My", edRY, true},
    {"Axial Force Fx", edX, true},
    {"Shear Vz", edZ, true},
    {"Torsion Mx", edRX, true},
    {"Deflection dy", edY, false},
    {"Deflection dz", edZ, false},
    {"Deflection dx", edX, false},
    {"Axial Stress fa", edX, false},
    {"Bending Stress fby (+z)", edRY, false},
    {"Bending Stress fby (-z)", edRY, false},
    {"Bending Stress fbz (+y)", edRZ, false},
    {"Bending Stress fbz (-y)", edRZ, false},
    {"Combined Stress (max)", 0, false},
    {"Combined Stress (min)", 0, false},
    {"Twist", edRX, false},
    {"Slope about y", edRY, false},
    {"Slope about z", edRZ, false},
    {"Deflected Shape", 0, false},
    {"Rendered Stress", 0, false},
}};

constexpr std::array<const char*, ecrCount> kCable = {"None", "Tension", "Axial Stress", "Sag"};

// Plate results: which need bending (b) and which stretching (s).
constexpr std::array<SResult, eprCount> kPlate = {{
    {"None", 0, false},          {"Displacement", 0, false},     {"Moment Mx", 1, false},
    {"Moment My", 1, false},     {"Moment Mxy", 1, false},       {"Shear Qx", 1, false},
    {"Shear Qy", 1, false},      {"Stress Sigma x", 2, false},   {"Stress Sigma y", 2, false},
    {"Stress Tau xy", 2, false}, {"Von Mises Stress", 2, false}, {"Principal Stress 1", 2, false},
    {"Principal Stress 2", 2, false}, {"Max. Shear Stress", 2, false}, {"Tresca Stress", 2, false},
    {"Principal Angle", 2, false}, {"Force Fx", 2, false},       {"Force Fy", 2, false},
    {"Force Fxy", 2, false},     {"Displacement Y", 0, false},   {"Displacement Z", 0, false},
    {"Bearing Pressure", 0, false}, {"Thickness", 0, false},     {"Strain x", 2, false},
    {"Strain y", 2, false},      {"Strain xy", 2, false},        {"Principal Strain 1", 2, false},
    {"Principal Strain 2", 2, false}, {"Max. Shear Strain", 2, false},
}};

std::vector<int> memberList(const CStructure& s, bool forcesOnly)
{
    std::vector<int> types;
    for (int t = 0; t < emrCount; ++t) {
        if (forcesOnly && !kMember[size_t(t)].force)
            continue;
        const int needs = kMember[size_t(t)].needs;
        if (needs == 0 || s.canMembersDisplace(needs))
            types.push_back(t);
    }
    return types;
}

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

int indexIn(const std::vector<int>& list, int type)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == type)
            return int(i) + 1;
    return -1;
}

int typeIn(const std::vector<int>& list, int k)
{
    return k >= 1 && k <= int(list.size()) ? list[size_t(k - 1)] : 0;
}

} // namespace

int CStructure::memberResults() const { return int(memberList(*this, false).size()); }
int CStructure::memberForceResults() const { return int(memberList(*this, true).size()); }
QString CStructure::memberResultName(int k, bool) const
{
    const std::vector<int> list = memberList(*this, false);
    return k >= 1 && k <= int(list.size()) ? QString::fromLatin1(kMember[size_t(list[size_t(k - 1)])].name) : QString();
}
int CStructure::memberResultIndex(int type) const { return indexIn(memberList(*this, false), type); }
int CStructure::memberResultType(int k) const { return typeIn(memberList(*this, false), k); }

int CStructure::plateResults() const { return int(plateList(*this).size()); }
QString CStructure::plateResultName(int k, bool) const
{
    const std::vector<int> list = plateList(*this);
    return k >= 1 && k <= int(list.size()) ? QString::fromLatin1(kPlate[size_t(list[size_t(k - 1)])].name) : QString();
}
int CStructure::plateResultIndex(int type) const { return indexIn(plateList(*this), type); }
int CStructure::plateResultType(int k) const { return typeIn(plateList(*this), k); }

int CStructure::cableResults() const { return ecrCount; }
QString CStructure::cableResultName(int k, bool) const
{
    return k >= 1 && k <= ecrCount ? QString::fromLatin1(kCable[size_t(k - 1)]) : QString();
}
int CStructure::cableResultIndex(int type) const { return type >= 0 && type < ecrCount ? type + 1 : -1; }
int CStructure::cableResultType(int k) const { return k >= 1 && k <= ecrCount ? k - 1 : 0; }

int CStructure::areaResults() const { return earCount; }
QString CStructure::areaResultName(int k, bool) const { return k == 1 ? QStringLiteral("None") : QString(); }
int CStructure::areaResultIndex(int type) const { return type == earNone ? 1 : -1; }
int CStructure::areaResultType(int) const { return earNone; }
