#include "QMTData/Report.h"

#include "QMTData/ReportDesign.h"
#include "QMTData/ReportPageSet.h"
#include "QMTData/ReportTable.h"

#include "QMTData/ReportSummary.h"
#include "QMTData/ReportTable.h"

#include "QMTCore/NumberText.h"
#include "QMTCore/Units.h"
#include "QMTData/WorkShares.h"
#include "toolkit/core/HugePages.h"

#include <QSaveFile>
#include <QTextStream>

#include <cmath>
#include <cstring>
#include <future>

namespace {

// A value with 10 significant digits, as printf's "%.10g" gives it; never "-0".
void appendNumber(QByteArray& out, double value)
{
    char buffer[32];
    out.append(buffer, WriteSignificant(buffer, value, 10) - buffer);
}

// Appends a text in UTF-8; names are mostly ASCII, copied without a conversion.
void appendText(QByteArray& out, const QString& text)
{
    for (const QChar ch : text)
        if (ch.unicode() >= 0x80) {
            out += text.toUtf8();
            return;
        }
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char* p = out.data() + at;
    for (const QChar ch : text)
        *p++ = char(ch.unicode());
}

// The rows of a table with full precision: values with 10 significant digits, texts as they stand.
// A large table is formatted in blocks, each in pieces side by side (the pieces only read the
// table), while the block before is written.
bool writeFullPrecisionRows(const CReportTable& table, const std::vector<std::pair<double, double>>& display,
                            QSaveFile& file, QByteArray& out)
{
    const int columns = table.columns();
    std::vector<char> numeric;
    for (int c = 1; c <= columns; ++c)
        numeric.push_back(!FieldIsText(table.column(c).field));
    // Rows share their texts (a case's name, a member's name): each is converted once.
    std::vector<QByteArray> texts;
    texts.reserve(std::size_t(table.texts()));
    for (int i = 0; i < table.texts(); ++i)
        texts.push_back(table.textAt(i).toUtf8());
    constexpr qsizetype kNumberRoom = 32;
    // Rows from..to (from 1, to excluded) as text, written straight into the text's room.
    const auto format = [&](int from, int to, QByteArray& text) {
        // The text is kept at its full room while the rows go in, and cut to them at the end.
        qsizetype used = text.size();
        char* data = text.data();
        const auto room = [&](qsizetype more) {
            if (text.size() < used + more) {
                if (text.capacity() < used + more)
                    text.reserve(std::max(used + more, 2 * text.capacity()));
                text.resize(std::max(used + more, text.capacity()));
                data = text.data();
            }
        };
        for (int r = from; r < to; ++r) {
            room(columns * (kNumberRoom + 1) + 2);
            for (int c = 1; c <= columns; ++c) {
                if (c > 1)
                    data[used++] = '\t';
                const double v = table.value(r, c);
                const int own = table.cellTextIndex(r, c);
                if (numeric[std::size_t(c - 1)] && !std::isnan(v)) {
                    const auto& [scale, shift] = display[std::size_t(c - 1)];
                    used = WriteSignificant(data + used, shift + v * scale, 10) - data;
                } else {
                    const QByteArray cell = own >= 0 ? QByteArray() : table.cell(r, c).toUtf8();
                    const QByteArray& bytes = own >= 0 ? texts[std::size_t(own)] : cell;
                    room(bytes.size() + (columns - c + 1) * (kNumberRoom + 1) + 2);
                    std::memcpy(data + used, bytes.constData(), std::size_t(bytes.size()));
                    used += bytes.size();
                }
            }
            data[used++] = '\r';
            data[used++] = '\n';
        }
        text.resize(used);
    };
    const int rows = table.rows();
    if (rows < 20000) {
        format(1, rows + 1, out);
        return true;
    }
    // What came before goes out first.
    if (file.write(out) != out.size())
        return false;
    out.resize(0);
    constexpr int kPieces = 8, kBlock = 1 << 14; // as many pieces as a desktop has cores
    QByteArray pieces[2][kPieces];               // one set is formatted while the other is written
    // Room for a block of rows of numbers, made once on huge pages (tens of megabytes in all).
    for (QByteArray(&set)[kPieces] : pieces)
        for (QByteArray& piece : set) {
            piece.reserve(qsizetype(kBlock) * (columns * 18 + 2));
            CHugePages::advise(piece.constData(), std::size_t(piece.capacity()));
        }
    std::future<bool> writing;
    bool ok = true;
    for (int first = 1, block = 0; first <= rows && ok; first += kBlock * kPieces, ++block) {
        QByteArray* set = pieces[block % 2];
        RunInShares(
            kPieces, 1,
            [&](int from, int to) {
                for (int p = from; p < to; ++p) {
                    set[p].resize(0);
                    const int begin = std::min(first + p * kBlock, rows + 1);
                    format(begin, std::min(begin + kBlock, rows + 1), set[p]);
                }
            },
            kPieces);
        if (writing.valid())
            ok = writing.get();
        writing = std::async(std::launch::async, [&file, set] {
            for (int p = 0; p < kPieces; ++p)
                if (file.write(set[p]) != set[p].size())
                    return false;
            return true;
        });
    }
    if (writing.valid())
        ok = writing.get() && ok;
    return ok;
}

} // namespace

