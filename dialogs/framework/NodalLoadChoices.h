#pragma once
// The type-and-direction choices of nodal and area-side loads, shared by the inspectors of both:
// forces and moments along and about X, Y and Z, then settlements and rotations, each offered only
// where the structure lets nodes move in its direction. The offered entries keep the table's order.
//
// The kind of a load (units and labels): 0 force, 1 moment, 2 settlement, 3 rotation.
#include "QMTCore/Units.h"
#include "QMTData/LoadTypes.h"

class CConcentratedLoad;

// The twelve entries: their names, directions (ETDirection) and load types (ETNodalLoad).
extern const char NodalChoiceName[12][15];
extern const int NodalChoiceDirection[12];
inline int NodalChoiceType(int entry)
{
    return entry >= 6 ? nlSettlement : nlLoad;
}

// The number of offered entries (two for every direction the nodes may move in).
int NodalLoadChoiceCount();
// The name of the 0-based offered entry; "Value" outside the offered entries.
const char* NodalLoadChoiceName(int choice);
// The offered position of the load's type and direction; NodalLoadChoiceCount() when the structure
// does not offer it.
int NodalLoadChoiceIndex(const CConcentratedLoad& load);
// Writes the offered entry into the load's type and direction (nodal and area-side loads alike);
// nothing outside the offered entries.
void SetNodalLoadChoice(CConcentratedLoad& load, int choice);
// The kind of the load: 0 force, 1 moment, 2 settlement, 3 rotation.
int NodalLoadKind(const CConcentratedLoad& load);
// The unit of a kind's magnitude (force, moment, small length, angle).
ETUnit NodalLoadKindUnit(int kind);
