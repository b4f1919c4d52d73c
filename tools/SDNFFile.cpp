/*
 * Reads steel members from a text file of packets, adds them to the model, and writes the model's
 * members in the same layout. Scan and import are separate passes: the scan changes no model data
 * and hands over either a complete CSDNFContents or an empty one with an error text. Text goes
 * from decode() to CScan, which cuts it into lines, and on to CFields, which cuts a line into
 * fields. Export and import mirror each other in field order, release order and offset signs, so a
 * change on one side needs its counterpart on the other.
 */
#include "tools/SDNFFile.h"

#include "BVUser/NormalCopy.h"
#include "QMTCore/SafeFile.h"
#include "QMTCore/Units.h"
#include "QMTData/Coordinate.h"
#include "QMTData/DesignCriteria.h"
#include "QMTData/Direction.h"
#include "QMTData/Material.h"
#include "QMTData/Member.h"
#include "QMTData/Model.h"
#include "QMTData/Node.h"
#include "QMTData/Project.h"
#include "QMTData/Property.h"
#include "QMTData/ShapeDatabase.h"
#include "QMTData/Structure.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/GroupChange.h"
#include "toolkit/core/MessageBox.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace {

const char* const kEmptyFile = "This is not a valid file format or the file does not contain any usable information.  "
                               "Please choose a different file.";
// The first line of the error text; bad() and endsEarly() put the detail below it.
const char* const kBadPacket00 = "Bad File Format in Packet 00.  Please choose a different file.";
const char* const kBadPacket10 = "Bad File Format in Packet 10.  Please choose a different file.";

// The order of the six release flags of one member end in the file. Import and export both walk
// this array, so a new order would still round-trip here but misread files written elsewhere.
constexpr int kReleaseDirections[6] = {edX, edY, edZ, edRX, edRY, edRZ};

// The fields of one line, read one after the other. A failed read leaves why in m_why.
class CFields
{
public:
    // Keeps only a view, so the characters of the line must outlive this object.
    explicit CFields(QStringView line) : m_line(line) {}

    // Takes the text up to the next double quote; there are no escapes. On success the position is
    // just past that quote, so the next field needs no blank before it. On failure out is left as
    // it was.
    bool quoted(QString& out, const char* what)
    {
        skipSpace();
        if (m_pos >= m_line.size() || m_line[m_pos] != QLatin1Char('"'))
            return fail(QStringLiteral("the %1 is not a quoted text").arg(QLatin1String(what)));
        const qsizetype close = m_line.indexOf(QLatin1Char('"'), m_pos + 1);
        if (close < 0)
            return fail(QStringLiteral("the %1 is not closed with a double quote").arg(QLatin1String(what)));
        // The difference is the number of characters between the quotes: for "W12" at position 0,
        // close is 4, which gives 3. Exactly SDNF_MAX_TEXT characters still pass.
        if (close - m_pos - 1 > SDNF_MAX_TEXT)
            return fail(
                QStringLiteral("the %1 is longer than %2 characters").arg(QLatin1String(what)).arg(SDNF_MAX_TEXT));
        out = m_line.mid(m_pos + 1, close - m_pos - 1).toString();
        m_pos = close + 1;
        return true;
    }

    // A number that is whole (written as an integer, or as a real without a fraction).
    bool integer(int& out, const char* what)
    {
        const QStringView t = token();
        if (t.isEmpty())
            return fail(QStringLiteral("the %1 is missing").arg(QLatin1String(what)));
        bool ok = false;
        // 3.0 fails here and becomes 3 through the real below, while 3.5 is refused. A failed read
        // can still overwrite out.
        out = t.toInt(&ok);
        if (ok)
            return true;
        const double v = t.toDouble(&ok);
        // The range is tested before the cast, because converting a double outside the range of
        // int is undefined; 1e10 is whole but refused.
        if (ok && std::isfinite(v) && v == std::floor(v) && std::fabs(v) <= 2147483647.0) {
            out = int(v);
            return true;
        }
        return fail(
            QStringLiteral("the %1 '%2' is not a whole number").arg(QLatin1String(what), t.left(40).toString()));
    }

