/*
 * Answers questions about the results of one object (node, member, spring, cable, diaphragm or
 * plate) in one result case. m_kind and m_index pick the object's slice of the flat arrays in
 * m_case->values(), while the case's layout supplies stations, sections and axes. displacement()
 * and force() by direction both go through value(), and the extremes, the drift and the member
 * stresses build on the same lookups. Member forces and displacements are read from the station
 * arrays if the case stores them, and are otherwise recovered from the nodal and end results. A
 * question that does not suit the object is generally answered with zero, an empty name or false.
 */
#include "QMTData/Result.h"

#include "QMTData/BearingPressures.h"
#include "QMTData/Area.h"
#include "QMTData/AreaSideResults.h"
#include "QMTData/Direction.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/ResultCase.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Divides the axial force f[0] and the moments f[4] and f[5] by the area and the section moduli,
// then adds the parts at the four corners of the section. With f[0] = 100, area 10, f[4] = 40,
// both y moduli 20, f[5] = 30 and both z moduli 10, the axial stress is 10, bending about y gives
// +2 and -2, and bending about z gives -3 at +y and +3 at -y. The corners become 9, 15, 5 and 11,
// so the maximum is 15 and the minimum 5.
void MemberStresses(const double f[6], const CResultLayout::Section& sec, double out[emsCount])
{
    // A modulus or area of zero gives a zero stress instead of a division by zero.
    auto over = [](double force, double modulus) { return modulus > 0.0 ? force / modulus : 0.0; };
    // Bending about y (My = E Iy times minus the curvature of w) stretches the +z face; bending
    // about z (Mz = E Iz times the curvature of v) stretches the -y face.
    const double fa = over(f[0], sec.area);
    out[emsAxial] = fa;
    out[emsBendingYPlusZ] = over(f[4], sec.syPlusZ);
    out[emsBendingYMinusZ] = -over(f[4], sec.syMinusZ);
    out[emsBendingZPlusY] = -over(f[5], sec.szPlusY);
    out[emsBendingZMinusY] = over(f[5], sec.szMinusY);
    out[emsCombinedPlusYPlusZ] = fa + out[emsBendingZPlusY] + out[emsBendingYPlusZ];
    out[emsCombinedMinusYPlusZ] = fa + out[emsBendingZMinusY] + out[emsBendingYPlusZ];
    out[emsCombinedPlusYMinusZ] = fa + out[emsBendingZPlusY] + out[emsBendingYMinusZ];
    out[emsCombinedMinusYMinusZ] = fa + out[emsBendingZMinusY] + out[emsBendingYMinusZ];
    // The search runs over a span of out, so the four corner enumerators must stay next to each
    // other in the enum, with these two as its first and last.
    out[emsCombinedMax] = *std::max_element(out + emsCombinedPlusYPlusZ, out + emsCombinedMinusYMinusZ + 1);
    out[emsCombinedMin] = *std::min_element(out + emsCombinedPlusYPlusZ, out + emsCombinedMinusYMinusZ + 1);
}

std::uint32_t CResult::objectId() const
{
    return m_case->layout()->id(m_kind, m_index);
}

// The number of places at which the object has results, which extreme() walks through. Nodes,
// springs and diaphragms have a single one.
int CResult::locations() const
{
    if (m_kind == Kind::Cable)
        return CResultLayout::kCableStations;
    if (m_kind == Kind::Plate)
        return kPlanarLocations;
    return m_kind == Kind::Member ? m_case->layout()->memberStations(m_index) : 1;
}

double CResult::location(int location) const
{
    const int s = station(location);
    return s < 0 ? 0.0 : m_case->layout()->stationPosition(m_index, location - 1);
}

// Turns a member's location, counted from 1, into an index into the arrays that hold the stations
// of all members one after another. If the member's first station is 20, location 3 gives 22. The
// -1 for other kinds and for locations out of range is what the member queries test before they
// touch an array.
int CResult::station(int location) const
{
    if (m_kind != Kind::Member || location < 1 || location > locations())
        return -1;
    return m_case->layout()->memberFirstStation(m_index) + location - 1;
}

