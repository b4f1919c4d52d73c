/*
 * Holds a foundation slab as links to supported nodes plus wall lines, all supported in one
 * direction. Geometry is worked out by splitting points into a level along the support axis and
 * two coordinates across it, taking the convex hull of the latter; footprint returns that outline
 * and hitTest checks a node against it. The slab can be written as a text file for an external
 * program, from which only the thickness is read back. The nodes belong to the model, so links
 * must be cleaned up when nodes leave it.
 */
#include "QMTData/Foundation.h"

#include "QMTCore/Convex2DHull.h"
#include "QMTCore/CoreMath.h"
#include "QMTCore/IniKeys.h"
#include "QMTCore/SafeFileDevice.h"
#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/AreaSide.h"
#include "QMTData/DataLinks.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "toolkit/core/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {
// 2: the wall lines.
constexpr int kVersion = 2;
// The writer puts this line first and the reader refuses a file without it, so both must change
// together.
const char* const kExchangeHeader = "Brevant foundation 1";

// The tolerance applies to each coordinate separately, not to the distance between the points.
bool samePoint(const CCoordinate& a, const CCoordinate& b)
{
    return equal(a.x(), b.x(), TOLERANCE) && equal(a.y(), b.y(), TOLERANCE) && equal(a.z(), b.z(), TOLERANCE);
}

// The coordinate along the support direction (the axis of its first translation bit) and the two
// across it.
int axisOf(int direction)
{
    // Bit 1 is tested before bit 4, and whatever is left counts as y: 3 gives x, 6 gives z, and a
    // direction with no translation bit gives y.
    if (direction & 1)
        return 0;
    if (direction & 4)
        return 2;
    return 1;
}
double along(const CCoordinate& c, int axis)
{
    return axis == 0 ? c.x() : axis == 1 ? c.y() : c.z();
}
// The pairs run cyclically (y-z, z-x, x-y), so counterclockwise here is counterclockwise seen from
// the positive end of the axis for all three axes. For the y axis, (1, 2, 3) becomes (3, 1), and
// fromAcross with level 2 restores it; the two switches must stay inverses.
CPoint2D across(const CCoordinate& c, int axis)
{
    switch (axis) {
    case 0:
        return CPoint2D(c.y(), c.z());
    case 2:
        return CPoint2D(c.x(), c.y());
    default:
        return CPoint2D(c.z(), c.x());
    }
}
// The point of across coordinates p at a level along the axis.
CPoint3D fromAcross(const CPoint2D& p, double level, int axis)
{
    switch (axis) {
    case 0:
        return CPoint3D(level, p.x, p.y);
    case 2:
        return CPoint3D(p.x, p.y, level);
    default:
        return CPoint3D(p.y, level, p.x);
    }
}
QString number(double v)
{
    // 17 significant digits bring a double back unchanged when it is read again.
    return QString::number(v, 'g', 17);
}
} // namespace

// Takes a wall line only if it is fixed in the foundation's direction, is not already there in
// either sense, and touches a line taken earlier. The order of calls therefore matters: after A-B,
// the line C-D is refused until B-C has been added.
bool CFoundation::addSide(const CAreaSide& side)
{
    if (!side.support().isFixed(m_direction))
        return false;
    const CCoordinate& a = side.startPoint();
    const CCoordinate& b = side.endPoint();
    // The first line has nothing to join and is taken as it is, even when the foundation already
    // has nodes.
    bool joins = m_sides.empty();
    for (const Side& s : m_sides) {
        if ((samePoint(s.start, a) && samePoint(s.end, b)) || (samePoint(s.start, b) && samePoint(s.end, a)))
            return false;
        if (samePoint(s.start, a) || samePoint(s.start, b) || samePoint(s.end, a) || samePoint(s.end, b))
            joins = true;
    }
    if (!joins)
        return false;
    m_sides.push_back({a, b});
    return true;
}

int CFoundation::supportAxis() const
{
    return axisOf(m_direction);
}

