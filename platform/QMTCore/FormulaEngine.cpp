/*
 * Evaluates spreadsheet formulas and rewrites their text, with one scanner serving both. The
 * scanner copies numbers and operators as they stand and hands each run that starts with a letter
 * or "$" to a visitor, classified as a reference, range, function or word. For evaluation, the
 * visitor puts cell values and aggregate results in place of those words, and the plain arithmetic
 * that is left goes to the unit parser. For shifting, inserting and converting, the visitor writes
 * changed references or names instead. Evaluation reads cells only through the caller's Source,
 * and the first failure ends it with an error value.
 */
#include "QMTCore/FormulaEngine.h"

#include "QMTCore/UnitParser.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

const QString CFormulaEngine::errRef = QStringLiteral("#REF!");
// No code below raises this one itself; it reaches a formula's result as the error value of a cell
// that the source answers with.
const QString CFormulaEngine::errCycle = QStringLiteral("#CYCLE!");
const QString CFormulaEngine::errValue = QStringLiteral("#VALUE!");
const QString CFormulaEngine::errDiv = QStringLiteral("#DIV/0!");
const QString CFormulaEngine::errName = QStringLiteral("#NAME?");

namespace {

// Narrower than QChar::isLetter on purpose: the column arithmetic in readRef counts from 'A', so
// an accented or non-Latin letter would give a meaningless column.
bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The words of the unit parser's expressions; they pass through to it as they stand.
bool isExpressionWord(const QString& upper)
{
    static const char* const words[] = {"PI",   "SIN",  "COS", "TAN", "COTAN", "ASIN",
                                        "ACOS", "ATAN", "EXP", "LOG", "SQRT"};
    for (const char* w : words)
        if (upper == QLatin1String(w))
            return true;
    return false;
}

enum class Aggregate { None, Sum, Average, Min, Max };

// Expects the name in upper case, as readWord stores it. None stands for a function that is not
// known, which evaluation turns into #NAME?.
Aggregate aggregateOf(const QString& upper)
{
    if (upper == QLatin1String("SUM"))
        return Aggregate::Sum;
    if (upper == QLatin1String("AVERAGE"))
        return Aggregate::Average;
    if (upper == QLatin1String("MIN"))
        return Aggregate::Min;
    if (upper == QLatin1String("MAX"))
        return Aggregate::Max;
    return Aggregate::None;
}

// One reference as it stands in the text: where its parts are.
struct RefToken
{
    int start = 0;
    int end = 0; // one past its last character
    // Row and column stay 0 when the reference has too many letters or digits to be read, so look
    // at valid before using them.
    CCellReference ref;
    bool valid = false; // names a cell of the largest grid
};

// What starts at a letter or "$" of a formula.
struct Word
{
    enum Kind { Reference, Range, Function, ExpressionWord, Unknown } kind = Unknown;
    int start = 0;
    int end = 0;
    QString name; // upper case letters of a function or word
    RefToken first, second;
};

// Reads "$"? letters "$"? digits at pos; false when that is not the shape of a reference.
bool readRef(QStringView s, int pos, RefToken& t)
{
    // The answer tells only whether the shape fits; t.valid tells whether the cell exists. Keeping
    // them apart lets A0 or ZZZZ1 be reported as a bad reference instead of being taken for some
    // other word.
    int i = pos;
    t = RefToken{};
    t.start = pos;
    if (i < s.size() && s[i] == QLatin1Char('$')) {
        t.ref.absCol = true;
        ++i;
    }
    const int lettersStart = i;
    while (i < s.size() && isAsciiLetter(s[i]))
        ++i;
    const int letters = i - lettersStart;
    if (letters == 0)
        return false;
    if (i < s.size() && s[i] == QLatin1Char('$')) {
        t.ref.absRow = true;
        ++i;
    }
    const int digitsStart = i;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    if (i == digitsStart)
        return false;
    t.end = i;
    // The last column, 16384, is XFD and the last row, 1048576, has seven digits, so anything
    // longer is refused. This also keeps the column sum and toInt below from overflowing.
    if (letters > 3 || i - digitsStart > 7) {
        t.valid = false;
        return true;
    }
    // Letters count from 1 to 26 with no zero digit: AB is 1 * 26 + 2 = 28. columnName is the
    // inverse.
    int col = 0;
    for (int k = lettersStart; k < lettersStart + letters; ++k)
        col = col * 26 + (s[k].toUpper().unicode() - 'A' + 1);
    const int row = s.mid(digitsStart, i - digitsStart).toInt();
    t.ref.row = row;
    t.ref.col = col;
    t.valid = row >= 1 && row <= CFormulaEngine::maxRows && col >= 1 && col <= CFormulaEngine::maxCols;
    return true;
}

// Classifies the word at pos, which must hold a letter or "$"; on any other character the end
// could equal pos and the walk in rewrite would not move on. Every word read from a proper start
// is at least one character long.
Word readWord(QStringView s, int pos)
{
    Word w;
    w.start = pos;
    int i = pos;
    if (s[i] != QLatin1Char('$')) {
        while (i < s.size() && isAsciiLetter(s[i]))
            ++i;
        const QString upper = s.mid(pos, i - pos).toString().toUpper();
        const bool digitFollows = i < s.size() && (isDigit(s[i]) || s[i] == QLatin1Char('$'));
        // Expression words are tested before references, so LOG10 is the word LOG followed by the
        // number 10. $LOG10 starts with "$", skips this test and is read as a reference.
        if (isExpressionWord(upper)) {
            w.kind = Word::ExpressionWord;
            w.name = upper;
            w.end = i;
            return w;
        }
        if (!digitFollows) {
            // Spaces may stand between a function's name and its bracket, but they are not part of
            // the word: its end stays right after the letters.
            int j = i;
            while (j < s.size() && s[j].isSpace())
                ++j;
            w.name = upper;
            w.end = i;
            w.kind = (j < s.size() && s[j] == QLatin1Char('(')) ? Word::Function : Word::Unknown;
            return w;
        }
    }
    if (!readRef(s, pos, w.first)) {
        // "$" without a reference, or letters, "$" and no digits.
        w.end = std::max(pos + 1, i);
        // The name is left empty here, which is how the evaluator tells a broken reference such as
        // "A$" (#REF!) from an unknown name (#NAME?).
        w.kind = Word::Unknown;
        return w;
    }
    w.kind = Word::Reference;
    w.end = w.first.end;
    int sep = 0;
    if (w.end + 1 < s.size() && s[w.end] == QLatin1Char('.') && s[w.end + 1] == QLatin1Char('.'))
        sep = 2;
    else if (w.end < s.size() && s[w.end] == QLatin1Char(':'))
        sep = 1;
    // Without a second reference after the separator the word stays a single reference, and the
    // separator is left for the walk to copy. A second corner that has the right shape but lies
    // off the grid still makes a Range, which wordIsCells then refuses.
    if (sep && w.end + sep < s.size() && readRef(s, w.end + sep, w.second)) {
        w.kind = Word::Range;
        w.end = w.second.end;
    }
    return w;
}

// A number as it stands: digits, a point, digits, an exponent.
int numberEnd(QStringView s, int i)
{
    while (i < s.size() && isDigit(s[i]))
        ++i;
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            ++i;
    }
    // The exponent has to be taken with the number, or the E5 in 1E5 would be read as a cell. It
    // counts only when a digit follows, so in "2e" the number ends before the letter.
    if (i < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        int j = i + 1;
        if (j < s.size() && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
            ++j;
        if (j < s.size() && isDigit(s[j])) {
            i = j;
            while (i < s.size() && isDigit(s[i]))
                ++i;
        }
    }
    return i;
}

// The closing bracket of the opening one at open, or -1.
int closingBracket(QStringView s, int open)
{
    // The bracket at open itself raises the depth to 1, so the scan ends where the depth is back
    // at 0. For "(1+(2))" that is the last character.
    int depth = 0;
    for (int i = open; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('('))
            ++depth;
        else if (s[i] == QLatin1Char(')') && --depth == 0)
            return i;
    }
    return -1;
}

