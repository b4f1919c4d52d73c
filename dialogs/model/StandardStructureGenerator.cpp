/*
 * Reads a text file of parametric shapes and turns one of them into plates and members of the
 * model. ReadData must run first: it keeps the lines and the places of the title lines, and later
 * calls find a shape by counting from its title. For a shape, readLayout finds its letters,
 * descriptions, ranges and primitives, checkRanges tests the user's values, and planPrimitives
 * works out the numbers through evaluate. umGenerate runs these steps in full before it asks the
 * dialog controller to make anything. Errors travel as a Fault with line and column, which
 * faultText turns into a message.
 */
#include "dialogs/model/StandardStructureGenerator.h"

#include "QMTCore/CoreMath.h"
#include "QMTCore/DataFiles.h"
#include "QMTCore/Point3D.h"
#include "QMTCore/UnitParser.h"
#include "QMTCore/Vector3D.h"
#include "QMTCore/gui/ProgressDialog.h"
#include "QMTData/Data.h"
#include "QMTData/Ini.h"
#include "QMTData/Model.h"
#include "QMTData/ModelSpatialIndex.h"
#include "dialogs/framework/DialogController.h"
#include "dialogs/framework/GroupChange.h"
#include "toolkit/core/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numbers>

CStandardStructureGenerator theStandardGenerator;

// Each name must fit in 15 characters plus the closing zero; "Plates & Tanks" takes 14.
const char MeshCategoryName[8][16] = {"Trusses", "Frames",   "Plates & Tanks", "Floors & Beams",
                                      "Walls",   "Footings", "Roof Systems",   "Other"};

namespace {

// Longest expression, in characters.
constexpr std::size_t kMaxExpression = 255;

// One blank-separated token of a line and its column (1-based).
struct Token
{
    std::string text;
    int column = 0;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Splits at blanks and tabs and keeps each token's place for messages. "MEM 2 0" gives the tokens
// MEM, 2 and 0 at columns 1, 5 and 7. A line of blanks gives no tokens.
std::vector<Token> tokenize(const QByteArray& line)
{
    std::vector<Token> tokens;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        // Trailing blanks lead here; without this test they would add an empty last token.
        if (i >= line.size())
            break;
        const qsizetype start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        tokens.push_back({std::string(line.constData() + start, std::size_t(i - start)), int(start) + 1});
    }
    return tokens;
}

// The file's text: UTF-8 when it reads as such, else Windows' western code page as Latin-1.
QString decode(const QByteArray& text)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString s = utf8(text);
    // The error state is known only after the whole text went through the decoder, so the test has
    // to follow the conversion. Latin-1 accepts every byte, so the fallback cannot fail.
    if (!utf8.hasError())
        return s;
    return QString::fromLatin1(text);
}

QString quotedText(std::string_view s)
{
    return QStringLiteral("\"%1\"").arg(QString::fromLatin1(s.data(), qsizetype(s.size())));
}

QString letterText(char c)
{
    // Blanks, control characters and bytes above 126 would be invisible or unclear in a message,
    // so they are given by their code instead.
    if (c > 32 && c < 127)
        return QStringLiteral("\"%1\"").arg(QChar::fromLatin1(c));
    return QStringLiteral("the character of code %1").arg(int(static_cast<unsigned char>(c)));
}

// The function words an expression may use, in the order they are tried, with their text for
// the parser.
struct Word
{
    const char* word;
    const char* replacement;
};
// The first match wins. At present no word is the beginning of another, so the order does not
// change the result; a longer word that starts with an existing one would have to stand before it.
// NONE is replaced by a text of another length, which is why evaluate keeps a map of positions.
constexpr Word kWords[] = {{"SIN", "SIN"},   {"COS", "COS"},   {"EXP", "EXP"},     {"SQRT", "SQRT"},
                           {"LOG", "LOG"},   {"TAN", "TAN"},   {"COTAN", "COTAN"}, {"ASIN", "ASIN"},
                           {"ACOS", "ACOS"}, {"ATAN", "ATAN"}, {"NONE", "0"},      {"PI", "PI"}};

bool isCopied(char c)
{
    // Letters are left out on purpose, including the e of an exponent: in 1e5 the e is looked up
    // as a letter of the shape.
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == '*' || c == '/' || c == '^' || c == '('
        || c == ')';
}

} // namespace

// The lines of one shape, found by counting from its title line.
struct CStandardStructureGenerator::Layout
{
    // Line numbers here are indexes into m_lines, from 0; faultText adds 1 for the user.
    int title = -1;
    int end = 0; // first line after the shape (the next title line, or the end of the file)
    // The position of a letter in these strings is its slot: the same index picks its name, value
    // and description in the records, and its range line. Gradation slots follow the parameter
    // slots in the file.
    std::string parameterLetters, gradationLetters;
    int descriptions = 0; // first description line
    int ranges = 0;       // first range line
    int prim = -1;        // the PRIM line, -1 when the shape has none
    std::vector<int> primitives;

    // The shape's letters into the records (the values stay as given).
    void nameLetters(MeshParameterInfo& p, MeshGradationInfo& g) const
    {
        // readLetters limits each string to kMaxLetters, so these loops stay within the records'
        // arrays.
        p.count = parameterCount();
        g.count = gradationCount();
        for (int k = 0; k < p.count; ++k)
            p.names[std::size_t(k)] = parameterLetters[std::size_t(k)];
        for (int k = 0; k < g.count; ++k)
            g.names[std::size_t(k)] = gradationLetters[std::size_t(k)];
    }
    int parameterCount() const { return int(parameterLetters.size()); }
    int gradationCount() const { return int(gradationLetters.size()); }
};

// One primitive, read and worked out.
struct CStandardStructureGenerator::Primitive
{
    // The kind decides which of the fields below hold data; planPrimitives fills them and
    // umGenerate reads them. Fields of other kinds keep their defaults.
    enum Kind { Cylinder, Disk, Plane, Members, Beams } kind = Members;
    int line = 0;
    std::string prefix;
    // Cylinder and disk: the two sizes, the offset, axis, angle and start axis, the two counts.
    double size1 = 0, size2 = 0, angle = 0;
    double offset[3] = {0, 0, 0}, axis[3] = {0, 0, 0}, start[3] = {0, 0, 0};
    int parts1 = 0, parts2 = 0;
    // Plane: the corners (x, y, z of corner 1 .. 4), the repeat count and shift.
    double corners[12] = {};
    // Counts the copies after the first, so 0 still makes one mesh. Each copy is moved by shift
    // from the one before.
    int repeat = 0;
    double shift[3] = {0, 0, 0};
    // Members: the counts beyond the first, the spacing and the two ends.
    int copies[3] = {0, 0, 0};
    double spacing[3] = {0, 0, 0}, end1[3] = {0, 0, 0}, end2[3] = {0, 0, 0};
    bool pinned = false;
    // Beams: the two ends of each member, in order.
    std::vector<std::array<double, 6>> beams;
};

void CStandardStructureGenerator::clear()
{
    // Resets everything that belongs to the file. Version -1 means no readable version mark, and
    // the version tests then treat the file as the oldest form.
    m_lines.clear();
    m_shapeLines.RemoveAll();
    m_samples.clear();
    m_path.clear();
    m_fileSize = 0;
    m_shapeCount = 0;
    m_version = -1;
}

void CStandardStructureGenerator::ReadData()
{
    ReadData(QDir::fromNativeSeparators(ini.file().standardShapeFile));
}

