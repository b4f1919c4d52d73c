/*
 * Keeps the state of a frame member between two nodes, with the rules for changing, checking,
 * copying and storing it. Data given per end sits in two-element arrays, where end 2 maps to index
 * 1 and other end numbers to index 0. Nothing derived is stored: the local axes, the weight and
 * the stability answer are worked out from the current nodes, sections and releases when asked
 * for. copy picks groups of fields by flag, while write and read depend on going through the
 * fields in the same order.
 */
#include "QMTData/Member.h"

#include "QMTCore/CoreMath.h"

#include "QMTCore/ibfstream.h"
#include "QMTCore/obfstream.h"
#include "QMTData/Node.h"
#include "QMTData/SharedRecords.h"

#include <cmath>
#include <utility>

BV_POOLED_ALLOCATION_DEFINE(CMember)

const char* const TaperName[etCount] = {"None", "Single Taper", "Double Taper", "Single Haunch", "Double Haunch"};
const char* const EndZoneName[eezCount] = {"None", "Rigid", "Flexible Panel"};
// The framing codes are 0, 10, 20 and 100, so a framing type has to be mapped to a position here
// and cannot index this array itself.
const char* const FramingName[4] = {"Unknown", "Beam", "Column", "Brace"};
const char* const SemiRigidName[3] = {"Constant", "Bilinear", "Power Model"};

namespace {
constexpr int kVersion = 2; // 2: sub-nodes

// Scales v to unit length in place; a zero vector is left as it is, which avoids a division by
// zero.
void normalise(double v[3])
{
    const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (n > 0)
        for (int i = 0; i < 3; ++i)
            v[i] /= n;
}

// c must be a different array from a and b, because its components are written while the inputs
// are still being read.
void cross(const double a[3], const double b[3], double c[3])
{
    c[0] = a[1] * b[2] - a[2] * b[1];
    c[1] = a[2] * b[0] - a[0] * b[2];
    c[2] = a[0] * b[1] - a[1] * b[0];
}
} // namespace

CMember::CMember(CNode* n1, CNode* n2)
{
    node(1, n1);
    node(2, n2);
}

// Setting end 1 overwrites both ends, so a member with two different sections needs end 1 set
// first and end 2 after it; the other order loses the end 2 section.
void CMember::property(const CProperty& p, int end)
{
    if (end == 2) {
        m_property[1] = p;
        return;
    }
    m_property[0] = p;
    m_property[1] = p;
}

// The stiffness factors are stored by axis, 0 for x, 1 for y and 2 for z, while the arguments come
// in the order z, y, x.
void CMember::changePropertyAttributes(const double* beta, const double* fz, const double* fy, const double* fx)
{
    for (CProperty& p : m_property) {
        if (beta)
            p.beta(*beta);
        if (fz)
            p.setStiffnessFactor(*fz, 2);
        if (fy)
            p.setStiffnessFactor(*fy, 1);
        if (fx)
            p.setStiffnessFactor(*fx, 0);
    }
}

// dir may hold several direction bits at once. Masking with edAll keeps stray bits out of the
// code. With edY = 2 and edRZ = 32, clearing edY in a code of 34 leaves 32.
void CMember::setRelease(int end, int dir, bool released)
{
    int& code = m_release[end == 2 ? 1 : 0];
    if (released)
        code |= dir & edAll;
    else
        code &= ~dir & edAll;
}

// Looks at the two release codes only, not at supports or semi-rigid ends. Moments about z
// released at both ends (32 and 32) give a pin-ended member, which passes; adding the y shear
// release at one end (34 and 32) leaves nothing to hold it against turning in that plane, so it
// fails.
bool CMember::isStable() const
{
    const int a = m_release[0], b = m_release[1];
    auto both = [&](int dir) { return (a & dir) && (b & dir); };
    auto either = [&](int dir) { return (a & dir) || (b & dir); };
    // Axial force, torsion or a shear freed at both ends lets the whole member slide or spin.
    // Bending releases at both ends are not in this test, since they are unstable only together
    // with a shear release.
    if (both(edX) || both(edRX) || both(edY) || both(edZ))
        return false;
    if (both(edRZ) && either(edY))
        return false;
    if (both(edRY) && either(edZ))
        return false;
    return true;
}

// An unknown type becomes etNone, so isTapered turns false; the two offsets are stored as given
// and are checked against the length only in checkIntegrity.
void CMember::setTaper(int type, double start, double end)
{
    m_taperType = (type >= etNone && type < etCount) ? type : etNone;
    m_taperStart = start;
    m_taperEnd = end;
}

