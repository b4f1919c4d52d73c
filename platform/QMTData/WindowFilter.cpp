#include "QMTData/WindowFilter.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/DataLinks.h"
#include "QMTData/LoadCase.h"

#include <cmath>
#include <cstdint>

namespace {
constexpr std::uint16_t kRecordVersion = 1;
}

void CWindowFilter::setShow(int kind, bool show)
{
    if (kind >= 0 && kind < skCount)
        m_show[size_t(kind)] = show;
}

void CWindowFilter::setQuick(int kind)
{
    if (kind < 0 || kind >= skCount)
        return;
    m_show.fill(false);
    m_show[size_t(kind)] = true;
    m_showSupports = kind == skNodes;
}

void CWindowFilter::setStructureDefaults(int structureType)
{
    if (structureType < esPlaneTruss || structureType > esSpaceFrame)
        return;
    m_show.fill(false);
    m_showSupports = false;
    m_show[skNodes] = true;
    m_show[skMembers] = true;
    if (structureType == esSpaceTruss || structureType == esSpaceFrame)
        m_show[skPlates] = true;
    if (structureType == esPlaneFrame)
        m_show[skAreas] = true;
}

void CWindowFilter::setNodeGraphDefaults()
{
    m_show.fill(false);
    m_show[skNodes] = true;
    m_showSupports = true;
}

void CWindowFilter::copyNodeFilter(const CWindowFilter& from)
{
    m_show[skNodes] = from.m_show[skNodes];
    m_showSupports = from.m_showSupports;
}

void CWindowFilter::setDefaultMemberGraphStyle(int structureType, int framingType)
{
    switch (structureType) {
    case esPlaneTruss:
    case esSpaceTruss:
        m_graphStyle = 0;
        break;
    case esPlaneFrame:
    case esSpaceFrame:
        m_graphStyle = framingType == 10 ? 3 : 4;
        break;
    default:
        break;
    }
}

void CWindowFilter::copyWindowFilter(const CWindowFilter& from, int flags)
{
    if (flags & copySettings) {
        m_name = from.m_name;
        m_windowType = from.m_windowType;
        m_show = from.m_show;
        m_showSupports = from.m_showSupports;
        m_graphStyle = from.m_graphStyle;
    }
    if (flags & copyCamera)
        m_camera = from.m_camera;
    if (flags & copyCases) {
        m_loadCase = from.m_loadCase;
        m_resultCase = from.m_resultCase;
        m_member = from.m_member;
        m_secondMember = from.m_secondMember;
        m_node = from.m_node;
    }
}

void CWindowFilter::write(obfstream& out) const
{
    out << kRecordVersion << m_name << std::int32_t(m_windowType);
    for (bool shown : m_show)
        out << shown;
    out << m_showSupports << std::int32_t(m_graphStyle) << m_camera.valid;
    for (double a : m_camera.angles)
        out << a;
    out << m_camera.zoom;
    for (double p : m_camera.panCentre)
        out << p;
    out << (m_loadCase ? m_loadCase->id() : std::uint32_t(0));
}

bool CWindowFilter::read(ibfstream& in)
{
    std::uint16_t version = 0;
    in >> version;
    if (!in || version < 1 || version > kRecordVersion) {
        in.setFailed();
        return false;
    }
    CWindowFilter f;
    std::int32_t type = 0, style = 0;
    in >> f.m_name >> type;
    for (bool& shown : f.m_show)
        in >> shown;
    in >> f.m_showSupports >> style >> f.m_camera.valid;
    for (double& a : f.m_camera.angles)
        in >> a;
    in >> f.m_camera.zoom;
    for (double& p : f.m_camera.panCentre)
        in >> p;
    std::uint32_t caseId = 0;
    in >> caseId;
    bool plausible = type >= wtModel && type <= wtMultiInfluenceGraph && style >= 0 && std::isfinite(f.m_camera.zoom)
                     && f.m_camera.zoom > 0;
    for (double v : f.m_camera.angles)
        plausible = plausible && std::isfinite(v);
    for (double v : f.m_camera.panCentre)
        plausible = plausible && std::isfinite(v);
    if (caseId != 0) {
        f.m_loadCase = CDataLinks::findAs<CLoadCase>(caseId);
        plausible = plausible && f.m_loadCase;
    }
    if (!in || !plausible) {
        in.setFailed();
        return false;
    }
    f.m_windowType = type;
    f.m_graphStyle = style;
    *this = f;
    return true;
}