bool CStandardStructureGenerator::ReadData(const QString& path)
{
    // Clearing first means that a failed read leaves no shapes behind instead of those of the
    // previous file.
    clear();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;

    // Lines end at a carriage return (with or without a line feed after it) or at a lone line
    // feed; bytes after the last line end form no line. A zero byte ends a line's stored text.
    qsizetype start = 0;
    // The text "a\r\nb\nc" gives the two lines a and b; c has no line end and is dropped.
    for (qsizetype i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c != '\r' && c != '\n')
            continue;
        QByteArray line = content.mid(start, i - start);
        if (const qsizetype zero = line.indexOf('\0'); zero >= 0)
            line.truncate(zero);
        if (line.size() > kMaxLineLength)
            line.truncate(kMaxLineLength);
        m_lines.append(line);
        // Steps over the line feed of a pair, which would otherwise add an empty line and shift
        // the counted places of every shape.
        if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n')
            ++i;
        start = i + 1;
    }

    // A bracket in the first column marks a title, so no other line of a shape may begin with one.
    // The lines are collected in file order, which gives the shapes their numbers.
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].startsWith('[')) {
            m_shapeLines.Add(i);
            ++m_shapeCount;
        }
    }

    // The mark is sought in the raw content, so it is found even on a last line without a line
    // end. "~Version 3" leaves "3" after the 8 characters of the mark and trimming. Without a
    // digit there, or with a number above 10, the version stays -1.
    const qsizetype mark = content.indexOf("~Version");
    if (mark >= 0) {
        QByteArray rest = content.mid(mark + 8, 16).trimmed();
        qsizetype digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
            ++digits;
        bool ok = false;
        const int version = rest.left(digits).toInt(&ok);
        if (ok && version >= 0 && version <= 10)
            m_version = version;
    }
    m_fileSize = int(content.size());
    m_path = path;
    // The result is ignored: sample values are optional, and a missing file does not make the
    // shapes unusable.
    readSamples(samplesPath(path));
    return true;
}

QString CStandardStructureGenerator::samplesPath(const QString& shapeFile)
{
    // Only the last extension is replaced, in the same folder: shapes.dat leads to
    // shapes.samples.txt, and my.shapes.dat to my.shapes.samples.txt.
    const QFileInfo info(shapeFile);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".samples.txt"));
}

bool CStandardStructureGenerator::readSamples(const QString& path)
{
    m_samples.clear();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // A line holds a title, a tab and then pairs divided by blanks, such as "Title<tab>A=12.5
    // n=3". Empty lines, lines beginning with # and lines without a tab are skipped.
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab <= 0)
            continue;
        // A title that appears again adds to the same map, so for a letter given twice the later
        // value stands.
        QMap<char, double>& values = m_samples[line.left(tab).trimmed()];
        for (const QString& pair : line.mid(tab + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // A pair is one character, an equals sign and a finite number. "A=12.5" is read from
            // its third character; a malformed pair is skipped and the rest of the line still
            // counts.
            bool ok = false;
            const double value = pair.mid(2).toDouble(&ok);
            if (ok && pair.size() > 2 && pair.at(1) == QLatin1Char('=') && std::isfinite(value))
                values[pair.at(0).toLatin1()] = value;
        }
    }
    return true;
}

bool CStandardStructureGenerator::sampleValues(int shape, MeshParameterInfo& parameters, MeshGradationInfo& gradations,
                                               std::array<bool, 2 * kMaxLetters>& has) const
{
    // The first kMaxLetters flags belong to the parameters and the rest to the gradations, so the
    // caller can tell which values were replaced. Names and counts must already be filled in; a
    // letter without a sample keeps the value it came with.
    has.fill(false);
    QString title;
    if (umGetMeshTitle(shape, title) != meshSuccess)
        return false;
    // The title must equal the decoded title of the shape file exactly, including upper and lower
    // case.
    const auto found = m_samples.constFind(title);
    if (found == m_samples.constEnd())
        return false;
    const QMap<char, double>& values = *found;
    for (int k = 0; k < parameters.count && k < kMaxLetters; ++k)
        if (const auto v = values.constFind(parameters.names[std::size_t(k)]); v != values.constEnd()) {
            parameters.values[std::size_t(k)] = *v;
            has[std::size_t(k)] = true;
        }
    for (int k = 0; k < gradations.count && k < kMaxLetters; ++k)
        if (const auto v = values.constFind(gradations.names[std::size_t(k)]); v != values.constEnd()) {
            // Gradations are whole numbers, so a sample of 3.6 becomes 4.
            gradations.values[std::size_t(k)] = int(std::lround(*v));
            has[std::size_t(kMaxLetters + k)] = true;
        }
    return true;
}

int CStandardStructureGenerator::shapeLine(int shape) const
{
    // Shapes count from 1. The answer -1 for numbers outside the file is what the other methods
    // test before they touch m_lines.
    if (shape < 1 || shape > m_shapeCount)
        return -1;
    return m_shapeLines[shape];
}

ETMeshError CStandardStructureGenerator::umGetMeshTitle(int shape, QString& title) const
{
    const int line = shapeLine(shape);
    if (line < 0)
        return meshFailure;
    const QByteArray& text = m_lines[line];
    const QByteArray rest = text.mid(1);
    const qsizetype close = rest.indexOf(']');
    // "[Howe] {PT}" gives Howe. When the closing bracket is missing, or stands directly after the
    // opening one, the whole rest of the line is taken.
    title = decode(close > 0 ? rest.left(close) : rest);
    return meshSuccess;
}

ETMeshError CStandardStructureGenerator::umGetMeshBitmap(int shape, QString& path) const
{
    const int line = shapeLine(shape);
    if (line < 0)
        return meshFailure;
    // Set before the checks, so an existing shape without a picture line returns a failure but
    // still gives the caller a usable fallback path. For an invalid shape number path is left as
    // it was.
    path = finiteExePath() + QStringLiteral("GenerateStandard.bmp");
    // A title directly after this one means that the shape has no lines of its own, and its
    // neighbour's title must not be read as a file name.
    if (line + 1 >= m_lines.size() || m_lines[line + 1].startsWith('['))
        return meshFailure;
    const QString picture = decode(m_lines[line + 1]).trimmed();
    if (picture.isEmpty())
        return meshFailure;
    path = finiteExePath() + QDir::fromNativeSeparators(picture);
    return meshSuccess;
}

bool CStandardStructureGenerator::codeBlock(int shape, QByteArray& block) const
{
    const int line = shapeLine(shape);
    if (line < 0)
        return false;
    const QByteArray& text = m_lines[line];
    const qsizetype open = text.indexOf('{');
    if (open < 0)
        return false;
    // "[Howe] {PT TRUSS}" gives "PT TRUSS". A block without a closing brace runs to the end of the
    // title line, and a title without an opening brace has no block.
    const QByteArray rest = text.mid(open + 1);
    const qsizetype close = rest.indexOf('}');
    block = close > 0 ? rest.left(close) : rest;
    return true;
}

ETMeshError CStandardStructureGenerator::umGetMeshStructureTypes(int shape, bool types[6]) const
{
    if (shapeLine(shape) < 0)
        return meshFailure;
    // Files before version 2 have no codes to read, so their shapes are offered for each type.
    // From version 2 on the slots start as false and the block switches them on; they are already
    // written when a missing block leads to the failure below.
    const bool all = m_version < 2;
    for (int type = 0; type < 6; ++type)
        types[type] = all;
    if (all)
        return meshSuccess;
    QByteArray block;
    if (!codeBlock(shape, block))
        return meshFailure;
    static const struct
    {
        const char* code;
        int type;
    } kCodes[] = {{"PT", 1}, {"PF", 2}, {"ST", 3}, {"SF", 4}};
    // Several codes can apply: "PT ST" sets slots 1 and 3. Slots 0 and 5 have no code here and
    // stay false.
    for (const auto& code : kCodes)
        if (block.contains(code.code))
            types[code.type] = true;
    return meshSuccess;
}