    bool real(double& out, const char* what)
    {
        const QStringView t = token();
        if (t.isEmpty())
            return fail(QStringLiteral("the %1 is missing").arg(QLatin1String(what)));
        bool ok = false;
        out = t.toDouble(&ok);
        if (ok && std::isfinite(out))
            return true;
        return fail(QStringLiteral("the %1 '%2' is not a number").arg(QLatin1String(what), t.left(40).toString()));
    }

    // The next word (up to a blank).
    QStringView token()
    {
        skipSpace();
        const qsizetype start = m_pos;
        // Only a blank ends a word, so 12"A" is one word and not a number and a text. An empty
        // result means the line has no more words, which the callers report as a missing field.
        while (m_pos < m_line.size() && !m_line[m_pos].isSpace())
            ++m_pos;
        return m_line.mid(start, m_pos - start);
    }

    // Meaningful only after a read returned false; a later success does not clear it.
    const QString& why() const { return m_why; }

private:
    void skipSpace()
    {
        while (m_pos < m_line.size() && m_line[m_pos].isSpace())
            ++m_pos;
    }
    bool fail(const QString& why)
    {
        m_why = why;
        return false;
    }

    QStringView m_line;
    qsizetype m_pos = 0;
    QString m_why;
};

// Walks the lines once, with m_next as the single position: a packet method consumes its own lines
// and run() goes on behind them. The lines are views into the constructor's text, and contents and
// progress are held by reference, so all three must outlive the scan. The packet methods and
// member() return a null string for success.
class CScan
{
public:
    CScan(const QString& text, CSDNFContents& contents, const SDNFProgress& progress)
        : m_contents(contents), m_progress(progress)
    {
        // Empty lines stay in the list, so that an index still matches the line's number in the
        // file when an error is reported.
        m_lines = QStringView(text).split(QLatin1Char('\n'));
        // The line end of the last line starts no line of its own.
        if (!m_lines.isEmpty() && m_lines.back().isEmpty())
            m_lines.pop_back();
        for (QStringView& line : m_lines)
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
    }

    // Passes over lines outside the two known packets. Packets may come in either order and may
    // repeat: a later Packet 00 overwrites the header, a later Packet 10 adds to the members.
    QString run()
    {
        bool found = false;
        while (m_next < m_lines.size()) {
            // The title must match whole and by case once trimmed; "packet 10" is passed over.
            const QStringView line = m_lines[m_next++].trimmed();
            QString error;
            if (line == QLatin1String("Packet 00")) {
                found = true;
                error = packet00();
            } else if (line == QLatin1String("Packet 10")) {
                found = true;
                error = packet10();
            }
            if (!error.isNull())
                return error;
        }
        if (!found)
            return QString::fromLatin1(kEmptyFile);
        return {};
    }

private:
    // The next line of the packet that is not a comment; false at the end of the file.
    bool nextLine(QStringView& line)
    {
        // The # must be the very first character, as the line is not trimmed. Blank lines are
        // returned and count as data lines.
        while (m_next < m_lines.size()) {
            line = m_lines[m_next++];
            if (!line.startsWith(QLatin1Char('#')))
                return true;
        }
        return false;
    }

    QString bad(const char* packet, const QString& why) const
    {
        // m_next already stands past the line just read, which makes it that line's number counted
        // from 1: after m_lines[4] it is 5.
        return QStringLiteral("%1\n\nLine %2: %3.").arg(QLatin1String(packet)).arg(m_next).arg(why);
    }
    QString endsEarly(const char* packet, const QString& what) const
    {
        return QStringLiteral("%1\n\nThe file ends before %2.").arg(QLatin1String(packet), what);
    }

    // A line that is one quoted text: the characters between its first and its last character.
    static bool wholeQuoted(QStringView line, QString& out, QString& why, const char* what)
    {
        line = line.trimmed();
        // The size test refuses a lone double quote, which both starts and ends the line, and
        // keeps size() - 2 from going below 0. Quotes further inside are kept, unlike in
        // CFields::quoted().
        if (!line.startsWith(QLatin1Char('"')) || line.size() < 2 || !line.endsWith(QLatin1Char('"'))) {
            why = QStringLiteral("the %1 is not a quoted text").arg(QLatin1String(what));
            return false;
        }
        if (line.size() - 2 > SDNF_MAX_TEXT) {
            why = QStringLiteral("the %1 is longer than %2 characters").arg(QLatin1String(what)).arg(SDNF_MAX_TEXT);
            return false;
        }
        out = line.mid(1, line.size() - 2).toString();
        return true;
    }

