/*
 * Turns the model into tab-separated text sections for a spreadsheet, and takes such text apart
 * again. On the way out, BuildExchangeText runs one writer per kind of object, each producing a
 * tag line, a header line and rows, and PutExchangeText hands the text to the clipboard. On the
 * way in, GetExchangeText fetches it, CutExchangeSection isolates one tagged section,
 * SplitExchangeRows makes cells of it and ParseNumberCell reads the numbers. Both directions share
 * the tag table, and the clipboard behind them can be exchanged.
 */
#include "tools/ClipboardExchange.h"

#include "QMTCore/CoreMath.h"
#include "QMTData/Direction.h"
#include "QMTData/Material.h"
#include "QMTData/Member.h"
#include "QMTData/MemberLoad.h"
#include "QMTData/Model.h"
#include "QMTData/NodalLoad.h"
#include "QMTData/Node.h"
#include "QMTData/Planar.h"
#include "QMTData/PlanarLoad.h"
#include "QMTData/Property.h"
#include "QMTData/ServiceCase.h"
#include "QMTData/Shape.h"
#include "QMTData/Spring.h"

#include <QClipboard>
#include <QGuiApplication>

#include <charconv>
#include <cmath>

// Indexed by ETExchangeKind, so the order must follow that enum. The same strings mark where a
// section begins and ends on reading; changing one makes text exported earlier unreadable for that
// kind.
const char* const kExchangeTags[exKindCount] = {
    "[NODES]", "[MEMBERS]", "[PLATES]", "[SPRINGS]", "[NODAL LOADS]", "[MEMBER LOADS]", "[PLATE LOADS]",
};

// Also indexed by ETExchangeKind. The columns stand in the order in which the writers below emit
// their cells, so a column added here needs its cell there too.
const char* const kExchangeHeaders[exKindCount] = {
    "Name\tX\tY\tZ\tDX\tDY\tDZ\tRX\tRY\tRZ",
    "Name\tMaterial\tShape\tNode1\tNode2\tBeta\tFx1\tFy1\tFz1\tMx1\tMy1\tMz1\tFx2\tFy2\tFz2\tMx2\tMy2\tMz2",
    "Name\tMaterial\tThickness\tNode1\tNode2\tNode3\tNode4",
    "Name\tNode\tType\tX Comp\tY Comp\tZ Comp\tStiffness",
    "Node\tType\tDirection\tMagnitude\tCase",
    "Member\tType\tDirection\tMag 1\tMag 2\tStart at\tEnd at\tCase\t",
    "Plate\tPR1\tPR2\tPR3\tPR4\tCase\t",
};

namespace {

const QString kEol = QStringLiteral("\r\n");
const QChar kTab = QLatin1Char('\t');

QString number(const char* format, double value)
{
    return QString::asprintf(format, value);
}

// A coordinate as the shortest text that reads back as the same number. Six figures would do for
// a model laid out in inches, but a node of one laid out in metres would come back moved by more
// than the coordinate tolerance, and a text pasted back unchanged would move it.
QString coordinate(double value)
{
    char buffer[32];
    // Minus zero compares equal to 0 and is replaced by plain 0.0, so the cell reads "0" and not
    // "-0". The shortest form of a double takes at most 24 characters, so the buffer is large
    // enough.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value == 0 ? 0.0 : value);
    return ec == std::errc() ? QString::fromLatin1(buffer, qsizetype(end - buffer)) : number("%lg", value);
}

// A null node gives an empty cell, which keeps the later cells of the row in their columns.
QString nodeName(const CNode* n)
{
    return n ? n->name() : QString();
}

// A section: its tag, its header and its rows, each line ended.
class CSection
{
public:
    // Tag and header are written at once, so a kind with no objects still gets a section if its
    // writer builds this first. The load writers return before that point to leave an empty
    // section out.
    CSection(QString& text, ETExchangeKind kind) : m_text(text)
    {
        m_text += QLatin1String(kExchangeTags[kind]) + kEol;
        m_text += QLatin1String(kExchangeHeaders[kind]) + kEol;
    }
    // Ends the section with an empty line when the writer's scope closes, including after an early
    // exit.
    ~CSection() { m_text += kEol; }
    CSection(const CSection&) = delete;
    CSection& operator=(const CSection&) = delete;

