#pragma once
// CFoundation: a footing under a set of supported nodes, carried for outside footing design and
// for display; its thickness does not enter the analysis. Its nodes must be supported (fixed or
// on a spring) in the support direction, which is the vertical axis.
//
// A foundation also carries wall lines: the end points of the supported area sides it was made
// from. Its outline, seen along the support direction, is the convex hull of its nodes and wall
// ends; hitTest tells whether a node lies on its level inside that outline.
//
// The companion foundation program is the machine setting "Software/QMT/Path/Pedmont" (its
// folder) joined with "Pedmont.exe". It is handed a foundation in a text file (UTF-8, one record
// a line, fields separated by tabs, lengths in inches):
//     Brevant foundation 1
//     name        <name>
//     thickness   <thickness>
//     direction   <support direction bit>
//     node        <name> <x> <y> <z>              (one per node)
//     side        <x1> <y1> <z1> <x2> <y2> <z2>   (one per wall line)
//     end
// and writes the same file back; of it only the thickness is taken.
//
// Copy flags (besides CData's): 3200 the thickness, 3201 the nodes and wall lines.
#include "QMTCore/Point3D.h"
#include "QMTData/Coordinate.h"
#include "QMTData/Data.h"

#include <vector>

class CAreaSide;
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
    // The axis of the support direction: 0 x, 1 y, 2 z.
    int supportAxis() const;

    int nodes() const { return int(m_nodes.size()); }
    CNode* node(int i) const { return i >= 1 && i <= nodes() ? m_nodes[i - 1] : nullptr; }
    // Adds a node supported in the support direction (fixed, or on a spring), once; false otherwise.
    bool addNode(CNode* n);
    bool hasNode(const CNode* n) const;
    void removeAllNodes() { m_nodes.clear(); }
    // Drops the nodes that are no longer in the model.
    void cleanUpNodes();

    // Wall lines (from 1).
    struct Side
    {
        CCoordinate start, end;
    };
    int sides() const { return int(m_sides.size()); }
    const Side& side(int i) const { return m_sides[std::size_t(i - 1)]; }
    // Takes an area side fixed in the support direction as a wall line when it is the first or
    // when one of its ends meets an end of a line already taken (within TOLERANCE); false
    // otherwise, and for a side already taken.
    bool addSide(const CAreaSide& side);
    // Whether the node lies in the foundation: at the level of its nodes and wall lines along the
    // support direction, and inside or on its outline across it (within TOLERANCE).
    bool hitTest(const CNode* node) const;
    // The slab's top face: the outline grown by margin on every side across the support direction
    // (a square of 2 x margin under a lone node), at the highest level of its nodes and wall lines,
    // counterclockwise seen from above; empty without nodes and wall lines, or when it encloses
    // nothing (margin 0 and the points on one line).
    std::vector<CPoint3D> footprint(double margin) const;

    // The foundation program; empty when none is set.
    static QString GetPedmontExecutable();
    // Writes the exchange file of the foundation; false with the reason when it cannot.
    bool createPedmontData(const QString& path, QString* error = nullptr) const;
    // Takes the thickness from an exchange file the program wrote back; false with the reason
    // (the foundation unchanged) when the file is missing, foreign or holds no usable thickness.
    bool readPedmontData(const QString& path, QString* error = nullptr);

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
    std::vector<Side> m_sides;
};
