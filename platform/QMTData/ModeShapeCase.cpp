#include "QMTData/ModeShapeCase.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include <cstdint>

namespace {
constexpr int kVersion = 1;
}

CModeShapeCase::CModeShapeCase(int mode) : CLoadCase(QStringLiteral("Mode %1").arg(mode))
{
    setMode(mode);
}

void CModeShapeCase::copy(const CData& src)
{
    CLoadCase::copy(src);
    if (auto* s = dynamic_cast<const CModeShapeCase*>(&src); s && isCopyNormal())
        m_mode = s->m_mode;
}

bool CModeShapeCase::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CModeShapeCase*>(&other);
    return o && CLoadCase::isEqual(other) && m_mode == o->m_mode;
}

void CModeShapeCase::write(obfstream& out) const
{
    CLoadCase::write(out);
    writeVersion(out, kVersion);
    out << std::int32_t(m_mode);
}

bool CModeShapeCase::read(ibfstream& in)
{
    if (!CLoadCase::read(in) || !readVersion(in, kVersion))
        return false;
    std::int32_t mode = 0;
    in >> mode;
    if (mode < 1) {
        in.setFailed();
        return false;
    }
    m_mode = mode;
    return in.good();
}
