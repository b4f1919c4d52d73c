/*
 * Maps positions in the offered list of nodal load choices to entries of a fixed table of twelve,
 * and back. An entry is offered when theStructure lets nodes displace in its direction, so
 * positions shift with the structure and should not be kept across a change of it.
 */
#include "dialogs/framework/NodalLoadChoices.h"

#include "QMTData/ConcentratedLoad.h"
#include "QMTData/Direction.h"
#include "QMTData/Structure.h"

const char NodalChoiceName[12][15] = {"Force X",      "Force Y",    "Force Z",      "Moment X",
                                      "Moment Y",     "Moment Z",   "Settlement X", "Settlement Y",
                                      "Settlement Z", "Rotation X", "Rotation Y",   "Rotation Z"};
const int NodalChoiceDirection[12] = {edX, edY, edZ, edRX, edRY, edRZ, edX, edY, edZ, edRX, edRY, edRZ};

namespace {

// The table entry of an offered position; -1 outside them.
int entryAt(int choice)
{
    if (choice < 0)
        return -1;
    // The position is counted down on offered entries only, because the && skips the decrement for
    // the others. If nodes move in X, Y and RZ, the offered entries are 0, 1, 5, 6, 7 and 11, so
    // choice 3 ends at entry 6, Settlement X.
    for (int entry = 0; entry < 12; ++entry)
        if (theStructure.canNodesDisplace(NodalChoiceDirection[entry]) && choice-- == 0)
            return entry;
    return -1;
}

} // namespace

int NodalLoadChoiceCount()
{
    int count = 0;
    for (int entry = 0; entry < 12; ++entry)
        count += theStructure.canNodesDisplace(NodalChoiceDirection[entry]) ? 1 : 0;
    return count;
}

const char* NodalLoadChoiceName(int choice)
{
    const int entry = entryAt(choice);
    return entry < 0 ? "Value" : NodalChoiceName[entry];
}

int NodalLoadChoiceIndex(const CConcentratedLoad& load)
{
    int position = 0;
    for (int entry = 0; entry < 12; ++entry) {
        if (!theStructure.canNodesDisplace(NodalChoiceDirection[entry]))
            continue;
        if (NodalChoiceDirection[entry] == load.direction() && NodalChoiceType(entry) == load.type())
            return position;
        ++position;
    }
    // Without a match, position has counted every offered entry and equals NodalLoadChoiceCount().
    // NodalLoadChoiceName turns that into "Value", and SetNodalLoadChoice leaves the load alone.
    return position;
}

void SetNodalLoadChoice(CConcentratedLoad& load, int choice)
{
    const int entry = entryAt(choice);
    if (entry < 0)
        return;
    load.type(NodalChoiceType(entry));
    load.direction(NodalChoiceDirection[entry]);
}

int NodalLoadKind(const CConcentratedLoad& load)
{
    // A settlement about an axis gives 2 + 1 = 3, a rotation, which NodalLoadKindUnit maps to the
    // angle unit.
    return (load.type() == nlSettlement ? 2 : 0) + (ETDirToInt(load.direction()) < 3 ? 0 : 1);
}

ETUnit NodalLoadKindUnit(int kind)
{
    static constexpr ETUnit units[4] = {unForce, unMoment, unSmallLength, unAngle};
    return units[kind >= 0 && kind < 4 ? kind : 0];
}