// The arguments between brackets, split at the commas of their own level.
std::vector<QStringView> splitArguments(QStringView inner)
{
    // Nothing but spaces gives no arguments at all, while a stray comma gives an empty one: "1,,2"
    // splits into "1", "" and "2". Commas inside nested brackets do not split, so "MAX(1,2),3"
    // gives two arguments.
    std::vector<QStringView> args;
    if (inner.trimmed().isEmpty())
        return args;
    int depth = 0;
    int start = 0;
    for (int i = 0; i < inner.size(); ++i) {
        if (inner[i] == QLatin1Char('('))
            ++depth;
        else if (inner[i] == QLatin1Char(')'))
            --depth;
        else if (inner[i] == QLatin1Char(',') && depth == 0) {
            args.push_back(inner.mid(start, i - start).trimmed());
            start = i + 1;
        }
    }
    args.push_back(inner.mid(start).trimmed());
    return args;
}

// Corners may be written in any order: B3..A1 gives rows 1 to 3 and columns 1 to 2. The result
// means something only for a Reference or Range whose corners are valid.
CGridRange rangeOf(const Word& w)
{
    if (w.kind == Word::Reference)
        return CGridRange::cell(w.first.ref.row, w.first.ref.col);
    return {std::min(w.first.ref.row, w.second.ref.row), std::min(w.first.ref.col, w.second.ref.col),
            std::max(w.first.ref.row, w.second.ref.row), std::max(w.first.ref.col, w.second.ref.col)};
}

