/*
 * Describes a truck as axle loads at offsets, a lane load and one direction shared by both.
 * Choosing a type resets all of these, then fills in a standard truck or leaves an empty user
 * truck. The axles stay sorted by offset, which length relies on: addAxleLoad inserts in order and
 * read fails on unsorted data.
 */
#include "QMTData/Truck.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr int kVersion = 1;
// Inches in a foot: offsets are kept in inches and the lane load per inch.
constexpr double kFoot = 12.0;
} // namespace

CTruck::CTruck(ETTruck type)
{
    // The parameter hides the method of the same name, so this-> is needed to call it.
    this->type(type);
}

void CTruck::type(ETTruck type)
{
    m_axles.clear();
    m_laneLoad = 0.0;
    m_direction = edY;
    // Set before the early return, so any other type ends as a user truck without loads, its name
    // unchanged.
    m_type = trUser;
    if (type != trHS20 && type != trHS15)
        return;
    // AASHTO standard trucks: a front axle and two rear axles 14 ft apart; the lane load of the
    // same loading class. Loads act downwards (along -Y).
    m_type = type;
    // For trHS15 this gives axles of -6, -24 and -24 at offsets 0, 168 and 336, and a lane load of
    // -0.64 * 0.75 / 12 = -0.04.
    const double scale = type == trHS20 ? 1.0 : 0.75;
    name(QString::fromLatin1(TruckName[type]));
    addAxleLoad(-8.0 * scale, 0.0);
    addAxleLoad(-32.0 * scale, 14.0 * kFoot);
    addAxleLoad(-32.0 * scale, 28.0 * kFoot);
    m_laneLoad = -0.64 * scale / kFoot;
}

const CAxleLoad* CTruck::getAxleLoad(int i) const
{
    return i >= 1 && i <= axleLoads() ? &m_axles[size_t(i - 1)] : nullptr;
}

void CTruck::addAxleLoad(double magnitude, double offset, int direction)
{
    // A code that ETDirToInt rejects keeps the present direction; a valid one turns the whole
    // truck, earlier axles and lane load included.
    if (ETDirToInt(direction) >= 0)
        m_direction = ETDirection(direction);
    // upper_bound places an axle after those at the same offset, so equal offsets keep the order
    // of adding.
    auto at = std::upper_bound(m_axles.begin(), m_axles.end(), offset,
                               [](double o, const CAxleLoad& a) { return o < a.offset; });
    m_axles.insert(at, CAxleLoad(magnitude, offset));
}

double CTruck::length() const
{
    return m_axles.empty() ? 0.0 : m_axles.back().offset - m_axles.front().offset;
}

void CTruck::uniformLoad(double value, int direction)
{
    m_laneLoad = value;
    if (ETDirToInt(direction) >= 0)
        m_direction = ETDirection(direction);
}

void CTruck::copy(const CData& src)
{
    CData::copy(src);
    auto* s = dynamic_cast<const CTruck*>(&src);
    // The type travels with the loads, so copied axles do not end up under another truck's type.
    if (s && copies(flagLoads)) {
        m_type = s->m_type;
        m_axles = s->m_axles;
        m_laneLoad = s->m_laneLoad;
        m_direction = s->m_direction;
    }
}

bool CTruck::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CTruck*>(&other);
    return o && CData::isEqual(other) && m_type == o->m_type && m_axles == o->m_axles && m_laneLoad == o->m_laneLoad
        && m_direction == o->m_direction;
}

QString CTruck::checkIntegrity() const
{
    if (m_axles.empty() && m_laneLoad == 0.0)
        return QStringLiteral("You must specify either an axle load or have a nonzero lane load.");
    return CData::checkIntegrity();
}

void CTruck::write(obfstream& out) const
{
    CData::write(out);
    writeVersion(out, kVersion);
    out << std::int32_t(m_type) << std::int32_t(m_direction) << m_laneLoad << std::int32_t(m_axles.size());
    for (const CAxleLoad& a : m_axles)
        out << a.magnitude << a.offset;
}

bool CTruck::read(ibfstream& in)
{
    if (!CData::read(in) || !readVersion(in, kVersion))
        return false;
    std::int32_t type = 0, direction = 0, count = 0;
    in >> type >> direction >> m_laneLoad >> count;
    // Type and direction are checked as plain integers before the casts below, and the data must
    // still hold two doubles, 16 bytes, for each axle.
    if (type < trUser || type > trHS15 || ETDirToInt(direction) < 0 || count < 0
        || !in.canHold(count, 2 * sizeof(double))) {
        in.setFailed();
        return false;
    }
    m_type = ETTruck(type);
    m_direction = ETDirection(direction);
    m_axles.assign(size_t(count), CAxleLoad{});
    for (CAxleLoad& a : m_axles)
        in >> a.magnitude >> a.offset;
    // The comparison is strict, so equal offsets pass, just as addAxleLoad allows them.
    if (!std::is_sorted(m_axles.begin(), m_axles.end(),
                        [](const CAxleLoad& a, const CAxleLoad& b) { return a.offset < b.offset; }))
        in.setFailed();
    return in.good();
}
