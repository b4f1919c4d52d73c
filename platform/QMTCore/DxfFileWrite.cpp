/*
 * Gathers points, lines, solids, 3D faces and texts in memory and writes them as an ASCII DXF file
 * through a new file that is read back before it replaces the target. Create opens that new file,
 * the shape methods append entities through add, and Close builds the whole text, writes it and
 * commits it. An entity holds an index into m_layers and a kind from 0 to 4, which picks its
 * counter, its case in text() and its place in checkWritten's arrays. Create has to come first,
 * because it discards anything gathered before it.
 */
#include "QMTCore/DxfFileWrite.h"

#include "QMTCore/Drawing.h"
#include "QMTCore/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// Names and texts in the Windows code page where they fit (what readers of this version expect),
// else UTF-8.
std::string toDxfText(const QString& text)
{
    // One character past 255 turns the whole text to UTF-8, since a value cannot mix the two: "é"
    // alone is the single byte E9, but beside a Greek letter it takes two bytes.
    const bool latin1 = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 256; });
    const QByteArray bytes = latin1 ? text.toLatin1() : text.toUtf8();
    std::string s(bytes.constData(), size_t(bytes.size()));
    // A line break would end the value early.
    std::replace(s.begin(), s.end(), '\n', ' ');
    // Each break character becomes one space, so a CR LF pair leaves two.
    std::replace(s.begin(), s.end(), '\r', ' ');
    return s;
}

// dxflib's writer made to write into memory: dxflib puts out every group through these calls, and
// its own file writer would end every line with a flush of its file. The file it opens is never
// written.
class CDxfTextWriter : public DL_WriterA
{
public:
    CDxfTextWriter() : DL_WriterA("/dev/null", DL_Codes::AC1015) {}

    void dxfReal(int gc, double value) const override
    {
        // The overrides are const like the dxflib methods they replace, which is why m_text is
        // mutable.
        code(gc);
        // The shortest figures that read back as the same number, always with a decimal point.
        char buffer[400];
        // Fixed notation of a double can run past 300 characters, for which the buffer has room.
        // The test against 0 also turns -0.0 into plain 0.
        const auto [end, ec] =
            std::to_chars(buffer, buffer + sizeof buffer, value == 0 ? 0.0 : value, std::chars_format::fixed);
        const std::string_view text(buffer, ec == std::errc() ? size_t(end - buffer) : 0);
        m_text += text;
        // A whole number comes out of to_chars without a point, so 25 is written as 25.0, while
        // 0.1 stays as it is.
        if (text.find('.') == std::string_view::npos)
            m_text += ".0";
        m_text += '\n';
    }
    void dxfInt(int gc, int value) const override
    {
        code(gc);
        m_text += std::to_string(value);
        m_text += '\n';
    }
    void dxfHex(int gc, int value) const override
    {
        code(gc);
        char buffer[16];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, unsigned(value), 16);
        // to_chars gives lower-case digits; 255 comes as ff and is written as FF.
        for (char* c = buffer; c < end; ++c)
            m_text += char(std::toupper(static_cast<unsigned char>(*c)));
        m_text += '\n';
    }
    // A null pointer is written as an empty value, so the group code still has its value line and
    // the pairs after it stay in step.
    void dxfString(int gc, const char* value) const override { dxfString(gc, std::string(value ? value : "")); }
    void dxfString(int gc, const std::string& value) const override
    {
        code(gc);
        m_text += value;
        m_text += '\n';
    }

    const std::string& text() const { return m_text; }

private:
    // Group codes right-aligned in three places, as drawing programs write them.
    void code(int gc) const
    {
        // Code 0 is written as two spaces and 0, code 70 as one space and 70, and code 100 with no
        // space.
        if (gc < 10)
            m_text += "  ";
        else if (gc < 100)
            m_text += ' ';
        m_text += std::to_string(gc);
        m_text += '\n';
    }
    mutable std::string m_text;
};

} // namespace

CDxfFileWrite::CDxfFileWrite() = default;
CDxfFileWrite::~CDxfFileWrite() = default;

