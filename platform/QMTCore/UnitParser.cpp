/*
 * Turns typed text into numbers in two ways. Quantities are numbers with units, converted to
 * inches, kips, seconds, radians and Fahrenheit degrees: readGroup collects the terms written side
 * by side, resolveUnit gives the dimension and factor of a unit, and that dimension must fit the
 * kind asked for. Plain expressions go through a recursive descent reader that knows no units.
 * Both ways walk the text with a Cursor left after the characters accepted so far, report errors
 * in a Result, and pass a completed total through finish, which refuses infinite and undefined
 * numbers.
 */
#include "QMTCore/UnitParser.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using Dimension = CUnitParser::Dimension;

// Dimension slots.
enum { L = 0, F = 1, T = 2, A = 3, K = 4 };

// Exponents in slot order: length, force, time, angle, temperature. A pressure is force over
// length squared, so dim(-2, 1).
constexpr Dimension dim(int l, int f, int t = 0, int a = 0, int k = 0)
{
    return {l, f, t, a, k};
}

using namespace UnitFactor;

// The factor is how many of the unit make one internal unit, so typed numbers are divided by it: 5
// ms is 5 / 1000 = 0.005 s, and 3 min is 3 / (1/60) = 180 s.
struct Symbol
{
    const char* names; // alternatives separated by '|'
    Dimension dim;
    double factor;
};

// Temperatures are differences, with no offset between the scales: 10 C is 10 / (5/9) = 18 F. A
// new name must stay unique in lower case, or it replaces the earlier one in the lookup table.
const Symbol symbols[] = {
    {"in|inch|inches", dim(1, 0), 1.0},
    {"ft|feet|foot", dim(1, 0), ft},
    {"mm", dim(1, 0), mm},
    {"cm", dim(1, 0), cm},
    {"m", dim(1, 0), m},
    {"kip|kips|k", dim(0, 1), 1.0},
    {"lb|lbs|lbf", dim(0, 1), lb},
    {"N", dim(0, 1), N},
    {"kN", dim(0, 1), kN},
    {"MN", dim(0, 1), kN / 1000.0},
    {"kgf", dim(0, 1), kgf},
    {"tf|tonnef", dim(0, 1), kgf / 1000.0},
    {"s|sec", dim(0, 0, 1), 1.0},
    {"ms", dim(0, 0, 1), 1000.0},
    {"min", dim(0, 0, 1), 1.0 / 60.0},
    {"hr", dim(0, 0, 1), 1.0 / 3600.0},
    {"rad|radian|radians", dim(0, 0, 0, 1), 1.0},
    {"deg|degree|degrees|\u00B0", dim(0, 0, 0, 1), deg},
    {"F|degF|\u00B0F", dim(0, 0, 0, 0, 1), 1.0},
    {"C|degC|\u00B0C", dim(0, 0, 0, 0, 1), 5.0 / 9.0},
    {"psi", dim(-2, 1), lb},
    {"ksi", dim(-2, 1), 1.0},
    {"psf", dim(-2, 1), lb / (ft * ft)},
    {"ksf", dim(-2, 1), 1.0 / (ft * ft)},
    {"Pa", dim(-2, 1), N / (m * m)},
    {"kPa", dim(-2, 1), kN / (m * m)},
    {"MPa", dim(-2, 1), N / (mm * mm)},
    {"GPa", dim(-2, 1), kN / (mm * mm)},
    {"pci", dim(-3, 1), lb},
    {"pcf", dim(-3, 1), lb / (ft * ft * ft)},
    {"kcf", dim(-3, 1), 1.0 / (ft * ft * ft)},
    {"plf", dim(-1, 1), lb / ft},
    {"klf", dim(-1, 1), 1.0 / ft},
    {"g", dim(1, 0, -2), 1.0 / Units::Gravity},
    {"Hz", dim(0, 0, -1), 1.0},
};

// Unit names are matched without regard to case: no two names of the table differ only in case.
const QHash<QString, const Symbol*>& symbolTable()
{
    // Built once, on first use. The stored pointers stay valid because they point into the static
    // symbols array.
    static const QHash<QString, const Symbol*> table = [] {
        QHash<QString, const Symbol*> t;
        for (const Symbol& s : symbols)
            for (const QString& n : QString::fromUtf8(s.names).split(QLatin1Char('|')))
                t.insert(n.toLower(), &s);
        return t;
    }();
    return table;
}

