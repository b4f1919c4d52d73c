#include "QMTData/Report.h"
#include "QMTData/ReportFile.h"

#include "QMTData/ReportDesign.h"
#include "QMTData/ReportPageSet.h"
#include "QMTData/ReportTable.h"

#include "QMTData/ReportSummary.h"
#include "QMTData/ReportTable.h"

#include "QMTCore/NumberText.h"
#include "QMTCore/SafeFileDevice.h"
#include "QMTCore/Units.h"
#include "toolkit/core/HugePages.h"

#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <mutex>
#include <new>
#include <thread>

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

// A piece of text in memory of its own, made once and reused: large pieces lie on huge pages.
class CTextPiece
{
public:
    CTextPiece() = default;
    CTextPiece(const CTextPiece&) = delete;
    CTextPiece& operator=(const CTextPiece&) = delete;
    ~CTextPiece() { std::free(m_data); }

    char* data() { return m_data; }
    const char* constData() const { return m_data; }
    std::size_t size() const { return m_size; }
    void setSize(std::size_t size) { m_size = size; }
    // Room for at least `room` bytes, the text kept.
    void reserve(std::size_t room)
    {
        if (room <= m_room)
            return;
        room = std::max(room, 2 * m_room);
        char* data = static_cast<char*>(CHugePages::allocate(room));
        if (!data)
            throw std::bad_alloc();
        if (m_size)
            std::memcpy(data, m_data, m_size);
        std::free(m_data);
        m_data = data;
        m_room = room;
    }

private:
    char* m_data = nullptr;
    std::size_t m_size = 0, m_room = 0;
};

// The pieces of the rows of the large tables of a report, formatted on several threads while the
// calling thread writes them in order; the same pieces serve every table.
class CPieceWriter
{
public:
    // Rows per piece, and pieces formatted and waiting at most per thread.
    static constexpr int kRows = 16384, kSlotsPerThread = 2;

    CPieceWriter()
        : m_threads(std::clamp(int(std::thread::hardware_concurrency()), 1, 8)),
          m_slots(std::size_t(m_threads * kSlotsPerThread))
    {
    }

    // Writes pieces 0 .. count - 1, format(p, piece) making piece p; false when a write fails.
    bool write(int count, const std::function<void(int, CTextPiece&)>& format, QIODevice& file)
    {
        const int room = int(m_slots.size());
        std::mutex mutex;
        std::condition_variable formatted, freed;
        std::vector<int> ready(m_slots.size(), -1); // the piece each slot holds, once formatted
        int written = 0;                            // pieces written so far
        bool stop = false;
        std::atomic<int> next{0};
        const auto worker = [&] {
            for (;;) {
                const int p = next.fetch_add(1);
                if (p >= count)
                    return;
                CTextPiece& piece = m_slots[std::size_t(p % room)];
                {
                    std::unique_lock lock(mutex);
                    freed.wait(lock, [&] { return stop || written > p - room; });
                    if (stop)
                        return;
                }
                piece.setSize(0);
                piece.reserve(CHugePages::kLargeBlock); // on huge pages from the start
                format(p, piece);
                {
                    std::lock_guard lock(mutex);
                    ready[std::size_t(p % room)] = p;
                }
                formatted.notify_one();
            }
        };
        std::vector<std::thread> workers;
        for (int t = 0; t < std::min(m_threads, count); ++t)
            workers.emplace_back(worker);
        bool ok = true;
        for (int p = 0; p < count && ok; ++p) {
            const CTextPiece& piece = m_slots[std::size_t(p % room)];
            {
                std::unique_lock lock(mutex);
                formatted.wait(lock, [&] { return ready[std::size_t(p % room)] == p; });
            }
            ok = file.write(piece.constData(), qint64(piece.size())) == qint64(piece.size());
            {
                std::lock_guard lock(mutex);
                written = p + 1;
                stop = !ok;
            }
            freed.notify_all();
        }
        for (std::thread& w : workers)
            w.join();
        return ok;
    }

private:
    int m_threads;
    std::vector<CTextPiece> m_slots;
};

// The rows of a table with full precision: values with 10 significant digits, texts as they stand.
// A large table is formatted in pieces on several threads (the pieces only read the table) while
// the pieces before are written.
bool writeFullPrecisionRows(const CReportTable& table, const std::vector<std::pair<double, double>>& display,
                            QIODevice& file, QByteArray& out, CPieceWriter& pieces)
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
    // A table of extreme rows only leaves the others out, as the report shows it; which rows
    // those are is settled here, before the rows may be written on several threads.
    std::vector<char> shown;
    if (table.option() != 0)
        for (int r = 1; r <= table.rows(); ++r)
            shown.push_back(table.isExtreme(r));
    constexpr std::size_t kNumberRoom = 32;
    const std::size_t rowRoom = std::size_t(columns) * (kNumberRoom + 1) + 2;
    // Rows from..to (from 1, to excluded) added to the text, written straight into its room.
    const auto format = [&](int from, int to, CTextPiece& text) {
        std::size_t used = text.size();
        text.reserve(used + std::size_t(to - from) * std::size_t(columns * 18 + 2) + rowRoom);
        for (int r = from; r < to; ++r) {
            if (!shown.empty() && !shown[std::size_t(r - 1)])
                continue;
            text.reserve(used + rowRoom);
            char* data = text.data();
            for (int c = 1; c <= columns; ++c) {
                if (c > 1)
                    data[used++] = '\t';
                const double v = table.value(r, c);
                const int own = table.cellTextIndex(r, c);
                if (numeric[std::size_t(c - 1)] && !std::isnan(v)) {
                    const auto& [scale, shift] = display[std::size_t(c - 1)];
                    used = std::size_t(WriteSignificant(data + used, shift + v * scale, 10) - data);
                } else {
                    const QByteArray cell = own >= 0 ? QByteArray() : table.cell(r, c).toUtf8();
                    const QByteArray& bytes = own >= 0 ? texts[std::size_t(own)] : cell;
                    text.setSize(used);
                    text.reserve(used + std::size_t(bytes.size()) + std::size_t(columns - c + 1) * (kNumberRoom + 1)
                                 + 2);
                    data = text.data();
                    std::memcpy(data + used, bytes.constData(), std::size_t(bytes.size()));
                    used += std::size_t(bytes.size());
                }
            }
            data[used++] = '\r';
            data[used++] = '\n';
            text.setSize(used);
        }
    };
    const int rows = table.rows();
    if (rows < 20000) {
        CTextPiece text;
        format(1, rows + 1, text);
        out.append(text.constData(), qsizetype(text.size()));
        return true;
    }
    // What came before goes out first.
    if (file.write(out) != out.size())
        return false;
    out.resize(0);
    const int count = (rows + CPieceWriter::kRows - 1) / CPieceWriter::kRows;
    return pieces.write(
        count,
        [&](int p, CTextPiece& piece) {
            const int first = 1 + p * CPieceWriter::kRows;
            format(first, std::min(first + CPieceWriter::kRows, rows + 1), piece);
        },
        file);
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