ETMeshError CStandardStructureGenerator::umGetMeshGroupType(int shape, ETMeshCategory* category) const
{
    if (!category)
        return meshFailure;
    *category = mcOther;
    // Zero and the two numbers below it are accepted without a file line and count as plates; the
    // numbers from 1 up are shapes of the file.
    if (shape >= -2 && shape <= 0) {
        *category = mcPlatesTanks;
        return meshSuccess;
    }
    if (shape < -2 || shape > m_shapeCount)
        return meshFailure;
    // Older files carry no keywords, so the category stays mcOther and the call still succeeds.
    if (m_version < 2)
        return meshSuccess;
    QByteArray block;
    if (!codeBlock(shape, block))
        return meshFailure;
    block = block.toUpper();
    static const struct
    {
        const char* keyword;
        ETMeshCategory category;
    } kKeywords[] = {{"TRUSS", mcTrusses}, {"FRAME", mcFrames},     {"TANKS", mcPlatesTanks}, {"FLOOR", mcFloorsBeams},
                     {"WALL", mcWalls},    {"FOOTING", mcFootings}, {"ROOF", mcRoofSystems}};
    for (const auto& keyword : kKeywords) {
        // The first keyword in table order wins, not the first in the text: "ROOF TRUSS" gives
        // mcTrusses. Without a match mcOther stays.
        if (block.contains(keyword.keyword)) {
            *category = keyword.category;
            break;
        }
    }
    return meshSuccess;
}

bool CStandardStructureGenerator::umAngleParameter(char letter) const
{
    // From version 1 on, the case of a letter tells an angle from other parameters, so changing a
    // letter's case in the file changes how its value is understood.
    return letter >= 'a' && letter <= 'z' && m_version >= 1;
}

QString CStandardStructureGenerator::faultText(const Fault& fault) const
{
    const QString file = QDir::toNativeSeparators(m_path);
    // A negative line means that the fault has no place in the file, and a column of 0 or below
    // that it concerns the whole line. Lines are held from 0 and shown from 1; columns are already
    // counted from 1.
    if (fault.line < 0)
        return QStringLiteral("%1: %2").arg(file, fault.what);
    if (fault.column <= 0)
        return QStringLiteral("%1, line %2: %3").arg(file).arg(fault.line + 1).arg(fault.what);
    return QStringLiteral("%1, line %2, column %3: %4").arg(file).arg(fault.line + 1).arg(fault.column).arg(fault.what);
}

void CStandardStructureGenerator::report(QWidget*, const QString& text)
{
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// ---------------------------------------------------------------------------------------------
// Expressions

bool CStandardStructureGenerator::evaluate(std::string_view expression, const MeshParameterInfo* parameters,
                                           const MeshGradationInfo* gradations, const int* running, double& value,
                                           Fault& fault)
{
    // Works on the bare expression, so it can give just the column within it; the caller adds the
    // line and the field's own column. On failure value is left unchanged.
    fault.line = -1;
    if (expression.empty()) {
        fault.column = 1;
        fault.what = QStringLiteral("an expression is missing");
        return false;
    }
    if (expression.size() > kMaxExpression) {
        fault.column = int(kMaxExpression) + 1;
        fault.what = QStringLiteral("an expression may have at most %1 characters").arg(kMaxExpression);
        return false;
    }
    // The text for the parser, and for each of its characters the place in the expression it
    // came from.
    QString text;
    // Holds one entry for each character of text. With A = -3, the expression "A*2" becomes
    // "(-3)*2" and the entries are 0, 0, 0, 0, 1, 2, so a parser fault at the star leads back to
    // column 2.
    std::vector<int> from;
    const auto append = [&](const QString& piece, std::size_t at) {
        text += piece;
        from.insert(from.end(), std::size_t(piece.size()), int(at));
    };
    std::size_t i = 0;
    while (i < expression.size()) {
        const char c = expression[i];
        if (isCopied(c)) {
            append(QString(QChar::fromLatin1(c)), i);
            ++i;
            continue;
        }
        if (expression.size() - i >= 2) {
            const Word* found = nullptr;
            for (const Word& w : kWords) {
                const std::string_view word(w.word);
                if (expression.size() - i < word.size())
                    continue;
                bool match = true;
                for (std::size_t k = 0; k < word.size() && match; ++k)
                    match = std::toupper(static_cast<unsigned char>(expression[i + k])) == word[k];
                if (match) {
                    found = &w;
                    break;
                }
            }
            if (found) {
                append(QString::fromLatin1(found->replacement), i);
                i += std::strlen(found->word);
                continue;
            }
        }
        bool known = false;
        double letterValue = 0;
        // A null record makes its letters unknown instead of zero. This is how an integer
        // expression refuses a parameter letter.
        if (parameters) {
            for (int k = 0; k < parameters->count && k < kMaxLetters && !known; ++k)
                if (parameters->names[std::size_t(k)] == c) {
                    known = true;
                    letterValue = parameters->values[std::size_t(k)];
                }
        }
        if (gradations) {
            for (int k = 0; k < gradations->count && k < kMaxLetters && !known; ++k)
                if (gradations->names[std::size_t(k)] == c) {
                    known = true;
                    letterValue = gradations->values[std::size_t(k)];
                }
        }
        // The member number exists only while the ends of a BEM primitive are worked out;
        // elsewhere running is null and # is reported as unknown.
        if (!known && running && c == '#') {
            known = true;
            letterValue = *running;
        }
        if (!known) {
            fault.column = int(i) + 1;
            fault.what = QStringLiteral("%1 in the expression %2 is not a letter of this shape")
                             .arg(letterText(c), quotedText(expression));
            return false;
        }
        // A value that is not finite marks a letter without a value. Its text, such as "nan", must
        // not reach the parser.
        if (!std::isfinite(letterValue)) {
            fault.column = int(i) + 1;
            fault.what = QStringLiteral("the letter %1 has no value").arg(letterText(c));
            return false;
        }
        // Full precision, and in brackets so that a negative value keeps its sign under a power.
        append(QStringLiteral("(") + QString::number(letterValue, 'g', 17) + QStringLiteral(")"), i);
        ++i;
    }

    const CUnitParser::Result r = CUnitParser::parseExpression(text);
    if (r.error != ueNone) {
        // The parser counts in the substituted text, so its position is led back to the user's
        // expression. A position past the end becomes the column after the last character.
        fault.column = r.position >= 0 && r.position < int(from.size()) ? from[std::size_t(r.position)] + 1
                                                                        : int(expression.size()) + 1;
        if (r.error == ueMath)
            fault.what =
                QStringLiteral("the expression %1 cannot be worked out (%2)").arg(quotedText(expression), r.detail);
        else if (r.position >= int(from.size()))
            fault.what = QStringLiteral("the expression %1 ends too early").arg(quotedText(expression));
        else
            fault.what = QStringLiteral("the expression %1 cannot be read here").arg(quotedText(expression));
        return false;
    }
    value = r.value;
    return true;
}

// Evaluates a count. Parameters are passed on as null, so counts can depend on gradations and
// numbers but not on real lengths.
bool CStandardStructureGenerator::evaluateInt(std::string_view expression, const MeshGradationInfo* gradations,
                                              const int* running, int& value, Fault& fault)
{
    double v = 0;
    if (!evaluate(expression, nullptr, gradations, running, v, fault))
        return false;
    // For values from zero up this rounds halves upwards: 2.4 gives trunc(2.9) = 2 and 2.5 gives
    // trunc(3.0) = 3.
    const double rounded = std::trunc(v + 0.5);
    // Written as a negated comparison so that a value that is not a number fails too; the limit
    // keeps the conversion to int defined.
    if (!(std::fabs(rounded) < 1.0e9)) {
        fault.column = 1;
        fault.what = QStringLiteral("the expression %1 gives %2, too large for a count")
                         .arg(quotedText(expression), QString::number(v, 'g', 6));
        return false;
    }
    value = int(rounded);
    return true;
}

double CStandardStructureGenerator::umGetValueOf(std::string_view expression, const MeshParameterInfo& parameters,
                                                 const MeshGradationInfo& gradations)
{
    // A faulty expression gives 0 here, which the caller cannot tell from a true zero. Use
    // evaluate where the difference matters.
    double v = 0;
    Fault fault;
    return evaluate(expression, &parameters, &gradations, nullptr, v, fault) ? v : 0.0;
}

int CStandardStructureGenerator::umGetIntValueOf(std::string_view expression, const MeshGradationInfo& gradations)
{
    // As with umGetValueOf, a fault and a result of zero look alike to the caller.
    int v = 0;
    Fault fault;
    return evaluateInt(expression, &gradations, nullptr, v, fault) ? v : 0;
}

// ---------------------------------------------------------------------------------------------
// The layout of a shape

bool CStandardStructureGenerator::readLayout(int shape, Layout& layout, Fault& fault) const
{
    // Starts from an empty layout, since a caller may pass one that was used before. On failure
    // the layout can be partly filled and must not be used.
    layout = Layout();
    const int title = shapeLine(shape);
    if (title < 0) {
        fault = {-1, 0, QStringLiteral("there is no shape %1 in the file").arg(shape)};
        return false;
    }
    layout.title = title;
    // The shape ends where the next title begins; the last shape runs to the end of the file. The
    // checks below compare with this end so that no line of a neighbour is read.
    layout.end = shape < m_shapeCount ? shapeLine(shape + 1) : int(m_lines.size());
    QString name;
    umGetMeshTitle(shape, name);
    if (title + 4 >= layout.end) {
        fault = {layout.end - 1, 0,
                 QStringLiteral("the shape \"%1\" ends before its parameter and gradation letters").arg(name)};
        return false;
    }

    // The letters: every non-blank character before ";".
    const auto readLetters = [&](int line, bool gradations, std::string& letters) {
        const QByteArray& text = m_lines[line];
        for (qsizetype i = 0; i < text.size() && text[i] != ';'; ++i) {
            const char c = text[i];
            if (isBlank(c))
                continue;
            const int column = int(i) + 1;
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
                fault = {line, column,
                         c == '#' ? QStringLiteral("\"#\" is kept for the member number of a BEM primitive")
                                  : QStringLiteral("%1 cannot be a letter of a shape").arg(letterText(c))};
                return false;
            }
            // One letter may not be both a parameter and a gradation, since evaluate would find
            // the parameter first and hide the gradation.
            if (layout.parameterLetters.find(c) != std::string::npos
                || layout.gradationLetters.find(c) != std::string::npos) {
                fault = {line, column, QStringLiteral("the letter %1 stands twice").arg(letterText(c))};
                return false;
            }
            if (int(letters.size()) == kMaxLetters) {
                fault = {line, column,
                         QStringLiteral("a shape has at most %1 %2")
                             .arg(kMaxLetters)
                             .arg(gradations ? QStringLiteral("gradations") : QStringLiteral("parameters"))};
                return false;
            }
            letters.push_back(c);
        }
        return true;
    };
    // Parameters are three lines below the title and gradations four. The first line must be read
    // first, so that a letter used in both is reported on the gradation line.
    if (!readLetters(title + 3, false, layout.parameterLetters)
        || !readLetters(title + 4, true, layout.gradationLetters))
        return false;

    const int p = layout.parameterCount(), g = layout.gradationCount();
    layout.descriptions = title + 7;
    layout.ranges = title + 7 + p + g;
    const int last = title + 6 + 2 * p + 2 * g;
    if (last >= layout.end) {
        fault = {layout.end - 1, 0,
                 QStringLiteral("the shape \"%1\" ends before its description and range lines (%2 lines after its "
                                "title)")
                     .arg(name)
                     .arg(last - title)};
        return false;
    }

    // Each range line begins with its letter.
    for (int k = 0; k < p + g; ++k) {
        const int line = layout.ranges + k;
        const char letter =
            k < p ? layout.parameterLetters[std::size_t(k)] : layout.gradationLetters[std::size_t(k - p)];
        const QByteArray& text = m_lines[line];
        // Has to come before the look at text[0], which an empty line does not have.
        if (text.trimmed().isEmpty()) {
            fault = {line, 0, QStringLiteral("the range line of the letter %1 is empty").arg(letterText(letter))};
            return false;
        }
        // The letter must stand in the first column, because readBounds starts at the second. The
        // check also catches lines that were added, lost or swapped, which would give a value the
        // bounds of another letter.
        if (text[0] != letter) {
            fault = {line, 1,
                     k < p ? QStringLiteral("Parameter ordering error in the Standard Generation data.")
                           : QStringLiteral("Gradation ordering error in the 'Standard Generation' data file.")};
            return false;
        }
    }

    // The primitives, within the shape's own lines.
    for (int line = last + 1; line < layout.end; ++line) {
        // The search starts after the last range line, so a description that happens to begin with
        // PRIM is not taken for the heading.
        if (m_lines[line].startsWith("PRIM")) {
            layout.prim = line;
            break;
        }
    }
    // A shape without primitives is valid; its plan is empty and generating it makes nothing.
    if (layout.prim < 0)
        return true;
    const int countLine = layout.prim + 1;
    if (countLine >= layout.end) {
        fault = {layout.prim, 0, QStringLiteral("the primitive count is missing after PRIM")};
        return false;
    }
    const std::vector<Token> tokens = tokenize(m_lines[countLine]);
    char* stop = nullptr;
    // strtol stops at the first character it cannot use, so "12x" is refused by the test of stop
    // below. For an empty line stop stays null, and the test for no tokens has to come first.
    const long count = tokens.empty() ? -1 : std::strtol(tokens[0].text.c_str(), &stop, 10);
    if (tokens.empty() || *stop != '\0' || count < 0 || count > 100000) {
        fault = {countLine, tokens.empty() ? 0 : tokens[0].column,
                 QStringLiteral("the primitive count must be a whole number from 0 up")};
        return false;
    }
    if (countLine + int(count) >= layout.end) {
        fault = {layout.end - 1, 0,
                 QStringLiteral("the shape \"%1\" has %2 primitive lines of the %3 its count gives")
                     .arg(name)
                     .arg(layout.end - 1 - countLine)
                     .arg(count)};
        return false;
    }
    for (int k = 1; k <= int(count); ++k)
        layout.primitives.push_back(countLine + k);
    return true;
}

