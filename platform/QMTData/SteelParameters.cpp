/*
 * Gives the steel design parameters their starting values and registers them with their copy
 * flags. The constructor draws on the ini design section, and describe hands the fields to the
 * list after those of CParameters, the integer ones with bounds.
 */
#include "QMTData/SteelParameters.h"

#include "QMTData/DesignFieldList.h"
#include "QMTData/Ini.h"

CSteelParameters::CSteelParameters()
{
    // These four replace the defaults of the header, as they stand in the ini when the object is
    // made. A clone goes through the copy constructor instead and keeps its source's values.
    const CDesignSection& d = ini.design();
    shored = d.shored;
    slabThickness = d.slabThickness;
    slabStrength = d.slabStrength;
    beamSpacing = d.steelBeamSpacing;
}

std::vector<int> CSteelParameters::supportedPropertySets() const
{
    return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
}

void CSteelParameters::describe(CDesignFieldList& list)
{
    CParameters::describe(list);
    list.add(flagSpecification, designCode, 2, 4);
    list.add(flagComposite, composite);
    // Fields under one flag belong together: the check and its two variants here, and below each
    // override switch with its value, so that neither is copied without the other.
    list.add(flagSeismicCompact, seismicCompact);
    list.add(flagSeismicCompact, seismicFirst);
    list.add(flagSeismicCompact, seismicSecond);
    list.add(flagCb, overrideCb);
    list.add(flagCb, cb);
    list.add(flagFy, overrideFy);
    list.add(flagFy, fy);
    list.add(flagTorsion, advancedTorsion);
    list.add(flagTorsion, torsionStart, 0, 2);
    list.add(flagTorsion, torsionEnd, 0, 2);
    list.add(flagSlabStrength, slabStrength);
    list.add(flagSlabThickness, slabThickness);
    list.add(flagBeamSpacing, beamSpacing);
    list.add(flagOverhang, overhang);
    list.add(flagConcreteWeight, concreteWeight, 0, 2);
    list.add(flagSpandrel, spandrel);
    list.add(flagShored, shored);
    list.add(flagDeck, deck, 0, 2);
    list.add(flagRibHeight, ribHeight);
    list.add(flagRibWidth, ribWidth);
    list.add(flagStud, stud, 0, 5);
    list.add(flagStudLength, studLength);
    list.add(flagStudFu, studFu);
    list.add(flagStudHeight, studHeight);
    list.add(flagStudRows, studRows, 0, 1000);
    list.add(flagSlabSteelArea, slabSteelArea);
    list.add(flagSlabSteelHeight, slabSteelHeight);
}
