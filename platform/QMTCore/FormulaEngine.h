#pragma once
// CFormulaEngine: the formulas of the spreadsheet grids. A formula is the text after a cell's
// leading "=": arithmetic as the unit parser's plain expressions read it (+ - * / ^, brackets, PI,
// SIN, COS, TAN, COTAN, ASIN, ACOS, ATAN, EXP, LOG, SQRT), cell references (A1, $A$1, A$1),
// ranges (A1..B3, or A1:B3 as other spreadsheets write them) and the functions SUM, AVERAGE, MIN
// and MAX over any mix of ranges, references and expressions.
//
// Blank cells count as zero, in references and in ranges alike. A text cell is skipped in a
// range and is an error where a number is needed. A formula that cannot be worked out gives an
// error value instead of a number: #REF! (a reference outside the grid or not a reference at all),
// #CYCLE! (the cell depends on itself), #VALUE! (text or a range where a number is needed, a
// malformed expression), #DIV/0! (a division by zero or the average of nothing), #NAME? (an
// unknown function). An error in a cell that a formula reads becomes that formula's error.
#include "QMTCore/GridRange.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

// What a formula reads from a cell, and what a formula gives.
struct CFormulaValue
{
    enum Kind { Blank, Number, Text, Error };
    Kind kind = Blank;
    double number = 0.0;
    QString text; // the text of a Text, the error value of an Error

    static CFormulaValue fromNumber(double v) { return {Number, v, {}}; }
    static CFormulaValue fromError(const QString& e) { return {Error, 0.0, e}; }
    bool isError() const { return kind == Error; }
};

// One reference: a cell, and which of its parts carry "$".
struct CCellReference
{
    int row = 0;
    int col = 0;
    bool absRow = false;
    bool absCol = false;
};

class CFormulaEngine
{
public:
    // The largest grid a reference can reach (as the .xlsx files allow).
    static constexpr int maxRows = 1048576;
    static constexpr int maxCols = 16384;

    static const QString errRef;
    static const QString errCycle;
    static const QString errValue;
    static const QString errDiv;
    static const QString errName;

    // What the aggregate functions need of a range: the sum, least and greatest of its numbers,
    // how many numbers and how many filled cells (numbers and texts) it holds, or the first error
    // value in it (row by row).
    struct RangeSummary
    {
        double sum = 0.0;
        double lo = 0.0;
        double hi = 0.0;
        long long numbers = 0;
        long long filled = 0;
        QString error;
    };

    // The cells a formula reads.
    class Source
    {
    public:
        virtual ~Source() = default;
        virtual int rowCount() const = 0;
        virtual int colCount() const = 0;
        virtual CFormulaValue value(int row, int col) const = 0;
        // Every cell of the range that is not blank, row by row, until visit answers false.
        virtual void forEachFilled(const CGridRange& range,
                                   const std::function<bool(int row, int col, const CFormulaValue&)>& visit) const = 0;
        // The summary of a range, from forEachFilled. A source whose cells stay as they are while
        // it is used may keep the summaries it made: many formulas over one range then cost one
        // walk of it.
        virtual RangeSummary summary(const CGridRange& range) const;
    };

    // Works out a formula (the text after "=") over the cells of source.
    static CFormulaValue evaluate(QStringView formula, const Source& source);
    // Every cell and range that a formula names (references that are no cells are left out).
    static std::vector<CGridRange> references(QStringView formula);
    // A copy of a formula moved by rows and columns: the parts without "$" follow; a part pushed
    // off the grid becomes #REF!.
    static QString shiftReferences(QStringView formula, int dRows, int dCols);
    // A formula after count rows (or columns) were put in before row (column) before: every
    // reference at or past it follows, "$" or not, so a range across the new lines grows. A
    // reference pushed off the grid becomes #REF!.
    static QString insertReferences(QStringView formula, bool rows, int before, int count);

    // "A", "Z", "AA", ... for columns 1, 26, 27, ...
    static QString columnName(int col);
    // Reads a whole text as one reference ("B3", "$B$3", "b3").
    static bool parseReference(QStringView text, CCellReference& ref);
    // Reads a whole text as a reference or a range ("B3", "A1..B3", "A1:B3").
    static bool parseRange(QStringView text, CGridRange& range);
    // The reference text of a block: "B3" for one cell, else "A1..B3".
    static QString rangeToText(const CGridRange& range);
    // The absolute-form toggle of a reference text: one that holds "$" loses every "$"; any other
    // gets "$" before its first character and before its first digit, and, when it holds "..",
    // after the ".." and before the first digit after it ("A1..B3" -> "$A$1..$B$3").
    static QString toggleAbsolute(const QString& reference);

    // The formula as other spreadsheets write it ("A1..B3" -> "A1:B3", LOG -> LN, COTAN -> COT,
    // PI -> PI()), and back.
    static QString toExternal(QStringView formula);
    static QString fromExternal(QStringView formula);
};