// Common lookup behind displacement() and force(): dir becomes an index d from 0 to 5, with
// translations or forces first and rotations or moments after them. x stays 0 wherever the kind of
// object has no such result.
double CResult::value(int dir, int location, bool magnitude, bool force) const
{
    const int d = ETDirToInt(dir);
    if (d < 0)
        return 0.0;
    const CResultCase::Values& v = m_case->values();
    double x = 0.0;
    switch (m_kind) {
    case Kind::Node:
        // Nodes hold six values in a row, so d = 1 of node 2 is element 13.
        x = (force ? v.nodeReaction : v.nodeDisplacement)[6 * size_t(m_index) + d];
        break;
    case Kind::Member: {
        double f[6], u[3], r[3];
        // Displacements arrive as two triples, so d = 4 is taken from r[1].
        if (force ? memberForces(location, f) : memberDisplacements(location, u, r))
            x = force ? f[d] : d < 3 ? u[d] : r[d - 3];
        break;
    }
    case Kind::Spring:
        // A spring has one scalar result, reported along X, or about X if the spring is
        // rotational. Other directions read 0.
        if (dir == (m_case->layout()->springIsRotational(m_index) ? edRX : edX))
            x = (force ? v.springForce : v.springDeformation)[m_index];
        break;
    case Kind::Cable:
        if (force && dir == edX)
            x = cableTensionAt(location);
        else if (force && dir == edY)
            x = cableTension(3);
        else if (!force && dir == edY)
            x = cableSag();
        break;
    case Kind::Diaphragm:
        if (!force)
            x = v.diaphragmMotion[6 * size_t(m_index) + d];
        break;
    case Kind::Plate: {
        // Displacements in the plate's axes: of a corner node, or the mean of the corners at the
        // centre. It has no forces of this kind (force() with ETPlanarForce gives them).
        if (force || location < 0 || location >= kPlanarLocations)
            break;
        const CResultLayout& l = *m_case->layout();
        const std::array<int, 4>& corners = l.plateCorners(m_index);
        // A negative fourth corner marks a triangle.
        const int count = corners[3] < 0 ? 3 : 4;
        // A corner is treated as a mean over one node, so the same loop serves both cases.
        // Location 3 of a triangle gives first = 3 with count = 3 and leaves with 0.
        const int first = location == plCentre ? 0 : location, last = location == plCentre ? count : location + 1;
        if (first >= count)
            break;
        // Splits d into the triple to read and the plate axis to project it on: d = 4 reads the
        // node's rotations (offset 3) along plate axis 1. The inner loop is the dot product of
        // that global vector with the axis.
        const int offset = d < 3 ? 0 : 3, axis = d % 3;
        for (int k = first; k < last; ++k)
            for (int c = 0; c < 3; ++c)
                x += l.plateAxis(m_index, axis, c)
                    * v.nodeDisplacement[6 * size_t(corners[size_t(k)]) + size_t(offset + c)];
        x /= last - first;
        break;
    }
    }
    // The sign is dropped last, after any averaging, so corner values of 2 and -2 at a plate's
    // centre cancel to 0 and do not become 2.
    return magnitude ? std::abs(x) : x;
}

// Each cable has four stored values. cableTensionAt() uses 0 and 1 for the first and last station
// and 2 when no station is named, and value() reports 3 as the force along Y.
double CResult::cableTension(int which) const
{
    if (m_kind != Kind::Cable || which < 0 || which > 3)
        return 0.0;
    return m_case->values().cableForce[4 * size_t(m_index) + size_t(which)];
}

// Locations count from 1 to n. Any other number, such as 0, asks for the cable's single value in
// slot 2 and not for a station.
double CResult::cableTensionAt(int location) const
{
    const int n = CResultLayout::kCableStations;
    if (m_kind != Kind::Cable)
        return 0.0;
    const std::vector<double>& along = m_case->values().cableTension;
    if (location < 1 || location > n)
        return cableTension(2);
    if (along.empty()) // kept by an older version: the ends only
        return location == 1 ? cableTension(0) : location == n ? cableTension(1) : 0.0;
    return along[size_t(n) * size_t(m_index) + size_t(location - 1)];
}

double CResult::cableSag() const
{
    return m_kind == Kind::Cable ? m_case->values().cableSag[size_t(m_index)] : 0.0;
}

// Bundles pointers into the case's own arrays without copying them. The bundle is valid only while
// those arrays stay unchanged, so it is built afresh for each call to the recovery.
CMemberRecovery::Case CResult::recoveryCase() const
{
    const CResultCase::Values& v = m_case->values();
    return {v.nodeDisplacement.data(), v.memberEndForce.data(), v.memberDeformation.data(), &v.memberLoads};
}

