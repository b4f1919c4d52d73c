#pragma once
// What the preferences give a new project: the vertical and north axes, the static analysis type
// and the automatic design groups, stress-check groups and connection groups of its design
// criteria, its automatic mode shapes, and the service cases it starts with
// ("Generate Service Cases": none; dead and live; dead, live and wind; dead, live, wind and
// seismic). Wind and seismic cases act along the horizontal axes the structure's nodes can move
// along, both ways; skewed wind cases (the preference beside it) join the wind cases when both
// horizontal axes are free.
#include <QStringList>

class CIni;
class CProject;
class CStructure;

// Settings of an empty project (one just started) from the preferences; answers the names of the
// service cases added, in their order.
QStringList ApplyNewProjectSettings(CProject& project, const CStructure& structure, const CIni& settings);
