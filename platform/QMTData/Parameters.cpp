/*
 * Holds the design settings that the parameter classes of the different materials share, and
 * creates the class that fits a design type. The function describe lists the fields with their
 * copy flags, some with a range, and copy, isEqual, write and read all run on that list. A field
 * left out of it is therefore neither copied, compared nor saved. Reading goes through a staged
 * clone, so this object changes only once the whole record has been read.
 */
#include "QMTData/Parameters.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/AluminumParameters.h"
#include "QMTData/CFSParameters.h"
#include "QMTData/ConcreteParameters.h"
#include "QMTData/CoslParameters.h"
#include "QMTData/Data.h"
#include "QMTData/DesignFieldList.h"
#include "QMTData/DesignNames.h"
#include "QMTData/GenericParameters.h"
#include "QMTData/Ini.h"
#include "QMTData/SteelParameters.h"
#include "QMTData/WoodParameters.h"

#include <typeinfo>

namespace {

// Written at the head of each record; read refuses a record with a higher number.
constexpr int kVersion = 1;

} // namespace

// The limits and sidesway setting are taken from the preferences at construction, the same for
// both axes, so a later change of the preferences does not reach existing parameters.
CParameters::CParameters()
{
    const CDesignSection& d = ini.design();
    for (int axis = 0; axis < 2; ++axis) {
        m_sidesway[axis] = d.sideswayFrames;
        for (int c = 0; c < 4; ++c) {
            m_ratioLimit[axis][c] = d.spanRatios[size_t(c)];
            m_absoluteLimit[axis][c] = d.absoluteLimits[size_t(c)];
        }
    }
}

CParameters::~CParameters() = default;

// Concrete beams and columns share one class and differ here only in the member type set on it. An
// unknown design type gives null, which the caller has to test for.
std::unique_ptr<CParameters> CParameters::create(int designType)
{
    switch (designType) {
    case ecvConcreteBeam: {
        auto p = std::make_unique<CConcreteParameters>();
        p->designMemberType(edmBeam);
        return p;
    }
    case ecvConcreteColumn: {
        auto p = std::make_unique<CConcreteParameters>();
        p->designMemberType(edmColumn);
        return p;
    }
    case ecvConcreteSlab:
        return std::make_unique<CCoslParameters>();
    case ecvGeneric:
        return std::make_unique<CGenericParameters>();
    case ecvColdFormed:
        return std::make_unique<CCFSParameters>();
    case ecvWood:
        return std::make_unique<CWoodParameters>();
    case ecvSteel:
    case ecvSteelEarlier:
        return std::make_unique<CSteelParameters>();
    case ecvAluminum:
        return std::make_unique<CAluminumParameters>();
    default:
        return nullptr;
    }
}

// The number of entries is stored with each record and must match on reading, so adding or
// removing an entry makes existing records unreadable unless read learns to handle them.
void CParameters::describe(CDesignFieldList& list)
{
    list.add(flagShapeCategory, m_category);
    list.add(flagShapeCategory, m_propertySet, -1000, 1000);
    list.add(flagShapeCategory, m_parametric);
    for (CBracing& b : m_bracing) {
        list.add(flagBracing, b.m_type, 0, ebtCount - 1);
        list.add(flagBracing, b.m_lu);
        list.add(flagBracing, b.m_fractions);
    }
    for (int axis = 0; axis < 2; ++axis) {
        list.add(flagDeflections, m_deflectionType[axis], 0, edtCount - 1);
        for (int c = 0; c < 4; ++c) {
            list.add(flagDeflections, m_ratioLimit[axis][c]);
            list.add(flagDeflections, m_absoluteLimit[axis][c]);
        }
        list.add(flagK, m_overrideK[axis]);
        list.add(flagK, m_k[axis]);
        list.add(flagSidesway, m_sidesway[axis]);
    }
    for (int c = 0; c < 2; ++c) {
        // The limits of each dimension share a flag, while the increment has its own, so the two
        // can be copied separately.
        const int limits = c == ecWidth ? flagWidthLimits : flagDepthLimits;
        list.add(limits, m_constrained[c]);
        list.add(limits, m_minimum[c]);
        list.add(limits, m_maximum[c]);
        list.add(incrementFlag(c), m_increment[c]);
    }
    list.add(flagMemberType, m_memberType, 0, 2);
}

void CParameters::copy(const CParameters& src)
{
    // Two lists can be paired entry by entry only when both objects have the same dynamic type;
    // otherwise nothing is copied.
    if (&src == this || typeid(src) != typeid(*this))
        return;
    CDesignFieldList to, from;
    describe(to);
    // The list needs non-const access because the same kind of list also writes into fields; here
    // the source is only read from.
    const_cast<CParameters&>(src).describe(from);
    // A normal copy takes every field. Otherwise each goes by its flag: with flagK alone set, the
    // K values and their override switches are copied for both axes and the rest stays.
    const bool all = CData::isCopyNormal();
    to.copyFrom(from, [all](int flag) { return all || CData::isCopyFlagSet(flag); });
}