// Returns the corners of the slab outline counterclockwise about the support axis, all at the
// highest level found among the nodes and wall ends. The result is empty when the points enclose
// no area. Two nodes 4 apart along one across coordinate with margin 0.5 give a 5 by 1 rectangle,
// but with margin 0 they give nothing.
std::vector<CPoint3D> CFoundation::footprint(double margin) const
{
    std::vector<CPoint3D> top;
    if (m_nodes.empty() && m_sides.empty())
        return top;
    const int axis = axisOf(m_direction);
    // A negative or non-finite margin counts as 0.
    const double m = std::isfinite(margin) ? std::max(0.0, margin) : 0.0;
    double level = -HUGE_VAL;
    CConvex2DHull hull;
    // The outline grown by a square of the margin about each of its points.
    const auto add = [&](const CCoordinate& c) {
        level = std::max(level, along(c, axis));
        const CPoint2D p = across(c, axis);
        for (double du : {-m, m})
            for (double dv : {-m, m})
                hull.addPoint(p.x + du, p.y + dv);
    };
    for (const CNode* n : m_nodes)
        add(CCoordinate(n->x(), n->y(), n->z()));
    for (const Side& s : m_sides) {
        add(s.start);
        add(s.end);
    }
    // The hull is computed only after all points are in, and vertices() is read after that.
    hull.chainHull_2D();
    const auto& v = hull.vertices();
    // A closed outline of at least three corners (the first repeated at the end); a line there
    // and back encloses nothing.
    if (v.size() < 4)
        return top;
    double twiceArea = 0.0;
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
        twiceArea += v[i].x * v[i + 1].y - v[i + 1].x * v[i].y;
    // Written as a negated comparison so that a NaN area is refused too.
    if (!(twiceArea > 0.0))
        return top;
    // The last vertex repeats the first and is left out of the result.
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
        top.push_back(fromAcross(v[i], level, axis));
    return top;
}

// Tells whether a node lies within the outline of the foundation's own points, without any margin,
// and at the level of at least one of them. The number of hull vertices decides the test: a single
// point, a segment or a true polygon.
bool CFoundation::hitTest(const CNode* node) const
{
    if (!node || (m_nodes.empty() && m_sides.empty()))
        return false;
    const int axis = axisOf(m_direction);
    std::vector<CCoordinate> points;
    for (const CNode* n : m_nodes)
        points.emplace_back(n->x(), n->y(), n->z());
    for (const Side& s : m_sides) {
        points.push_back(s.start);
        points.push_back(s.end);
    }
    // On the foundation's level.
    const double level = along(*node, axis);
    if (std::none_of(points.begin(), points.end(),
                     [&](const CCoordinate& p) { return equal(along(p, axis), level, TOLERANCE); }))
        return false;
    CConvex2DHull hull;
    for (const CCoordinate& p : points)
        hull.addPoint(across(p, axis));
    hull.chainHull_2D();
    const CPoint2D q = across(*node, axis);
    const auto& v = hull.vertices();
    // All points coincide across the axis, so the node must coincide with them as well.
    if (v.size() <= 2)
        return !v.empty() && equal(v[0].x, q.x, TOLERANCE) && equal(v[0].y, q.y, TOLERANCE);
    if (v.size() == 3) {
        // Collinear points: the outline runs there and back; the node must be on that segment.
        const double ex = v[1].x - v[0].x, ey = v[1].y - v[0].y;
        const double length2 = ex * ex + ey * ey;
        // t is the node's position along the segment as a fraction of its length, and cross its
        // distance from the line. On a segment from (0, 0) to (4, 0), a node at (5, 0) has t = 20
        // / 16 = 1.25 and is outside.
        const double t = ((q.x - v[0].x) * ex + (q.y - v[0].y) * ey) / length2;
        const double cross = (ex * (q.y - v[0].y) - ey * (q.x - v[0].x)) / std::sqrt(length2);
        // The tolerance is a length, so it is turned into a fraction before it is compared with t.
        const double reach = TOLERANCE / std::sqrt(length2);
        return std::abs(cross) <= TOLERANCE && t >= -reach && t <= 1 + reach;
    }
    // Inside a counterclockwise outline: on the left of (or on) every side.
    bool inside = true;
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        const double ex = v[i + 1].x - v[i].x, ey = v[i + 1].y - v[i].y;
        const double length = std::hypot(ex, ey);
        // A side of no length has no direction, and dividing by its length would spoil the test.
        if (zero(length))
            continue;
        // The signed distance from the side, negative on its right. For a side from (0, 0) to (4,
        // 0) and a node at (1, -2) it is -8 / 4 = -2, which is outside.
        const double cross = (ex * (q.y - v[i].y) - ey * (q.x - v[i].x)) / length;
        if (cross < -TOLERANCE)
            inside = false;
    }
    return inside;
}

