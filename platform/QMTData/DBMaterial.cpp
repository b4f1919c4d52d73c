/*
 * Builds materials by value, either blank, from given data or as a copy of an entry in the global
 * material database, and answers questions about them. Properties live in a map keyed by short
 * names such as "E" or "nu", and the named getters are lookups in it. The older type number and
 * the view colour follow from the family alone.
 */
#include "QMTData/DBMaterial.h"

#include "QMTData/MaterialDatabase.h"

namespace MatDB {

CDBMaterial::CDBMaterial(int family, int category, int index, int grade)
{
    mFamily = family >= 0 && family < kMaterialFamilyCount ? ETMaterialFamily(family) : kMaterialNone;
    // A negative category or index, or a grade other than -1, leaves a blank material that still
    // carries its family.
    if (category < 0 || index < 0 || grade != -1)
        return;
    const CDBMaterial* m = g_MaterialDatabase.material(category, index);
    // An entry of another family is not copied, so the caller gets a blank material of the family
    // asked for.
    if (m && m->family() == mFamily)
        *this = *m;
}

CDBMaterial::CDBMaterial(const QString& name, const QString& path, ETMaterialFamily family, unsigned propertySets,
                         const QMap<QString, double>& properties)
    : mName(name), mPath(path), mFamily(family), mPropertySets(propertySets), mProperties(properties)
{
}

QString CDBMaterial::GetPath(bool withName) const
{
    if (!withName || mName.isEmpty())
        return mPath;
    return mPath.isEmpty() ? mName : mPath + QLatin1Char('\\') + mName;
}

bool CDBMaterial::SupportsPropertySet(int set) const
{
    // The range is tested first because shifting a 32-bit value by 32 or more is undefined. A mask
    // of 0x14 supports sets 2 and 4.
    return set >= 0 && set < 32 && (mPropertySets & (1u << set)) != 0;
}

bool CDBMaterial::HasProperty(const QString& property) const
{
    return mProperties.contains(property);
}

double CDBMaterial::GetPropertyValue(const QString& property) const
{
    return mProperties.value(property, 0.0);
}

double CDBMaterial::shearModulus() const
{
    if (HasProperty(QStringLiteral("G")))
        return GetPropertyValue(QStringLiteral("G"));
    // E = 29000 and nu = 0.3 give 29000 / 2.6, about 11154. Without a nu the lookup yields 0 and
    // the result is E / 2.
    return modulusOfElasticity() / (2.0 * (1.0 + poissonRatio()));
}

int CDBMaterial::legacyType() const
{
    switch (mFamily) {
    case kMaterialSteel:
    case kMaterialColdFormed:
        return -1;
    case kMaterialWood:
        return -2;
    case kMaterialAluminum:
        return -3;
    case kMaterialConcrete:
        return -4;
    case kMaterialMasonry:
        return -5;
    default:
        return 0;
    }
}

COLORREF CDBMaterial::color() const
{
    switch (mFamily) {
    case kMaterialSteel:
        return RGB(70, 130, 180);
    case kMaterialConcrete:
        return RGB(190, 190, 190);
    case kMaterialWood:
        return RGB(205, 133, 63);
    case kMaterialAluminum:
        return RGB(200, 200, 220);
    case kMaterialColdFormed:
        return RGB(100, 149, 237);
    case kMaterialMasonry:
        return RGB(178, 34, 34);
    default:
        return RGB(128, 128, 128);
    }
}

} // namespace MatDB