bool isUnitLetter(QChar c)
{
    // The degree sign is no letter to QChar, yet names such as °F must be read as one run.
    return c.isLetter() || c == QChar(0x00B0) || c == QChar(0x00B5);
}

bool isDigit(QChar c)
{
    // ASCII digits only, whereas QChar::isDigit also takes the digits of other scripts.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Adds the exponents of b to a, times over; a negative times divides by the unit.
Dimension add(Dimension a, const Dimension& b, int times)
{
    for (int i = 0; i < 5; ++i)
        a[i] += b[i] * times;
    return a;
}

struct Cursor
{
    // A reference, not a copy: the text must outlive the cursor.
    const QString& s;
    int pos = 0;

    bool atEnd() const { return pos >= s.size(); }
    // Past the end this gives a null QChar, which is no digit, letter, space or operator, so the
    // loops built on it stop there without a test of their own.
    QChar peek(int ahead = 0) const { return pos + ahead < s.size() ? s[pos + ahead] : QChar(); }
    void skipSpaces()
    {
        while (!atEnd() && s[pos].isSpace())
            ++pos;
    }
    bool startsNumber() const { return isDigit(peek()) || (peek() == QLatin1Char('.') && isDigit(peek(1))); }
};

// A decimal number with an optional exponent; integral tells whether it had neither.
bool readDecimal(Cursor& c, double& value, bool& integral)
{
    const int start = c.pos;
    integral = true;
    while (isDigit(c.peek()))
        ++c.pos;
    if (c.peek() == QLatin1Char('.')) {
        integral = false;
        ++c.pos;
        while (isDigit(c.peek()))
            ++c.pos;
    }
    // A lone dot is refused, while "5." and ".5" are both numbers.
    if (c.pos == start || (c.pos == start + 1 && !integral))
        return false; // no digit at all
    // The e is taken only when digits follow it, with or without a sign; otherwise it stays in the
    // text for whatever reads next.
    if ((c.peek() == QLatin1Char('e') || c.peek() == QLatin1Char('E'))
        && (isDigit(c.peek(1))
            || ((c.peek(1) == QLatin1Char('+') || c.peek(1) == QLatin1Char('-')) && isDigit(c.peek(2))))) {
        integral = false;
        // Skips the e and the sign or first digit after it; the loop takes the remaining digits.
        c.pos += 2;
        while (isDigit(c.peek()))
            ++c.pos;
    }
    // The syntax is checked above: a failed conversion is an overflow (infinity, refused later)
    // or an underflow (zero).
    value = c.s.mid(start, c.pos - start).toDouble();
    return true;
}

// Length of a "digits/digits" run at offset from the cursor, or 0.
int fractionLength(const Cursor& c, int offset)
{
    // Only looks ahead and never moves the cursor, so a caller can try a fraction and still read
    // the text another way.
    int i = offset;
    const int n0 = i;
    while (isDigit(c.peek(i)))
        ++i;
    if (i == n0 || c.peek(i) != QLatin1Char('/'))
        return 0;
    ++i;
    const int d0 = i;
    while (isDigit(c.peek(i)))
        ++i;
    // A decimal denominator makes it no fraction: 1/2.5 is then read as 1, and the slash left over
    // is a syntax error in a quantity.
    if (i == d0 || c.peek(i) == QLatin1Char('.'))
        return 0;
    return i - offset;
}

bool readFraction(Cursor& c, double& value, CUnitParser::Result& r)
{
    // Expects fractionLength to have found digits, a slash and digits here, which is why the
    // results of readDecimal are not tested.
    double n = 0, d = 0;
    bool integral = false;
    readDecimal(c, n, integral);
    ++c.pos; // '/'
    readDecimal(c, d, integral);
    if (d == 0.0) {
        r.error = ueMath;
        r.detail = QStringLiteral("division by zero");
        return false;
    }
    value = n / d;
    return true;
}

// A number of a quantity: decimal, fraction (1/2) or mixed number (6-1/2, 6 1/2).
bool readQuantityNumber(Cursor& c, double& value, CUnitParser::Result& r)
{
    if (fractionLength(c, 0) > 0)
        return readFraction(c, value, r);
    bool integral = false;
    if (!readDecimal(c, value, integral)) {
        r.error = ueSyntax;
        return false;
    }
    // Only a whole number can begin a mixed number; 6.5 1/2 is not one.
    if (!integral)
        return true;
    // A hyphen joins a fraction only when it touches both numbers. 6-1/2 is 6 + 0.5 = 6.5, but in
    // 6 - 1/2 the gap ends at the hyphen, no fraction is found there, and parseQuantity later
    // subtracts.
    int gap = 0;
    if (c.peek() == QLatin1Char('-'))
        gap = 1;
    else
        while (c.peek(gap).isSpace())
            ++gap;
    // Without a fraction the cursor stays right after the whole number, so a hyphen or space there
    // is still to be read.
    if (gap > 0 && fractionLength(c, gap) > 0) {
        c.pos += gap;
        double part = 0;
        if (!readFraction(c, part, r))
            return false;
        value += part;
    }
    return true;
}

// A unit word right after a number: letters with exponents, joined by - * . and /.
QString readUnitWord(Cursor& c)
{
    const int start = c.pos;
    // A leading slash is part of the word, for units that begin with a division.
    if (c.peek() == QLatin1Char('/') && isUnitLetter(c.peek(1)))
        ++c.pos;
    while (!c.atEnd()) {
        const QChar ch = c.peek();
        if (isUnitLetter(ch) || ch == QChar(0x00B2) || ch == QChar(0x00B3)) {
            // Each branch takes a character only if it can continue a unit. A digit touching the
            // letters is an exponent, so 5 ft3 is a volume and 5 ft 3 in needs its space. A hyphen
            // counts as a joint only before a letter: kip-ft is one word, while 12 ft-6 in stops
            // after ft.
            ++c.pos;
        } else if (isDigit(ch) && c.pos > start && (isUnitLetter(c.s[c.pos - 1]) || isDigit(c.s[c.pos - 1]))) {
            ++c.pos;
        } else if (ch == QLatin1Char('^')
                   && (isDigit(c.peek(1)) || (c.peek(1) == QLatin1Char('-') && isDigit(c.peek(2))))) {
            c.pos += 2;
        } else if ((ch == QLatin1Char('-') || ch == QLatin1Char('*') || ch == QChar(0x00B7) || ch == QLatin1Char('.')
                    || ch == QLatin1Char('/'))
                   && isUnitLetter(c.peek(1))) {
            ++c.pos;
        } else {
            break;
        }
    }
    return c.s.mid(start, c.pos - start);
}

} // namespace

