#include "QMTCore/Drawing.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>

namespace {

constexpr double kPi = 3.14159265358979323846;

QString fromDxfText(const std::string& s)
{
    // Newer drawings are UTF-8, older ones use the Windows code page (close to Latin-1).
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(s.data(), qsizetype(s.size())));
    if (utf8.hasError())
        text = QString::fromLatin1(s.data(), qsizetype(s.size()));
    return text;
}

// One line of the contents, without its end (LF or CR LF) and without surrounding blanks.
QByteArrayView trimmed(QByteArrayView line)
{
    while (!line.isEmpty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.chop(1);
    while (!line.isEmpty() && (line.front() == ' ' || line.front() == '\t'))
        line = line.sliced(1);
    return line;
}

bool isInteger(QByteArrayView text, long* value)
{
    if (text.isEmpty())
        return false;
    const char* first = text.data();
    const char* last = first + text.size();
    if (*first == '+')
        ++first;
    long v = 0;
    const auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || end != last)
        return false;
    *value = v;
    return true;
}

bool isFiniteNumber(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    const char* first = text.data();
    const char* last = first + text.size();
    if (*first == '+')
        ++first;
    double v = 0;
    const auto [end, ec] = std::from_chars(first, last, v);
    return ec == std::errc() && end == last && std::isfinite(v);
}

// Group codes whose values are real numbers (coordinates, sizes, angles) and 16- or 32-bit
// integers: a value of those that is not a number means a damaged file.
bool isRealCode(long code)
{
    return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239)
        || (code >= 1010 && code <= 1059);
}
bool isIntegerCode(long code)
{
    return (code >= 60 && code <= 99) || (code >= 170 && code <= 179) || (code >= 270 && code <= 289);
}

// The longest line dxflib reads (its line buffer less the terminating byte); a longer one would
// stop its reading without an end.
constexpr qsizetype kMaxDxfLine = DL_DXF_MAXLINE - 2;

// The group codes whose values size the arrays dxflib allocates for an entity: LWPOLYLINE
// vertices, LEADER vertices, SPLINE knots, control points and fit points.
bool isSizingCode(QByteArrayView entity, long code)
{
    if (entity == "LWPOLYLINE")
        return code == 90;
    if (entity == "LEADER")
        return code == 76;
    if (entity == "SPLINE")
        return code == 72 || code == 73 || code == 74;
    return false;
}

