/*
 * Describes a load on one member and works out the magnitude and extent that apply. Point,
 * uniform, linear and temperature loads use stored magnitudes, while wind and ice loads are
 * computed on demand from the member's section, the ice thickness and, with ASCE 7 on, the
 * project's criteria and the load case. Such a load changes when the member or the criteria
 * change, without being touched itself. The member is looked up by its id on each call and may be
 * missing, so the calculations here have a path for null.
 */
#include "QMTData/MemberLoad.h"

#include "QMTCore/Units.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/ASCE_7_10_WindDesign.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Member.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/Property.h"
#include "QMTData/ServiceCase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

BV_POOLED_ALLOCATION_DEFINE(CMemberLoad)

namespace {
constexpr int kVersion = 1;
// Lengths are in inches, so heights given in feet by the standard are multiplied by this.
constexpr double kFoot = 12.0;

// Types whose load always covers the whole member.
bool coversWholeMember(ETMemberLoad type)
{
    return type == mlTempChange || type == mlTempGradient || type == mlWind || type == mlIce;
}

// Axis 0 is x and 1 is y; any other value reads z.
double axisValue(const CNode& n, int axis)
{
    return axis == 0 ? n.x() : axis == 1 ? n.y() : n.z();
}

// Importance factor of ice thickness by occupancy category (ASCE 7-10, Table 1.5-2).
double iceImportance(int occupancy)
{
    // The category counts from 0 and is clamped, so a value of 5 uses the last factor, 1.25.
    static const double factors[4] = {0.80, 1.00, 1.25, 1.25};
    return factors[std::clamp(occupancy, 0, 3)];
}
} // namespace

// Copies the load and moves it to another member; with a null m it stays on the member of the
// other load.
CMemberLoad::CMemberLoad(const CMemberLoad& other, const CMember* m) : CMemberLoad(other)
{
    if (m)
        member(m);
}

CMember* CMemberLoad::member() const
{
    return modelLookup::member(objectId());
}

void CMemberLoad::member(const CMember& m)
{
    element(&m);
}

void CMemberLoad::member(const CMember* m)
{
    element(m);
}

// A code out of range is ignored and the old type stays, which keeps m_type a valid index into
// MemberLoadTypeName.
void CMemberLoad::type(int type)
{
    if (type >= 0 && type < kMemberLoadTypes)
        m_type = ETMemberLoad(type);
}

// Only codes that ETDirToInt recognises are taken; otherwise the direction stays as it was.
void CMemberLoad::direction(int direction)
{
    if (ETDirToInt(direction) >= 0)
        m_direction = ETDirection(direction);
}

// Only a linear load has a separate end value; other stored loads give their first magnitude for
// both positions. For wind and ice the stored magnitudes are not used at all.
double CMemberLoad::magnitude(ETPosition position) const
{
    switch (m_type) {
    case mlLinear:
        return m_magnitudes[position == 1 ? 1 : 0];
    case mlWind:
    case mlIce:
        return windIceLoad();
    default:
        return m_magnitudes[0];
    }
}

// Sets the stored value only. It does not change what the getter returns for wind and ice, which
// follow from pressure, thickness and section.
void CMemberLoad::magnitude(double value, ETPosition position)
{
    if (position == 0 || position == 1)
        m_magnitudes[size_t(position)] = value;
}

double CMemberLoad::storedOffset(ETPosition position) const
{
    return position == 1 ? m_offsets[1] : m_offsets[0];
}

// Loads over the whole member run from 0 to its current length, so they follow the member when it
// is resized. If the member cannot be found, the end falls back to the stored offset.
double CMemberLoad::offset(ETPosition position) const
{
    const bool whole = coversWholeMember(m_type) || (m_fullLength && (m_type == mlUniform || m_type == mlLinear));
    if (whole) {
        if (position != 1)
            return 0.0;
        if (const CMember* m = member())
            return m->length();
    }
    return storedOffset(position);
}

void CMemberLoad::offset(double value, ETPosition position)
{
    if (position == 0 || position == 1)
        m_offsets[size_t(position)] = value;
}

double CMemberLoad::designIceThickness() const
{
    if (!m_useASCE7)
        return m_iceThickness;
    // ASCE 7-10, Equation 10.4-5: td = 2.0 t Ii fz Kzt^0.35, fz = (z / 33 ft)^0.10 up to 900 ft
    // and 1.4 above.
    const CDesignCriteria& criteria = theProject.designCriteria();
    // Height of the member's midpoint above ground, along the project's vertical axis; it stays 0
    // when a node is missing.
    double z = 0.0;
    const CMember* m = member();
    if (m && m->node(1) && m->node(2)) {
        const int v = criteria.getVerticalDirection();
        const double mid = 0.5 * (axisValue(*m->node(1), v) + axisValue(*m->node(2), v));
        z = mid - criteria.getGroundElevation();
    }
    // The floor of one foot also keeps pow away from a negative base, which would give NaN for a
    // member below ground. A thickness of 0.5 at 33 ft with importance 1.00 and Kzt 1 gives 2.0 *
    // 0.5 = 1.0.
    z = std::max(z, kFoot);
    const double fz = z > 900.0 * kFoot ? 1.4 : std::pow(z / (33.0 * kFoot), 0.10);
    double kzt = 1.0;
    if (auto* sc = dynamic_cast<const CServiceCase*>(loadCase()))
        kzt = sc->windLoadDesign().Kzt(z);
    return 2.0 * m_iceThickness * iceImportance(criteria.occupancyCategory()) * fz * std::pow(kzt, 0.35);
}

