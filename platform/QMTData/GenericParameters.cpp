/*
 * Guards the combination kind and the four stress limits against out-of-range values, and lists
 * each as a field under its copy flag, after the base class's own fields.
 */
#include "QMTData/GenericParameters.h"

#include "QMTData/DesignFieldList.h"

namespace {

constexpr int kStressUnit = 18;

} // namespace

CGenericParameters::CGenericParameters() = default;

void CGenericParameters::setCaseType(int kind)
{
    if (kind == 1 || kind == 2)
        m_caseType = kind;
}

CGenericLimit CGenericParameters::limit(int check) const
{
    // Check 3 reads slot 0 and check 6 slot 3; other numbers get a limit with checking off instead
    // of an index outside the array.
    return validCheck(check) ? m_limits[check - edcCombined] : CGenericLimit{0, 0.0, 0.0};
}

void CGenericParameters::setLimit(int check, const CGenericLimit& limit)
{
    if (validCheck(check))
        m_limits[check - edcCombined] = limit;
}

int CGenericParameters::limitUnitType(int)
{
    return kStressUnit;
}

int CGenericParameters::limitFlag(int check)
{
    // The flags do not follow the check order: combined is check 3 but has the last flag, 845.
    switch (check) {
    case edcCombined:
        return flagCombined;
    case edcAxial:
        return flagAxial;
    case edcStrongBending:
        return flagStrongBending;
    case edcWeakBending:
        return flagWeakBending;
    default:
        return 0;
    }
}

void CGenericParameters::describe(CDesignFieldList& list)
{
    CParameters::describe(list);
    list.add(flagCaseType, m_caseType, 1, 2);
    for (int check = edcCombined; check <= edcWeakBending; ++check) {
        CGenericLimit& l = m_limits[check - edcCombined];
        list.add(limitFlag(check), l.check, 0, 1);
        list.add(limitFlag(check), l.tension);
        list.add(limitFlag(check), l.compression);
    }
}