// Checks that the contents are a whole ASCII DXF drawing: group codes and values in pairs, every
// code a number, every numeric value a number, sections opened and closed, and the EOF marker at
// the end; every count of vertices, knots or points no more than the entity has group values for
// (each of them takes at least one). Answers the reason when they are not, else an empty text.
// Text values longer than dxflib's line are listed in longLines (the offsets of their ends) to be
// cut to that length.
QString checkDxfText(const QByteArray& contents, std::vector<std::pair<qsizetype, qsizetype>>* longLines)
{
    if (contents.trimmed().isEmpty())
        return QStringLiteral("The file is empty.");
    if (contents.startsWith("AutoCAD Binary DXF"))
        return QStringLiteral("It is a binary DXF file; only ASCII DXF drawings can be imported. Save the drawing "
                              "as an ASCII DXF file and import that.");
    if (contents.contains('\0'))
        return QStringLiteral("It holds binary data; it is not an ASCII DXF drawing.");

    const char* data = contents.constData();
    const qsizetype size = contents.size();
    qsizetype pos = 0;
    qsizetype lineNumber = 0;
    auto nextLine = [&](QByteArrayView* line) {
        if (pos >= size)
            return false;
        const char* end = static_cast<const char*>(std::memchr(data + pos, '\n', size_t(size - pos)));
        const qsizetype stop = end ? end - data : size;
        *line = QByteArrayView(data + pos, stop - pos);
        pos = stop + 1;
        ++lineNumber;
        return true;
    };

    bool sawSection = false;
    bool inSection = false;
    bool sawEof = false;
    QByteArrayView codeLine, value;
    // The entity being read, its largest count so far (with its line and code) and the group
    // values it has after that count.
    QByteArrayView entity;
    long largestCount = 0, countCode = 0;
    qsizetype countLine = 0, valuesAfterCount = 0;
    const auto checkCount = [&]() -> QString {
        if (largestCount > valuesAfterCount)
            return QStringLiteral("Line %1: the %2 claims %3 items under group code %4 but has only %5 values after "
                                  "it; the file is damaged.")
                .arg(countLine)
                .arg(QString::fromLatin1(entity))
                .arg(largestCount)
                .arg(countCode)
                .arg(valuesAfterCount);
        return {};
    };
    while (nextLine(&codeLine)) {
        if (codeLine.size() > kMaxDxfLine)
            return QStringLiteral("Line %1 is %2 characters long: it is not a DXF group code; the file is damaged.")
                .arg(lineNumber)
                .arg(codeLine.size());
        const QByteArrayView code = trimmed(codeLine);
        if (sawEof) {
            if (!code.isEmpty())
                return QStringLiteral("Line %1: the drawing goes on after its end-of-file marker.").arg(lineNumber);
            continue;
        }
        if (code.isEmpty() && pos >= size)
            break;
        long groupCode = 0;
        if (!isInteger(code, &groupCode) || groupCode < -5 || groupCode > 1071)
            return QStringLiteral("Line %1: '%2' is not a DXF group code; the file is not a DXF drawing or it is "
                                  "damaged.")
                .arg(lineNumber)
                .arg(QString::fromLatin1(code.first(std::min<qsizetype>(code.size(), 40))));
        if (!nextLine(&value))
            return QStringLiteral("The drawing ends in the middle of line %1; the file is truncated.").arg(lineNumber);
        const QByteArrayView v = trimmed(value);
        const bool numeric = isRealCode(groupCode) || isIntegerCode(groupCode);
        if (value.size() > kMaxDxfLine) {
            // A text longer than a line can be (a name, a note) is cut; a number that long is none.
            if (numeric || !longLines)
                return QStringLiteral("Line %1 is %2 characters long; the file is damaged.")
                    .arg(lineNumber)
                    .arg(value.size());
            longLines->emplace_back(value.data() - data, value.data() - data + value.size());
        }
        if (isRealCode(groupCode) && !isFiniteNumber(v))
            return QStringLiteral("Line %1: '%2' is not a number.")
                .arg(lineNumber)
                .arg(QString::fromLatin1(v.first(std::min<qsizetype>(v.size(), 40))));
        long integer = 0;
        if (isIntegerCode(groupCode) && !isInteger(v, &integer))
            return QStringLiteral("Line %1: '%2' is not a whole number.")
                .arg(lineNumber)
                .arg(QString::fromLatin1(v.first(std::min<qsizetype>(v.size(), 40))));
        if (groupCode != 0) {
            ++valuesAfterCount;
            if (isSizingCode(entity, groupCode) && integer > largestCount) {
                largestCount = integer;
                countCode = groupCode;
                countLine = lineNumber;
                valuesAfterCount = 0;
            }
            continue;
        }
        if (const QString error = checkCount(); !error.isEmpty())
            return error;
        entity = v;
        largestCount = 0;
        valuesAfterCount = 0;
        if (v == "SECTION") {
            if (inSection)
                return QStringLiteral("Line %1: a section begins before the one above it has ended; the file is "
                                      "damaged.")
                    .arg(lineNumber);
            sawSection = inSection = true;
        } else if (v == "ENDSEC") {
            inSection = false;
        } else if (v == "EOF") {
            if (inSection)
                return QStringLiteral("Line %1: the drawing ends inside a section; the file is damaged.")
                    .arg(lineNumber);
            sawEof = true;
        }
    }
    if (const QString error = checkCount(); !error.isEmpty())
        return error;
    if (!sawSection)
        return QStringLiteral("It holds no DXF sections; it is not a DXF drawing.");
    if (!sawEof)
        return QStringLiteral("The drawing ends before its end-of-file marker; the file is truncated.");
    return {};
}

} // namespace

CPoint3D CDrawing::Arc::pointAt(double t) const
{
    return centre + axisX * (radius * std::cos(t)) + axisY * (radius * std::sin(t));
}