    // Reads seven lines in fixed order: four single texts, date and time, revision and issue code,
    // design code. The fields go straight into the header, so a failure leaves it partly filled
    // until ScanSDNFText() clears it.
    QString packet00()
    {
        CSDNFHeader& h = m_contents.header;
        struct Single
        {
            QString* field;
            const char* what;
        };
        const Single first[4] = {
            {&h.firm, "firm"}, {&h.client, "client"}, {&h.structure, "structure"}, {&h.project, "project"}};
        QStringView line;
        QString why;
        for (const Single& s : first) {
            if (!nextLine(line))
                return endsEarly(kBadPacket00, QStringLiteral("the end of the title block"));
            if (!wholeQuoted(line, *s.field, why, s.what))
                return bad(kBadPacket00, why);
        }
        if (!nextLine(line))
            return endsEarly(kBadPacket00, QStringLiteral("the end of the title block"));
        {
            CFields f(line);
            QString date, time;
            if (!f.quoted(date, "date") || !f.quoted(time, "time"))
                return bad(kBadPacket00, f.why());
            h.dateTime = date + QLatin1Char(' ') + time;
        }
        if (!nextLine(line))
            return endsEarly(kBadPacket00, QStringLiteral("the end of the title block"));
        {
            CFields f(line);
            // The revision is kept as a word, so a mark such as 2A is accepted as well as a
            // number.
            const QStringView revision = f.token();
            if (revision.isEmpty())
                return bad(kBadPacket00, QStringLiteral("the revision number is missing"));
            if (revision.size() > SDNF_MAX_TEXT)
                return bad(kBadPacket00,
                           QStringLiteral("the revision number is longer than %1 characters").arg(SDNF_MAX_TEXT));
            h.revision = revision.toString();
            if (!f.quoted(h.issueCode, "issue code"))
                return bad(kBadPacket00, f.why());
        }
        if (!nextLine(line))
            return endsEarly(kBadPacket00, QStringLiteral("the end of the title block"));
        if (!wholeQuoted(line, h.designCode, why, "design code"))
            return bad(kBadPacket00, why);
        return {};
    }

    // The first line gives the unit and the number of members, and exactly that many records are
    // read. What follows them goes back to run().
    QString packet10()
    {
        QStringView line;
        if (!nextLine(line))
            return endsEarly(kBadPacket10, QStringLiteral("the number of members"));
        int count = 0;
        double factor = 1;
        {
            CFields f(line);
            QString unit;
            if (!f.quoted(unit, "length unit") || !f.integer(count, "number of members"))
                return bad(kBadPacket10, f.why());
            if (count < 0)
                return bad(kBadPacket10, QStringLiteral("the number of members %1 is below 0").arg(count));
            // One factor serves the whole packet and is applied as the records are read, so the
            // stored coordinates and offsets are already in model lengths.
            factor = SDNFLengthFactor(unit);
        }
        // 100 members report nothing; 101 report 0 done first and then once after each member.
        const bool showProgress = count > 100;
        if (showProgress && m_progress)
            m_progress(count, 0);
        for (int i = 1; i <= count; ++i) {
            CSDNFMember m;
            const QString error = member(m, factor, i, count);
            if (!error.isNull())
                return error;
            // Reached only when the whole record was read, so no half-read member enters the list.
            m_contents.members.push_back(std::move(m));
            if (showProgress && m_progress)
                m_progress(count, i);
        }
        return {};
    }