CReport::CReport(const CReport& other) : CData(other)
{
    copyDefinition(other);
}

void CReport::copyDefinition(const CReport& other)
{
    m_type = other.m_type;
    m_showAsGrid = other.m_showAsGrid;
    m_filter = other.m_filter;
    m_objects.clear();
    m_objects.reserve(other.m_objects.size());
    for (const auto& o : other.m_objects)
        m_objects.push_back(o->clone());
    m_current = other.m_current;
    m_nodeOption = other.m_nodeOption;
    std::copy(std::begin(other.m_elementOption), std::end(other.m_elementOption), m_elementOption);
    m_sideOption = other.m_sideOption;
    m_nodalLoadOption = other.m_nodalLoadOption;
    std::copy(std::begin(other.m_elementLoadOption), std::end(other.m_elementLoadOption), m_elementLoadOption);
    m_designGroupOption = other.m_designGroupOption;
    m_nodeFilter = other.m_nodeFilter;
    std::copy(std::begin(other.m_elementFilter), std::end(other.m_elementFilter), m_elementFilter);
    m_sideFilter = other.m_sideFilter;
    m_loadCaseOption = other.m_loadCaseOption;
    m_cases = other.m_cases;
    m_resultCaseOption = other.m_resultCaseOption;
    m_resultCases = other.m_resultCases;
}

void CReport::setCurrentObject(const CReportObject* object)
{
    if (!object)
        m_current = -1;
    for (std::size_t i = 0; i < m_objects.size(); ++i)
        if (m_objects[i].get() == object)
            m_current = int(i);
}

CReport& CReport::operator=(const CReport& other)
{
    if (this != &other) {
        CData::operator=(other);
        copyDefinition(other);
    }
    return *this;
}

CReport::~CReport() = default;

QString FullPrecisionText(int unit, double value)
{
    QByteArray text;
    appendNumber(text, unit == unNumber ? value : Units::displayValue(ETUnit(unit), value));
    return QString::fromLatin1(text);
}

CReportObject* CReport::addObject(std::unique_ptr<CReportObject> object, int position)
{
    if (!object)
        return nullptr;
    CReportObject* added = object.get();
    if (position < 0 || position >= int(m_objects.size()))
        m_objects.push_back(std::move(object));
    else
        m_objects.insert(m_objects.begin() + position, std::move(object));
    return added;
}

CReportObject* CReport::object(int i) const
{
    return i >= 0 && i < int(m_objects.size()) ? m_objects[std::size_t(i)].get() : nullptr;
}

int CReport::indexOf(const CReportObject* object) const
{
    for (std::size_t i = 0; i < m_objects.size(); ++i)
        if (m_objects[i].get() == object)
            return int(i);
    return -1;
}

std::unique_ptr<CReportObject> CReport::takeObject(int i)
{
    if (i < 0 || i >= int(m_objects.size()))
        return nullptr;
    std::unique_ptr<CReportObject> taken = std::move(m_objects[std::size_t(i)]);
    m_objects.erase(m_objects.begin() + i);
    if (m_current == i)
        m_current = -1;
    else if (m_current > i)
        --m_current;
    return taken;
}

void CReport::create()
{
    for (const auto& o : m_objects)
        o->create(*this);
}

bool CReport::create(const std::function<bool()>& advance)
{
    for (const auto& o : m_objects) {
        o->create(*this);
        if (advance && !advance())
            return false;
    }
    return true;
}

int CReport::estimatedPages() const
{
    int pages = 0;
    for (const auto& o : m_objects) {
        pages += 1;
        if (const auto* t = dynamic_cast<const CReportTable*>(o.get()))
            pages += t->rows() / 50;
    }
    return pages;
}

bool CReport::hasGraphics() const
{
    for (const auto& o : m_objects)
        if (const auto* set = dynamic_cast<const CReportPageSet*>(o.get()); set && set->hasGraphics())
            return true;
    return false;
}