// An empty result means no folder is set for this machine. A path that is returned has not been
// checked for existence.
QString CFoundation::GetPedmontExecutable()
{
    const QString folder =
        CSettingsStore::value(ETSettingsScope::Machine, normalizedIniPath(QStringLiteral("Software/QMT/Path/Pedmont")))
            .toString()
            .trimmed();
    return folder.isEmpty() ? QString()
                            : QDir(QDir::fromNativeSeparators(folder)).filePath(QStringLiteral("Pedmont.exe"));
}

// Writes one record a line, fields separated by tabs: the header, the name, thickness and
// direction, then the nodes, the wall lines and a closing "end".
bool CFoundation::createPedmontData(const QString& path, QString* error) const
{
    CSafeFileDevice file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QString text = QString::fromLatin1(kExchangeHeader) + QLatin1Char('\n');
    // Tabs and line breaks inside names would break the records.
    const auto clean = [](QString s) {
        return s.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    };
    text += QStringLiteral("name\t%1\n").arg(clean(name()));
    text += QStringLiteral("thickness\t%1\n").arg(number(m_thickness));
    text += QStringLiteral("direction\t%1\n").arg(m_direction);
    // The arg overload with several strings fills all places in one pass, so a node name
    // containing "%2" is not taken for a place to fill.
    for (const CNode* n : m_nodes)
        text += QStringLiteral("node\t%1\t%2\t%3\t%4\n")
                    .arg(clean(n->name()), number(n->x()), number(n->y()), number(n->z()));
    for (const Side& s : m_sides)
        text += QStringLiteral("side\t%1\t%2\t%3\t%4\t%5\t%6\n")
                    .arg(number(s.start.x()), number(s.start.y()), number(s.start.z()), number(s.end.x()),
                         number(s.end.y()), number(s.end.z()));
    text += QStringLiteral("end\n");
    const QByteArray bytes = text.toUtf8();
    // A short write and a failed commit both count as failure; without the commit the file is not
    // finished.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

// Takes over the thickness alone; the other records are ignored. The foundation keeps its old
// thickness on every failure.
bool CFoundation::readPedmontData(const QString& path, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(file.errorString());
    // A foundation file is small; anything large is not one.
    const QByteArray data = file.read(4 * 1024 * 1024 + 1);
    if (data.size() > 4 * 1024 * 1024)
        return fail(QStringLiteral("the file is too large"));
    const QStringList lines = QString::fromUtf8(data).split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines.first().trimmed() != QLatin1String(kExchangeHeader))
        return fail(QStringLiteral("the file is not a foundation exchange file"));
    double thickness = 0;
    bool found = false;
    for (const QString& line : lines) {
        const QStringList fields = line.trimmed().split(QLatin1Char('\t'));
        if (fields.size() == 2 && fields[0] == QLatin1String("thickness")) {
            bool ok = false;
            thickness = fields[1].toDouble(&ok);
            // The last thickness record decides: if its number cannot be read, an earlier good one
            // no longer counts.
            found = ok;
        }
    }
    if (!found || !std::isfinite(thickness) || !(thickness > 0))
        return fail(QStringLiteral("the file holds no positive thickness"));
    m_thickness = thickness;
    return true;
}

// Links a node the foundation does not own. A null or repeated node is refused, as is one neither
// fixed nor on a spring in the foundation's direction.
bool CFoundation::addNode(CNode* n)
{
    if (!n || hasNode(n) || !(n->isFixed(m_direction) || n->springSupport(m_direction)))
        return false;
    m_nodes.push_back(n);
    return true;
}

bool CFoundation::hasNode(const CNode* n) const
{
    return std::find(m_nodes.begin(), m_nodes.end(), n) != m_nodes.end();
}

void CFoundation::cleanUpNodes()
{
    // Removes links to nodes the model gives index 0; the nodes themselves are not deleted.
    std::erase_if(m_nodes, [](const CNode* n) { return theModel.index(n) == 0; });
}

// An element counts as resting when any of its nodes is one of the linked nodes; the wall lines
// are not looked at.
QString CFoundation::restingElements(int kind) const
{
    QStringList names;
    for (CElementIterator it(ETElement(kind), false); it; ++it) {
        const CElement* e = *it;
        for (int i = 1; i <= e->nodeSlots(); ++i)
            if (e->node(i) && hasNode(e->node(i))) {
                names << e->name();
                // One shared node is enough, and stopping here keeps an element from being listed
                // twice.
                break;
            }
    }
    return names.join(QStringLiteral(", "));
}