    // One record is six data lines. Words beyond the expected fields of a line are ignored, since
    // nothing looks at the rest of it.
    QString member(CSDNFMember& m, double factor, int index, int count)
    {
        QStringView line;
        const QString record = QStringLiteral("the end of member %1 of %2").arg(index).arg(count);
        if (!nextLine(line))
            return endsEarly(kBadPacket10, record);
        {
            CFields f(line);
            if (!f.integer(m.number, "member number") || !f.integer(m.cardinalPoint, "cardinal point")
                || !f.integer(m.status, "status") || !f.integer(m.memberClass, "class") || !f.quoted(m.type, "type")
                || !f.quoted(m.pieceMark, "piece mark") || !f.integer(m.lastOfLine1, "last number of the line"))
                return bad(kBadPacket10, f.why());
        }
        if (!nextLine(line))
            return endsEarly(kBadPacket10, record);
        {
            CFields f(line);
            int flag1 = 0, flag2 = 0;
            if (!f.quoted(m.section, "section name") || !f.quoted(m.grade, "grade")
                || !f.real(m.orientation, "orientation angle") || !f.integer(flag1, "first flag")
                || !f.integer(flag2, "second flag"))
                return bad(kBadPacket10, f.why());
            // Any whole number other than 0 sets the flag.
            m.flag1 = flag1 != 0;
            m.flag2 = flag2 != 0;
        }
        if (!nextLine(line))
            return endsEarly(kBadPacket10, record);
        {
            static const char* const names[11] = {"first real", "second real", "third real",   "start x",
                                                  "start y",    "start z",     "end x",        "end y",
                                                  "end z",      "tenth real",  "eleventh real"};
            CFields f(line);
            for (size_t k = 0; k < 11; ++k)
                if (!f.real(m.line3[k], names[k]))
                    return bad(kBadPacket10, f.why());
            // Entries 3 to 8 are the two end points; the other five stay as written. With a factor
            // of 12, a start x of 10 becomes 120.
            for (size_t k = 3; k < 9; ++k)
                m.line3[k] *= factor;
        }
        if (!nextLine(line))
            return endsEarly(kBadPacket10, record);
        {
            CFields f(line);
            if (!f.real(m.offsets[0], "first offset") || !f.real(m.offsets[1], "second offset"))
                return bad(kBadPacket10, f.why());
            m.offsets[0] *= factor;
            m.offsets[1] *= factor;
        }
        // The line still has to be consumed, or the release flags would be read from it.
        if (!nextLine(line)) // not used
            return endsEarly(kBadPacket10, record);
        if (!nextLine(line))
            return endsEarly(kBadPacket10, record);
        {
            CFields f(line);
            // Six flags for the first end, then six for the second, each in the order of
            // kReleaseDirections.
            for (size_t k = 0; k < 12; ++k) {
                int flag = 0;
                if (!f.integer(flag, "release flag"))
                    return bad(kBadPacket10, f.why());
                m.releases[k] = flag != 0;
            }
        }
        return {};
    }

    CSDNFContents& m_contents;
    const SDNFProgress& m_progress;
    QList<QStringView> m_lines;
    qsizetype m_next = 0;
};

// One invalid UTF-8 sequence switches the whole text to Latin-1, where each byte is a character,
// so decoding cannot fail.
QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

// --- import

double nodeTolerance()
{
    // A smaller project setting does not take the node search below the coordinate tolerance.
    return std::max(theProject.designCriteria().nodeTolerance(), CCoordinate::tolerance);
}

using NodePair = std::pair<const CNode*, const CNode*>;
// Orders the pointers, so that a member from A to B and one from B to A give the same key.
NodePair pairOf(const CNode* a, const CNode* b)
{
    return a < b ? NodePair(a, b) : NodePair(b, a);
}

// Turns scanned records into nodes and members. m_joined holds the node pairs that already have a
// member, those found at the start and those added since, and a record between such a pair is only
// counted as ignored. Both constructor arguments are held by reference.
class CImport
{
public:
    CImport(const CSDNFContents& contents, const std::function<void()>& step) : m_contents(contents), m_step(step)
    {
        // Element numbers start at 1. Without this pass a second import of the same file would not
        // recognise the members of the first.
        for (int i = 1, n = theModel.elements(eeMember, EScope::All).size(); i <= n; ++i)
            if (const CElement* e = theModel.element(eeMember, i, EScope::All))
                m_joined.insert(pairOf(e->node(1), e->node(2)));
    }