namespace {

// A bound of a range line: its expression, whether it includes the bound, whether there is one.
struct Bound
{
    // When this is false the value has no limit on that side and the other fields are ignored.
    bool present = false;
    bool inclusive = false;
    std::string expression;
    int column = 0;
};

// Splits a range line (after its letter) into its two bounds; false with the column of a fault.
bool readBounds(const QByteArray& text, Bound& upper, Bound& lower, int& faultColumn, QString& what)
{
    // Starts behind the letter. "A =10 0 ;" gives an inclusive upper bound "10" at column 4 and an
    // exclusive lower bound "0" at column 7, so it asks for 0 < A <= 10. The upper bound always
    // comes first.
    qsizetype i = 1;
    const auto skip = [&] {
        while (i < text.size() && isBlank(text[i]))
            ++i;
    };
    const auto token = [&](Bound& b) {
        const qsizetype start = i;
        while (i < text.size() && !isBlank(text[i]) && text[i] != ';')
            ++i;
        std::string t(text.constData() + start, std::size_t(i - start));
        b.column = int(start) + 1;
        // A token that begins with "non" leaves the bound absent but takes its place, so an upper
        // bound can be omitted while a lower one follows.
        if (t.rfind("non", 0) == 0)
            return;
        b.present = true;
        // The column moves along with the removed sign, so that a fault in the expression is still
        // shown at the right place. A lone "=" leaves an empty expression, which evaluate reports
        // as missing.
        if (!t.empty() && t[0] == '=') {
            b.inclusive = true;
            t.erase(0, 1);
            ++b.column;
        }
        b.expression = t;
    };
    skip();
    if (i >= text.size()) {
        faultColumn = int(i) + 1;
        what = QStringLiteral("the range line has neither bounds nor \";\"");
        return false;
    }
    // A semicolon directly after the letter means no limits; what follows it is not read.
    if (text[i] == ';')
        return true;
    token(upper);
    skip();
    if (i < text.size() && text[i] != ';')
        token(lower);
    return true;
}

} // namespace