// Stored station forces take precedence over recovery. On false, out has not been written, so
// callers must test the result before using it.
bool CResult::memberForces(int location, double out[6]) const
{
    const int s = station(location);
    if (s < 0)
        return false;
    const CResultCase::Values& v = m_case->values();
    if (!v.stationForce.empty()) {
        std::copy_n(&v.stationForce[6 * size_t(s)], 6, out);
        return true;
    }
    const CMemberRecovery* recovery = m_case->layout()->memberRecovery();
    if (!recovery)
        return false;
    // The parameter hides the method of the same name, hence this->. The recovery wants the
    // position along the member, not the station number.
    recovery->forces(recoveryCase(), m_index, this->location(location), out);
    return true;
}

// Chooses its source as memberForces() does. Only stationDisplacement is tested, so a case that
// fills it must fill stationRotation as well.
bool CResult::memberDisplacements(int location, double translation[3], double rotation[3]) const
{
    const int s = station(location);
    if (s < 0)
        return false;
    const CResultCase::Values& v = m_case->values();
    if (!v.stationDisplacement.empty()) {
        std::copy_n(&v.stationDisplacement[3 * size_t(s)], 3, translation);
        std::copy_n(&v.stationRotation[3 * size_t(s)], 3, rotation);
        return true;
    }
    const CMemberRecovery* recovery = m_case->layout()->memberRecovery();
    if (!recovery)
        return false;
    recovery->displacements(recoveryCase(), m_index, this->location(location), translation, rotation);
    return true;
}

double CResult::displacement(int dir, int location, bool magnitude) const
{
    return value(dir, location, magnitude, false);
}

double CResult::force(int dir, int location, bool magnitude) const
{
    return value(dir, location, magnitude, true);
}

// Works out the whole set of stresses to return one of them. A caller that needs several at a
// location does better with stresses().
double CResult::stress(int kind, int location) const
{
    double all[emsCount];
    if (kind < emsAxial || kind >= emsCount || !stresses(location, all))
        return 0.0;
    return all[kind];
}

bool CResult::stresses(int location, double out[emsCount]) const
{
    double f[6];
    // Cleared before anything can fail, so out holds zeros when the method returns false.
    std::fill(out, out + emsCount, 0.0);
    // An envelope keeps each stress's own extreme.
    if (const std::vector<double>& kept = m_case->values().stationStress; !kept.empty()) {
        // Stored stresses must be used as they are: the extremes of different forces need not
        // occur together, so stresses computed from enveloped forces could be ones that no case
        // produces.
        const int s = station(location);
        if (s < 0)
            return false;
        std::copy_n(&kept[size_t(emsCount) * size_t(s)], emsCount, out);
        return true;
    }
    if (!memberForces(location, f))
        return false;
    // Locations count from 1 but the sections along a member from 0.
    MemberStresses(f, m_case->layout()->memberSection(m_index, location - 1), out);
    return true;
}

// The array is ordered by plate, then location, then force, so the forces of one location lie
// together and are copied in one go. f is left unset on false, and the callers return before
// reading it.
bool CResult::plateForces(int location, double f[kPlanarForces]) const
{
    if (m_kind != Kind::Plate || location < 0 || location >= kPlanarLocations)
        return false;
    const double* v =
        &m_case->values()
             .plateForce[size_t(kPlanarLocations * kPlanarForces) * size_t(m_index) + size_t(kPlanarForces * location)];
    std::copy(v, v + kPlanarForces, f);
    return true;
}

// Returns a plate force in the plate's axes or, with global set, turned into the global axes.
// Shears turn as a vector, while membrane forces and moments turn as tensors.
double CResult::force(ETPlanarForce which, int location, bool global, bool magnitude) const
{
    double f[kPlanarForces];
    if (!plateForces(location, f))
        return 0.0;
    double x = 0.0;
    if (!global) {
        x = which >= 0 && which < kPlanarForces ? f[which] : 0.0;
    } else {
        double R[3][3];
        m_case->layout()->plateAxes(m_index, R);
        // Row i of R is plate axis i in global components, so the sum is the global component c of
        // the shear vector. If the plate's axes are global X and Z, global Z yields f[pfQy] and
        // global Y yields 0.
        if (which == pfQx || which == pfQy || which == pfQz) {
            const int c = which == pfQz ? 2 : which - pfQx;
            x = R[0][c] * f[pfQx] + R[1][c] * f[pfQy];
        } else {
            const bool moment = which >= pfMx;
            const int o = moment ? pfMx : pfNx;
            // The three in-plane terms of the chosen group fill the first places, and the terms
            // out of the plate's plane are zero in its own axes. They can become nonzero after the
            // rotation, which is why g has six terms.
            const double local[6] = {f[o], f[o + 1], f[o + 2], 0.0, 0.0, 0.0};
            double g[6];
            PlanarTensorToGlobal(local, R, g);
            // pfMz lies outside the run that starts at pfMx, so its term is given explicitly.
            const int term = which == pfMz ? 3 : which - o;
            x = term >= 0 && term < 6 ? g[term] : 0.0;
        }
    }
    return magnitude ? std::abs(x) : x;
}

