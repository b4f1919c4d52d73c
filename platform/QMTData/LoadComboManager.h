#pragma once
// LoadCombo::Manager: the building codes whose load combinations the program can generate, read
// from the load-combination file (its format is described in data/README.md). Each code holds
// combinations of factored load sources; a term may name several sources, of which one at a time
// enters a combination (the wind directions, snow or rain).
//
// The codes are process-wide: the program reads the file at start and again after the user edited
// it. A file that cannot be read leaves the codes as they were.
#include "QMTData/LoadTypes.h"

#include <QString>
#include <vector>

namespace LoadCombo {

struct Term
{
    double factor = 0.0;
    // One or more load sources; with several, each enters a combination on its own.
    std::vector<ETLoadSource> sources;
    bool operator==(const Term&) const = default;
};

struct Combination
{
    QString name;
    int category = 0; // design category, an entry of CombinationName (1 strength .. 4 other)
    std::vector<Term> terms;
    bool operator==(const Combination&) const = default;
};

struct Code
{
    QString name;
    bool disabled = false; // kept in the file, but not offered in the Load Case Manager
    std::vector<Combination> combinations;
    bool operator==(const Code&) const = default;
};

class Manager
{
public:
    // The codes, numbered from 1.
    static int codes();
    // Empty for a number out of range.
    static QString codeName(int code);
    static bool isCodeDisabled(int code);
    // The number of the code of that name (case-sensitive); 0 when none.
    static int findCode(const QString& name);
    static const Code* code(int code);

    // Reads a load-combination file; on success its codes replace the current ones. On failure the
    // codes stay as they were and error (when given) says what is wrong, naming the line.
    static bool readFile(const QString& path, QString* error = nullptr);
    // Parses the text of a load-combination file (fileName only names it in the messages).
    static bool parse(const QByteArray& text, const QString& fileName, std::vector<Code>& codes, QString* error);
    // The file the current codes came from (empty when none was read).
    static QString fileName();
    // Forgets every code (tests).
    static void clear();
};

} // namespace LoadCombo