bool CStandardStructureGenerator::checkRanges(const Layout& layout, bool gradationsOnly,
                                              const MeshParameterInfo& parameters, const MeshGradationInfo& gradations,
                                              int& outOfRange, Fault& fault) const
{
    // There are two kinds of answer: false with a fault when the file cannot be read, and true
    // with a slot in outOfRange when a value lies outside its bounds. A caller must look at both;
    // -1 means that the values fit.
    outOfRange = -1;
    const int p = layout.parameterCount();
    const int first = gradationsOnly ? layout.ranges + p : layout.ranges;
    const int count = gradationsOnly ? layout.gradationCount() : p;
    for (int k = 0; k < count; ++k) {
        const int line = first + k;
        Bound upper, lower;
        int column = 0;
        QString what;
        if (!readBounds(m_lines[line], upper, lower, column, what)) {
            fault = {line, column, what};
            return false;
        }
        bool ok = true;
        for (Bound* b : {&upper, &lower}) {
            if (!b->present)
                continue;
            Fault f;
            // Bounds of gradations are whole numbers and may use gradation letters. Bounds of
            // parameters are real and may use letters of both kinds, so one parameter can limit
            // another.
            if (gradationsOnly) {
                int bound = 0;
                if (!evaluateInt(b->expression, &gradations, nullptr, bound, f)) {
                    fault = {line, b->column + f.column - 1, f.what};
                    // Both columns count from 1, hence the minus 1: a bound at column 4 with a
                    // fault at its second character gives column 5.
                    return false;
                }
                const int value = gradations.values[std::size_t(k)];
                if (b == &upper)
                    ok = ok && (b->inclusive ? value <= bound : value < bound);
                else
                    ok = ok && (b->inclusive ? value >= bound : value > bound);
            } else {
                double bound = 0;
                if (!evaluate(b->expression, &parameters, &gradations, nullptr, bound, f)) {
                    fault = {line, b->column + f.column - 1, f.what};
                    return false;
                }
                const double value = parameters.values[std::size_t(k)];
                // A value within the tolerance of equal counts as lying on the bound, so rounding
                // cannot decide: an inclusive bound accepts it and an exclusive one refuses it.
                const bool same = equal(value, bound);
                if (b == &upper)
                    ok = ok && (b->inclusive ? (value <= bound || same) : (value < bound && !same));
                else
                    ok = ok && (b->inclusive ? (value >= bound || same) : (value > bound && !same));
            }
        }
        // Keeps the first slot that fails but goes on, so an unreadable bound on a later line is
        // still reported as a fault.
        if (!ok && outOfRange < 0)
            outOfRange = k;
    }
    return true;
}

namespace {

// Reads the fields of one primitive line in order; a missing or bad field is a fault at its
// place.
class CFieldReader
{
public:
    // The tokens are the reader's own, but the two records and the fault are held by reference and
    // must outlive it. Each failing read writes the caller's fault, so planPrimitives can simply
    // return false.
    CFieldReader(const QByteArray& text, int line, const CStandardStructureGenerator::MeshParameterInfo& parameters,
                 const CStandardStructureGenerator::MeshGradationInfo& gradations,
                 CStandardStructureGenerator::Fault& fault)
        : m_tokens(tokenize(text)), m_end(int(text.size()) + 1), m_line(line), m_parameters(parameters),
          m_gradations(gradations), m_fault(fault)
    {
    }

    bool more() const { return m_next < m_tokens.size(); }
    // The next field as an expression of the real form.
    bool real(const char* what, double& v, const int* running = nullptr)
    {
        const Token* t = take(what);
        if (!t)
            return false;
        CStandardStructureGenerator::Fault f;
        if (!CStandardStructureGenerator::evaluate(t->text, &m_parameters, &m_gradations, running, v, f))
            return fail(t->column + f.column - 1, QStringLiteral("%1: %2").arg(QString::fromLatin1(what), f.what));
        return true;
    }
    // The next field as an expression of the integer form, within min .. max.
    bool count(const char* what, int& v, int min, int max)
    {
        // The field is consumed before it is checked, and v already holds the refused value when
        // the range test fails.
        const Token* t = take(what);
        if (!t)
            return false;
        CStandardStructureGenerator::Fault f;
        if (!CStandardStructureGenerator::evaluateInt(t->text, &m_gradations, nullptr, v, f))
            return fail(t->column + f.column - 1, QStringLiteral("%1: %2").arg(QString::fromLatin1(what), f.what));
        if (v < min || v > max)
            return fail(t->column,
                        QStringLiteral("%1 is %2, it must be from %3 to %4")
                            .arg(QString::fromLatin1(what))
                            .arg(v)
                            .arg(min)
                            .arg(max));
        return true;
    }
    // The next field as a plain number.
    bool number(const char* what, double& v)
    {
        const Token* t = take(what);
        if (!t)
            return false;
        char* stop = nullptr;
        v = std::strtod(t->text.c_str(), &stop);
        // strtod also accepts words for infinity and for no number, so a full read is not enough
        // and the value must be finite. Letters of the shape are not allowed in these fields.
        if (*stop != '\0' || !std::isfinite(v))
            return fail(t->column,
                        QStringLiteral("%1 must be a plain number, not %2")
                            .arg(QString::fromLatin1(what), quotedText(t->text)));
        return true;
    }
    // The next field as a word of at most max characters.
    bool word(const char* what, std::string& w, std::size_t max)
    {
        const Token* t = take(what);
        if (!t)
            return false;
        if (t->text.size() > max)
            return fail(t->column,
                        QStringLiteral("%1 %2 is longer than %3 characters")
                            .arg(QString::fromLatin1(what), quotedText(t->text))
                            .arg(max));
        w = t->text;
        return true;
    }
    // The column of the next field (past the end of the line when there is none).
    int nextColumn() const { return m_next < m_tokens.size() ? m_tokens[m_next].column : m_end; }
    // The column of the field read last.
    int lastColumn() const { return m_next > 0 ? m_tokens[m_next - 1].column : 1; }
    bool fail(int column, const QString& what)
    {
        m_fault = {m_line, column, what};
        return false;
    }

private:
    const Token* take(const char* what)
    {
        if (m_next >= m_tokens.size()) {
            // The field number in the message counts from 1 after the primitive's name, and the
            // column is one past the end of the line.
            fail(m_end, QStringLiteral("%1 is missing (field %2)").arg(QString::fromLatin1(what)).arg(m_next));
            return nullptr;
        }
        return &m_tokens[m_next++];
    }

    std::vector<Token> m_tokens;
    std::size_t m_next = 1; // the first token names the primitive
    int m_end;
    int m_line;
    const CStandardStructureGenerator::MeshParameterInfo& m_parameters;
    const CStandardStructureGenerator::MeshGradationInfo& m_gradations;
    CStandardStructureGenerator::Fault& m_fault;
};

bool nonZero(const double v[3])
{
    // The length is compared with a small limit instead of zero, so that the remains of rounding
    // do not pass as a direction.
    return std::hypot(v[0], v[1], v[2]) > 1e-12;
}

} // namespace

