#pragma once
// CArea: a plane region bounded by a chain, with holes and corridors, that carries area loads and
// can be meshed into plates. It keeps how its loads span (one-way along a span direction, or
// two-way), its meshing settings (the thickness and material of generated plates, the element
// shape) and whether bracing members stay unloaded. The meshing itself is the model's later work.
//
// Copy flags (besides CData's): 3100 the boundary, 3101 the holes, 3102 the corridors, 3105 the
// span data, 3106 the generate-plates flags (and the mesh made for them), 3107 the mesh thickness, 3108 the mesh
// material, 3109 move by the source's move offset in the area's local axes, 3110 move by it in global axes, 3111 the
// load-braces flag.
#include "QMTCore/Plane3D.h"
#include "QMTData/AreaMesh.h"
#include "QMTData/Chain.h"
#include "QMTData/Material.h"

#include <cstdint>

class CAreaSide;

class CArea : public CData
{
public:
    enum : int {
        flagBoundary = 3100,
        flagHoles = 3101,
        flagCorridors = 3102,
        flagSpan = 3105,
        flagGeneratePlates = 3106,
        flagMeshThickness = 3107,
        flagMeshMaterial = 3108,
        flagMoveLocal = 3109,
        flagMoveGlobal = 3110,
        flagLoadBraces = 3111
    };

    // Where a point lies on an area (advancedHitTest), and the chain an area-side pick hit
    // (ahBoundary, ahHole, ahCorridor). Outside the area: ahOffPlane, ahOutside, ahInHole. On an
    // outline: ahVertex, ahHoleVertex, ahBoundary (a boundary edge), ahHole (a hole's edge).
    enum ETAdvancedAreaHit : int {
        ahOffPlane = 0,   // not in the area's plane
        ahOutside = 1,    // in the plane, outside the boundary
        ahVertex = 2,     // at a boundary vertex
        ahHoleVertex = 3, // at a vertex of a hole
        ahInside = 5,     // strictly inside, in no hole or corridor
        ahInHole = 6,     // strictly inside a hole
        ahBoundary = 8,   // on a boundary edge between vertices
        ahHole = 9,       // on a hole's edge between its vertices
        ahCorridor = 10   // inside a corridor or on its outline
    };
    // An area side as a pick hit it: the area (by identifier), the chain (kind and, for holes and
    // corridors, number from 1) and the chain's point where the side begins (from 1; the side runs
    // to the next point, the last back to the first).
    struct Hit
    {
        std::uint32_t areaId = 0;
        int type = ahBoundary;
        int item = 0;
        int chainIndex = 0;
    };
    // The area side the graphic view's picking hit last (the commands on an area side read it).
    static const Hit& lastHit();
    static void setLastHit(const Hit& hit);

    CArea();
    explicit CArea(const CChain& boundary);

    int prefixKind() const override { return pkArea; }

    // --- chains (1-based)
    const CChain& boundary() const { return m_boundary; }
    void boundary(const CChain& chain);
    int holes() const { return int(m_holes.size()); }
    const CChain* hole(int i) const { return i >= 1 && i <= holes() ? &m_holes[i - 1] : nullptr; }
    void addHole(const CChain& chain);
    bool removeHole(int i);
    int corridors() const { return int(m_corridors.size()); }
    const CChain* corridor(int i) const { return i >= 1 && i <= corridors() ? &m_corridors[i - 1] : nullptr; }
    void addCorridor(const CChain& chain);
    bool removeCorridor(int i);

    // Vertices are the boundary's points.
    // The hole or corridor (number from 1) that the last pick on the area hit; 0 none. It belongs to
    // the run, not to the model: project files do not keep it.
    int markedItem() const { return m_markedItem; }
    void markItem(int item) { m_markedItem = item; }

