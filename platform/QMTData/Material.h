#pragma once
// CMaterial: the material of an element: elastic modulus, Poisson ratio (the shear modulus follows
// from both), weight density, thermal coefficient, strengths and the bilinear properties. Values
// in internal units: ksi, kip/in^3, 1/F. A value object held by every element.
//
// A material chosen from the material database keeps the database's category path (dbPath); the
// database look-up itself belongs to the material database.
#include <QSharedData>
#include <QString>
#include <QStringList>

#include <cstdint>

class obfstream;
class ibfstream;
namespace MatDB {
class CDBMaterial;
}

enum ETMaterialType : int {
    emtOther = 0,
    emtSteel = 1,
    emtConcrete = 2,
    emtMasonry = 3,
    emtWood = 4,
    emtAluminum = 5,
    emtColdFormed = 6,
    emtCount = 7
};

class CMaterial
{
public:
    // Standard acceleration of gravity in in/s^2: turns weights into masses.
    static constexpr double gravity = 386.08858;

    // A structural steel (E 29000 ksi, Poisson 0.3, 490 lb/ft^3, 6.5e-6 /F, Fy 50 ksi, Fu 65 ksi).
    CMaterial();

    const QString& name() const { return d->m_name; }
    void name(const QString& text) { d->m_name = text; }
    int type() const { return d->m_type; }
    void type(int t) { d->m_type = (t >= 0 && t < emtCount) ? t : emtOther; }

    double modulusOfElasticity() const { return d->m_E; }
    void modulusOfElasticity(double v) { d->m_E = v; }
    double poissonRatio() const { return d->m_nu; }
    void poissonRatio(double v) { d->m_nu = v; }
    // G = E / (2 (1 + nu)).
    double shearModulus() const { return d->m_E / (2 * (1 + d->m_nu)); }
    double weightDensity() const { return d->m_density; }
    void weightDensity(double v) { d->m_density = v; }
    // Weight density over gravity.
    double massDensity() const { return d->m_density / gravity; }
    double thermalCoefficient() const { return d->m_alpha; }
    void thermalCoefficient(double v) { d->m_alpha = v; }
    double yieldStress() const { return d->m_fy; }
    void yieldStress(double v) { d->m_fy = v; }
    double ultimateStress() const { return d->m_fu; }
    void ultimateStress(double v) { d->m_fu = v; }
    // f'c of a concrete, f'm of a masonry material (ksi); 0 for others.
    double concreteStrength() const { return d->m_strength; }
    void concreteStrength(double v) { d->m_strength = v; }
    double masonryStrength() const { return d->m_strength; }
    void masonryStrength(double v) { d->m_strength = v; }

    bool isBilinear() const { return d->m_bilinear; }
    void isBilinear(bool on) { d->m_bilinear = on; }
    double bilinearModulusOfElasticity() const { return d->m_E2; }
    void bilinearModulusOfElasticity(double v) { d->m_E2 = v; }
    double bilinearYieldStress() const { return d->m_bilinearFy; }
    void bilinearYieldStress(double v) { d->m_bilinearFy = v; }

    bool isConcrete() const { return d->m_type == emtConcrete; }
    bool isMasonry() const { return d->m_type == emtMasonry; }
    bool isWood() const { return d->m_type == emtWood; }
    bool isSteel() const { return d->m_type == emtSteel || d->m_type == emtColdFormed; }

    // The kind of the built-in library material the material stands for, as the older files and
    // the exchange formats name them: -1 steel (cold-formed included), -2 wood, -3 aluminum,
    // -4 concrete; 0 for any other material.
    int guessLegacyType() const;

    // Wood: the species, grade and size-class texts (1-based, up to three); empty outside.
    int woodTypeNames() const { return int(d->m_woodTypes.size()); }
    QString woodTypeName(int i) const
    {
        return i >= 1 && i <= d->m_woodTypes.size() ? d->m_woodTypes[i - 1] : QString();
    }
    void woodTypeNames(const QStringList& names) { d->m_woodTypes = names.mid(0, 3); }

    // Colour shown for the material (0xRRGGBB).
    std::uint32_t color() const { return d->m_color; }
    void color(std::uint32_t rgb) { d->m_color = rgb & 0xFFFFFF; }

    // Category path of the database material this one was set up from (empty: not from the
    // database). With withName the material's name is appended after a backslash.
    QString GetDBMaterialPath(bool withName) const;
    void setDBMaterialPath(const QString& path) { d->m_dbPath = path; }
    // Becomes the database material: its name, kind, elastic values, strengths, colour and
    // category path (no longer bilinear). A blank database material changes nothing.
    void SetupFromDBMaterial(const MatDB::CDBMaterial& material);

    // Same mechanical properties (type, moduli, Poisson ratio, density, thermal coefficient,
    // strengths, bilinear data), names aside; compared with a relative tolerance.
    bool haveSameProperties(const CMaterial& other) const;
    // Every field equal.
    bool operator==(const CMaterial& other) const;

    // An empty text when the values are usable, else what is wrong.
    QString checkIntegrity() const;

    void write(obfstream& out) const;
    bool read(ibfstream& in);

private:
    // The values, shared by the copies of a material until one of them changes.
    struct Fields
    {
        QString m_name;
        int m_type = emtSteel;
        double m_E = 29000;
        double m_nu = 0.3;
        double m_density = 0.49 / 1728.0;
        double m_alpha = 6.5e-6;
        double m_fy = 50;
        double m_fu = 65;
        double m_strength = 0;
        bool m_bilinear = false;
        double m_E2 = 0;
        double m_bilinearFy = 0;
        QStringList m_woodTypes;
        std::uint32_t m_color = 0x8080C0;
        QString m_dbPath;
        bool operator==(const Fields& other) const = default;
    };
    struct Data : QSharedData, Fields
    {};
    QSharedDataPointer<Data> d;
};

// The concrete the data library gives plates of concrete shapes (tanks, walls, footings): normal
// weight concrete of 4000 psi (E 3605 ksi, Poisson 0.2, 150 lb/ft^3, 5.5e-6 /F, f'c 4 ksi).
extern const CMaterial g_DefaultConcreteMaterial;