// Goes to both sections, so that they stay alike; taperDepth reads the end 1 section alone.
void CMember::setTaperDepth(double depth2)
{
    m_property[0].setTaperDepth(depth2, false);
    m_property[1].setTaperDepth(depth2, false);
}

// Here -1 does not mean both ends as it does in hasEndZone: a value other than 2 sets end 1.
void CMember::setEndZone(int type, int end, double width, double fraction)
{
    const int e = end == 2 ? 1 : 0;
    m_zoneType[e] = (type >= eezNone && type < eezCount) ? type : eezNone;
    m_zoneWidth[e] = width;
    m_zonePercent[e] = fraction;
}

// A zone counts only when it has both a type and a positive width, so a rigid zone of width 0
// reads as no zone.
bool CMember::hasEndZone(int end) const
{
    auto has = [&](int e) { return m_zoneType[e] != eezNone && m_zoneWidth[e] > 0; };
    if (end == -1)
        return has(0) || has(1);
    return has(end == 2 ? 1 : 0);
}

// Only the single codes edY and edZ are accepted; other directions, or the two combined, change
// nothing.
void CMember::setCenterlineOffset(int dir, double value)
{
    if (dir == edY)
        m_offsetY = value;
    else if (dir == edZ)
        m_offsetZ = value;
}

// Null means either no connection at that end or a rotation other than edRY and edRZ. The pointer
// refers to the member's own storage, so it must not be kept past removeSemiRigid, read or the
// life of the member.
const CSemiRigidConnection* CMember::semiRigidConnection(int end, int rot) const
{
    const int r = rotIndex(rot);
    if (r < 0)
        return nullptr;
    const auto& c = m_semi[end == 2 ? 1 : 0][r];
    return c ? &*c : nullptr;
}

void CMember::setSemiRigid(int end, int rot, const CSemiRigidConnection& c)
{
    const int r = rotIndex(rot);
    if (r >= 0)
        m_semi[end == 2 ? 1 : 0][r] = c;
}

void CMember::removeSemiRigid(int end, int rot)
{
    const int r = rotIndex(rot);
    if (r >= 0)
        m_semi[end == 2 ? 1 : 0][r].reset();
}

// Swaps the per-end arrays along with the nodes, so that each section, release code, end zone and
// semi-rigid connection stays at the node it belonged to. The sub-nodes are numbered from node 1
// and therefore have to be reversed too.
void CMember::reverseNodes()
{
    // Node 1 is saved first, because the next line overwrites it.
    CNode* n1 = node(1);
    node(1, node(2));
    node(2, n1);
    std::swap(m_property[0], m_property[1]);
    std::swap(m_release[0], m_release[1]);
    std::swap(m_zoneType[0], m_zoneType[1]);
    std::swap(m_zonePercent[0], m_zonePercent[1]);
    std::swap(m_zoneWidth[0], m_zoneWidth[1]);
    std::swap(m_semi[0], m_semi[1]);
    m_subNodes.reverse();
}

// Example: a member along global X with beta 0 gives x = (1,0,0), z = x × up = (0,0,1) and y = z ×
// x = (0,1,0), the identity. One that runs straight up has x = (0,1,0), takes z = (0,0,1) and gets
// y = (-1,0,0).
void CMember::OrientationMatrix(double m[3][3]) const
{
    const CNode* a = node(1);
    const CNode* b = node(2);
    // The identity is written before the test, so callers have usable axes even when there is no
    // direction to derive them from.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = i == j ? 1 : 0;
    if (!a || !b || a->isAt(*b))
        return;
    double x[3] = {b->x() - a->x(), b->y() - a->y(), b->z() - a->z()};
    normalise(x);
    // Local z normal to x and to up; for a vertical member (by the engine's rule) global Z. y and z
    // are then made normal to x, so the axes are orthonormal however close to vertical x lies.
    double y[3], z[3];
    const double up[3] = {0, 1, 0};
    cross(x, up, z);
    if (std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]) <= MEMBER_VERTICAL_TOLERANCE)
        z[0] = 0, z[1] = 0, z[2] = 1;
    // z is not of unit length here, and in the vertical case it may not be quite normal to x. Once
    // y is normalised, x and y are perpendicular unit vectors, so the second cross product gives a
    // unit z without another normalise.
    cross(z, x, y);
    normalise(y);
    cross(x, y, z);
    // Beta comes from the end 1 section and is in radians, as cos and sin need. A quarter turn
    // makes the new y the old z and the new z the negative of the old y.
    const double beta = property(1).beta();
    const double c = std::cos(beta), s = std::sin(beta);
    for (int i = 0; i < 3; ++i) {
        m[0][i] = x[i];
        m[1][i] = c * y[i] + s * z[i];
        m[2][i] = -s * y[i] + c * z[i];
    }
}

