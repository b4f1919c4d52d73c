#pragma once
// CAreaLoadGenerator: turns the area loads of a service case into the loads of the members or
// plates that carry them, for the analysis. Its last error message is what the program shows when
// an analysis ends because area loads could not be generated; the analysis sets it (on the
// user-interface thread) each time it takes the area loads of the project, empty when they gave
// no trouble.
//
// An area that is not meshed into plates hands its load to the members that carry it: the members
// in its plane, inside it or along its boundary and holes (braces only when the area loads them).
// A one-way area sends the load at each place to the nearest member on either side along its span
// direction, shared by the lever rule; a two-way area sends it to the nearest member (its
// tributary region). The load is followed over a fine triangulation of the area, whose triangles
// the members and corridor sides do not cross, and each member receives it as uniform loads over
// short stretches, in the load's global direction.
#include "QMTCore/Vector3D.h"
#include "QMTData/MemberLoad.h"

#include <QString>

#include <vector>

class CAreaLoad;
class CCoordinate;

class CAreaLoadGenerator
{
public:
    static QString lastErrorMessage;

    // The force per area (global) that the load puts at point p of its area: its pressure there
    // (the corridors' own pressure inside a corridor of a uniform load, the wind pressure of a
    // wind load) along its direction (for wind, against the area's outward face), on the
    // projected area when the load asks for it.
    static CVector3D forcePerArea(const CAreaLoad& load, const CCoordinate& p);

    // The member loads that carry the load (partial uniform loads along global X, Y or Z, bound
    // to their members); false, with a message naming the area, when it cannot be distributed.
    static bool memberLoads(const CAreaLoad& load, std::vector<CMemberLoad>& out, QString& error);

    // How many stretches of equal length a member's share is given on.
    static constexpr int kStretches = 24;
};
