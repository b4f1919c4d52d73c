#pragma once
// CChain: a closed chain of points in one plane: the boundary of an area, a hole in it or a
// corridor across it (ETChainType). Its owner is the area it belongs to.
#include "QMTData/Coordinate.h"

#include <vector>

enum ETChainType : int { ectArea = 0, ectHole = 1, ectCorridor = 2 };

class CChain : public CData
{
public:
    CChain() = default;
    explicit CChain(int type) : m_type(type) {}

    int chainType() const { return m_type; }
    void chainType(int type) { m_type = (type >= ectArea && type <= ectCorridor) ? type : ectArea; }

    int points() const { return int(m_points.size()); }
    // Point i (1-based); null outside.
    const CCoordinate* point(int i) const { return i >= 1 && i <= points() ? &m_points[i - 1] : nullptr; }
    CCoordinate* point(int i) { return i >= 1 && i <= points() ? &m_points[i - 1] : nullptr; }
    void addPoint(const CCoordinate& p) { m_points.push_back(p); }
    // Inserts p before point i (1-based; points() + 1 appends); false outside.
    bool insertPoint(int i, const CCoordinate& p);
    bool removePoint(int i);
    void removeAllPoints() { m_points.clear(); }
    // Moves every point by (dx, dy, dz).
    void translate(double dx, double dy, double dz);
    // Multiplies every point's coordinates by factor (a scale about the origin).
    void scale(double factor);

    // Enclosed area (in the chain's plane).
    double area() const;
    // The lengths of the shortest and the longest side (the last point back to the first
    // included); 0 for fewer than two points.
    double shortestSide() const;
    double longestSide() const;
    // Unit normal by the right-hand rule over the points (Newell's method); 0 for a degenerate chain.
    void normal(double& nx, double& ny, double& nz) const;
    // Centroid of the enclosed area (the average of the points for a degenerate chain).
    CCoordinate centroid() const;
    // True when there are at least three points, all in one plane, enclosing an area.
    bool formsAPlane() const;
    // True when p lies inside the chain or on its edge (p is taken in the chain's plane).
    bool isPointContained(const CCoordinate& p) const;
    // True when both chains run through the same places in the same cyclic order, from any point
    // and in either direction (the same outline, whatever its start and its sense).
    bool hasSameOutline(const CChain& other) const;

    CData* clone() const override { return new CChain(*this); }
    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    QString checkIntegrity() const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

private:
    int m_type = ectArea;
    std::vector<CCoordinate> m_points;
};
