/*
 * Generates plate meshes over a four-cornered surface, a disk or ring, and a cylinder wall. Each
 * maker checks its input, computes a grid of points, and joins neighbouring grid points into
 * plates by index; the shared builder merges coinciding points, so adjoining plates share nodes.
 * Nothing reaches the model until build, which makes nodes, plates and any member splits in one
 * change group. Points must be complete before they are rotated, and rotated before build.
 */
#include "BVUser/MeshMakers.h"

#include "BVUser/ChangeGroup.h"
#include "BVUser/Controller.h"
#include "BVUser/ElementSplitting.h"
#include "BVUser/NormalCopy.h"
#include "QMTCore/Point3D.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kMaxParts = 1000;

// A grid of mesh points and the plates over it, added as one step.
class CMeshBuilder
{
public:
    // The template is copied, so the builder does not depend on the caller's plate afterwards.
    // Without one, the controller's last plate serves.
    explicit CMeshBuilder(const CPlanar* templ) : m_templ(templ ? *templ : theController.lastPlanar()) {}

    // Index of a mesh point (points at the same place share one index).
    int point(const CPoint3D& p)
    {
        const double cell = CCoordinate::tolerance;
        // Space is divided into cells one tolerance wide. Points close together can still round to
        // different cells (1.4 and 1.6 cells give 1 and 2), so the neighbouring cells are searched
        // as well, and isAt decides.
        const long long cx = std::llround(p.x / cell), cy = std::llround(p.y / cell), cz = std::llround(p.z / cell);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy)
                for (long long dz = -1; dz <= 1; ++dz) {
                    auto it = m_cells.find(key(cx + dx, cy + dy, cz + dz));
                    if (it == m_cells.end())
                        continue;
                    for (int i : it->second)
                        if (CCoordinate(m_points[size_t(i)].x, m_points[size_t(i)].y, m_points[size_t(i)].z)
                                .isAt(CCoordinate(p.x, p.y, p.z)))
                            return i;
                }
        m_points.push_back(p);
        m_cells[key(cx, cy, cz)].push_back(int(m_points.size()) - 1);
        return int(m_points.size()) - 1;
    }
    // A plate on three or four points (d -1 for a triangle); a plate whose corners coincide is
    // dropped (the centre of a full disk).
    void plate(int a, int b, int c, int d = -1)
    {
        std::vector<int> corners{a, b, c};
        if (d >= 0)
            corners.push_back(d);
        // Corners that share an index are merged in order. At the centre of a full disk the
        // corners (c, p, q, c) become the triangle (c, p, q); with fewer than three distinct
        // corners there is no plate.
        std::vector<int> distinct;
        for (int k : corners)
            if (std::find(distinct.begin(), distinct.end(), k) == distinct.end())
                distinct.push_back(k);
        if (distinct.size() >= 3)
            m_plates.push_back(distinct);
    }
    // Moves the points but not their cells, so a later call of point would search by the old
    // places. Plates hold indices and follow by themselves. A missing angle or axis, or an axis
    // without length, means no rotation.
    void rotate(const CPoint3D& about, const double* angle, const CVector3D* axis)
    {
        if (!angle || !axis || axis->length() <= 0)
            return;
        for (CPoint3D& p : m_points)
            p.rotate(*angle, *axis, about);
    }
    // Returns false when there are no plates or when a node, a plate or a member split is refused.
    // Those refusals leave before step.done(), so the all-or-nothing group is not completed.
    bool build(const QString& label, bool split)
    {
        if (m_plates.empty())
            return false;
        CNormalCopy normal;
        CChangeGroup step(label, cgAllOrNothing);
        std::vector<CNode*> nodes;
        // Nodes are gathered in the order of the points, so a plate's corner index is valid for
        // both lists.
        for (const CPoint3D& p : m_points) {
            CNode* n = theController.nodeAtOrNew(CCoordinate(p.x, p.y, p.z));
            if (!n)
                return false;
            nodes.push_back(n);
        }
        for (const std::vector<int>& corners : m_plates) {
            auto* plate = static_cast<CPlanar*>(m_templ.clone());
            // The clone still carries the template's identity, name and selection, which must not
            // pass to each new plate.
            plate->newId();
            plate->name(QString());
            plate->unSelect();
            // All four corners are set; a triangle gets a null fourth, or the template's own node
            // would remain there.
            for (int k = 0; k < 4; ++k)
                plate->node(k + 1, k < int(corners.size()) ? nodes[size_t(corners[size_t(k)])] : nullptr);
            if (!theController.add(plate, nullptr, true)) {
                // A plate that was refused still belongs to this function.
                delete plate;
                return false;
            }
        }
        // Runs inside the same step, after the plates are in, so a refused split makes the whole
        // mesh fail.
        if (split && !SplitMembersAtNodes(nodes))
            return false;
        step.done();
        return true;
    }