bool wordIsCells(const Word& w)
{
    return (w.kind == Word::Reference && w.first.valid) || (w.kind == Word::Range && w.first.valid && w.second.valid);
}

// Walks a formula: numbers and other characters are copied to out, each word starting with a
// letter or "$" goes to visit(word, its text, out), which answers where to go on (-1: stop, and
// false is answered).
template <class Visit>
bool rewrite(QStringView s, QString& out, Visit visit)
{
    out.reserve(s.size() + 16);
    int i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        // Numbers are taken before words so that an exponent's letter is consumed here and does
        // not reach readWord.
        if (isDigit(c) || c == QLatin1Char('.')) {
            const int end = std::max(numberEnd(s, i), i + 1);
            out += s.mid(i, end - i);
            i = end;
            continue;
        }
        if (!isAsciiLetter(c) && c != QLatin1Char('$')) {
            out += c;
            ++i;
            continue;
        }
        const Word w = readWord(s, i);
        // The visitor must answer a position past the word's start, or the loop would not end. It
        // may go beyond the word's end, as the evaluator does to skip an aggregate's whole
        // argument list.
        i = visit(w, s.mid(w.start, w.end - w.start), out);
        if (i < 0)
            return false;
    }
    return true;
}

// The same, for visitors that never stop: the rewritten text.
template <class Visit>
QString rewritten(QStringView s, Visit visit)
{
    QString out;
    rewrite(s, out, [&](const Word& w, QStringView text, QString& o) {
        visit(w, text, o);
        return w.end;
    });
    return out;
}

// Evaluates one formula. It keeps only a reference to the source, which must therefore outlive it.
class Evaluator
{
public:
    explicit Evaluator(const CFormulaEngine::Source& source) : m_source(source) {}

    CFormulaValue expression(QStringView s)
    {
        // Only aggregate arguments come back into this method, so the depth counts nested
        // aggregate calls, not plain brackets; the 101st level gives #VALUE! instead of exhausting
        // the stack. Both ways out lower the count again, so arguments side by side do not add up.
        if (++m_depth > 100) {
            --m_depth;
            return CFormulaValue::fromError(CFormulaEngine::errValue);
        }
        CFormulaValue v = substituteAndRead(s);
        --m_depth;
        return v;
    }

private:
    const CFormulaEngine::Source& m_source;
    int m_depth = 0;

    // Checks only the far edges against the grid's present size. The near edges are covered by the
    // valid flag, so callers test that first.
    bool inGrid(const CGridRange& r) const { return r.bottom <= m_source.rowCount() && r.right <= m_source.colCount(); }

