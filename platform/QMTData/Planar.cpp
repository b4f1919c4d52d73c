/*
 * Works out a plate's area, centroid and local axes from its corner nodes, and carries its
 * thickness and membrane flag through copying, comparing, checking and streaming. The geometry is
 * computed from the nodes' present coordinates at each call and nothing is cached, so moved nodes
 * need no update here. The overrides call their CElement counterpart before handling the plate's
 * own fields, and read() must follow the order that write() uses.
 */
#include "QMTData/Planar.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Node.h"

#include <cmath>

namespace {
constexpr int kVersion = 1;

void vec(const CNode* a, const CNode* b, double v[3])
{
    v[0] = b->x() - a->x();
    v[1] = b->y() - a->y();
    v[2] = b->z() - a->z();
}

void cross(const double a[3], const double b[3], double c[3])
{
    c[0] = a[1] * b[2] - a[2] * b[1];
    c[1] = a[2] * b[0] - a[0] * b[2];
    c[2] = a[0] * b[1] - a[1] * b[0];
}

double norm(const double v[3])
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

double triangleArea(const CNode* a, const CNode* b, const CNode* c)
{
    double u[3], v[3], w[3];
    vec(a, b, u);
    vec(a, c, v);
    cross(u, v, w);
    return norm(w) / 2;
}
} // namespace

CPlanar::CPlanar(CNode* a, CNode* b, CNode* c, CNode* d)
{
    node(1, a);
    node(2, b);
    node(3, c);
    node(4, d);
}

double CPlanar::area() const
{
    if (!node(1) || !node(2) || !node(3))
        return 0;
    double a = triangleArea(node(1), node(2), node(3));
    if (node(4))
        a += triangleArea(node(1), node(3), node(4));
    return a;
}

void CPlanar::centroid(double& x, double& y, double& z) const
{
    x = y = z = 0;
    int n = 0;
    for (int i = 1; i <= 4; ++i) {
        if (const CNode* c = node(i)) {
            x += c->x();
            y += c->y();
            z += c->z();
            ++n;
        }
    }
    // Dividing by the number of corners found gives a triangle the average of three; with no nodes
    // the result stays at the origin.
    if (n) {
        x /= n;
        y /= n;
        z /= n;
    }
}

void CPlanar::transformationMatrix(double m[3][3]) const
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = i == j ? 1 : 0;
    if (!node(1) || !node(2) || !node(3))
        return;
    double x[3], v[3], z[3], y[3];
    vec(node(1), node(2), x);
    vec(node(1), node(3), v);
    cross(x, v, z);
    const double nx = norm(x), nz = norm(z);
    // Coincident nodes 1 and 2, or three corners in a line, give a zero length here; returning
    // keeps the identity set above and avoids a division by zero.
    if (nx <= 0 || nz <= 0)
        return;
    for (int i = 0; i < 3; ++i) {
        x[i] /= nx;
        z[i] /= nz;
    }
    // Both inputs are perpendicular and of unit length, so y needs no scaling. Corners (0,0,0),
    // (2,0,0), (2,3,0) give z = (0,0,6) / 6 and y = (0,1,0).
    cross(z, x, y);
    for (int i = 0; i < 3; ++i) {
        m[0][i] = x[i];
        m[1][i] = y[i];
        m[2][i] = z[i];
    }
}

void CPlanar::copy(const CData& src)
{
    CElement::copy(src);
    auto* s = dynamic_cast<const CPlanar*>(&src);
    if (!s)
        return;
    for (int i = 1; i <= 4; ++i)
        copyNode(*s, i, flagNode1 + i - 1);
    if (copies(flagThickness))
        m_thickness = s->m_thickness;
    if (copies(flagMembrane))
        m_membrane = s->m_membrane;
}

bool CPlanar::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CPlanar*>(&other);
    return o && CElement::isEqual(other) && m_thickness == o->m_thickness && m_membrane == o->m_membrane;
}

QString CPlanar::checkIntegrity() const
{
    QString problem = CElement::checkIntegrity();
    if (!problem.isEmpty())
        return problem;
    if (node(4) && (node(4) == node(1) || node(4) == node(2) || node(4) == node(3)))
        return QStringLiteral("Plate %1 connects node %2 twice.").arg(name(), node(4)->name());
    // The negated comparison also reports NaN, which a plain "<= 0" would let through.
    if (!(m_thickness > 0))
        return QStringLiteral("Plate %1 must have a positive thickness.").arg(name());
    // The length tolerance is squared because it is compared with an area.
    if (area() < CCoordinate::tolerance * CCoordinate::tolerance)
        return QStringLiteral("Plate %1 has no area.").arg(name());
    return {};
}

void CPlanar::write(obfstream& out) const
{
    CElement::write(out);
    writeVersion(out, kVersion);
    out << m_thickness << m_membrane;
}

bool CPlanar::read(ibfstream& in)
{
    if (!CElement::read(in) || !readVersion(in, kVersion))
        return false;
    in >> m_thickness >> m_membrane;
    // Infinity and NaN fail the stream, while a zero or negative thickness still loads and is left
    // to checkIntegrity().
    if (!std::isfinite(m_thickness))
        in.setFailed();
    return in.good();
}
