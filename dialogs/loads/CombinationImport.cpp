/*
 * Turns text into factored combinations in two passes. parse reads the lines into m_lines, with
 * parseLine matching factors and names against the project's service cases, and touches nothing in
 * the project. Only when it succeeds does run create the combinations and pass them to the
 * controller. The terms hold plain pointers to service cases, so the parsed lines are of use only
 * while those cases exist.
 */
#include "dialogs/loads/CombinationImport.h"

#include "QMTData/FactoredCase.h"
#include "QMTData/Project.h"
#include "QMTData/ServiceCase.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/GroupChange.h"

#include <QStringList>
#include <cmath>

namespace {

bool isBlank(QChar c)
{
    // The tab is left out on purpose, since it separates terms and may end a name. The carriage
    // return is included, so lines ending in "\r\n" read like the others once split at "\n".
    return c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\f') || c == QLatin1Char('\v');
}

// The number at the start of text from i: optional sign, digits with one decimal point, an
// optional exponent. Its length, 0 when there is none.
int numberLength(const QString& text, int i)
{
    const int start = i;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    while (i < text.size() && text[i].isDigit())
        ++i, ++digits;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && text[i].isDigit())
            ++i, ++digits;
    }
    // A sign or a point alone is no number, while ".5" and "5." are.
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        // The exponent counts only when a digit follows. In "1.2E" the number is 3 characters long
        // and "E" is left to be a case name; in "1.2E1" it is 5 long.
        int j = i + 1;
        if (j < text.size() && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            ++j;
        if (j < text.size() && text[j].isDigit()) {
            while (j < text.size() && text[j].isDigit())
                ++j;
            i = j;
        }
    }
    return i - start;
}

} // namespace

bool CCombinationImport::fail(int number, int column, const QString& why)
{
    // Columns count from 1, so callers pass their index plus 1. The false returned lets them
    // report and leave in one statement.
    m_error = QStringLiteral("Line %1, column %2: %3").arg(number).arg(column).arg(why);
    return false;
}

bool CCombinationImport::parse(const QString& text)
{
    m_lines.clear();
    m_error.clear();
    m_empty = true;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        // The trimmed text only serves to find empty lines. A comment mark is looked for in the
        // very first column, so "#" after a blank does not make a comment.
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char('/'))
            || line.startsWith(QLatin1Char(';')))
            continue;
        m_empty = false;
        // The number counts skipped lines as well, so it matches the text the user sees. After a
        // failure m_lines still holds the lines read before it.
        if (!parseLine(line, n + 1))
            return false;
    }
    return true;
}