    static void appendNumber(QString& out, double v)
    {
        // The brackets keep a negative value one operand: with A1 = -3, "2-A1" becomes "2-(-3)"
        // and "A1^2" becomes "(-3)^2". Seventeen significant digits let a double survive the trip
        // through text unchanged.
        out += QLatin1Char('(');
        out += QString::number(v, 'g', 17);
        out += QLatin1Char(')');
    }

    // Turns the formula into plain arithmetic, then has it parsed. With A1 = 4, B1 = 1 and B2 = 2,
    // "A1*2+SUM(B1..B2)" becomes "(4)*2+(3)" and gives 11. A visitor that stops the walk sets
    // failed first, since that is what is returned.
    CFormulaValue substituteAndRead(QStringView s)
    {
        QString out;
        CFormulaValue failed;
        const bool read = rewrite(s, out, [&](const Word& w, QStringView, QString& o) -> int {
            switch (w.kind) {
            case Word::ExpressionWord:
                o += w.name;
                return w.end;
            case Word::Unknown:
                failed = CFormulaValue::fromError(w.name.isEmpty() ? CFormulaEngine::errRef : CFormulaEngine::errName);
                return -1;
            case Word::Reference: {
                // Two limits apply: the largest grid a reference can name, then the size of the
                // source's own grid.
                if (!w.first.valid || !inGrid(rangeOf(w))) {
                    failed = CFormulaValue::fromError(CFormulaEngine::errRef);
                    return -1;
                }
                const CFormulaValue v = m_source.value(w.first.ref.row, w.first.ref.col);
                // A cell's error passes on unchanged, so its cause stays visible in the formulas
                // that depend on it.
                if (v.kind == CFormulaValue::Error || v.kind == CFormulaValue::Text) {
                    failed = v.kind == CFormulaValue::Error ? v : CFormulaValue::fromError(CFormulaEngine::errValue);
                    return -1;
                }
                appendNumber(o, v.kind == CFormulaValue::Number ? v.number : 0.0);
                return w.end;
            }
            case Word::Range:
                // Ranges inside an aggregate's brackets are not seen by this visitor, so one met
                // here stands where a single number is needed.
                failed = CFormulaValue::fromError(!wordIsCells(w) || !inGrid(rangeOf(w)) ? CFormulaEngine::errRef
                                                                                         : CFormulaEngine::errValue);
                return -1;
            case Word::Function: {
                const Aggregate a = aggregateOf(w.name);
                // readWord has already seen the bracket with only spaces before it, so this search
                // finds that same one.
                const int open = int(s.indexOf(QLatin1Char('('), w.end));
                const int close = closingBracket(s, open);
                if (a == Aggregate::None || close < 0) {
                    failed = CFormulaValue::fromError(a == Aggregate::None ? CFormulaEngine::errName
                                                                           : CFormulaEngine::errValue);
                    return -1;
                }
                const CFormulaValue v = aggregate(a, s.mid(open + 1, close - open - 1));
                if (v.isError()) {
                    failed = v;
                    return -1;
                }
                appendNumber(o, v.number);
                // Goes on after the closing bracket: the arguments are already worked into the
                // number and must not be copied or visited as well.
                return close + 1;
            }
            }
            return w.end;
        });
        if (!read)
            return failed;
        const CUnitParser::Result r = CUnitParser::parseExpression(out);
        // The parser tells a division by zero from other math errors only by this detail text. The
        // two must match exactly, or the result falls through to #VALUE!.
        if (r.error == ueMath && r.detail == QLatin1String("division by zero"))
            return CFormulaValue::fromError(CFormulaEngine::errDiv);
        // Also catches a result that overflowed to infinity, so a Number made here is finite.
        if (r.error != ueNone || !std::isfinite(r.value))
            return CFormulaValue::fromError(CFormulaEngine::errValue);
        return CFormulaValue::fromNumber(r.value);
    }

