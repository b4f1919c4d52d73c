#include "QMTData/WindowFilter.h"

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