bool CStandardStructureGenerator::planPrimitives(const Layout& layout, const MeshParameterInfo& parameters,
                                                 const MeshGradationInfo& gradations, std::vector<Primitive>& plan,
                                                 Fault& fault) const
{
    plan.clear();
    // Until one primitive was recognised an unknown line is an error; after that it is skipped.
    // This reports a misplaced or misspelt first primitive and still allows notes between later
    // ones.
    bool recognised = false;
    for (const int line : layout.primitives) {
        const QByteArray& text = m_lines[line];
        const QByteArray kind = text.left(3);
        CFieldReader f(text, line, parameters, gradations, fault);
        Primitive p;
        p.line = line;
        if (kind == "CYL" || kind == "DSK") {
            const bool cylinder = kind == "CYL";
            p.kind = cylinder ? Primitive::Cylinder : Primitive::Disk;
            if (!f.real(cylinder ? "the radius" : "the inner radius", p.size1)
                || !f.real(cylinder ? "the length" : "the outer radius", p.size2)
                || !f.real("the X offset", p.offset[0]) || !f.real("the Y offset", p.offset[1])
                || !f.real("the Z offset", p.offset[2]))
                return false;
            // Taken before the three numbers are read, so the message points to the first axis
            // field and not to the last.
            const int axisColumn = f.nextColumn();
            if (!f.number("the axis X", p.axis[0]) || !f.number("the axis Y", p.axis[1])
                || !f.number("the axis Z", p.axis[2]))
                return false;
            if (!nonZero(p.axis))
                return f.fail(axisColumn, QStringLiteral("the axis has no length"));
            if (!f.number("the interior angle", p.angle))
                return false;
            // Angles are in radians. The small allowance lets a rounded full turn such as
            // 6.283185308 through, which lies about 8e-10 above the exact value.
            if (std::fabs(p.angle) > 2 * std::numbers::pi + 1e-9)
                return f.fail(f.lastColumn(), QStringLiteral("the interior angle is more than a full turn"));
            // Zero is the file's way to write a full turn; the makers receive the real angle.
            if (p.angle == 0)
                p.angle = 2 * std::numbers::pi;
            if (!f.number("the start axis X", p.start[0]) || !f.number("the start axis Y", p.start[1])
                || !f.number("the start axis Z", p.start[2]))
                return false;
            const CVector3D a(p.axis[0], p.axis[1], p.axis[2]), s(p.start[0], p.start[1], p.start[2]);
            // The cross product's length is the product of both lengths times the sine of the
            // angle between them, so the test is on the angle whatever the lengths. A start axis
            // along the axis gives no direction to measure the interior angle from.
            if (!(a.cross(s).length() > 1e-9 * a.length() * s.length()) || !nonZero(p.start))
                return f.fail(f.lastColumn(), QStringLiteral("the start axis must not lie along the axis"));
            // For both kinds parts1 counts the elements around and parts2 those along the length
            // or across the radius. umGenerate depends on this when it orders the arguments.
            if (!f.count(cylinder ? "the elements around" : "the elements around", p.parts1, 1, kMaxMeshParts)
                || !f.count(cylinder ? "the elements along" : "the elements across", p.parts2, 1, kMaxMeshParts)
                || !f.word("the name prefix", p.prefix, kMaxPrefixLength))
                return false;
            // The sizes come from expressions, so they can be checked only now. No single field is
            // at fault, hence column 0. The negated form also refuses a value that is not a
            // number.
            if (cylinder && !(p.size1 > 0 && p.size2 > 0))
                return f.fail(0,
                              QStringLiteral("the cylinder's radius and length must be above zero (%1, %2)")
                                  .arg(p.size1)
                                  .arg(p.size2));
            if (!cylinder && !(p.size1 >= 0 && p.size2 > p.size1))
                return f.fail(
                    0,
                    QStringLiteral("the disk's radii must be 0 <= inner < outer (%1, %2)").arg(p.size1).arg(p.size2));
        } else if (kind == "PLN") {
            p.kind = Primitive::Plane;
            static const char* const kCorners[12] = {"corner 1 X", "corner 1 Y", "corner 1 Z", "corner 2 X",
                                                     "corner 2 Y", "corner 2 Z", "corner 3 X", "corner 3 Y",
                                                     "corner 3 Z", "corner 4 X", "corner 4 Y", "corner 4 Z"};
            for (int k = 0; k < 12; ++k)
                if (!f.real(kCorners[k], p.corners[k]))
                    return false;
            if (!f.count("the elements from corner 1 to 2", p.parts1, 1, kMaxMeshParts)
                || !f.count("the elements from corner 1 to 4", p.parts2, 1, kMaxMeshParts)
                || !f.word("the name prefix", p.prefix, kMaxPrefixLength))
                return false;
            // The repeat is optional, but once a further field follows the prefix all four are
            // required. Older versions do not look at extra fields.
            if (m_version >= 3 && f.more()) {
                if (!f.count("the repeat count", p.repeat, 0, kMaxRepeats) || !f.real("the X shift", p.shift[0])
                    || !f.real("the Y shift", p.shift[1]) || !f.real("the Z shift", p.shift[2]))
                    return false;
            }
        } else if (kind == "MEM") {
            p.kind = Primitive::Members;
            const int countColumn = f.nextColumn();
            if (!f.count("the copies along X", p.copies[0], 0, kMaxMembers)
                || !f.count("the copies along Y", p.copies[1], 0, kMaxMembers)
                || !f.count("the copies along Z", p.copies[2], 0, kMaxMembers))
                return false;
            // Counted in double, because the product of three large counts could overflow an int.
            // The copies 9, 4 and 0 make 10 * 5 * 1 = 50 members.
            const double total = double(p.copies[0] + 1) * (p.copies[1] + 1) * (p.copies[2] + 1);
            if (total > kMaxMembers)
                return f.fail(countColumn,
                              QStringLiteral("%1 members are more than a primitive may make (%2)")
                                  .arg(QString::number(total, 'f', 0))
                                  .arg(kMaxMembers));
            if (!f.real("the X spacing", p.spacing[0]) || !f.real("the Y spacing", p.spacing[1])
                || !f.real("the Z spacing", p.spacing[2]) || !f.real("the first end X", p.end1[0])
                || !f.real("the first end Y", p.end1[1]) || !f.real("the first end Z", p.end1[2])
                || !f.real("the second end X", p.end2[0]) || !f.real("the second end Y", p.end2[1])
                || !f.real("the second end Z", p.end2[2]) || !f.word("the name prefix", p.prefix, kMaxPrefixLength))
                return false;
            std::string ends;
            // From version 2 on the end code is required. Any word that begins with PIN, in either
            // case, pins the ends; other words leave them unpinned.
            if (m_version >= 2) {
                if (!f.word("the end code", ends, kMaxLineLength))
                    return false;
                p.pinned = QByteArray::fromStdString(ends).toUpper().startsWith("PIN");
            }
        } else if (kind == "BEM") {
            p.kind = Primitive::Beams;
            double n = 0;
            // Unlike other counts this one is read as a real expression, so it may use parameter
            // letters, and it is cut rather than rounded: 4.9 gives 4 members.
            if (!f.real("the member count", n))
                return false;
            const int countColumn = f.lastColumn();
            n = std::trunc(n);
            if (!(n >= 0 && n <= kMaxMembers))
                return f.fail(
                    countColumn,
                    QStringLiteral("the member count is %1, it must be from 0 to %2").arg(n).arg(kMaxMembers));
            // The six end expressions are read once and worked out for every member number.
            std::vector<Token> ends;
            // The token numbers are fixed: 0 is the name, 1 the count, 2 to 7 the six ends. The
            // word calls below move the reader along and report a missing field, so the access by
            // index stays in range.
            const std::vector<Token> tokens = tokenize(text);
            static const char* const kEnds[6] = {"the first end X",  "the first end Y",  "the first end Z",
                                                 "the second end X", "the second end Y", "the second end Z"};
            for (int k = 0; k < 6; ++k) {
                std::string unused;
                if (!f.word(kEnds[k], unused, kMaxLineLength))
                    return false;
                ends.push_back(tokens[std::size_t(2 + k)]);
            }
            if (!f.word("the name prefix", p.prefix, kMaxPrefixLength))
                return false;
            std::string endCode;
            if (m_version >= 2) {
                if (!f.word("the end code", endCode, kMaxLineLength))
                    return false;
                p.pinned = QByteArray::fromStdString(endCode).toUpper().startsWith("PIN");
            }
            p.beams.reserve(std::size_t(n));
            // The member number is what # stands for, from 1. With L = 5 the expression "(#-1)*L"
            // gives 0, 5 and 10 for the first three members.
            for (int member = 1; member <= int(n); ++member) {
                std::array<double, 6> v{};
                for (int k = 0; k < 6; ++k) {
                    Fault e;
                    if (!evaluate(ends[std::size_t(k)].text, &parameters, &gradations, &member, v[std::size_t(k)], e))
                        return f.fail(ends[std::size_t(k)].column + e.column - 1,
                                      QStringLiteral("%1 of member %2: %3")
                                          .arg(QString::fromLatin1(kEnds[k]))
                                          .arg(member)
                                          .arg(e.what));
                }
                p.beams.push_back(v);
            }
        } else {
            // A skipped line still uses up one of the lines that the primitive count announces.
            if (!recognised) {
                fault = {line, 1,
                         QStringLiteral("Primitive Generation data error in Shapes file: %1 is not a primitive "
                                        "(CYL, DSK, PLN, MEM or BEM)")
                             .arg(quotedText(text.left(3).toStdString()))};
                return false;
            }
            continue; // a line between primitives counts as one of them
        }
        recognised = true;
        plan.push_back(std::move(p));
    }
    return true;
}

