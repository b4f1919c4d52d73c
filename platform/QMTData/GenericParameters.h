#pragma once
// CGenericParameters: the parameters of the generic stress check (design type 3): the combination
// kind and, for each checked stress (ETDesignCheck 3 combined, 4 axial, 5 strong-axis bending,
// 6 weak-axis bending), whether it is checked and its tension and compression limits (the
// compression limit is stored negative).
//
// Copy flags (besides those of CParameters): 841 combination kind, 842 the axial limit,
// 843 the strong-axis bending limit, 844 the weak-axis bending limit, 845 the combined limit
// (each the whole CGenericLimit).
#include "QMTData/GenericLimit.h"
#include "QMTData/Parameters.h"

enum ETDesignCheck : int { edcCombined = 3, edcAxial = 4, edcStrongBending = 5, edcWeakBending = 6 };

class CGenericParameters : public CParameters
{
public:
    enum : int {
        flagCaseType = 841,
        flagAxial = 842,
        flagStrongBending = 843,
        flagWeakBending = 844,
        flagCombined = 845,
    };

    CGenericParameters();
    CParameters* clone() const override { return new CGenericParameters(*this); }
    int caseType() const override { return m_caseType; }
    // ETCombination 1 (LRFD) or 2 (ASD); other values are ignored.
    void setCaseType(int kind);

    // The limit of a check; checks outside 3 .. 6 give an empty limit.
    CGenericLimit limit(int check) const;
    void setLimit(int check, const CGenericLimit& limit);
    // The unit (ETUnit) of a check's limits: stresses.
    static int limitUnitType(int check);
    // The copy flag of a check's limit.
    static int limitFlag(int check);

protected:
    void describe(CDesignFieldList& list) override;

private:
    static bool validCheck(int check) { return check >= edcCombined && check <= edcWeakBending; }

    int m_caseType = 1;
    CGenericLimit m_limits[4]; // by check - 3
};
