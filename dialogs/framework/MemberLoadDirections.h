#pragma once
// The direction choices of member loads, shared by the member-load inspector and the dialog that
// creates member loads, so that both offer the same numbered list: the local choices first, then
// the global ones. What a type offers depends on the structure type of theStructure (2 plane
// frame, 4 space frame, every other type alike) and its truss flag; the ice weight acts along the
// vertical axis of the project's design criteria.
//
//   type                 plane frame            space frame                  other
//   general (0 1 2 7 8)  Axial Force, Shear y,  the six local, then the      none
//                        Moment z, Force X,     six global directions
//                        Force Y, Moment Z
//   Temp. Change         Axial Force (a truss: as the general local choices, nothing global)
//   Temp. Gradient       Moment z               Moment y, Moment z           none
//   Wind (+ice area)     Shear y, Force X,      Shear y, Shear z, Force X,   none
//                        Force Y                Force Y, Force Z
//   Ice Weight           the global force along the vertical axis, on any structure
//
// The functions keep no state; the load-taking ones read or change only the load given.
#include "QMTData/LoadTypes.h"

class CMemberLoad;

// Names of the local member directions (x, y, z, rx, ry, rz) and of the global ones.
extern const char LocalMemberDirectionName[6][15];
extern const char GlobalDirectionName[6][15];
// The combined direction numbers (local 0-5, global 6-11) a plane frame offers, in choice order.
extern const int PlaneFrameDirectionChoice[6];

int MemberLoadLocalDirectionCount(ETMemberLoad type);
int MemberLoadGlobalDirectionCount(ETMemberLoad type);
int MemberLoadDirectionCount(ETMemberLoad type);
// The text of 0-based choice of a type (a pointer into the tables above); null where there is none.
const char* MemberLoadDirectionName(ETMemberLoad type, int choice);
// The choice that the load's type, direction and global flag stand for; -1 when the list of its
// type on this structure does not offer that direction.
int MemberLoadDirectionIndex(const CMemberLoad& load);
// Writes a choice into the load's direction and global flag; a negative choice changes nothing.
void SetMemberLoadDirection(CMemberLoad& load, int choice);
