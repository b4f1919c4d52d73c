#pragma once
// CPlanar: a plate element of three or four corner nodes (node 4 empty for a triangle) with its
// thickness, the membrane-only flag and the area it was meshed from (its owner, 0 for a plate
// made by hand).
//
// Copy flags (besides CData's and CElement's 300): 1600 the thickness, 1601 .. 1604 corner nodes
// 1 .. 4, 1605 the membrane-only flag.
#include "QMTData/Element.h"

class CPlanar : public CElement
{
public:
    enum : int { flagThickness = 1600, flagNode1 = 1601, flagMembrane = 1605 };

    CPlanar() = default;
    CPlanar(CNode* a, CNode* b, CNode* c, CNode* d = nullptr);

    ETElement elementType() const override { return eePlanar; }
    int nodeSlots() const override { return 4; }
    int prefixKind() const override { return pkPlanar; }

    // Number of corners: 4 when node 4 is there, else 3.
    int nodes() const { return node(4) ? 4 : 3; }

    double thickness() const { return m_thickness; }
    void thickness(double t) { m_thickness = t; }
    bool isMembraneOnly() const { return m_membrane; }
    void isMembraneOnly(bool on) { m_membrane = on; }
    // Identifier of the area the plate was meshed from; 0 for a plate made by hand.
    std::uint32_t areaOwner() const { return owner(); }

    // Surface area (a quadrilateral as two triangles over the diagonal 1-3).
    double area() const;
    // Average of the corners.
    void centroid(double& x, double& y, double& z) const;
    double weight() const override { return area() * m_thickness * material().weightDensity(); }
    // Local axes as rows (x, y, z) in global terms: x from node 1 to node 2, z the normal of the
    // corners' plane (right-handed over 1, 2, 3), y = z x x. The identity for a degenerate plate.
    void transformationMatrix(double m[3][3]) const;

    CData* clone() const override { return new CPlanar(*this); }
    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    QString checkIntegrity() const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

protected:
    int requiredNodes() const override { return 3; }

private:
    double m_thickness = 1;
    bool m_membrane = false;
};
