#include "graphics/ViewCamera.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include <cstdint>

namespace {
void writePoint(obfstream& out, const CPoint3D& p)
{
    out << p.x << p.y << p.z;
}
void readPoint(ibfstream& in, CPoint3D& p)
{
    in >> p.x >> p.y >> p.z;
}
} // namespace

void CViewCamera::setAspect(int width, int height)
{
    aspect = height > 0 ? double(width) / double(height) : 1.0;
}

bool CViewCamera::write(obfstream& out) const
{
    out << std::int16_t(kRecordVersion);
    writePoint(out, extents);
    writePoint(out, panCentre);
    writePoint(out, pivot);
    writePoint(out, angles);
    out << std::int32_t(viewportWidth) << std::int32_t(viewportHeight) << zoom << aspect;
    return true;
}

bool CViewCamera::read(ibfstream& in)
{
    std::int16_t version = 0;
    in >> version;
    if (!in.good() || version != kRecordVersion)
        return false;
    CViewCamera c = *this;
    readPoint(in, c.extents);
    readPoint(in, c.panCentre);
    readPoint(in, c.pivot);
    readPoint(in, c.angles);
    std::int32_t width = 0, height = 0;
    double readZoom = 1.0, readAspect = 1.0;
    in >> width >> height >> readZoom >> readAspect;
    if (!in.good())
        return false;
    c.zoom = readZoom;
    *this = c;
    return true;
}

int CViewCamera::ReadLegacyViewState(ibfstream& in)
{
    std::int16_t version = 0, s = 0;
    std::int32_t i = 0;
    double d = 0.0;
    in >> version;
    for (int k = 0; k < 8; ++k)
        in >> d;
    in >> i >> i >> s;
    for (int k = 0; k < 7; ++k)
        in >> d;
    for (int k = 0; k < 64; ++k)
        in >> d;
    double last[6] = {};
    for (double& v : last)
        in >> v;
    if (!in.good() || last[0] < 0.0 || last[1] < 0.0)
        return 8;
    return 0;
}