    CFormulaValue aggregate(Aggregate a, QStringView inner)
    {
        double sum = 0.0;
        // Starting from the infinities lets the first value taken replace both limits, whatever
        // its sign.
        double lo = std::numeric_limits<double>::infinity();
        double hi = -std::numeric_limits<double>::infinity();
        long long count = 0;
        auto take = [&](double v) {
            sum += v;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            ++count;
        };
        for (QStringView arg : splitArguments(inner)) {
            if (arg.isEmpty())
                return CFormulaValue::fromError(CFormulaEngine::errValue);
            if (isAsciiLetter(arg[0]) || arg[0] == QLatin1Char('$')) {
                const Word w = readWord(arg, 0);
                // An argument that is exactly one reference or range is summarised; anything
                // longer, such as A1+1, is evaluated as an expression. The two treat text
                // differently: with text in A1, SUM(A1) is 0 but SUM(A1+0) is #VALUE!.
                if ((w.kind == Word::Reference || w.kind == Word::Range) && w.end == arg.size()) {
                    const CGridRange r = rangeOf(w);
                    if (!wordIsCells(w) || !inGrid(r))
                        return CFormulaValue::fromError(CFormulaEngine::errRef);
                    const CFormulaEngine::RangeSummary in = m_source.summary(r);
                    if (!in.error.isEmpty())
                        return CFormulaValue::fromError(in.error);
                    // (text is skipped: neither a value nor a blank)
                    if (in.numbers > 0) {
                        // Merged only when there are numbers, because an empty summary has 0 as
                        // its limits and that would pass for a real value.
                        sum += in.sum;
                        lo = std::min(lo, in.lo);
                        hi = std::max(hi, in.hi);
                        count += in.numbers;
                    }
                    // Texts count as filled, so they are left out here. For four cells holding 6,
                    // a text and two blanks, 4 - 2 = 2 blanks join the one number: the average is
                    // 6 / 3 = 2 and the minimum 0. The product is 64-bit because the largest range
                    // has more cells than an int can hold.
                    const long long blanks = (long long)r.rows() * r.cols() - in.filled;
                    if (blanks > 0) {
                        lo = std::min(lo, 0.0);
                        hi = std::max(hi, 0.0);
                        count += blanks;
                    }
                    continue;
                }
            }
            const CFormulaValue v = expression(arg);
            if (v.isError())
                return v;
            take(v.number);
        }
        switch (a) {
        case Aggregate::Sum:
            return CFormulaValue::fromNumber(sum);
        case Aggregate::Average:
            // Nothing is counted when there are no arguments or only text cells; the average is
            // then an error, while the other functions give 0.
            if (count <= 0)
                return CFormulaValue::fromError(CFormulaEngine::errDiv);
            return CFormulaValue::fromNumber(sum / double(count));
        case Aggregate::Min:
            return CFormulaValue::fromNumber(count > 0 && std::isfinite(lo) ? lo : 0.0);
        case Aggregate::Max:
            return CFormulaValue::fromNumber(count > 0 && std::isfinite(hi) ? hi : 0.0);
        case Aggregate::None:
            break;
        }
        // substituteAndRead refuses None before calling, so this only gives every path a result.
        return CFormulaValue::fromError(CFormulaEngine::errName);
    }
};

// Writes a reference in its standard form, in upper case and without leading zeros: $b03 comes out
// as $B3.
QString refText(const CCellReference& r)
{
    QString t;
    if (r.absCol)
        t += QLatin1Char('$');
    t += CFormulaEngine::columnName(r.col);
    if (r.absRow)
        t += QLatin1Char('$');
    t += QString::number(r.row);
    return t;
}

} // namespace

CFormulaEngine::RangeSummary CFormulaEngine::Source::summary(const CGridRange& range) const
{
    RangeSummary out;
    forEachFilled(range, [&](int, int, const CFormulaValue& v) {
        if (v.kind == CFormulaValue::Error) {
            // The walk stops here with the totals incomplete, so users of a summary must look at
            // error first. They recognise a failure by its text not being empty.
            out.error = v.text;
            return false;
        }
        ++out.filled;
        if (v.kind == CFormulaValue::Number) {
            out.sum += v.number;
            // The first number sets both limits; comparing it with the initial 0 would give 5 and
            // 7 a minimum of 0.
            out.lo = out.numbers == 0 ? v.number : std::min(out.lo, v.number);
            out.hi = out.numbers == 0 ? v.number : std::max(out.hi, v.number);
            ++out.numbers;
        }
        return true;
    });
    return out;
}

