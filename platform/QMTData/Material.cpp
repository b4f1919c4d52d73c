/*
 * Builds, compares, checks and stores the values of a material. Copies share one block of fields,
 * and the first write through a copy's pointer gives that copy its own block, so changing one
 * element's material leaves the others alone. Values come from the default steel, from a database
 * material or from a stream. The write and read methods must name the same fields in the same
 * order, since the stream carries no field names.
 */
#include "QMTData/Material.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/DBMaterial.h"

#include <algorithm>
#include <cmath>

namespace {
// Layout number written ahead of the fields. The read method accepts this number alone, so a
// changed layout needs a new number and a branch there for the old one.
constexpr std::uint16_t kVersion = 1;

// The tolerance is 1e-9 of the larger magnitude, but at least 1e-9 itself: moduli near 29000 may
// differ by 2.9e-5, values below 1 by 1e-9. A NaN equals nothing.
bool near(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

bool finite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}
} // namespace

// The steel is built on the first call, so constructing a material later costs a shared pointer
// and no field copies. Being local to the function, it also serves globals constructed at
// start-up.
CMaterial::CMaterial()
{
    // Every new material starts as the same steel.
    static const QSharedDataPointer<Data> steel = [] {
        QSharedDataPointer<Data> p(new Data);
        p->m_name = QStringLiteral("Steel");
        return p;
    }();
    d = steel;
}

bool CMaterial::operator==(const CMaterial& other) const
{
    // Shared data settles the question without looking at fields. The casts leave the reference
    // count out of the comparison; numbers must match exactly here, unlike in haveSameProperties.
    return d == other.d || static_cast<const Fields&>(*d) == static_cast<const Fields&>(*other.d);
}

QString CMaterial::GetDBMaterialPath(bool withName) const
{
    // Without a category path the name is not appended either, so an empty result keeps meaning
    // that the material is not from the database.
    if (d->m_dbPath.isEmpty() || !withName)
        return d->m_dbPath;
    return d->m_dbPath + QLatin1Char('\\') + d->m_name;
}

