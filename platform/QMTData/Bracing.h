#pragma once
// CBracing: the lateral bracing of a design group's members at one location (ETBraceLocation):
// the brace type (an entry of BraceTypeNames), the longest unbraced length (used by type 1) and
// the brace points as fractions of the member length (used by type 2).
#include <vector>

enum ETBraceLocation : int { eblTop = 0, eblBottom = 1, eblStrong = 2, eblCount = 3 };
enum ETBraceType : int { ebtUnbraced = 0, ebtLength = 1, ebtFractions = 2, ebtCount = 8 };

class CBracing
{
public:
    int braceType() const { return m_type; }
    // Unbraced length in inches.
    double lu() const { return m_lu; }
    const std::vector<double>& getFractions() const { return m_fractions; }

    bool operator==(const CBracing&) const = default;

private:
    friend class CParameters;
    int m_type = ebtUnbraced;
    double m_lu = 0.0;
    std::vector<double> m_fractions;
};