bool CReport::hasObjectType(int kind) const
{
    for (const auto& o : m_objects)
        if (o->part() == rpTable && TableObjectKind(o->code()) == kind)
            return true;
    return false;
}

bool CReport::hasResults() const
{
    for (const auto& o : m_objects) {
        if (o->part() == rpTable && static_cast<const CReportTable&>(*o).hasResults())
            return true;
        if (o->part() == rpSummary
            && (o->code() == smResultExtremes || o->code() == smStatics || o->code() == smResponseSpectrum
                || o->code() == smModeShapes))
            return true;
    }
    return false;
}

bool CReport::hasDesignResults() const
{
    for (const auto& o : m_objects)
        if (o->part() == rpDesign || (o->part() == rpSummary && (o->code() == smDesign || o->code() == smUnityChecks)))
            return true;
    return false;
}

QString CReport::text() const
{
    QString out;
    for (const auto& o : m_objects) {
        if (!out.isEmpty())
            out += QLatin1Char('\n');
        out += o->text();
    }
    return out;
}

bool CReport::writeTabDelimitedFile(const QString& path, QString* error, bool fullPrecision) const
{
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    QByteArray out;
    // The text goes out in pieces: a report of results can run to hundreds of megabytes.
    const auto flush = [&](bool always) {
        if (ok && (always || out.size() >= (8 << 20))) {
            ok = file.write(out) == out.size();
            out.resize(0); // keeps its room for the next piece
        }
    };
    const auto line = [&](const QString& text) {
        out += text.toUtf8();
        out += "\r\n";
    };
    for (std::size_t k = 0; k < m_objects.size() && ok; ++k) {
        if (k > 0)
            line(QString());
        const CReportObject* o = m_objects[k].get();
        line(o->name());
        if (const auto* table = dynamic_cast<const CReportTable*>(o)) {
            QStringList h1, h2;
            // A value column's display value is linear in its internal value: scale and shift.
            std::vector<std::pair<double, double>> display;
            for (int c = 1; c <= table->columns(); ++c) {
                const CReportTable::Column& column = table->column(c);
                h1 << (fullPrecision && !column.heading2.isEmpty()
                           ? QStringLiteral("%1 (%2)").arg(column.heading1, column.heading2)
                           : column.heading1);
                h2 << column.heading2;
                const bool plain = column.unit == unNumber || FieldIsText(column.field);
                const double zero = plain ? 0.0 : Units::displayValue(ETUnit(column.unit), 0.0);
                const double one = plain ? 1.0 : Units::displayValue(ETUnit(column.unit), 1.0);
                display.emplace_back(one - zero, zero);
            }
            line(h1.join(QLatin1Char('\t')));
            if (table->headingLines() > 1 && !fullPrecision)
                line(h2.join(QLatin1Char('\t')));
            if (fullPrecision) {
                ok = ok && writeFullPrecisionRows(*table, display, file, out);
            } else {
                // Values as the report shows them.
                for (int r = 1; r <= table->rows(); ++r) {
                    for (int c = 1; c <= table->columns(); ++c) {
                        if (c > 1)
                            out += '\t';
                        if (const QString* cellText = table->cellText(r, c))
                            appendText(out, *cellText);
                        else
                            out += table->cell(r, c).toUtf8();
                    }
                    out += "\r\n";
                }
            }
        } else if (const auto* summary = dynamic_cast<const CReportSummary*>(o)) {
            for (const QString& l : summary->lines())
                line(l);
        } else if (const auto* design = dynamic_cast<const CReportDesign*>(o)) {
            // A tool's table rows cell by cell, then the check tables.
            QString text;
            QTextStream s(&text);
            const SDelimited form{QLatin1Char('\t'), [](const QString& t) { return t; }, QStringLiteral("\r\n")};
            design->writeBlocks(s, form);
            design->writeDelimited(s, false, form);
            s.flush();
            out += text.toUtf8();
        } else if (const auto* set = dynamic_cast<const CReportPageSet*>(o)) {
            QString text;
            QTextStream s(&text);
            set->writeDelimited(
                s, false, SDelimited{QLatin1Char('\t'), [](const QString& t) { return t; }, QStringLiteral("\r\n")});
            s.flush();
            out += text.toUtf8();
        }
        flush(false);
    }
    flush(true);
    if (!ok || !file.commit()) {
        if (error)
            *error = QStringLiteral("The report could not be written to %1: %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (error)
        error->clear();
    return true;
}
