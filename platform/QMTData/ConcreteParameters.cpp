/*
 * Seeds a new concrete parameter set from the design section of the ini settings, formats its
 * stirrups for display and registers its fields, each under a copy flag, with the field list.
 * Fields the constructor leaves alone, such as stirrupLegs and the bar sets, keep the defaults of
 * the class.
 */
#include "QMTData/ConcreteParameters.h"

#include "QMTData/DesignFieldList.h"
#include "QMTData/DesignNames.h"
#include "QMTData/Ini.h"

CConcreteParameters::CConcreteParameters()
{
    const CDesignSection& d = ini.design();
    highSeismic = d.highSeismic;
    mainFy = d.mainFy;
    stirrupFy = d.stirrupFy;
    beamSpacing = d.concreteBeamSpacing;
    beta = d.betaParme;
    stirrupSize = d.stirrupSize;
    topCover = d.topCover;
    bottomCover = d.bottomCover;
    symmetricStirrups = d.symmetricStirrups;
    // One setting starts both ends; the two widths are separate fields under separate flags after
    // that.
    startWidth = endWidth = d.supportWidth;
}

QString CConcreteParameters::stirrupText() const
{
    if (stirrupSpacing <= 0.0)
        return QStringLiteral("-None-");
    // A size outside 0 to 18 prints as "?" instead of indexing past RebarSizeName.
    const char* size = stirrupSize >= 0 && stirrupSize < 19 ? RebarSizeName[stirrupSize] : "?";
    return QStringLiteral("%1 @ %2 in").arg(QString::fromLatin1(size)).arg(stirrupSpacing, 0, 'g', 4);
}

void CConcreteParameters::describe(CDesignFieldList& list)
{
    CParameters::describe(list);
    list.add(flagHighSeismic, highSeismic);
    list.add(flagMainFy, mainFy);
    list.add(flagStirrupFy, stirrupFy);
    list.add(flagStartWidth, startWidth);
    list.add(flagEndWidth, endWidth);
    list.add(flagTopCover, topCover);
    list.add(flagBottomCover, bottomCover);
    list.add(flagBeamSpacing, beamSpacing);
    // Both spacings share flag 791 with the bar sets and the flange and stem widths below, so one
    // flag stands for them all.
    list.add(flagBeamRebar, confinementSpacing);
    list.add(flagBeamRebar, stirrupSpacing);
    list.add(flagStirrupSize, stirrupSize, 0, 18);
    list.add(flagLegs, stirrupLegs, 2, 99);
    list.add(flagSymmetric, symmetricStirrups);
    list.add(flagPattern, rebarPattern, 0, 6);
    list.add(flagColumnCover, columnCover);
    list.add(flagSplice, spliceType, 0, 3);
    list.add(flagBeta, beta);
    list.add(flagMagnifierZ, magnifierZ);
    list.add(flagMagnifierY, magnifierY);
    list.add(flagColumnRebar, columnRebar.count, 0, 10000);
    list.add(flagColumnRebar, columnRebar.size, 0, 18);
    for (SRebarSet& set : beamRebar.m_sets) {
        list.add(flagBeamRebar, set.count, 0, 10000);
        list.add(flagBeamRebar, set.size, 0, 18);
    }
    list.add(flagBeamRebar, flangeWidth);
    list.add(flagBeamRebar, stemWidth);
}