CUnitParser::Dimension CUnitParser::kindDimension(ETUnit kind)
{
    switch (kind) {
    case unAcceleration:
        return dim(1, 0, -2);
    case unAngle:
        return dim(0, 0, 0, 1);
    case unSectionArea:
    case unArea:
        return dim(2, 0);
    case unWeightDensity:
        return dim(-3, 1);
    case unForce:
    // A moment per length is force times length over length, which leaves a force.
    case unMomentPerLength:
    // Masses are described by their weight, hence the dimension of a force; readGroup divides by
    // gravity and also takes true mass units.
    case unMass:
        return dim(0, 1);
    case unMomentOfInertia:
        return dim(4, 0);
    case unSmallLength:
    case unLength:
        return dim(1, 0);
    case unForcePerLength:
        return dim(-1, 1);
    case unMoment:
        return dim(1, 1);
    case unPressure:
    case unStress:
        return dim(-2, 1);
    case unRotationalMass:
        return dim(2, 1);
    case unRotationalStiffness:
        return dim(1, 1, 0, -1);
    case unSectionModulus:
    case unVolume:
        return dim(3, 0);
    case unWarpingConstant:
        return dim(6, 0);
    case unTemperatureChange:
        return dim(0, 0, 0, 0, 1);
    case unTemperatureGradient:
        return dim(-1, 0, 0, 0, 1);
    case unThermalCoefficient:
        return dim(0, 0, 0, 0, -1);
    case unTime:
        return dim(0, 0, 1);
    case unVelocity:
        return dim(1, 0, -1);
    case unFrequency:
        return dim(0, 0, -1);
    case unNumber:
        break;
    }
    return dim(0, 0);
}

