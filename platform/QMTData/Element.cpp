/*
 * Keeps an element's node pointers, material and one-way action consistent through copying,
 * comparison, checking and streaming. Assignment, node() and read() advance the shared link
 * generation when they set nodes, because the model's record of which elements use a node depends
 * on it. Sub-node work goes through subNodeList(), which is null for kinds without sub-nodes, so
 * those calls then do nothing.
 */
#include "QMTData/Element.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/DataLinks.h"
#include "QMTData/Node.h"
#include "QMTData/SharedRecords.h"

#include <cmath>

const char* const OneWayOptionName[3] = {"Two Way", "Tension Only", "Compression Only"};

namespace {
constexpr int kVersion = 1;

std::uint32_t idOf(const CNode* n)
{
    return n ? n->id() : 0;
}
} // namespace

bool CElement::usesNode(const CNode* n) const
{
    // Empty slots hold null too, so without this test a null n would count as used by a plate with
    // a free slot.
    if (!n)
        return false;
    for (int i = 0; i < nodeSlots(); ++i)
        if (m_nodes[i] == n)
            return true;
    return false;
}

TPointerArray<CNode> CElement::exposedSubNodes(bool withEnds) const
{
    TPointerArray<CNode> out;
    if (withEnds && node(1))
        out.Add(node(1));
    if (const CSubNodes* list = subNodeList())
        for (int i = 1; i <= list->count(); ++i)
            if (list->isExposed(i))
                out.Add(list->node(i));
    if (withEnds && node(2))
        out.Add(node(2));
    return out;
}

bool CElement::liesOnElement(const CNode& n, double tol) const
{
    const CNode* a = node(1);
    const CNode* b = node(2);
    if (!a || !b || nodeSlots() != 2)
        return false;
    if (tol <= 0)
        tol = CCoordinate::tolerance;
    const double dx = b->x() - a->x(), dy = b->y() - a->y(), dz = b->z() - a->z();
    const double L = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (L < tol)
        return false;
    const double px = n.x() - a->x(), py = n.y() - a->y(), pz = n.z() - a->z();
    // t is the distance from node 1 to the foot of the perpendicular from n, and (ox, oy, oz) the
    // offset from the line. With ends at (0,0,0) and (10,0,0) and n at (4,0.3,0), t is 4 and the
    // offset 0.3.
    const double t = (px * dx + py * dy + pz * dz) / L;
    const double ox = px - t * dx / L, oy = py - t * dy / L, oz = pz - t * dz / L;
    // Points within tol of either end are refused, which keeps a sub-node from coinciding with an
    // end node.
    return t >= tol && t <= L - tol && std::sqrt(ox * ox + oy * oy + oz * oz) < tol;
}

bool CElement::addSubNode(CNode* n, bool exposed, double tol)
{
    CSubNodes* list = subNodeList();
    if (!list || !n || usesNode(n) || list->contains(n) || !liesOnElement(*n, tol))
        return false;
    // The list orders its nodes by placeAlong, so a kind that overrides liesOnElement for a curve
    // needs a placeAlong that grows along the same curve.
    return list->insert(
        n, [this](const CNode& p) { return placeAlong(p); }, exposed);
}

CLine3D CElement::line3D() const
{
    const CNode* a = node(1);
    const CNode* b = node(2);
    if (!a || !b)
        return {};
    return CLine3D(CPoint3D(a->x(), a->y(), a->z()), CPoint3D(b->x(), b->y(), b->z()));
}

double CElement::placeAlong(const CNode& n) const
{
    return node(1) ? node(1)->distanceTo(n) : 0.0;
}

void CElement::removeExposedSubNodes()
{
    if (CSubNodes* list = subNodeList())
        list->removeExposed();
}

void CElement::removeMeshedSubNodes()
{
    if (CSubNodes* list = subNodeList())
        list->removeMeshed();
}

double CElement::length() const
{
    const CNode* a = node(1);
    const CNode* b = node(2);
    return a && b ? a->distanceTo(*b) : 0;
}