CFormulaValue CFormulaEngine::evaluate(QStringView formula, const Source& source)
{
    if (formula.trimmed().isEmpty())
        return CFormulaValue::fromError(errValue);
    Evaluator e(source);
    return e.expression(formula);
}

// Uses the walk only to find the words and drops the text it builds. Arguments of functions are
// walked too. Ranges come in the order written, repeats included, and are checked against the
// largest grid rather than that of any source.
std::vector<CGridRange> CFormulaEngine::references(QStringView formula)
{
    std::vector<CGridRange> refs;
    rewritten(formula, [&](const Word& w, QStringView, QString&) {
        if (wordIsCells(w))
            refs.push_back(rangeOf(w));
    });
    return refs;
}

namespace {

// A formula with every cell reference moved by moveRef; a reference pushed off the grid becomes #REF!.
template <class Move>
QString movedReferences(QStringView formula, Move moveRef)
{
    // ok gathers the outcome of both corners of a range. The text made for a reference off the
    // grid is thrown away by the caller.
    auto move = [&](const RefToken& t, bool& ok) {
        CCellReference r = t.ref;
        moveRef(r);
        ok = ok && r.row >= 1 && r.row <= CFormulaEngine::maxRows && r.col >= 1 && r.col <= CFormulaEngine::maxCols;
        return refText(r);
    };
    return rewritten(formula, [&](const Word& w, QStringView text, QString& out) {
        if (!wordIsCells(w)) {
            // Functions, words and references that name no cell keep their exact text, so a #REF!
            // left by an earlier move goes through unchanged.
            out += text;
            return;
        }
        bool ok = true;
        QString moved = move(w.first, ok);
        if (w.kind == Word::Range) {
            moved += text.mid(w.first.end - w.start, w.second.start - w.first.end); // ".." or ":"
            moved += move(w.second, ok);
        }
        // One corner off the grid replaces the whole range with a single #REF!, not just that
        // corner.
        out += ok ? moved : CFormulaEngine::errRef;
    });
}

} // namespace

QString CFormulaEngine::shiftReferences(QStringView formula, int dRows, int dCols)
{
    // Moved down 1 and right 2, "A$1+B2" becomes "C$1+D3".
    return movedReferences(formula, [&](CCellReference& r) {
        if (!r.absRow)
            r.row += dRows;
        if (!r.absCol)
            r.col += dCols;
    });
}

QString CFormulaEngine::insertReferences(QStringView formula, bool rows, int before, int count)
{
    return movedReferences(formula, [&](CCellReference& r) {
        // The "$" marks are ignored because the cell itself has moved. Putting 2 rows in before
        // row 3 turns A1..A5 into A1..A7: the first corner lies before the new rows and stays.
        int& line = rows ? r.row : r.col;
        if (line >= before)
            line += count;
    });
}

QString CFormulaEngine::columnName(int col)
{
    QString name;
    while (col > 0) {
        // Works from the last letter, taking 1 off because there is no zero digit: 28 gives 27 %
        // 26 = 1, "B", then 27 / 26 = 1, "A", so "AB". A column of 0 or less gives an empty name.
        const int d = (col - 1) % 26;
        name.prepend(QChar(char16_t(u'A' + d)));
        col = (col - 1) / 26;
    }
    return name;
}

bool CFormulaEngine::parseReference(QStringView text, CCellReference& ref)
{
    RefToken t;
    // The reference must fill the whole text, surrounding spaces included; on failure ref is left
    // untouched.
    if (text.isEmpty() || !readRef(text, 0, t) || t.end != text.size() || !t.valid)
        return false;
    ref = t.ref;
    return true;
}