namespace {

// The build that create is running on this thread: the report, whom its parts tell their
// progress and whether that stopped it. It lives on create's stack, so that a report destroyed
// while one of its parts is built (its window closed meanwhile) is never touched again.
struct SReportPartProgress
{
    const CReport* report = nullptr;
    const std::function<bool(double)>* progress = nullptr;
    bool stopped = false;
};
thread_local SReportPartProgress* t_reportPartProgress = nullptr;

} // namespace

bool CReport::create(const std::function<bool()>& advance, const std::function<bool(double)>& partProgress)
{
    SReportPartProgress building{this, partProgress ? &partProgress : nullptr};
    struct Scope
    {
        SReportPartProgress* previous;
        explicit Scope(SReportPartProgress* b) : previous(t_reportPartProgress) { t_reportPartProgress = b; }
        ~Scope() { t_reportPartProgress = previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    } scope(&building);
    for (const auto& o : m_objects) {
        o->create(*this);
        // Stopped, or told to stop (the report may be gone then): nothing of it is touched.
        if (building.stopped || (advance && !advance()))
            return false;
    }
    return true;
}

bool CReport::partDone(double done) const
{
    SReportPartProgress* building = t_reportPartProgress;
    if (!building || building->report != this || !building->progress)
        return true;
    if (!building->stopped && !(*building->progress)(std::clamp(done, 0.0, 1.0)))
        building->stopped = true;
    return !building->stopped;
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

namespace {

// The report written for a spreadsheet (see CReport::writeTabDelimitedFile); ready(k) returns
// once part k can be written, false when it will not be.
bool writeDelimited(const CReport& report, const QString& path, QString* error, bool fullPrecision,
                    const std::function<bool(int)>& ready)
{
    CSafeFileDevice file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    QByteArray out;
    CPieceWriter pieces;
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
    for (int k = 0; k < report.objects() && ok; ++k) {
        if (k > 0)
            line(QString());
        if (ready && !ready(k)) {
            ok = false;
            break;
        }
        const CReportObject* o = report.object(k);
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
                ok = ok && writeFullPrecisionRows(*table, display, file, out, pieces);
            } else {
                // Values as the report shows them.
                for (int r = 1; r <= table->rows(); ++r) {
                    if (table->option() != 0 && !table->isExtreme(r))
                        continue;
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
        return false;
    }
    if (error)
        error->clear();
    return true;
}

} // namespace

bool CReport::writeTabDelimitedFile(const QString& path, QString* error, bool fullPrecision) const
{
    return writeDelimited(*this, path, error, fullPrecision, {});
}

bool CreateAndWriteTabDelimitedFile(CReport& report, const QString& path, QString* error, bool fullPrecision,
                                    const std::function<void(int)>& created)
{
    // Parts whose writing only reads the part itself (tables and summaries) are written while
    // the next is created; a report with other parts is created whole first.
    bool overlap = true;
    for (int k = 0; k < report.objects(); ++k)
        overlap = overlap && (report.object(k)->part() == rpTable || report.object(k)->part() == rpSummary);
    if (!overlap) {
        for (int k = 0; k < report.objects(); ++k) {
            report.object(k)->create(report);
            if (created)
                created(k);
        }
        return report.writeTabDelimitedFile(path, error, fullPrecision);
    }
    std::mutex mutex;
    std::condition_variable made;
    int done = 0;           // parts created so far
    bool abandoned = false; // a part could not be created
    std::future<bool> writing = std::async(std::launch::async, [&] {
        return writeDelimited(report, path, error, fullPrecision, [&](int k) {
            std::unique_lock lock(mutex);
            made.wait(lock, [&] { return abandoned || done > k; });
            return !abandoned;
        });
    });
    try {
        for (int k = 0; k < report.objects(); ++k) {
            report.object(k)->create(report);
            if (created)
                created(k);
            {
                std::lock_guard lock(mutex);
                done = k + 1;
            }
            made.notify_all();
        }
    } catch (...) {
        {
            std::lock_guard lock(mutex);
            abandoned = true;
        }
        made.notify_all();
        writing.wait();
        throw;
    }
    return writing.get();
}