bool CStandardStructureGenerator::checkLayout(int shape, Fault& fault) const
{
    // Tests the structure alone; bounds and primitive fields need values and are left to
    // checkShape.
    Layout layout;
    return readLayout(shape, layout, fault);
}

bool CStandardStructureGenerator::checkShape(int shape, const MeshParameterInfo& parameters,
                                             const MeshGradationInfo& gradations, Fault& fault) const
{
    Layout layout;
    if (!readLayout(shape, layout, fault))
        return false;
    MeshParameterInfo p = parameters;
    MeshGradationInfo g = gradations;
    layout.nameLetters(p, g);
    // Receives the slot of a value outside its range but is not looked at: this method answers
    // whether the lines can be read and worked out with these values, not whether the values are
    // allowed.
    int outOfRange = -1;
    std::vector<Primitive> plan;
    return checkRanges(layout, false, p, g, outOfRange, fault) && checkRanges(layout, true, p, g, outOfRange, fault)
        && planPrimitives(layout, p, g, plan, fault);
}

// ---------------------------------------------------------------------------------------------
// Parameters, gradations and their ranges

ETMeshError CStandardStructureGenerator::umGetParameterData(int shape, MeshParameterInfo& parameters) const
{
    // Set to zero first, so a failed call leaves an empty record. Names and descriptions are then
    // filled while the values stay as they were, and the fault's text is dropped.
    parameters.count = 0;
    Layout layout;
    Fault fault;
    if (!readLayout(shape, layout, fault))
        return meshFailure;
    parameters.count = layout.parameterCount();
    for (int k = 0; k < parameters.count; ++k) {
        parameters.names[std::size_t(k)] = layout.parameterLetters[std::size_t(k)];
        parameters.descriptions[std::size_t(k)] = decode(m_lines[layout.descriptions + k]);
    }
    return meshSuccess;
}

ETMeshError CStandardStructureGenerator::umGetGradationData(int shape, MeshGradationInfo& gradations,
                                                            int parameterCount) const
{
    gradations.count = 0;
    Layout layout;
    Fault fault;
    // The caller's parameter count must agree with the file, because the gradation descriptions
    // start right after that many lines.
    if (!readLayout(shape, layout, fault) || parameterCount != layout.parameterCount())
        return meshFailure;
    gradations.count = layout.gradationCount();
    for (int k = 0; k < gradations.count; ++k) {
        gradations.names[std::size_t(k)] = layout.gradationLetters[std::size_t(k)];
        gradations.descriptions[std::size_t(k)] = decode(m_lines[layout.descriptions + parameterCount + k]);
    }
    return meshSuccess;
}

namespace {

QString descriptionForMessage(QString description)
{
    // Descriptions serve as dialog labels too, so the mnemonic sign and the colon are removed:
    // "&Height:" becomes "Height".
    description.remove(QLatin1Char('&'));
    description.remove(QLatin1Char(':'));
    return description.trimmed();
}

} // namespace

bool CStandardStructureGenerator::prepare(int shape, const MeshParameterInfo& parameters,
                                          const MeshGradationInfo& gradations, Layout& layout, MeshParameterInfo& p,
                                          MeshGradationInfo& g, QWidget* parent) const
{
    Fault fault;
    if (!readLayout(shape, layout, fault)) {
        // An unreadable shape is reported here, so the callers return their failure without a
        // second message.
        report(parent, faultText(fault));
        return false;
    }
    // The values by slot, under the shape's own letters.
    p = parameters;
    g = gradations;
    layout.nameLetters(p, g);
    return true;
}

bool CStandardStructureGenerator::checkValues(const Layout& layout, bool gradationsOnly, const MeshParameterInfo& p,
                                              const MeshGradationInfo& g, QWidget* parent) const
{
    Fault fault;
    int outOfRange = -1;
    // Unreadable bounds and refused values give different messages: the first names the place in
    // the file, the second the description of the value.
    if (!checkRanges(layout, gradationsOnly, p, g, outOfRange, fault)) {
        report(parent, faultText(fault));
        return false;
    }
    if (outOfRange >= 0) {
        // Slots of gradations count from 0 again, while their descriptions follow those of the
        // parameters. With three parameters, gradation slot 1 is the fifth description line.
        const int line = layout.descriptions + outOfRange + (gradationsOnly ? layout.parameterCount() : 0);
        report(parent,
               QString::fromLatin1(gradationsOnly ? "Gradation %1 is out of range." : "Parameter %1 is out of range.")
                   .arg(descriptionForMessage(decode(m_lines[line]))));
        return false;
    }
    return true;
}

ETMeshError CStandardStructureGenerator::umCheckParameterData(int shape, const MeshParameterInfo& parameters,
                                                              const MeshGradationInfo& gradations,
                                                              QWidget* parent) const
{
    // An invalid shape number fails without a message; other failures have been reported when the
    // call returns.
    if (shapeLine(shape) < 0)
        return meshFailure;
    Layout layout;
    MeshParameterInfo p;
    MeshGradationInfo g;
    return prepare(shape, parameters, gradations, layout, p, g, parent) && checkValues(layout, false, p, g, parent)
        ? meshSuccess
        : meshFailure;
}

ETMeshError CStandardStructureGenerator::umCheckGradationData(int shape, const MeshGradationInfo& gradations, int,
                                                              QWidget* parent) const
{
    if (shapeLine(shape) < 0)
        return meshFailure;
    Layout layout;
    MeshParameterInfo p;
    MeshGradationInfo g;
    // Empty parameters are enough, since checkValues evaluates gradation bounds from gradation
    // letters alone.
    return prepare(shape, MeshParameterInfo(), gradations, layout, p, g, parent)
            && checkValues(layout, true, p, g, parent)
        ? meshSuccess
        : meshFailure;
}

// ---------------------------------------------------------------------------------------------
// Generation