bool CUnitParser::resolveUnit(const QString& name, Dimension& d, double& factor)
{
    // Both outputs are reset first and then built up factor by factor, so after a false return
    // they may hold part of a unit and must not be used.
    d = dim(0, 0);
    factor = 1.0;
    // The feet and inch marks are not in the symbol table and stand only for a whole name, never
    // for a factor in a compound unit.
    if (name == QLatin1String("'") || name == QChar(0x2032)) {
        d = dim(1, 0);
        factor = ft;
        return true;
    }
    if (name == QLatin1String("\"") || name == QLatin1String("''") || name == QChar(0x2033)) {
        d = dim(1, 0);
        return true;
    }
    const QHash<QString, const Symbol*>& table = symbolTable();
    int i = 0;
    // A slash divides by the next factor only, since each separator sets the power anew: kip/ft*s
    // is kip times s over ft.
    int power = 1; // +1 multiplies, -1 divides the next factor
    if (name.startsWith(QLatin1Char('/'))) {
        power = -1;
        ++i;
    }
    bool any = false;
    while (i < name.size()) {
        const int start = i;
        while (i < name.size() && isUnitLetter(name[i]))
            ++i;
        if (i == start)
            return false;
        const Symbol* sym = table.value(name.mid(start, i - start).toLower());
        if (!sym)
            return false;
        int exponent = 1;
        if (i < name.size() && (name[i] == QChar(0x00B2) || name[i] == QChar(0x00B3))) {
            exponent = name[i] == QChar(0x00B2) ? 2 : 3;
            ++i;
        } else if (i < name.size() && (name[i] == QLatin1Char('^') || isDigit(name[i]))) {
            if (name[i] == QLatin1Char('^'))
                ++i;
            int sign = 1;
            if (i < name.size() && name[i] == QLatin1Char('-')) {
                sign = -1;
                ++i;
            }
            const int e0 = i;
            while (i < name.size() && isDigit(name[i]))
                ++i;
            // At most two digits, which keeps the exponent within 99 and the conversion from
            // overflowing.
            if (i == e0 || i - e0 > 2)
                return false;
            exponent = sign * name.mid(e0, i - e0).toInt();
        }
        // For kip/ft2 the second factor has power -1 and exponent 2: the dimension becomes force
        // over length squared and the factor (1/12)^-2 = 144, so 288 kip/ft2 is 2 ksi.
        d = add(d, sym->dim, power * exponent);
        factor *= std::pow(sym->factor, power * exponent);
        any = true;
        if (i >= name.size())
            break;
        const QChar sep = name[i];
        if (sep == QLatin1Char('/'))
            power = -1;
        else if (sep == QLatin1Char('-') || sep == QLatin1Char('*') || sep == QChar(0x00B7) || sep == QLatin1Char('.'))
            power = 1;
        else
            return false;
        ++i;
    }
    return any && i >= name.size();
}

namespace {

struct Term
{
    double number = 0.0;
    bool hasUnit = false;
    // Set while the term is converted and read by the term after it, so terms must be converted in
    // order.
    bool feet = false;
    QString unit;
};

// One compound quantity: terms written side by side (12' 6", 5 ft 3 in), converted to internal
// units. The sign applies to the whole quantity or to its first term.
bool readGroup(Cursor& c, ETUnit kind, double displayFactor, double sign, bool signWhole, double& value,
               CUnitParser::Result& r)
{
    std::vector<Term> terms;
    while (true) {
        if (!c.startsNumber()) {
            r.error = ueSyntax;
            r.detail = c.s.mid(c.pos).trimmed();
            return false;
        }
        Term t;
        if (!readQuantityNumber(c, t.number, r))
            return false;
        const int afterNumber = c.pos;
        c.skipSpaces();
        const QChar ch = c.peek();
        // Two apostrophes are tested before one, or the inches in 6'' would be taken for feet.
        if (ch == QLatin1Char('\'') && c.peek(1) == QLatin1Char('\'')) {
            t.unit = QStringLiteral("''");
            c.pos += 2;
        } else if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QChar(0x2032) || ch == QChar(0x2033)) {
            t.unit = ch;
            ++c.pos;
        } else if (isUnitLetter(ch) || (ch == QLatin1Char('/') && isUnitLetter(c.peek(1)))) {
            t.unit = readUnitWord(c);
        } else {
            // No unit follows, so the spaces skipped in the search for one are given back.
            c.pos = afterNumber;
        }
        t.hasUnit = !t.unit.isEmpty();
        terms.push_back(t);
        // 12'-6": a hyphen right after the feet mark joins the inches, it does not subtract them.
        if ((t.unit == QLatin1String("'") || t.unit == QChar(0x2032)) && c.peek() == QLatin1Char('-')
            && isDigit(c.peek(1))) {
            // 12'-6" becomes 144 + 6 = 150 in. Only the mark does this: in 12 ft-6 in the hyphen
            // is left to parseQuantity, which subtracts and gets 138 in.
            ++c.pos;
            continue;
        }
        const int afterTerm = c.pos;
        c.skipSpaces();
        if (!c.startsNumber()) {
            c.pos = afterTerm;
            break;
        }
    }

