#pragma once
// CFoundation: a footing under a set of supported nodes, carried for outside footing design and
// for display; its thickness does not enter the analysis. Its nodes must be supported (fixed or
// on a spring) in the support direction, which is the vertical axis.
//
// Copy flags (besides CData's): 3200 the thickness, 3201 the nodes.
#include "QMTData/Data.h"

#include <vector>

class CNode;

class CFoundation : public CData
{
public:
    enum : int { flagThickness = 3200, flagNodes = 3201 };
    // The information items of list: the columns, the plates (walls) resting on the foundation.
    enum : int { itemColumns = 17, itemWalls = 18 };

    CFoundation() = default;

    int prefixKind() const override { return pkFoundation; }

    double thickness() const { return m_thickness; }
    void thickness(double t) { m_thickness = t; }
    // The direction (ETDirection bit) in which the nodes must be supported.
    int supportDirection() const { return m_direction; }
    void supportDirection(int dir) { m_direction = dir; }

    int nodes() const { return int(m_nodes.size()); }
    CNode* node(int i) const { return i >= 1 && i <= nodes() ? m_nodes[i - 1] : nullptr; }
    // Adds a node supported in the support direction (fixed, or on a spring), once; false otherwise.
    bool addNode(CNode* n);
    bool hasNode(const CNode* n) const;
    void removeAllNodes() { m_nodes.clear(); }
    // Drops the nodes that are no longer in the model.
    void cleanUpNodes();

    // Names of the members (columns) and plates (walls) of the model that rest on the foundation's
    // nodes, separated by ", ".
    QString columns() const;
    QString walls() const;

    CData* clone() const override { return new CFoundation(*this); }
    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    QString checkIntegrity() const override;
    // Field 17 the columns, 18 the plates.
    QString list(int field, int a = 0, int b = 0, int c = 0, int d = 0) const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

private:
    QString restingElements(int kind) const;

    double m_thickness = 12;
    int m_direction = 2;
    std::vector<CNode*> m_nodes;
};
