#include "QMTData/WindowFilter.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/DataLinks.h"
#include "QMTData/LoadCase.h"
#include "QMTData/Member.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/ResultCaseList.h"

#include <cmath>
#include <cstdint>

const char* const WindowTypeName[8] = {
    "Model View", "Result View", "Design View", "Report View",
    "Member Graph", "Node Graph", "Influence Graph", "Multi-Influence",
};

namespace {
constexpr std::uint16_t kRecordVersion = 1;
}

CLoadCase* CWindowFilter::loadCase() const
{
    return m_loadCaseId ? theProject.loadCaseById(m_loadCaseId) : nullptr;
}

void CWindowFilter::setLoadCase(const CLoadCase* lc)
{
    m_loadCaseId = lc ? lc->id() : 0;
}

CResultCase* CWindowFilter::resultCase() const
{
    if (!m_resultCase)
        return nullptr;
    const CLoadCase* lc = loadCase();
    if (!lc)
        return nullptr;
    const CResultCaseList& results = lc->results();
    for (int k = 1, n = results.count(); k <= n; ++k)
        if (results.at(k) == m_resultCase)
            return m_resultCase;
    return nullptr;
}

CMember* CWindowFilter::member() const
{
    return modelLookup::member(m_memberId);
}

void CWindowFilter::setMember(const CMember* member)
{
    m_memberId = member ? member->id() : 0;
}

CMember* CWindowFilter::secondMember() const
{
    return modelLookup::member(m_secondMemberId);
}

void CWindowFilter::setSecondMember(const CMember* member)
{
    m_secondMemberId = member ? member->id() : 0;
}

CNode* CWindowFilter::node() const
{
    return modelLookup::node(m_nodeId);
}

void CWindowFilter::setNode(const CNode* node)
{
    m_nodeId = node ? node->id() : 0;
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
        m_drawingMode = from.m_drawingMode;
        m_show = from.m_show;
        m_showSupports = from.m_showSupports;
        m_graphStyle = from.m_graphStyle;
    }
    if (flags & copyCamera)
        m_camera = from.m_camera;
    if (flags & copyCases) {
        m_loadCaseId = from.m_loadCaseId;
        m_resultCase = from.m_resultCase;
        m_memberId = from.m_memberId;
        m_secondMemberId = from.m_secondMemberId;
        m_nodeId = from.m_nodeId;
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
    const CLoadCase* lc = loadCase();
    out << (lc ? lc->id() : std::uint32_t(0));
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
        const CLoadCase* lc = CDataLinks::findAs<CLoadCase>(caseId);
        plausible = plausible && lc;
        f.setLoadCase(lc);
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