    const CUnitParser::Dimension want = CUnitParser::kindDimension(kind);
    const bool massKind = kind == unMass || kind == unRotationalMass;
    double sum = 0.0;
    for (size_t i = 0; i < terms.size(); ++i) {
        Term& t = terms[i];
        double v = 0.0;
        if (!t.hasUnit) {
            if (terms.size() == 1) {
                // A lone number without a unit is in the displayed unit. With a displayFactor of
                // 1/12 (feet), 5 becomes 60 in. The factor must not be zero.
                v = t.number / displayFactor;
            } else if (i + 1 == terms.size() && i > 0 && terms[i - 1].feet) {
                v = t.number; // 12' 6: the inches of a feet-inch length
            } else {
                // Side by side with other terms, a number without a unit has no clear meaning
                // unless feet come before it: 5 in 3 is refused.
                r.error = ueSyntax;
                r.detail = QString::number(t.number);
                return false;
            }
        } else {
            CUnitParser::Dimension d;
            double factor = 1.0;
            if (!CUnitParser::resolveUnit(t.unit, d, factor)) {
                r.error = ueUnknownUnit;
                r.detail = t.unit;
                return false;
            }
            // A unit that names no angle may stand for one per radian: kip-in is accepted for a
            // rotational stiffness as kip-in/rad. A unit that does name an angle must match
            // exactly.
            CUnitParser::Dimension angleFree = d;
            angleFree[A] = want[A];
            if (d == want || (d[A] == 0 && angleFree == want)) {
                v = t.number / factor;
                if (massKind)
                    v /= Units::Gravity; // a weight: the mass is weight / g
            } else if (massKind && d == add(want, dim(-1, 0, 2), 1)) {
                v = t.number / factor; // a true mass unit (kip*s^2/in)
            } else {
                r.error = ueWrongUnit;
                r.detail = t.unit;
                return false;
            }
            // Judged by size rather than spelling, so 12 ft 6 reads its 6 as inches just as 12' 6
            // does.
            t.feet = d == dim(1, 0) && std::abs(factor - ft) < 1e-12;
        }
        // For -5 ft 3 in the sign on the whole gives -(60 + 3) = -63 in; on the first term only it
        // gives -60 + 3 = -57 in.
        if (i == 0 && !signWhole)
            v *= sign;
        sum += v;
    }
    value = signWhole ? sign * sum : sum;
    return true;
}

bool finish(double v, CUnitParser::Result& r)
{
    // Catches numbers too large to hold as well as undefined results such as infinity minus
    // infinity. The value is written only on success.
    if (!std::isfinite(v)) {
        r.error = ueMath;
        r.detail = QStringLiteral("overflow");
        return false;
    }
    r.value = v == 0.0 ? 0.0 : v; // no negative zero
    return true;
}

} // namespace

CUnitParser::Result CUnitParser::parseQuantity(ETUnit kind, const QString& text, double displayFactor, bool leadingFix)
{
    Result r;
    Cursor c{text};
    c.skipSpaces();
    if (c.atEnd()) {
        r.error = ueEmpty;
        return r;
    }
    // One sign may lead the text; leadingFix decides whether it covers the whole first group or
    // just its first term.
    double sign = 1.0;
    if (c.peek() == QLatin1Char('-') || c.peek() == QLatin1Char('+')) {
        sign = c.peek() == QLatin1Char('-') ? -1.0 : 1.0;
        ++c.pos;
        c.skipSpaces();
    }
    double total = 0.0;
    if (!readGroup(c, kind, displayFactor, sign, leadingFix, total, r))
        return r;
    while (true) {
        c.skipSpaces();
        if (c.atEnd())
            break;
        const QChar op = c.peek();
        if (op != QLatin1Char('+') && op != QLatin1Char('-')) {
            r.error = ueSyntax;
            r.detail = text.mid(c.pos).trimmed();
            return r;
        }
        ++c.pos;
        c.skipSpaces();
        double v = 0.0;
        // Later groups are read unsigned and added or subtracted whole: 10 ft - 5 ft 3 in is 120 -
        // 63 = 57 in.
        if (!readGroup(c, kind, displayFactor, 1.0, true, v, r))
            return r;
        total += op == QLatin1Char('+') ? v : -v;
    }
    finish(total, r);
    return r;
}