    // A cell followed by a tab.
    CSection& operator<<(const QString& cell)
    {
        m_text += cell;
        m_text += kTab;
        return *this;
    }
    // The last cell of a row, without a tab.
    void last(const QString& cell) { m_text += cell; }
    void endRow() { m_text += kEol; }

private:
    // Refers to the caller's text, which must outlive the section.
    QString& m_text;
};

// Serves both a node's fixed directions and a member's end releases, so "1" means fixed in one
// section and released in the other.
const char* fixity(bool fixed)
{
    return fixed ? "1" : "0";
}

void writeNodes(QString& text, bool selectedOnly, int& rows, const std::function<void()>& step)
{
    CSection s(text, exNodes);
    // The model's indexes start at 1, and both the count and the lookup take selectedOnly; passing
    // different values would make the index mean another object.
    const int count = theModel.nodes(selectedOnly);
    for (int i = 1; i <= count; ++i) {
        const CNode* n = theModel.node(i, selectedOnly);
        s << n->name() << coordinate(n->x()) << coordinate(n->y()) << coordinate(n->z());
        for (int d = 0; d < 6; ++d)
            s << QLatin1String(fixity(n->isFixed(IntToETDir(d))));
        s.endRow();
        ++rows;
        step();
    }
}

// The material each object has: a database material by its path, which the import finds again,
// any other by its name.
QString materialCell(const CMaterial& material)
{
    // The database path is preferred over the name. A blank name becomes "Unknown", so the cell is
    // not left empty.
    const QString path = material.GetDBMaterialPath(true);
    if (!path.isEmpty())
        return path;
    const QString name = material.name().trimmed();
    return name.isEmpty() ? QStringLiteral("Unknown") : name;
}

QString memberShape(const CMember& m)
{
    // Rigid links are settled first, before the section is looked at. After that a database shape
    // gives its path, an unnamed standard section its dimensions, and anything else its name.
    if (m.isARigidLink())
        return QStringLiteral("Rigid Link");
    const CProperty& section = m.property(1);
    if (const ShapeDB::CShape* shape = section.GetDBShape())
        return shape->GetPath(true);
    // A standard section that was never named (a drawn member's) by its shape and dimensions.
    if (section.name().isEmpty() && section.type() == eptStandard)
        return StandardShapeCell(section);
    return section.name();
}

void writeMembers(QString& text, bool selectedOnly, int& rows, const std::function<void()>& step)
{
    CSection s(text, exMembers);
    const int count = theModel.elements(eeMember, selectedOnly);
    for (int i = 1; i <= count; ++i) {
        const auto* m = static_cast<const CMember*>(theModel.element(eeMember, i, selectedOnly));
        s << m->name() << materialCell(m->material()) << memberShape(*m) << nodeName(m->node(1))
          << nodeName(m->node(2));
        // Beta in degrees, the unit the import reads.
        s << number("%lg", m->property(1).beta() * 180.0 / M_PI);
        // Twelve cells, six directions at end 1 and then six at end 2, matching Fx1 to Mz2. With
        // the six cells before them a row has the header's 18 columns.
        for (int end = 1; end <= 2; ++end)
            for (int k = 0; k < 6; ++k)
                s << QLatin1String(fixity(m->isReleased(end, IntToETDir(k))));
        s.endRow();
        ++rows;
        step();
    }
}

void writePlates(QString& text, bool selectedOnly, int& rows, const std::function<void()>& step)
{
    CSection s(text, exPlates);
    const int count = theModel.elements(eePlanar, selectedOnly);
    for (int i = 1; i <= count; ++i) {
        const auto* p = static_cast<const CPlanar*>(theModel.element(eePlanar, i, selectedOnly));
        // Thickness has four decimals, so 0.375 is written as "0.3750". A plate without a fourth
        // node says "(none)" there, which marks a three-node plate explicitly.
        s << p->name() << materialCell(p->material()) << number("%.4f", p->thickness()) << nodeName(p->node(1))
          << nodeName(p->node(2)) << nodeName(p->node(3))
          << (p->node(4) ? p->node(4)->name() : QStringLiteral("(none)"));
        s.endRow();
        ++rows;
        step();
    }
}

void writeSprings(QString& text, bool selectedOnly, int& rows, const std::function<void()>& step)
{
    CSection s(text, exSprings);
    const int count = theModel.elements(eeSpring, selectedOnly);
    for (int i = 1; i <= count; ++i) {
        const auto* u = static_cast<const CSpring*>(theModel.element(eeSpring, i, selectedOnly));
        // T stands for a displacement spring and R for a rotational one; any other direction
        // leaves the cell empty but keeps its column.
        const char* kind = u->direction() == CSpring::displacement ? "T"
            : u->direction() == CSpring::rotational                ? "R"
                                                                   : "";
        s << u->name() << nodeName(u->node()) << QLatin1String(kind) << number("%lf", u->cosine(0))
          << number("%lf", u->cosine(1)) << number("%lf", u->cosine(2));
        // An infinite spring is written as a word, so its stiffness value is not exported. This
        // cell ends the row without a tab, unlike the rows of the other sections.
        s.last(u->isInfinite() ? QStringLiteral("Infinite") : number("%lf", u->stiffness()));
        s.endRow();
        ++rows;
        step();
    }
}

QString caseName(const CLoad& load)
{
    const CLoadCase* lc = load.loadCase();
    return lc ? lc->name() : QString();
}

void writeNodalLoads(QString& text, const CServiceCase& lc, bool selectedOnly, int& rows,
                     const std::function<void()>& step)
{
    // Tested before the section object exists, because its constructor already writes the tag and
    // header.
    const int count = lc.nodalLoads(selectedOnly);
    if (count == 0)
        return;
    CSection s(text, exNodalLoads);
    for (int i = 1; i <= count; ++i) {
        const CNodalLoad* load = lc.nodalLoad(i, selectedOnly);
        const char* type = load->type() == nlLoad ? "FORCE" : load->type() == nlSettlement ? "DISPLACEMENT" : "UNKNOWN";
        // A direction without a word comes back null, and the cell then says "UNKNOWN" instead of
        // building a string from null.
        const char* direction = ExchangeDirectionWord(load->direction());
        s << nodeName(load->node()) << QLatin1String(type) << QLatin1String(direction ? direction : "UNKNOWN")
          << number("%lf", load->magnitude(0)) << caseName(*load);
        s.endRow();
        ++rows;
        step();
    }
}

// Writes one row per load with a fixed set of number cells, whatever the load type. It takes the
// whole counts record, not just a row counter, because it also counts wind and ice loads.
void writeMemberLoads(QString& text, const CServiceCase& lc, bool selectedOnly, CExportCounts& counts,
                      const std::function<void()>& step)
{
    const int count = lc.elementLoads(eeMember, selectedOnly);
    if (count == 0)
        return;
    CSection s(text, exMemberLoads);
    const QString none = QStringLiteral("0.0");
    for (int i = 1; i <= count; ++i) {
        const auto* load = static_cast<const CMemberLoad*>(lc.elementLoad(eeMember, i, selectedOnly));
        const CMember* m = load->member();
        // The prefix tells the axes: L for local, P for global on the projected length, none for
        // plain global. A projected load in DY gives "PDY", a local one "LDY". A direction without
        // a word stays "-NA-", with no prefix.
        QString direction = QStringLiteral("-NA-");
        if (const char* word = ExchangeDirectionWord(load->direction()))
            direction = QLatin1String(!load->isGlobal()               ? "L"
                                          : load->onProjectedLength() ? "P"
                                                                      : "")
                + QLatin1String(word);
        auto mag = [&](int p) { return number("%lf", load->magnitude(p)); };
        auto off = [&](int p) { return number("%lf", load->offset(p)); };
        QString type;
        // The slots follow the header: Mag 1, Mag 2, Start at, End at. Those a load type does not
        // use stay "0.0", so the case name keeps its column.
        QString numbers[4] = {none, none, none, none};
        switch (load->type()) {
        case mlPoint:
            type = QStringLiteral("CONCENTRATED");
            numbers[0] = mag(0);
            // A point load has one position, which goes under Start at; End at stays "0.0".
            numbers[2] = off(0);
            break;
        case mlWind:
        case mlIce:
            // The text has no word for wind or ice, so these loads are written as uniform ones and
            // counted so that the caller can tell how many were converted.
            ++counts.windIceAsUniform;
            [[fallthrough]];
        case mlUniform:
            type = QStringLiteral("UNIFORM");
            numbers[0] = mag(0);
            // The single magnitude is repeated in both columns, so a uniform load of 2 reads as 2
            // at its start and 2 at its end.
            numbers[1] = mag(0);
            numbers[2] = off(0);
            numbers[3] = off(1);
            break;
        case mlLinear:
            type = QStringLiteral("LINEAR");
            numbers[0] = mag(0);
            numbers[1] = mag(1);
            numbers[2] = off(0);
            numbers[3] = off(1);
            break;
        case mlTempChange:
            type = QStringLiteral("TEMPERATURE");
            // Temperature changes and gradients have a magnitude only; their start and end stay
            // "0.0".
            numbers[0] = mag(0);
            break;
        case mlTempGradient:
            type = QStringLiteral("GRADIENT");
            numbers[0] = mag(0);
            break;
        default:
            type = QStringLiteral("UNKNOWN");
            break;
        }
        s << (m ? m->name() : QString()) << type << direction;
        for (const QString& n : numbers)
            s << n;
        s << caseName(*load);
        s.endRow();
        ++counts.rows[exMemberLoads];
        step();
    }
}

// A plate load has four magnitudes, PR1 to PR4, and all four are written even when they are zero,
// so that the case stays in the last column.
void writePlateLoads(QString& text, const CServiceCase& lc, bool selectedOnly, int& rows,
                     const std::function<void()>& step)
{
    const int count = lc.elementLoads(eePlanar, selectedOnly);
    if (count == 0)
        return;
    CSection s(text, exPlateLoads);
    for (int i = 1; i <= count; ++i) {
        const auto* load = static_cast<const CPlanarLoad*>(lc.elementLoad(eePlanar, i, selectedOnly));
        const CPlanar* p = load->planar();
        s << (p ? p->name() : QString());
        for (int k = 0; k < 4; ++k)
            s << number("%lf", load->magnitude(k));
        s << caseName(*load);
        s.endRow();
        ++rows;
        step();
    }
}

} // namespace

