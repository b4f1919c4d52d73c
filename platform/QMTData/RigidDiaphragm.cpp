/*
 * Finds the nodes a rigid diaphragm ties, tests whether they share its plane, and copies, compares
 * and stores the set with its mass. The node list is a snapshot: defineAsSimple fills it through
 * collectNodes, and changing the normal or the coordinate afterwards leaves it as it was until
 * collectNodes runs again. The list holds plain pointers to nodes of the model and deletes none of
 * them. areNodesPlaner and checkIntegrity both rest on isNodeInPlane, which picks the reference
 * plane by the diaphragm's type.
 */
#include "QMTData/RigidDiaphragm.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/DataLinks.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"

#include <algorithm>
#include <cmath>

double CRigidDiaphragm::ms_Tolerance = 0.01;

namespace {
constexpr int kVersion = 1;
}

void CRigidDiaphragm::defineAsSimple(int normal, double coordinate)
{
    // The normal and the coordinate must be set before collectNodes, which reads both; a normal
    // outside 0 to 2 becomes ecZ.
    normalDirection(normal);
    m_coordinate = coordinate;
    m_simple = true;
    collectNodes();
}

bool CRigidDiaphragm::addNode(CNode* n)
{
    if (!n || hasNode(n))
        return false;
    m_nodes.push_back(n);
    return true;
}

bool CRigidDiaphragm::removeNode(const CNode* n)
{
    auto it = std::find(m_nodes.begin(), m_nodes.end(), n);
    if (it == m_nodes.end())
        return false;
    m_nodes.erase(it);
    return true;
}

bool CRigidDiaphragm::hasNode(const CNode* n) const
{
    return std::find(m_nodes.begin(), m_nodes.end(), n) != m_nodes.end();
}

void CRigidDiaphragm::collectNodes()
{
    m_nodes.clear();
    // Nodes count on either side of the plane: with coordinate 120 and tolerance 0.01, one at
    // 119.995 is taken and one at 120.02 is left out.
    for (CNode* node : theModel.nodes(EScope::All))
        if (std::fabs(node->coordinate(m_normal) - m_coordinate) <= ms_Tolerance)
            m_nodes.push_back(node);
}

bool CRigidDiaphragm::isNodeInPlane(const CNode& n) const
{
    // An advanced diaphragm takes its plane from its first node, so removing that node moves the
    // reference to the next one; m_coordinate serves it only while the list is empty.
    const double at = m_simple || m_nodes.empty() ? m_coordinate : m_nodes.front()->coordinate(m_normal);
    return std::fabs(n.coordinate(m_normal) - at) <= ms_Tolerance;
}

bool CRigidDiaphragm::areNodesPlaner() const
{
    for (const CNode* n : m_nodes)
        if (!isNodeInPlane(*n))
            return false;
    return true;
}

void CRigidDiaphragm::copy(const CData& src)
{
    CData::copy(src);
    auto* s = dynamic_cast<const CRigidDiaphragm*>(&src);
    if (!s)
        return;
    if (copies(flagNormal))
        m_normal = s->m_normal;
    if (copies(flagType))
        m_simple = s->m_simple;
    if (copies(flagCoordinate))
        m_coordinate = s->m_coordinate;
    if (copies(flagNodes))
        m_nodes = s->m_nodes;
    if (copies(flagMass))
        m_mass = s->m_mass;
    if (copies(flagMassLocation))
        m_massLocation.set(s->m_massLocation.x(), s->m_massLocation.y(), s->m_massLocation.z());
}

bool CRigidDiaphragm::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CRigidDiaphragm*>(&other);
    if (!o || !CData::isEqual(other) || !CDataLinks::sameLinks(m_nodes, o->m_nodes))
        return false;
    return m_normal == o->m_normal && m_simple == o->m_simple && m_coordinate == o->m_coordinate && m_mass == o->m_mass
        && m_massLocation.x() == o->m_massLocation.x() && m_massLocation.y() == o->m_massLocation.y()
        && m_massLocation.z() == o->m_massLocation.z();
}

QString CRigidDiaphragm::checkIntegrity() const
{
    // The count is tested first because areNodesPlaner returns true for an empty list.
    if (nodes() < 3)
        return QStringLiteral("Rigid diaphragm %1 needs at least three nodes.").arg(name());
    if (!areNodesPlaner())
        return QStringLiteral("The nodes of rigid diaphragm %1 do not lie in its plane.").arg(name());
    if (m_mass < 0)
        return QStringLiteral("The mass of rigid diaphragm %1 must not be negative.").arg(name());
    return {};
}

void CRigidDiaphragm::write(obfstream& out) const
{
    CData::write(out);
    writeVersion(out, kVersion);
    out << std::int32_t(m_normal) << m_simple << m_coordinate;
    CDataLinks::writeLinks(out, m_nodes);
    out << m_mass << m_massLocation.x() << m_massLocation.y() << m_massLocation.z();
}

bool CRigidDiaphragm::read(ibfstream& in)
{
    if (!CData::read(in) || !readVersion(in, kVersion))
        return false;
    std::int32_t normal = 0;
    in >> normal >> m_simple >> m_coordinate;
    if (normal < 0 || normal > 2 || !std::isfinite(m_coordinate))
        in.setFailed();
    // m_normal picks the axis in coordinate(), so after a failed read it falls back to ecZ instead
    // of keeping an index outside 0 to 2.
    m_normal = in ? normal : int(ecZ);
    if (!CDataLinks::readLinks(in, m_nodes))
        return false;
    double x = 0, y = 0, z = 0;
    in >> m_mass >> x >> y >> z;
    if (!std::isfinite(m_mass) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
        in.setFailed();
    m_massLocation.set(x, y, z);
    return in.good();
}
