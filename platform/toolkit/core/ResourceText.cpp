/*
 * Turns table files into numbered lines, words, texts and ids, and writes texts back in the same
 * notation. A reader calls lines() first, peels words off a line with word(), and passes the
 * remainder to decode() or a word to parseId(). Failures come back as false plus, for decode(), a
 * message that error() can prefix with file and line. No state is kept between calls.
 */
#include "toolkit/core/ResourceText.h"

namespace {
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}
} // namespace

QList<CResourceText::Line> CResourceText::lines(const QString& content)
{
    QList<Line> out;
    int number = 0;
    for (QStringView raw : QStringView(content).split(u'\n')) {
        // Counted before any line is skipped, so messages give the line's real position in the
        // file.
        ++number;
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        if (number == 1 && raw.startsWith(QChar(0xFEFF))) // byte-order mark of some editors
            raw = raw.mid(1);
        qsizetype i = 0;
        while (i < raw.size() && isBlank(raw[i]))
            ++i;
        raw = raw.mid(i);
        if (raw.isEmpty() || raw.front() == u'#')
            continue;
        out.append({number, raw.toString()});
    }
    return out;
}

// Expects a line without indentation, as lines() delivers it: a leading blank would give an empty
// word.
QStringView CResourceText::word(QStringView line, QStringView* rest)
{
    qsizetype end = 0;
    while (end < line.size() && !isBlank(line[end]))
        ++end;
    qsizetype next = end;
    while (next < line.size() && isBlank(line[next]))
        ++next;
    if (rest)
        *rest = line.mid(next);
    return line.left(end);
}

bool CResourceText::decode(QStringView field, QString* text, QString* error)
{
    field = field.trimmed();
    const bool quoted = field.startsWith(u'"');
    if (quoted) {
        // The size test catches a field that is one lone quote, which both starts and ends with
        // the same character.
        if (field.size() < 2 || !field.endsWith(u'"')) {
            *error = QStringLiteral("unterminated quoted text");
            return false;
        }
        field = field.mid(1, field.size() - 2);
    }
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field[i];
        // Applies to quoted fields alone; an unquoted text such as say "hi" keeps its quotes as
        // they are.
        if (c == u'"' && quoted) {
            *error = QStringLiteral("a quote inside a quoted text must be written \\\"");
            return false;
        }
        if (c != u'\\') {
            out.append(c);
            continue;
        }
        if (++i >= field.size()) {
            *error = QStringLiteral("text ends with a lone backslash");
            return false;
        }
        switch (field[i].unicode()) {
        case 'n':
            out.append(u'\n');
            break;
        case 't':
            out.append(u'\t');
            break;
        case '\\':
            out.append(u'\\');
            break;
        case '"':
            out.append(u'"');
            break;
        case 'x': {
            bool ok = false;
            // Here i stands on the x. In \x41 the digits 41 give the character A, and moving i by
            // 2 puts it on the last digit, which the loop then steps past.
            const uint code = i + 2 < field.size() ? field.mid(i + 1, 2).toUInt(&ok, 16) : 0;
            if (!ok) {
                *error = QStringLiteral("\\x needs two hexadecimal digits");
                return false;
            }
            out.append(QChar(code));
            i += 2;
            break;
        }
        default:
            *error = QStringLiteral("unknown escape \\%1").arg(field[i]);
            return false;
        }
    }
    *text = out;
    return true;
}

QString CResourceText::encode(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '"':
            out += QStringLiteral("\\\"");
            break;
        default:
            // Remaining control characters become two-digit escapes, so a carriage return is
            // written \x0d.
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
            else
                out += c;
        }
    }
    // decode() trims unquoted fields, so outer blanks would be lost without quotes, and an empty
    // text would leave nothing on the line for a table reader to find.
    const bool needsQuotes = out.isEmpty() || out.front().isSpace() || out.back().isSpace() || out.front() == u'"';
    return needsQuotes ? QLatin1Char('"') + out + QLatin1Char('"') : out;
}

bool CResourceText::parseId(QStringView word, unsigned* id)
{
    bool ok = false;
    qulonglong v = 0;
    // A bare 0x leaves no digits and fails. A leading zero doesn't mean octal: 010 is ten. The
    // digit test below refuses signs, so -1 is no id.
    if (word.startsWith(u"0x") || word.startsWith(u"0X"))
        v = word.mid(2).toULongLong(&ok, 16);
    else if (!word.isEmpty() && word.front().isDigit())
        v = word.toULongLong(&ok, 10);
    // Parsing in 64 bits lets the limit be tested before narrowing: 4294967295 passes, 4294967296
    // is refused, and id stays untouched.
    if (!ok || v > 0xFFFFFFFFull)
        return false;
    *id = unsigned(v);
    return true;
}

QString CResourceText::error(const QString& source, int line, const QString& message)
{
    return QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(message);
}