private:
    static std::uint64_t key(long long x, long long y, long long z)
    {
        // Different cells may give the same key. That costs only an extra comparison, because
        // point checks the real coordinates of what it finds.
        return std::uint64_t(x) * 73856093ULL ^ std::uint64_t(y) * 19349663ULL ^ std::uint64_t(z) * 83492791ULL;
    }

    CPlanar m_templ;
    std::unordered_map<std::uint64_t, std::vector<int>> m_cells;
    std::vector<CPoint3D> m_points;
    std::vector<std::vector<int>> m_plates;
};

bool partsOk(int a, int b)
{
    // The lower limit also protects the makers' divisions by these counts; the upper one caps a
    // mesh at 1000 by 1000 plates.
    return a >= 1 && b >= 1 && a <= kMaxParts && b <= kMaxParts;
}

// Unit axis and the two unit directions normal to it (the first towards startAxis); false when
// either is degenerate.
bool frame(const CCoordinate& axis, const CCoordinate& startAxis, CVector3D& a, CVector3D& s, CVector3D& e)
{
    a = CVector3D(axis.x(), axis.y(), axis.z());
    const double la = a.length();
    if (!(la > 0))
        return false;
    a = CVector3D(a.x / la, a.y / la, a.z / la);
    CVector3D st(startAxis.x(), startAxis.y(), startAxis.z());
    // Removing the part of startAxis that runs along the axis leaves the part normal to it. Axis
    // (0, 0, 2) and start (1, 0, 1) give a = (0, 0, 1), along = 1, s = (1, 0, 0) and e = (0, 1,
    // 0). A start direction nearly parallel to the axis leaves too little and is refused.
    const double along = st.x * a.x + st.y * a.y + st.z * a.z;
    s = CVector3D(st.x - along * a.x, st.y - along * a.y, st.z - along * a.z);
    const double ls = s.length();
    if (!(ls > 1e-9 * std::max(1.0, st.length())))
        return false;
    s = CVector3D(s.x / ls, s.y / ls, s.z / ls);
    e = a.cross(s);
    return true;
}

} // namespace

bool umMakePlane(const double x[4], const double y[4], const double z[4], int m, int n, const CPlanar* templ,
                 bool split)
{
    if (!x || !y || !z || !partsOk(m, n))
        return false;
    CPoint3D c[4];
    for (int k = 0; k < 4; ++k)
        c[k] = CPoint3D(x[k], y[k], z[k]);
    // Any two coinciding corners refuse the surface, so a triangle cannot be passed as a
    // quadrilateral with a repeated corner.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            if (CCoordinate(c[a].x, c[a].y, c[a].z).isAt(CCoordinate(c[b].x, c[b].y, c[b].z)))
                return false;
    auto lerp = [](const CPoint3D& p, const CPoint3D& q, double t) {
        return CPoint3D(p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), p.z + t * (q.z - p.z));
    };
    CMeshBuilder mesh(templ);
    std::vector<std::vector<int>> grid(size_t(m + 1), std::vector<int>(size_t(n + 1)));
    // i runs from corner 0 to 1 and, on the opposite side, from 3 to 2; j runs between those two
    // sides. With corners (0,0), (4,0), (4,2), (0,2), m = 4 and n = 2, the point i = 1, j = 1 is
    // (1,1). The corners need not lie in one plane.
    for (int i = 0; i <= m; ++i)
        for (int j = 0; j <= n; ++j)
            grid[size_t(i)][size_t(j)] =
                mesh.point(lerp(lerp(c[0], c[1], double(i) / m), lerp(c[3], c[2], double(i) / m), double(j) / n));
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            mesh.plate(grid[size_t(i)][size_t(j)], grid[size_t(i + 1)][size_t(j)], grid[size_t(i + 1)][size_t(j + 1)],
                       grid[size_t(i)][size_t(j + 1)]);
    return mesh.build(QStringLiteral("Generate Plate Mesh"), split);
}

