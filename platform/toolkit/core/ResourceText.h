#pragma once
// The plain text format shared by the resource tables (string tables, menu tables): UTF-8 lines,
// LF or CR LF; blank lines and lines whose first non-blank character is '#' are comments;
// leading blanks (indentation) are ignored. A line is a few words separated by blanks or tabs,
// the last of which may be a text that runs to the end of the line. A text is trimmed unless it
// is written in double quotes (which keeps leading and trailing blanks and allows ""), and knows
// the escapes \n, \t, \\, \" and \xHH.
#include <QString>
#include <QStringList>
#include <QStringView>

class CResourceText
{
public:
    // One meaningful line of a table, with its number (1-based) for error messages.
    struct Line
    {
        int number = 0;
        QString content; // without indentation, comment lines never appear
    };

    // Splits a file into its meaningful lines.
    static QList<Line> lines(const QString& content);

    // Splits off the next word (up to a blank or tab); rest receives what follows, without the
    // separating blanks. Returns an empty view at the end of the line.
    static QStringView word(QStringView line, QStringView* rest);

    // Decodes a text field (quotes and escapes). Returns false and sets error on a bad escape or
    // an unterminated quote.
    static bool decode(QStringView field, QString* text, QString* error);
    // The inverse of decode: a field that decodes to text again.
    static QString encode(const QString& text);

    // A numeric id: decimal, or hexadecimal with 0x. Returns false for anything else or for a
    // value that does not fit 32 bits unsigned.
    static bool parseId(QStringView word, unsigned* id);

    // "file:line: message", the form every table error is reported in.
    static QString error(const QString& source, int line, const QString& message);
};
