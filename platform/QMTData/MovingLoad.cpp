/*
 * Ties a truck to a path member and gives it copying, comparison, display text and storage. Only
 * the member's identifier is held, and member() looks it up in the model at each call, so callers
 * must expect null when nothing is found. Each override lets CLoad handle its share and adds the
 * direction, truck and reversible flag. write and read must keep the same order of values.
 */
#include "QMTData/MovingLoad.h"

#include "QMTCore/Units.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Member.h"
#include "QMTData/ModelLookup.h"

namespace {
constexpr int kVersion = 1;
}

CMovingLoad::CMovingLoad(const QString& name, const CMember& m, int dir) : CLoad(name)
{
    member(&m);
    direction(dir);
}

CMember* CMovingLoad::member() const
{
    return modelLookup::member(objectId());
}

void CMovingLoad::member(const CMember* m)
{
    setObjectId(m ? m->id() : 0);
}

void CMovingLoad::direction(int dir)
{
    // A code that ETDirToInt maps to a negative number is ignored and the previous direction
    // stays; for a load under construction that is the default edY.
    if (ETDirToInt(dir) >= 0)
        m_direction = ETDirection(dir);
}

void CMovingLoad::copy(const CData& src)
{
    CLoad::copy(src);
    auto* s = dynamic_cast<const CMovingLoad*>(&src);
    // The cast gives null when the source is another kind of data; then only what CLoad::copy
    // takes over is copied.
    if (s && copiesGroup(flagAll)) {
        m_direction = s->m_direction;
        m_truck = s->m_truck;
        m_reversible = s->m_reversible;
    }
}

bool CMovingLoad::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CMovingLoad*>(&other);
    return o && CLoad::isEqual(other) && m_direction == o->m_direction && m_truck.isEqual(o->m_truck)
        && m_reversible == o->m_reversible;
}

QString CMovingLoad::list(int field, int a, int b, int c, int d) const
{
    const bool withUnit = d == 1;
    switch (field) {
    case 0: {
        const CMember* m = member();
        return m ? m->name() : QString();
    }
    case 1:
        return m_reversible ? QStringLiteral("Reversible") : QStringLiteral("One Way");
    case 2:
        return Units::report(unForcePerLength, m_truck.uniformLoad(), -1, -1, withUnit).trimmed();
    case 3:
        return m_truck.name();
    case 7: {
        // An index without an axle gives an empty text.
        const CAxleLoad* axle = m_truck.getAxleLoad(a);
        if (!axle)
            return {};
        return QStringLiteral("%1 @ %2").arg(Units::report(unForce, axle->magnitude, -1, -1, withUnit).trimmed(),
                                             Units::report(unLength, axle->offset, -1, -1, withUnit).trimmed());
    }
    default:
        return CLoad::list(field, a, b, c, d);
    }
}

void CMovingLoad::write(obfstream& out) const
{
    CLoad::write(out);
    writeVersion(out, kVersion);
    out << std::int32_t(m_direction) << m_reversible;
    m_truck.write(out);
}

bool CMovingLoad::read(ibfstream& in)
{
    if (!CLoad::read(in) || !readVersion(in, kVersion))
        return false;
    const int dir = readCode(in, edX, edRZ);
    in >> m_reversible;
    // An invalid direction fails the stream and leaves m_direction as it was. The truck is still
    // read afterwards, but the in.good() test at the end makes the whole read report failure.
    if (ETDirToInt(dir) < 0)
        in.setFailed();
    else
        m_direction = ETDirection(dir);
    return m_truck.read(in) && in.good();
}
