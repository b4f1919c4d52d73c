/*
 * Copies the project-wide settings from the project, the moving-load and area managers and the
 * response case into one Settings value, and puts such a value back. capture() and restore()
 * mirror each other: a setting handled by just one of them would be lost or left stale on undo.
 * affectsResults() compares the part that results depend on, and operator== adds the texts and the
 * design-check settings to it.
 */
#include "BVUser/ProjectSettingsChange.h"

#include "QMTCore/obfstream.h"
#include "QMTData/AreaManager.h"
#include "QMTData/MovingLoadManager.h"
#include "QMTData/Project.h"

bool CProjectSettingsChange::Settings::affectsResults(const Settings& other) const
{
    // The criteria are compared by their written bytes, which leave the design-check settings out.
    // The doubles are compared exactly, so the smallest change of a tolerance counts. The dynamic
    // settings are compared member by member, so a new member has to be added here by hand.
    return groups != other.groups || envelopes != other.envelopes || beamTop != other.beamTop
        || ignoreOffsets != other.ignoreOffsets || neglectNonlinear != other.neglectNonlinear
        || autoModes != other.autoModes || modeCount != other.modeCount || performance != other.performance
        || sections != other.sections || forceTolerance != other.forceTolerance
        || displacementTolerance != other.displacementTolerance || steppingPoints != other.steppingPoints
        || meshElementCount != other.meshElementCount || criteriaBytes != other.criteriaBytes
        || dynamic.method != other.dynamic.method || dynamic.damping != other.dynamic.damping
        || dynamic.massCase != other.dynamic.massCase || dynamic.massCaseDirection != other.dynamic.massCaseDirection
        || dynamic.modes != other.dynamic.modes;
}

bool CProjectSettingsChange::Settings::operator==(const Settings& other) const
{
    // The criteria object needs no comparison of its own: designChecks and criteriaBytes cover it
    // between them.
    return title == other.title && billing == other.billing && company == other.company && engineer == other.engineer
        && annotation == other.annotation && designChecks == other.designChecks && !affectsResults(other);
}

CProjectSettingsChange::Settings CProjectSettingsChange::capture()
{
    Settings s;
    s.title = theProject.title();
    s.billing = theProject.billing();
    s.company = theProject.company();
    s.engineer = theProject.engineer();
    s.annotation = theProject.annotation();
    // Groups are numbered from 1. Their order is kept, so the same names in another order count as
    // a change that affects results.
    for (int g = 1; g <= theProject.loadCaseGroups(); ++g)
        s.groups.push_back(theProject.loadCaseGroup(g)->GetName());
    s.envelopes = theProject.calculateEnvelopes();
    s.beamTop = theProject.beamTopAtNodes();
    s.ignoreOffsets = theProject.ignoreManualBeamOffsets();
    s.neglectNonlinear = theProject.neglectNonlinear();
    s.autoModes = theProject.wantAutoModeShapes();
    s.modeCount = theProject.autoModeShapeCount();
    s.performance = theProject.performance();
    for (int k = 0; k < 4; ++k)
        s.sections[size_t(k)] = theProject.memberSections(k);
    s.forceTolerance = theProject.nonlinearForceTolerance();
    s.displacementTolerance = theProject.nonlinearDisplacementTolerance();
    s.steppingPoints = theMovingLoadManager.steppingPoints();
    s.meshElementCount = theAreaManager.totalElementCount();
    s.criteria = theProject.designCriteria();
    const CDesignCriteria& c = s.criteria;
    s.designChecks = {c.autoCreateDesignGroups(), c.autoCreateStressCheckGroups(), c.autoCreateConnectionGroups(),
                      c.designMode(), c.useMetricRebar()};
    // The five design-check settings are set to their defaults in a copy before it is written. Two
    // criteria that differ in the design mode alone thus give equal bytes but unequal
    // designChecks: they are not equal, yet results are not affected. s.criteria keeps the real
    // values for restore().
    CDesignCriteria analysed = c;
    const CDesignCriteria plain;
    analysed.setAutoCreateDesignGroups(plain.autoCreateDesignGroups());
    analysed.setAutoCreateStressCheckGroups(plain.autoCreateStressCheckGroups());
    analysed.setAutoCreateConnectionGroups(plain.autoCreateConnectionGroups());
    analysed.setDesignMode(plain.designMode());
    analysed.setUseMetricRebar(plain.useMetricRebar());
    obfstream bytes;
    analysed.write(bytes);
    s.criteriaBytes = bytes.data();
    s.dynamic = CResponseCase::settings();
    return s;
}

void CProjectSettingsChange::restore(const Settings& s)
{
    theProject.title(s.title);
    theProject.billing(s.billing);
    theProject.company(s.company);
    theProject.engineer(s.engineer);
    theProject.annotation(s.annotation);
    // The list is rebuilt from empty, so that groups added since the capture go and the captured
    // order comes back.
    theProject.emptyLoadCaseGroups();
    for (const QString& name : s.groups)
        theProject.addLoadCaseGroupName(name);
    theProject.calculateEnvelopes(s.envelopes);
    theProject.setBeamTopAtNodes(s.beamTop);
    theProject.setIgnoreManualBeamOffsets(s.ignoreOffsets);
    theProject.setNeglectNonlinear(s.neglectNonlinear);
    theProject.setAutoModeShapes(s.autoModes, s.modeCount);
    theProject.performance(s.performance, s.sections[0], s.sections[1], s.sections[2], s.sections[3]);
    theProject.setNonlinearTolerances(s.forceTolerance, s.displacementTolerance);
    theMovingLoadManager.setSteppingPoints(s.steppingPoints);
    theAreaManager.totalElementCount(s.meshElementCount);
    // This puts back the design-check settings as well; criteriaBytes and designChecks serve
    // comparison alone.
    theProject.designCriteria(s.criteria);
    CResponseCase::applySettings(s.dynamic);
}
