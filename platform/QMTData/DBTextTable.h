#pragma once
// Reader of the text tables behind the shape and material databases. A table file is UTF-8 text,
// one record a line, fields separated by tabs:
//   <MAGIC> <version>                    first line
//   # ...                                comment (anywhere)
//   F <key> <kind> <path> <sets> <col>…  starts a family: its key, kind, category path (parts
//                                        separated by backslashes), property sets (comma list) and
//                                        the names of its value columns
//   <name> <alias> <value>…              one entry of the current family; a value may be empty
//   END <count>                          last line: the number of entries in the file
// The END line guards against a cut-off file. Any deviation makes the whole read fail with a
// message that names the file and the line.
#include <QList>
#include <QString>
#include <QStringList>

class CDBTextTable
{
public:
    struct Row
    {
        QString name;
        QString alias;
        QStringList values; // one text per column, possibly empty
        int line = 0;
    };
    struct Family
    {
        QString key;
        QString kind;
        QString path;
        QList<int> propertySets;
        QStringList columns;
        QList<Row> rows;
        int line = 0;
    };

    // Reads a table; false with a message in error when the file is missing or damaged.
    bool read(const QString& path, const QString& magic, int version, QString& error);
    // The same from text in memory (the file name only labels messages).
    bool parse(const QByteArray& text, const QString& fileName, const QString& magic, int version, QString& error);

    QList<Family> families;
    // The version the file's first line gives (0 before a read).
    int version = 0;
    int rowCount() const;

    // Reads a value text as a number; an empty text gives NaN, any other text that is
    // not a finite number gives false.
    static bool number(const QString& text, double& value);
};