    // The chain of a hit kind: the boundary, or hole or corridor number item; null for another kind
    // or a number out of range.
    const CChain* hitChain(int type, int item) const;
    // Finds the side from a to b (either way) in one of the area's chains; false when none has it.
    bool findSide(const CCoordinate& a, const CCoordinate& b, Hit& side) const;
    // Inserts p before point index of the chain of the hit kind; false when there is no such chain
    // or index.
    bool insertPointInChain(int type, int item, int index, const CCoordinate& p);

    int vertices() const { return m_boundary.points(); }
    const CCoordinate* vertex(int i) const { return m_boundary.point(i); }
    // The vertex itself, for the controller's changes of one vertex (modify with the vertex).
    CCoordinate* vertex(int i) { return m_boundary.point(i); }
    // The model's side along boundary edge i (from vertex i to the next); null when the model has none.
    CAreaSide* areaSide(int i) const;
    // True when the boundary runs along the side.
    bool containsSide(const CAreaSide& side) const;

    // Gross area (net = false) or the area less its holes (net = true).
    double area(bool net) const;
    double corridorArea() const;
    // Centroid of the boundary, or with net of the area less its holes.
    CCoordinate centroid(bool net) const;
    bool formsAPlane() const { return m_boundary.formsAPlane(); }
    // True when p lies inside the boundary and outside every hole.
    bool isPointInArea(const CCoordinate& p) const;
    // The same within tolerance (the coordinate tolerance when negative), off the plane false;
    // onBoundary tells whether p lies on the boundary, onHole whether on a hole's outline (both
    // count as in the area).
    bool isPointInArea(const CCoordinate& p, bool& onBoundary, bool& onHole, double tolerance) const;
    // Whether p lies in a hole (2) or a corridor (3) of the area, outlines included, with its
    // number in item; else 0.
    enum : int { htNone = 0, htHole = 2, htCorridor = 3 };
    int hitTest(const CCoordinate& p, int& item) const;
    // The first side of the area's chains (the boundary, then the holes, then the corridors) that
    // passes within tolerance of the segment from a to b: its chain's kind (ahBoundary, ahHole,
    // ahCorridor) and the hit it makes, which also becomes the last hit; ahOffPlane when none does.
    int segmentHitTest(const CCoordinate& a, const CCoordinate& b, double tolerance, Hit* hit = nullptr) const;

    // The plane of the boundary: its normal by the right-hand rule over the points, through the
    // first point; not valid for a boundary that encloses no plane region.
    CPlane3D plane() const;
    // True when the normal lies along a global axis.
    bool isNormalInGlobalDirection() const;
    // The global axes that lie in the area's plane (none, one, or two for a plane normal to an
    // axis), and the axis (ETCoordinate) of number i from 1 (-1 outside).
    int globalInPlaneDirectionCount() const;
    int globalInPlaneDirection(int i) const;

    // Tests p against the area within tolerance (the coordinate tolerance when negative); index,
    // when given, receives the vertex or edge number (from 1) of a boundary hit, the hole's or the
    // corridor's number of a hit on one, else 0.
    int advancedHitTest(const CCoordinate& p, int* index = nullptr, double tolerance = -1.0) const;

    // --- span data
    bool isOneWay() const { return m_oneWay; }
    void isOneWay(bool on) { m_oneWay = on; }
    bool usesGlobalSpanDirection() const { return m_globalSpan; }
    void usesGlobalSpanDirection(bool on) { m_globalSpan = on; }
    // The global axis (ETCoordinate) of the span when usesGlobalSpanDirection.
    int globalSpanDirection() const { return m_globalSpanAxis; }
    void globalSpanDirection(int axis) { m_globalSpanAxis = (axis >= 0 && axis < 3) ? axis : 0; }
    void spanDirection(double& x, double& y, double& z) const;
    void spanDirection(double x, double y, double z);
    CVector3D spanDirection() const { return {m_span[0], m_span[1], m_span[2]}; }
    void spanDirection(const CVector3D& v) { spanDirection(v.x, v.y, v.z); }
    // One-way loads span along a global axis of the plane: the current one when it lies in the
    // plane, else the first that does; the span direction becomes that axis.
    void forceGlobalSpanDirection();
    // One-way loads span along the stored span direction, which stays as it is.
    void forceNonGlobalSpanDirection() { m_globalSpan = false; }
    int spanFrom() const { return m_spanFrom; }
    int spanTo() const { return m_spanTo; }
    void spanPoints(int from, int to)
    {
        m_spanFrom = from;
        m_spanTo = to;
    }