bool CDxfFileWrite::Create(const QString& path, bool overwrite)
{
    // Runs before any check, so even a refused Create ends the drawing in progress.
    abandon();
    m_error.clear();
    m_path = path;
    if (!overwrite && QFileInfo::exists(path)) {
        m_error = QStringLiteral("'%1' exists already.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    // The new file beside the target is made now, so a target that cannot be replaced is known
    // before anything is gathered.
    m_file = std::make_unique<CSafeFile>(path);
    if (!m_file->open()) {
        m_error = m_file->errorString();
        m_file.reset();
        return false;
    }
    return true;
}

// Drops the unfinished file and everything gathered for it. The unit from setUnitInches is kept
// for the next drawing.
void CDxfFileWrite::abandon()
{
    if (m_file)
        m_file->abandon();
    m_file.reset();
    m_entities.clear();
    m_layers.clear();
    std::fill(std::begin(m_counts), std::end(m_counts), 0);
}

// Finds or adds the layer; a blank name means layer "0". Names are only appended while a drawing
// is gathered, so the indexes stored in entities stay valid.
int CDxfFileWrite::layerIndex(const QString& name)
{
    const QString layer = name.trimmed().isEmpty() ? QStringLiteral("0") : name.trimmed();
    const int i = int(m_layers.indexOf(layer));
    if (i >= 0)
        return i;
    m_layers.append(layer);
    return int(m_layers.size()) - 1;
}

// Every shape passes through here, which keeps m_counts equal to the entities held; checkWritten
// relies on that. The kind must be 0 to 4, as it indexes m_counts.
void CDxfFileWrite::add(int kind, std::initializer_list<CPoint3D> points, const QString& layer)
{
    Entity e;
    e.kind = kind;
    e.layer = layerIndex(layer);
    e.corners = int(std::min<size_t>(points.size(), 4));
    std::copy_n(points.begin(), e.corners, e.p);
    m_entities.push_back(std::move(e));
    ++m_counts[kind];
}

void CDxfFileWrite::point(const CPoint3D& at, const QString& layer)
{
    add(0, {at}, layer);
}

void CDxfFileWrite::line(const CPoint3D& from, const CPoint3D& to, const QString& layer)
{
    add(1, {from, to}, layer);
}

void CDxfFileWrite::solid(const std::vector<CPoint3D>& corners, const QString& layer)
{
    // Fewer than three corners add nothing and count nothing. A triangle repeats its third corner
    // as the fourth, and corners past the fourth are not used.
    if (corners.size() >= 3)
        add(2, {corners[0], corners[1], corners[2], corners[corners.size() > 3 ? 3 : 2]}, layer);
}

void CDxfFileWrite::face(const std::vector<CPoint3D>& corners, const QString& layer)
{
    if (corners.size() >= 3)
        add(3, {corners[0], corners[1], corners[2], corners[corners.size() > 3 ? 3 : 2]}, layer);
}

void CDxfFileWrite::text(const CPoint3D& at, double height, const QString& text, const QString& layer)
{
    add(4, {at}, layer);
    // add has just appended this entity, so back() is the one to complete. A height that is zero,
    // negative or not a number becomes 1.
    m_entities.back().height = height > 0 ? height : 1.0;
    m_entities.back().text = text;
}

// Takes the length of one drawing unit in inches, 1/25.4 for millimetres. It is read when the text
// is built, so it may be set at any time before Close.
void CDxfFileWrite::setUnitInches(double inches)
{
    m_unitInches = inches;
}

int CDxfFileWrite::unitCode(double inches, bool* metric)
{
    // The header's codes of the units a length unit list offers, with their lengths in inches.
    static const struct
    {
        int code;
        double inches;
        bool metric;
    } units[] = {{1, 1.0, false},         {2, 12.0, false},         {10, 36.0, false},
                 {3, 63360.0, false},     {4, 1.0 / 25.4, true},    {5, 1.0 / 2.54, true},
                 {14, 10.0 / 25.4, true}, {6, 1000.0 / 25.4, true}, {7, 1.0e6 / 25.4, true}};
    for (const auto& u : units)
        if (std::fabs(inches - u.inches) <= 1e-9 * u.inches) {
            if (metric)
                *metric = u.metric;
            return u.code;
        }
    if (metric)
        *metric = false;
    return 0;
}

std::string CDxfFileWrite::text() const
{
    DL_Dxf dxf;
    const auto dw = std::make_unique<CDxfTextWriter>();
    std::vector<std::string> layers;
    // Keeps the order of m_layers, so an entity's layer index fits this list as well.
    for (const QString& name : m_layers)
        layers.push_back(toDxfText(name));

    dxf.writeHeader(*dw);
    bool metric = false;
    const int units = unitCode(m_unitInches, &metric);
    // writeHeader leaves the header section open, so these variables have to come before
    // sectionEnd. Each is a name under group 9 followed by its value.
    dw->dxfString(9, "$INSUNITS");
    dw->dxfInt(70, units);
    dw->dxfString(9, "$MEASUREMENT");
    dw->dxfInt(70, metric ? 1 : 0);
    dw->sectionEnd();
    dw->sectionTables();
    dxf.writeVPort(*dw);
    dw->tableLinetypes(3);
    dxf.writeLinetype(*dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(*dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    dw->tableEnd();
    const bool hasZero = std::find(layers.begin(), layers.end(), std::string("0")) != layers.end();
    // The count includes layer "0", which is added below when no entity uses it: two other layers
    // give 3.
    dw->tableLayers(int(layers.size()) + (hasZero ? 0 : 1));
    const DL_Attributes layerLook(std::string(), DL_Codes::black, 100, "CONTINUOUS", 1.0);
    if (!hasZero)
        dxf.writeLayer(*dw, DL_LayerData("0", 0), layerLook);
    // Each layer its own colour, so the kinds stand apart in a drawing program.
    int colour = 1;
    for (const std::string& name : layers) {
        DL_Attributes look = layerLook;
        look.setColor(colour);
        // Runs from 1 to 6 and starts again, so the seventh layer has the colour of the first.
        colour = colour % 6 + 1;
        dxf.writeLayer(*dw, DL_LayerData(name, 0), look);
    }
    dw->tableEnd();
    dw->tableStyle(1);
    dxf.writeStyle(*dw, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
    dw->tableEnd();
    dxf.writeView(*dw);
    dxf.writeUcs(*dw);
    dw->tableAppid(1);
    dxf.writeAppid(*dw, "ACAD");
    dw->tableEnd();
    dxf.writeDimStyle(*dw, 1, 1, 1, 1, 1);
    dxf.writeBlockRecord(*dw);
    // Closes the table that writeBlockRecord leaves open; writeVPort, writeView, writeUcs and
    // writeDimStyle end their own.
    dw->tableEnd();
    dw->sectionEnd();
    dw->sectionBlocks();
    dxf.writeBlock(*dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(*dw, "*Model_Space");
    dxf.writeBlock(*dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(*dw, "*Paper_Space");
    dxf.writeBlock(*dw, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(*dw, "*Paper_Space0");
    dw->sectionEnd();

    dw->sectionEntities();
    for (const Entity& e : m_entities) {
        // Colour 256 and width -1 mean "by layer", so an entity takes its look from the layer
        // table.
        const DL_Attributes look(layers[size_t(e.layer)], 256, -1, "BYLAYER", 1.0);
        const CPoint3D* p = e.p;
        switch (e.kind) {
        case 0:
            dxf.writePoint(*dw, DL_PointData(p[0].x, p[0].y, p[0].z), look);
            break;
        case 1:
            dxf.writeLine(*dw, DL_LineData(p[0].x, p[0].y, p[0].z, p[1].x, p[1].y, p[1].z), look);
            break;
        case 2: {
            // A solid's corners go 1, 2, 4, 3 round its edge; a triangle repeats its third.
            const CPoint3D& c3 = e.corners == 4 ? p[3] : p[2];
            dxf.writeSolid(
                *dw,
                DL_SolidData(p[0].x, p[0].y, p[0].z, p[1].x, p[1].y, p[1].z, c3.x, c3.y, c3.z, p[2].x, p[2].y, p[2].z),
                look);
            break;
        }
        case 3: {
            // Unlike a solid, a 3D face lists its corners in the order they go round, so nothing
            // is exchanged.
            const CPoint3D& c4 = e.corners == 4 ? p[3] : p[2];
            dxf.write3dFace(
                *dw,
                DL_3dFaceData(p[0].x, p[0].y, p[0].z, p[1].x, p[1].y, p[1].z, p[2].x, p[2].y, p[2].z, c4.x, c4.y, c4.z),
                look);
            break;
        }
        case 4:
            dxf.writeText(*dw,
                          DL_TextData(p[0].x, p[0].y, p[0].z, p[0].x, p[0].y, p[0].z, e.height, 1.0, 0, 0, 0,
                                      toDxfText(e.text), "Standard", 0.0),
                          look);
            break;
        default:
            break;
        }
    }
    dw->sectionEnd();
    dxf.writeObjects(*dw);
    dxf.writeObjectsEnd(*dw);
    dw->dxfEOF();
    return dw->text();
}

// Reads the file back and compares the number of entities of each kind and the layer names, not
// the coordinates. Returns the first difference found, or an empty string when there is none.
QString CDxfFileWrite::checkWritten(const QString& path) const
{
    CDrawing back;
    if (!back.LoadDXFFile(path))
        return QStringLiteral("the file written cannot be read back (%1)").arg(back.errorString());
    // The order follows the kind numbers given to add, as do the names below. CDrawing only counts
    // texts, hence texts() instead of a list.
    const int found[5] = {int(back.points().size()), int(back.lines().size()), int(back.solids().size()),
                          int(back.faces().size()), back.texts()};
    static const char* const kinds[5] = {"points", "lines", "solids", "3D faces", "texts"};
    for (int k = 0; k < 5; ++k)
        if (found[k] != m_counts[k])
            return QStringLiteral("the file written holds %1 %2 instead of %3")
                .arg(found[k])
                .arg(QLatin1String(kinds[k]))
                .arg(m_counts[k]);
    for (const QString& layer : m_layers)
        if (!back.layers().contains(layer))
            return QStringLiteral("the file written lacks the layer '%1'").arg(layer);
    return {};
}

bool CDxfFileWrite::Close()
{
    m_error.clear();
    if (!m_file) {
        m_error = QStringLiteral("No drawing was started.");
        return false;
    }
    // The drawing goes to the new file beside the target, which is read back before it replaces
    // the target.
    const std::string contents = text();
    // commit runs only if the write succeeded, and is handed checkWritten to judge the new file
    // by.
    const bool ok = m_file->writeAt(0, contents.data(), std::int64_t(contents.size()))
        && m_file->commit(std::int64_t(contents.size()), [this](const QString& path) { return checkWritten(path); });
    // The reason has to be copied before m_file is released.
    if (!ok)
        m_error = m_file->errorString();
    m_file.reset();
    // The entities go even after a failure, so another attempt starts again from Create. Layers
    // and counts stay until Create or abandon clears them.
    m_entities.clear();
    return ok;
}