    CSDNFImportResult run()
    {
        // Lives from the annotation to the last record, so all changes of the import fall inside
        // one group. A refused record does not stop the others; the result collects what went
        // wrong.
        CGroupChange group(QStringLiteral("Import From Steel Detailer File"));
        annotate();
        for (const CSDNFMember& record : m_contents.members) {
            importRecord(record);
            if (m_step)
                m_step();
        }
        return m_result;
    }

private:
    void annotate()
    {
        const CSDNFHeader& h = m_contents.header;
        const QString fields[8] = {h.firm,     h.client,   h.structure, h.project,
                                   h.dateTime, h.revision, h.issueCode, h.designCode};
        static const char* const labels[8] = {"Firm:   ",      "Client:   ",     "Structure:   ",  "Project:   ",
                                              "Date/Time:   ", "Revision #:   ", "Issue Code:   ", "Design Code:   "};
        QStringList lines;
        for (int i = 0; i < 8; ++i)
            lines << QLatin1String(labels[i]) + fields[i];
        // An annotation already there is kept, with a blank line before the new block, so each
        // import adds a block of its own.
        QString text = theProject.annotation();
        if (!text.isEmpty())
            text += QStringLiteral("\r\n\r\n");
        text += lines.join(QStringLiteral("\r\n"));
        DialogController().modifyProjectSettings([&text] { theProject.annotation(text); },
                                                 QStringLiteral("Import From Steel Detailer File"));
    }

    // The node at the point, or a new one there; null when the controller refused it.
    CNode* nodeAt(double x, double y, double z, bool& created)
    {
        created = false;
        // Reusing a node within the tolerance is how members that meet at a point come to share
        // it.
        if (CNode* n = theModel.nodeAt(x, y, z, nodeTolerance()))
            return n;
        // The unique_ptr owns the node until the controller accepts it; a refused node is deleted
        // on return.
        auto node = std::make_unique<CNode>(x, y, z);
        QString reason;
        if (!DialogController().add(node.get(), &reason)) {
            m_result.nodeFailed = true;
            return nullptr;
        }
        created = true;
        return node.release();
    }

    // Changes a copy and offers it to the controller. If that is refused, the structure keeps its
    // type, the flag stays unset and the import goes on.
    void makeSpaceFrame()
    {
        if (theStructure.type == esSpaceFrame)
            return;
        CStructure next = theStructure;
        next.setType(esSpaceFrame);
        const CNormalCopy normal;
        QString reason;
        if (DialogController().modify(&theStructure, next, &reason))
            m_result.madeSpaceFrame = true;
    }

    void importRecord(const CSDNFMember& r)
    {
        bool created = false;
        CNode* n1 = nodeAt(r.start(0), r.start(1), r.start(2), created);
        // Done before the second node is made, so the change of type is already asked for when an
        // end off z = 0 is added. The start counts only when its node is new, the end in either
        // case. Both tests are exact: a z of 0.001 is enough.
        if ((created && r.start(2) != 0) || r.end(2) != 0)
            makeSpaceFrame();
        CNode* n2 = nodeAt(r.end(0), r.end(1), r.end(2), created);
        // Nodes are compared, not coordinates, so a record whose ends fall within the tolerance of
        // two joined nodes is a duplicate too.
        if (!n1 || !n2 || m_joined.count(pairOf(n1, n2))) {
            ++m_result.ignored;
            return;
        }
        auto member = std::make_unique<CMember>(n1, n2);
        if (const ShapeDB::CShape* shape = GetDBShapeFromLegacyData(r.section, -2)) {
            CProperty section = member->property(1);
            section.SetUpFromDBShape(*shape);
            member->property(section, 1);
        } else {
            // The member is still added, with the property it was created with. The flag is set
            // each time, the message appears once per import.
            m_result.sectionMissing = true;
            if (!m_shapeNoteShown)
                AfxMessageBox(QStringLiteral("One or more members had section sizes that were not supported.  Please "
                                             "check member properties carefully."),
                              MB_ICONEXCLAMATION);
            m_shapeNoteShown = true;
        }
        // Tests the type as it is now: if the change to a space frame was refused, the angle is
        // dropped. The export likewise writes 0 outside a space frame.
        if (theStructure.type == esSpaceFrame) {
            const double beta = r.orientation;
            member->changePropertyAttributes(&beta, nullptr, nullptr, nullptr);
        }
        // The index runs from 0 to 11: end 2 with k = 3 gives 6 + 3 = 9, the RX flag of the second
        // end.
        for (int end = 1; end <= 2; ++end)
            for (int k = 0; k < 6; ++k)
                member->setRelease(end, kReleaseDirections[k], r.releases[size_t((end - 1) * 6 + k)]);
        // The file's second offset is Y and its first is Z with the sign reversed: 2 and 3 give Y
        // = 3 and Z = -2, which SDNFExportText() writes as 2 3 again.
        member->setCenterlineOffset(edY, r.offsets[1]);
        member->setCenterlineOffset(edZ, -r.offsets[0]);
        QString reason;
        if (!DialogController().add(member.get(), &reason)) {
            m_result.memberFailed = true;
            ++m_result.ignored;
            return;
        }
        member.release();
        // Entered only once the member is accepted, so a refused one does not block a later record
        // between the same nodes.
        m_joined.insert(pairOf(n1, n2));
        ++m_result.added;
    }