// Gives the load per unit length for mlIce, and treats any other type as wind. Depth and width
// come from the end 1 section, and are 0 without a member.
double CMemberLoad::windIceLoad() const
{
    const CMember* m = member();
    double depth = 0.0, width = 0.0;
    if (m) {
        const CProperty& p = m->property(1);
        depth = p.depth();
        width = p.width();
    }
    const double t = designIceThickness();
    if (m_type == mlIce) {
        // The ice ring around the circle that holds the section (ASCE 7-10, Section 10.4.1).
        const double dc = std::sqrt(depth * depth + width * width);
        // The ring area pi * t * (dc + t) is that of the outer circle less the inner one. A
        // section 8 deep and 6 wide has dc = 10, so t = 1 gives 11 pi, about 34.6 square inches;
        // the minus sign makes the load act against its direction.
        return -iceUnitWeight * std::numbers::pi * t * (dc + t);
    }
    // Exposed width across the wind: the depth for wind along local y, the width along local z;
    // a global wind meets the larger of the two.
    double exposed = std::max(depth, width);
    if (!m_global)
        exposed = m_direction == edZ ? width : depth;
    // Ice builds up on both sides. With depth 8, width 6 and t = 1, a global wind meets 10 and a
    // wind along local z meets 8.
    exposed += 2.0 * t;
    if (!m_useASCE7)
        return m_windPressure * exposed;

    // ASCE 7-10 directional procedure: qz = c Kz Kzt Kd V^2 (psf), F = qz G Cf per unit area.
    const CDesignCriteria& criteria = theProject.designCriteria();
    // A default wind design serves when the load case is not a service case.
    CASCE_7_10_WindDesign wind;
    if (auto* sc = dynamic_cast<const CServiceCase*>(loadCase()))
        wind = sc->windLoadDesign();
    // The roof height stands in only while the member or its nodes are missing. Otherwise the
    // higher end counts, unlike the ice thickness, which uses the midpoint.
    double z = criteria.getWindRoofHeight();
    if (m && m->node(1) && m->node(2)) {
        const int v = criteria.getVerticalDirection();
        z = std::max(axisValue(*m->node(1), v), axisValue(*m->node(2), v)) - criteria.getGroundElevation();
    }
    const double V = criteria.getWindSpeed();
    const double qzPsf = wind.velocityPressureCoefficient() * wind.Kz(z) * wind.Kzt(z) * wind.Kd * V * V;
    // From psf to kip per square inch: 144 psf becomes 0.001. Multiplied by the exposed width in
    // inches this gives kip per inch.
    const double qz = qzPsf / 1000.0 / 144.0; // kip/in^2
    const double load = qz * criteria.getWindGustFactor() * Cf() * exposed;
    return m_reverse ? -load : load;
}

// Applies v = factor * v + add to the input behind the load. False means nothing was changed,
// because an ASCE 7 wind load has no magnitude of its own to scale.
bool CMemberLoad::scaleMagnitude(double factor, double add)
{
    switch (m_type) {
    case mlWind:
        if (m_useASCE7)
            return false;
        m_windPressure = factor * m_windPressure + add;
        return true;
    case mlIce:
        // The factor acts on the thickness, not on the load, which grows faster: with dc = 10,
        // going from t = 1 to 2 takes t * (dc + t) from 11 to 24. The thickness is held at 0 or
        // more.
        m_iceThickness = std::max(0.0, factor * m_iceThickness + add);
        return true;
    default:
        // Both magnitudes are scaled whatever the type, so the end value stays in step if the load
        // is later made linear.
        for (double& v : m_magnitudes)
            v = factor * v + add;
        return true;
    }
}