bool CFormulaEngine::parseRange(QStringView text, CGridRange& range)
{
    // readWord may only be started at a letter or "$", so other text is refused first.
    if (text.isEmpty() || !(isAsciiLetter(text[0]) || text[0] == QLatin1Char('$')))
        return false;
    const Word w = readWord(text, 0);
    if ((w.kind != Word::Reference && w.kind != Word::Range) || w.end != text.size() || !wordIsCells(w))
        return false;
    // The corners come out sorted and the "$" marks are lost, so B3..$A$1 reads as the same block
    // as A1..B3.
    range = rangeOf(w);
    return true;
}

QString CFormulaEngine::rangeToText(const CGridRange& range)
{
    if (!range.isValid())
        return {};
    const QString first = columnName(range.left) + QString::number(range.top);
    if (range.rows() == 1 && range.cols() == 1)
        return first;
    return first + QStringLiteral("..") + columnName(range.right) + QString::number(range.bottom);
}

QString CFormulaEngine::toggleAbsolute(const QString& reference)
{
    if (reference.contains(QLatin1Char('$'))) {
        QString plain = reference;
        plain.remove(QLatin1Char('$'));
        return plain;
    }
    // Works on the characters alone, without checking that they name a cell. B3 becomes $B$3, and
    // only the first digit gets a mark, so B12 becomes $B$12. An empty part stays empty, which
    // lets a half-typed "A1.." become "$A$1..".
    auto markPart = [](const QString& part) {
        if (part.isEmpty())
            return part;
        QString out = QStringLiteral("$") + part.left(1);
        bool digitSeen = false;
        for (int i = 1; i < part.size(); ++i) {
            if (!digitSeen && isDigit(part[i])) {
                out += QLatin1Char('$');
                digitSeen = true;
            }
            out += part[i];
        }
        return out;
    };
    const int dots = int(reference.indexOf(QStringLiteral("..")));
    if (dots < 0)
        return markPart(reference);
    return markPart(reference.left(dots)) + QStringLiteral("..") + markPart(reference.mid(dots + 2));
}

QString CFormulaEngine::toExternal(QStringView formula)
{
    return rewritten(formula, [&](const Word& w, QStringView text, QString& out) {
        // Ranges are written anew from their corners, so they come out in upper case; single
        // references are copied as typed. "SUM(a1..b3)*PI" becomes "SUM(A1:B3)*PI()".
        if (w.kind == Word::Range && wordIsCells(w)) {
            out += refText(w.first.ref) + QLatin1Char(':') + refText(w.second.ref);
            return;
        }
        if (w.kind == Word::ExpressionWord) {
            if (w.name == QLatin1String("LOG"))
                out += QStringLiteral("LN");
            else if (w.name == QLatin1String("COTAN"))
                out += QStringLiteral("COT");
            else if (w.name == QLatin1String("PI"))
                out += QStringLiteral("PI()");
            else
                out += w.name;
            return;
        }
        out += text;
    });
}

QString CFormulaEngine::fromExternal(QStringView formula)
{
    QString s = formula.toString();
    // PI() has no argument in other spreadsheets; here PI stands alone.
    static const QRegularExpression piCall(QStringLiteral("\\bPI\\s*\\(\\s*\\)"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Has to come before the walk, which sees PI as a word by itself and would copy the empty
    // brackets after it. The word boundary in the pattern leaves a longer name that ends in PI
    // alone.
    if (s.contains(QLatin1String("PI"), Qt::CaseInsensitive))
        s.replace(piCall, QStringLiteral("PI"));
    return rewritten(s, [&](const Word& w, QStringView text, QString& out) {
        if (w.kind == Word::Range && wordIsCells(w)) {
            out += refText(w.first.ref) + QStringLiteral("..") + refText(w.second.ref);
            return;
        }
        // Only a name with a bracket after it is translated, so a cell in column LN, such as LN5,
        // stays a reference.
        if (w.kind == Word::Function && w.name == QLatin1String("LN")) {
            out += QStringLiteral("LOG");
            return;
        }
        if (w.kind == Word::Function && w.name == QLatin1String("COT")) {
            out += QStringLiteral("COTAN");
            return;
        }
        out += text;
    });
}
