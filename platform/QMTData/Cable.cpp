/*
 * Models a hanging cable as a catenary through its two end nodes and stores it with its section
 * and sub-nodes. The shape solver works in the vertical plane of the chord and answers false for a
 * cable without slack or horizontal span; the location method then falls back to the straight
 * chord. Arc lengths, the test whether a node lies on the cable and the integrity check go through
 * that location method, so a change of end node, catenary length or vertical axis moves the curve
 * for them too.
 */
#include "QMTData/Cable.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Node.h"
#include "QMTData/SharedRecords.h"

#include <algorithm>
#include <cmath>

int CCable::verticalAxis = ecY;

namespace {
constexpr int kVersion = 2; // 2: sub-nodes
}

CCable::CCable()
{
    m_property.dimension(1.0, esdRoundDiameter, false);
    m_property.standardType(estRound, true);
}

CCable::CCable(CNode* n1, CNode* n2) : CCable()
{
    node(1, n1);
    node(2, n2);
}

double CCable::catenaryLength() const
{
    return std::max(m_catenary, length());
}

// Solves y = a cosh((x - x0) / a) + c, with x the horizontal distance from node 1 and y the height
// above it. For h = 100, dv = 0 and a length of 117.52, r is 1.1752, which gives k = 1, a = 50, x0
// = 50 and c = -77.15: a curve 27.15 below the chord at midspan.
bool CCable::shape(Shape& s) const
{
    const CNode* a = node(1);
    const CNode* b = node(2);
    if (!a || !b)
        return false;
    double chord[3] = {b->x() - a->x(), b->y() - a->y(), b->z() - a->z()};
    const int v = (verticalAxis >= 0 && verticalAxis < 3) ? verticalAxis : ecY;
    s.dv = chord[v];
    chord[v] = 0;
    s.h = std::sqrt(chord[0] * chord[0] + chord[1] * chord[1] + chord[2] * chord[2]);
    const double S = m_catenary;
    const double straight = std::sqrt(s.h * s.h + s.dv * s.dv);
    if (s.h < CCoordinate::tolerance || S <= straight * (1 + 1e-9))
        return false;
    for (int i = 0; i < 3; ++i)
        s.horizontal[i] = chord[i] / s.h;
    // sinh(k) / k = r with k = h / (2a): bisection (the left side grows with k).
    const double r = std::sqrt(S * S - s.dv * s.dv) / s.h;
    // The lower bound stays just above zero, where sinh(k) / k would be 0 / 0; the upper one
    // doubles until it brackets the root, stopping past 700, near where sinh overflows a double.
    double lo = 1e-12, hi = 1;
    while (std::sinh(hi) / hi < r && hi < 700)
        hi *= 2;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        (std::sinh(mid) / mid < r ? lo : hi) = mid;
    }
    const double k = (lo + hi) / 2;
    s.a = s.h / (2 * k);
    // Follows from dv = 2 a sinh(k) sinh((h / 2 - x0) / a); with level ends the lowest point is at
    // midspan.
    s.x0 = s.h / 2 - s.a * std::asinh(s.dv / (2 * s.a * std::sinh(k)));
    // Makes the curve pass through node 1: y is 0 at x = 0.
    s.c = -s.a * std::cosh(s.x0 / s.a);
    return true;
}

CCoordinate CCable::catenaryLocation(double t, double* arcLength, double* sag) const
{
    const CNode* a = node(1);
    const CNode* b = node(2);
    if (!a || !b) {
        if (arcLength)
            *arcLength = 0;
        if (sag)
            *sag = 0;
        return {};
    }
    CCoordinate p(a->x() + t * (b->x() - a->x()), a->y() + t * (b->y() - a->y()), a->z() + t * (b->z() - a->z()));
    Shape s;
    if (!shape(s)) {
        if (arcLength)
            *arcLength = t * length();
        if (sag)
            *sag = 0;
        return p;
    }
    const int v = (verticalAxis >= 0 && verticalAxis < 3) ? verticalAxis : ecY;
    const double x = t * s.h;
    const double y = s.a * std::cosh((x - s.x0) / s.a) + s.c;
    p.coordinate(v, a->coordinate(v) + y);
    if (arcLength)
        *arcLength = s.a * (std::sinh((x - s.x0) / s.a) + std::sinh(s.x0 / s.a));
    if (sag)
        *sag = y - t * s.dv;
    return p;
}

