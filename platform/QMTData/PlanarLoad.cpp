/*
 * Answers the pressure or temperature of a plate load at a corner and keeps the definition behind
 * it. Uniform, per-corner and thermal loads read the stored magnitudes, while the hydrostatic and
 * linear-across-mesh types go through meshPressure(), which uses the plate's current node
 * coordinates at each query. The type therefore decides which fields count, and changing it with
 * type() leaves the numbers as they are.
 */
#include "QMTData/PlanarLoad.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr int kVersion = 1;

double axisValue(const CNode& n, int axis)
{
    return axis == 0 ? n.x() : axis == 1 ? n.y() : n.z();
}
} // namespace

CPlanar* CPlanarLoad::planar() const
{
    // A mesh plate takes precedence over the model lookup by identifier. The pointer is not owned,
    // and copy(), isEqual() and write() leave it out.
    return m_meshPlate ? const_cast<CPlanar*>(m_meshPlate) : modelLookup::planar(objectId());
}

void CPlanarLoad::planar(const CPlanar& plate)
{
    element(&plate);
}

void CPlanarLoad::planar(const CPlanar* plate)
{
    element(plate);
}

void CPlanarLoad::type(int type)
{
    if (type >= 0 && type < kPlanarLoadTypes)
        m_type = ETPlanarLoad(type);
}

double CPlanarLoad::meshPressure(ETPosition position) const
{
    const CPlanar* plate = planar();
    // Positions count from 0 and node slots from 1. The empty fourth slot of a triangle gives a
    // null node and so zero pressure.
    const CNode* n = plate ? plate->node(position + 1) : nullptr;
    if (!n)
        return 0.0;
    const double c = axisValue(*n, m_axis);
    // With level 10 and density 0.5, a corner at 4 gets 6 * 0.5 = 3, and one at 10 or higher gets
    // 0.
    if (m_type == plHydrostatic)
        return c < m_level ? (m_level - c) * m_density : 0.0;
    const double span = m_endCoordinate - m_startCoordinate;
    // Equal coordinates leave nothing to interpolate over, so the start pressure applies
    // everywhere and the division below is avoided.
    if (span == 0.0)
        return m_startPressure;
    // A negative span works too, since both differences change sign. Pressures 2 at 0 and 6 at 10
    // give 4 at coordinate 5, and the clamp holds 6 at 15.
    const double t = std::clamp((c - m_startCoordinate) / span, 0.0, 1.0);
    return m_startPressure + t * (m_endPressure - m_startPressure);
}

double CPlanarLoad::magnitude(ETPosition position) const
{
    if (position < 0 || position > 3)
        return 0.0;
    switch (m_type) {
    case plHydrostatic:
    case plLinearMesh:
        return meshPressure(position);
    case plTempChange:
    case plTempGradient:
        return m_magnitudes[0];
    case plUniform:
        return m_magnitudes[0];
    case plLinear:
        return m_uniform ? m_magnitudes[0] : m_magnitudes[size_t(position)];
    }
    return 0.0;
}

void CPlanarLoad::magnitude(double value, ETPosition position)
{
    if (position < 0 || position > 3)
        return;
    m_magnitudes[size_t(position)] = value;
    // Setting position 0 keeps the uniform flag, so a plLinear load that is still uniform goes on
    // answering the first value at its other corners.
    if (position > 0)
        m_uniform = false;
}

void CPlanarLoad::setUniform(bool on)
{
    m_uniform = on;
    if (on) {
        // The first corner's value wins and overwrites the other three. Switching uniform off
        // restores neither those values nor the former type.
        m_magnitudes.fill(m_magnitudes[0]);
        if (m_type == plLinear)
            m_type = plUniform;
    }
}

void CPlanarLoad::setHydrostatic(int axis, double density, double level)
{
    if (axis >= 0 && axis <= 2)
        m_axis = axis;
    m_density = density;
    m_level = level;
    if (m_type != plLinearMesh)
        m_type = plHydrostatic;
    m_uniform = false;
    for (int k = 0; k < 4; ++k)
        m_magnitudes[size_t(k)] = meshPressure(k);
}

