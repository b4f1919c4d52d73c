#include "QMTData/Foundation.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/DataLinks.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kVersion = 1;
}

bool CFoundation::addNode(CNode* n)
{
    if (!n || hasNode(n) || !(n->isFixed(m_direction) || n->springSupport(m_direction)))
        return false;
    m_nodes.push_back(n);
    return true;
}

bool CFoundation::hasNode(const CNode* n) const
{
    return std::find(m_nodes.begin(), m_nodes.end(), n) != m_nodes.end();
}

void CFoundation::cleanUpNodes()
{
    std::erase_if(m_nodes, [](const CNode* n) { return theModel.index(n) == 0; });
}

QString CFoundation::restingElements(int kind) const
{
    QStringList names;
    for (CElementIterator it(ETElement(kind), false); it; ++it) {
        const CElement* e = *it;
        for (int i = 1; i <= e->nodeSlots(); ++i)
            if (e->node(i) && hasNode(e->node(i))) {
                names << e->name();
                break;
            }
    }
    return names.join(QStringLiteral(", "));
}

QString CFoundation::columns() const
{
    return restingElements(eeMember);
}

QString CFoundation::walls() const
{
    return restingElements(eePlanar);
}

void CFoundation::copy(const CData& src)
{
    CData::copy(src);
    auto* s = dynamic_cast<const CFoundation*>(&src);
    if (!s)
        return;
    if (copies(flagThickness))
        m_thickness = s->m_thickness;
    if (copies(flagNodes)) {
        m_nodes = s->m_nodes;
        m_direction = s->m_direction;
    }
}

bool CFoundation::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CFoundation*>(&other);
    if (!o || !CData::isEqual(other) || !CDataLinks::sameLinks(m_nodes, o->m_nodes))
        return false;
    return m_thickness == o->m_thickness && m_direction == o->m_direction;
}

QString CFoundation::checkIntegrity() const
{
    if (m_nodes.empty())
        return QStringLiteral("The foundation rests on no supported node.");
    for (const CNode* n : m_nodes)
        if (!(n->isFixed(m_direction) || n->springSupport(m_direction)))
            return QStringLiteral("Node %1 is not supported in the foundation's direction.").arg(n->name());
    for (int i = 1; i <= theModel.foundations(false); ++i) {
        const CFoundation* f = theModel.foundation(i, false);
        if (!f || f->id() == id())
            continue;
        for (const CNode* n : m_nodes)
            if (f->hasNode(n))
                return QStringLiteral("Node %1 already belongs to foundation %2.").arg(n->name(), f->name());
    }
    if (!(m_thickness > 0))
        return QStringLiteral("The foundation must have a positive thickness.");
    return {};
}

QString CFoundation::list(int field, int a, int b, int c, int d) const
{
    if (field == itemColumns)
        return columns();
    if (field == itemWalls)
        return walls();
    return CData::list(field, a, b, c, d);
}

void CFoundation::write(obfstream& out) const
{
    CData::write(out);
    writeVersion(out, kVersion);
    out << m_thickness << std::int32_t(m_direction);
    CDataLinks::writeLinks(out, m_nodes);
}

bool CFoundation::read(ibfstream& in)
{
    if (!CData::read(in) || !readVersion(in, kVersion))
        return false;
    std::int32_t dir = 0;
    in >> m_thickness >> dir;
    if (!std::isfinite(m_thickness) || dir < 0 || dir > edAll)
        in.setFailed();
    m_direction = dir;
    return CDataLinks::readLinks(in, m_nodes);
}