    // --- meshing
    bool generatesPlates() const { return m_meshPlates && m_autoMesh; }
    // True when plates of the area (its own mesh's, or plates of the model made from its mesh)
    // can carry results across its sides.
    bool hasSideResultEntities() const;
    void generatesPlates(bool on) { m_meshPlates = m_autoMesh = on; }
    // True when the area generates plates and has no mesh made from what it and the model in it
    // are now.
    bool needsMeshing() const;
    double meshThickness() const { return m_meshThickness; }
    void meshThickness(double t) { m_meshThickness = t; }
    const CMaterial& meshMaterial() const { return m_meshMaterial; }
    void meshMaterial(const CMaterial& m) { m_meshMaterial = m; }
    // The plates that meshing made for an area that generates its plates (empty until it is
    // meshed); taken over by copies and undo, not written.
    const CAreaMesh& mesh() const { return m_mesh; }
    void mesh(const CAreaMesh& mesh) { m_mesh = mesh; }
    bool isMeshed() const { return !m_mesh.isEmpty(); }
    // How many plates meshing made for the area (0 when it generates none).
    int autoMeshPlateCount() const { return generatesPlates() ? int(m_mesh.plates.size()) : 0; }
    // How far, in percent of the net area, the plates' area differs from it (0 without plates).
    double meshAreaDifference() const;
    bool useQuadrilateralElements() const { return m_quads; }
    void useQuadrilateralElements(bool on) { m_quads = on; }
    // Members along the boundary are split at the nodes meshing makes on them (copied with the
    // generate-plates flags, 3106).
    bool splitBeamElements() const { return m_splitMembers; }
    void splitBeamElements(bool on) { m_splitMembers = on; }

    bool loadBraces() const { return m_loadBraces; }
    void loadBraces(bool on) { m_loadBraces = on; }

    // A move that copy() applies under flag 3109 (local axes) or 3110 (global); never written.
    void moveOffset(double x, double y, double z);
    // Moves every chain by (dx, dy, dz) in global axes.
    void translate(double dx, double dy, double dz);
    // Scales every chain about the origin by factor.
    void scale(double factor);
    // Local axes as rows: x along the first boundary edge, z the boundary's normal, y = z x x.
    void localAxes(double m[3][3]) const;

    CData* clone() const override { return new CArea(*this); }
    void copy(const CData& src) override;
    bool isEqual(const CData& other) const override;
    QString checkIntegrity() const override;
    void write(obfstream& out) const override;
    bool read(ibfstream& in) override;

protected:
    void onIdChanged() override;

private:
    static bool readChains(ibfstream& in, std::vector<CChain>& chains);
    void adopt(CChain& chain, int type) const;

    CChain m_boundary;
    int m_markedItem = 0;
    std::vector<CChain> m_holes;
    std::vector<CChain> m_corridors;
    bool m_oneWay = false;
    bool m_globalSpan = true;
    int m_globalSpanAxis = 0;
    double m_span[3] = {1, 0, 0};
    int m_spanFrom = 1;
    int m_spanTo = 2;
    bool m_meshPlates = false;
    bool m_autoMesh = false;
    double m_meshThickness = 6;
    CMaterial m_meshMaterial;
    bool m_quads = true;
    bool m_loadBraces = false;
    bool m_splitMembers = true;
    double m_move[3] = {0, 0, 0};
    CAreaMesh m_mesh;
};
