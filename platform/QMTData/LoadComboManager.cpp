/*
 * Reads the load-combination text file and keeps its building codes in process-wide variables that
 * the static Manager methods query by number. The text is handled line by line: a header with the
 * format version, then CODE lines, each followed by the COMB lines that belong to it. Each
 * combination's last field is split into terms, and parseTerm turns each term into a factor and
 * its load sources. The first error ends the parse with a message naming the line, and the stored
 * codes are replaced only after a whole file has parsed.
 */
#include "QMTData/LoadComboManager.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace LoadCombo {

namespace {

// The codes and the file name change together, in readFile on success and in clear, so the name
// tells where the present codes came from.
std::vector<Code> gCodes;
QString gFileName;

constexpr const char* kMagic = "BVLOADCOMB";
constexpr int kFormatVersion = 1;

// Design categories by their key word, as entries of CombinationName.
int categoryOf(const QString& word)
{
    // The position plus one is the category, so \"deflection\" gives 3 and 0 is free to mean an
    // unknown word. The order of the words must therefore follow CombinationName.
    static const char* const words[] = {"strength", "service", "deflection", "other"};
    for (int i = 0; i < 4; ++i)
        if (word.compare(QLatin1String(words[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

int sourceOf(const QString& name)
{
    for (int s = 0; s < kLoadSources; ++s)
        if (name.compare(QLatin1String(LoadSourceName[s]), Qt::CaseInsensitive) == 0)
            return s;
    // Not 0, which is the index of the first source.
    return -1;
}

// One term: "factor source" or "factor (source | source ...)". Empty text on success.
QString parseTerm(const QString& text, Term& term)
{
    const QString t = text.trimmed();
    // The factor ends at the first blank or opening parenthesis: in \"1.6(A | B)\" that is index
    // 3, giving \"1.6\" and \"(A | B)\". Index 0 means the factor is absent, -1 that nothing
    // follows it.
    const int space = t.indexOf(QRegularExpression(QStringLiteral("[\\s(]")));
    if (space <= 0)
        return QStringLiteral("the term '%1' needs a factor and a load source.").arg(t);
    bool ok = false;
    term.factor = t.left(space).toDouble(&ok);
    if (!ok || !std::isfinite(term.factor))
        return QStringLiteral("'%1' is not a factor.").arg(t.left(space));
    QString rest = t.mid(space).trimmed();
    QStringList names;
    if (rest.startsWith(QLatin1Char('('))) {
        if (!rest.endsWith(QLatin1Char(')')))
            return QStringLiteral("the group '%1' has no closing parenthesis.").arg(rest);
        // \"(A | B)\" loses its first and last character and splits into \"A \" and \" B\", which
        // the loop below trims. \"()\" leaves one empty name, which the loop refuses.
        names = rest.mid(1, rest.size() - 2).split(QLatin1Char('|'));
    } else {
        names << rest;
    }
    term.sources.clear();
    for (const QString& n : names) {
        const QString name = n.trimmed();
        if (name.isEmpty())
            return QStringLiteral("the term '%1' names no load source.").arg(t);
        const int source = sourceOf(name);
        if (source < 0)
            return QStringLiteral("'%1' is not a load source.").arg(name);
        term.sources.push_back(source);
    }
    return {};
}

} // namespace

int Manager::codes()
{
    return int(gCodes.size());
}

const Code* Manager::code(int code)
{
    // The pointer leads into gCodes, so it holds only until the next successful readFile or clear.
    return code >= 1 && code <= codes() ? &gCodes[size_t(code - 1)] : nullptr;
}

QString Manager::codeName(int number)
{
    const Code* c = code(number);
    return c ? c->name : QString();
}

bool Manager::isCodeDisabled(int number)
{
    const Code* c = code(number);
    return c && c->disabled;
}

int Manager::findCode(const QString& name)
{
    for (int i = 0; i < codes(); ++i)
        if (gCodes[size_t(i)].name == name)
            return i + 1;
    return 0;
}

QString Manager::fileName()
{
    return gFileName;
}

void Manager::clear()
{
    gCodes.clear();
    gFileName.clear();
}

bool Manager::readFile(const QString& path, QString* error)
{
    QFile file(path);
    if (path.isEmpty() || !file.exists()) {
        if (error)
            *error = QStringLiteral("The load combination file '%1' does not exist.").arg(path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("The load combination file '%1' cannot be read: %2").arg(path, file.errorString());
        return false;
    }
    // Parsing into a local list keeps the present codes untouched when the file turns out to be
    // bad.
    std::vector<Code> read;
    if (!parse(file.readAll(), QFileInfo(path).fileName(), read, error))
        return false;
    gCodes = std::move(read);
    gFileName = path;
    return true;
}

bool Manager::parse(const QByteArray& text, const QString& fileName, std::vector<Code>& codes, QString* error)
{
    codes.clear();
    int lineNumber = 0;
    int codeLine = 0; // the line of the last CODE
    // Returns false so that each check can end with \"return fail(...)\", and empties the list so
    // that no partly read codes get out. It sees lineNumber by reference: changing that before the
    // call changes the line reported.
    auto fail = [&](const QString& what) {
        if (error)
            *error = QStringLiteral("%1, line %2: %3").arg(fileName).arg(lineNumber).arg(what);
        codes.clear();
        return false;
    };
    bool haveHeader = false;
    const QList<QByteArray> lines = text.split('\n');
    for (const QByteArray& raw : lines) {
        ++lineNumber;
        QString line = QString::fromUtf8(raw);
        // Files with CRLF line ends leave a carriage return after the split at the newline. The
        // line is not trimmed as a whole, because tabs separate its fields.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Skipped lines have been counted already, so reported numbers match the file. They may
        // also stand before the header.
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        const QString keyword = fields.first().trimmed();
        if (!haveHeader) {
            // Any run of blanks may separate the two header words, unlike the later lines, whose
            // fields need tabs.
            const QStringList words = line.simplified().split(QLatin1Char(' '));
            if (words.size() != 2 || words[0] != QLatin1String(kMagic))
                return fail(QStringLiteral("this is not a load combination file (it must start with \"%1 %2\").")
                                .arg(QLatin1String(kMagic))
                                .arg(kFormatVersion));
            bool ok = false;
            const int version = words[1].toInt(&ok);
            if (!ok || version < 1)
                return fail(QStringLiteral("'%1' is not a format version.").arg(words[1]));
            if (version > kFormatVersion)
                return fail(QStringLiteral("the file was written in format %1; this program reads format %2.")
                                .arg(version)
                                .arg(kFormatVersion));
            haveHeader = true;
            continue;
        }
        if (keyword == QLatin1String("CODE")) {
            // Whether a code has combinations is known only when the next CODE line arrives. The
            // message must name the earlier code's line, so this check comes before codeLine is
            // overwritten.
            if (!codes.empty() && codes.back().combinations.empty()) {
                lineNumber = codeLine;
                return fail(QStringLiteral("the code '%1' has no combinations.").arg(codes.back().name));
            }
            codeLine = lineNumber;
            if (fields.size() < 2 || fields.size() > 3 || fields[1].trimmed().isEmpty())
                return fail(QStringLiteral(
                    "a CODE line is CODE, a tab, the code's name and optionally a tab and \"disabled\"."));
            Code code;
            code.name = fields[1].trimmed();
            if (fields.size() == 3) {
                if (fields[2].trimmed().compare(QLatin1String("disabled"), Qt::CaseInsensitive) != 0)
                    return fail(QStringLiteral("'%1' is not \"disabled\".").arg(fields[2].trimmed()));
                code.disabled = true;
            }
            for (const Code& c : codes)
                if (c.name == code.name)
                    return fail(QStringLiteral("the code '%1' is there twice.").arg(code.name));
            codes.push_back(std::move(code));
        } else if (keyword == QLatin1String("COMB")) {
            // A combination joins the last code read, so there must be one.
            if (codes.empty())
                return fail(QStringLiteral("a combination comes before the first CODE line."));
            if (fields.size() != 4)
                return fail(QStringLiteral(
                    "a COMB line is COMB, the combination's name, its category and its terms, separated by tabs."));
            Combination comb;
            comb.name = fields[1].trimmed();
            if (comb.name.isEmpty())
                return fail(QStringLiteral("the combination has no name."));
            comb.category = categoryOf(fields[2].trimmed());
            if (comb.category == 0)
                return fail(QStringLiteral("'%1' is not a category (strength, service, deflection or other).")
                                .arg(fields[2].trimmed()));
            // \"1.2 A; 1.6 (B | C)\" gives two terms, the second with two sources. A semicolon at
            // the end leaves an empty piece and is refused.
            for (const QString& termText : fields[3].split(QLatin1Char(';'))) {
                if (termText.trimmed().isEmpty())
                    return fail(QStringLiteral("the combination '%1' has an empty term.").arg(comb.name));
                Term term;
                const QString what = parseTerm(termText, term);
                if (!what.isEmpty())
                    return fail(what);
                comb.terms.push_back(std::move(term));
            }
            // Names must differ within one code only; another code may use the same name again.
            for (const Combination& c : codes.back().combinations)
                if (c.name == comb.name)
                    return fail(QStringLiteral("the combination '%1' is there twice in '%2'.")
                                    .arg(comb.name, codes.back().name));
            codes.back().combinations.push_back(std::move(comb));
        } else {
            return fail(QStringLiteral("'%1' is not CODE or COMB.").arg(keyword));
        }
    }
    // Reached without a header when the text holds nothing but blank and # lines.
    if (!haveHeader) {
        lineNumber = 1;
        return fail(QStringLiteral("the file is empty."));
    }
    // The last code has no CODE line after it to trigger the check in the loop, so it is tested
    // here.
    if (!codes.empty() && codes.back().combinations.empty()) {
        lineNumber = codeLine;
        return fail(QStringLiteral("the code '%1' has no combinations.").arg(codes.back().name));
    }
    return true;
}

} // namespace LoadCombo