bool umMakeDisk(const CCoordinate& base, const CCoordinate& axis, const CCoordinate& startAxis, double inner,
                double outer, double angle, int around, int across, const CPlanar* templ, const double* rotationAngle,
                const CVector3D* rotationAxis, bool split)
{
    CVector3D a, s, e;
    // The conditions are written as negated comparisons so that a NaN is refused too. The angle is
    // in radians, up to one full turn with a little room for rounding; a negative one sweeps the
    // other way.
    if (!partsOk(around, across) || !(inner >= 0) || !(outer > inner) || !(std::abs(angle) > 0)
        || std::abs(angle) > 2 * std::numbers::pi + 1e-9 || !frame(axis, startAxis, a, s, e))
        return false;
    const CPoint3D o(base.x(), base.y(), base.z());
    CMeshBuilder mesh(templ);
    std::vector<std::vector<int>> grid(size_t(across + 1), std::vector<int>(size_t(around + 1)));
    for (int r = 0; r <= across; ++r)
        for (int j = 0; j <= around; ++j) {
            // An inner radius of 1 and an outer of 3 with across = 2 give rings at 1, 2 and 3. An
            // inner radius of 0 puts the whole first ring on one shared point. After a full turn
            // the last column meets the first and point merges them, which closes the ring.
            const double radius = inner + (outer - inner) * r / across;
            const double t = angle * j / around;
            const double c = std::cos(t) * radius, sn = std::sin(t) * radius;
            grid[size_t(r)][size_t(j)] =
                mesh.point(CPoint3D(o.x + c * s.x + sn * e.x, o.y + c * s.y + sn * e.y, o.z + c * s.z + sn * e.z));
        }
    for (int r = 0; r < across; ++r)
        for (int j = 0; j < around; ++j)
            mesh.plate(grid[size_t(r)][size_t(j)], grid[size_t(r + 1)][size_t(j)], grid[size_t(r + 1)][size_t(j + 1)],
                       grid[size_t(r)][size_t(j + 1)]);
    // The rotation turns the finished mesh about the base point, which itself stays in place.
    mesh.rotate(o, rotationAngle, rotationAxis);
    return mesh.build(QStringLiteral("Generate Disk Mesh"), split);
}

bool umMakeCylinder(const CCoordinate& base, const CCoordinate& axis, const CCoordinate& startAxis, double radius,
                    double length, double angle, int along, int around, const CPlanar* templ,
                    const double* rotationAngle, const CVector3D* rotationAxis, bool split)
{
    CVector3D a, s, e;
    if (!partsOk(along, around) || !(radius > 0) || !(length > 0) || !(std::abs(angle) > 0)
        || std::abs(angle) > 2 * std::numbers::pi + 1e-9 || !frame(axis, startAxis, a, s, e))
        return false;
    const CPoint3D o(base.x(), base.y(), base.z());
    CMeshBuilder mesh(templ);
    std::vector<std::vector<int>> grid(size_t(along + 1), std::vector<int>(size_t(around + 1)));
    for (int i = 0; i <= along; ++i)
        for (int j = 0; j <= around; ++j) {
            // Each row is a circle or arc shifted by h along the axis. A full turn closes without
            // a seam, as for the disk; the ends of the cylinder get no plates.
            const double h = length * i / along;
            const double t = angle * j / around;
            const double c = std::cos(t) * radius, sn = std::sin(t) * radius;
            grid[size_t(i)][size_t(j)] =
                mesh.point(CPoint3D(o.x + h * a.x + c * s.x + sn * e.x, o.y + h * a.y + c * s.y + sn * e.y,
                                    o.z + h * a.z + c * s.z + sn * e.z));
        }
    for (int i = 0; i < along; ++i)
        for (int j = 0; j < around; ++j)
            mesh.plate(grid[size_t(i)][size_t(j)], grid[size_t(i + 1)][size_t(j)], grid[size_t(i + 1)][size_t(j + 1)],
                       grid[size_t(i)][size_t(j + 1)]);
    mesh.rotate(o, rotationAngle, rotationAxis);
    return mesh.build(QStringLiteral("Generate Cylinder Mesh"), split);
}
