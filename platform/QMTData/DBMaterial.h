#pragma once
// A material of the material database, held by value: its name, category path, family, the
// property sets it supports and its properties in internal units (E, G and strengths in ksi,
// weight density in kip/in^3, thermal coefficient per degree F).
#include "toolkit/core/WinTypes.h"

#include <QMap>
#include <QString>

namespace MatDB {

enum ETMaterialFamily {
    kMaterialNone = 0,
    kMaterialSteel = 1,
    kMaterialConcrete = 2,
    kMaterialWood = 3,
    kMaterialAluminum = 4,
    kMaterialColdFormed = 5,
    kMaterialMasonry = 6,
    kMaterialFamilyCount
};

// Property sets of materials: what a material offers its users (indices of the allowed-material
// lists that the material dialogs take).
enum ETMaterialPropSet {
    mpsWood = 1,
    mpsAnalysis = 2, // E, G, Poisson's ratio, density, thermal coefficient
    mpsConcrete = 3,
    mpsDesign = 4, // strengths for design
    mpsSteel = 5,
    mpsColdFormed = 5, // cold-formed steels share the steel set
    mpsMasonry = 7,
    mpsAluminum = 15,
    mpsCount = 16
};
// Database files of table version 1 numbered design strengths 1, wood 4 and cold-formed steel 6.

class CDBMaterial
{
public:
    // A blank material of the family; with a category (family block of the database, in file
    // order) and an index in it, a copy of that database material when it exists and is of the
    // family. Graded variants are separate entries of the database, so grade must be -1.
    explicit CDBMaterial(int family = kMaterialNone, int category = -1, int index = -1, int grade = -1);
    CDBMaterial(const QString& name, const QString& path, ETMaterialFamily family, unsigned propertySets,
                const QMap<QString, double>& properties);

    const QString& name() const { return mName; }
    ETMaterialFamily family() const { return mFamily; }
    bool isBlank() const { return mName.isEmpty(); }
    // The category path, with a backslash and the name when withName is set.
    QString GetPath(bool withName) const;
    bool SupportsPropertySet(int set) const;
    bool HasProperty(const QString& property) const;
    // The property's value; 0 when the material has no such property.
    double GetPropertyValue(const QString& property) const;
    const QMap<QString, double>& properties() const { return mProperties; }

    double modulusOfElasticity() const { return GetPropertyValue(QStringLiteral("E")); }
    // G when given, else E / (2 (1 + nu)).
    double shearModulus() const;
    double poissonRatio() const { return GetPropertyValue(QStringLiteral("nu")); }
    double weightDensity() const { return GetPropertyValue(QStringLiteral("density")); }
    double thermalCoefficient() const { return GetPropertyValue(QStringLiteral("alpha")); }
    double yieldStress() const { return GetPropertyValue(QStringLiteral("Fy")); }
    double ultimateStress() const { return GetPropertyValue(QStringLiteral("Fu")); }
    double concreteStrength() const { return GetPropertyValue(QStringLiteral("fc")); }
    bool isConcrete() const { return mFamily == kMaterialConcrete; }
    bool isMasonry() const { return mFamily == kMaterialMasonry; }
    // The older material kinds: -1 steel (hot-rolled and cold-formed), -2 wood, -3 aluminum,
    // -4 concrete, -5 masonry, 0 none.
    int legacyType() const;
    // The colour the views give the family's members.
    COLORREF color() const;

    bool operator==(const CDBMaterial&) const = default;

private:
    QString mName;
    QString mPath;
    ETMaterialFamily mFamily = kMaterialNone;
    unsigned mPropertySets = 0;
    QMap<QString, double> mProperties;
};

} // namespace MatDB