namespace {

// Recursive descent over a plain-number expression:
//   sum     := product (('+' | '-') product)*
//   product := unary (('*' | '/') unary)*
//   unary   := ('+' | '-') unary | power
//   power   := primary ('^' unary)?          right-associative; -2^2 is -4
//   primary := number | PI | '(' sum ')' | function primary
class ExpressionReader
{
public:
    ExpressionReader(const QString& text, CUnitParser::Result& r) : c{text}, r(r) {}

    bool read(double& v)
    {
        c.skipSpaces();
        if (c.atEnd()) {
            r.error = ueEmpty;
            r.position = c.pos;
            return false;
        }
        if (!sum(v))
            return false;
        c.skipSpaces();
        // Everything must be used up. There is no implied multiplication, so 2PI stops after the 2
        // and is an error.
        if (!c.atEnd())
            return fail(ueSyntax, c.s.mid(c.pos).trimmed());
        return true;
    }

private:
    // Shared by signs, powers, parentheses and function calls, so deeply nested text cannot
    // exhaust the call stack. Long sums and products run in a loop and do not count. Going over
    // the limit leaves depth raised, which does no harm because a failure ends the whole reading.
    static constexpr int maxDepth = 100;
    Cursor c;
    CUnitParser::Result& r;
    int depth = 0;

    // Keeps the first error and its place in the text, and returns false so that callers can leave
    // with its result.
    bool fail(ETUnitError e, const QString& detail)
    {
        if (r.error == ueNone) {
            r.error = e;
            r.detail = detail;
            r.position = std::min(c.pos, int(c.s.size()));
        }
        return false;
    }

    // A left-associative run of operands joined by either of two operators.
    bool chain(double& v, char op1, char op2, bool (ExpressionReader::*operand)(double&))
    {
        if (!(this->*operand)(v))
            return false;
        while (true) {
            c.skipSpaces();
            const QChar op = c.peek();
            if (op != QLatin1Char(op1) && op != QLatin1Char(op2))
                return true;
            ++c.pos;
            double rhs = 0;
            if (!(this->*operand)(rhs))
                return false;
            // Folding into v as it goes makes the run left-associative: 8/4/2 is 2, then 1. The
            // zero test comes last because only a division can reach it.
            if (op == QLatin1Char('+'))
                v += rhs;
            else if (op == QLatin1Char('-'))
                v -= rhs;
            else if (op == QLatin1Char('*'))
                v *= rhs;
            else if (rhs == 0.0)
                return fail(ueMath, QStringLiteral("division by zero"));
            else
                v /= rhs;
        }
    }

    bool sum(double& v) { return chain(v, '+', '-', &ExpressionReader::product); }
    bool product(double& v) { return chain(v, '*', '/', &ExpressionReader::unary); }

    bool unary(double& v)
    {
        c.skipSpaces();
        const QChar op = c.peek();
        if (op == QLatin1Char('+') || op == QLatin1Char('-')) {
            ++c.pos;
            if (++depth > maxDepth)
                return fail(ueSyntax, QStringLiteral("nesting too deep"));
            const bool ok = unary(v);
            --depth;
            if (op == QLatin1Char('-'))
                v = -v;
            return ok;
        }
        return power(v);
    }

    bool power(double& v)
    {
        if (!primary(v))
            return false;
        c.skipSpaces();
        if (c.peek() != QLatin1Char('^'))
            return true;
        ++c.pos;
        if (++depth > maxDepth)
            return fail(ueSyntax, QStringLiteral("nesting too deep"));
        double e = 0;
        // Reading the exponent through unary allows a sign, as in 2^-1 = 0.5, and a further power,
        // as in 2^3^2 = 2^9 = 512.
        const bool ok = unary(e);
        --depth;
        if (!ok)
            return false;
        v = std::pow(v, e);
        // A negative base with a fractional exponent, such as (-8)^0.5, has no real result. An
        // infinite one, such as 0^-1, is let through here, and finish refuses it if it lasts to
        // the end.
        if (std::isnan(v))
            return fail(ueMath, QStringLiteral("^"));
        return true;
    }

