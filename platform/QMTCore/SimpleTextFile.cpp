/*
 * Reads a text file into memory and splits it into lines of tokens. Read() or SetText() stores the
 * decoded text and drops earlier results; Parse() must then be called to fill m_lines, which
 * ParsedLine() and ParsedLineNumber() look up by index. Blank and comment lines are left out of
 * m_lines, so an index there is not a line number of the file.
 */
#include "QMTCore/SimpleTextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Windows-1252 bytes 0x80 .. 0x9F; the five undefined ones keep their Latin-1 code.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const CStringArrayEx& noTokens()
{
    static const CStringArrayEx none;
    return none;
}

} // namespace

QString CSimpleTextFile::decode(const QByteArray& bytes)
{
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    // One invalid sequence rejects the UTF-8 reading as a whole, and the original bytes are then
    // taken one by one as Windows-1252. A lone 0xE9, for example, is not valid UTF-8 and becomes
    // U+00E9.
    if (!utf8.hasError())
        return text;
    text.clear();
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.append(b >= 0x80 && b < 0xA0 ? QChar(kCp1252High[b - 0x80]) : QChar(b));
    }
    return text;
}

QString CSimpleTextFile::Read(const QString& path)
{
    m_text.clear();
    m_lines.clear();
    m_error.clear();
    QFile file(path);
    // Tested before opening so that a folder gets a message of its own.
    if (QFileInfo(path).isDir())
        m_error = QStringLiteral("'%1' is a folder, not a text file.").arg(path);
    else if (!file.open(QIODevice::ReadOnly))
        m_error = QStringLiteral("Could not open '%1': %2").arg(path, file.errorString());
    if (!m_error.isEmpty())
        return m_error;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_error = QStringLiteral("Could not read '%1': %2").arg(path, file.errorString());
        return m_error;
    }
    SetText(bytes);
    return QString();
}

void CSimpleTextFile::SetText(const QByteArray& bytes)
{
    m_text = decode(bytes);
    m_lines.clear();
    m_error.clear();
}

bool CSimpleTextFile::Parse()
{
    m_lines.clear();
    m_error.clear();
    int number = 0;
    qsizetype pos = 0;
    const qsizetype n = m_text.size();
    const auto isComment = [](const QString& first) {
        return first.startsWith(u'*') || first.startsWith(QLatin1String("//"));
    };
    while (pos < n) {
        // One line: up to CR LF, LF or CR.
        qsizetype end = pos;
        while (end < n && m_text[end] != u'\n' && m_text[end] != u'\r')
            ++end;
        const QStringView line = QStringView(m_text).mid(pos, end - pos);
        // Counted before anything is skipped, so that blank and comment lines count too and an
        // error names the line as an editor shows it.
        ++number;
        pos = end + 1;
        if (end < n && m_text[end] == u'\r' && pos < n && m_text[pos] == u'\n')
            ++pos;

        CStringArrayEx tokens;
        QString token;
        bool inToken = false;
        bool quoted = false;
        // Quotes are dropped but keep blanks inside a token: ab"c d"e gives the single token abc
        // de. A quote also sets inToken, so "" gives an empty token instead of none.
        for (const QChar c : line) {
            if (c == u'"') {
                quoted = !quoted;
                inToken = true;
            } else if (!quoted && (c == u' ' || c == u'\t')) {
                if (inToken)
                    tokens.append(token);
                token.clear();
                inToken = false;
            } else {
                token.append(c);
                inToken = true;
            }
        }
        if (inToken)
            tokens.append(token);
        // Has to come before the quote check: a comment may hold an unpaired quote without failing
        // the parse. Only the first token is looked at, so // later in a line is ordinary text.
        if (tokens.isEmpty() || isComment(tokens.first()))
            continue;
        if (quoted) {
            m_error = QStringLiteral("Line %1 has a double quote that is not closed.").arg(number);
            // A failed parse leaves no lines at all, not those read so far.
            m_lines.clear();
            return false;
        }
        m_lines.push_back({number, std::move(tokens)});
    }
    return true;
}

const CStringArrayEx& CSimpleTextFile::ParsedLine(int i) const
{
    // An index out of range gives a shared empty list. A reference to a real line lasts only until
    // the next Read(), SetText() or Parse(), which clear m_lines.
    return i >= 0 && i < ParsedLines() ? m_lines[size_t(i)].tokens : noTokens();
}

int CSimpleTextFile::ParsedLineNumber(int i) const
{
    // Real lines count from 1, so 0 can only mean that there is no such line.
    return i >= 0 && i < ParsedLines() ? m_lines[size_t(i)].number : 0;
}