// Builds the text in a fixed order of sections after one empty line. The four object kinds are
// chosen by choice.kinds, but the load sections depend only on choice.loads being set. The counts
// are reset first, so they describe this call alone.
QString BuildExchangeText(const CExportChoice& choice, CExportCounts& counts, const std::function<void()>& step)
{
    counts = CExportCounts();
    // Calling an empty std::function throws, so a caller that passes none gets one that does
    // nothing.
    const std::function<void()> tick = step ? step : [] {};
    QString text = kEol;
    const bool sel = choice.selectedOnly;
    if (choice.kinds[exNodes])
        writeNodes(text, sel, counts.rows[exNodes], tick);
    if (choice.kinds[exMembers])
        writeMembers(text, sel, counts.rows[exMembers], tick);
    if (choice.kinds[exPlates])
        writePlates(text, sel, counts.rows[exPlates], tick);
    if (choice.kinds[exSprings])
        writeSprings(text, sel, counts.rows[exSprings], tick);
    if (choice.loads) {
        writeNodalLoads(text, *choice.loads, sel, counts.rows[exNodalLoads], tick);
        writeMemberLoads(text, *choice.loads, sel, counts, tick);
        writePlateLoads(text, *choice.loads, sel, counts.rows[exPlateLoads], tick);
    }
    return text;
}