std::vector<CPoint3D> CDrawing::Polyline::arcPoints(size_t i, int divisions) const
{
    std::vector<CPoint3D> points;
    if (i >= vertices.size() || i >= bulges.size() || std::fabs(bulges[i]) < 1e-9 || divisions < 2)
        return points;
    const CPoint3D& from = vertices[i];
    const CPoint3D& to = vertices[(i + 1) % vertices.size()];
    const CVector3D chord = to - from;
    const double c = chord.length();
    if (c < 1e-12)
        return points;
    const double angle = 4 * std::atan(bulges[i]);
    const CVector3D n = normal.normalized();
    // The centre lies off the middle of the chord, to its left for an arc counter-clockwise.
    const CVector3D left = n.cross(chord * (1 / c));
    const CPoint3D centre = from.midpoint(to) + left * (c / 2 / std::tan(angle / 2));
    const CVector3D start = from - centre;
    const double r = start.length();
    const CVector3D ax = start * (1 / r);
    const CVector3D ay = n.cross(ax);
    for (int k = 1; k < divisions; ++k) {
        const double t = angle * k / divisions;
        points.push_back(centre + ax * (r * std::cos(t)) + ay * (r * std::sin(t)));
    }
    return points;
}

CPoint3D CDrawing::Ellipse::pointAt(double t) const
{
    return centre + major * std::cos(t) + minor * std::sin(t);
}

void CDrawing::ocsAxes(const CVector3D& normal, CVector3D& axisX, CVector3D& axisY)
{
    CVector3D n = normal;
    if (n.length() < 1e-12)
        n = CVector3D(0, 0, 1);
    n = n.normalized();
    // The arbitrary axis rule: near the world Z axis the object X axis is world Y cross N, else Z
    // cross N.
    if (std::fabs(n.x) < 1.0 / 64 && std::fabs(n.y) < 1.0 / 64)
        axisX = CVector3D(0, 1, 0).cross(n).normalized();
    else
        axisX = CVector3D(0, 0, 1).cross(n).normalized();
    axisY = n.cross(axisX).normalized();
}

CPoint3D CDrawing::toWorld(const CPoint3D& ocs, const CVector3D& normal)
{
    if (std::fabs(normal.x) < 1e-12 && std::fabs(normal.y) < 1e-12 && normal.z > 0)
        return ocs;
    CVector3D ax, ay;
    ocsAxes(normal, ax, ay);
    const CVector3D n = normal.normalized();
    return CPoint3D(0, 0, 0) + ax * ocs.x + ay * ocs.y + n * ocs.z;
}

// The dxflib side: collects the entities of model and paper space into the drawing.
class CDrawingReader : public DL_CreationAdapter
{
public:
    explicit CDrawingReader(CDrawing& drawing) : m_drawing(drawing) {}

