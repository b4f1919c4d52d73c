#pragma once
// CSimpleTextFile: a small text file read as lines of tokens (scripts, lists of commands).
//
// Reading: the whole file is read at once. Text that is valid UTF-8 (a byte order mark is
// skipped) is taken as UTF-8; anything else as Windows-1252. Lines end with CR LF or LF (a lone
// CR ends a line too).
//
// Tokenising (Parse):
//   - blanks and tabs separate tokens;
//   - a double quote starts a quoted part that runs to the next double quote: blanks and tabs in
//     it belong to the token, the quotes themselves do not ("a b" is the token a b; x"y z" is
//     xy z; "" is an empty token). A quote left open at the end of its line is a fault: Parse
//     answers false and errorString() names the line;
//   - a line whose first token begins with "*" or "//" is a comment and no line;
//   - a line without tokens (empty or only blanks) is no line.
// Every parsed line remembers its number in the file (1-based), so faults can name it.
#include "QMTCore/StringArrayEx.h"

#include <QByteArray>
#include <QString>

#include <vector>

class CSimpleTextFile
{
public:
    // Reads the file; an empty answer on success, else why it could not be read.
    QString Read(const QString& path);
    // Takes the text itself instead of a file (what Read does after reading).
    void SetText(const QByteArray& bytes);
    // Splits the text read into lines of tokens; false when a line cannot be split.
    bool Parse();

    int ParsedLines() const { return int(m_lines.size()); }
    // The tokens of parsed line i (0-based); an empty list outside 0 .. ParsedLines() - 1.
    const CStringArrayEx& ParsedLine(int i) const;
    // The number in the file (1-based) of parsed line i; 0 outside the range.
    int ParsedLineNumber(int i) const;
    // Why Read or Parse failed.
    const QString& errorString() const { return m_error; }

    // The text of bytes: UTF-8 when valid, else Windows-1252.
    static QString decode(const QByteArray& bytes);

private:
    struct Line
    {
        int number;
        CStringArrayEx tokens;
    };
    QString m_text;
    std::vector<Line> m_lines;
    QString m_error;
};
