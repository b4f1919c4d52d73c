#pragma once
// The taper of members: the outline of a tapered member in elevation, and what the selected
// members share (for the group edit of the member sheet).
//
// TaperOutline gives the member's outline as one closed polyline, in (x along the member from
// node 1, y up from its axis), for a taper of type ETTaper between start and end (measured from
// node 1) from depth d1 to d2 over length L. A type 1 or 3 taper whose end is not past its start
// runs to the member's end; a type 2 or 4 taper (symmetric about mid-length) whose end is not past
// its start or lies beyond mid-length ends at mid-length. Types 3 and 4 keep the bottom flange
// straight (haunches).
#include <QPointF>
#include <optional>
#include <vector>

std::vector<QPointF> TaperOutline(int type, double L, double start, double end, double d1, double d2);

// True when every selected member's section can be tapered (and at least one is selected).
bool selectedMembersCanTaper();
// What the selected members share, for the group edit: each value is -1 where they differ (by the
// tolerance test).
struct STaperShared
{
    double start = -1;
    double end = -1;
    double depth1 = -1;
    double depth2 = -1;
    double length = -1;
};
// The taper values the selected members share when they all have the same taper type; none when no
// member is selected or their types differ.
std::optional<STaperShared> selectedMembersSharedTaper();
// The length every selected member has (whatever its taper); -1 when they differ or none is selected.
double selectedMembersSharedLength();