    void addLayer(const DL_LayerData& data) override { m_drawing.layerIndex(layerName(data.name)); }
    void addBlock(const DL_BlockData&) override
    {
        endPolyline();
        ++m_blockDepth;
    }
    void endBlock() override
    {
        endPolyline();
        if (m_blockDepth > 0)
            --m_blockDepth;
    }
    void addPoint(const DL_PointData& d) override
    {
        if (!take())
            return;
        CDrawing::Point p;
        place(p);
        p.at = CPoint3D(d.x, d.y, d.z);
        m_drawing.m_points.push_back(p);
    }
    void addLine(const DL_LineData& d) override
    {
        if (!take())
            return;
        CDrawing::Line l;
        place(l);
        l.from = CPoint3D(d.x1, d.y1, d.z1);
        l.to = CPoint3D(d.x2, d.y2, d.z2);
        m_drawing.m_lines.push_back(l);
    }
    void addPolyline(const DL_PolylineData& d) override
    {
        if (!take())
            return;
        // Polygon and polyface meshes are surfaces, not chains of lines.
        if (d.flags & (16 | 64)) {
            ++m_drawing.m_ignored;
            return;
        }
        CDrawing::Polyline p;
        place(p);
        p.closed = (d.flags & 1) != 0;
        p.normal = normal();
        m_drawing.m_polylines.push_back(p);
        m_polyline = true;
        m_polyline3D = (d.flags & 8) != 0;
        m_elevation = d.elevation;
        m_normal = normal();
    }
    void addVertex(const DL_VertexData& d) override
    {
        if (!m_polyline || m_blockDepth > 0)
            return;
        // A 3-D polyline's vertices are world points; a 2-D one's lie in its plane at its elevation.
        const CPoint3D p =
            m_polyline3D ? CPoint3D(d.x, d.y, d.z) : CDrawing::toWorld(CPoint3D(d.x, d.y, m_elevation + d.z), m_normal);
        CDrawing::Polyline& polyline = m_drawing.m_polylines.back();
        polyline.vertices.push_back(p);
        polyline.bulges.push_back(m_polyline3D || !std::isfinite(d.bulge) ? 0.0 : d.bulge);
    }
    void endSequence() override { endPolyline(); }
    void addArc(const DL_ArcData& d) override
    {
        if (!take())
            return;
        CDrawing::Arc a = arc(d.cx, d.cy, d.cz, d.radius);
        a.start = d.angle1 * kPi / 180;
        a.end = d.angle2 * kPi / 180;
        while (a.end <= a.start)
            a.end += 2 * kPi;
        m_drawing.m_arcs.push_back(a);
    }
    void addCircle(const DL_CircleData& d) override
    {
        if (!take())
            return;
        CDrawing::Arc c = arc(d.cx, d.cy, d.cz, d.radius);
        c.start = 0;
        c.end = 2 * kPi;
        m_drawing.m_circles.push_back(c);
    }
    void addEllipse(const DL_EllipseData& d) override
    {
        if (!take())
            return;
        CDrawing::Ellipse e;
        place(e);
        e.centre = CPoint3D(d.cx, d.cy, d.cz);
        e.major = CVector3D(d.mx, d.my, d.mz);
        const CVector3D n = normal().normalized();
        e.minor = n.cross(e.major) * d.ratio;
        e.start = d.angle1;
        e.end = d.angle2;
        while (e.end <= e.start)
            e.end += 2 * kPi;
        m_drawing.m_ellipses.push_back(e);
    }
    void addSolid(const DL_SolidData& d) override
    {
        // A solid's corners come in the order 1, 2, 4, 3 round its edge, in its own plane.
        face(d, {0, 1, 3, 2}, normal(), m_drawing.m_solids);
    }
    void add3dFace(const DL_3dFaceData& d) override { face(d, {0, 1, 2, 3}, CVector3D(0, 0, 1), m_drawing.m_faces); }
    // Kinds that are not read.
    void addText(const DL_TextData&) override { skipText(); }
    void addMText(const DL_MTextData&) override { skipText(); }
    void addInsert(const DL_InsertData&) override { skip(); }
    void addTrace(const DL_TraceData&) override { skip(); }
    void addSpline(const DL_SplineData&) override { skip(); }
    void addXLine(const DL_XLineData&) override { skip(); }
    void addRay(const DL_RayData&) override { skip(); }
    void addHatch(const DL_HatchData&) override { skip(); }
    void addImage(const DL_ImageData&) override { skip(); }
    void addLeader(const DL_LeaderData&) override { skip(); }
    void addDimAlign(const DL_DimensionData&, const DL_DimAlignedData&) override { skip(); }
    void addDimLinear(const DL_DimensionData&, const DL_DimLinearData&) override { skip(); }
    void addDimRadial(const DL_DimensionData&, const DL_DimRadialData&) override { skip(); }
    void addDimDiametric(const DL_DimensionData&, const DL_DimDiametricData&) override { skip(); }
    void addDimAngular(const DL_DimensionData&, const DL_DimAngular2LData&) override { skip(); }
    void addDimAngular3P(const DL_DimensionData&, const DL_DimAngular3PData&) override { skip(); }
    void addDimOrdinate(const DL_DimensionData&, const DL_DimOrdinateData&) override { skip(); }

private:
    static QString layerName(const std::string& name) { return name.empty() ? QStringLiteral("0") : fromDxfText(name); }

