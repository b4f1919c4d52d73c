/*
 * Turns a member load's type, direction and global flag into a position in a list of choices, and
 * back. The count functions size the list from the structure type, with the local choices in
 * front, so a position at or past the local count means a global direction. The name, index and
 * write functions rest on those counts and on one combined numbering, local 0-5 and global 6-11.
 * The index function checks its answer by writing it to a copy of the load, so reading and writing
 * have to change together.
 */
#include "dialogs/framework/MemberLoadDirections.h"

#include "QMTData/DesignCriteria.h"
#include "QMTData/Direction.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Project.h"
#include "QMTData/Structure.h"

const char LocalMemberDirectionName[6][15] = {"Axial Force", "Shear y", "Shear z", "Torsion", "Moment y", "Moment z"};
const char GlobalDirectionName[6][15] = {"Force X", "Force Y", "Force Z", "Moment X", "Moment Y", "Moment Z"};
// A plane frame skips the directions out of its plane: choice 2 gives combined number 5, the local
// Moment z, and choice 5 gives 11, which is global entry 11 - 6 = 5, Moment Z.
const int PlaneFrameDirectionChoice[6] = {0, 1, 5, 6, 7, 11};

namespace {

bool planeFrame()
{
    return theStructure.type == esPlaneFrame;
}
bool spaceFrame()
{
    return theStructure.type == esSpaceFrame;
}

bool isGeneral(ETMemberLoad type)
{
    return type == mlPoint || type == mlUniform || type == mlLinear || type == mlEvenPoints
        || type == mlFractionalPoints;
}

// The count for a plane frame, a space frame and any other structure.
int byStructure(int plane, int space, int other)
{
    return planeFrame() ? plane : spaceFrame() ? space : other;
}

int vertical()
{
    return theProject.designCriteria().getVerticalDirection();
}

} // namespace

int MemberLoadLocalDirectionCount(ETMemberLoad type)
{
    if (type == mlIce)
        return 0;
    // The truss flag decides here: without it the answer is one choice on any structure type,
    // while a truss falls through to the general local counts of 3, 6 or 0.
    if (type == mlTempChange && !theStructure.truss)
        return 1;
    if (type == mlTempGradient)
        return byStructure(1, 2, 0);
    if (type == mlWind)
        return byStructure(1, 2, 0);
    if (isGeneral(type) || type == mlTempChange)
        return byStructure(3, 6, 0);
    return 0;
}

int MemberLoadGlobalDirectionCount(ETMemberLoad type)
{
    if (type == mlIce)
        return 1;
    if (type == mlWind)
        return byStructure(2, 3, 0);
    if (isGeneral(type))
        return byStructure(3, 6, 0);
    return 0;
}

int MemberLoadDirectionCount(ETMemberLoad type)
{
    return MemberLoadLocalDirectionCount(type) + MemberLoadGlobalDirectionCount(type);
}

// The returned pointer refers to the static name tables, so the caller must not free it. Types
// with their own rule answer inside the switch; the general types leave it and go through the
// combined numbering.
const char* MemberLoadDirectionName(ETMemberLoad type, int choice)
{
    switch (type) {
    case mlIce: {
        const int v = vertical();
        return v >= 0 && v <= 2 ? GlobalDirectionName[v] : nullptr;
    }
    case mlTempGradient:
        if (planeFrame())
            return LocalMemberDirectionName[5];
        return choice >= 0 && choice <= 1 ? LocalMemberDirectionName[4 + choice] : nullptr;
    case mlTempChange:
        return LocalMemberDirectionName[0];
    case mlWind: {
        const int local = MemberLoadLocalDirectionCount(type);
        if (choice < 0)
            return nullptr;
        // Local wind names start at table entry 1 because wind has no axial choice. On a space
        // frame the local count is 2, so choice 1 is Shear z and choice 2 is global entry 2 - 2 =
        // 0, Force X.
        if (choice < local)
            return LocalMemberDirectionName[1 + choice];
        return choice - local < 3 ? GlobalDirectionName[choice - local] : nullptr;
    }
    default:
        break;
    }
    if (choice < 0)
        return nullptr;
    int combined = 0;
    if (planeFrame()) {
        if (choice >= 6)
            return nullptr;
        combined = PlaneFrameDirectionChoice[choice];
    } else if (spaceFrame()) {
        combined = choice;
    }
    if (combined >= 12)
        return nullptr;
    return combined > 5 ? GlobalDirectionName[combined - 6] : LocalMemberDirectionName[combined];
}