// Uses the mean of the two end areas over the full length: areas of 10 and 14 weigh as a constant
// 12. Rigid links and drag struts carry no self-weight.
double CMember::weight() const
{
    if (m_rigidLink || m_dragStrut)
        return 0;
    const double area = (m_property[0].area(0) + m_property[1].area(0)) / 2;
    return area * length() * material().weightDensity();
}

// The base class copies its own part first; a source that is not a member stops there.
void CMember::copy(const CData& src)
{
    CElement::copy(src);
    auto* s = dynamic_cast<const CMember*>(&src);
    if (!s)
        return;
    copyNode(*s, 1, flagNode1);
    copyNode(*s, 2, flagNode2);
    // The sub-nodes lie between the end nodes, so they follow when either node is copied.
    if (copies(flagNode1) || copies(flagNode2))
        m_subNodes = s->m_subNodes;
    if (copies(flagSection)) {
        // The section, keeping this member's own stiffness factors and beta unless those are
        // copied too.
        for (int e = 0; e < 2; ++e) {
            CProperty p = s->m_property[e];
            if (!copies(flagStiffness))
                for (int c = 0; c < 3; ++c)
                    p.setStiffnessFactor(m_property[e].stiffnessFactor(c), c);
            if (!copies(flagOrientation))
                p.beta(m_property[e].beta());
            m_property[e] = p;
        }
        m_rigidLink = s->m_rigidLink;
        m_dragStrut = s->m_dragStrut;
    } else {
        // Without the section group, the stiffness factors and beta can still be taken by their
        // own flags, and the shape of this member's sections stays.
        for (int e = 0; e < 2; ++e) {
            if (isCopyFlagSet(flagStiffness))
                for (int c = 0; c < 3; ++c)
                    m_property[e].setStiffnessFactor(s->m_property[e].stiffnessFactor(c), c);
            if (isCopyFlagSet(flagOrientation))
                m_property[e].beta(s->m_property[e].beta());
        }
    }
    if (copies(flagReleaseCodes)) {
        m_release[0] = s->m_release[0];
        m_release[1] = s->m_release[1];
    } else if (isCopyFlagSet(flagReleaseGroup)) {
        // With the release group set, directions are copied one by one. Flag 700 + 6 * 1 + 2 = 708
        // takes the Fz release of end 2; directions without a flag keep this member's own state.
        for (int e = 0; e < 2; ++e)
            for (int d = 0; d < 6; ++d)
                if (isCopyFlagSet(flagReleaseStart + 6 * e + d))
                    setRelease(e + 1, IntToETDir(d), s->isReleased(e + 1, IntToETDir(d)));
    }
    if (copies(flagTaper)) {
        m_taperType = s->m_taperType;
        m_taperStart = s->m_taperStart;
        m_taperEnd = s->m_taperEnd;
    }
    for (int e = 0; e < 2; ++e) {
        if (copies(flagEndZone1 + e)) {
            m_zoneType[e] = s->m_zoneType[e];
            m_zonePercent[e] = s->m_zonePercent[e];
            m_zoneWidth[e] = s->m_zoneWidth[e];
        }
    }
    if (copies(flagOffsetY))
        m_offsetY = s->m_offsetY;
    if (copies(flagOffsetZ))
        m_offsetZ = s->m_offsetZ;
    // 722 end 1 about y, 723 end 1 about z, 724 end 2 about y, 725 end 2 about z.
    for (int e = 0; e < 2; ++e)
        for (int r = 0; r < 2; ++r)
            if (copies(flagSemiRigid1Y + 2 * e + r))
                m_semi[e][r] = s->m_semi[e][r];
    if (copies(flagFraming))
        m_framing = s->m_framing;
}

// Values are compared exactly, with no tolerance, so even a rounding difference in an offset makes
// two members unequal. A field added to the class has to be added here, and to copy, write and
// read.
bool CMember::isEqual(const CData& other) const
{
    auto* o = dynamic_cast<const CMember*>(&other);
    if (!o || !CElement::isEqual(other))
        return false;
    for (int e = 0; e < 2; ++e) {
        if (!(m_property[e] == o->m_property[e]) || m_release[e] != o->m_release[e] || m_zoneType[e] != o->m_zoneType[e]
            || m_zonePercent[e] != o->m_zonePercent[e] || m_zoneWidth[e] != o->m_zoneWidth[e])
            return false;
        for (int r = 0; r < 2; ++r)
            if (m_semi[e][r] != o->m_semi[e][r])
                return false;
    }
    return m_rigidLink == o->m_rigidLink && m_dragStrut == o->m_dragStrut && m_taperType == o->m_taperType
        && m_taperStart == o->m_taperStart && m_taperEnd == o->m_taperEnd && m_offsetY == o->m_offsetY
        && m_offsetZ == o->m_offsetZ && m_framing == o->m_framing && m_subNodes == o->m_subNodes;
}

