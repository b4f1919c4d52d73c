#include "BVUser/ProjectSettingsChange.h"

#include "QMTData/Project.h"

bool CProjectSettingsChange::Settings::operator==(const Settings& other) const
{
    return groups == other.groups && envelopes == other.envelopes && autoModes == other.autoModes
        && modeCount == other.modeCount && dynamic.method == other.dynamic.method
        && dynamic.damping == other.dynamic.damping && dynamic.massCase == other.dynamic.massCase
        && dynamic.massCaseDirection == other.dynamic.massCaseDirection && dynamic.modes == other.dynamic.modes;
}

CProjectSettingsChange::Settings CProjectSettingsChange::capture()
{
    Settings s;
    for (int g = 1; g <= theProject.loadCaseGroups(); ++g)
        s.groups.push_back(theProject.loadCaseGroup(g)->GetName());
    s.envelopes = theProject.calculateEnvelopes();
    s.autoModes = theProject.wantAutoModeShapes();
    s.modeCount = theProject.autoModeShapeCount();
    s.dynamic = CResponseCase::settings();
    return s;
}

void CProjectSettingsChange::restore(const Settings& s)
{
    theProject.emptyLoadCaseGroups();
    for (const QString& name : s.groups)
        theProject.addLoadCaseGroupName(name);
    theProject.calculateEnvelopes(s.envelopes);
    theProject.setAutoModeShapes(s.autoModes, s.modeCount);
    CResponseCase::applySettings(s.dynamic);
}
