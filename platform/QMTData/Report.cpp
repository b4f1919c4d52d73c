#include "QMTData/Report.h"

#include "QMTData/ReportSummary.h"
#include "QMTData/ReportTable.h"

#include "QMTCore/Units.h"

#include <QSaveFile>

#include <cmath>

CReport::CReport(const CReport& other) : m_name(other.m_name), m_type(other.m_type), m_filter(other.m_filter)
{
    m_objects.reserve(other.m_objects.size());
    for (const auto& o : other.m_objects)
        m_objects.push_back(o->clone());
    m_current = other.m_current;
}

void CReport::setCurrentObject(const CReportObject* object)
{
    for (std::size_t i = 0; i < m_objects.size(); ++i)
        if (m_objects[i].get() == object)
            m_current = int(i);
}

CReport& CReport::operator=(const CReport& other)
{
    if (this != &other) {
        CReport copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CReport::~CReport() = default;

QString FullPrecisionText(int unit, double value)
{
    double shown = unit == unNumber ? value : Units::displayValue(ETUnit(unit), value);
    if (shown == 0.0)
        shown = 0.0; // no "-0"
    return QString::number(shown, 'g', 10);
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

void CReport::create()
{
    for (const auto& o : m_objects)
        o->create(*this);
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
    QString out;
    const auto line = [&out](const QString& text) { out += text + QStringLiteral("\r\n"); };
    for (std::size_t k = 0; k < m_objects.size(); ++k) {
        if (k > 0)
            line(QString());
        const CReportObject* o = m_objects[k].get();
        line(o->name());
        if (const auto* table = dynamic_cast<const CReportTable*>(o)) {
            QStringList h1, h2;
            for (int c = 1; c <= table->columns(); ++c) {
                const CReportTable::Column& column = table->column(c);
                h1 << (fullPrecision && !column.heading2.isEmpty()
                           ? QStringLiteral("%1 (%2)").arg(column.heading1, column.heading2)
                           : column.heading1);
                h2 << column.heading2;
            }
            line(h1.join(QLatin1Char('\t')));
            if (table->headingLines() > 1 && !fullPrecision)
                line(h2.join(QLatin1Char('\t')));
            for (int r = 1; r <= table->rows(); ++r) {
                QStringList cells;
                for (int c = 1; c <= table->columns(); ++c) {
                    const CReportTable::Column& column = table->column(c);
                    const double v = table->value(r, c);
                    if (fullPrecision && !FieldIsText(column.field) && !std::isnan(v))
                        cells << FullPrecisionText(column.unit, v);
                    else
                        cells << table->cell(r, c);
                }
                line(cells.join(QLatin1Char('\t')));
            }
        } else if (const auto* summary = dynamic_cast<const CReportSummary*>(o)) {
            for (const QString& l : summary->lines())
                line(l);
        }
    }
    QSaveFile file(path);
    const QByteArray bytes = out.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("The report could not be written to %1: %2").arg(path, file.errorString());
        return false;
    }
    if (error)
        error->clear();
    return true;
}