// Stresses are found in the plate's axes first and rotated only for a global request. which is
// limited to 0 to 5 because it indexes the six terms of s or g.
double CResult::stress(ETPlanarStress which, int location, int plane, bool global) const
{
    double f[kPlanarForces], s[6];
    if (!plateForces(location, f) || which < 0 || which >= 6)
        return 0.0;
    PlanarStresses(f, m_case->layout()->plateThickness(m_index), plane, s);
    if (!global)
        return s[which];
    double R[3][3], g[6];
    m_case->layout()->plateAxes(m_index, R);
    PlanarTensorToGlobal(s, R, g);
    return g[which];
}

double CResult::principalStress(ETPrincipalStress which, int location, int plane) const
{
    double f[kPlanarForces], s[6];
    if (!plateForces(location, f))
        return 0.0;
    PlanarStresses(f, m_case->layout()->plateThickness(m_index), plane, s);
    return PlanarPrincipalStress(s, which);
}

// Pressures are held by node, so a corner reads its node directly and any other location gets the
// mean of the corners. The result is 0 for objects other than plates and for cases without bearing
// pressures.
double CResult::bearingPressure(int location) const
{
    const CBearingPressures* bearing = m_kind == Kind::Plate ? m_case->bearingPressures() : nullptr;
    if (!bearing || location < 0 || location >= kPlanarLocations)
        return 0.0;
    const std::array<int, 4>& corners = m_case->layout()->plateCorners(m_index);
    if (location < 4)
        return bearing->atNode(corners[size_t(location)]);
    // A triangle may have a negative fourth corner or one that repeats the first. Counting the
    // repeat would weight that node twice: pressures 10, 20 and 30 average to 20, but with the
    // first repeated they would give 17.5.
    const int count = corners[3] >= 0 && corners[3] != corners[0] ? 4 : 3;
    double sum = 0.0;
    for (int k = 0; k < count; ++k)
        sum += bearing->atNode(corners[size_t(k)]);
    return sum / count;
}

double CResult::velocity(int dir, int location, bool magnitude) const
{
    return motion(m_case->values().nodeVelocity, dir, location, magnitude);
}

double CResult::acceleration(int dir, int location, bool magnitude) const
{
    return motion(m_case->values().nodeAcceleration, dir, location, magnitude);
}

// Shared by velocity() and acceleration(), which differ only in the array passed. The location is
// unnamed because a node has a single place, and an empty array means the case has no such results
// and gives 0.
double CResult::motion(const std::vector<double>& values, int dir, int, bool magnitude) const
{
    const int d = ETDirToInt(dir);
    if (m_kind != Kind::Node || d < 0 || values.empty())
        return 0.0;
    const double x = values[6 * size_t(m_index) + size_t(d)];
    return magnitude ? std::abs(x) : x;
}

// Finds the largest value over the object's places for sign >= 1 and the smallest for any other
// sign. Values 3, -7 and 5 give 5 for sign 1 and -7 for sign -1.
template <class Value>
double CResult::extreme(int sign, Value value) const
{
    const int n = locations();
    // Members and cables count their places from 1, nodes and plates from 0.
    const int first = m_kind == Kind::Member || m_kind == Kind::Cable ? 1 : 0;
    // Starting from the first value and not from 0 keeps the maximum right when every value is
    // negative.
    double best = value(first);
    for (int k = first + 1; k < first + n; ++k)
        best = sign >= 1 ? std::max(best, value(k)) : std::min(best, value(k));
    return best;
}

double CResult::maxDisplacement(int dir, int sign) const
{
    return extreme(sign, [&](int k) { return displacement(dir, k); });
}

// Without stored station forces, the recovery gives the range of a member directly. Stored forces
// rule this out, so that the extremes agree with what memberForces() returns at the stations.
double CResult::maxForce(int dir, int sign) const
{
    const CMemberRecovery* recovery = m_case->layout()->memberRecovery();
    const int d = ETDirToInt(dir);
    if (m_kind == Kind::Member && recovery && d >= 0 && m_case->values().stationForce.empty()) {
        double lo[6], hi[6];
        recovery->forceRange(recoveryCase(), m_index, lo, hi);
        return sign >= 1 ? hi[d] : lo[d];
    }
    return extreme(sign, [&](int k) { return force(dir, k); });
}