double CCable::fractionCatenaryLength(double f0, double f1) const
{
    double l0 = 0, l1 = 0;
    catenaryLocation(f0, &l0);
    catenaryLocation(f1, &l1);
    return l1 - l0;
}

namespace {
// The horizontal part of a vector (the vertical axis's component dropped).
CCoordinate horizontalOf(double dx, double dy, double dz)
{
    const int v = (CCable::verticalAxis >= 0 && CCable::verticalAxis < 3) ? CCable::verticalAxis : ecY;
    CCoordinate h(dx, dy, dz);
    h.coordinate(v, 0.0);
    return h;
}
} // namespace

// Projects the node on the horizontal span, so its height does not matter: a node 25 along a span
// of 100 gives 0.25, and one behind node 1 a negative value.
double CCable::placeAlong(const CNode& n) const
{
    const CNode* a = node(1);
    const CNode* b = node(2);
    if (!a || !b)
        return 0.0;
    const CCoordinate span = horizontalOf(b->x() - a->x(), b->y() - a->y(), b->z() - a->z());
    const double span2 = span.x() * span.x() + span.y() * span.y() + span.z() * span.z();
    if (span2 < CCoordinate::tolerance * CCoordinate::tolerance)
        return a->distanceTo(n) / std::max(length(), CCoordinate::tolerance); // a vertical cable
    const CCoordinate d = horizontalOf(n.x() - a->x(), n.y() - a->y(), n.z() - a->z());
    return (d.x() * span.x() + d.y() * span.y() + d.z() * span.z()) / span2;
}

bool CCable::liesOnElement(const CNode& n, double tol) const
{
    const CNode* a = node(1);
    const CNode* b = node(2);
    if (tol <= 0)
        tol = CCoordinate::tolerance;
    if (!a || !b || n.distanceTo(*a) < tol || n.distanceTo(*b) < tol)
        return false;
    const double t = placeAlong(n);
    if (t <= 0.0 || t >= 1.0)
        return false;
    // The distance is taken to the curve's point at the same horizontal fraction, not to the
    // nearest point of the curve.
    return catenaryLocation(t).distanceTo(n) < tol;
}

void CCable::copy(const CData& src)
{
    CElement::copy(src);
    auto* s = dynamic_cast<const CCable*>(&src);
    if (!s)
        return;
    copyNode(*s, 1, flagNode1);
    copyNode(*s, 2, flagNode2);
    if (copies(flagNode1) || copies(flagNode2))
        m_subNodes = s->m_subNodes;
    if (copies(flagCatenary))
        m_catenary = s->m_catenary;
    if (copies(flagSection))
        m_property = s->m_property;
}

bool CCable::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CCable*>(&other);
    return o && CElement::isEqual(other) && m_property == o->m_property && m_catenary == o->m_catenary
        && m_subNodes == o->m_subNodes;
}

QString CCable::checkIntegrity() const
{
    QString problem = CElement::checkIntegrity();
    if (!problem.isEmpty())
        return problem;
    if (length() < CCoordinate::tolerance)
        return QStringLiteral("Cable %1 has no length.").arg(name());
    // Written as a negation so that an area that is not a number is refused too.
    if (!(m_property.area(0) > 0))
        return QStringLiteral("Cable %1 has no section area.").arg(name());
    // Sub-nodes that fitted before can fail here after the catenary length changes, because the
    // curve has moved.
    for (int i = 1; i <= m_subNodes.count(); ++i)
        if (!liesOnElement(*m_subNodes.node(i)))
            return QStringLiteral("Node %1 does not lie on cable %2.").arg(m_subNodes.node(i)->name(), name());
    return {};
}

void CCable::write(obfstream& out) const
{
    CElement::write(out);
    writeVersion(out, kVersion);
    CSharedRecords::write(out, m_property);
    out << m_catenary;
    m_subNodes.write(out);
}

bool CCable::read(ibfstream& in)
{
    if (!CElement::read(in))
        return false;
    const int version = readVersion(in, kVersion);
    if (!version || !CSharedRecords::read(in, m_property))
        return false;
    in >> m_catenary;
    if (!std::isfinite(m_catenary))
        in.setFailed();
    // Cleared first, because a version 1 record holds no sub-nodes and the object may have some
    // from before.
    m_subNodes.clear();
    if (version >= 2)
        m_subNodes.read(in);
    return in.good();
}
