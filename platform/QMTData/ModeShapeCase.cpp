/*
 * Copies, compares and stores a mode shape case, each time letting the base class handle its part
 * first. In the stream the base data comes first, then a version number, the mode number, the
 * frequency and one pair of participation factor and modal mass per axis. Reading has to follow
 * the same order, and uses the version to tell whether the results are there.
 */
#include "QMTData/ModeShapeCase.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include <cstdint>

namespace {
constexpr int kVersion = 2; // 2: the modal results
}

CModeShapeCase::CModeShapeCase(int mode) : CLoadCase(QStringLiteral("Mode %1").arg(mode))
{
    setMode(mode);
}

void CModeShapeCase::copy(const CData& src)
{
    CLoadCase::copy(src);
    // A source of another kind, or a copy that is not a normal one, passes on only what the base
    // class takes.
    if (auto* s = dynamic_cast<const CModeShapeCase*>(&src); s && isCopyNormal()) {
        m_mode = s->m_mode;
        m_frequency = s->m_frequency;
        m_participation = s->m_participation;
        m_modalMass = s->m_modalMass;
    }
}

void CModeShapeCase::setModalResults(double frequency, const std::array<double, 3>& participation,
                                     const std::array<double, 3>& modalMass)
{
    m_frequency = frequency;
    m_participation = participation;
    m_modalMass = modalMass;
}

bool CModeShapeCase::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CModeShapeCase*>(&other);
    // The results are compared exactly, without a tolerance.
    return o && CLoadCase::isEqual(other) && m_mode == o->m_mode && m_frequency == o->m_frequency
        && m_participation == o->m_participation && m_modalMass == o->m_modalMass;
}

void CModeShapeCase::write(obfstream& out) const
{
    CLoadCase::write(out);
    writeVersion(out, kVersion);
    out << std::int32_t(m_mode) << m_frequency;
    for (int a = 0; a < 3; ++a)
        out << m_participation[size_t(a)] << m_modalMass[size_t(a)];
}

bool CModeShapeCase::read(ibfstream& in)
{
    if (!CLoadCase::read(in))
        return false;
    const int version = readVersion(in, kVersion);
    if (version < 1)
        return false;
    std::int32_t mode = 0;
    in >> mode;
    // Data of version 1 ends after the mode number, so these zeros become its results.
    double frequency = 0.0;
    std::array<double, 3> participation{}, modalMass{};
    if (version >= 2) {
        in >> frequency;
        for (int a = 0; a < 3; ++a)
            in >> participation[size_t(a)] >> modalMass[size_t(a)];
    }
    // Values are gathered in locals first, so a mode number below 1 leaves this class's own fields
    // untouched, although the base part has been read by then.
    if (mode < 1) {
        in.setFailed();
        return false;
    }
    m_mode = mode;
    m_frequency = frequency;
    m_participation = participation;
    m_modalMass = modalMass;
    return in.good();
}
