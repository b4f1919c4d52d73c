/*
 * Finds switches among the program's arguments and reads their values as text or whole numbers. A
 * recorded argument list takes precedence over the application's own, and each parser keeps its
 * own copy, so a later record does not alter an existing parser. Reading a number builds on
 * reading the text value, which builds on the search; there index 0, the program's own place,
 * means "not found".
 */
#include "toolkit/core/CommandLineParser.h"

#include <QCoreApplication>
#include <optional>

namespace {
// Optional, so that a recorded empty list still counts as a record.
std::optional<QStringList> gProcessArguments;
}

QStringList CCommandLineParser::processArguments()
{
    if (gProcessArguments)
        return *gProcessArguments;
    return QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
}

void CCommandLineParser::setProcessArguments(const QStringList& arguments)
{
    gProcessArguments = arguments;
}

CCommandLineParser::CCommandLineParser() : CCommandLineParser(processArguments())
{
}

// Arguments past the first 100 are dropped silently, and the program's own entry takes one of
// those places.
CCommandLineParser::CCommandLineParser(const QStringList& arguments) : m_arguments(arguments.mid(0, kCapacity))
{
}

QString CCommandLineParser::argument(int index) const
{
    return index >= 0 && index < count() ? m_arguments[index] : QString();
}

bool CCommandLineParser::isSwitch(const QString& argument)
{
    if (argument.isEmpty() || !QByteArray(kSwitchCharacters).contains(char(argument[0].unicode())))
        return false;
    // "/" also begins every absolute path: an argument is a "/" switch only when its name (up to a
    // ":") holds no further "/", so "/o:/tmp/out.txt" is a switch and "/tmp/frame.bvp" a path.
    if (argument[0] == QLatin1Char('/'))
        return !argument.mid(1).section(QLatin1Char(':'), 0, 0).contains(QLatin1Char('/'));
    return true;
}

int CCommandLineParser::findSwitch(const QString& name) const
{
    QString wanted = name;
    if (!wanted.isEmpty() && QByteArray(kSwitchCharacters).contains(char(wanted[0].unicode())))
        wanted.remove(0, 1);
    if (wanted.isEmpty())
        return 0;
    // A "*" in the name marks its shortest accepted abbreviation: "out*put" accepts "out", "outp",
    // "outpu" and "output".
    const qsizetype star = wanted.indexOf(QLatin1Char('*'));
    const QString full = star >= 0 ? QString(wanted).remove(QLatin1Char('*')) : wanted;
    // The star's position is the shortest length: "out*put" gives 3, so prefixes of 3 to 6
    // characters match.
    const qsizetype shortest = star >= 0 ? star : full.size();
    if (full.isEmpty())
        return 0;
    for (int i = 1; i < count(); ++i) {
        const QString& a = m_arguments[i];
        if (!isSwitch(a))
            continue;
        const QString rest = a.mid(1);
        bool match;
        if (star >= 0) {
            const QString given = rest.section(QLatin1Char(':'), 0, 0);
            match =
                given.size() >= shortest && given.size() <= full.size() && full.startsWith(given, Qt::CaseInsensitive);
        } else {
            match = rest.contains(QLatin1Char(':')) ? rest.startsWith(wanted, Qt::CaseInsensitive)
                                                    : rest.compare(wanted, Qt::CaseInsensitive) == 0;
        }
        if (match)
            return i;
    }
    return 0;
}

QString CCommandLineParser::switchValue(const QString& name, const QString& defaultValue) const
{
    const int k = findSwitch(name);
    if (k <= 0)
        return defaultValue;
    const QString& a = m_arguments[k];
    // The first colon splits, so "/o:/tmp/a:b" yields "/tmp/a:b"; "-o:" yields an empty text, not
    // the default.
    if (const qsizetype colon = a.indexOf(QLatin1Char(':')); colon >= 0)
        return a.mid(colon + 1);
    // A negative number must follow a colon: as its own argument, "-5" counts as a switch and is
    // not taken.
    if (k + 1 < count() && !isSwitch(m_arguments[k + 1]))
        return m_arguments[k + 1];
    return defaultValue;
}

int CCommandLineParser::intSwitch(const QString& name) const
{
    const QString value = switchValue(name, QStringLiteral("-1")).trimmed();
    qsizetype end = 0;
    if (end < value.size() && (value[end] == QLatin1Char('-') || value[end] == QLatin1Char('+')))
        ++end;
    while (end < value.size() && value[end].isDigit())
        ++end;
    bool ok = false;
    const int n = value.left(end).toInt(&ok);
    // "12abc" gives 12; a value without leading digits or too large for an int gives 0, while an
    // absent switch gives -1.
    return ok ? n : 0;
}