std::atomic<std::uint64_t> CElement::smLinkGeneration{0};

CElement& CElement::operator=(const CElement& other)
{
    if (this == &other)
        return *this;
    CData::operator=(other);
    // Assigning equal nodes leaves the generation alone, so the model's node usage stays current.
    if (m_nodes != other.m_nodes) {
        m_nodes = other.m_nodes;
        linksChanged();
    }
    m_material = other.m_material;
    m_oneWay = other.m_oneWay;
    m_editDummy = other.m_editDummy;
    return *this;
}

void CElement::copyNode(const CElement& src, int i, int flagId)
{
    // Going through node() ignores slots the kind lacks and counts a real change of link.
    if (copies(flagId))
        node(i, src.node(i));
}

void CElement::copy(const CData& src)
{
    // Nodes are not copied here; a derived kind does that with copyNode under its own flags.
    CData::copy(src);
    auto* s = dynamic_cast<const CElement*>(&src);
    if (!s)
        return;
    if (copies(flagMaterial))
        m_material = s->m_material;
    if (copies(flagOneWay))
        m_oneWay = s->m_oneWay;
}

bool CElement::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CElement*>(&other);
    if (!o || !CData::isEqual(other) || o->elementType() != elementType())
        return false;
    // Nodes compare by identifier, not address, so elements linked to separate copies of the same
    // nodes can be equal. An empty slot counts as 0.
    for (int i = 0; i < 4; ++i)
        if (idOf(m_nodes[i]) != idOf(o->m_nodes[i]))
            return false;
    return m_material == o->m_material && m_oneWay == o->m_oneWay;
}

QString CElement::checkIntegrity() const
{
    for (int i = 1; i <= requiredNodes(); ++i) {
        if (!node(i))
            return QStringLiteral("Element %1 has no node %2.").arg(name()).arg(i);
        // Slot i is known to be filled here, so two empty slots are never reported as a repeated
        // node.
        for (int j = 1; j < i; ++j)
            if (node(j) == node(i))
                return QStringLiteral("Element %1 connects node %2 twice.").arg(name(), node(i)->name());
    }
    return m_material.checkIntegrity();
}

QString CElement::list(int field, int a, int b, int c, int d) const
{
    if (field >= 11 && field <= 14) {
        // Fields 11 to 14 name nodes 1 to 4: field 13 gives node 3, or an empty text if that slot
        // is empty.
        const CNode* n = node(field - 10);
        return n ? n->name() : QString();
    }
    if (field == 15)
        return m_material.name();
    return CData::list(field, a, b, c, d);
}

void CElement::write(obfstream& out) const
{
    CData::write(out);
    writeVersion(out, kVersion);
    // All four slots are written whatever the kind, with 0 for an empty one, so read() can take a
    // fixed count.
    for (int i = 0; i < 4; ++i)
        out << idOf(m_nodes[i]);
    CSharedRecords::write(out, m_material);
    out << std::int32_t(m_oneWay);
}

bool CElement::read(ibfstream& in)
{
    if (!CData::read(in) || !readVersion(in, kVersion))
        return false;
    // The loop below stores into m_nodes directly, bypassing node(), so the change is counted
    // here.
    linksChanged();
    for (int i = 0; i < 4; ++i) {
        std::uint32_t id = 0;
        in >> id;
        m_nodes[i] = CDataLinks::findAs<CNode>(id);
        if (id != 0 && !m_nodes[i])
            in.setFailed(); // a node that is not in the stream
        // An identifier in a slot this kind does not have marks the stream as failed.
        if (i >= nodeSlots() && id != 0)
            in.setFailed();
    }
    std::int32_t oneWay = 0;
    if (!CSharedRecords::read(in, m_material))
        return false;
    in >> oneWay;
    if (oneWay < eowTwoWay || oneWay > eowCompressionOnly)
        in.setFailed();
    // A failed stream, including one failed just above for an out-of-range action, leaves the
    // element two-way.
    m_oneWay = in ? oneWay : eowTwoWay;
    return in.good();
}