    const CSDNFContents& m_contents;
    const std::function<void()>& m_step;
    CSDNFImportResult m_result;
    std::set<NodePair> m_joined;
    bool m_shapeNoteShown = false;
};

// --- export

// A text written between double quotes: a double quote inside it would end it early, so it
// becomes a single quote.
QString quoted(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('"'), QLatin1Char('\''));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// A real as a text stream writes it by default (six significant digits); a negative zero is
// written as 0.
QString real(double v)
{
    // Adding 0.0 turns -0.0 into +0.0 and changes no other number. 1234.567 is written as 1234.57
    // and 1234567 as 1.23457e+06.
    return QString::number(v + 0.0, 'g', 6);
}

// Takes null as well, so the result of a lookup or a cast can be passed without a test.
bool hasBothNodes(const CElement* e)
{
    return e && e->node(1) && e->node(2);
}

} // namespace

// Gives the number that turns a length in the named unit into a model length. Names are compared
// trimmed and without regard to case, so " FT. " is feet. Only the spellings are kept here; the
// sizes come from the units table. An unknown name gives 1, which leaves the lengths as written.
double SDNFLengthFactor(const QString& unitName)
{
    struct Unit
    {
        const char* names[4];
        const char* unit; // the length unit of the units table
    };
    static const Unit units[] = {
        {{"inches", "in", "in.", "inch"}, "in"},
        {{"feet", "ft", "ft.", "foot"}, "ft"},
        {{"meters", "m", "m.", "meter"}, "m"},
        {{"millimeters", "mm", "mm.", "millimeter"}, "mm"},
        {{"centimeters", "cm", "cm.", "centimeter"}, "cm"},
    };
    const QString name = unitName.trimmed();
    for (const Unit& u : units)
        for (const char* n : u.names)
            if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
                for (const UnitInfo& info : Units::UnitArray)
                    if (info.kind == unLength && qstrcmp(info.name, u.unit) == 0)
                        return 1.0 / info.factor;
    return 1.0;
}

QString ScanSDNFText(const QByteArray& text, CSDNFContents& contents, const SDNFProgress& progress)
{
    contents = CSDNFContents();
    if (text.isEmpty())
        return QString::fromLatin1(kEmptyFile);
    // Has to stay alive until the scan is over, since CScan works on views into it.
    const QString decoded = decode(text);
    const QString error = CScan(decoded, contents, progress).run();
    // Drops what was scanned before the error, so a caller cannot import part of a file.
    if (!error.isNull())
        contents = CSDNFContents();
    return error;
}

QString ScanSDNFFile(const QString& path, CSDNFContents& contents, const SDNFProgress& progress)
{
    // Emptied before the file is opened, so a failed open or read leaves no earlier result behind.
    contents = CSDNFContents();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("The file '%1' could not be opened: %2").arg(path, file.errorString());
    const QByteArray bytes = file.readAll();
    // readAll() has no way to report a failure itself, so the file's error state is asked
    // afterwards.
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("The file '%1' could not be read: %2").arg(path, file.errorString());
    return ScanSDNFText(bytes, contents, progress);
}

// Refused records raise no error here; the counts and flags of the result tell the caller about
// them.
CSDNFImportResult ImportSDNFMembers(const CSDNFContents& contents, const std::function<void()>& step)
{
    return CImport(contents, step).run();
}