void CMemberLoad::copy(const CData& src)
{
    CElementLoad::copy(src);
    auto* s = dynamic_cast<const CMemberLoad*>(&src);
    if (!s)
        return;
    if (copiesGroup(flagType))
        m_type = s->m_type;
    // The global and projected settings give the direction its meaning, so they travel with it
    // under one flag.
    if (copiesGroup(flagDirection)) {
        m_direction = s->m_direction;
        m_global = s->m_global;
        m_projected = s->m_projected;
    }
    if (copiesGroup(flagMagnitude))
        m_magnitudes = s->m_magnitudes;
    if (copiesGroup(flagStartOffset))
        m_offsets[0] = s->m_offsets[0];
    if (copiesGroup(flagEndOffset))
        m_offsets[1] = s->m_offsets[1];
    if (copiesGroup(flagFullLength))
        m_fullLength = s->m_fullLength;
    if (copiesGroup(flagASCE7))
        m_useASCE7 = s->m_useASCE7;
    if (copiesGroup(flagReverse))
        m_reverse = s->m_reverse;
    if (copiesGroup(flagIceThickness))
        m_iceThickness = s->m_iceThickness;
    if (copiesGroup(flagWindPressure))
        m_windPressure = s->m_windPressure;
    if (copiesGroup(flagCf))
        m_Cf = s->m_Cf;
}

bool CMemberLoad::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CMemberLoad*>(&other);
    return o && CElementLoad::isEqual(other) && m_type == o->m_type && m_direction == o->m_direction
        && m_global == o->m_global && m_magnitudes == o->m_magnitudes && m_offsets == o->m_offsets
        && m_fullLength == o->m_fullLength && m_projected == o->m_projected && m_useASCE7 == o->m_useASCE7
        && m_iceThickness == o->m_iceThickness && m_windPressure == o->m_windPressure && m_reverse == o->m_reverse
        && m_Cf == o->m_Cf;
}

QString CMemberLoad::checkIntegrity() const
{
    // Offsets matter only for point loads and for uniform or linear loads over part of the member;
    // stale offsets of other loads are not reported.
    const bool span = (m_type == mlUniform || m_type == mlLinear) && !m_fullLength;
    if ((m_type == mlPoint || span) && m_offsets[0] < 0.0)
        return QStringLiteral("The load starts before the member.");
    if (span && m_offsets[1] <= m_offsets[0])
        return QStringLiteral("The load's end offset must be greater than its start offset.");
    if (const CMember* m = member()) {
        const double length = m->length();
        // The relative tolerance accepts a load that ends at the member's end despite rounding: a
        // length of 120 allows up to 120.00000012. Without a member this test is skipped.
        if ((m_type == mlPoint && m_offsets[0] > length * (1.0 + 1e-9))
            || (span && m_offsets[1] > length * (1.0 + 1e-9)))
            return QStringLiteral("The load lies beyond the end of the member.");
    }
    if ((m_type == mlWind || m_type == mlIce) && m_iceThickness < 0.0)
        return QStringLiteral("The ice thickness must not be negative.");
    return CElementLoad::checkIntegrity();
}

// Fields 5 and 6 show the computed load for wind and ice, and field 7 is empty for the other
// types.
QString CMemberLoad::list(int field, int a, int b, int c, int d) const
{
    switch (field) {
    case 3: {
        const CMember* m = member();
        return m ? m->name() : QString();
    }
    case 4:
        return QString::fromLatin1(MemberLoadTypeName[m_type]);
    case 5:
        return QString::number(magnitude(0), 'g', 6);
    case 6:
        return QString::number(magnitude(1), 'g', 6);
    case 7: {
        if (m_type != mlWind && m_type != mlIce)
            return {};
        // In the user's units, as every other load label.
        return QStringLiteral("%1 %2 (ice %3%4)")
            .arg(m_type == mlWind ? QStringLiteral("Wind") : QStringLiteral("Ice"),
                 Units::show(unForcePerLength, magnitude(0)), Units::show(unSmallLength, designIceThickness()),
                 m_useASCE7 ? QStringLiteral(", ASCE 7") : QString());
    }
    default:
        return CElementLoad::list(field, a, b, c, d);
    }
}

// Writes the stored inputs, not the computed wind and ice loads, in the order that read expects.
void CMemberLoad::write(obfstream& out) const
{
    CElementLoad::write(out);
    writeVersion(out, kVersion);
    out << std::int32_t(m_type) << std::int32_t(m_direction) << m_global << m_magnitudes[0] << m_magnitudes[1]
        << m_offsets[0] << m_offsets[1] << m_fullLength << m_projected << m_useASCE7 << m_iceThickness << m_windPressure
        << m_reverse << m_Cf;
}

bool CMemberLoad::read(ibfstream& in)
{
    if (!CElementLoad::read(in) || !readVersion(in, kVersion))
        return false;
    m_type = ETMemberLoad(readCode(in, 0, kMemberLoadTypes - 1));
    // The direction is held in a local first, since the range also takes in numbers between the
    // bit codes, such as 3. ETDirToInt decides, and a rejected code fails the stream and leaves
    // m_direction as it was.
    const int direction = readCode(in, edX, edRZ);
    in >> m_global >> m_magnitudes[0] >> m_magnitudes[1] >> m_offsets[0] >> m_offsets[1] >> m_fullLength >> m_projected
        >> m_useASCE7 >> m_iceThickness >> m_windPressure >> m_reverse >> m_Cf;
    if (ETDirToInt(direction) < 0)
        in.setFailed();
    else
        m_direction = ETDirection(direction);
    return in.good();
}
