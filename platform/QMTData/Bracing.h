#pragma once
// CBracing: the lateral bracing of a design group's members at one location (ETBraceLocation):
// the brace type (an entry of BraceTypeNames), the longest unbraced length (used by type 1) and
// the brace points as fractions of the member length (used by type 2).
#include <algorithm>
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
    // The longest stretch of a member of that length between the braces: all of it unbraced or
    // braced at its ends only ("At Member Nodes"), none when braced continuously, the given
    // length (at most the member's), the longest gap between the fractions, or a third, a
    // quarter or a half of it.
    double unbracedLength(double memberLength) const
    {
        switch (m_type) {
        case 1:
            return m_lu > 0.0 ? std::min(m_lu, memberLength) : memberLength;
        case 2: {
            std::vector<double> at{0.0, 1.0};
            for (double f : m_fractions)
                at.push_back(std::clamp(f, 0.0, 1.0));
            std::sort(at.begin(), at.end());
            double gap = 0.0;
            for (size_t i = 1; i < at.size(); ++i)
                gap = std::max(gap, at[i] - at[i - 1]);
            return gap * memberLength;
        }
        case 3:
            return 0.0;
        case 4:
            return memberLength / 3.0;
        case 5:
            return memberLength / 4.0;
        case 6:
            return memberLength / 2.0;
        default:
            return memberLength;
        }
    }

    bool operator==(const CBracing&) const = default;

private:
    friend class CParameters;
    int m_type = ebtUnbraced;
    double m_lu = 0.0;
    std::vector<double> m_fractions;
};