int SDNFExportCount(bool selectedOnly)
{
    int count = 0;
    // With selectedOnly the index runs over the selected members, not over the numbers in the
    // model.
    for (int i = 1, n = theModel.elements(eeMember, selectedOnly); i <= n; ++i)
        if (hasBothNodes(theModel.element(eeMember, i, selectedOnly)))
            ++count;
    return count;
}

QByteArray SDNFExportText(const CSDNFExportOptions& options, bool selectedOnly, const QDateTime& when, int* written,
                          const std::function<void()>& step)
{
    // Needed before the loop, because the count stands ahead of the records and a reader takes
    // exactly that many. The node test here and in the loop must therefore stay the same.
    const int count = SDNFExportCount(selectedOnly);
    QStringList lines;
    lines << QStringLiteral("Packet 00") << quoted(theProject.company()) << quoted(options.client)
          << quoted(options.project) << quoted(options.projectCont)
          << (when.isValid() ? when.toString(QStringLiteral("\"MM/dd/yy\" \"HH:mm\"")) : QString())
          << QString::number(options.revision) + QLatin1Char(' ') + quoted(options.issueCode)
          << quoted(options.designCode) << QStringLiteral("Packet 10")
          << QStringLiteral("\"inches\" ") + QString::number(count);
    const bool space = theStructure.type == esSpaceFrame;
    int number = 0;
    for (int i = 1, n = theModel.elements(eeMember, selectedOnly); i <= n; ++i) {
        const auto* m = dynamic_cast<const CMember*>(theModel.element(eeMember, i, selectedOnly));
        if (!hasBothNodes(m))
            continue;
        // Counts only members that are written, so the numbers run from 1 without gaps when one is
        // skipped.
        ++number;
        const CProperty& section = m->property(1);
        // The seven fields in the order member() reads them; the model's member name goes into the
        // type field.
        lines << QStringLiteral("%1 0 0 0 %2 \"Piece Mark\" 0").arg(number).arg(quoted(m->name()));
        // The grade is the member's material as the model names it (a database steel by its
        // grade, A992 and the like).
        const QString grade = m->material().name().trimmed();
        // The three texts go in by one call of arg(). With chained calls, a %2 inside a section
        // name would be taken for a place to fill.
        lines << QStringLiteral("%1 %2 %3 0 0")
                     .arg(quoted(section.name()), quoted(grade.isEmpty() ? QStringLiteral("Unknown Grade") : grade),
                          real(space ? section.beta() : 0));
        const CNode* a = m->node(1);
        const CNode* b = m->node(2);
        // Eleven reals: three zeros, the start, the end and two zeros. The coordinates go out
        // unconverted under the "inches" heading.
        lines << QStringLiteral("0 0 0 %1 %2 %3 %4 %5 %6 0 0")
                     .arg(real(a->x()), real(a->y()), real(a->z()), real(b->x()), real(b->y()), real(b->z()));
        lines << real(-m->centerlineOffset(edZ)) + QLatin1Char(' ') + real(m->centerlineOffset(edY));
        // The fifth line of the record, which member() reads past; without it the release flags
        // would be one line early.
        lines << QStringLiteral("0.00 0.00 0.00 0.00 0.00 0.00");
        QStringList flags;
        for (int end = 1; end <= 2; ++end)
            for (int dir : kReleaseDirections)
                flags << (m->isReleased(end, dir) ? QStringLiteral("1") : QStringLiteral("0"));
        lines << flags.join(QLatin1Char(' '));
        if (step)
            step();
    }
    if (written)
        *written = number;
    // The last line gets a line end too; CScan drops the empty entry that this makes.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

QString WriteSDNFFile(const QString& path, const CSDNFExportOptions& options, bool selectedOnly, int* written,
                      const std::function<void()>& step)
{
    if (written)
        *written = 0;
    // Opened before the text is built, so a path that cannot be opened costs no export work and no
    // calls of step.
    CSafeFile file(path);
    if (!file.open())
        return file.errorString();
    // Counted in a local and handed over only after the commit, so written stays 0 on a failure.
    int count = 0;
    const QByteArray bytes = SDNFExportText(options, selectedOnly, QDateTime::currentDateTime(), &count, step);
    if (!file.writeAt(0, bytes.constData(), bytes.size()) || !file.commit(bytes.size()))
        return file.errorString();
    if (written)
        *written = count;
    return QString();
}
