/*
 * Fills the wall and slab design parameters from the design section of the ini settings, then
 * hands them to a field list, the base class's fields first, each under its copy flag and some
 * with the range they may take.
 */
#include "QMTData/CoslParameters.h"

#include "QMTData/DesignFieldList.h"
#include "QMTData/Ini.h"

CCoslParameters::CCoslParameters()
{
    const CDesignSection& d = ini.design();
    highSeismic = d.highSeismic;
    fy = d.mainFy;
    topCover = d.topCover;
    bottomCover = d.bottomCover;
    layers = d.slabLayers;
    // The setting is a yes or no but the parameter an index: vertical bars outside give 0,
    // otherwise 1.
    outsideLayer = d.outsideLayerVertical ? 0 : 1;
}

void CCoslParameters::describe(CDesignFieldList& list)
{
    CParameters::describe(list);
    list.add(flagHighSeismic, highSeismic);
    list.add(flagWallMinimum, useAciWallMinimum);
    list.add(flagFy, fy);
    list.add(flagTopCover, topCover);
    list.add(flagBottomCover, bottomCover);
    list.add(flagOutsideLayer, outsideLayer, 0, 1);
    list.add(flagMinimumRatio, specifyMinimumRatio);
    list.add(flagMinimumRatio, ratioY);
    list.add(flagMinimumRatio, ratioX);
    list.add(flagLayers, layers, 1, 2);
    list.add(flagThickness, m_details.m_thickness);
    for (int b = 0; b < esbCount; ++b) {
        list.add(flagBars, m_details.m_size[b], 0, 18);
        list.add(flagBars, m_details.m_spacing[b]);
    }
}