ETMeshError CStandardStructureGenerator::umGenerate(int shape, const MeshParameterInfo& parameters,
                                                    const MeshGradationInfo& gradations, const CCoordinate& origin,
                                                    QWidget* parent, CCoordinate axis, double angle,
                                                    const CPlanar* plateTemplate) const
{
    if (shapeLine(shape) < 0)
        return meshFailure;

    // Read and work out the whole shape before anything is made.
    Layout layout;
    MeshParameterInfo p;
    MeshGradationInfo g;
    // Gradations are checked first because the bounds of parameters may use their letters. The
    // first failure ends the run with one message.
    if (!prepare(shape, parameters, gradations, layout, p, g, parent) || !checkValues(layout, true, p, g, parent)
        || !checkValues(layout, false, p, g, parent))
        return meshFailure;
    Fault fault;
    std::vector<Primitive> plan;
    // An expression that fails on the last primitive line is found here, before earlier primitives
    // have put anything into the model.
    if (!planPrimitives(layout, p, g, plan, fault)) {
        report(parent, faultText(fault));
        return meshFailure;
    }

    CDialogController& controller = DialogController();
    // This object and the two below it live until the function returns, on the early failures as
    // well, and so span every change the loop makes.
    CGroupChange group(QStringLiteral("Generate Standard"));
    const CPrefixGuard prefixes;
    // Nodes and members are looked up in a grid while the run adds them.
    const CModelSpatialIndex index(theModel);
    controller.resetGenerateMessageCounts();

    const CVector3D rotationAxis(axis.x(), axis.y(), axis.z());
    // Both an angle and an axis with a length are needed; with the default of either the shape is
    // only moved.
    const bool rotated = angle != 0.0 && rotationAxis.length() > 0.0;
    const CPoint3D base0(origin.x(), origin.y(), origin.z());
    // A point of the shape turned about the shape's origin and placed at base.
    const auto place = [&](double x, double y, double z, const CPoint3D& base) {
        // The turn comes before the move. In the other order the base itself would swing about the
        // global origin.
        CPoint3D q(x, y, z);
        if (rotated)
            q.rotate(angle, rotationAxis, CPoint3D::ORIGIN);
        return CPoint3D(q.x + base.x, q.y + base.y, q.z + base.z);
    };
    // For offsets and shifts, which are directions and not places: they turn with the shape but do
    // not receive the base.
    const auto turn = [&](const double v[3]) {
        CPoint3D q(v[0], v[1], v[2]);
        if (rotated)
            q.rotate(angle, rotationAxis, CPoint3D::ORIGIN);
        return CCoordinate(q.x, q.y, q.z);
    };

    // Cancel counts only while the caller's progress dialog is up (an earlier run's Cancel stays
    // readable after its dialog closed).
    const auto cancelled = [](bool pressed) { return pressed && IsProgressDialogActive(0); };
    // Each primitive has an equal share of the progress, and an empty plan must not divide by
    // zero. Since done starts one share below zero, four primitives begin at 0, 0.25, 0.5 and
    // 0.75.
    const double step = plan.empty() ? 1.0 : 1.0 / double(plan.size());
    double done = -step;
    // Makes one member between two shape points; false ends the run.
    const auto member = [&](const double a[3], const double b[3], bool pinned) {
        // The progress moves for each member asked for, including one skipped for its zero length,
        // so the bar still reaches the end of the primitive's share.
        if (cancelled(IncrementProgressDialog(0)))
            return false;
        const CPoint3D pa = place(a[0], a[1], a[2], base0), pb = place(b[0], b[1], b[2], base0);
        // Compared after placing. A skipped member answers true, because expressions may well
        // bring both ends together and that should not end the run.
        if (CCoordinate(pa.x, pa.y, pa.z).isAt(CCoordinate(pb.x, pb.y, pb.z)))
            return true; // no member of zero length
        return controller.generateMember(pa.x, pa.y, pa.z, pb.x, pb.y, pb.z, nullptr, true, true, true, pinned ? 2 : 1)
            != nullptr;
    };

    for (const Primitive& prim : plan) {
        done += step;
        SetProgressDialogData(done, 1.0);
        const QString prefix = QString::fromStdString(prim.prefix);
        switch (prim.kind) {
        case Primitive::Cylinder:
        case Primitive::Disk: {
            // The prefixes are set anew for each primitive, since the one before may have used
            // another for the same kind of element.
            smartPrefix(pkPlanar, prefix);
            smartPrefix(pkNode, QStringLiteral("N"));
            const bool cylinder = prim.kind == Primitive::Cylinder;
            if (cancelled(UpdateProgressDialog(
                    done, cylinder ? QStringLiteral("Generating a Cylinder") : QStringLiteral("Generating a Disk"))))
                return meshFailure;
            // The base turns with the shape; the maker then turns the mesh about it alike.
            const CCoordinate offset = turn(prim.offset);
            const CCoordinate base(origin.x() + offset.x(), origin.y() + offset.y(), origin.z() + offset.z());
            const CCoordinate a(prim.axis[0], prim.axis[1], prim.axis[2]);
            const CCoordinate s(prim.start[0], prim.start[1], prim.start[2]);
            // The two makers take their counts in different orders: the cylinder first along and
            // then around, the disk first around and then across. Axis and start are passed
            // unturned, with the rotation beside them, while base has been turned already.
            const bool ok = cylinder
                ? controller.umMakeCylinder(base, a, s, prim.size1, prim.size2, prim.angle, prim.parts2, prim.parts1,
                                            plateTemplate, rotated ? &angle : nullptr,
                                            rotated ? &rotationAxis : nullptr, true)
                : controller.umMakeDisk(base, a, s, prim.size1, prim.size2, prim.angle, prim.parts1, prim.parts2,
                                        plateTemplate, rotated ? &angle : nullptr, rotated ? &rotationAxis : nullptr,
                                        true);
            if (!ok)
                return meshFailure;
            break;
        }
        case Primitive::Plane: {
            smartPrefix(pkPlanar, prefix);
            smartPrefix(pkNode, QStringLiteral("N"));
            if (cancelled(UpdateProgressDialog(done, QStringLiteral("Generating a Plate Mesh"))))
                return meshFailure;
            // A copy of its own for each plane primitive, because the repeats move it and the next
            // primitive must start from the origin again.
            CPoint3D base = base0;
            const CCoordinate shift = turn(prim.shift);
            // Runs once more than the repeat count: a repeat of 2 with a shift of 10 along Y makes
            // meshes at 0, 10 and 20.
            for (int r = 0; r <= prim.repeat; ++r) {
                double x[4], y[4], z[4];
                for (int k = 0; k < 4; ++k) {
                    const CPoint3D c =
                        place(prim.corners[3 * k], prim.corners[3 * k + 1], prim.corners[3 * k + 2], base);
                    x[k] = c.x;
                    y[k] = c.y;
                    z[k] = c.z;
                }
                if (!controller.umMakePlane(x, y, z, prim.parts1, prim.parts2, plateTemplate, true))
                    return meshFailure;
                base.move_by(shift.x(), shift.y(), shift.z());
            }
            break;
        }
        case Primitive::Members: {
            smartPrefix(pkMember, prefix);
            smartPrefix(pkNode, QStringLiteral("N"));
            if (cancelled(UpdateProgressDialog(done, QStringLiteral("Generating Members"))))
                return meshFailure;
            // At least 1, since the copies are not negative, so the division below is defined.
            // With a share of 0.25 and 50 members each step is 0.005.
            const double total = double(prim.copies[0] + 1) * (prim.copies[1] + 1) * (prim.copies[2] + 1);
            SetProgressDialogIncrement(step / total);
            for (int i = 0; i <= prim.copies[0]; ++i)
                for (int j = 0; j <= prim.copies[1]; ++j)
                    for (int k = 0; k <= prim.copies[2]; ++k) {
                        // Both ends receive the same offset, so the copies are parallel. With a
                        // spacing of 4 along X, the copy i = 2 lies 8 further along; index 0 is
                        // the member as written.
                        const double d[3] = {i * prim.spacing[0], j * prim.spacing[1], k * prim.spacing[2]};
                        const double a[3] = {prim.end1[0] + d[0], prim.end1[1] + d[1], prim.end1[2] + d[2]};
                        const double b[3] = {prim.end2[0] + d[0], prim.end2[1] + d[1], prim.end2[2] + d[2]};
                        if (!member(a, b, prim.pinned))
                            return meshFailure;
                    }
            break;
        }
        case Primitive::Beams: {
            smartPrefix(pkMember, prefix);
            smartPrefix(pkNode, QStringLiteral("N"));
            if (cancelled(UpdateProgressDialog(done, QStringLiteral("Generating Members"))))
                return meshFailure;
            // A count of 0 is allowed and makes no members, and then there is nothing to divide
            // the share by.
            if (!prim.beams.empty())
                SetProgressDialogIncrement(step / double(prim.beams.size()));
            // The six numbers are the two ends in a row: x, y and z of the first, then from the
            // fourth on those of the second.
            for (const auto& ends : prim.beams)
                if (!member(ends.data(), ends.data() + 3, prim.pinned))
                    return meshFailure;
            break;
        }
        }
    }
    return meshSuccess;
}