    // An entity of a kind that is read: false when it lies in a block definition.
    bool take()
    {
        endPolyline();
        return m_blockDepth == 0;
    }
    void skip()
    {
        endPolyline();
        if (m_blockDepth == 0)
            ++m_drawing.m_ignored;
    }
    void skipText()
    {
        endPolyline();
        if (m_blockDepth == 0) {
            ++m_drawing.m_ignored;
            ++m_drawing.m_texts;
        }
    }
    void endPolyline() { m_polyline = false; }
    void place(CDrawing::Placement& p)
    {
        const DL_Attributes a = getAttributes();
        p.layer = m_drawing.layerIndex(layerName(a.getLayer()));
        p.paperSpace = a.isInPaperSpace();
    }
    CVector3D normal()
    {
        const double* d = getExtrusion()->getDirection();
        CVector3D n(d[0], d[1], d[2]);
        return n.length() < 1e-12 ? CVector3D(0, 0, 1) : n;
    }
    CDrawing::Arc arc(double cx, double cy, double cz, double radius)
    {
        CDrawing::Arc a;
        place(a);
        const CVector3D n = normal();
        a.centre = CDrawing::toWorld(CPoint3D(cx, cy, cz), n);
        CDrawing::ocsAxes(n, a.axisX, a.axisY);
        a.radius = radius;
        return a;
    }
    // A face of four corners in the order given (a triangle repeats its third corner as its
    // fourth), in the plane of the normal.
    void face(const DL_TraceData& d, std::initializer_list<int> order, const CVector3D& normal,
              std::vector<CDrawing::Face>& into)
    {
        if (!take())
            return;
        CDrawing::Face f;
        place(f);
        for (int k : order)
            f.corners.push_back(CDrawing::toWorld(CPoint3D(d.x[k], d.y[k], d.z[k]), normal));
        if (f.corners[3] == f.corners[2] || f.corners[3] == f.corners[0])
            f.corners.pop_back();
        into.push_back(f);
    }

    CDrawing& m_drawing;
    int m_blockDepth = 0;
    bool m_polyline = false;
    bool m_polyline3D = false;
    double m_elevation = 0;
    CVector3D m_normal{0, 0, 1};
};

CDrawing::CDrawing() = default;
CDrawing::~CDrawing() = default;

CDrawing* CDrawing::Create()
{
    return new CDrawing;
}

void CDrawing::clear()
{
    m_layers.clear();
    m_points.clear();
    m_lines.clear();
    m_polylines.clear();
    m_arcs.clear();
    m_circles.clear();
    m_ellipses.clear();
    m_solids.clear();
    m_faces.clear();
    m_ignored = 0;
    m_texts = 0;
}

int CDrawing::layerIndex(const QString& name)
{
    const int i = int(m_layers.indexOf(name));
    if (i >= 0)
        return i;
    m_layers.append(name);
    return int(m_layers.size()) - 1;
}

bool CDrawing::LoadDXFFile(const QString& path)
{
    clear();
    m_error.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("'%1' could not be read: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    const QByteArray contents = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_error = QStringLiteral("'%1' could not be read: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return loadDXF(contents);
}

bool CDrawing::loadDXF(const QByteArray& contents)
{
    clear();
    std::vector<std::pair<qsizetype, qsizetype>> longLines;
    m_error = checkDxfText(contents, &longLines);
    if (!m_error.isEmpty())
        return false;
    // Texts too long for a line are cut to the longest line dxflib reads.
    std::string text;
    text.reserve(size_t(contents.size()));
    qsizetype from = 0;
    for (const auto& [start, end] : longLines) {
        text.append(contents.constData() + from, size_t(start + kMaxDxfLine - from));
        from = end;
    }
    text.append(contents.constData() + from, size_t(contents.size() - from));
    std::istringstream stream(std::move(text));
    stream.imbue(std::locale::classic());
    CDrawingReader reader(*this);
    DL_Dxf dxf;
    if (!dxf.in(stream, &reader)) {
        clear();
        m_error = QStringLiteral("The drawing could not be read.");
        return false;
    }
    return true;
}