// Applies the same tests as BuildExchangeText, so the result equals the number of times that
// function calls step for the same choice and an unchanged model. A kind added to one must be
// added to the other.
int ExportItemCount(const CExportChoice& choice)
{
    const bool sel = choice.selectedOnly;
    int n = 0;
    if (choice.kinds[exNodes])
        n += theModel.nodes(sel);
    if (choice.kinds[exMembers])
        n += theModel.elements(eeMember, sel);
    if (choice.kinds[exPlates])
        n += theModel.elements(eePlanar, sel);
    if (choice.kinds[exSprings])
        n += theModel.elements(eeSpring, sel);
    if (choice.loads)
        n += choice.loads->nodalLoads(sel) + choice.loads->elementLoads(eeMember, sel)
            + choice.loads->elementLoads(eePlanar, sel);
    return n;
}

// Gives the direction's word, or null when ETDirToInt returns a negative index; callers must test
// for null before making a string of it.
const char* ExchangeDirectionWord(int direction)
{
    static const char* const words[6] = {"DX", "DY", "DZ", "RX", "RY", "RZ"};
    const int k = ETDirToInt(direction);
    return k >= 0 ? words[k] : nullptr;
}

namespace {
// The clipboard used unless another is set. Both calls return false when Qt has no clipboard to
// give, and text then leaves its argument as it was.
class CSystemClipboard : public CExchangeClipboard
{
public:
    bool setText(const QString& text) override
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            return false;
        clipboard->setText(text);
        return true;
    }
    bool text(QString& out) const override
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            return false;
        out = clipboard->text();
        return true;
    }
};
CSystemClipboard gSystemClipboard;
// Null means the system clipboard; the pointer is not owned here.
CExchangeClipboard* gClipboard = nullptr;