bool CParameters::isEqual(const CParameters& other) const
{
    if (typeid(other) != typeid(*this))
        return false;
    CDesignFieldList a, b;
    const_cast<CParameters*>(this)->describe(a);
    const_cast<CParameters&>(other).describe(b);
    return a.equals(b);
}

void CParameters::write(obfstream& out) const
{
    CDesignFieldList list;
    const_cast<CParameters*>(this)->describe(list);
    out << std::int32_t(kVersion) << std::int32_t(list.count());
    list.write(out);
}

bool CParameters::read(ibfstream& in)
{
    // A clone has the same dynamic type and so the same list of fields; a record that breaks off
    // halfway spoils only the clone.
    std::unique_ptr<CParameters> staged(clone());
    CDesignFieldList list;
    staged->describe(list);
    std::int32_t version = 0, count = 0;
    in >> version >> count;
    // A record of another layout of this class cannot be read field by field.
    if (!in || version < 1 || version > kVersion || count != list.count()) {
        in.setFailed();
        return false;
    }
    if (!list.read(in))
        return false;
    CDesignFieldList to, from;
    describe(to);
    staged->describe(from);
    // The copy flags in force must not filter a read, so every field is accepted.
    to.copyFrom(from, [](int) { return true; });
    return true;
}

void CParameters::designAsCategory(const QString& category, int propertySet)
{
    m_category = category;
    m_propertySet = propertySet;
}

const CBracing& CParameters::bracing(int location) const
{
    // An unknown location falls back to the first one, so the reference always has an object
    // behind it.
    return m_bracing[location >= 0 && location < eblCount ? location : 0];
}

void CParameters::setBraceType(int location, int type)
{
    // Values out of range are ignored, leaving the earlier setting in place.
    if (location >= 0 && location < eblCount && type >= 0 && type < ebtCount)
        m_bracing[location].m_type = type;
}

void CParameters::specifyLu(int location, double length)
{
    if (location >= 0 && location < eblCount)
        m_bracing[location].m_lu = length;
}

void CParameters::setFractions(int location, const std::vector<double>& fractions)
{
    if (location >= 0 && location < eblCount)
        m_bracing[location].m_fractions = fractions;
}

void CParameters::deflectionType(bool weak, int type)
{
    if (type >= 0 && type < edtCount)
        m_deflectionType[weak] = type;
}

bool CParameters::isRatioDeflection(bool weak) const
{
    return m_deflectionType[weak] == edtRatio || m_deflectionType[weak] == edtTotalRatio;
}

// The deflection type picks the table. For a ratio type, a span of 720 with ratio 360 gives a
// deflection of 2, and a ratio of 0 gives 0. Without a positive span the bare ratio is returned,
// even if a deflection was asked for.
double CParameters::deflectionLimit(bool weak, int caseType, bool asDeflection, double span) const
{
    if (caseType < 0 || caseType > 3)
        return 0.0;
    if (!isRatioDeflection(weak))
        return m_absoluteLimit[weak][caseType];
    const double ratio = m_ratioLimit[weak][caseType];
    if (asDeflection && span > 0.0)
        return ratio > 0.0 ? span / ratio : 0.0;
    return ratio;
}

void CParameters::setDeflectionLimit(bool weak, int caseType, double value)
{
    if (caseType < 0 || caseType > 3)
        return;
    // The value lands in the table of the current deflection type, so set the type first; the
    // other table keeps its values.
    if (isRatioDeflection(weak))
        m_ratioLimit[weak][caseType] = value;
    else
        m_absoluteLimit[weak][caseType] = value;
}

void CParameters::constrain(int c, double low, double high)
{
    if (!valid(c))
        return;
    m_constrained[c] = true;
    m_minimum[c] = low;
    m_maximum[c] = high;
}

void CParameters::unconstrain(int c)
{
    // Only the switch is cleared; the stored minimum and maximum remain.
    if (valid(c))
        m_constrained[c] = false;
}

void CParameters::minimum(int c, double value)
{
    // Setting a limit does not switch the constraint on; constrain does that.
    if (valid(c))
        m_minimum[c] = value;
}

void CParameters::maximum(int c, double value)
{
    if (valid(c))
        m_maximum[c] = value;
}

void CParameters::setIncrement(int c, double value)
{
    if (valid(c))
        m_increment[c] = value;
}

void CParameters::designMemberType(int type)
{
    // The test relies on edmColumn and edmBeamColumn being the lowest and highest member types.
    if (type >= edmColumn && type <= edmBeamColumn)
        m_memberType = type;
}