    bool primary(double& v)
    {
        c.skipSpaces();
        if (c.atEnd())
            return fail(ueSyntax, QStringLiteral("end of text"));
        if (c.startsNumber()) {
            bool integral = false;
            if (!readDecimal(c, v, integral))
                return fail(ueSyntax, c.s.mid(c.pos));
            return true;
        }
        if (c.peek() == QLatin1Char('(')) {
            ++c.pos;
            if (++depth > maxDepth)
                return fail(ueSyntax, QStringLiteral("nesting too deep"));
            const bool ok = sum(v);
            --depth;
            if (!ok)
                return false;
            c.skipSpaces();
            if (c.peek() != QLatin1Char(')'))
                return fail(ueSyntax, QStringLiteral("missing )"));
            ++c.pos;
            return true;
        }
        if (c.peek().isLetter()) {
            const int start = c.pos;
            while (c.peek().isLetterOrNumber())
                ++c.pos;
            QString word = c.s.mid(start, c.pos - start).toUpper();
            // A word may run into the digits of its argument (SIN30): take the longest known name.
            static const char* const names[] = {"PI",   "SIN",  "COS", "TAN", "COTAN", "ASIN",
                                                "ACOS", "ATAN", "EXP", "LOG", "SQRT"};
            QString name;
            for (const char* n : names)
                if (word.startsWith(QLatin1String(n)) && QLatin1String(n).size() > name.size())
                    name = QLatin1String(n);
            if (name.isEmpty())
                return fail(ueSyntax, c.s.mid(start, c.pos - start));
            // Goes back to the end of the name, so that the rest of the word is read as the
            // argument: for SIN30 the cursor lands on the 3.
            c.pos = start + int(name.size());
            if (name == QLatin1String("PI")) {
                v = std::numbers::pi;
                return true;
            }
            if (++depth > maxDepth)
                return fail(ueSyntax, QStringLiteral("nesting too deep"));
            double x = 0;
            // The argument is a single primary: SQRT 4+5 is 2 + 5 = 7, SQRT4^2 is 2^2 = 4, and a
            // negative argument needs parentheses, as in SIN(-1).
            const bool ok = primary(x);
            --depth;
            if (!ok)
                return false;
            return apply(name, x, v);
        }
        return fail(ueSyntax, c.s.mid(c.pos).trimmed());
    }

    // Angles are in radians and LOG is the natural logarithm. An argument outside the function's
    // domain is a math error with the function's name as its detail.
    bool apply(const QString& f, double x, double& v)
    {
        bool domain = true;
        if (f == QLatin1String("SIN"))
            v = std::sin(x);
        else if (f == QLatin1String("COS"))
            v = std::cos(x);
        else if (f == QLatin1String("TAN"))
            v = std::tan(x);
        else if (f == QLatin1String("COTAN")) {
            // The tangent is checked before dividing, since COTAN(0) has no value.
            const double t = std::tan(x);
            domain = t != 0.0;
            v = domain ? 1.0 / t : 0.0;
        } else if (f == QLatin1String("ASIN")) {
            domain = x >= -1 && x <= 1;
            v = std::asin(x);
        } else if (f == QLatin1String("ACOS")) {
            domain = x >= -1 && x <= 1;
            v = std::acos(x);
        } else if (f == QLatin1String("ATAN"))
            v = std::atan(x);
        else if (f == QLatin1String("EXP"))
            v = std::exp(x);
        else if (f == QLatin1String("LOG")) {
            domain = x > 0;
            v = domain ? std::log(x) : 0.0;
        } else if (f == QLatin1String("SQRT")) {
            domain = x >= 0;
            v = domain ? std::sqrt(x) : 0.0;
        }
        if (!domain)
            return fail(ueMath, f);
        return true;
    }
};

} // namespace

CUnitParser::Result CUnitParser::parseExpression(const QString& text)
{
    Result r;
    double v = 0.0;
    ExpressionReader reader(text, r);
    // A failed reading may leave a partial number in v, so v is passed on only after success.
    if (reader.read(v))
        finish(v, r);
    else
        r.value = 0.0;
    return r;
}