// Gives the lowest and highest of the six member forces together. lo and hi are zeroed first and
// stay so for other kinds of object.
bool CResult::forceRanges(double lo[6], double hi[6]) const
{
    std::fill(lo, lo + 6, 0.0);
    std::fill(hi, hi + 6, 0.0);
    if (m_kind != Kind::Member)
        return false;
    const CMemberRecovery* recovery = m_case->layout()->memberRecovery();
    // One forceRange() call fills both arrays. Going through maxForce() here would repeat that
    // work twelve times, once for each direction and sign.
    if (recovery && m_case->values().stationForce.empty()) {
        recovery->forceRange(recoveryCase(), m_index, lo, hi);
        return true;
    }
    for (int d = 0; d < 6; ++d) {
        lo[d] = maxForce(IntToETDir(d), -1);
        hi[d] = maxForce(IntToETDir(d), 1);
    }
    return true;
}

double CResult::maxStress(int kind, int sign) const
{
    return extreme(sign, [&](int k) { return stress(kind, k); });
}

// Twelve values per member, six for each end, with ends numbered 1 and 2: d = 1 at end 2 of member
// 2 is element 24 + 6 + 1 = 31.
double CResult::endForce(int end, int dir) const
{
    const int d = ETDirToInt(dir);
    if (m_kind != Kind::Member || d < 0 || (end != 1 && end != 2))
        return 0.0;
    return m_case->values().memberEndForce[12 * size_t(m_index) + 6 * (end - 1) + d];
}

// Measures how far a place on a member has moved from the straight line joining its displaced
// ends, across the member only (Y or Z). With length 4 and end displacements 1 and 3, the place at
// distance 1 has t = 0.25 and a line value of 1.5, so a displacement of 2 there gives a drift of
// 0.5.
double CResult::drift(int dir, int location) const
{
    if (m_kind != Kind::Member || (dir != edY && dir != edZ) || station(location) < 0)
        return 0.0;
    const int n = locations();
    const double length =
        m_case->layout()->stationPosition(m_index, n - 1) - m_case->layout()->stationPosition(m_index, 0);
    const double d1 = displacement(dir, 1), d2 = displacement(dir, n);
    // A member of zero length takes t = 0, which avoids the division and measures from its first
    // end.
    const double t = length > 0.0 ? (this->location(location) - this->location(1)) / length : 0.0;
    return displacement(dir, location) - ((1.0 - t) * d1 + t * d2);
}

// Gives translations only. Node values are global already, while those of a member are in its own
// axes and are summed along the global components of these axes. Other kinds fail in
// memberDisplacements() and get a default vector.
CVector3D CResult::globalDisplacement(int location) const
{
    if (m_kind == Kind::Node) {
        const double* u = &m_case->values().nodeDisplacement[6 * size_t(m_index)];
        return {u[0], u[1], u[2]};
    }
    double u[3], r[3];
    if (!memberDisplacements(location, u, r))
        return {};
    const CResultLayout& layout = *m_case->layout();
    CVector3D g;
    for (int a = 0; a < 3; ++a) {
        g.x += u[a] * layout.memberAxis(m_index, a, 0);
        g.y += u[a] * layout.memberAxis(m_index, a, 1);
        g.z += u[a] * layout.memberAxis(m_index, a, 2);
    }
    return g;
}

// Common gate for the area side queries below: they get null unless the object is a plate, the
// case is valid, the area is found in the model by its id and its side results are valid. Each of
// them must test for null.
const CAreaSideResults* CResult::areaSideResults(int side) const
{
    if (m_kind != Kind::Plate || !m_case->isValid())
        return nullptr;
    const CArea* area = modelLookup::area(objectId());
    const CAreaSideResults* r = area ? m_case->areaSideResults(*area, side) : nullptr;
    return r && r->valid() ? r : nullptr;
}

int CResult::areaSideInternalPointCount(int side) const
{
    const CAreaSideResults* r = areaSideResults(side);
    return r ? r->points() : 0;
}

int CResult::areaSidePointNode(int side, int i) const
{
    const CAreaSideResults* r = areaSideResults(side);
    // Callers count points from 1, the stored results from 0.
    return r && i >= 1 && i <= r->points() ? r->node(i - 1) : -1;
}

