#pragma once
// CConcreteBeamDetail: the reinforcement of a concrete beam: bar sets 0 to 2 top (left end,
// middle, right end), 3 and 4 bottom (middle, ends), 5 the side bars.
#include "QMTData/RebarSet.h"

class CConcreteBeamDetail
{
public:
    static constexpr int kSets = 6;

    const SRebarSet& barSet(int i) const { return m_sets[i >= 0 && i < kSets ? i : 0]; }
    void barSet(int i, const SRebarSet& set)
    {
        if (i >= 0 && i < kSets)
            m_sets[i] = set;
    }
    // The listing text of a bar set ("-None-" when it holds none).
    QString barText(int i) const { return barSet(i).text(false); }

    bool operator==(const CConcreteBeamDetail&) const = default;

private:
    friend class CConcreteParameters;
    SRebarSet m_sets[kSets];
};