CExchangeClipboard& exchangeClipboard()
{
    return gClipboard ? *gClipboard : gSystemClipboard;
}
} // namespace

// Returns what was set before, null for the system clipboard, so a caller can restore it by
// passing it back. The object must stay alive as long as it is set.
CExchangeClipboard* SetExchangeClipboard(CExchangeClipboard* clipboard)
{
    CExchangeClipboard* previous = gClipboard;
    gClipboard = clipboard;
    return previous;
}

bool PutExchangeText(const QString& text)
{
    return exchangeClipboard().setText(text);
}

// An empty clipboard counts as a failure too, so true means there is text to look at.
bool GetExchangeText(QString& text)
{
    return exchangeClipboard().text(text) && !text.isEmpty();
}

// A quick test that accepts a tag anywhere in the text. CutExchangeSection wants the tag on a line
// of its own, so a true result here does not promise that a section can be cut.
bool ClipboardHasExchangeData()
{
    QString text;
    if (!GetExchangeText(text))
        return false;
    for (const char* tag : kExchangeTags)
        if (text.contains(QLatin1String(tag)))
            return true;
    return false;
}

namespace {
// The tag a line holds alone (blanks, the empty cells a spreadsheet adds and quotes around it
// forgiven).
QString lineTag(QStringView line)
{
    // Trimming also removes the tabs left by empty cells, and a second trim inside the quotes
    // removes blanks there, so a quoted [NODES] followed by two tabs still gives [NODES].
    QStringView t = line.trimmed();
    if (t.size() >= 2 && t.front() == QLatin1Char('"') && t.back() == QLatin1Char('"'))
        t = t.mid(1, t.size() - 2).trimmed();
    return t.toString();
}

bool isTagLine(QStringView line)
{
    const QString tag = lineTag(line);
    for (const char* t : kExchangeTags)
        if (tag == QLatin1String(t))
            return true;
    return false;
}

// The line of text that begins at from, without its line break, and where the next line begins.
QStringView lineAt(const QString& text, qsizetype from, qsizetype& next)
{
    // CR, LF and the pair CR LF each count as one break. For "a\r\nb" from 0, the line is "a" and
    // next is 3. When from lies inside the text, next is beyond it, so the loops that step with it
    // come to an end.
    qsizetype end = from;
    while (end < text.size() && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r'))
        ++end;
    next = end;
    if (next < text.size() && text[next] == QLatin1Char('\r'))
        ++next;
    if (next < text.size() && text[next] == QLatin1Char('\n'))
        ++next;
    return QStringView(text).mid(from, end - from);
}
} // namespace

// Returns 0 when the tag is found and 1 when not, with section then empty. The section starts
// after the tag line, so its first line is normally the header row. If a tag occurs twice, the
// first one counts.
int CutExchangeSection(const QString& text, const char* tag, QString& section)
{
    section.clear();
    const QLatin1String wanted(tag);
    // The tag as a line of its own.
    qsizetype at = 0;
    qsizetype next = 0;
    bool found = false;
    while (at < text.size()) {
        const QStringView line = lineAt(text, at, next);
        at = next;
        if (lineTag(line) == wanted) {
            found = true;
            break;
        }
    }
    if (!found)
        return 1;
    const qsizetype start = at;
    // Without a further tag the section runs to the end of the text.
    qsizetype end = text.size();
    while (at < text.size()) {
        const qsizetype lineStart = at;
        const QStringView line = lineAt(text, at, next);
        at = next;
        if (isTagLine(line)) {
            // Ends before the next tag line, whichever kind it is, so the order of the sections in
            // the text does not matter.
            end = lineStart;
            break;
        }
    }
    section = text.mid(start, end - start);
    return 0;
}

namespace {
// A cell as a spreadsheet writes it: in double quotes (doubled inside) when it holds a quote, a
// tab or a line break, or when the spreadsheet quotes every text.
QString unquoted(QStringView cell)
{
    // The size test keeps a cell that is a lone quote from being taken for both its opening and
    // closing one. A cell written as "3/4"" bar" becomes 3/4" bar.
    if (cell.size() >= 2 && cell.front() == QLatin1Char('"') && cell.back() == QLatin1Char('"'))
        return cell.mid(1, cell.size() - 2).toString().replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return cell.toString();
}
} // namespace

// Names a standard section by its type and dimensions, as in "4.5 x 0.25" after the name for a
// pipe. Gives an empty text when the section is not standard or its type lies outside the table of
// names.
QString StandardShapeCell(const CProperty& section)
{
    const int type = section.standardType();
    if (section.type() != eptStandard || type < 0 || type >= estCount)
        return {};
    // The dimensions in box order (the boxes of the shape page), then in the order the cell gives
    // them for the shape.
    int dimSlots[4];
    const int used = CProperty::dimensionSlots(type, dimSlots);
    // Zeroed because a shape may use fewer than four slots; only the first used entries are filled
    // below.
    double box[4] = {0, 0, 0, 0};
    for (int i = 0; i < used; ++i)
        box[i] = section.dimension(dimSlots[i]);
    std::vector<double> values;
    switch (type) {
    case estSquare:
    case estRound:
        values = {box[0]};
        break;
    case estRectangle:
        // The cell gives the two dimensions in the reverse of their box order.
        values = {box[1], box[0]};
        break;
    case estPipe: // outside diameter and wall thickness
        // The wall is half the difference of the two diameters: boxes of 4 and 4.5 give an outside
        // diameter of 4.5 and a wall of 0.25.
        values = {box[1], (box[1] - box[0]) / 2};
        break;
    case estAngle:
    case estSpandrel:
        values = {box[0], box[1], box[2], box[3]};
        break;
    case estTee:
    case estIBeam:
    case estChannel:
        values = {box[3], box[2], box[0], box[1]};
        break;
    default: // tube and zee
        values = {box[2], box[3], box[0], box[1]};
        break;
    }
    QStringList numbers;
    // Six significant figures, so unlike a node coordinate a dimension with more digits is
    // rounded.
    for (double v : values)
        numbers << QString::asprintf("%lg", v);
    return QLatin1String(standardNames[type]) + QLatin1Char(' ') + numbers.join(QStringLiteral(" x "));
}

// Returns true when there are no rows, so true means failure here, in line with the nonzero result
// of CutExchangeSection. The header line is kept as a row like the others.
bool SplitExchangeRows(const QString& section, ExchangeTable& table)
{
    table.clear();
    qsizetype at = 0;
    qsizetype next = 0;
    while (at < section.size()) {
        const QStringView line = lineAt(section, at, next);
        at = next;
        QStringList cells;
        for (QStringView cell : line.split(kTab))
            cells.append(unquoted(cell));
        // The empty cells that end a row are no cells: the export ends a row with a tab, and a
        // spreadsheet fills every row of a copied range up to the range's widest row.
        while (!cells.isEmpty() && cells.back().isEmpty())
            cells.removeLast();
        // Lines left without cells are dropped, so a row's index in the table is not its line
        // number in the section.
        if (!cells.isEmpty())
            table.push_back(std::move(cells));
    }
    return table.empty();
}

// Returns true with the value for a number, so "12 in" gives 12. Text that does not begin with a
// number returns false, and so does a blank cell.
bool ParseNumberCell(const QString& cell, double& value)
{
    // As atof reads it (a number at the start of the text, the rest ignored), but in the C
    // locale whatever the user's locale is.
    const QByteArray bytes = cell.toLatin1();
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    const char* start = p;
    // std::from_chars does not accept a leading plus, so it is stepped over. With "+-5" it is left
    // in place, and the cell is refused as no number.
    if (p < end && *p == '+' && p + 1 < end && p[1] != '-')
        ++p;
    value = 0;
    // A failed conversion is not refused at once: the value becomes 0 and the character check at
    // the end decides.
    if (std::from_chars(p, end, value, std::chars_format::general).ec != std::errc())
        value = 0;
    // A cell with nothing in it is no number; neither is infinity or "nan".
    if (start == end || !std::isfinite(value)) {
        value = 0;
        return false;
    }
    // A value clearly away from zero must have come from digits in the text and is accepted
    // straight away.
    if (!zero(value, TOLERANCE))
        return true;
    // A zero may be a real one or the result of a failed conversion, so the text has to be spelled
    // with zeros, signs, points and blanks only: "0.00" passes, "abc" does not.
    for (char c : bytes)
        if (c != '\t' && c != ' ' && c != '+' && c != '-' && c != '.' && c != '0')
            return false;
    return true;
}
