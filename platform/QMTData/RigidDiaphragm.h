#pragma once
// CRigidDiaphragm: a rigid diaphragm that ties a set of nodes together in one plane. The plane is
// given by its normal (ETCoordinate: 0 the YZ plane, 1 ZX, 2 XY) and, for a simple diaphragm, its
// coordinate along the normal: a simple diaphragm ties every node of the model in that plane
// (collectNodes finds them), an advanced one the nodes it is given. It may carry a lumped mass at
// a location.
//
// Copy flags (besides CData's): 2000 the normal direction, 2001 the type (simple or advanced),
// 2002 the plane coordinate, 2003 the nodes, 2004 the mass, 2005 the mass location.
#include "QMTData/Coordinate.h"

#include <vector>

class CNode;

class CRigidDiaphragm : public CData
{
public:
    enum : int {
        flagNormal = 2000,
        flagType = 2001,
        flagCoordinate = 2002,
        flagNodes = 2003,
        flagMass = 2004,
        flagMassLocation = 2005
    };
    // Distance (inches) within which a node counts as lying in the diaphragm's plane.
    static double ms_Tolerance;

    CRigidDiaphragm() = default;
    CRigidDiaphragm(int normal, double coordinate) : m_normal(normal), m_coordinate(coordinate) {}

    int prefixKind() const override { return pkRigidDiaphragm; }

    int normalDirection() const { return m_normal; }
    void normalDirection(int axis) { m_normal = (axis >= 0 && axis < 3) ? axis : ecZ; }
    bool simple() const { return m_simple; }
    void simple(bool on) { m_simple = on; }
    double planeCoordinate() const { return m_coordinate; }
    void planeCoordinate(double v) { m_coordinate = v; }
    // Makes the diaphragm simple in the given plane and takes the model's nodes in it.
    void defineAsSimple(int normal, double coordinate);
    // Makes the diaphragm advanced: it ties the nodes it is given (kept as they are).
    void defineAsAdvanced() { m_simple = false; }

    // Nodes (1-based).
    int nodes() const { return int(m_nodes.size()); }
    CNode* node(int i) const { return i >= 1 && i <= nodes() ? m_nodes[i - 1] : nullptr; }
    // Adds a node once; false for null or a node already there.
    bool addNode(CNode* n);
    bool removeNode(const CNode* n);
    void removeAllNodes() { m_nodes.clear(); }
    bool hasNode(const CNode* n) const;
    // Replaces the nodes by the model's nodes in the plane (simple diaphragms).
    void collectNodes();

    // True when n lies in the plane (simple: at the plane coordinate; advanced: in the nodes' plane).
    bool isNodeInPlane(const CNode& n) const;
    // True when the nodes lie in one plane perpendicular to the normal.
    bool areNodesPlaner() const;

    double mass() const { return m_mass; }
    void mass(double m) { m_mass = m; }
    const CCoordinate& massLocation() const { return m_massLocation; }
    void massLocation(double x, double y, double z) { m_massLocation.set(x, y, z); }

    CData* clone() const override { return new CRigidDiaphragm(*this); }
    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    QString checkIntegrity() const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

private:
    int m_normal = ecZ;
    bool m_simple = true;
    double m_coordinate = 0;
    std::vector<CNode*> m_nodes;
    double m_mass = 0;
    CCoordinate m_massLocation;
};
