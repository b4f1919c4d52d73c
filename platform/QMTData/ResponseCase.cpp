/*
 * Keeps one response-spectrum load case and, apart from it, the analysis settings shared by the
 * class. The data of a case passes through write and read, which extend the CLoadCase record with
 * a version, three factors and a spectrum. The shared settings have a record and version number of
 * their own. readSettings fills a Settings value and leaves the statics alone, so a project that
 * fails to load does not disturb the settings in use until applySettings is called.
 */
#include "QMTData/ResponseCase.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include <cstdint>

namespace {
constexpr int kVersion = 1;
constexpr int kSettingsVersion = 1;
} // namespace

ETResponseMethod CResponseCase::smResponseMethod = rmCQC;
double CResponseCase::smDampingFactor = 0.05;
QString CResponseCase::smMassCase;
int CResponseCase::smMassCaseDirection = 1;
int CResponseCase::smModes = 0;

double CResponseCase::factor(int axis) const
{
    return axis >= 0 && axis < 3 ? m_factors[size_t(axis)] : 0.0;
}

void CResponseCase::factor(int axis, double value)
{
    if (axis >= 0 && axis < 3)
        m_factors[size_t(axis)] = value;
}

CResponseCase::Settings CResponseCase::settings()
{
    return Settings{smResponseMethod, smDampingFactor, smMassCase, smMassCaseDirection, smModes};
}

void CResponseCase::applySettings(const Settings& s)
{
    smResponseMethod = s.method;
    smDampingFactor = s.damping;
    smMassCase = s.massCase;
    smMassCaseDirection = s.massCaseDirection;
    smModes = s.modes;
}

void CResponseCase::writeSettings(obfstream& out)
{
    // The order and integer widths are the stored format. readSettings extracts the same six items
    // into the same types, so a change here needs the matching change there.
    out << std::uint16_t(kSettingsVersion) << std::int32_t(smResponseMethod) << smDampingFactor << smMassCase
        << std::int32_t(smMassCaseDirection) << std::int32_t(smModes);
}

bool CResponseCase::readSettings(ibfstream& in, Settings& settings)
{
    std::uint16_t version = 0;
    std::int32_t method = 0, direction = 0, modes = 0;
    double damping = 0.0;
    QString massCase;
    in >> version >> method >> damping >> massCase >> direction >> modes;
    // The damping test is a negated range so that NaN is refused too: both comparisons are false
    // for it.
    if (!in || version < 1 || version > kSettingsVersion || (method != rmSRSS && method != rmCQC) || direction < 0
        || direction > 2 || modes < 0 || !(damping >= 0.0 && damping <= 1.0)) {
        in.setFailed();
        return false;
    }
    settings = Settings{ETResponseMethod(method), damping, massCase, direction, modes};
    return true;
}

void CResponseCase::copy(const CData& src)
{
    CLoadCase::copy(src);
    auto* s = dynamic_cast<const CResponseCase*>(&src);
    if (!s)
        return;
    // One flag covers the spectrum and its index, so the two stay a pair.
    if (copies(flagSpectrum)) {
        m_spectrum = s->m_spectrum;
        m_spectrumIndex = s->m_spectrumIndex;
    }
    const int flags[3] = {flagFactorX, flagFactorY, flagFactorZ};
    for (int k = 0; k < 3; ++k)
        if (copies(flags[k]))
            m_factors[size_t(k)] = s->m_factors[size_t(k)];
}

bool CResponseCase::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CResponseCase*>(&other);
    return o && CLoadCase::isEqual(other) && m_factors == o->m_factors && m_spectrum == o->m_spectrum
        && m_spectrumIndex == o->m_spectrumIndex;
}

QString CResponseCase::list(int field, int a, int b, int c, int d) const
{
    if (field != 85)
        return CLoadCase::list(field, a, b, c, d);
    // A new case without a named spectrum lists as "(no spectrum), X 1, Y 0, Z 0".
    const QString spectrum = m_spectrum.name().isEmpty() ? QStringLiteral("(no spectrum)") : m_spectrum.name();
    return QStringLiteral("%1, X %2, Y %3, Z %4")
        .arg(spectrum)
        .arg(m_factors[0], 0, 'g', 4)
        .arg(m_factors[1], 0, 'g', 4)
        .arg(m_factors[2], 0, 'g', 4);
}

void CResponseCase::write(obfstream& out) const
{
    CLoadCase::write(out);
    writeVersion(out, kVersion);
    out << m_factors[0] << m_factors[1] << m_factors[2] << std::int32_t(m_spectrumIndex);
    m_spectrum.write(out);
}

bool CResponseCase::read(ibfstream& in)
{
    if (!CLoadCase::read(in) || !readVersion(in, kVersion))
        return false;
    std::int32_t index = 0;
    in >> m_factors[0] >> m_factors[1] >> m_factors[2] >> index;
    // -1 stands for no chosen spectrum and is the lowest index accepted. The factors are already
    // overwritten at this point, so a failed read leaves the case partly changed.
    if (index < -1) {
        in.setFailed();
        return false;
    }
    m_spectrumIndex = index;
    m_spectrum.read(in);
    return in.good();
}