QString CFoundation::columns() const
{
    return restingElements(eeMember);
}

QString CFoundation::walls() const
{
    return restingElements(eePlanar);
}

void CFoundation::copy(const CData& src)
{
    CData::copy(src);
    auto* s = dynamic_cast<const CFoundation*>(&src);
    if (!s)
        return;
    if (copies(flagThickness))
        m_thickness = s->m_thickness;
    // Nodes, lines and direction go together, because the nodes and lines were accepted for that
    // direction.
    if (copies(flagNodes)) {
        m_nodes = s->m_nodes;
        m_sides = s->m_sides;
        m_direction = s->m_direction;
    }
}

bool CFoundation::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CFoundation*>(&other);
    if (!o || !CData::isEqual(other) || !CDataLinks::sameLinks(m_nodes, o->m_nodes))
        return false;
    if (m_sides.size() != o->m_sides.size())
        return false;
    // Lines are compared in stored order and from start to end, so the same line reversed counts
    // as a difference here, unlike in addSide.
    for (std::size_t i = 0; i < m_sides.size(); ++i)
        if (!samePoint(m_sides[i].start, o->m_sides[i].start) || !samePoint(m_sides[i].end, o->m_sides[i].end))
            return false;
    return m_thickness == o->m_thickness && m_direction == o->m_direction;
}

// Returns the first problem found, or an empty string when there is none. The supports are tested
// again because a node's support can change after addNode took it.
QString CFoundation::checkIntegrity() const
{
    if (m_nodes.empty() && m_sides.empty())
        return QStringLiteral("The foundation rests on no supported node.");
    for (const CNode* n : m_nodes)
        if (!(n->isFixed(m_direction) || n->springSupport(m_direction)))
            return QStringLiteral("Node %1 is not supported in the foundation's direction.").arg(n->name());
    for (const CFoundation* f : theModel.foundations(EScope::All)) {
        // The foundation is recognised by id, not by address, so a copy with the same id is not
        // set against its original.
        if (!f || f->id() == id())
            continue;
        for (const CNode* n : m_nodes)
            if (f->hasNode(n))
                return QStringLiteral("Node %1 already belongs to foundation %2.").arg(n->name(), f->name());
    }
    if (!(m_thickness > 0))
        return QStringLiteral("The foundation must have a positive thickness.");
    return {};
}

QString CFoundation::list(int field, int a, int b, int c, int d) const
{
    if (field == itemColumns)
        return columns();
    if (field == itemWalls)
        return walls();
    return CData::list(field, a, b, c, d);
}

void CFoundation::write(obfstream& out) const
{
    CData::write(out);
    writeVersion(out, kVersion);
    out << m_thickness << std::int32_t(m_direction);
    CDataLinks::writeLinks(out, m_nodes);
    out << std::int32_t(m_sides.size());
    for (const Side& s : m_sides)
        out << s.start.x() << s.start.y() << s.start.z() << s.end.x() << s.end.y() << s.end.z();
}

bool CFoundation::read(ibfstream& in)
{
    if (!CData::read(in))
        return false;
    const int version = readVersion(in, kVersion);
    if (!version)
        return false;
    std::int32_t dir = 0;
    in >> m_thickness >> dir;
    if (!std::isfinite(m_thickness) || dir < 0 || dir > edAll)
        in.setFailed();
    m_direction = dir;
    if (!CDataLinks::readLinks(in, m_nodes))
        return false;
    m_sides.clear();
    // Version 1 data ends at the node links, so such a foundation is left without wall lines.
    if (version >= 2) {
        std::int32_t count = 0;
        in >> count;
        // Each line takes 48 bytes, six doubles; the count is checked against the rest of the
        // stream before anything is read.
        if (count < 0 || !in.canHold(count, 48)) {
            in.setFailed();
            return false;
        }
        for (std::int32_t i = 0; i < count && in.good(); ++i) {
            double v[6] = {};
            for (double& x : v)
                in >> x;
            // A NaN or infinite coordinate would spoil the outline and the tolerance comparisons,
            // so it fails the whole read.
            if (!std::all_of(std::begin(v), std::end(v), [](double x) { return std::isfinite(x); })) {
                in.setFailed();
                return false;
            }
            m_sides.push_back({CCoordinate(v[0], v[1], v[2]), CCoordinate(v[3], v[4], v[5])});
        }
    }
    return in.good();
}