void CPlanarLoad::setLinearVarying(int axis, double startPressure, double endPressure, double startCoordinate,
                                   double endCoordinate)
{
    if (axis >= 0 && axis <= 2)
        m_axis = axis;
    m_startPressure = startPressure;
    m_endPressure = endPressure;
    m_startCoordinate = startCoordinate;
    m_endCoordinate = endCoordinate;
    m_type = plLinearMesh;
    m_uniform = false;
    // The type and definition must be set before this loop, because meshPressure() chooses its
    // formula by m_type. Without a plate the stored values are zero, but magnitude() works from
    // the definition once a plate is assigned.
    for (int k = 0; k < 4; ++k)
        m_magnitudes[size_t(k)] = meshPressure(k);
}

void CPlanarLoad::setThermalIncrease(double change)
{
    m_type = plTempChange;
    m_magnitudes.fill(change);
}

void CPlanarLoad::setThermalGradient(double gradient)
{
    m_type = plTempGradient;
    m_magnitudes.fill(gradient);
}

bool CPlanarLoad::scaleMagnitude(double factor, double add)
{
    switch (m_type) {
    case plHydrostatic:
        m_density = factor * m_density + add;
        break;
    case plLinearMesh:
        // Interpolation is linear, so changing both end pressures changes those between alike: 2
        // and 6 with factor 2 and add 1 become 5 and 13, and the midpoint goes from 4 to 9.
        m_startPressure = factor * m_startPressure + add;
        m_endPressure = factor * m_endPressure + add;
        break;
    default:
        break;
    }
    // For the uniform, per-corner and thermal types these values are the load itself, so this loop
    // is all the scaling they get.
    for (double& v : m_magnitudes)
        v = factor * v + add;
    return true;
}

void CPlanarLoad::copy(const CData& src)
{
    CElementLoad::copy(src);
    auto* s = dynamic_cast<const CPlanarLoad*>(&src);
    if (!s)
        return;
    if (copiesGroup(flagType))
        m_type = s->m_type;
    // The definition travels with the magnitudes as one group, because the across-the-mesh types
    // derive their corner pressures from it.
    if (copiesGroup(flagMagnitude)) {
        m_magnitudes = s->m_magnitudes;
        m_uniform = s->m_uniform;
        m_axis = s->m_axis;
        m_level = s->m_level;
        m_density = s->m_density;
        m_startCoordinate = s->m_startCoordinate;
        m_endCoordinate = s->m_endCoordinate;
        m_startPressure = s->m_startPressure;
        m_endPressure = s->m_endPressure;
    }
}

bool CPlanarLoad::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CPlanarLoad*>(&other);
    return o && CElementLoad::isEqual(other) && m_type == o->m_type && m_magnitudes == o->m_magnitudes
        && m_uniform == o->m_uniform && m_axis == o->m_axis && m_level == o->m_level && m_density == o->m_density
        && m_startCoordinate == o->m_startCoordinate && m_endCoordinate == o->m_endCoordinate
        && m_startPressure == o->m_startPressure && m_endPressure == o->m_endPressure;
}

QString CPlanarLoad::list(int field, int a, int b, int c, int d) const
{
    switch (field) {
    case 3: {
        const CPlanar* p = planar();
        return p ? p->name() : QString();
    }
    case 4:
        return QString::fromLatin1(PlanarLoadTypeName[m_type]);
    case 5:
        return QString::number(magnitude(0), 'g', 6);
    default:
        return CElementLoad::list(field, a, b, c, d);
    }
}

void CPlanarLoad::write(obfstream& out) const
{
    CElementLoad::write(out);
    writeVersion(out, kVersion);
    // The order and the 32-bit width of the codes are the stored layout, which read() must match.
    out << std::int32_t(m_type);
    for (double v : m_magnitudes)
        out << v;
    out << m_uniform << std::int32_t(m_axis) << m_level << m_density << m_startCoordinate << m_endCoordinate
        << m_startPressure << m_endPressure;
}

bool CPlanarLoad::read(ibfstream& in)
{
    if (!CElementLoad::read(in) || !readVersion(in, kVersion))
        return false;
    // The code is read with the bounds of the type list because list() uses m_type as an index
    // into the name table.
    m_type = ETPlanarLoad(readCode(in, 0, kPlanarLoadTypes - 1));
    for (double& v : m_magnitudes)
        in >> v;
    in >> m_uniform;
    m_axis = readCode(in, 0, 2);
    in >> m_level >> m_density >> m_startCoordinate >> m_endCoordinate >> m_startPressure >> m_endPressure;
    return in.good();
}