// Returns the first problem found, or an empty string. The base class goes first, and the length
// test comes before the tests that depend on positions along the member.
QString CMember::checkIntegrity() const
{
    QString problem = CElement::checkIntegrity();
    if (!problem.isEmpty())
        return problem;
    if (length() < CCoordinate::tolerance)
        return QStringLiteral("Member %1 has no length.").arg(name());
    if (!isStable())
        return QStringLiteral("You have too many end releases, the member is not stable.");
    if (isTapered()) {
        const double L = length();
        if (m_taperStart < 0 || m_taperEnd < 0 || m_taperStart > L || m_taperEnd > L)
            return QStringLiteral("The taper of member %1 lies outside the member.").arg(name());
    }
    // Sub-nodes are counted from 1.
    for (int i = 1; i <= m_subNodes.count(); ++i)
        if (!liesOnElement(*m_subNodes.node(i)))
            return QStringLiteral("Node %1 does not lie between the ends of member %2.")
                .arg(m_subNodes.node(i)->name(), name());
    return {};
}

QString CMember::list(int field, int a, int b, int c, int d) const
{
    switch (field) {
    case 20:
        return property(1).name();
    case 21:
        return QString::number(length());
    default:
        return CElement::list(field, a, b, c, d);
    }
}

// The order here is the file format and read mirrors it; a change needs a new version number and a
// branch in read.
void CMember::write(obfstream& out) const
{
    CElement::write(out);
    writeVersion(out, kVersion);
    for (int e = 0; e < 2; ++e) {
        CSharedRecords::write(out, m_property[e]);
        out << std::uint8_t(m_release[e]) << std::int32_t(m_zoneType[e]) << m_zonePercent[e] << m_zoneWidth[e];
        for (int r = 0; r < 2; ++r) {
            // A flag goes before each connection, so read knows whether one follows.
            out << m_semi[e][r].has_value();
            if (m_semi[e][r])
                m_semi[e][r]->write(out);
        }
    }
    out << m_rigidLink << m_dragStrut << std::int32_t(m_taperType) << m_taperStart << m_taperEnd << m_offsetY
        << m_offsetZ << std::int32_t(m_framing);
    m_subNodes.write(out);
}

// A false return can leave the member partly overwritten, so the caller should discard it and not
// go on using it.
bool CMember::read(ibfstream& in)
{
    if (!CElement::read(in))
        return false;
    const int version = readVersion(in, kVersion);
    if (!version)
        return false;
    for (int e = 0; e < 2; ++e) {
        if (!CSharedRecords::read(in, m_property[e]))
            return false;
        std::uint8_t release = 0;
        std::int32_t zone = 0;
        in >> release >> zone >> m_zonePercent[e] >> m_zoneWidth[e];
        // Bad values mark the stream as failed instead of returning at once; the final in.good()
        // then reports the failure.
        if (release > edAll || zone < eezNone || zone >= eezCount || !std::isfinite(m_zonePercent[e])
            || !std::isfinite(m_zoneWidth[e]))
            in.setFailed();
        m_release[e] = release & edAll;
        // A code from a failed stream is not kept, so the type stays a valid index into
        // EndZoneName.
        m_zoneType[e] = in ? zone : eezNone;
        for (int r = 0; r < 2; ++r) {
            bool has = false;
            in >> has;
            // Clears a connection left from earlier use of this object when the file has none for
            // this slot.
            m_semi[e][r].reset();
            if (has) {
                CSemiRigidConnection c;
                if (!c.read(in))
                    return false;
                m_semi[e][r] = c;
            }
        }
    }
    std::int32_t taper = 0, framing = 0;
    in >> m_rigidLink >> m_dragStrut >> taper >> m_taperStart >> m_taperEnd >> m_offsetY >> m_offsetZ >> framing;
    if (taper < etNone || taper >= etCount || !std::isfinite(m_taperStart) || !std::isfinite(m_taperEnd)
        || !std::isfinite(m_offsetY) || !std::isfinite(m_offsetZ))
        in.setFailed();
    m_taperType = in ? taper : etNone;
    m_framing = framing;
    // Version 1 data has no sub-nodes, so the list is emptied first and filled only from version 2
    // on.
    m_subNodes.clear();
    if (version >= 2)
        m_subNodes.read(in);
    return in.good();
}