namespace {

// The choice that the type's rule reads from the load's direction, offered or not.
int choiceOf(const CMemberLoad& load)
{
    const ETMemberLoad type = load.type();
    const int d = ETDirToInt(load.direction());
    switch (type) {
    case mlIce:
    case mlTempChange:
        return 0;
    case mlTempGradient:
        return load.direction() == edRZ && spaceFrame() ? 1 : 0;
    case mlWind:
        // Inverse of the wind branch in SetMemberLoadDirection: local y (1) becomes choice 0, and
        // a global direction is moved up past the local choices. A local x direction gives -1,
        // which the range check of MemberLoadDirectionIndex turns away.
        return load.isGlobal() ? d + MemberLoadLocalDirectionCount(type) : d - 1;
    default:
        break;
    }
    const int combined = d + (load.isGlobal() ? 6 : 0);
    if (planeFrame()) {
        for (int i = 0; i < 6; ++i)
            if (PlaneFrameDirectionChoice[i] == combined)
                return i;
        // A direction missing from the plane frame table comes back as its combined number, which
        // can still look like a valid choice: local z shear gives 2, the position of Moment z. The
        // write-back in MemberLoadDirectionIndex catches this.
        return combined;
    }
    return spaceFrame() ? combined : 0;
}

} // namespace

int MemberLoadDirectionIndex(const CMemberLoad& load)
{
    const int choice = choiceOf(load);
    if (choice < 0 || choice >= MemberLoadDirectionCount(load.type()))
        return -1;
    // A direction the list does not offer (a local z shear left from a space frame on a plane
    // frame) would read as another entry, and choosing that entry would change the load: such a
    // load has no current choice.
    CMemberLoad written(load);
    // For the local z shear on a plane frame, choice 2 writes the direction of Moment z into the
    // copy; that differs from the load's own direction, so the answer is -1.
    SetMemberLoadDirection(written, choice);
    return written.direction() == load.direction() && written.isGlobal() == load.isGlobal() ? choice : -1;
}

void SetMemberLoadDirection(CMemberLoad& load, int choice)
{
    if (choice < 0)
        return;
    const ETMemberLoad type = load.type();
    switch (type) {
    case mlIce: {
        const int v = vertical();
        // Ice weight ignores the choice number and leaves the global flag as it was, so the
        // comparison in MemberLoadDirectionIndex rests on the direction alone for this type.
        if (v >= 0 && v <= 2)
            load.direction(IntToETDir(v));
        return;
    }
    case mlTempChange:
        load.direction(edX);
        load.setGlobal(false);
        return;
    case mlTempGradient:
        if (planeFrame())
            load.direction(edRZ);
        else if (spaceFrame())
            load.direction(choice == 0 ? edRY : edRZ);
        load.setGlobal(false);
        return;
    case mlWind: {
        const int local = MemberLoadLocalDirectionCount(type);
        if (choice >= local) {
            load.setGlobal(true);
            load.direction(IntToETDir(choice - local));
        } else {
            load.setGlobal(false);
            load.direction(choice == 0 ? edY : edZ);
        }
        return;
    }
    default:
        break;
    }
    int combined = choice;
    if (planeFrame())
        combined = choice < 6 ? PlaneFrameDirectionChoice[choice] : choice;
    // Combined numbers above 5 are global; taking 6 off gives the axis number that both kinds
    // share, so 7 becomes global with axis 1, Force Y.
    const bool global = combined > 5;
    if (global)
        combined -= 6;
    load.setGlobal(global);
    load.direction(IntToETDir(combined));
}
