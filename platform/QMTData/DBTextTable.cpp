/*
 * Turns the text of a database table into families with their rows, in one pass over the lines.
 * The pass moves through three states: before the header, among the families and entries, and
 * after the end record. An entry belongs to the family record last seen, so the order of lines
 * matters. Value texts are stored unconverted; number turns one into a double when a caller asks
 * for it.
 */
#include "QMTData/DBTextTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

QString damaged(const QString& file, int line, const QString& what)
{
    return QStringLiteral("The data file \"%1\" is damaged at line %2: %3.")
        .arg(QFileInfo(file).fileName())
        .arg(line)
        .arg(what);
}

} // namespace

bool CDBTextTable::read(const QString& path, const QString& magic, int version, QString& error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("The data file \"%1\" could not be opened: %2.")
                    .arg(QDir::toNativeSeparators(path), f.errorString());
        return false;
    }
    return parse(f.readAll(), path, magic, version, error);
}

bool CDBTextTable::parse(const QByteArray& text, const QString& fileName, const QString& magic, int version,
                         QString& error)
{
    // An object can be used for several reads, so what an earlier one left is dropped first.
    families.clear();
    this->version = 0;
    const QList<QByteArray> lines = text.split('\n');
    bool headerSeen = false;
    bool endSeen = false;
    int count = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QString line = QString::fromUtf8(lines[i]);
        // Splitting at the line feed leaves the carriage return of Windows line ends, which would
        // otherwise stick to the last field.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Skipped lines still advance the line number, so messages match what an editor shows.
        // Blank lines and comments are accepted even after the end record.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (endSeen) {
            error = damaged(fileName, lineNo, QStringLiteral("text after the end record"));
            return false;
        }
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (!headerSeen) {
            bool ok = false;
            // Without exactly two fields ok stays false, and the file is refused as not being such
            // a table.
            const int v = fields.size() == 2 ? fields[1].toInt(&ok) : 0;
            if (fields[0] != magic || !ok) {
                error = QStringLiteral("The file \"%1\" is not a %2 table.").arg(QFileInfo(fileName).fileName(), magic);
                return false;
            }
            // Older versions down to 1 are accepted, and the one found is kept in the member so
            // that callers can tell them apart.
            if (v < 1 || v > version) {
                error = QStringLiteral("The file \"%1\" has version %2; this program reads up to version %3.")
                            .arg(QFileInfo(fileName).fileName())
                            .arg(v)
                            .arg(version);
                return false;
            }
            headerSeen = true;
            this->version = v;
            continue;
        }
        if (fields[0] == QLatin1String("F")) {
            // Six fields are the mark, key, kind, path, property sets and at least one column
            // name. The kind and the sets may be empty.
            if (fields.size() < 6) {
                error = damaged(fileName, lineNo, QStringLiteral("a family record without columns"));
                return false;
            }
            Family fam;
            fam.key = fields[1];
            fam.kind = fields[2];
            fam.path = fields[3];
            fam.line = lineNo;
            for (const QString& s : fields[4].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                const int set = s.toInt(&ok);
                // Sets are held to 0 to 31, the range that fits a 32-bit mask with one bit for
                // each set.
                if (!ok || set < 0 || set > 31) {
                    error = damaged(fileName, lineNo, QStringLiteral("property set \"%1\"").arg(s));
                    return false;
                }
                fam.propertySets.append(set);
            }
            fam.columns = fields.mid(5);
            if (fam.key.isEmpty() || fam.path.isEmpty()) {
                error = damaged(fileName, lineNo, QStringLiteral("a family without key or path"));
                return false;
            }
            families.append(fam);
            continue;
        }
        if (fields[0] == QLatin1String("END")) {
            bool ok = false;
            // A missing or surplus field gives -1 with ok false, so the record fails just as a
            // wrong count does.
            const int declared = fields.size() == 2 ? fields[1].toInt(&ok) : -1;
            if (!ok || declared != count) {
                error = damaged(fileName, lineNo,
                                QStringLiteral("the end record counts %1 entries, the file holds %2")
                                    .arg(fields.value(1))
                                    .arg(count));
                return false;
            }
            endSeen = true;
            continue;
        }
        if (families.isEmpty()) {
            error = damaged(fileName, lineNo, QStringLiteral("an entry before the first family"));
            return false;
        }
        Family& fam = families.last();
        // The two extra fields are the name and the alias: a family of 3 columns needs 5 fields.
        // Empty values keep their tabs, since the split does not drop empty parts.
        if (fields.size() != fam.columns.size() + 2 || fields[0].trimmed().isEmpty()) {
            error = damaged(
                fileName, lineNo,
                QStringLiteral("%1 fields where the family has %2").arg(fields.size()).arg(fam.columns.size() + 2));
            return false;
        }
        // The row goes to the family, while count runs on across families for comparison with the
        // end record.
        fam.rows.append(Row{fields[0], fields[1], fields.mid(2), lineNo});
        ++count;
    }
    if (!headerSeen) {
        error = QStringLiteral("The file \"%1\" is empty.").arg(QFileInfo(fileName).fileName());
        return false;
    }
    if (!endSeen) {
        // This shows only once all lines are read, so the entries gathered from the cut-off file
        // are thrown away.
        error = damaged(fileName, int(lines.size()), QStringLiteral("the file ends before its end record"));
        families.clear();
        return false;
    }
    return true;
}

int CDBTextTable::rowCount() const
{
    int n = 0;
    for (const Family& f : families)
        n += int(f.rows.size());
    return n;
}

bool CDBTextTable::number(const QString& text, double& value)
{
    if (text.isEmpty()) {
        // An empty text succeeds, so callers must test for NaN to tell a missing value from a 0.
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    // The database files hold tens of thousands of plain decimals ("12.5", "-0.375", "1.2e-3"):
    // those are read straight from their characters, which gives the same value as
    // QString::toDouble at a small part of its cost. Anything else (spaces, a leading '+', words)
    // is left to QString::toDouble.
    const qsizetype n = text.size();
    // At most 39 characters are copied, which fits the buffer; longer texts take the slower way
    // below.
    if (n < 40) {
        char digits[40] = {};
        bool plain = true;
        for (qsizetype i = 0; i < n && plain; ++i) {
            const char16_t c = text[i].unicode();
            plain = (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E';
            digits[i] = char(c);
        }
        if (plain) {
            double parsed = 0.0;
            const auto [end, error] = std::from_chars(digits, digits + n, parsed);
            if (error == std::errc() && end == digits + n) {
                value = parsed;
                return std::isfinite(value);
            }
        }
    }
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}
