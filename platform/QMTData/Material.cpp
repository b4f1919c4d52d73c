#include "QMTData/Material.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr std::uint16_t kVersion = 1;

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

CMaterial::CMaterial() : m_name(QStringLiteral("Steel")) {}

QString CMaterial::GetDBMaterialPath(bool withName) const
{
    if (m_dbPath.isEmpty() || !withName)
        return m_dbPath;
    return m_dbPath + QLatin1Char('\\') + m_name;
}

bool CMaterial::haveSameProperties(const CMaterial& o) const
{
    return m_type == o.m_type && near(m_E, o.m_E) && near(m_nu, o.m_nu) && near(m_density, o.m_density)
        && near(m_alpha, o.m_alpha) && near(m_fy, o.m_fy) && near(m_fu, o.m_fu) && near(m_strength, o.m_strength)
        && m_bilinear == o.m_bilinear && near(m_E2, o.m_E2) && near(m_bilinearFy, o.m_bilinearFy);
}

QString CMaterial::checkIntegrity() const
{
    if (!(m_E > 0))
        return QStringLiteral("The modulus of elasticity of material %1 must be positive.").arg(m_name);
    if (!(m_nu > -1 && m_nu <= 0.5))
        return QStringLiteral("The Poisson ratio of material %1 must lie between -1 and 0.5.").arg(m_name);
    if (m_density < 0)
        return QStringLiteral("The density of material %1 must not be negative.").arg(m_name);
    return {};
}

void CMaterial::write(obfstream& out) const
{
    out << kVersion << m_name << std::int32_t(m_type) << m_E << m_nu << m_density << m_alpha << m_fy << m_fu
        << m_strength << m_bilinear << m_E2 << m_bilinearFy << std::int32_t(m_woodTypes.size());
    for (const QString& s : m_woodTypes)
        out << s;
    out << m_color << m_dbPath;
}

bool CMaterial::read(ibfstream& in)
{
    std::uint16_t version = 0;
    std::int32_t type = 0, woodCount = 0;
    in >> version;
    if (version != kVersion)
        in.setFailed();
    in >> m_name >> type >> m_E >> m_nu >> m_density >> m_alpha >> m_fy >> m_fu >> m_strength >> m_bilinear >> m_E2
        >> m_bilinearFy >> woodCount;
    if (type < 0 || type >= emtCount || woodCount < 0 || woodCount > 3
        || !finite({m_E, m_nu, m_density, m_alpha, m_fy, m_fu, m_strength, m_E2, m_bilinearFy}))
        in.setFailed();
    m_type = type;
    m_woodTypes.clear();
    for (int i = 0; in && i < woodCount; ++i) {
        QString s;
        in >> s;
        m_woodTypes << s;
    }
    in >> m_color >> m_dbPath;
    if (m_color > 0xFFFFFF)
        in.setFailed();
    return in.good();
}