bool CCombinationImport::parseLine(const QString& line, int number)
{
    Line parsed;
    parsed.number = number;
    int i = 0;
    const auto skipBlanks = [&] {
        while (i < line.size() && isBlank(line[i]))
            ++i;
    };
    // A name ends at the first ":"; without one, a line that does not begin with a factor is named
    // up to its first tab.
    skipBlanks();
    const int colon = line.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        parsed.name = line.left(colon).trimmed();
        if (parsed.name.isEmpty())
            return fail(number, colon + 1, QStringLiteral("a name is expected before ':'."));
        i = colon + 1;
    } else if (numberLength(line, i) == 0 && line.indexOf(QLatin1Char('\t'), i) > i) {
        // For "ULS2", a tab and "1.2", the tab is at index 4: the name is "ULS2" and reading goes
        // on at 5.
        const int tab = line.indexOf(QLatin1Char('\t'), i);
        parsed.name = line.mid(i, tab - i).trimmed();
        i = tab + 1;
    }
    if (parsed.name.size() > 49)
        return fail(number, 1, QStringLiteral("the name is longer than 49 characters."));

    // The service case names, longest first, so that "W+X" is found before "W".
    std::vector<const CLoadCase*> cases;
    for (int k = 1; k <= theProject.loadCases(lcService); ++k)
        cases.push_back(theProject.loadCase(lcService, k));
    // The search below stops at the first match, so this order is what makes it the longest.
    std::stable_sort(cases.begin(), cases.end(),
                     [](const CLoadCase* a, const CLoadCase* b) { return a->name().size() > b->name().size(); });

    for (;;) {
        while (i < line.size() && (isBlank(line[i]) || line[i] == QLatin1Char('\t')))
            ++i;
        // Also reached after a trailing separator: "1.2D +" fails here, because the "+" promises
        // another term.
        if (i >= line.size())
            return fail(number, i + 1, QStringLiteral("a factor and a service case are expected."));
        // The sign belongs to the factor, so a subtraction is written "1.2D + -1.6L".
        const int length = numberLength(line, i);
        if (length == 0)
            return fail(number, i + 1, QStringLiteral("a factor is expected before the service case."));
        bool ok = false;
        const double factor = line.mid(i, length).toDouble(&ok);
        if (!ok || !std::isfinite(factor) || factor < -100.0 || factor > 100.0)
            return fail(number, i + 1,
                        QStringLiteral("the factor %1 is not a number from -100 to 100.").arg(line.mid(i, length)));
        i += length;
        while (i < line.size() && (isBlank(line[i]) || line[i] == QLatin1Char('\t')))
            ++i;
        if (i < line.size() && line[i] == QLatin1Char('*')) {
            ++i;
            while (i < line.size() && (isBlank(line[i]) || line[i] == QLatin1Char('\t')))
                ++i;
        }
        const int caseColumn = i + 1;
        // The longest case name the rest begins with, ending at the line's end, a "+" or a tab.
        const CLoadCase* found = nullptr;
        for (const CLoadCase* lc : cases) {
            const QString& name = lc->name();
            if (name.isEmpty() || !QStringView(line).mid(i).startsWith(name))
                continue;
            // A name counts only when a separator or the line's end follows, so a case "W" is not
            // found in "Wind". For "1.3W+X" the case "W+X" is taken if it exists; with only "W"
            // the term ends at the "+", and "X" then fails for want of a factor.
            int end = i + int(name.size());
            while (end < line.size() && isBlank(line[end]))
                ++end;
            if (end >= line.size() || line[end] == QLatin1Char('+') || line[end] == QLatin1Char('\t')) {
                found = lc;
                break;
            }
        }
        if (!found) {
            int end = i;
            while (end < line.size() && line[end] != QLatin1Char('+') && line[end] != QLatin1Char('\t'))
                ++end;
            const QString name = line.mid(i, end - i).trimmed();
            if (name.isEmpty())
                return fail(number, caseColumn, QStringLiteral("a service case is expected after the factor."));
            return fail(number, caseColumn, QStringLiteral("there is no service case '%1'.").arg(name));
        }
        for (const Term& t : parsed.terms)
            if (t.serviceCase == found)
                return fail(number, caseColumn,
                            QStringLiteral("the service case '%1' is named twice.").arg(found->name()));
        parsed.terms.push_back({factor, found});
        i += int(found->name().size());
        while (i < line.size() && isBlank(line[i]))
            ++i;
        if (i >= line.size())
            break;
        // A "+" or a tab goes on to the next term.
        ++i;
    }
    m_lines.push_back(std::move(parsed));
    return true;
}

int CCombinationImport::run(const QString& text)
{
    // Returns before parse, so error() is not touched for text this short.
    if (text.size() < 3)
        return TooShort;
    if (!parse(text))
        return BadLine;
    if (m_empty)
        return NoLines;
    CGroupChange group(QStringLiteral("Import Combinations"));
    // The mark is taken before the first addition, so going back to it undoes the combinations
    // added by this run and nothing earlier.
    const CChangeMark mark = DialogController().changeMark();
    int count = 0;
    for (const Line& line : m_lines) {
        auto* combination = new CFactoredCase;
        for (const Term& t : line.terms) {
            combination->addLoadCase(t.serviceCase);
            combination->factor(t.serviceCase, t.factor);
        }
        if (line.name.isEmpty())
            combination->giveDefaultName();
        else
            combination->name(line.name);
        QString reason;
        // A refused combination still belongs to this method and is deleted here; an accepted one
        // is left to the controller. The ones added before it are then taken back, so no partial
        // count is returned.
        if (!DialogController().add(combination, &reason)) {
            delete combination;
            DialogController().takeBackTo(mark);
            m_error = QStringLiteral("Line %1: the combination '%2' was refused%3")
                          .arg(line.number)
                          .arg(line.name.isEmpty() ? QStringLiteral("(unnamed)") : line.name)
                          .arg(reason.isEmpty() ? QStringLiteral(".") : QStringLiteral(": %1").arg(reason));
            return Refused;
        }
        ++count;
    }
    return count;
}