// Overwrites every field, so nothing of the earlier material survives; a field added to Fields
// needs a line here too.
void CMaterial::SetupFromDBMaterial(const MatDB::CDBMaterial& m)
{
    if (m.isBlank())
        return;
    int type = emtOther;
    switch (m.family()) {
    case MatDB::kMaterialSteel:
        type = emtSteel;
        break;
    case MatDB::kMaterialConcrete:
        type = emtConcrete;
        break;
    case MatDB::kMaterialWood:
        type = emtWood;
        break;
    case MatDB::kMaterialAluminum:
        type = emtAluminum;
        break;
    case MatDB::kMaterialColdFormed:
        type = emtColdFormed;
        break;
    case MatDB::kMaterialMasonry:
        type = emtMasonry;
        break;
    default:
        break;
    }
    const auto value = [&m](const char* key) { return m.GetPropertyValue(QString::fromLatin1(key)); };
    d->m_name = m.name();
    d->m_type = type;
    d->m_E = m.modulusOfElasticity();
    d->m_nu = m.poissonRatio();
    d->m_density = m.weightDensity();
    d->m_alpha = m.thermalCoefficient();
    d->m_fy = type == emtAluminum ? value("Fty") : m.yieldStress();
    d->m_fu = type == emtAluminum ? value("Ftu") : m.ultimateStress();
    // Concrete and masonry share this one field, so the type tells which strength it holds.
    d->m_strength = type == emtConcrete ? m.concreteStrength() : type == emtMasonry ? value("fm") : 0.0;
    d->m_bilinear = false;
    d->m_E2 = 0;
    d->m_bilinearFy = 0;
    d->m_woodTypes.clear();
    const COLORREF c = m.color();
    // COLORREF keeps red in the lowest byte, the field keeps it in the highest: pure red arrives
    // as 0x0000FF and is stored as 0xFF0000.
    d->m_color = (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | std::uint32_t(GetBValue(c));
    d->m_dbPath = m.GetPath(false);
}

int CMaterial::guessLegacyType() const
{
    switch (d->m_type) {
    case emtSteel:
    case emtColdFormed:
        return -1;
    case emtWood:
        return -2;
    case emtAluminum:
        return -3;
    case emtConcrete:
        return -4;
    default:
        return 0;
    }
}

// The bilinear values count even when both materials have the bilinear flag off. Wood texts,
// colour and database path do not count.
bool CMaterial::haveSameProperties(const CMaterial& o) const
{
    return d->m_type == o.d->m_type && near(d->m_E, o.d->m_E) && near(d->m_nu, o.d->m_nu)
        && near(d->m_density, o.d->m_density) && near(d->m_alpha, o.d->m_alpha) && near(d->m_fy, o.d->m_fy)
        && near(d->m_fu, o.d->m_fu) && near(d->m_strength, o.d->m_strength) && d->m_bilinear == o.d->m_bilinear
        && near(d->m_E2, o.d->m_E2) && near(d->m_bilinearFy, o.d->m_bilinearFy);
}

QString CMaterial::checkIntegrity() const
{
    // Written as a negated comparison so that a NaN fails as well.
    if (!(d->m_E > 0))
        return QStringLiteral("The modulus of elasticity of material %1 must be positive.").arg(d->m_name);
    // The lower bound keeps 1 + nu above zero, by which shearModulus divides.
    if (!(d->m_nu > -1 && d->m_nu <= 0.5))
        return QStringLiteral("The Poisson ratio of material %1 must lie between -1 and 0.5.").arg(d->m_name);
    if (d->m_density < 0)
        return QStringLiteral("The density of material %1 must not be negative.").arg(d->m_name);
    return {};
}

void CMaterial::write(obfstream& out) const
{
    out << kVersion << d->m_name << std::int32_t(d->m_type) << d->m_E << d->m_nu << d->m_density << d->m_alpha
        << d->m_fy << d->m_fu << d->m_strength << d->m_bilinear << d->m_E2 << d->m_bilinearFy
        << std::int32_t(d->m_woodTypes.size());
    for (const QString& s : d->m_woodTypes)
        out << s;
    out << d->m_color << d->m_dbPath;
}

// Reads straight into this material, so after a false result its fields may be partly replaced.
bool CMaterial::read(ibfstream& in)
{
    std::uint16_t version = 0;
    std::int32_t type = 0, woodCount = 0;
    in >> version;
    if (version != kVersion)
        in.setFailed();
    in >> d->m_name >> type >> d->m_E >> d->m_nu >> d->m_density >> d->m_alpha >> d->m_fy >> d->m_fu >> d->m_strength
        >> d->m_bilinear >> d->m_E2 >> d->m_bilinearFy >> woodCount;
    // Bounding the count at 3 before the loop keeps a damaged number from driving it.
    if (type < 0 || type >= emtCount || woodCount < 0 || woodCount > 3
        || !finite(
            {d->m_E, d->m_nu, d->m_density, d->m_alpha, d->m_fy, d->m_fu, d->m_strength, d->m_E2, d->m_bilinearFy}))
        in.setFailed();
    d->m_type = type;
    d->m_woodTypes.clear();
    for (int i = 0; in && i < woodCount; ++i) {
        QString s;
        in >> s;
        d->m_woodTypes << s;
    }
    in >> d->m_color >> d->m_dbPath;
    if (d->m_color > 0xFFFFFF)
        in.setFailed();
    return in.good();
}

const CMaterial g_DefaultConcreteMaterial = [] {
    CMaterial m;
    m.name(QStringLiteral("Concrete 4000 psi"));
    m.type(emtConcrete);
    m.modulusOfElasticity(3605);
    m.poissonRatio(0.2);
    // 150 lb/ft^3 is 0.15 kip/ft^3; divided by 1728 in^3 per ft^3 it gives about 8.68e-5 kip/in^3.
    m.weightDensity(0.15 / 1728.0);
    m.thermalCoefficient(5.5e-6);
    // The object starts as steel, so the yield and ultimate stresses of 50 and 65 have to be
    // cleared.
    m.yieldStress(0);
    m.ultimateStress(0);
    m.concreteStrength(4);
    m.setDBMaterialPath(QStringLiteral("Concrete\\Normal Weight"));
    return m;
}();