double CResult::areaSideUnitForce(int kind, int side, int i) const
{
    const CAreaSideResults* r = areaSideResults(side);
    return r && kind >= 0 && kind < CAreaSideResults::kKinds && i >= 1 && i <= r->points() ? r->unitForce(kind, i - 1)
                                                                                           : 0.0;
}

double CResult::areaSideAverageSideUnitForce(int kind, int side) const
{
    const CAreaSideResults* r = areaSideResults(side);
    return r && kind >= 0 && kind < CAreaSideResults::kKinds ? r->averageUnitForce(kind) : 0.0;
}

double CResult::areaSideResultant(int kind, int side) const
{
    const CAreaSideResults* r = areaSideResults(side);
    return r && kind >= 0 && kind < CAreaSideResults::kKinds ? r->resultant(kind) : 0.0;
}

// Names the case that a value came from, where the result case keeps such sources. It mirrors
// value(): the switch picks the source array and index that match the number value() reads, so a
// change to the indexing in one must be made in the other. An array left null means there is no
// source and gives an empty name.
QString CResult::governingCase(int dir, int location, bool force) const
{
    using G = CResultCase::Governing;
    const int d = ETDirToInt(dir);
    if (d < 0 || !m_case->governing())
        return QString();
    CResultCase::SourceArray array = nullptr;
    std::size_t i = 0;
    switch (m_kind) {
    case Kind::Node:
        array = force ? &G::nodeReaction : &G::nodeDisplacement;
        i = 6 * size_t(m_index) + size_t(d);
        break;
    case Kind::Member: {
        const int s = station(location);
        if (s < 0)
            return QString();
        array = force ? &G::stationForce : d < 3 ? &G::stationDisplacement : &G::stationRotation;
        // At station 10, d = 4 is element 64 of the forces but element 31 of the rotations, since
        // displacements and rotations are kept as separate triples.
        i = force ? 6 * size_t(s) + size_t(d) : 3 * size_t(s) + size_t(d % 3);
        break;
    }
    case Kind::Spring:
        if (dir == (m_case->layout()->springIsRotational(m_index) ? edRX : edX)) {
            array = force ? &G::springForce : &G::springDeformation;
            i = size_t(m_index);
        }
        break;
    case Kind::Cable: {
        const int n = CResultLayout::kCableStations;
        // The station tensions have sources of their own if they are stored. Otherwise X falls to
        // slot 2 and Y to slot 3 of the cable's four values.
        if (force && dir == edX && location >= 1 && location <= n && !m_case->values().cableTension.empty()) {
            array = &G::cableTension;
            i = size_t(n) * size_t(m_index) + size_t(location - 1);
        } else if (force && (dir == edX || dir == edY)) {
            array = &G::cableForce;
            i = 4 * size_t(m_index) + (dir == edX ? 2 : 3);
        } else if (!force && dir == edY) {
            array = &G::cableSag;
            i = size_t(m_index);
        }
        break;
    }
    case Kind::Diaphragm:
        if (!force) {
            array = &G::diaphragmMotion;
            i = 6 * size_t(m_index) + size_t(d);
        }
        break;
    // Plates get an empty name here; governingPlateForce() answers for their forces.
    case Kind::Plate:
        break;
    }
    const CResultCase::Source* from = array ? m_case->governingSource(array, i) : nullptr;
    return from ? from->name : QString();
}

// Uses the same index as the stored stresses in stresses(), with emsCount entries for each
// station. Objects other than members have no station and give an empty name.
QString CResult::governingStress(int kind, int location) const
{
    const int s = station(location);
    if (s < 0 || kind < 0 || kind >= emsCount)
        return QString();
    const CResultCase::Source* from =
        m_case->governingSource(&CResultCase::Governing::stationStress, size_t(emsCount) * size_t(s) + size_t(kind));
    return from ? from->name : QString();
}

// The index is the one plateForces() starts from plus which, so the source belongs to the force in
// the plate's own axes, not to a global component.
QString CResult::governingPlateForce(ETPlanarForce which, int location) const
{
    if (m_kind != Kind::Plate || location < 0 || location >= kPlanarLocations || which < 0 || which >= kPlanarForces)
        return QString();
    const CResultCase::Source* from = m_case->governingSource(&CResultCase::Governing::plateForce,
                                                              size_t(kPlanarLocations * kPlanarForces) * size_t(m_index)
                                                                  + size_t(kPlanarForces * location) + size_t(which));
    return from ? from->name : QString();
}
