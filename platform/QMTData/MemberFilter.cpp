#include "QMTData/MemberFilter.h"

#include "QMTData/Structure.h"

void CMemberFilter::setDefaultMemberGraphStyle(int structureType, int framingType)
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

void CMemberFilter::setPlotType(int plot, int type)
{
    if (plot >= 0 && plot < 6)
        m_plots[std::size_t(plot)] = type;
}
