/*
 * Keeps six magnitudes that act on a rigid diaphragm at a location node, and resolves both objects
 * when they are asked for. Only identifiers are stored, 0 standing for none, so diaphragm() and
 * location() look the object up in the model on each call and their callers must expect null. The
 * diaphragm's identifier is held by the base class as the loaded object, while the node's
 * identifier and the magnitudes are written here after the base data.
 */
#include "QMTData/RigidDiaphragmLoad.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/ModelLookup.h"
#include "QMTData/Node.h"
#include "QMTData/RigidDiaphragm.h"

namespace {
constexpr int kVersion = 1;
}

CRigidDiaphragm* CRigidDiaphragmLoad::diaphragm() const
{
    return modelLookup::rigidDiaphragm(objectId());
}

void CRigidDiaphragmLoad::diaphragm(const CRigidDiaphragm* d)
{
    setObjectId(d ? d->id() : 0);
}

CNode* CRigidDiaphragmLoad::location() const
{
    return modelLookup::node(m_locationId);
}

void CRigidDiaphragmLoad::location(const CNode* node)
{
    m_locationId = node ? node->id() : 0;
}

double CRigidDiaphragmLoad::rdl_magnitude(int direction) const
{
    // ETDirToInt turns the direction code into an array index; a negative result marks a code that
    // is no direction, which reads as 0 and is ignored when setting.
    const int d = ETDirToInt(direction);
    return d < 0 ? 0.0 : m_magnitudes[size_t(d)];
}

void CRigidDiaphragmLoad::rdl_magnitude(double value, int direction)
{
    if (const int d = ETDirToInt(direction); d >= 0)
        m_magnitudes[size_t(d)] = value;
}

bool CRigidDiaphragmLoad::scaleMagnitude(double factor, double add)
{
    // The addition reaches all six values, zero ones too: with factor 2 and add 5, a 10 becomes 25
    // and a 0 becomes 5.
    for (double& v : m_magnitudes)
        v = factor * v + add;
    return true;
}

void CRigidDiaphragmLoad::copy(const CData& src)
{
    CLoad::copy(src);
    auto* s = dynamic_cast<const CRigidDiaphragmLoad*>(&src);
    if (!s)
        return;
    // 601 is this load's diaphragm (the loaded object).
    if (isCopyFlagSet(flagDiaphragm))
        setObjectId(s->objectId());
    if (copies(flagLocation))
        m_locationId = s->m_locationId;
    if (copies(flagMagnitude))
        m_magnitudes = s->m_magnitudes;
}

bool CRigidDiaphragmLoad::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CRigidDiaphragmLoad*>(&other);
    return o && CLoad::isEqual(other) && m_locationId == o->m_locationId && m_magnitudes == o->m_magnitudes;
}

QString CRigidDiaphragmLoad::checkIntegrity() const
{
    // A missing location is reported ahead of anything the base check finds.
    if (!location())
        return QStringLiteral("The load has no location node.");
    return CLoad::checkIntegrity();
}

QString CRigidDiaphragmLoad::list(int field, int a, int b, int c, int d) const
{
    switch (field) {
    case 3: {
        const CRigidDiaphragm* rd = diaphragm();
        return rd ? rd->name() : QString();
    }
    case 4: {
        const CNode* n = location();
        return n ? n->name() : QStringLiteral("None!");
    }
    default:
        return CLoad::list(field, a, b, c, d);
    }
}

void CRigidDiaphragmLoad::write(obfstream& out) const
{
    CLoad::write(out);
    writeVersion(out, kVersion);
    out << m_locationId;
    for (double v : m_magnitudes)
        out << v;
}

bool CRigidDiaphragmLoad::read(ibfstream& in)
{
    if (!CLoad::read(in) || !readVersion(in, kVersion))
        return false;
    in >> m_locationId;
    for (double& v : m_magnitudes)
        in >> v;
    return in.good();
}
