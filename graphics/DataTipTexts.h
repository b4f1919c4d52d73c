#pragma once
// The texts of the graphic view's data tips in results and design windows, one builder per kind
// of object. A null object (or one without results) gives "-NA-".
//
// Result texts: the object's name, then its values in the current units; a range is written
// "%s -> %s", the most negative value first. Design texts: the object's group or mesh and its
// check; warning is set when the text carries a warning (it is left alone otherwise).
#include "QMTCore/Units.h"

#include <QString>

class CCable;
class CConnection;
class CLoadCase;
class CMember;
class CMemberFilter;
class CNode;
class CPlanar;
class CPlateFilter;
class CResultCase;
class CSpring;
class CArea;

QString NodeResultTip(const CNode* node, const CResultCase* rc);
// The ranges of the member's forces and displacements, or only the quantity the filter graphs.
QString MemberResultTip(const CMember* member, const CResultCase* rc, const CMemberFilter& filter);
QString CableResultTip(const CCable* cable, const CResultCase* rc);
// The plate's forces and stresses, or only the graphed quantity (shown in unit) over its corners.
QString PlateResultTip(const CPlanar* plate, const CResultCase* rc, const CPlateFilter& filter, ETUnit unit);
QString SpringResultTip(const CSpring* spring, const CResultCase* rc);

QString MemberDesignTip(const CMember* member, bool& warning);
QString PlateDesignTip(const CPlanar* plate, bool& warning);
QString AreaDesignTip(const CArea* area, bool& warning);
QString ConnectionDesignTip(const CConnection* connection, bool& warning);
